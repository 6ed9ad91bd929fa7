// The homework requests of the detail and report screens that upload
// nothing: read and completion lists, comment pages, deleting and liking
// comments, reminders, reports, the parent's feedback, the done-report
// options and the status lists of results and signatures.
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/PagingParams.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkParams.h"
#include "homework/HomeworkTables.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

using nlohmann::json;

namespace {

// A checking command: its own keys before the common parameters, or after
// them (`ownLast`), so that they replace common keys of the same name.
ModuleCommand checkingCommand(const HomeworkModuleData& data, int64_t cmd, json own, bool ownLast = false) {
    // The gate is asked here, while the command is being built, so the request carries the answer
    // of the moment the caller made it. Since own is taken by value and moved on, the callers'
    // json objects stay as they were.
    ModuleCommand command{
        .module = DataConfig::GET_HOMEWORK_MODULE(), .cmd = cmd, .allowed = data.instanceShouldRequest()};
    (ownLast ? command.after : command.before) = std::move(own);
    return command;
}

// A parser that runs a change of the stored homework, fenced to the role
// that sent the request, and delivers true.
ReplyParser<bool> storedChange(std::function<void()> change) {
    // The fence is taken when the request is built, not when the reply arrives; that is what ties
    // the change to the role that asked. The reply's content is ignored, so a reply that gets as
    // far as this parser counts as done.
    return request::fenced(RoleFence::current(), [change = std::move(change)](const json&) -> std::optional<bool> {
        // The table is changed before the value is returned, so a success block that reads the
        // homework again finds the new state.
        change();
        return true;
    });
}

// The comments of a page: those that parse and were not deleted, in order.
std::optional<std::vector<std::shared_ptr<HomeworkCommentRow>>> commentsOf(const json& reply) {
    std::vector<std::shared_ptr<HomeworkCommentRow>> comments;
    auto items = reply.find("items");
    // A reply without an items array gives an empty list, not nullopt, so it passes as a page that
    // holds no comments.
    if (items == reply.end() || !items->is_array()) return comments;
    for (const auto& element : *items) {
        auto comment = modelFromDictionary<HomeworkCommentRow>(element);
        // An element that does not parse is dropped alone; the rest of the page is kept.
        if (!comment) continue;
        // The status is read from the raw element, not from the parsed row. Dropped comments are
        // not made up for: a page of 20 elements with 3 deleted ones delivers 17 rows, so a list
        // shorter than the size asked for does not prove that the last page was reached.
        if (NSDictionaryCategory::getLongLongValueWithKey(element, "status") == HomeworkModuleData::kDeletedStatus) {
            continue;
        }
        comments.push_back(std::move(comment));
    }
    return comments;
}

// The text of an id list of a reply ("" when missing; a lone number as its digits).
std::string idTextOf(const json& reply, const char* key) {
    return NSDictionaryCategory::getNSStringValueWithKey(reply, key);
}

// A date in milliseconds since 1970 (0 for none).
int64_t homeworkMillis(const std::optional<platform::Date>& date) {
    // The 0 for a missing date is the same value that the first comment page sends as its dt.
    return date ? date->millisSince1970() : 0;
}

}  // namespace

// Delivers who has read the homework and who has not. The reply carries both groups as id texts,
// and HomeworkPersons turns each into persons inside the fenced parser, so ids that came for one
// role are not looked up for another.
void HomeworkModuleData::requestHomeworkCheckInfo(int64_t homeworkId, StartBlock start,
                                                  ModelBlock<HomeworkCheckedInfo> success, FailureBlock failure) {
    request::send(checkingCommand(*this, kCheckInfoCmd, {{"homeworkId", homeworkId}}), start,
                  request::fenced(RoleFence::current(),
                                  [](const json& reply) -> std::optional<std::shared_ptr<HomeworkCheckedInfo>> {
                                      // The object is made before anything is read, so a reply
                                      // with neither id text still succeeds, with both lists as
                                      // the constructor left them.
                                      auto info = std::make_shared<HomeworkCheckedInfo>();
                                      std::string readed = idTextOf(reply, "readedItems");
                                      std::string notReaded = idTextOf(reply, "notReadedItems");
                                      // An empty text means there are no ids; the lookup is
                                      // skipped and the list keeps its initial value. The two
                                      // groups are handled apart, so one may be missing while the
                                      // other is filled.
                                      if (!readed.empty()) info->readedItems = HomeworkPersons::personsOfIds(readed);
                                      if (!notReaded.empty()) {
                                          info->notReadedItems = HomeworkPersons::personsOfIds(notReaded);
                                      }
                                      return info;
                                  }),
                  std::move(success), std::move(failure));
}

// Parses in two steps: the reply becomes a HomeworkProcessModel, and initWithModel builds from it
// the object that the screen gets. The sign status and result status requests below follow the
// same pattern.
void HomeworkModuleData::requestHomeworkProcessInfo(int64_t homeworkId, StartBlock start,
                                                    ModelBlock<HomeworkProcessInfo> success, FailureBlock failure) {
    request::send(checkingCommand(*this, kProcessInfoCmd, {{"homeworkId", homeworkId}}), start,
                  request::fenced(RoleFence::current(),
                                  [](const json& reply) -> std::optional<std::shared_ptr<HomeworkProcessInfo>> {
                                      auto model = modelFromDictionary<HomeworkProcessModel>(reply);
                                      // The model is dereferenced on the next line, so a reply
                                      // that does not parse has to leave here. It yields nullopt
                                      // rather than an empty object.
                                      if (!model) return std::nullopt;
                                      return HomeworkProcessInfo::initWithModel(*model);
                                  }),
                  std::move(success), std::move(failure));
}

// Both comment page requests use the same command and the same parser; only the paging keys tell
// them apart. This one sends pullType 1 with dt 0, the next page sends pullType 2 with a date.
void HomeworkModuleData::requestHomeworkCommentFirstPage(int64_t homeworkId, int64_t size, StartBlock start,
                                                         ListBlock<HomeworkCommentRow> success, FailureBlock failure) {
    json own = {{"homeworkId", homeworkId}, {"size", size}, {"dt", 0}, {"pullType", 1}};
    request::send(checkingCommand(*this, kCommentListCmd, own), start, commentsOf, std::move(success),
                  std::move(failure));
}

void HomeworkModuleData::requestHomeworkCommentNextPage(int64_t homeworkId, const NextPageParams& params,
                                                        StartBlock start, ListBlock<HomeworkCommentRow> success,
                                                        FailureBlock failure) {
    // The dictionary of the parameters comes first and the keys below are written over it, so
    // homeworkId, dt and pullType have the values set here whatever toDictionary put under those
    // names.
    json own = params.toDictionary();
    own["homeworkId"] = homeworkId;
    // Without a date this sends 0 while pullType stays 2, so such a request still differs from one
    // for the first page.
    own["dt"] = homeworkMillis(params.dt);
    own["pullType"] = 2;
    request::send(checkingCommand(*this, kCommentListCmd, own), start, commentsOf, std::move(success),
                  std::move(failure));
}

// Deletes the comment on the server first and changes the stored homework through subComment only
// once a reply has been parsed, so a failed request leaves the table as it was. It is the
// counterpart of addComment in requestCommentHomework. The table needs only the homework's id, so
// the comment's id is not kept for the reply.
void HomeworkModuleData::requestDeleteComment(int64_t commentId, int64_t homeworkId, StartBlock start,
                                              DoneBlock success, FailureBlock failure) {
    request::send(checkingCommand(*this, kDeleteCommentCmd, {{"homeworkId", homeworkId}, {"commentId", commentId}}),
                  start, storedChange([homeworkId] { HomeworkTable::sharedHomeworkTable()->subComment(homeworkId); }),
                  std::move(success), std::move(failure));
}

void HomeworkModuleData::requestFavourHomeworkComment(int64_t commentId, int64_t homeworkId, bool isFavour,
                                                      StartBlock start, DoneBlock success, FailureBlock failure) {
    // The like goes out as the number 1 or 0, not as a JSON boolean; the same command therefore
    // sets a like and takes it back.
    json own = {{"homeworkId", homeworkId}, {"commentId", commentId}, {"like", isFavour ? 1 : 0}};
    // Nothing stored changes with a like, so the parser has no table work and needs no fence; it
    // answers true without looking at the reply.
    request::send(
        checkingCommand(*this, kFavourCommentCmd, own), start, [](const json&) -> std::optional<bool> { return true; },
        std::move(success), std::move(failure));
}

// The keys of the reminder come entirely from the parameters' own dictionary, and the stored
// homework is not touched. The caller gets the reply as a RootModel, not a plain true, so it can
// look at the answer itself.
void HomeworkModuleData::requestNotifyHomework(const HomeworkNoticeParams& params, StartBlock start,
                                               ModelBlock<RootModel> success, FailureBlock failure) {
    request::send(checkingCommand(*this, kNotifyCmd, params.toDictionary()), start, request::envelope<RootModel>(),
                  std::move(success), std::move(failure));
}

// Each item of the reply is parsed into a raw model and then converted by initWithModel, with the
// order of the reply kept. The conversion runs inside the fenced parser, before the success block
// sees the list.
void HomeworkModuleData::requestHomeworkReportOfTeacher(const HomeworkReportOfTeacherParams& params, StartBlock start,
                                                        ListBlock<HomeworkReportOfTeacher> success,
                                                        FailureBlock failure) {
    request::send(
        checkingCommand(*this, kReportOfTeacherCmd, params.toDictionary()), start,
        request::fenced(RoleFence::current(),
                        [](const json& reply) -> std::optional<std::vector<std::shared_ptr<HomeworkReportOfTeacher>>> {
                            std::vector<std::shared_ptr<HomeworkReportOfTeacher>> reports;
                            // When itemsOf finds nothing the loop does not run and an empty list
                            // is delivered, which is a success and not a failure.
                            for (const auto& model : request::itemsOf<HomeworkReportOfTeacherModel>(reply)) {
                                reports.push_back(HomeworkReportOfTeacher::initWithModel(*model));
                            }
                            return reports;
                        }),
        std::move(success), std::move(failure));
}

// Unlike the teacher's report, this is a single object parsed straight from the reply, with no raw
// model to convert and no fence.
void HomeworkModuleData::requestHomeworkReportOfParent(int64_t homeworkId, StartBlock start,
                                                       ModelBlock<HomeworkReportOfParent> success,
                                                       FailureBlock failure) {
    request::send(checkingCommand(*this, kReportOfParentCmd, {{"homeworkId", homeworkId}}), start,
                  request::envelope<HomeworkReportOfParent>(), std::move(success), std::move(failure));
}

void HomeworkModuleData::requestSubmitHomework(const HomeworkSubmitParams& params, StartBlock start, DoneBlock success,
                                               FailureBlock failure) {
    // The id is copied out because params is only a reference, and the caller's object may be gone
    // when the reply arrives. The change below captures this number and not the parameters.
    const int64_t homeworkId = params.homeworkId;
    // The homework is marked finished only from the reply, so a request that fails leaves it
    // unfinished in the table.
    request::send(checkingCommand(*this, kSubmitCmd, params.toDictionary()), start,
                  storedChange([homeworkId] { HomeworkTable::sharedHomeworkTable()->markFinished(homeworkId); }),
                  std::move(success), std::move(failure));
}

// The counterpart of requestSubmitHomework for a homework that was not done: the reason goes to
// the server as it was given, with no check for an empty text, and the reply marks the stored
// homework through markUnfinishForReason.
void HomeworkModuleData::requestFeetbackAboutUnfinishReason(int64_t homeworkId, const std::string& reason,
                                                            StartBlock start, DoneBlock success, FailureBlock failure) {
    request::send(
        checkingCommand(*this, kUnfinishReasonCmd, {{"homeworkId", homeworkId}, {"reason", reason}}), start,
        storedChange([homeworkId] { HomeworkTable::sharedHomeworkTable()->markUnfinishForReason(homeworkId); }),
        std::move(success), std::move(failure));
}

void HomeworkModuleData::requestCostRateInfo(StartBlock start, ModelBlock<HomeworkCostRate> success,
                                             FailureBlock failure) {
    // There are no own keys, yet an empty object is passed and not a default json, which would be
    // null rather than an object.
    request::send(checkingCommand(*this, kCostRateCmd, json::object()), start, request::envelope<HomeworkCostRate>(),
                  std::move(success), std::move(failure));
}

// ---- Results and signatures ---------------------------------------------------------------

void HomeworkModuleData::requestShowResultList(const PullHomeworkShowRsltParams& params, StartBlock start,
                                               ListBlock<HomeworkShowRsltModel> success, FailureBlock failure) {
    // The dt from the dictionary is replaced by one cut to whole seconds: 1700000000987 / 1000
    // gives 1700000000, and times 1000 gives 1700000000000. The division has to come first, or
    // nothing would be cut off. No date gives 0.
    json own = params.toDictionary();
    // Whole seconds, then milliseconds.
    own["dt"] = params.dt ? params.dt->millisSince1970() / 1000 * 1000 : 0;
    // The own keys go after the common parameters here, so a key such as dt keeps the value set
    // above even if the common ones hold the same name.
    request::send(checkingCommand(*this, kShowResultListCmd, own, true), start,
                  request::listOf<HomeworkShowRsltModel>(), std::move(success), std::move(failure));
}

void HomeworkModuleData::requestHomeworkSignStatusList(int64_t homeworkId, StartBlock start,
                                                       ModelBlock<HomeworkSignStatusModel> success,
                                                       FailureBlock failure) {
    // The homework's id is put after the common parameters, as in the other status requests of
    // this section, so a common key of that name cannot replace it.
    request::send(checkingCommand(*this, kSignStatusCmd, {{"homeworkId", homeworkId}}, true), start,
                  request::fenced(RoleFence::current(),
                                  [](const json& reply) -> std::optional<std::shared_ptr<HomeworkSignStatusModel>> {
                                      auto model = modelFromDictionary<HomeworkSignStatusModelOri>(reply);
                                      // As with the process info, a reply that does not parse must
                                      // stop here, because initWithModel is given the dereferenced
                                      // model.
                                      if (!model) return std::nullopt;
                                      return HomeworkSignStatusModel::initWithModel(*model);
                                  }),
                  std::move(success), std::move(failure));
}

// Works like requestHomeworkSignStatusList with its own pair of types: the raw model takes the
// reply as it came, and the converted one is what the caller receives.
void HomeworkModuleData::requestHomeworkRsltSubmitStatusList(int64_t homeworkId, StartBlock start,
                                                             ModelBlock<HomeworkRsltSubmitStatusModel> success,
                                                             FailureBlock failure) {
    request::send(
        checkingCommand(*this, kRsltSubmitStatusCmd, {{"homeworkId", homeworkId}}, true), start,
        request::fenced(RoleFence::current(),
                        [](const json& reply) -> std::optional<std::shared_ptr<HomeworkRsltSubmitStatusModel>> {
                            auto model = modelFromDictionary<HomeworkRsltSubmitStatusModelOri>(reply);
                            if (!model) return std::nullopt;
                            return HomeworkRsltSubmitStatusModel::initWithModel(*model);
                        }),
        std::move(success), std::move(failure));
}

// Delivers the reasons why homework was not finished, one row for each raw item whose person is
// known after the conversion.
void HomeworkModuleData::requestHomeworkNotFinishReasonList(int64_t homeworkId, StartBlock start,
                                                            ListBlock<HomeworkNotFinishReasonModel> success,
                                                            FailureBlock failure) {
    request::send(
        checkingCommand(*this, kNotFinishReasonListCmd, {{"homeworkId", homeworkId}}, true), start,
        request::fenced(
            RoleFence::current(),
            [](const json& reply) -> std::optional<std::vector<std::shared_ptr<HomeworkNotFinishReasonModel>>> {
                std::vector<std::shared_ptr<HomeworkNotFinishReasonModel>> reasons;
                for (const auto& model : request::itemsOf<HomeworkNotFinishReasonModelOri>(reply)) {
                    auto reason = HomeworkNotFinishReasonModel::initWithModel(*model);
                    // The user can only be tested after initWithModel has run. A reason without
                    // one is left out, so the list may be shorter than the reply's, and callers
                    // can rely on user being set in the rows they get.
                    if (reason->user) reasons.push_back(std::move(reason));
                }
                return reasons;
            }),
        std::move(success), std::move(failure));
}

}  // namespace quv
