// The questionnaires and the small service requests of MainIndexModuleData:
// the top-up page, the default term dates, the system message, the study
// period, the growth assistant, sharing texts, customer-service questions,
// class-circle invitations and the switch status.
#include <nlohmann/json.hpp>

#include <mutex>

#include "circles/ClassCircleParams.h"
#include "data/RootModel.h"
#include "desk/HomeModels.h"
#include "desk/HomeRequestShapes.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "session/BusinessModels.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"

namespace quv {

using nlohmann::json;

namespace {

// The top-up page's address, once a reply brought one: read on the
// caller's thread, written by the reply's parse step. It is the process's:
// kept across role changes and sign-outs (the shared instances' reset
// between tests forgets it).
struct PhoneFeeUrl {
    // The lock covers both the read and the write of the address below, since a caller and a parse
    // step may reach it at the same time.
    std::mutex mutex;
    std::string url;
};

// Callers keep the returned pointer in a local declared before the lock guard. The guard is then
// released first, so the mutex can't be destroyed while it is still held.
std::shared_ptr<PhoneFeeUrl> phoneFeeUrl() {
    static platform::SharedSlot<PhoneFeeUrl> slot;
    return slot.get();
}

// Returns a copy made while the lock is held, so the caller can use the text after a later reply
// has replaced it. An empty string means that no address has been kept yet.
std::string knownPhoneFeeUrl() {
    auto cache = phoneFeeUrl();
    std::lock_guard<std::mutex> lock(cache->mutex);
    return cache->url;
}

// The last writer wins: if two requests were under way together, the address parsed later stays.
void keepPhoneFeeUrl(std::string url) {
    auto cache = phoneFeeUrl();
    std::lock_guard<std::mutex> lock(cache->mutex);
    cache->url = std::move(url);
}

}  // namespace

// ---- Questionnaires ----

void MainIndexModuleData::requestQuestionnaires(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                                ListBlock<QuestionnaireModel> success, FailureBlock failure) {
    // The paging values travel in the last argument of mainCommand. The second argument is
    // shouldRequest() for the two questionnaire lists, where the service requests further down
    // pass a plain true.
    request::send(
        home::mainCommand(kQuestionnairesCmd, shouldRequest(), json::object(), home::pagingFields(params.get())), start,
        request::listOf<QuestionnaireModel>(), std::move(success), std::move(failure));
}

void MainIndexModuleData::requestQuestionnaireRewards(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                                      ListBlock<QuestionnaireRewardModel> success,
                                                      FailureBlock failure) {
    request::send(
        home::mainCommand(kQuestionnaireRewardsCmd, shouldRequest(), json::object(), home::pagingFields(params.get())),
        start, request::listOf<QuestionnaireRewardModel>(), std::move(success), std::move(failure));
}

// Reduces a page of questionnaires to a yes or no by calling requestQuestionnaires with its own
// paging object. Just the entries of that one reply are looked at, so a new questionnaire outside
// the requested size does not count. No start block is passed on.
void MainIndexModuleData::requestHasNewQuestionnaires(int64_t size, ResultBlock<bool> block) {
    auto params = std::make_shared<PullParams>();
    params->pullType = 1;
    params->size = size;
    requestQuestionnaires(
        params, nullptr,
        [block](const std::vector<std::shared_ptr<QuestionnaireModel>>& list) {
            bool hasNew = false;
            for (const auto& questionnaire : list) {
                // Null entries are skipped and status 1 is what counts as new. With statuses 0, 1,
                // 2 the loop stops at the second entry with true; an empty list leaves false.
                if (questionnaire && questionnaire->status == 1) {
                    hasNew = true;
                    break;
                }
            }
            // Observers are told before the caller's block runs, and they are told for false as
            // well, so a mark set by an earlier true can be cleared.
            platform::NotificationCenter::defaultCenter()->post(kNewQuestionnairesNotification, hasNew);
            if (block) block(hasNew);
        },
        [block](const std::string&, int64_t) {
            // A failure reaches the caller as false, the same as "nothing new", and the message
            // and code are dropped. No notification is posted here, so observers keep what they
            // last heard.
            if (block) block(false);
        });
}

// ---- Services ----

void MainIndexModuleData::requestPhoneFeeUrlWithSuccess(ResultBlock<std::string> success, FailureBlock failure) {
    const std::string known = knownPhoneFeeUrl();
    if (!NSStringCategory::isEmpty(known)) {
        // With a known address the success block runs at once, on the caller's thread and before
        // this method returns. Callers must be ready for that as well as for a later answer.
        if (success) success(known);
        return;
    }
    request::send(
        home::mainCommand(kPhoneFeeUrlCmd, true, json::object()), nullptr,
        [](const json& reply) -> std::optional<std::string> {
            std::string url = NSDictionaryCategory::getNSStringValueWithKey(reply, "url");
            // An empty address gives no value and is not kept, so a bad reply cannot fill the
            // cache and the next call asks the server again.
            if (NSStringCategory::isEmpty(url)) return std::nullopt;
            // Kept during parsing, ahead of the success block, so a call made from inside that
            // block already finds the address.
            keepPhoneFeeUrl(url);
            return url;
        },
        std::move(success), std::move(failure));
}

void MainIndexModuleData::requsetDefaultWeekStartByType(uint64_t type, StartBlock start,
                                                        ResultBlock<DefaultTermDates> success, FailureBlock failure) {
    request::send<DefaultTermDates>(
        home::mainCommand(kDefaultWeekCmd, true, json::object(), {{"type", type}}), start,
        [](const json& reply) -> std::optional<DefaultTermDates> {
            // A missing key is handed on as JSON null instead of ending the parse. The result is
            // therefore always a value, and missing dates do not by themselves turn an object
            // reply into a failure.
            return DefaultTermDates{.startMillis = JsonValue::longLongValue(reply.value("start", json())),
                                    .endMillis = JsonValue::longLongValue(reply.value("end", json()))};
        },
        std::move(success), std::move(failure));
}

void MainIndexModuleData::requestSystemMsg(StartBlock start, ResultBlock<json> success, FailureBlock failure) {
    request::send(home::mainCommand(kSystemMsgCmd, true, json::object()), start, request::keyPresence("content"),
                  std::move(success), std::move(failure));
}

void MainIndexModuleData::requestSetStudyPeriodByBeginDt(const std::optional<platform::Date>& begin,
                                                         const std::optional<platform::Date>& end, StartBlock start,
                                                         ModelBlock<RootModel> success, FailureBlock failure) {
    // Both bounds are sent as milliseconds, the unit in which the default term dates above are
    // received. Either date may be absent, and millisOf is given the empty optional in that case.
    request::send(home::mainCommand(kStudyPeriodCmd, true, json::object(),
                                    {{"start", home::millisOf(begin)}, {"end", home::millisOf(end)}}),
                  start, request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void MainIndexModuleData::requestGrowAssistDynamic(StartBlock start, ModelBlock<GrowAssistDynamicModel> success,
                                                   FailureBlock failure) {
    request::send(home::mainCommand(kGrowAssistCmd, true, json::object()), start,
                  request::envelope<GrowAssistDynamicModel>(), std::move(success), std::move(failure));
}

void MainIndexModuleData::requestShareInfo(const std::shared_ptr<const ShareInfoParams>& params, StartBlock start,
                                           ModelBlock<ShareInfoModel> success, FailureBlock failure) {
    request::send(home::mainCommand(kShareInfoCmd, true, json::object(), request::fieldsOf(params.get())), start,
                  request::envelope<ShareInfoModel>(), std::move(success), std::move(failure));
}

void MainIndexModuleData::requestServiceQnAList(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                                ModelBlock<ServiceQnAListModel> success, FailureBlock failure) {
    // The fields are collected first because "dt" is set on top of them afterwards.
    json after = request::fieldsOf(params.get());
    // This assignment replaces any "dt" that fieldsOf may have written, so the server gets the
    // milliseconds form. Without params the date is passed as an empty optional, which keeps the
    // null pointer from being read.
    after["dt"] = home::millisOf(params ? params->dt : std::nullopt);
    request::send(home::mainCommand(kServiceQnACmd, true, json::object(), std::move(after)), start,
                  request::envelope<ServiceQnAListModel>(), std::move(success), std::move(failure));
}

void MainIndexModuleData::requestServiceQuestion(const std::optional<std::string>& question, StartBlock start,
                                                 ModelBlock<RootModel> success, FailureBlock failure) {
    json after = json::object();
    // An absent question leaves the key out of the request, while an empty one is still sent as an
    // empty string. The two cases stay distinct for the server.
    if (question) after["question"] = *question;
    request::send(home::mainCommand(kServiceQuestionCmd, true, json::object(), std::move(after)), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void MainIndexModuleData::invateParentToClassCricle(const std::shared_ptr<const AddClassCricleParams>& params,
                                                    StartBlock start, ModelBlock<RootModel> success,
                                                    FailureBlock failure) {
    request::send(home::mainCommand(kInviteParentCmd, true, json::object(), request::fieldsOf(params.get())), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void MainIndexModuleData::requestStudentsListForClassCircleStatusWithClassId(
    const std::optional<std::string>& classId, StartBlock start, ListBlock<BusinessStudentListModel> success,
    FailureBlock failure) {
    using Students = std::vector<std::shared_ptr<BusinessStudentListModel>>;
    json after = json::object();
    // As with the question above, no class id means no "classId" key at all, not an empty value.
    if (classId) after["classId"] = *classId;
    request::send<Students>(
        home::mainCommand(kClassCircleStudentsCmd, true, json::object(), std::move(after)), start,
        request::keyValue("items",
                          [](const json& items) {
                              Students students;
                              // A value under "items" that is not an array, such as null, gives an
                              // empty list, so the caller sees a class without students.
                              if (!items.is_array()) return students;
                              for (const auto& item : items) {
                                  // Each item adds one entry, in the order of the reply, so
                                  // positions in the list match positions in "items".
                                  students.push_back(modelFromDictionary<BusinessStudentListModel>(item));
                              }
                              return students;
                          }),
        std::move(success), std::move(failure));
}

void MainIndexModuleData::requestSwitchStatus(StartBlock start, ModelBlock<ServiceForFunctionModel> success,
                                              FailureBlock failure) {
    request::send(home::mainCommand(kSwitchStatusCmd, true, json::object()), start,
                  request::envelope<ServiceForFunctionModel>(), std::move(success), std::move(failure));
}

}  // namespace quv
