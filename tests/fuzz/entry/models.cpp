// The model mapper: outside JSON into the session's and the features'
// models, strict and lenient. What a model reads, it writes and reads back.
#include <nlohmann/json.hpp>

#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/AttachmentModels.h"
#include "data/ModelFields.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "helpers/SSObjectBase.h"
#include "session/BusinessModels.h"
#include "session/UserModuleModels.h"
#include "tests/fuzz/Readers.h"
#include "tests/fuzz/entry/FuzzSetup.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

// A lenient model with prefixed keys, nested models and lists.
class FuzzLenientModel : public JZBaseModle {
public:
    std::optional<std::string> base_id;
    std::optional<std::string> base_description;
    std::optional<std::string> title;
    int64_t count = 0;
    double share = 0;
    // The element type is the class itself, so input can nest lenient models in lists inside one
    // another.
    std::vector<std::shared_ptr<FuzzLenientModel>> items;
    std::vector<std::string> names;
    QUV_JZ_MODEL(FuzzLenientModel, JZBaseModle)
};

QUV_MODEL_FIELDS(FuzzLenientModel) {
    m.allOptional();
    m.field("base_id", &FuzzLenientModel::base_id);
    m.field("base_description", &FuzzLenientModel::base_description);
    m.field("title", &FuzzLenientModel::title);
    m.field("count", &FuzzLenientModel::count);
    m.field("share", &FuzzLenientModel::share);
    m.field("items", &FuzzLenientModel::items);
    m.field("names", &FuzzLenientModel::names);
}

}  // namespace quv

namespace {

using nlohmann::json;

template <class M>
void readModel(const json& value) {
    // An empty text means the model kept its properties; any other text says what broke and
    // becomes the failure message.
    const std::string broken = quv::test::readModel<M>(value);
    quv::fuzz::require(broken.empty(), broken.c_str());
    bool ok = false;
    // Two equal elements take the value through the list mapper as well. Neither the list nor ok
    // is checked, so the call only has to return.
    quv::modelsFromArray<M>(json::array({value, value}), &ok);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    quv::fuzz::Quiet quiet;
    auto parsed = quv::NSDictionaryCategory::DeserializeWithJsonString(quv::fuzz::text(data, size));
    // Text that does not parse ends the run here, because everything below dereferences the parsed
    // value.
    if (!parsed) return 0;
    readModel<quv::UserModel>(*parsed);
    readModel<quv::RoleModel>(*parsed);
    readModel<quv::RootModel>(*parsed);
    readModel<quv::NextPageParams>(*parsed);
    readModel<quv::GetUserInfoModel>(*parsed);
    readModel<quv::PerfectInfoModel>(*parsed);
    readModel<quv::BusinessMsnModel>(*parsed);
    readModel<quv::AudioModel>(*parsed);
    bool ok = false;
    // The root itself is passed as the list here, without the array that readModel wraps around
    // its value.
    quv::modelsFromArray<quv::RoleModel>(*parsed, &ok);

    auto lenient = quv::JZBaseModle::init<quv::FuzzLenientModel>(*parsed);
    // init may give no model, and then there is nothing to write or copy.
    if (lenient) {
        lenient->getObjJsonStr();
        lenient->copyWithZone();
    }
    // These getters run on whatever type the input put under each key, and their results are
    // dropped.
    quv::NSDictionaryCategory::getNSStringValueWithKey(*parsed, "msg");
    quv::NSDictionaryCategory::getIntValueWithKey(*parsed, "state");
    quv::NSDictionaryCategory::getLongLongValueWithKey(*parsed, "id");
    quv::NSDictionaryCategory::getDoubleValueWithKey(*parsed, "share");
    quv::NSDictionaryCategory::getBoolValueWithKey(*parsed, "flag");
    // Only a root that could be written is checked, and the check asks that the text parses again,
    // not that it equals the first value.
    if (auto written = quv::NSDictionaryCategory::toJson(*parsed)) {
        quv::fuzz::require(quv::NSDictionaryCategory::DeserializeWithJsonString(*written).has_value(),
                           "written JSON reads back");
    }
    return 0;
}
