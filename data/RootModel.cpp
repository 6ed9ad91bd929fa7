/*
 * Maps the reply envelope between JSON keys and members, with the edition deciding three key names
 * and how the time is read. The field table handles the plain members, and didFillFromDictionary
 * then sets dt itself where the time comes as formatted text.
 */
#include "data/RootModel.h"

#include "data/Edition.h"
#include "data/ModelFields.h"
#include "platform/foundation/DateFormatter.h"

namespace quv {
namespace {

// The edition whose envelope names three members differently.
bool isRenamingEdition() {
    return edition::is(edition::kPennarollForKm);
}

}  // namespace

QUV_MODEL_FIELDS(RootModel) {
    m.keyMapper([](const std::string& property) -> std::optional<std::string> {
        if (!isRenamingEdition()) return std::nullopt;
        if (property == "state") return "resultState";
        if (property == "msg") return "resultMsg";
        if (property == "dt") return "operationTime";
        // "cmd" and "contentMsg" end here, with the same result as every property in the other
        // editions.
        return std::nullopt;
    });
    m.field("cmd", &RootModel::cmd).notArchived();
    m.field("state", &RootModel::state).notArchived();
    m.field("msg", &RootModel::msg).optional().notArchived();
    m.field("contentMsg", &RootModel::contentMsg).optional().notArchived();
    m.field("dt", &RootModel::dt).notArchived();
}

bool RootModel::didFillFromDictionary(const nlohmann::json& dict, std::string* error) {
    if (!BaseModel::didFillFromDictionary(dict, error)) return false;
    if (isRenamingEdition()) {
        // Cleared first, so a missing, null or non-string "operationTime" leaves dt empty and the
        // fill still succeeds.
        dt.reset();
        const nlohmann::json& time = dict.value("operationTime", nlohmann::json());
        if (time.is_string()) dt = platform::DateFormatter("yyyy-MM-dd HH:mm:ss").parse(time.get<std::string>());
    }
    return true;
}

// Copies just these five members, so a subclass passed in leaves its own fields behind.
std::shared_ptr<RootModel> RootModel::initWithModel(const RootModel& envelope) {
    auto model = std::make_shared<RootModel>();
    model->cmd = envelope.cmd;
    model->state = envelope.state;
    model->msg = envelope.msg;
    model->contentMsg = envelope.contentMsg;
    model->dt = envelope.dt;
    return model;
}

}  // namespace quv
