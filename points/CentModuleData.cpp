/*
 * Sends the commands of the points module and turns their replies into models. Each request method
 * describes its command with centCommand and passes it to request::send together with a reader for
 * the reply and the caller's blocks. Most replies go through request::envelope; the rules, gold
 * beans and income details have readers of their own. Some editions differ: the binding is also
 * recorded on the current role, months are sorted and labelled, income is read leniently, or a
 * finished sign-in is not sent. That role is shared state, so it is written only after a check
 * that it has not changed.
 */
#include "points/CentModuleData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/ModelFields.h"
#include "data/ModuleRequest.h"
#include "data/RootModel.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/SharedInstances.h"
#include "points/CentModels.h"
#include "points/CentTaskRequirementTable.h"
#include "session/UserModuleData.h"

namespace quv {

using nlohmann::json;

QUV_MODEL_FIELDS(CentDailyTaskParams) {
    m.field("classId", &CentDailyTaskParams::classId);
    m.field("taskId", &CentDailyTaskParams::taskId);
}

namespace {

// A command of the points module; `gated` commands ask BaseModuleData::shouldRequest first.
ModuleCommand centCommand(int64_t cmd, bool gated, json before = json::object(), json after = json::object()) {
    // The permission is worked out here, anew for each call; an ungated command does not ask
    // shouldRequest at all. The fields go in two groups, before and after the common parameters.
    return {.module = DataConfig::GET_CENTS_MODULE(),
            .cmd = cmd,
            .allowed = !gated || BaseModuleData::shouldRequest(),
            .before = std::move(before),
            .after = std::move(after)};
}

// The elements of "items" as lenient models: every object becomes one.
template <class M>
std::vector<std::shared_ptr<M>> lenientItems(const json& reply) {
    std::vector<std::shared_ptr<M>> list;
    auto items = reply.find("items");
    // A missing "items", or one that is not an array, gives an empty list and not an error.
    if (items == reply.end() || !items->is_array()) return list;
    for (const auto& element : *items) {
        // Elements that are not objects are passed over: [{}, 5, null] yields one model.
        if (element.is_object()) list.push_back(JZBaseModle::init<M>(element));
    }
    return list;
}

// "QuvSorvik": the months newest first (undated ones last), the first month
// of each year with its year text.
void orderGoldBeanMonths(CentGoldBeanModel& model) {
    // A null month counts as undated. When just one side is dated, that side goes first; two
    // undated months compare as equal and the stable sort keeps their reply order. The dates are
    // dereferenced only once both are known to exist.
    std::stable_sort(model.items.begin(), model.items.end(), [](const auto& a, const auto& b) {
        const bool aDated = a && a->dt;
        const bool bDated = b && b->dt;
        if (aDated != bDated) return aDated;
        return aDated && *a->dt > *b->dt;
    });
    const platform::DateFormatter year("yyyy", "zh_CH");
    // Starts empty so that the first dated month differs from it and gets its label. Comparing
    // with the previous month alone is enough because the list is already sorted: March 2024,
    // January 2024, December 2023 are labelled "2024", nothing, "2023".
    std::optional<std::string> previous;
    for (const auto& month : model.items) {
        if (!month || !month->dt) continue;
        std::string text = year.format(*month->dt);
        if (text != previous) month->particularYearString = text;
        // The text is moved away last, after it has been compared and copied.
        previous = std::move(text);
    }
}

// "QuvLunvar": the binding recorded on the role the request was sent for,
// on the main thread; nothing after a change of role.
void recordBinding(const RoleFence& fence, const std::string& phone, bool bound) {
    // A late answer must not be written to a role that was switched to in the meantime, and there
    // may be no role left at all.
    if (!fence.isCurrent() || !QuvGlobal::sharedQuvGlobal()->currentRole()) return;
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
        // The number is stored even when bound is false; the two flags then say that it is not
        // bound.
        role.phone = phone;
        role.isBinding = bound;
        role.isMobileNumber = bound;
    });
    // Saved after the update, so the stored user already carries the new binding.
    UserModuleData::saveLoginUserToDisk(QuvGlobal::sharedQuvGlobal()->userModel());
}

}  // namespace

std::shared_ptr<CentModuleData> CentModuleData::sharedCentModuleData() {
    static platform::SharedSlot<CentModuleData> slot;
    return slot.get();
}

void CentModuleData::requestAttanCentInfo(StartBlock start, ModelBlock<CentModel> success, FailureBlock failure) {
    request::send(centCommand(kAttanCentInfoCmd, true), start, request::envelope<CentModel>(), std::move(success),
                  std::move(failure));
}

void CentModuleData::requestPointsRulesWithStart(StartBlock start, ListBlock<PointsRulesModel> success,
                                                 FailureBlock failure) {
    // The reader returns a list whatever the reply holds, so odd or missing items do not make it
    // report an unreadable reply.
    request::send(
        centCommand(kPointsRulesCmd, false), start,
        [](const json& reply) -> std::optional<std::vector<std::shared_ptr<PointsRulesModel>>> {
            return lenientItems<PointsRulesModel>(reply);
        },
        std::move(success), std::move(failure));
}

// In the "QuvLunvar" edition both result blocks are wrapped so that the role is updated before the
// caller's block runs; elsewhere they pass through unchanged.
void CentModuleData::requestBindPhone(const std::string& phone, StartBlock start,
                                      ModelBlock<BindPhoneResultModel> success, WholeFailureBlock failure,
                                      EndedBlock ended) {
    if (edition::is(edition::kLunvar)) {
        // Taken while sending. Taken inside the callbacks it would describe whichever role is
        // current by then, and the check would prove nothing.
        const RoleFence fence = RoleFence::current();
        // The caller's block is moved into the closure before the closure replaces it in the same
        // variable, so the wrapper calls the old block and not itself. The block may be empty,
        // hence the test.
        success = [fence, phone, success = std::move(success)](const std::shared_ptr<BindPhoneResultModel>& model) {
            recordBinding(fence, phone, true);
            if (success) success(model);
        };
        failure = WholeFailureBlock::of([fence, phone, failure = std::move(failure)](const response::Failure& failed) {
            // Only this code says that the number is not the operator's. Other failures, a
            // time-out for instance, say nothing about the binding, so the role is left alone; the
            // failure is handed on either way.
            if (failed.code == kNotOperatorNumberCode) recordBinding(fence, phone, false);
            response::handTo(failure, failed);
        });
    }
    request::send(centCommand(kBindPhoneCmd, true, json::object(), {{"phone", phone}}), start,
                  request::envelope<BindPhoneResultModel>(), std::move(success), FailureBlock(std::move(failure)),
                  std::move(ended));
}

void CentModuleData::requestGoldBeanCent(StartBlock start, ModelBlock<CentGoldBeanModel> success,
                                         FailureBlock failure) {
    // Read once when the request is made and copied into the reader, which runs later.
    const bool byYear = edition::is(edition::kSorvik);
    request::send(
        centCommand(kGoldBeanCentCmd, false), start,
        [byYear](const json& reply) -> std::optional<std::shared_ptr<CentGoldBeanModel>> {
            auto model = modelFromDictionary<CentGoldBeanModel>(reply);
            // An empty optional marks a reply that does not fit the model; the return also keeps
            // the sorting below from dereferencing null.
            if (!model) return std::nullopt;
            if (byYear) orderGoldBeanMonths(*model);
            return model;
        },
        std::move(success), std::move(failure));
}

void CentModuleData::requestMyCent(StartBlock start, ModelBlock<CentOfMeModel> success, FailureBlock failure) {
    request::send(centCommand(kMyCentCmd, false), start, request::envelope<CentOfMeModel>(), std::move(success),
                  std::move(failure));
}

void CentModuleData::requestSignInNGetCent(const std::shared_ptr<const CentDailyTaskParams>& params, StartBlock start,
                                           ModelBlock<RootModel> success, FailureBlock failure) {
    // In this edition a sign-in already finished today returns without sending, and none of the
    // caller's blocks is run, so a caller cannot count on an answer to every call. params is
    // tested before its taskId is read.
    if (edition::is(edition::kKesmar) && params && params->taskId == CentDailyTaskParams::kSignInTaskId &&
        boolForFinishTodayToDoWithTaskType(CentDailyTaskParams::kSignInTaskId, true, true, std::nullopt)) {
        return;
    }
    request::send(centCommand(kSignInNGetCentCmd, false, request::fieldsOf(params.get())), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void CentModuleData::requestDailyCentTask(StartBlock start, ModelBlock<CentTaskModel> success, FailureBlock failure) {
    request::send(centCommand(kDailyCentTaskCmd, false), start, request::envelope<CentTaskModel>(), std::move(success),
                  std::move(failure));
}

// The same reply model as the daily tasks; only the command differs.
void CentModuleData::requestOneShotCentTask(StartBlock start, ModelBlock<CentTaskModel> success, FailureBlock failure) {
    request::send(centCommand(kOneShotCentTaskCmd, false), start, request::envelope<CentTaskModel>(),
                  std::move(success), std::move(failure));
}

void CentModuleData::requestCentInComeNOutComeDetails(const std::shared_ptr<const CentDetailsParams>& params,
                                                      StartBlock start, ResultBlock<CentIncomeDetails> success,
                                                      FailureBlock failure) {
    const bool lenient = edition::is(edition::kLunvar);
    // The parameters go in the group after the common ones, which lets a given "classId" take the
    // place of the role's. The lenient reader accepts any reply, while the strict one returns an
    // empty optional when a required field is missing.
    request::send(
        centCommand(kIncomeDetailsCmd, false, json::object(), request::fieldsOf(params.get())), start,
        [lenient](const json& reply) -> std::optional<CentIncomeDetails> {
            if (lenient) return CentIncomeDetails(JZBaseModle::init<PointsDetailModel>(reply));
            auto model = modelFromDictionary<CentDetailsModel>(reply);
            if (!model) return std::nullopt;
            return CentIncomeDetails(std::move(model));
        },
        std::move(success), std::move(failure));
}

void CentModuleData::requestMarketList(StartBlock start, ModelBlock<TlPointListModel> success, FailureBlock failure) {
    // Each field of this model is optional, so a reply without goods reads as an empty list.
    request::send(centCommand(kMarketListCmd, false), start, request::envelope<TlPointListModel>(), std::move(success),
                  std::move(failure));
}

}  // namespace quv
