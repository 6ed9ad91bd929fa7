// The commands of the notice, document and vote modules over real HTTP, one
// table per data class: the body each sends (its own keys, their values
// and whether the common parameters come after or under them), the value
// or failure its blocks hear on the main thread, and what a success leaves
// in the tables. The signed-out call of each method is a row.
#include <algorithm>

#include "contacts/ContactModels.h"
#include "data/AttachmentTables.h"
#include "data/ModelDates.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "notifications/DocumentModuleData.h"
#include "notifications/VoteModuleData.h"
#include "tests/notifications/NoticesFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using Heard = Outcome<std::string>;

// ---- The values the success blocks receive, as short texts ----

std::string textOf(const std::shared_ptr<RootModel>& envelope) {
    // The textOf overloads let one string comparison in run() cover every kind of success value. A
    // null model becomes "null", so it fails a row as a readable mismatch instead of a crash.
    return envelope ? "envelope:" + std::to_string(envelope->state) : "null";
}
// Gives the id and content, as in "n9:内容n9"; content that is absent reads as empty text after the
// colon.
std::string textOf(const std::shared_ptr<NotificationModel>& model) {
    return model ? model->msgId + ":" + model->content.value_or("") : "null";
}
std::string textOf(const bool& value) {
    return value ? "true" : "false";
}
// The separator depends on whether any text has been joined so far, not on the position in the
// list. {"王晓岚", "三年级一班班主任"} gives "王晓岚|三年级一班班主任".
std::string textOf(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) joined += (joined.empty() ? "" : "|") + text;
    return joined;
}
// One template serves the model lists whose elements have no overload of their own. Each requires
// test is settled at compile time by the members M has, so a model type with none of these ids
// compiles and yields empty entries. The list must hold no null pointers, since every element is
// dereferenced.
template <class M>
std::string textOf(const std::vector<std::shared_ptr<M>>& list) {
    std::string joined;
    for (const auto& model : list) {
        std::string id;
        if constexpr (requires { model->msgId; }) id = model->msgId;
        if constexpr (requires { model->notificationReplyId; }) id = std::to_string(model->notificationReplyId);
        if constexpr (requires { model->voteId; }) id = std::to_string(model->voteId);
        if constexpr (requires { model->dId; }) id = std::to_string(model->dId);
        // A reply model has both a notificationReplyId and the userId of its sender. Without the
        // second condition the user's id would overwrite the reply's, and the expected "71,73"
        // would become user ids such as 6001.
        if constexpr (
            requires { model->userId; } && !requires { model->notificationReplyId; }) {
            id = std::to_string(model->userId);
        }
        joined += (joined.empty() ? "" : ",") + id;
    }
    return joined;
}
// Both halves are labelled and written even when empty, so a notice that lands in the wrong list
// shows up. 101 and 103 kept with 102 deleted gives "normal:101,103 deleted:102".
std::string textOf(const AnnouncementListResult& page) {
    std::string deleted;
    for (int64_t id : page.deleteIds) deleted += (deleted.empty() ? "" : ",") + std::to_string(id);
    std::string normal;
    for (const auto& notice : page.normalData)
        normal += (normal.empty() ? "" : ",") + std::to_string(notice->announcementId);
    return "normal:" + normal + " deleted:" + deleted;
}
// The total is the reply's own count and need not match the items listed: three documents with one
// dropped read "total:3 normal:11 deleted:12".
std::string textOf(const std::shared_ptr<DocumentPullResultModel>& page) {
    if (!page) return "null";
    return "total:" + std::to_string(page->total) + " normal:" + textOf(page->normalItems) +
           " deleted:" + textOf(page->deletedItems);
}
// Joins the title and the class names, so details without any classes end in a bare colon, as in
// "课程表:".
std::string textOf(const std::shared_ptr<DocumentDetailsModel>& details) {
    if (!details) return "null";
    std::string classes;
    for (const auto& each : details->items) classes += (classes.empty() ? "" : ",") + each->className.value_or("");
    return details->title.value_or("") + ":" + classes;
}
// Both lists go through the userId branch of the list template, which gives "viewed:6001 not:" for
// one viewer and nobody outstanding.
std::string textOf(const std::shared_ptr<DocumentViewedDetailsModel>& details) {
    if (!details) return "null";
    return "viewed:" + textOf(details->viewItems) + " not:" + textOf(details->notViewItems);
}

// The success block of a T that records the value's text.
template <class T>
ResultBlock<T> heardAs(Heard& h) {
    // The recorder's block is taken out first and copied into the lambda, so the returned block
    // does not hold the reference h. T has to be named by the caller, because nothing in the
    // arguments reveals it.
    auto success = h.success();
    return [success](const T& value) { success(textOf(value)); };
}

// A request of a data class called with its own arguments and then the
// recorder's start, success (recording the value's text) and failure blocks.
template <class T, class C, class... Args, class... Own>
std::function<void(Heard&)> calling(std::shared_ptr<C> target, void (C::*method)(Args...), Own... own) {
    // Everything is captured by value, so one callable can serve several rows and outlives the
    // locals it was built from. Parameter objects are captured as shared pointers, though: a later
    // change to sendNow or page would be seen by every row that uses it. Own is deduced apart from
    // Args, which lets a row pass "n1", nullptr or std::nullopt and have it converted only when
    // the method is called.
    return [=](Heard& h) { ((*target).*method)(own..., h.start(), heardAs<T>(h), h.failure()); };
}

// The milliseconds are not zero, so a date cut to whole seconds on its way into a request would
// send 1700000123000 instead of 1700000123456 and fail the body comparison.
constexpr int64_t kNotiDt = 1'700'000'123'456;  // ms
const platform::Date kNotiDate = platform::Date::fromMillis(kNotiDt);
// Lies earlier than kNotiDt and has its own milliseconds, so a body that swapped dt and notiDt
// would not match.
constexpr int64_t kPageDt = 1'699'000'000'789;
const platform::Date kPageDate = platform::Date::fromMillis(kPageDt);

// The entries of extra are laid over the defaults: new keys are added and equal keys replaced.
// That is how a test can put an unusable value in place of the dt passed here.
json notificationJson(const std::string& msgId, int64_t dt, const json& extra = json::object()) {
    json item = {{"msgId", msgId}, {"dt", dt}, {"title", "通知" + msgId}, {"content", "内容" + msgId}};
    item.update(extra);
    return item;
}

// Holds the keys a school notice needs to be taken. The hand-written item 104 in the list test
// differs by lacking classNames, and it is expected neither among the results nor in the table.
json noticeJson(int64_t id, int64_t dt, const json& extra = json::object()) {
    json item = {{"id", id}, {"userId", 5001}, {"userType", 1}, {"dt", dt}, {"classNames", "三年级一班"}};
    item.update(extra);
    return item;
}

// Reads through the module instead of the table. A size of 0 does not mean an empty page here: the
// tests expect both stored notices back from it.
std::vector<std::shared_ptr<AnnouncementModel>> localNotices() {
    return AnnouncementModuleData::sharedAnnouncementModuleData()->localListFromDate(std::nullopt, 0);
}

// One command of a table.
struct RequestCase {
    // Rows are written with designated initialisers, which C++ requires in declaration order.
    // Moving a field in this struct therefore breaks the rows that name it together with its
    // neighbours.
    const char* name;
    std::string module;  // empty: the notice module
    int64_t cmd = 0;
    // An empty object still produces a successful reply with its envelope; the signature and vote
    // tables use this for a reply that lacks its list.
    json reply = json::object();  // the reply's members besides the envelope
    // In these tables 1 lets a reply succeed, while 0, 2 and 3 reach the failure block with that
    // number as the code, as in "不行:3".
    int64_t state = 1;
    // Runs after the reply is registered and before any sign-out, so it can fill the tables while
    // the teacher's role is still in place.
    std::function<void()> setup = nullptr;
    // Has no usable default: an empty std::function throws when run() calls it, so each row must
    // set it.
    std::function<void(Heard&)> call;
    // Kept apart from sent because being signed out does not always stop a command: the document
    // and vote rows go out even so, while those of the notice module do not.
    bool signedOut = false;
    bool sent = true;
    // Only the keys the command itself adds; commandBody() joins them with the common parameters.
    // It is not looked at when sent is false.
    json own = json::object();  // the request's own keys
    // Matters when a command's own key also exists among the common parameters, like the classId
    // 42 of the viewers request, which has to win over the role's own.
    bool ownOverCommon = false;
    // Compared only when failure is empty, so a row expecting a failure need not set it.
    std::string value = "";    // the success value's text
    // Also decides the outcome expected: left empty, the row must succeed; set to
    // "请先登录再操作此功能:100", it must fail with that text and that code.
    std::string failure = "";  // "text:code" when it fails
    // Checks what the command left in the tables, after the blocks and the request body have been
    // checked.
    std::function<void()> effect = nullptr;
};

}  // namespace

// Runs a table of commands against the fixture's backend and holds helpers that read the tables
// back. Rows of one table share the same database, so what an earlier row stores is there for the
// later ones.
class NoticeRequests : public NoticesTest {
protected:
    void run(const std::vector<RequestCase>& cases) {
        // Rows run in the order written, and nothing is cleared between them apart from the
        // recorded requests. Moving or removing a row can therefore break the ones after it.
        for (const RequestCase& row : cases) {
            SCOPED_TRACE(row.name);
            // An empty module falls back to noticeModule(), so only the document and vote rows
            // have to name theirs.
            const std::string module = row.module.empty() ? noticeModule() : row.module;
            replyWith(module, row.cmd, row.reply, row.state);
            if (row.setup) row.setup();
            if (row.signedOut) signOut();
            // Comes after setup and sign-out, so whatever they or the previous row requested is
            // not counted as this row's request.
            backend.clearRequests();

            auto heard = Heard::make();
            row.call(*heard);
            // A fatal assertion returns from run() itself, so the remaining rows are skipped, as
            // is the return to the teacher's role at the end of this one.
            ASSERT_TRUE(waitFor(*heard));
            // Hearing one block is not enough: the counts below are read only once nothing is
            // under way, so a second block or a repeated request would be noticed.
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(heard->blocksOnMain);
            // The start block is left out only when the command is refused for want of a sign-in.
            // A signed-out document or vote request is still sent, so it must start once like any
            // other.
            EXPECT_EQ(heard->starts, row.signedOut && !row.sent ? 0 : 1);
            // The sum pins down that exactly one of the two blocks ran, and ran once; the branches
            // below then tell which.
            EXPECT_EQ(heard->successes + heard->failures, 1);
            if (row.failure.empty()) {
                EXPECT_EQ(heard->failures, 0) << heard->text << ":" << heard->code;
                EXPECT_EQ(heard->value, row.value);
            } else {
                // Text and code are joined as in the row, so an unexpected success shows up here
                // as a mismatch too.
                EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), row.failure);
            }

            auto bodies = bodiesFor(module, row.cmd);
            // A refused command must leave no request at all; a sent one must leave exactly one.
            // Being fatal, this check also guards the access to bodies[0].
            ASSERT_EQ(bodies.size(), row.sent ? 1u : 0u);
            if (row.sent) {
                // Whole bodies are compared, so a superfluous key fails as surely as a missing
                // one. The expected body is built before the teacher is signed in again, while the
                // row's own sign-in state still holds.
                EXPECT_EQ(bodies[0], commandBody(row.own, row.cmd, row.ownOverCommon));
            }
            if (row.effect) row.effect();
            // Puts the same teacher back after a signed-out row, so the next row starts signed in
            // unless it says otherwise.
            if (row.signedOut) role = switchToRoleWithDatabase(kTeacherId, 1);
        }
    }

    // Searches the notification table's list and gives null when the id is not there, which the
    // tests use as proof that nothing was stored. Callers that dereference the result rely on an
    // earlier row having stored it.
    static std::shared_ptr<NotificationModel> storedNotification(const std::string& msgId) {
        for (const auto& model : NotificationTable::sharedNotificationTable()->getListFromDate(std::nullopt, 0)) {
            if (model->msgId == msgId) return model;
        }
        return nullptr;
    }
    static void storeNotification(const std::string& msgId) {
        auto model = modelFromDictionary<NotificationModel>(notificationJson(msgId, kNotiDt));
        NotificationTable::sharedNotificationTable()->insert({model});
    }
    // Joins content and date into one text per reply, in the order the table returns them. A reply
    // without a date is written with a default Date instead of being left out.
    static std::vector<std::string> storedReplies(const std::string& msgId) {
        std::vector<std::string> texts;
        for (const auto& reply :
             NotificationMyReplyTable::sharedNotificationMyReplyTable()->listByNotificationId(msgId)) {
            texts.push_back(reply->content.value_or("") + "@" +
                            ModelDates::textFromDate(reply->dt.value_or(platform::Date())));
        }
        return texts;
    }
};

// The rows form one story: the first page stores n1 and n3, and the reply, confirmation and cancel
// rows then work on those two. The signed-out calls are appended at the end.
TEST_F(NoticeRequests, NotificationCommandsSendTheirKeysAndStoreWhatTheirRepliesChange) {
    // Sets no dt, which must go out as 0 and not be left out of the body. withoutSchoolSign is a
    // bool here but is expected as a number.
    auto sendNow = std::make_shared<SendNotifyParams>();
    sendNow->content = "明天春游，请带水壶。";
    sendNow->sign = "王老师";
    sendNow->important = notifyImportance::kImportant;
    sendNow->sendType = 2;
    sendNow->syncType = 1;
    sendNow->withoutSchoolSign = true;
    sendNow->msgSendType = 3;
    sendNow->sendToSelf = 1;

    // Leaves content and sign unset to show that such texts produce no key, whereas untouched
    // numbers such as sendType are still sent as 0.
    auto timed = std::make_shared<SendNotifyParams>();
    timed->important = notifyImportance::kOrdinary;
    timed->dt = kNotiDate;
    auto group = std::make_shared<GroupInfo>();
    // The group id stays a string in the body, "21", whereas the person's id goes out as a number
    // under userId.
    group->groupId = "21";
    group->type = 2;
    auto person = std::make_shared<PersonModel>();
    person->personId = kParentId;
    person->type = 2;
    // The null entry must be skipped: the expected body has a single group, neither a null nor an
    // empty object beside it.
    timed->groups = {group, nullptr};
    timed->receivers = {person};

    // Has neither dt nor notiDt, so both go out as 0. This is the request whose page is stored.
    auto firstPage = std::make_shared<PullNotificationParams>();
    firstPage->pullType = 1;
    firstPage->size = 20;
    firstPage->type = 1;
    // A copy of the object, not of the pointer, so the dates set below leave firstPage a first
    // page. With dt set, the page is handed to the success block but not stored.
    auto olderPage = std::make_shared<PullNotificationParams>(*firstPage);
    olderPage->dt = kPageDate;
    olderPage->notiDt = kNotiDate;
    olderPage->teacherId = kTeacherId;

    // dt is left unset while notiDt is given, which shows that the two are filled independently:
    // the body has dt 0 and notiDt 1700000123456.
    auto replies = std::make_shared<PullNotiReplyParam>();
    replies->pullType = 2;
    replies->size = 10;
    replies->msgId = "n1";
    replies->notiDt = kNotiDate;

    // No notiDt is set, so the body carries 0 for it. The row that passes nullptr in place of
    // these parameters expects zeros and no msgId key.
    auto responders = std::make_shared<PullNotiResponderParams>();
    responders->page = 2;
    responders->size = 30;
    responders->msgId = "n1";
    responders->type = 2;

    // Later than any other reply date in this test, so the stored reply can only have got it from
    // the envelope, and it sorts apart from the one the first page brought.
    const int64_t replyDt = 1'700'000'555'000;
    // Three items, of which two can be taken: the middle one has a date but no msgId. The first
    // carries a reply, a picture and a clip, so one row also covers what is stored beside the
    // notification. n3 is five seconds older than n1.
    const json pageItems =
        json::array({notificationJson("n1", kNotiDt,
                                      {{"responsedItems", {{{"content", "收到"}, {"dt", kNotiDt + 1000}}}},
                                       {"images", {{{"thumb", "t1"}, {"original", "o1"}}}},
                                       {"audios", {{{"url", "a1"}, {"duration", 4.5}}}}}),
                     {{"title", "没有编号"}, {"dt", kNotiDt}},
                     notificationJson("n3", kNotiDt - 5000)});
    auto s = notices();

    // Shared by the accepted and the refused send, since the server's answer cannot change what
    // was sent. nlohmann::json does not hold true equal to 1, so the 1 under withoutSchoolSign
    // really checks for a number.
    const json sendNowOwn = {{"content", "明天春游，请带水壶。"},
                             {"sign", "王老师"},
                             {"important", 2},
                             {"sendType", 2},
                             {"syncType", 1},
                             {"withoutSchoolSign", 1},
                             {"msgSendType", 3},
                             {"sendToSelf", 1},
                             {"dt", 0}};
    // Replies that cannot be used are treated in different ways. An unreadable entry in a list of
    // replies, receivers or signatures is skipped, and items that are not a list give an empty
    // success. Signatures that are missing or not a list, and details without msgId, fail with
    // code 5 although the server's state is 1.
    std::vector<RequestCase> cases = {
        {.name = "send now: the model's keys, dt 0, withoutSchoolSign as a number",
         .cmd = AnnouncementModuleData::kSendCmd,
         .call = calling<std::shared_ptr<RootModel>>(s, &AnnouncementModuleData::requestSendNotification, sendNow),
         .own = sendNowOwn,
         .value = "envelope:1"},
        {.name = "timed send to a group and a parent",
         .cmd = AnnouncementModuleData::kSendCmd,
         .call = calling<std::shared_ptr<RootModel>>(s, &AnnouncementModuleData::requestSendNotification, timed),
         .own = {{"important", 1},
                 {"sendType", 0},
                 {"syncType", 0},
                 {"withoutSchoolSign", 0},
                 {"msgSendType", 0},
                 {"sendToSelf", 0},
                 {"groups", {{{"groupId", "21"}, {"groupType", 2}}}},
                 {"receivers", {{{"userId", kParentId}, {"userType", 2}}}},
                 {"dt", kNotiDt}},
         .value = "envelope:1"},
        {.name = "the server refuses a send",
         .cmd = AnnouncementModuleData::kSendCmd,
         .state = 3,
         .call = calling<std::shared_ptr<RootModel>>(s, &AnnouncementModuleData::requestSendNotification, sendNow),
         .own = sendNowOwn,
         .failure = "不行:3"},
        {.name = "a first page is stored with replies and attachments; an item without msgId is left out",
         .cmd = AnnouncementModuleData::kListCmd,
         .reply = {{"items", pageItems}},
         .call = calling<std::vector<std::shared_ptr<NotificationModel>>>(
             s, &AnnouncementModuleData::requestNotificationList, firstPage),
         .own = {{"pullType", 1}, {"size", 20}, {"type", 1}, {"teacherId", 0}, {"dt", 0}, {"notiDt", 0}},
         .value = "n1,n3",
         .effect =
             [] {
                 // Counts the rows themselves, so the item without msgId cannot have been stored
                 // under some other id.
                 EXPECT_EQ(rowCount("notification"), 2);
                 auto n1 = storedNotification("n1");
                 // A fatal assertion inside a lambda leaves only the lambda, so the later rows
                 // still run; here it keeps the lines below from using a null model.
                 ASSERT_TRUE(n1);
                 ASSERT_EQ(n1->responsedItems.size(), 1u);
                 EXPECT_EQ(n1->responsedItems[0]->content, "收到");
                 EXPECT_TRUE(n1->images.empty()) << "the local list comes without pictures";
                 // Pictures and clips are kept in tables of their own, keyed by master type and
                 // msgId, so they are looked up there and not on the model.
                 auto pictures =
                     ImageTable::sharedImageTable()->getImagesWithMasterType(MasterType::kNotification, "n1");
                 ASSERT_EQ(pictures.size(), 1u);
                 EXPECT_EQ(pictures[0]->original, "o1");
                 auto clips = AudioTable::sharedAudioTable()->getAudiosWithMasterType(MasterType::kNotification, "n1");
                 ASSERT_EQ(clips.size(), 1u);
                 EXPECT_EQ(clips[0]->duration, 4.5);
             }},
        {.name = "an older page is not stored",
         .cmd = AnnouncementModuleData::kListCmd,
         .reply = {{"items", {notificationJson("n4", kPageDt - 1)}}},
         .call = calling<std::vector<std::shared_ptr<NotificationModel>>>(
             s, &AnnouncementModuleData::requestNotificationList, olderPage),
         .own = {{"pullType", 1},
                 {"size", 20},
                 {"type", 1},
                 {"teacherId", kTeacherId},
                 {"dt", kPageDt},
                 {"notiDt", kNotiDt}},
         .value = "n4",
         .effect = [] { EXPECT_FALSE(storedNotification("n4")); }},
        {.name = "a refused list stores nothing",
         .cmd = AnnouncementModuleData::kListCmd,
         .reply = {{"items", {notificationJson("n5", kNotiDt)}}},
         .state = 0,
         .call = calling<std::vector<std::shared_ptr<NotificationModel>>>(
             s, &AnnouncementModuleData::requestNotificationList, firstPage),
         .own = {{"pullType", 1}, {"size", 20}, {"type", 1}, {"teacherId", 0}, {"dt", 0}, {"notiDt", 0}},
         .failure = "不行:0",
         .effect = [] { EXPECT_FALSE(storedNotification("n5")); }},
        {.name = "replies: those that read",
         .cmd = AnnouncementModuleData::kReplyListCmd,
         .reply = {{"items",
                    {{{"id", 71}, {"userId", kParentId}, {"userType", 2}, {"dt", kNotiDt}, {"content", "好的"}},
                     {{"id", 72}, {"userType", 2}, {"dt", kNotiDt}},
                     "not an object",
                     {{"id", 73}, {"userId", 6002}, {"userType", 2}, {"dt", kNotiDt}}}}},
         .call = calling<std::vector<std::shared_ptr<NotificationReplyModel>>>(
             s, &AnnouncementModuleData::requestNotificationReplyList, replies),
         .own = {{"pullType", 2}, {"size", 10}, {"msgId", "n1"}, {"dt", 0}, {"notiDt", kNotiDt}},
         .value = "71,73"},
        {.name = "receivers: their keys laid over the common parameters",
         .cmd = AnnouncementModuleData::kResponderCmd,
         .reply = {{"items", {{{"userId", kParentId}, {"userType", 2}, {"user", "林海"}}, {{"userId", 6002}}}}},
         .call = calling<std::vector<std::shared_ptr<NotificationResponserModel>>>(
             s, &AnnouncementModuleData::requestNotificationResponder, responders),
         .own = {{"page", 2}, {"size", 30}, {"msgId", "n1"}, {"type", 2}, {"notiDt", 0}},
         .ownOverCommon = true,
         .value = "6001"},
        {.name = "a list reply whose items are not a list gives none",
         .cmd = AnnouncementModuleData::kResponderCmd,
         .reply = {{"items", {{"userId", 1}}}},
         .call = calling<std::vector<std::shared_ptr<NotificationResponserModel>>>(
             s, &AnnouncementModuleData::requestNotificationResponder, nullptr),
         .own = {{"page", 0}, {"size", 0}, {"type", 0}, {"notiDt", 0}},
         .ownOverCommon = true,
         .value = ""},
        {.name = "a reply is stored, dated by the envelope",
         .cmd = AnnouncementModuleData::kReplyCmd,
         .reply = {{"dt", replyDt}},
         .call = calling<std::shared_ptr<RootModel>>(s, &AnnouncementModuleData::requestReplyNotificationWithId, "n1",
                                                     "收到，谢谢", kNotiDate),
         .own = {{"msgId", "n1"}, {"content", "收到，谢谢"}, {"notiDt", kNotiDt}},
         .value = "envelope:1",
         .effect =
             [=] {
                 // Two replies are expected: the one that came with the first page, dated
                 // 1700000124456, and the new one, dated 1700000555000 by the envelope. The new
                 // one comes first. The notiDt passed to the call must not become its date.
                 auto stored = storedReplies("n1");
                 ASSERT_EQ(stored.size(), 2u);
                 EXPECT_EQ(stored[0], "收到，谢谢@" + ModelDates::textFromDate(platform::Date::fromMillis(replyDt)));
             }},
        {.name = "a failed reply stores none",
         .cmd = AnnouncementModuleData::kReplyCmd,
         .state = 2,
         .call = calling<std::shared_ptr<RootModel>>(s, &AnnouncementModuleData::requestReplyNotificationWithId, "n3",
                                                     std::nullopt, std::nullopt),
         .own = {{"msgId", "n3"}, {"notiDt", 0}},
         .failure = "不行:2",
         .effect = [] { EXPECT_TRUE(storedReplies("n3").empty()); }},
        {.name = "a confirmation marks the stored notification",
         .cmd = AnnouncementModuleData::kConfirmCmd,
         .call = calling<std::shared_ptr<RootModel>>(
             s, &AnnouncementModuleData::requestMarkResponsedToNotficationWithId, "n3", kNotiDate),
         .own = {{"msgId", "n3"}, {"notiDt", kNotiDt}},
         .value = "envelope:1",
         .effect =
             [] {
                 // Both notifications come from the first page's row. Checking n1 as well shows
                 // that the confirmation marks one id and not the whole table.
                 EXPECT_TRUE(storedNotification("n3")->isResponsed);
                 EXPECT_FALSE(storedNotification("n1")->isResponsed);
             }},
        {.name = "cancelling leaves the stored notifications",
         .cmd = AnnouncementModuleData::kCancelCmd,
         .call = calling<std::shared_ptr<RootModel>>(s, &AnnouncementModuleData::requestCancelNotificationWithId, "n3"),
         .own = {{"msgId", "n3"}},
         .value = "envelope:1",
         .effect = [] { EXPECT_TRUE(storedNotification("n3")); }},
        {.name = "details from the whole reply; notiDt as given",
         .cmd = AnnouncementModuleData::kDetailsCmd,
         .reply = notificationJson("n9", kNotiDt),
         .call = calling<std::shared_ptr<NotificationModel>>(s, &AnnouncementModuleData::requestNotificationDetailsById,
                                                             "n9", kNotiDt + 1),
         .own = {{"notiDt", kNotiDt + 1}, {"msgId", "n9"}},
         .value = "n9:内容n9",
         .effect = [] { EXPECT_FALSE(storedNotification("n9")); }},
        {.name = "details without msgId",
         .cmd = AnnouncementModuleData::kDetailsCmd,
         .reply = {{"title", "没有编号"}},
         .call = calling<std::shared_ptr<NotificationModel>>(s, &AnnouncementModuleData::requestNotificationDetailsById,
                                                             std::nullopt, 0),
         .own = {{"notiDt", 0}},
         .failure = "数据加载失败:5"},
        {.name = "signatures",
         .cmd = AnnouncementModuleData::kSignsCmd,
         .reply = {{"signs", {"王晓岚", 7, "三年级一班班主任"}}},
         .call = calling<std::vector<std::string>>(s, &AnnouncementModuleData::requestNotificationSigns),
         .value = "王晓岚|三年级一班班主任"},
        {.name = "signatures that are not a list",
         .cmd = AnnouncementModuleData::kSignsCmd,
         .reply = {{"signs", "王晓岚"}},
         .call = calling<std::vector<std::string>>(s, &AnnouncementModuleData::requestNotificationSigns),
         .failure = "数据加载失败:5"},
        {.name = "no signatures",
         .cmd = AnnouncementModuleData::kSignsCmd,
         .call = calling<std::vector<std::string>>(s, &AnnouncementModuleData::requestNotificationSigns),
         .failure = "数据加载失败:5"},
    };
    // Signed out, every method refuses on the caller's thread before its start block.
    const std::vector<std::pair<int64_t, std::function<void(Heard&)>>> gated = {
        {AnnouncementModuleData::kSendCmd,
         calling<std::shared_ptr<RootModel>>(s, &AnnouncementModuleData::requestSendNotification, sendNow)},
        {AnnouncementModuleData::kListCmd, calling<std::vector<std::shared_ptr<NotificationModel>>>(
                                               s, &AnnouncementModuleData::requestNotificationList, firstPage)},
        {AnnouncementModuleData::kReplyListCmd, calling<std::vector<std::shared_ptr<NotificationReplyModel>>>(
                                                    s, &AnnouncementModuleData::requestNotificationReplyList, replies)},
        {AnnouncementModuleData::kResponderCmd,
         calling<std::vector<std::shared_ptr<NotificationResponserModel>>>(
             s, &AnnouncementModuleData::requestNotificationResponder, responders)},
        {AnnouncementModuleData::kReplyCmd,
         calling<std::shared_ptr<RootModel>>(s, &AnnouncementModuleData::requestReplyNotificationWithId, "n1", "好",
                                             kNotiDate)},
        {AnnouncementModuleData::kConfirmCmd,
         calling<std::shared_ptr<RootModel>>(s, &AnnouncementModuleData::requestMarkResponsedToNotficationWithId, "n1",
                                             kNotiDate)},
        {AnnouncementModuleData::kCancelCmd,
         calling<std::shared_ptr<RootModel>>(s, &AnnouncementModuleData::requestCancelNotificationWithId, "n1")},
        {AnnouncementModuleData::kDetailsCmd, calling<std::shared_ptr<NotificationModel>>(
                                                  s, &AnnouncementModuleData::requestNotificationDetailsById, "n1", 0)},
        {AnnouncementModuleData::kSignsCmd,
         calling<std::vector<std::string>>(s, &AnnouncementModuleData::requestNotificationSigns)},
    };
    // The rows leave state at 1, so a request that did go out would succeed; the expected failure
    // can only come from the module's own sign-in check. No body is given, because none may be
    // sent.
    for (const auto& [cmd, call] : gated) {
        cases.push_back({.name = "signed out",
                         .cmd = cmd,
                         .call = call,
                         .signedOut = true,
                         .sent = false,
                         .failure = "请先登录再操作此功能:100"});
    }
    run(cases);
}

// Follows the announcement table across the rows: 102 is stored beforehand, the page replaces it
// with 101 and 103, and the publish and delete rows then expect those two to stay.
TEST_F(NoticeRequests, SchoolNoticeCommandsSendTheirKeysAndKeepTheTablesInStep) {
    auto page = std::make_shared<PullParams>();
    page->pullType = 2;
    page->size = 15;
    page->dt = kPageDate;
    auto publish = std::make_shared<ReqPublicAnnouncement>();
    publish->gids = "41,42";
    publish->title = "运动会";
    publish->content = "周五举行秋季运动会。";
    // Has only gids, so its body must lack title and content altogether. The picture list is sent
    // even so, as an empty array.
    auto untitled = std::make_shared<ReqPublicAnnouncement>();
    untitled->gids = "41";
    auto s = notices();
    // Stores notice 102 with a picture and a file, so that its deletion by the page can be checked
    // in all three tables. Without them the emptiness checks on pictures and file would hold from
    // the start.
    auto storeNotice = [] {
        auto stored = modelFromDictionary<AnnouncementModel>(noticeJson(
            102, kNotiDt, {{"images", {{{"thumb", "t"}, {"original", "o"}}}}, {"file", {{"name", "通知.doc"}}}}));
        AnnouncementTable::sharedAnnouncementTable()->insert({stored});
    };
    // Keeps the order of the local list, so the comparisons also check that 101 comes before the
    // slightly older 103.
    auto storedIds = [] {
        std::vector<int64_t> ids;
        for (const auto& each : localNotices()) ids.push_back(each->announcementId);
        return ids;
    };

    // In the page, isdel 1 sends 102 to the deleted ids, isdel 0 is treated like a missing key,
    // and 104 without classNames is in neither list. Publishing and deleting only report true: the
    // local table follows with a later list, not with these commands.
    std::vector<RequestCase> cases = {
        {.name = "a page: deleted notices leave the tables, the others are stored",
         .cmd = AnnouncementModuleData::kNoticeListCmd,
         .reply = {{"items",
                    {noticeJson(101, kNotiDt, {{"images", {{{"thumb", "t1"}, {"original", "o1"}}}}}),
                     noticeJson(102, kNotiDt - 1, {{"isdel", 1}}),
                     noticeJson(103, kNotiDt - 2, {{"isdel", 0}}),
                     {{"id", 104}, {"userId", 5001}, {"userType", 1}, {"dt", kNotiDt}}}}},
         .setup = storeNotice,
         .call = calling<AnnouncementListResult>(s, &AnnouncementModuleData::requestList, page),
         .own = {{"pullType", 2}, {"size", 15}, {"dt", kPageDt}},
         .value = "normal:101,103 deleted:102",
         .effect =
             [=] {
                 // 102 was in the table before this page and is gone after it, while 104 was never
                 // taken.
                 EXPECT_EQ(storedIds(), (std::vector<int64_t>{101, 103}));
                 EXPECT_TRUE(
                     ImageTable::sharedImageTable()->getImagesWithMasterType(MasterType::kAnnouncement, "102").empty());
                 EXPECT_FALSE(AnnouncementFileTable::sharedAnnouncementFileTable()->getFileByAnnouncementId(102));
                 // The front notice is 101. Its picture comes back with the local list, unlike
                 // those of notifications, which have to be read from the image table.
                 EXPECT_EQ(localNotices().front()->images.size(), 1u);
             }},
        {.name = "publishing without pictures sends an empty picture list",
         .cmd = AnnouncementModuleData::kPublishNoticeCmd,
         .call = calling<bool>(s, &AnnouncementModuleData::requestPublic, publish),
         .own =
             {{"gids", "41,42"}, {"title", "运动会"}, {"content", "周五举行秋季运动会。"}, {"images", json::array()}},
         .value = "true",
         .effect = [=] { EXPECT_EQ(storedIds().size(), 2u) << "nothing stored until the next list"; }},
        {.name = "publishing: keys only when given; a refusal as the road reports it",
         .cmd = AnnouncementModuleData::kPublishNoticeCmd,
         .state = 0,
         .call = calling<bool>(s, &AnnouncementModuleData::requestPublic, untitled),
         .own = {{"gids", "41"}, {"images", json::array()}},
         .failure = "不行:0"},
        {.name = "deleting leaves the notice stored",
         .cmd = AnnouncementModuleData::kDeleteNoticeCmd,
         .call = calling<bool>(s, &AnnouncementModuleData::requestDeleteById, 101),
         .own = {{"id", 101}},
         .value = "true",
         .effect =
             [=] {
                 // The server has accepted the deletion of 101, yet the notice stays in the table.
                 EXPECT_EQ(storedIds(), (std::vector<int64_t>{101, 103}));
             }},
        {.name = "signed out: list",
         .cmd = AnnouncementModuleData::kNoticeListCmd,
         .call = calling<AnnouncementListResult>(s, &AnnouncementModuleData::requestList, page),
         .signedOut = true,
         .sent = false,
         .failure = "请先登录再操作此功能:100"},
        {.name = "signed out: publish",
         .cmd = AnnouncementModuleData::kPublishNoticeCmd,
         .call = calling<bool>(s, &AnnouncementModuleData::requestPublic, publish),
         .signedOut = true,
         .sent = false,
         .failure = "请先登录再操作此功能:100"},
        {.name = "signed out: delete",
         .cmd = AnnouncementModuleData::kDeleteNoticeCmd,
         .call = calling<bool>(s, &AnnouncementModuleData::requestDeleteById, 101),
         .signedOut = true,
         .sent = false,
         .failure = "请先登录再操作此功能:100"},
    };
    run(cases);
}

TEST_F(NoticeRequests, AnItemWhoseDateGivesNoDateIsNeitherShownNorStored) {
    // What a list shows from the server is what it shows again from the
    // tables on the next opening: an item is taken with its date or not at all.
    auto notifications = std::make_shared<PullNotificationParams>();
    // No date is set in either request, so both ask for a first page, the kind whose notifications
    // are stored.
    notifications->pullType = 1;
    notifications->size = 20;
    notifications->type = 1;
    auto notices = std::make_shared<PullParams>();
    notices->pullType = 1;
    notices->size = 20;
    // Values that must not be taken for a date: a negative number, strings, among them two written
    // as dates, and 1e19, which is beyond the int64_t maximum of about 9.22e18.
    const json undated = json::array({-1, "", "2026-12-01 08:00:00", "2026-12-01T08:00:00.000", 1e19});
    // One item with a good date leads each list. It must survive, which shows that bad items are
    // dropped singly and do not make the whole page fail.
    json notificationItems = json::array({notificationJson("kept", kNotiDt)});
    json noticeItems = json::array({noticeJson(900, kNotiDt)});
    for (size_t i = 0; i < undated.size(); ++i) {
        // The 0 passed as dt is only a placeholder that the extra object replaces. The ids run
        // from undated0 to undated4, and those of the notices below from 901 to 905, so a wrongly
        // kept item can be told from its id.
        notificationItems.push_back(notificationJson("undated" + std::to_string(i), 0, {{"dt", undated[i]}}));
        noticeItems.push_back(noticeJson(901 + static_cast<int64_t>(i), 0, {{"dt", undated[i]}}));
    }
    // The local variable notices hides the fixture's method of that name, so the method has to be
    // called through this.
    auto s = this->notices();
    std::vector<RequestCase> cases = {
        {.name = "notifications",
         .cmd = AnnouncementModuleData::kListCmd,
         .reply = {{"items", notificationItems}},
         .call = calling<std::vector<std::shared_ptr<NotificationModel>>>(
             s, &AnnouncementModuleData::requestNotificationList, notifications),
         .own = {{"pullType", 1}, {"size", 20}, {"type", 1}, {"teacherId", 0}, {"dt", 0}, {"notiDt", 0}},
         .value = "kept",
         .effect =
             [] {
                 // The value checks what the list shows at once, the row count what was written,
                 // and the local list what would be shown on the next opening; all three must
                 // agree on the one dated item.
                 EXPECT_EQ(rowCount("notification"), 1);
                 EXPECT_EQ(
                     textOf(AnnouncementModuleData::sharedAnnouncementModuleData()->localNotificationListBySize(0)),
                     "kept");
             }},
        {.name = "school notices",
         .cmd = AnnouncementModuleData::kNoticeListCmd,
         .reply = {{"items", noticeItems}},
         .call = calling<AnnouncementListResult>(s, &AnnouncementModuleData::requestList, notices),
         .own = {{"pullType", 1}, {"size", 20}, {"dt", 0}},
         .value = "normal:900 deleted:",
         .effect =
             [] {
                 // Counts the table's rows directly as well, so a notice that was stored but left
                 // out by the local list would still be noticed.
                 EXPECT_EQ(rowCount("announcement"), 1);
                 ASSERT_EQ(localNotices().size(), 1u);
                 EXPECT_EQ(localNotices().front()->announcementId, 900);
             }},
    };
    run(cases);
}

// Follows a few documents through the table: 11 stays to the end, 12 is deleted by the page, and
// 15 is stored, read and deleted by the later rows. The last row shows that this module sends its
// request without a sign-in.
TEST_F(NoticeRequests, DocumentCommandsAskNoGateAndKeepTheDocumentTable) {
    auto page = std::make_shared<PullParams>();
    page->pullType = 1;
    page->size = 20;
    page->dt = kPageDate;
    auto documents = DocumentModuleData::sharedDocumentModuleData();
    // The date falls as the id rises, so each document has its own date and a lower id is the
    // newer one. extra can add or replace keys, such as isReaded.
    auto document = [](int64_t id, uint64_t status, const json& extra = json::object()) {
        json item = {{"id", id}, {"status", status}, {"title", "文档" + std::to_string(id)}, {"dt", kNotiDt - id}};
        item.update(extra);
        return item;
    };
    auto stored = [documents] { return textOf(documents->localListFromDate(std::nullopt, 0)); };
    // Gives the page something to change: 11 is already marked read, and 12 is there to be
    // deleted.
    auto storeRead = [documents, document] {
        DocumentTable::sharedDocumentTable()->insert({modelFromDictionary<DocumentItemModel>(document(11, 1)),
                                                      modelFromDictionary<DocumentItemModel>(document(12, 1))});
        documents->markReadedById(11);
    };
    // Gives false for an id that is not in the table as well as for an unread document. The row
    // with type 2 therefore gains its full meaning from the next one, which finds 15 stored and
    // read.
    auto isRead = [documents](int64_t id) {
        for (const auto& each : documents->localListFromDate(std::nullopt, 0)) {
            if (each->dId == id) return each->isReaded;
        }
        return false;
    };
    // run() would take an empty module for the notice module, so each row here has to carry this
    // one.
    const std::string module = DataConfig::GET_DOCUMENT_MODULE();
    // An entry that does not read fails the whole page with code 5, unlike the notification lists,
    // which skip it; document 14 beside it is not stored either. Null parameters are sent as
    // zeros. In the last row signedOut is set but sent keeps its default, so a start block, a
    // request and a success are all expected.
    std::vector<RequestCase> cases = {
        {.name = "a page: status 1 stored keeping its read mark, 2 deleted, 3 dropped",
         .module = module,
         .cmd = DocumentModuleData::kListCmd,
         .reply = {{"count", 3}, {"items", {document(11, 1, {{"isReaded", false}}), document(12, 2), document(13, 3)}}},
         .setup = storeRead,
         .call = calling<std::shared_ptr<DocumentPullResultModel>>(documents, &DocumentModuleData::requestList, page),
         .own = {{"pullType", 1}, {"size", 20}, {"dt", kPageDt}},
         .value = "total:3 normal:11 deleted:12",
         .effect =
             [=] {
                 // The page says isReaded false for 11, yet the local mark must survive the
                 // update. 13 with status 3 is in neither list nor table, though the total of 3
                 // still comes from the reply's count.
                 EXPECT_EQ(stored(), "11");
                 EXPECT_TRUE(isRead(11));
             }},
        {.name = "a page whose items do not read fails",
         .module = module,
         .cmd = DocumentModuleData::kListCmd,
         .reply = {{"items", {document(14, 1), "not a document"}}},
         .call =
             calling<std::shared_ptr<DocumentPullResultModel>>(documents, &DocumentModuleData::requestList, nullptr),
         .own = {{"pullType", 0}, {"size", 0}, {"dt", 0}},
         .failure = "数据加载失败:5",
         .effect = [=] { EXPECT_EQ(stored(), "11"); }},
        {.name = "details from the whole reply",
         .module = module,
         .cmd = DocumentModuleData::kDetailsCmd,
         .reply = {{"title", "课程表"}, {"items", {{{"classId", 41}, {"className", "三年级一班"}, {"viewCount", 2}}}}},
         .call = calling<std::shared_ptr<DocumentDetailsModel>>(documents,
                                                                &DocumentModuleData::requestDocumentDetailsId, 11),
         .own = {{"id", 11}},
         .value = "课程表:三年级一班"},
        {.name = "viewers: the class laid over the role's own",
         .module = module,
         .cmd = DocumentModuleData::kViewedDetailsCmd,
         .reply = {{"viewItems", {{{"userId", 6001}, {"username", "林海"}}}}, {"notViewItems", json::array()}},
         .call = calling<std::shared_ptr<DocumentViewedDetailsModel>>(
             documents, &DocumentModuleData::requestDocumentViewedDetailsById, 11, 42),
         .own = {{"id", 11}, {"classId", 42}},
         .ownOverCommon = true,
         .value = "viewed:6001 not:"},
        {.name = "acting with type 2 changes nothing locally",
         .module = module,
         .cmd = DocumentModuleData::kInteractionCmd,
         .setup =
             [=] {
                 // Stores 15 unread for this row and the two after it: type 2 leaves it unread,
                 // type 1 marks it read, and the delete row removes it, leaving 11 alone.
                 DocumentTable::sharedDocumentTable()->insert(
                     {modelFromDictionary<DocumentItemModel>(document(15, 1))});
             },
         .call =
             calling<std::shared_ptr<RootModel>>(documents, &DocumentModuleData::requestDocumentInterationById, 15, 2),
         .own = {{"id", 15}, {"type", 2}},
         .value = "envelope:1",
         .effect = [=] { EXPECT_FALSE(isRead(15)); }},
        {.name = "acting with type 1 marks the document read",
         .module = module,
         .cmd = DocumentModuleData::kInteractionCmd,
         .call =
             calling<std::shared_ptr<RootModel>>(documents, &DocumentModuleData::requestDocumentInterationById, 15, 1),
         .own = {{"id", 15}, {"type", 1}},
         .value = "envelope:1",
         .effect = [=] { EXPECT_TRUE(isRead(15)); }},
        {.name = "deleting removes the row",
         .module = module,
         .cmd = DocumentModuleData::kDeleteCmd,
         .call = calling<std::shared_ptr<RootModel>>(documents, &DocumentModuleData::requestDeleteDocumentById, 15),
         .own = {{"id", 15}},
         .value = "envelope:1",
         .effect = [=] { EXPECT_EQ(stored(), "11"); }},
        {.name = "signed out the list goes out all the same",
         .module = module,
         .cmd = DocumentModuleData::kDetailsCmd,
         .reply = {{"title", "课程表"}},
         .call = calling<std::shared_ptr<DocumentDetailsModel>>(documents,
                                                                &DocumentModuleData::requestDocumentDetailsId, 11),
         .signedOut = true,
         .own = {{"id", 11}},
         .value = "课程表:"},
    };
    run(cases);
}

TEST_F(NoticeRequests, TheVoteListLeavesOutVotesLackingAnyField) {
    auto page = std::make_shared<PullParams>();
    page->pullType = 1;
    page->size = 10;
    auto votes = VoteModuleData::sharedVoteModuleData();
    // The baseline vote has every key the test knows of; the variants below are copies, so each
    // differs from it only where stated.
    const json complete = {{"id", 31},
                           {"count", 12},
                           {"createdType", 1},
                           {"status", 1},
                           {"voted", false},
                           {"created", "王老师"},
                           {"createdThumb", ""},
                           {"dt", kNotiDt},
                           {"title", "春游去哪里"},
                           {"url", "http://127.0.0.1:1/vote/31"}};
    // Lacks nothing but url and has its own id, so the missing 32 in the expected "31,33" can be
    // put down to that key alone.
    json withoutUrl = complete;
    withoutUrl["id"] = 32;
    withoutUrl.erase("url");
    // A complete vote placed after the incomplete one, showing that reading goes on past a vote
    // that is left out.
    json another = complete;
    another["id"] = 33;
    const std::string module = DataConfig::GET_VOTE_MODULE();
    // The type comes from the call's second argument and dt is 0 because the page has no date. All
    // three rows expect this same body, the signed-out one included.
    const json own = {{"pullType", 1}, {"size", 10}, {"dt", 0}, {"type", 2}};
    // The callable holds copies of its arguments and takes a fresh recorder on each run, so the
    // three rows can share it.
    auto call = calling<std::vector<std::shared_ptr<VoteModel>>>(votes, &VoteModuleData::requestList, page, 2);
    // A reply without items is an empty success here, not a failure as with signatures. The
    // signed-out row keeps sent at true: the request goes out and its vote is delivered as usual.
    run({
        {.name = "votes",
         .module = module,
         .cmd = VoteModuleData::kListCmd,
         .reply = {{"items", {complete, withoutUrl, another}}},
         .call = call,
         .own = own,
         .value = "31,33"},
        {.name = "no items", .module = module, .cmd = VoteModuleData::kListCmd, .call = call, .own = own, .value = ""},
        {.name = "signed out",
         .module = module,
         .cmd = VoteModuleData::kListCmd,
         .reply = {{"items", {complete}}},
         .call = call,
         .signedOut = true,
         .own = own,
         .value = "31"},
    });
}
