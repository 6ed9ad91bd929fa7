// The operator's service packages: a class's members with their service
// state, a family's packages grouped, opening and cancelling, the packages
// that hold one learning app, a school's packages, the parents' requests
// awaiting review, and the submission of an order for payment.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/RootModel.h"
#include "data/StoredLists.h"
#include "platform/foundation/Text.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "study/CPModuleData.h"

namespace quv {

namespace {

// The module number is read from DataConfig on each call, so it is not cached here. Both JSON
// arguments are taken by value and moved into the command, and after defaults to an empty object
// for commands that put their fields in before.
ModuleCommand businessCommand(int64_t cmd, bool allowed, nlohmann::json before,
                              nlohmann::json after = nlohmann::json::object()) {
    return {.module = DataConfig::GET_CP_MODULE(),
            .cmd = cmd,
            .allowed = allowed,
            .before = std::move(before),
            .after = std::move(after)};
}

// The reply's "msg" ("" without one).
std::optional<std::string> businessMessageOf(const nlohmann::json& reply) {
    // A msg that is not a string counts as missing. The returned optional is filled on both paths,
    // so a reply without a message still parses as a result.
    auto msg = reply.find("msg");
    return msg != reply.end() && msg->is_string() ? msg->get<std::string>() : std::string();
}

// Every object of the list under the key, filled from its dictionary.
template <class T>
std::vector<std::shared_ptr<T>> filledItemsOf(const nlohmann::json& reply, const char* key) {
    // Unlike mappedItemsOf, this keeps a model for each object whatever fields it carries, because
    // fillFromItem gives no verdict that is looked at.
    std::vector<std::shared_ptr<T>> list;
    auto items = reply.find(key);
    // A missing key and a value that is not an array both give an empty list, so the caller cannot
    // tell them from a reply with no entries.
    if (items == reply.end() || !items->is_array()) return list;
    for (const auto& item : *items) {
        // Entries that are not objects are dropped, so the list can be shorter than the array: an
        // object, a null and another object give two models, in reply order.
        if (!item.is_object()) continue;
        auto model = std::make_shared<T>();
        fillFromItem(*model, item);
        list.push_back(std::move(model));
    }
    return list;
}

// The models of the list under the key that read (the others skipped).
template <class T>
std::vector<std::shared_ptr<T>> mappedItemsOf(const nlohmann::json& reply, const char* key) {
    std::vector<std::shared_ptr<T>> list;
    auto items = reply.find(key);
    if (items == reply.end() || !items->is_array()) return list;
    for (const auto& item : *items) {
        // Entries go to modelFromDictionary without a type check first. A null result drops that
        // entry alone, and the rest keep their order.
        if (auto model = modelFromDictionary<T>(item)) list.push_back(std::move(model));
    }
    return list;
}

// A family's services keep the members their records are read from.
const StoredLists::List storedBusinessDetail{.key = CPModuleData::kStoredBusinessDetailKey, .members = {"items"}};

// What a read of a family's services, sent at `sentAt`, says of each
// service (a group's members too) whose opening, cancelling or renewal had
// no known outcome; the store hears it before the screen does.
void judgeServices(int64_t sentAt, int64_t familyId, const std::vector<std::shared_ptr<ProjectModel>>& records) {
    // The records arrive already grouped by organizeBusinessGroup, so the members hang under their
    // package and are not in the top list itself.
    for (const auto& record : records) {
        if (!record) continue;
        // A renewal's item tells nothing by the state: only a late read ends it.
        if (record->businessCode)
            UnknownOutcomes::stateRead(sentAt, UnknownOutcomes::serviceKey(familyId, *record->businessCode),
                                       record->status == 1);
        // This call stands outside the businessCode test, so members are judged even when their
        // package has no code. With package A holding member B, A is reported first and then B,
        // both with the same sentAt and family.
        judgeServices(sentAt, familyId, record->subBusinessDetailModels);
    }
}

// The same walk for the user's own packages. The key carries no family id, and the model's code
// and status go in as they are, with no test for a missing code as in judgeServices.
void judgePackages(int64_t sentAt, const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& packages) {
    for (const auto& package : packages) {
        if (!package) continue;
        UnknownOutcomes::stateRead(sentAt, UnknownOutcomes::ownServiceKey(package->businessCode), package->status);
        judgePackages(sentAt, package->subBusinessDetailModels);
    }
}

}  // namespace

void CPModuleData::requestBusinessList(const BusinessMsnParams& params, StartBlock start,
                                       ListBlock<BusinessListModel> success, FailureBlock failure) {
    // The answer of shouldRequest() travels inside the command instead of being tested here, so a
    // refusal is left to request::send. A missing class id is sent as an empty string, and the
    // keyword is sent empty on each call.
    request::send(businessCommand(kBusinessListCmd, shouldRequest(), nlohmann::json::object(),
                                  {{"classId", params.classId.value_or("")}, {"keyword", ""}}),
                  start, request::listOf<BusinessListModel>(), std::move(success), std::move(failure));
}

void CPModuleData::requestBusinessOrderList(const BusinessMsnParams& params, StartBlock start,
                                            ListBlock<PayRecordModel> success, FailureBlock failure) {
    // dt is fixed at 0, while pullType and size come from the caller, so this method offers no way
    // to ask for records from a given date.
    request::send(
        businessCommand(kBusinessOrderListCmd, shouldRequest(), nlohmann::json::object(),
                        {{"familyId", params.familyId},
                         {"businessCode", params.businessCode.value_or("")},
                         {"pullType", params.pullType},
                         {"size", params.size},
                         {"dt", 0}}),
        start,
        [](const nlohmann::json& reply) -> std::optional<std::vector<std::shared_ptr<PayRecordModel>>> {
            // A reply without an items array becomes a filled optional holding an empty list, not
            // a parse that returns nothing.
            return filledItemsOf<PayRecordModel>(reply, "items");
        },
        std::move(success), std::move(failure));
}

void CPModuleData::requestBusinessDetail(const BusinessMsnParams& params, StartBlock start,
                                         ListBlock<ProjectModel> success, FailureBlock failure,
                                         ListBlock<ProjectModel> localSuccess) {
    using Records = std::vector<std::shared_ptr<ProjectModel>>;
    // One query serves both the kept copy and the command. Keep them the same object, or a
    // family's stored services could be looked up under other fields than those they were
    // requested with.
    const nlohmann::json query = {{"familyId", params.familyId}};
    // Grouping is part of the parser, which is handed to StoredLists, so the grouping rule is
    // written once for whatever is parsed through it.
    const auto parse = [](const nlohmann::json& reply) -> std::optional<Records> {
        return organizeBusinessGroup(filledItemsOf<ProjectModel>(reply, "items"));
    };
    // Asked once and reused, so the choice to pass localSuccess and the permission in the command
    // cannot disagree.
    const bool allowed = shouldRequest();
    // Taken before the request goes out and copied into the callback. A time taken when the reply
    // arrives would make the read look newer than it is, and an outcome begun in between could be
    // judged by older data.
    const int64_t sentAt = UnknownOutcomes::readStart();
    ListBlock<ProjectModel> judged = [sentAt, familyId = params.familyId,
                                      success = std::move(success)](const Records& records) {
        judgeServices(sentAt, familyId, records);
        // The judging wrapper is passed on even when the caller gave no success block, so the
        // unknown outcomes are still settled and just the notification is skipped.
        if (success) success(records);
    };
    // A refused request reads nothing kept.
    auto kept = StoredLists::keeping<Records>(storedBusinessDetail, query, parse,
                                              allowed ? std::move(localSuccess) : nullptr, std::move(judged));
    // The parser and success block come from StoredLists::keeping, not straight from above.
    // Passing parse and judged directly would bypass the keeping step.
    request::send(businessCommand(kBusinessDetailCmd, allowed, query), start, std::move(kept.parse),
                  std::move(kept.success), std::move(failure));
}

// The success, failure and ended blocks are each wrapped by serviceState::noticing, as in the
// other calls here that change a service or submit an order. The failure block is first turned
// into a FailureBlock, the type the wrapper is given. A missing businessCode is sent as an empty
// string, and open as 1 or 0.
void CPModuleData::requestBusinessOpen(const BusinessMsnParams& params, StartBlock start,
                                       ResultBlock<std::string> success, WholeFailureBlock failure, EndedBlock ended) {
    request::send(businessCommand(kBusinessOpenCmd, shouldRequest(),
                                  {{"familyId", params.familyId},
                                   {"businessCode", params.businessCode.value_or("")},
                                   {"open", params.open ? 1 : 0}}),
                  start, businessMessageOf, serviceState::noticing(std::move(success)),
                  serviceState::noticing(FailureBlock(std::move(failure))), serviceState::noticing(std::move(ended)));
}

void CPModuleData::requestAvailableBusinessListWithCpId(int64_t cpId, StartBlock start,
                                                        ListBlock<BusinessDetailGroupModel> success,
                                                        FailureBlock failure) {
    // Read before sending for the same reason as in requestBusinessDetail: the reply is judged by
    // when it was asked for, not by when it came.
    const int64_t sentAt = UnknownOutcomes::readStart();
    request::send(businessCommand(kAvailableBusinessCmd, shouldRequest(), {{"id", cpId}}), start,
                  request::listOf<BusinessDetailGroupModel>(),
                  ListBlock<BusinessDetailGroupModel>(
                      [sentAt, success = std::move(success)](
                          const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& packages) {
                          // The store is updated before the caller's block runs, so a screen that
                          // consults UnknownOutcomes while handling the packages finds them
                          // already judged.
                          judgePackages(sentAt, packages);
                          if (success) success(packages);
                      }),
                  std::move(failure));
}

// The counterpart of requestBusinessOpen for the user's own packages: no family id is sent, and
// the code is a plain string that goes out unchanged, even when empty.
void CPModuleData::requestBusinessOpenOrCancelByMyself(const std::string& businessCode, bool isOpen, StartBlock start,
                                                       ResultBlock<std::string> success, WholeFailureBlock failure,
                                                       EndedBlock ended) {
    request::send(businessCommand(kBusinessOpenByMyselfCmd, shouldRequest(),
                                  {{"businessCode", businessCode}, {"open", isOpen ? 1 : 0}}),
                  start, businessMessageOf, serviceState::noticing(std::move(success)),
                  serviceState::noticing(FailureBlock(std::move(failure))), serviceState::noticing(std::move(ended)));
}

void CPModuleData::requestVerifyOpenByMyself(const std::string& businessCode, bool isOpen,
                                             const std::optional<std::string>& phone, const std::string& verifyCode,
                                             StartBlock start, ResultBlock<std::string> success,
                                             WholeFailureBlock failure, EndedBlock ended) {
    // A missing phone and one of blanks both go out as an empty string, so the field is present in
    // either case. The test does not trim: a number with spaces around it is sent with them.
    const std::string sentPhone = phone && !platform::text::isBlank(*phone) ? *phone : std::string();
    request::send(businessCommand(kVerifyOpenByMyselfCmd, shouldRequest(),
                                  {{"businessCode", businessCode},
                                   {"open", isOpen ? 1 : 0},
                                   {"phone", sentPhone},
                                   {"verifyCcode", verifyCode}}),
                  start, businessMessageOf, serviceState::noticing(std::move(success)),
                  serviceState::noticing(FailureBlock(std::move(failure))), serviceState::noticing(std::move(ended)));
}

void CPModuleData::requestServiceCheck(StartBlock start, ResultBlock<ServiceCheckResult> success,
                                       FailureBlock failureAndLocal) {
    request::send(
        businessCommand(kServiceCheckCmd, shouldRequest(), nlohmann::json::object()), start,
        [](const nlohmann::json& reply) -> std::optional<ServiceCheckResult> {
            // Both lists come from the same reply. Either one missing gives an empty list, so this
            // parser does not reject a reply.
            return ServiceCheckResult{.passed = mappedItemsOf<ServiceCheck4UserModel>(reply, "passedItems"),
                                      .unpassed = mappedItemsOf<ServiceCheck4UserModel>(reply, "noPassItems")};
        },
        // An approval whose outcome was not known took effect once its request no longer waits.
        ResultBlock<ServiceCheckResult>([sentAt = UnknownOutcomes::readStart(),
                                         success = std::move(success)](const ServiceCheckResult& result) {
            // The lambda holds result by reference, which relies on listRead calling it before
            // returning. It must not be stored for later.
            UnknownOutcomes::listRead(
                sentAt, UnknownOutcomes::kApprovalPrefix, [&result](const UnknownOutcome& item) -> std::optional<bool> {
                    // True means the approval is no longer among the waiting ones. With checkIds 7
                    // and 9 in unpassed, the item for 7 yields false and the item for 8 yields
                    // true. With an empty unpassed list each item yields true. Null entries match
                    // nothing.
                    return std::none_of(result.unpassed.begin(), result.unpassed.end(), [&item](const auto& waiting) {
                        return waiting && UnknownOutcomes::approvalKey(waiting->checkId) == item.key;
                    });
                });
            if (success) success(result);
        }),
        std::move(failureAndLocal));
}

void CPModuleData::requestPassServiceByCheckId(int64_t checkId, uint64_t auditType, StartBlock start,
                                               ModelBlock<RootModel> success, WholeFailureBlock failureAndLocal,
                                               EndedBlock ended) {
    // The check id and audit type go into after, with before left empty. The blocks are passed
    // without serviceState::noticing, unlike those of the opening and cancelling calls.
    request::send(businessCommand(kPassServiceCmd, shouldRequest(), nlohmann::json::object(),
                                  {{"id", checkId}, {"auditType", auditType}}),
                  start, request::envelope<RootModel>(), std::move(success), FailureBlock(std::move(failureAndLocal)),
                  std::move(ended));
}

void CPModuleData::requestBusinessBySchoolId(int64_t schoolId, int64_t category, StartBlock start,
                                             ListBlock<CPBusinessModel> success, FailureBlock failure) {
    // The command is marked allowed without asking shouldRequest(), so this list can be requested
    // where the calls above would be refused.
    request::send(businessCommand(kBusinessBySchoolCmd, true, nlohmann::json::object(),
                                  {{"schoolId", schoolId}, {"category", category}}),
                  start, request::listOf<CPBusinessModel>(), std::move(success), std::move(failure));
}

void CPModuleData::requestSendSMS4BusinessChecking(StartBlock start, ModelBlock<RootModel> success,
                                                   FailureBlock failure) {
    // No fields are sent. Like the school query, it is marked allowed outright, and the whole
    // reply is read as a RootModel.
    request::send(businessCommand(kSendSMS4CheckingCmd, true, nlohmann::json::object()), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void CPModuleData::requestSubmitOrderWithParameters(const nlohmann::json& parameters, StartBlock start,
                                                    ResultBlock<std::optional<std::string>> success,
                                                    WholeFailureBlock failure, EndedBlock ended) {
    // Anything but a JSON object, such as null or an array, is replaced by an empty object, so the
    // command's fields are an object whatever the caller passes.
    request::send(
        businessCommand(kSubmitOrderCmd, true, parameters.is_object() ? parameters : nlohmann::json::object()), start,
        [](const nlohmann::json& reply) -> std::optional<std::optional<std::string>> {
            // Two levels of optional: the outer one says the reply parsed, the inner one whether
            // it has a url. An order without a url is still a success, so an empty
            // std::optional<std::string> is returned. A bare std::nullopt would empty the outer
            // level instead.
            auto url = reply.find("url");
            if (url == reply.end() || !url->is_string()) return std::optional<std::string>();
            return std::optional<std::string>(url->get<std::string>());
        },
        serviceState::noticing(std::move(success)), serviceState::noticing(FailureBlock(std::move(failure))),
        serviceState::noticing(std::move(ended)));
}

// Works in two passes, so a member listed before its package still finds it. For B belonging to A,
// then A with "0", then C belonging to X, the result is A alone with B under it; C has no package
// in the list and is left out. The models are shared with the input and changed in place.
std::vector<std::shared_ptr<ProjectModel>> CPModuleData::organizeBusinessGroup(
    const std::vector<std::shared_ptr<ProjectModel>>& packages) {
    std::vector<std::shared_ptr<ProjectModel>> result;
    std::vector<std::shared_ptr<ProjectModel>> members;
    for (const auto& package : packages) {
        if (!package) continue;
        // "0" marks a top-level package. Its member list is cleared first, so grouping the same
        // models again does not add members twice.
        if (package->belongTo == std::optional<std::string>("0")) {
            package->subBusinessDetailModels.clear();
            result.push_back(package);
        } else {
            // A package without belongTo also lands here. It then matches nothing in the second
            // pass and is not in the result.
            members.push_back(package);
        }
    }
    for (const auto& member : members) {
        for (const auto& top : result) {
            // Both codes must be present, so two missing values do not count as a match. Just the
            // top-level packages are searched, which limits grouping to one level: a member whose
            // belongTo names another member is not attached.
            if (top->businessCode && member->belongTo && *top->businessCode == *member->belongTo) {
                top->isGroupBusiness = true;
                top->subBusinessDetailModels.push_back(member);
            }
        }
    }
    return result;
}

}  // namespace quv
