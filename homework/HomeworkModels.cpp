/*
 * Ties the members of the homework models to the keys and columns they are read from and written
 * to, and turns replies that name persons by comma-separated ids into models that hold
 * address-book persons. A raw model is decoded through its field table first; an initWithModel
 * factory then copies its plain values and looks up its persons. Id texts go through numericIds,
 * which keeps the whole numbers, then homeworkIdText, which joins them again, and last to the
 * shared PersonTable. The persons found therefore depend on what that table holds at the moment of
 * conversion, and for personsOfIds on the edition too.
 */
#include "homework/HomeworkModels.h"

#include <charconv>

#include "contacts/ContactModels.h"
#include "contacts/ContactTables.h"
#include "data/AttachmentModels.h"
#include "data/Edition.h"
#include "data/ModelFields.h"
#include "homework/HomeworkParams.h"
#include "session/BasicModuleData.h"

namespace quv {

// The parent's state of a homework is an observable number: it reads,
// writes, archives and stores as the number it holds.
template <>
struct Codec<platform::Observable<uint64_t>> {
    using Value = platform::Observable<uint64_t>;
    using Plain = Codec<uint64_t>;
    // An observable always holds some number, so it counts as set even at 0.
    static bool isSet(const Value&) { return true; }
    static bool fromJson(Value& value, const nlohmann::json& json, std::string& error) {
        // The number is parsed into a local first, so a failed read returns before set() and
        // leaves both the held value and its observers untouched.
        uint64_t plain = 0;
        if (!Plain::fromJson(plain, json, error)) return false;
        value.set(plain);
        return true;
    }
    static nlohmann::json toJson(const Value& value) { return Plain::toJson(value.get()); }
    static void encode(const Value& value, platform::Encoder& coder, const std::string& key) {
        Plain::encode(value.get(), coder, key);
    }
    static void decode(Value& value, const platform::Decoder& coder, const std::string& key) {
        // Unlike fromJson there is no result to test here, so set() runs on every decode; starting
        // at 0 gives it a defined number whatever the archive holds.
        uint64_t plain = 0;
        Plain::decode(plain, coder, key);
        value.set(plain);
    }
    // Compares the held numbers only; who observes either value plays no part.
    static bool equal(const Value& a, const Value& b) { return a.get() == b.get(); }
    static const char* sqlType() { return Plain::sqlType(); }
    static nlohmann::json toColumn(const Value& value) { return Plain::toColumn(value.get()); }
    static bool fromColumn(Value& value, const nlohmann::json& json) {
        // As in fromJson, a column that cannot be read leaves the old number in place and tells no
        // observer.
        uint64_t plain = 0;
        if (!Plain::fromColumn(plain, json)) return false;
        value.set(plain);
        return true;
    }
};

// allOptional() relaxes the whole table and required() on homeworkId makes the one exception, so a
// row without "id" is refused while any other key may be absent. The member is called homeworkId,
// but its JSON key is "id". A new member has to be listed here to be read or stored at all.
QUV_MODEL_FIELDS(HomeworkRow) {
    m.allOptional();
    m.field("homeworkId", &HomeworkRow::homeworkId).json("id").required();
    m.field("dt", &HomeworkRow::dt);
    m.field("endDt", &HomeworkRow::endDt);
    m.field("finishStatus", &HomeworkRow::finishStatus);
    m.field("subjectId", &HomeworkRow::subjectId);
    m.field("subjectName", &HomeworkRow::subjectName);
    m.field("classId", &HomeworkRow::classId);
    m.field("className", &HomeworkRow::className);
    m.field("content", &HomeworkRow::content);
    // Media lists stay out of the homework table. A row read back from the database has them empty
    // until they are filled separately.
    m.field("images", &HomeworkRow::images).notColumn();
    m.field("audios", &HomeworkRow::audios).notColumn();
    m.field("readCount", &HomeworkRow::readCount);
    m.field("commentCount", &HomeworkRow::commentCount);
    m.field("summary", &HomeworkRow::summary);
    m.field("getStatus", &HomeworkRow::getStatus);
    m.field("studentCount", &HomeworkRow::studentCount);
    m.field("signCount", &HomeworkRow::signCount);
    m.field("sign", &HomeworkRow::sign);
    m.field("require", &HomeworkRow::require);
    m.field("isShowed", &HomeworkRow::isShowed);
    // The three result lists are likewise read from a reply but get no column, so they do not
    // survive a round trip through the database.
    m.field("showParentResults", &HomeworkRow::showParentResults).notColumn();
    m.field("showTeacherResults", &HomeworkRow::showTeacherResults).notColumn();
    m.field("showResults", &HomeworkRow::showResults).notColumn();
    m.field("teacherSign", &HomeworkRow::teacherSign);
}

// subject, classes, images and audios are members of the row but are not listed, so this table
// alone does not bring back a full draft; they have to be restored by the code that loads it.
QUV_MODEL_FIELDS(HomeworkDraftRow) {
    m.field("draftId", &HomeworkDraftRow::draftId);
    m.field("type", &HomeworkDraftRow::type);
    m.field("lastDt", &HomeworkDraftRow::lastDt).optional();
    m.field("content", &HomeworkDraftRow::content);
    m.field("smsEnable", &HomeworkDraftRow::smsEnable);
    m.field("smsContent", &HomeworkDraftRow::smsContent).optional();
    m.field("require", &HomeworkDraftRow::require);
    m.field("sign", &HomeworkDraftRow::sign).optional();
}

// Copies the issue parameters member by member, so a member added to both types must be added here
// too or the draft silently loses it. The lists are copied, but their elements are shared
// pointers: the draft and the parameters refer to the same pictures, clips and classes.
std::shared_ptr<HomeworkDraftRow> HomeworkDraftRow::initWithHomeworkIssueParams(const HomeworkIssueParams& params) {
    auto row = std::make_shared<HomeworkDraftRow>();
    // -1 marks the draft as not stored yet; a real id must replace it before the row can be found
    // again by id.
    row->draftId = -1;
    row->type = params.type;
    row->lastDt = params.lastDt;
    row->classes = params.classes;
    row->content = params.content;
    row->smsContent = params.smsContent;
    row->smsEnable = params.smsEnable;
    row->images = params.images;
    row->audios = params.audios;
    row->subject = params.subject;
    row->require = params.require;
    row->sign = params.sign;
    return row;
}

QUV_MODEL_FIELDS(HomeworkTeacherInfo) {
    m.field("subjects", &HomeworkTeacherInfo::subjects);
    m.field("classes", &HomeworkTeacherInfo::classes);
}

// A reply must carry a username, while in HomeworkCommentRow it is optional. Text and pictures are
// optional, so a reply may consist of either one alone.
QUV_MODEL_FIELDS(HomeworkCmtReply) {
    m.field("replyId", &HomeworkCmtReply::replyId).json("id");
    m.field("userId", &HomeworkCmtReply::userId);
    m.field("userType", &HomeworkCmtReply::userType);
    m.field("username", &HomeworkCmtReply::username);
    m.field("comment", &HomeworkCmtReply::comment).optional();
    m.field("image", &HomeworkCmtReply::image).optional();
    m.field("images", &HomeworkCmtReply::images).optional();
}

// Replies nest one level: replyItems holds HomeworkCmtReply rows, which have no reply list of
// their own. Unlike the text and pictures, replyItems is not marked optional.
QUV_MODEL_FIELDS(HomeworkCommentRow) {
    m.field("commentId", &HomeworkCommentRow::commentId).json("id");
    m.field("userId", &HomeworkCommentRow::userId);
    m.field("userType", &HomeworkCommentRow::userType);
    m.field("username", &HomeworkCommentRow::username).optional();
    m.field("userThumb", &HomeworkCommentRow::userThumb).optional();
    m.field("comment", &HomeworkCommentRow::comment).optional();
    m.field("likeCount", &HomeworkCommentRow::likeCount);
    m.field("isLike", &HomeworkCommentRow::isLike);
    m.field("dt", &HomeworkCommentRow::dt);
    m.field("image", &HomeworkCommentRow::image).optional();
    m.field("images", &HomeworkCommentRow::images).optional();
    m.field("replyItems", &HomeworkCommentRow::replyItems);
}

// Both lists hold persons directly, so this model needs no raw counterpart and no look-up.
QUV_MODEL_FIELDS(HomeworkCheckedInfo) {
    m.field("readedItems", &HomeworkCheckedInfo::readedItems);
    m.field("notReadedItems", &HomeworkCheckedInfo::notReadedItems);
}

QUV_MODEL_FIELDS(HomeworkUndoComment) {
    m.field("userId", &HomeworkUndoComment::userId);
    m.field("username", &HomeworkUndoComment::username);
    m.field("userType", &HomeworkUndoComment::userType);
    m.field("comment", &HomeworkUndoComment::comment);
}

// The first three fields are id texts here and lists of persons under the same names in
// HomeworkProcessInfo. With everything optional, a reply may leave out a group that has nobody in
// it.
QUV_MODEL_FIELDS(HomeworkProcessModel) {
    m.allOptional();
    m.field("finishedItems", &HomeworkProcessModel::finishedItems);
    m.field("notFinishedItems", &HomeworkProcessModel::notFinishedItems);
    m.field("notFeedbackedItems", &HomeworkProcessModel::notFeedbackedItems);
    m.field("notFinishedComments", &HomeworkProcessModel::notFinishedComments);
}

QUV_MODEL_FIELDS(HomeworkProcessInfo) {
    m.field("finishedItems", &HomeworkProcessInfo::finishedItems);
    m.field("notFinishedItems", &HomeworkProcessInfo::notFinishedItems);
    m.field("notFeedbackedItems", &HomeworkProcessInfo::notFeedbackedItems);
    m.field("notFinishedComments", &HomeworkProcessInfo::notFinishedComments);
}

namespace {

// The persons of an id text that is not empty; none for an empty one.
std::vector<std::shared_ptr<PersonModel>> homeworkPersonsWhenGiven(const std::optional<std::string>& ids) {
    // The test for a value has to come before the dereference. A missing text and an empty one end
    // the same way, with an empty list.
    if (!ids || ids->empty()) return {};
    return HomeworkPersons::personsOfIds(*ids);
}

}  // namespace

// The three id texts are resolved one by one through personsOfIds, so their meaning follows the
// edition. The comments already carry their own user names and need no look-up; the list is
// copied, but its elements stay shared with the raw model.
std::shared_ptr<HomeworkProcessInfo> HomeworkProcessInfo::initWithModel(const HomeworkProcessModel& model) {
    auto info = std::make_shared<HomeworkProcessInfo>();
    info->notFinishedComments = model.notFinishedComments;
    info->finishedItems = homeworkPersonsWhenGiven(model.finishedItems);
    info->notFinishedItems = homeworkPersonsWhenGiven(model.notFinishedItems);
    info->notFeedbackedItems = homeworkPersonsWhenGiven(model.notFeedbackedItems);
    return info;
}

QUV_MODEL_FIELDS(HomeworkCostRateInfo) {
    m.field("rateId", &HomeworkCostRateInfo::rateId).json("id");
    m.field("title", &HomeworkCostRateInfo::title);
}

QUV_MODEL_FIELDS(HomeworkCostRate) {
    m.field("elapsed", &HomeworkCostRate::elapsed);
    m.field("difficulty", &HomeworkCostRate::difficulty);
}

QUV_MODEL_FIELDS(HomeworkReportItem) {
    m.field("title", &HomeworkReportItem::title);
    m.field("count", &HomeworkReportItem::count);
    m.field("percent", &HomeworkReportItem::percent);
}

QUV_MODEL_FIELDS(HomeworkReportOfParent) {
    m.field("readed", &HomeworkReportOfParent::readed);
    m.field("finished", &HomeworkReportOfParent::finished);
    m.field("elapsed", &HomeworkReportOfParent::elapsed);
    m.field("difficulty", &HomeworkReportOfParent::difficulty);
}

// users is an id text that may be missing; HomeworkReportOfTeacher holds the persons it names.
QUV_MODEL_FIELDS(HomeworkReportOfTeacherModel) {
    m.field("title", &HomeworkReportOfTeacherModel::title);
    m.field("percent", &HomeworkReportOfTeacherModel::percent);
    m.field("users", &HomeworkReportOfTeacherModel::users).optional();
}

QUV_MODEL_FIELDS(HomeworkReportOfTeacher) {
    m.field("title", &HomeworkReportOfTeacher::title);
    m.field("percent", &HomeworkReportOfTeacher::percent);
    m.field("users", &HomeworkReportOfTeacher::users);
}

// Title and percent are carried over as sent, and percent is not worked out again from the persons
// found. An absent or empty users text leaves the list empty.
std::shared_ptr<HomeworkReportOfTeacher> HomeworkReportOfTeacher::initWithModel(
    const HomeworkReportOfTeacherModel& model) {
    auto report = std::make_shared<HomeworkReportOfTeacher>();
    report->title = model.title;
    report->percent = model.percent;
    if (model.users && !model.users->empty()) {
        // A leading or trailing comma is dropped before the ids are read.
        std::string users = *model.users;
        // At most one comma goes from each end, so ",12,7," becomes "12,7". Each step tests for
        // empty again because a text of just "," is already empty after the first one, and back()
        // on an empty string is undefined. Further empty entries, as in "12,,7", are dropped later
        // by numericIds.
        if (!users.empty() && users.front() == ',') users.erase(0, 1);
        if (!users.empty() && users.back() == ',') users.pop_back();
        report->users = HomeworkPersons::personsOfIds(users);
    }
    return report;
}

QUV_MODEL_FIELDS(HomeworkShowRsltModel) {
    m.field("resultId", &HomeworkShowRsltModel::resultId).json("id");
    m.field("thumb", &HomeworkShowRsltModel::thumb);
    m.field("original", &HomeworkShowRsltModel::original);
    m.field("comment", &HomeworkShowRsltModel::comment).optional();
    m.field("userId", &HomeworkShowRsltModel::userId);
    m.field("user", &HomeworkShowRsltModel::user).optional();
    m.field("userType", &HomeworkShowRsltModel::userType);
    m.field("dt", &HomeworkShowRsltModel::dt).optional();
}

// Every field is optional, so a reply that carries only the envelope, such as a refusal, can still
// be read.
QUV_MODEL_FIELDS(HomeworkSignStatusModelOri) {
    m.field("signedItems", &HomeworkSignStatusModelOri::signedItems).optional();
    m.field("notSignedItems", &HomeworkSignStatusModelOri::notSignedItems).optional();
    m.field("count", &HomeworkSignStatusModelOri::count).optional();
    m.field("endDt", &HomeworkSignStatusModelOri::endDt).optional();
}

QUV_MODEL_FIELDS(HomeworkSignStatusModel) {
    m.field("signedItems", &HomeworkSignStatusModel::signedItems);
    m.field("notSignedItems", &HomeworkSignStatusModel::notSignedItems);
    m.field("count", &HomeworkSignStatusModel::count);
    m.field("endDt", &HomeworkSignStatusModel::endDt).optional();
}

namespace {

// Copies the envelope fields of a raw status model into its persons' form.
void copyHomeworkEnvelope(const RootModel& from, RootModel& to) {
    // The target is already built as a derived model, so the envelope is first made as a plain
    // RootModel and then copied over member by member. Only these five members of the target
    // change.
    auto envelope = RootModel::initWithModel(from);
    to.cmd = envelope->cmd;
    to.state = envelope->state;
    to.msg = envelope->msg;
    to.contentMsg = envelope->contentMsg;
    to.dt = envelope->dt;
}

}  // namespace

// Goes through personsOfStudentIds rather than personsOfIds, because these ids are student ids
// whatever the edition. The count is the one from the reply, not the size of a list, so the two
// can differ when an id is dropped or has no stored person.
std::shared_ptr<HomeworkSignStatusModel> HomeworkSignStatusModel::initWithModel(
    const HomeworkSignStatusModelOri& model) {
    auto status = std::make_shared<HomeworkSignStatusModel>();
    copyHomeworkEnvelope(model, *status);
    status->count = model.count;
    status->endDt = model.endDt;
    // A missing text becomes "", which numericIds turns into no ids, so the list ends up empty
    // without a query.
    status->signedItems = HomeworkPersons::personsOfStudentIds(model.signedItems.value_or(""));
    status->notSignedItems = HomeworkPersons::personsOfStudentIds(model.notSignedItems.value_or(""));
    return status;
}

QUV_MODEL_FIELDS(HomeworkRsltSubmitStatusModelOri) {
    m.field("submitedItems", &HomeworkRsltSubmitStatusModelOri::submitedItems).optional();
    m.field("notSubmitedItems", &HomeworkRsltSubmitStatusModelOri::notSubmitedItems).optional();
    m.field("count", &HomeworkRsltSubmitStatusModelOri::count).optional();
    m.field("endDt", &HomeworkRsltSubmitStatusModelOri::endDt).optional();
}

QUV_MODEL_FIELDS(HomeworkRsltSubmitStatusModel) {
    m.field("submitedItems", &HomeworkRsltSubmitStatusModel::submitedItems);
    m.field("notSubmitedItems", &HomeworkRsltSubmitStatusModel::notSubmitedItems);
    m.field("count", &HomeworkRsltSubmitStatusModel::count);
    m.field("endDt", &HomeworkRsltSubmitStatusModel::endDt).optional();
}

// Works as HomeworkSignStatusModel::initWithModel does: envelope first, then the count and end
// date as sent, then the two groups looked up by student id. Keep the two in step when the
// handling of ids changes.
std::shared_ptr<HomeworkRsltSubmitStatusModel> HomeworkRsltSubmitStatusModel::initWithModel(
    const HomeworkRsltSubmitStatusModelOri& model) {
    auto status = std::make_shared<HomeworkRsltSubmitStatusModel>();
    copyHomeworkEnvelope(model, *status);
    status->count = model.count;
    status->endDt = model.endDt;
    status->submitedItems = HomeworkPersons::personsOfStudentIds(model.submitedItems.value_or(""));
    status->notSubmitedItems = HomeworkPersons::personsOfStudentIds(model.notSubmitedItems.value_or(""));
    return status;
}

QUV_MODEL_FIELDS(HomeworkNotFinishReasonModelOri) {
    m.field("userId", &HomeworkNotFinishReasonModelOri::userId);
    m.field("reason", &HomeworkNotFinishReasonModelOri::reason).optional();
}

// user is optional because the look-up in initWithModel can come back without a person.
QUV_MODEL_FIELDS(HomeworkNotFinishReasonModel) {
    m.field("user", &HomeworkNotFinishReasonModel::user).optional();
    m.field("reason", &HomeworkNotFinishReasonModel::reason).optional();
}

std::shared_ptr<HomeworkNotFinishReasonModel> HomeworkNotFinishReasonModel::initWithModel(
    const HomeworkNotFinishReasonModelOri& model) {
    auto reason = std::make_shared<HomeworkNotFinishReasonModel>();
    reason->reason = model.reason;
    // The id is looked up together with the parent type, so a person of another type with the same
    // number is not meant. Callers must be ready for an empty user; the reason is kept even then.
    reason->user = PersonTable::sharedPersonTable()->getPersonModelById(model.userId, personType::kParent);
    return reason;
}

// The key "Questioner" starts with a capital, unlike the others, and matches the member's own
// spelling.
QUV_MODEL_FIELDS(QuestionModel) {
    m.field("Questioner", &QuestionModel::Questioner);
    m.field("courseName", &QuestionModel::courseName);
    m.field("createTime", &QuestionModel::createTime);
    m.field("questionDetail", &QuestionModel::questionDetail);
    m.field("audios", &QuestionModel::audios);
    m.field("answerCount", &QuestionModel::answerCount);
}

// ---- Persons of an id text ----

std::vector<int64_t> HomeworkPersons::numericIds(const std::string& ids) {
    std::vector<int64_t> numbers;
    size_t start = 0;
    // The bound is inclusive so that a text ending in a comma gets a last, empty entry, which is
    // then dropped. The final entry sets end to the size, so start becomes size + 1 and the loop
    // ends; an empty text makes one pass and yields nothing.
    while (start <= ids.size()) {
        size_t end = ids.find(',', start);
        if (end == std::string::npos) end = ids.size();
        size_t first = ids.find_first_not_of(" \t\r\n", start);
        // With a comma at position 0, end - 1 would wrap round to the largest size_t and search
        // from the end of the text, so 0 is used instead.
        size_t last = ids.find_last_not_of(" \t\r\n", end == 0 ? 0 : end - 1);
        // Both searches run over the whole text and may stop outside the entry. In "1, ,2" the
        // blank entry spans position 2, but first lands on the 2 at position 4, past end, so the
        // entry is dropped.
        if (first != std::string::npos && first < end && last != std::string::npos && last >= first) {
            const char* begin = ids.data() + first;
            const char* stop = ids.data() + last + 1;
            int64_t number = 0;
            auto [ptr, ec] = std::from_chars(begin, stop, number);
            // Parsing must succeed and also consume the whole entry: "12a" parses as 12 but stops
            // before the a and is dropped. A number too large for int64_t reports an error and is
            // dropped as well.
            if (ec == std::errc() && ptr == stop) numbers.push_back(number);
        }
        start = end + 1;
    }
    return numbers;
}

namespace {

// The numbers joined by "," as the person look-ups take them; each is bound there.
std::string homeworkIdText(const std::vector<int64_t>& numbers) {
    std::string text;
    for (int64_t number : numbers) {
        // Text is empty only before the first number, so the separator goes between numbers: {12,
        // 7} gives "12,7". No numbers give "", which the callers take to mean that there is
        // nothing to look up.
        if (!text.empty()) text += ",";
        text += std::to_string(number);
    }
    return text;
}

}  // namespace

// The ids are rebuilt from parsed numbers, so only digits, minus signs and commas reach the table.
// The same text can name different persons in different editions, so use this only for ids whose
// kind follows the edition.
std::vector<std::shared_ptr<PersonModel>> HomeworkPersons::personsOfIds(const std::string& ids) {
    std::string numbers = homeworkIdText(numericIds(ids));
    if (numbers.empty()) return {};
    if (edition::is(edition::kLunvar)) return PersonTable::sharedPersonTable()->getPersonModelIn(numbers);
    return PersonTable::sharedPersonTable()->getPersonWithStudentIdIn(numbers);
}

// The variant without the edition test, for replies whose ids are student ids everywhere. Text
// without a usable number returns before the table is asked.
std::vector<std::shared_ptr<PersonModel>> HomeworkPersons::personsOfStudentIds(const std::string& ids) {
    std::string numbers = homeworkIdText(numericIds(ids));
    if (numbers.empty()) return {};
    return PersonTable::sharedPersonTable()->getPersonWithStudentIdIn(numbers);
}

}  // namespace quv
