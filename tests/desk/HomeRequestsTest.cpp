// Every request of the home data class over real HTTP against the loopback
// back end in the edition's envelope: the body each sends (its own keys
// before or after the common parameters, and which of them wins), the
// uploads before it, the value or failure it reports, and what it leaves in
// the tables and the user defaults. The variants (login gate, start and
// local blocks, fresh first pages) are rows of the same table.
#include "circles/ClassCircleParams.h"
#include "circles/ExpertTopicModels.h"
#include "data/DataDefault.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "desk/DeskItemModels.h"
#include "desk/HomeModels.h"
#include "desk/HomeTables.h"
#include "messages/MessageModels.h"
#include "messages/MessageTables.h"
#include "platform/foundation/NotificationCenter.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "tests/desk/HomeFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using M = MainIndexModuleData;
using Heard = Outcome<std::string>;

// One row is one request and what it must bring about. The rows are written with designated
// initialisers, which C++ accepts in declaration order, so a new field has to be placed where the
// existing rows can still name theirs in sequence. A field left out keeps its default; `call` has
// none that works, because `run` invokes it without testing it and an empty std::function throws.
struct HomeCase {
    const char* name;
    int64_t cmd;
    // Merged over the envelope with `update`, so a member named like an envelope key would replace
    // that key in the reply. Left at the default, the reply is the bare envelope, which is how the
    // rows about missing "items" or "content" are built.
    json reply = json::object();  // the reply's members besides the envelope
    // 1 makes the envelope's text "ok"; another value makes it "不行". A refused row therefore
    // expects both parts back, as in state 0 giving the failure "不行:0".
    int64_t state = 1;            // the reply's state
    // Runs after the three home tables are emptied and the upload counters are reset, so what it
    // stores or which picture it marks for refusal survives until the call. Requests recorded up
    // to that point are discarded afterwards.
    std::function<void()> setup = nullptr;
    // Has to hook the success and failure blocks of the given outcome to the request, since `run`
    // waits on that outcome. The success side must record text that parses as JSON whenever the
    // row has a `check`.
    std::function<void(Heard&)> call;
    // The request's own keys: before the common parameters, and after them
    // (which replace common keys of the same name).
    json before = json::object();
    // Kept apart from `before` because of keys that collide. The invitation row puts classId 4777
    // here: the common parameters are filled in first, then 4777 overwrites whatever class they
    // held. The order of keys inside the body plays no part in the comparison.
    json after = json::object();
    std::string module = "";  // "" : the module "main"
    // False means that no body for the command may have reached the back end, and `before` and
    // `after` are then left uncompared. The row whose second upload is refused uses it, as the
    // request must not follow a failed upload.
    bool sent = true;
    // How often the start block must have been called. It is 0 for calls that take no start block
    // or are handed nullptr, and also for the 10075 row that does pass one and expects it to stay
    // silent.
    int starts = 1;
    // Counts pictures that arrived, the refused one included: three pictures with the second
    // refused give 2, because the third must not be sent.
    int uploads = 0;
    // Empty means the call has to succeed. Otherwise the text and the code are joined by a colon,
    // so "上存图片失败:0" is that text with code 0 and "数据加载失败:5" is a reply that could not be used.
    std::string failure = "";  // "text:code" when it fails
    // Receives the recorded success value parsed back from its JSON text, not the model itself, so
    // a row can look at keys the model wrote out as well as at those it left out.
    std::function<void(const json& value)> check = nullptr;
    // Runs last, for successes and failures alike, which lets a refused request prove that the
    // stored rows are still there. A fatal assertion earlier in `run` skips it.
    std::function<void()> effect = nullptr;
};

// Without `dtMillis` the date stays unset and the request is expected to send dt 0. That absence
// matters: pull type 1 without a date is the fresh first page that replaces stored rows, while
// page(1, 10, older) has the same pull type and must leave them alone.
std::shared_ptr<PullParams> page(uint64_t pullType, int64_t size, std::optional<int64_t> dtMillis = std::nullopt) {
    auto params = std::make_shared<PullParams>();
    params->pullType = pullType;
    params->size = size;
    if (dtMillis) params->dt = platform::Date::fromMillis(*dtMillis);
    return params;
}

// A larger `minutesAgo` means an older item, so passing the same number as id and age makes
// ascending ids the newest-first order that the local readers are checked against.
json newsJson(int64_t id, int64_t minutesAgo) {
    return {{"id", id}, {"title", "新闻" + std::to_string(id)}, {"dt", homeDateText(minutesAgo)}, {"comments", 2}};
}

// Carries the keys a comment needs to be kept. The hand-written comment 99 further down lacks
// userName and comment, and the page it belongs to must report twelve comments, not thirteen.
json commentJson(int64_t id, int64_t minutesAgo) {
    return {{"id", id},
            {"userId", 6101},
            {"userName", "林海"},
            {"userType", 2},
            {"dt", homeDateText(minutesAgo)},
            {"comment", "评论" + std::to_string(id)}};
}

// Holds autoHide and title, both of which the hand-written banner 13 lacks; that banner must be
// dropped from the reply while the ones built here are kept.
json bannerJson(int64_t id) {
    return {{"id", id}, {"type", 1}, {"autoHide", 0}, {"needLogin", 1}, {"title", "横幅" + std::to_string(id)}};
}

// The id doubles as the age in minutes: activity 1 changed one minute before the fixed moment and
// activity 4 four minutes before. Tests of ordering and of date limits depend on this, so changing
// how updateTime is derived would shift their expected ids.
json activityJson(int64_t id, int64_t isPublish) {
    return {{"id", id},
            {"image", "http://127.0.0.1:1/a.png"},
            {"url", "http://127.0.0.1:1/a"},
            {"state", 1},
            {"isPublish", isPublish},
            {"title", "活动" + std::to_string(id)},
            {"updateTime", homeDateText(id)}};
}

// A success block that records the value's description (bool and texts as JSON).
template <class T>
ResultBlock<T> recording(Heard& h) {
    // The outcome keeps a text that `run` later hands to `json::parse`. A bool or an optional text
    // is turned into a JSON value first, so what gets recorded is valid JSON and can be compared
    // as such.
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::optional<std::string>>) {
        auto described = h.successDescribing<json>();
        return [described](const T& value) {
            if constexpr (std::is_same_v<T, bool>) {
                described(json(value));
            } else {
                // An absent text becomes JSON null, which keeps it distinct from a present but
                // empty text, recorded as "".
                described(value ? json(*value) : json());
            }
        };
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Converted to JSON so that the recorded form has its quotes. A bare address would not
        // parse, and this is why the test of the top-up address compares with a text that contains
        // escaped quotation marks.
        auto described = h.successDescribing<json>();
        return [described](const std::string& value) { described(json(value)); };
    } else {
        // Models and lists of models go straight to the outcome's own description; the checks then
        // read the result as a JSON object or array.
        return h.successDescribing<T>();
    }
}

// The default term dates as [start, end].
void defaultTermDates(Heard& h) {
    // The reply's two dates arrive in a struct, so the success block flattens them to an array in
    // which the order carries the meaning: index 0 is the start and index 1 the end. The row's
    // check compares the whole array, so swapped dates would fail it.
    M::requsetDefaultWeekStartByType(
        1, h.start(),
        [described = h.successDescribing<json>()](const DefaultTermDates& dates) {
            described(json::array({dates.startMillis, dates.endMillis}));
        },
        h.failure());
}

// One student of a class-circle list as the reply carries it.
json studentJson(int64_t id, int64_t invited) {
    // The id is sent as a text while isInvitedClass is a number, and the check expects both kinds
    // to come back unchanged: "101" and 2 for the first student.
    return {{"id", std::to_string(id)},
            {"name", "学生" + std::to_string(id)},
            {"avatarThumb", "thumb/" + std::to_string(id)},
            {"telePhone", "1380000" + std::to_string(id)},
            {"isInvitedClass", invited}};
}

// Builds the `call` of the four class-circle rows. The class id is captured by value because the
// returned function runs long after this one has ended. With no class id the expected body holds
// the common parameters alone; with "4777" that text takes the place of the common classId.
std::function<void(Heard&)> studentsOfClass(std::optional<std::string> classId) {
    return [classId](Heard& h) {
        M::requestStudentsListForClassCircleStatusWithClassId(
            classId, h.start(), h.successDescribing<std::vector<std::shared_ptr<BusinessStudentListModel>>>(),
            h.failure());
    };
}

}  // namespace

// Adds the table driver to the home fixture. A whole table runs inside one test, hence with one
// SetUp, one database and one set of user defaults, so state that `run` does not clear passes from
// row to row. Rows that depend on such state set it up themselves.
class HomeRequests : public HomeTest {
protected:
    // Takes a row through a fixed sequence: empty the tables, register the reply, reset the
    // uploads, set up, forget old requests, call, wait, then compare. The fatal assertions return
    // from this function, so a row that fails one also ends the rows after it, and the trace with
    // the row's name tells which it was.
    void run(const std::vector<HomeCase>& cases) {
        // Fetched once for the whole table, which holds as long as no row changes the role, since
        // a role comes with its own database.
        auto imp = DBHelper::sharedDBHelper()->imp();
        for (const HomeCase& row : cases) {
            SCOPED_TRACE(row.name);
            // These are the tables whose full contents some rows compare, so leftovers of an
            // earlier row would show up as wrong ids. The activities table and the message tables
            // are not emptied here; a row that starts to compare them has to clear them itself.
            for (const char* table : {"activityBanner", "campusNews", "campusNewsComment"}) {
                ASSERT_TRUE(imp->excuteSql(std::string("DELETE FROM ") + table));
            }
            // The same module is used for registering the reply and for collecting the bodies.
            // Were the two to differ, the request could be answered and yet be counted as not
            // sent. The 100419 row is the one that names another module.
            const std::string module = row.module.empty() ? mainModule() : row.module;
            json body = envelope(row.state, row.state == 1 ? "ok" : "不行", row.cmd);
            body.update(row.reply);
            // Several rows share a command, such as the five for campus news, so this relies on
            // the latest registration for a route being the one that answers.
            backend.on(commandRoute(module, row.cmd), Reply{.body = body.dump()});
            {
                // The upload handler runs for requests of the back end and shares this object,
                // hence the lock. Setting `arrived` back to 0 makes the next picture number 1
                // again, which the expected addresses ending in p1 and t1 need. It has to come
                // before `setup`, or a refusal chosen there would be wiped out.
                std::lock_guard<std::mutex> lock(uploads->mutex);
                uploads->arrived = 0;
                uploads->refuse = 0;
            }
            if (row.setup) row.setup();
            // Comes after `setup` and directly before the call, so the count of bodies below
            // covers this row's request and nothing recorded earlier, including earlier rows with
            // the same command.
            backend.clearRequests();

            auto heard = Heard::make();
            row.call(*heard);
            ASSERT_TRUE(waitFor(*heard));
            // The first answer is not enough: a block called twice or a second request sent late
            // would slip past the counts below. Waiting until nothing is under way gives such
            // extras time to appear.
            WAIT_FOR(nothingUnderWay());
            // The check is reached when the outcome ended as the row says and a check is present;
            // otherwise parsing is skipped, which keeps an unexpected failure from also raising a
            // parse error on a value that was not recorded.
            if (expectEnded(*heard, row.starts, row.failure) && row.check) row.check(json::parse(heard->value));
            EXPECT_EQ(uploads->count(), row.uploads);
            auto bodies = bodiesFor(module, row.cmd);
            // Fatal because `bodies[0]` is read below. It demands exactly one body, so a request
            // sent twice fails here even if both bodies are right.
            ASSERT_EQ(bodies.size(), row.sent ? 1u : 0u);
            if (row.sent) {
                // Rebuilds the body in the order the request is expected to use: own early keys,
                // common parameters, then late keys. The common ones come from the production
                // helper and describe the current role at this moment, so a call that changed the
                // role would shift the expectation with it.
                json expected = row.before;
                NetworkHelper::insertUserInfoToDictionary(expected, row.cmd);
                expected.update(row.after);
                EXPECT_EQ(bodies[0], expected);
            }
            if (row.effect) row.effect();
        }
    }

    // A stored message of an activity's conversation (send type 7).
    static void storeActivityMessage(const std::string& chatId, const std::string& msgId, bool read) {
        // Writes both places that an activity's conversation is read from: the message itself, and
        // the recent chat, which receives the negated read flag. Storing just the message would
        // leave the chat without it. The chat id is a text, so it has to match the activity's
        // number written in decimal.
        MessageTableRow row;
        row.msgId = msgId;
        row.chatId = chatId;
        row.sendType = 7;
        row.subSendType = 0;
        row.senderId = 6101;
        row.content = "活动消息 " + msgId;
        row.dt = platform::Date::fromMillis(kHomeNowMillis);
        row.isReaded = read;
        // A failed assertion in this helper returns from the helper alone, and the calling test
        // carries on. The failure is still recorded, but later expectations about counts may then
        // fail as a consequence.
        ASSERT_TRUE(MessageTable::sharedMessageTable()->saveMessage(row));
        ASSERT_TRUE(RecentChatTable::sharedRecentChatTable()->inserOrUpdateChatByMessageRows(
            {std::make_shared<MessageTableRow>(row)}, !read));
    }
};

// The long table of this class of requests. Objects used by several steps of a row are created up
// front and captured by value as shared pointers, because the rows hold copies of the closures and
// both `call` and `effect` must see the same counter or list.
TEST_F(HomeRequests, EveryRequestSendsItsKeysAndReportsAndStoresAsItsReplySays) {
    // Counts calls of the local block of the 10071 request. The row passes a working block and
    // then expects 0, so it shows that the block is ignored rather than merely absent.
    auto localCalls = std::make_shared<int>(0);
    // Logs the start block and the local block of the 10074 request in the order they are heard,
    // which two separate counters could not show.
    auto storedIntro = std::make_shared<std::vector<json>>();
    // One hour before the fixed moment, 1772434800000. Used as a page date, it has to appear in
    // the request body as this same number of milliseconds.
    const int64_t older = kHomeNowMillis - 3600 * 1000;
    // Holds two pictures, whatever its name suggests, and the matching row expects two uploads.
    // The copies made from it below replace their own picture lists, which leaves these two in
    // place.
    auto fivePictures = std::make_shared<IssueActivityParams>();
    fivePictures->content = "我们班的照片";
    fivePictures->activityId = 42;
    fivePictures->targetId = 7;
    fivePictures->images = {picture(), picture()};
    auto threePictures = std::make_shared<IssueActivityParams>(*fivePictures);
    threePictures->images = {picture(), picture(), picture()};
    auto noPictures = std::make_shared<IssueActivityParams>(*fivePictures);
    noPictures->images.clear();
    // isNewStudent is left untouched on purpose of the comparison: the expected body still
    // contains it as 0, so an unset field is sent and not omitted.
    auto invitation = std::make_shared<AddClassCricleParams>();
    invitation->classId = 4777;
    invitation->studentId = 101;
    invitation->studentName = "林小海";
    invitation->stuPhoneNum = "13800000000";
    invitation->isInvited = 1;
    auto sharing = std::make_shared<ShareInfoParams>();
    sharing->inviteUserId = 6101;
    sharing->inviteUserType = 2;
    // No type and no date are set here. The expected body lists both as 0, next to the subject id
    // that is passed separately in the call.
    auto topics = std::make_shared<JXQPullProTopicParams>();
    topics->pullType = 1;
    topics->size = 10;
    const json issued = {{"content", "我们班的照片"}, {"activityId", 42}, {"targetId", 7}};
    // Produces the body keys for `count` uploaded pictures, using the addresses the upload handler
    // gives out. For 2 the list holds p1 with t1, then p2 with t2, so the order of upload is
    // checked too. For 0 the loop does nothing and "images" is an empty list, not a missing key.
    auto withImages = [&](int count) {
        json images = json::array();
        for (int n = 1; n <= count; ++n) {
            images.push_back({{"original", "http://127.0.0.1:1/p" + std::to_string(n)},
                              {"thumb", "http://127.0.0.1:1/t" + std::to_string(n)}});
        }
        // Works on a copy, so the calls for two and for no pictures both start from the same three
        // fields.
        json fields = issued;
        fields["images"] = images;
        return fields;
    };
    // Fills the table with ids from 901 upwards, well away from the small ids in the replies, so
    // that old and new rows can be told apart. storeNews(2) leaves 901 and 902, aged one and two
    // minutes.
    auto storeNews = [](int count) {
        std::vector<std::shared_ptr<CampusNewsModel>> news;
        for (int i = 1; i <= count; ++i) news.push_back(modelFromDictionary<CampusNewsModel>(newsJson(900 + i, i)));
        CampusNewsTable::sharedCampusNewsTable()->replaceAll(news);
    };

    run({
        // ---- Banners ----
        {.name = "10071 leaves out status 2 and maps any object",
         .cmd = M::kADCmd,
         .reply = {{"items",
                    {{{"id", 1}, {"status", 0}, {"adImage", "i1"}},
                     {{"id", 2}, {"status", 1}},
                     {{"id", 3}, {"status", 2}},
                     {{"id", 4}, {"status", 3}, {"adUrl", "u4"}, {"title", "t4"}},
                     json::object(),
                     "not an object"}}},
         .call =
             [localCalls](Heard& h) {
                 // The reply mixes the cases: statuses 0, 1 and 3 stay, status 2 goes, the text
                 // element goes, and the empty object stays as a model whose id is 0. That gives
                 // 1, 2, 4, 0 in the reply's order.
                 M::requestAD(
                     1, h.start(), [localCalls](const std::vector<std::shared_ptr<ADModel>>&) { ++*localCalls; },
                     recording<std::vector<std::shared_ptr<ADModel>>>(h), h.failure());
             },
         .before = {{"dt", 0}, {"type", 1}},
         .check =
             [](const json& list) {
                 EXPECT_EQ(listIds(list), (std::vector<int64_t>{1, 2, 4, 0}));
             },
         .effect = [localCalls] { EXPECT_EQ(*localCalls, 0) << "the local block is never called"; }},
        {.name = "10075 replaces the banners with the two of a reply after three",
         .cmd = M::kActivityBannersCmd,
         .reply = {{"items", {bannerJson(12), bannerJson(11), {{"id", 13}, {"type", 1}, {"needLogin", 0}}}}},
         .setup =
             [] {
                 // Three banners go in and two come back. Had the reply merely been added or
                 // matched by position, one of the old ids 1 to 3 would still be in the table.
                 ActivityBannerTable::sharedActivityBannerTable()->insert(
                     {modelFromDictionary<ActivityBannerModel>(bannerJson(1)),
                      modelFromDictionary<ActivityBannerModel>(bannerJson(2)),
                      modelFromDictionary<ActivityBannerModel>(bannerJson(3))});
             },
         .call =
             [](Heard& h) {
                 // A start block is handed over although the row expects no start, which pins down
                 // that this request does not announce itself.
                 M::requestActivityBanners(h.start(), recording<std::vector<std::shared_ptr<ActivityBannerModel>>>(h),
                                           h.failure());
             },
         .starts = 0,
         .check =
             [](const json& list) {
                 EXPECT_EQ(listIds(list), (std::vector<int64_t>{12, 11}));
             },
         .effect =
             [] {
                 // The ids are read in row order, so 12 before 11 also shows that the banners are
                 // stored in the order of the reply and are not sorted by id.
                 EXPECT_EQ(idsIn("activityBanner"), (std::vector<int64_t>{12, 11}));
                 EXPECT_EQ(M::localActivityBanners().size(), 2u);
             }},
        {.name = "10075 without items leaves the banners",
         .cmd = M::kActivityBannersCmd,
         .setup =
             [] {
                 ActivityBannerTable::sharedActivityBannerTable()->insert(
                     {modelFromDictionary<ActivityBannerModel>(bannerJson(1))});
             },
         .call =
             [](Heard& h) {
                 // A reply without "items" still counts as a success with an empty list. The
                 // stored banner must survive it, so "no list" and "a list that replaces the old
                 // one" have to be treated differently.
                 M::requestActivityBanners(nullptr, recording<std::vector<std::shared_ptr<ActivityBannerModel>>>(h),
                                           h.failure());
             },
         .starts = 0,
         .check = [](const json& list) { EXPECT_TRUE(list.empty()); },
         .effect = [] { EXPECT_EQ(idsIn("activityBanner"), (std::vector<int64_t>{1})); }},

        // ---- Campus activities ----
        {.name = "10076 leaves out isPublish 2 and activities without a picture",
         .cmd = M::kActivitiesCmd,
         .reply = {{"items",
                    {activityJson(42, 1),
                     activityJson(43, 2),
                     activityJson(44, 0),
                     {{"id", 45}, {"url", "u"}, {"state", 1}, {"isPublish", 1}}}}},
         .call =
             [](Heard& h) {
                 M::requestActivities(page(1, 10), h.start(),
                                      h.successDescribing<std::vector<std::shared_ptr<ActivityModel>>>(), h.failure());
             },
         .before = {{"pullType", 1}, {"pageSize", 10}, {"dt", 0}},
         .check =
             [](const json& list) {
                 // isPublish 1 and 0 are both reported; 2 is filtered out. Activity 45 goes for
                 // its missing picture even though its isPublish is 1.
                 EXPECT_EQ(listIds(list), (std::vector<int64_t>{42, 44}));
             }},
        {.name = "10077 uploads the pictures first and sends their addresses",
         .cmd = M::kIssueActivityCmd,
         .call = [fivePictures](
                     Heard& h) { M::requestIssueActivity(fivePictures, h.start(), recording<bool>(h), h.failure()); },
         .before = withImages(2),
         .uploads = 2,
         .check = [](const json& value) { EXPECT_EQ(value, json(true)); }},
        {.name = "10077 without pictures sends an empty list",
         .cmd = M::kIssueActivityCmd,
         .call = [noPictures](
                     Heard& h) { M::requestIssueActivity(noPictures, h.start(), recording<bool>(h), h.failure()); },
         .before = withImages(0),
         .check = [](const json& value) { EXPECT_EQ(value, json(true)); }},
        {.name = "10077 stops at the second of three pictures",
         .cmd = M::kIssueActivityCmd,
         .setup = [this] { uploads->refuse = 2; },
         .call = [threePictures](
                     Heard& h) { M::requestIssueActivity(threePictures, h.start(), recording<bool>(h), h.failure()); },
         .sent = false,
         .uploads = 2,
         .failure = "上存图片失败:0"},

        // ---- Campus news and comments ----
        {.name = "10078 a fresh first page of 3 replaces the 10 stored",
         .cmd = M::kCampusNewsCmd,
         .reply = {{"items", {newsJson(1, 1), newsJson(2, 2), {{"title", "无编号"}}, newsJson(3, 3)}}},
         .setup = [storeNews] { storeNews(10); },
         .call =
             [](Heard& h) {
                 // The ten stored items 901 to 910 must all be gone afterwards. The element that
                 // has just a title is dropped before storing, so four elements in the reply leave
                 // three rows.
                 M::requestCampusNews(page(1, 10), h.start(),
                                      h.successDescribing<std::vector<std::shared_ptr<CampusNewsModel>>>(),
                                      h.failure());
             },
         .before = {{"pullType", 1}, {"pageSize", 10}, {"dt", 0}},
         .check =
             [](const json& list) {
                 EXPECT_EQ(listIds(list), (std::vector<int64_t>{1, 2, 3}));
             },
         .effect =
             [] {
                 std::vector<int64_t> newestFirst;
                 for (const auto& news : M::localCampusNews()) newestFirst.push_back(news->newsId);
                 EXPECT_EQ(newestFirst, (std::vector<int64_t>{1, 2, 3}));
             }},
        {.name = "10078 an older page is never stored",
         .cmd = M::kCampusNewsCmd,
         .reply = {{"items", {newsJson(1, 1)}}},
         .setup = [storeNews] { storeNews(2); },
         .call =
             [older](Heard& h) {
                 // Pull type 2 together with a date asks for older items. The reply's item 1 is
                 // reported to the caller, yet the table must still hold 901 and 902 and nothing
                 // else.
                 M::requestCampusNews(page(2, 10, older), h.start(),
                                      h.successDescribing<std::vector<std::shared_ptr<CampusNewsModel>>>(),
                                      h.failure());
             },
         .before = {{"pullType", 2}, {"pageSize", 10}, {"dt", older}},
         .effect =
             [] {
                 EXPECT_EQ(idsIn("campusNews"), (std::vector<int64_t>{901, 902}));
             }},
        {.name = "10078 a first page with a date is not fresh",
         .cmd = M::kCampusNewsCmd,
         .reply = {{"items", {newsJson(1, 1)}}},
         .setup = [storeNews] { storeNews(2); },
         .call =
             [older](Heard& h) {
                 // Differs from the fresh page in its date alone. If freshness were judged by pull
                 // type 1 by itself, item 1 would replace the two stored rows here.
                 M::requestCampusNews(page(1, 10, older), h.start(),
                                      h.successDescribing<std::vector<std::shared_ptr<CampusNewsModel>>>(),
                                      h.failure());
             },
         .before = {{"pullType", 1}, {"pageSize", 10}, {"dt", older}},
         .effect =
             [] {
                 EXPECT_EQ(idsIn("campusNews"), (std::vector<int64_t>{901, 902}));
             }},
        {.name = "10078 an empty fresh page leaves the news",
         .cmd = M::kCampusNewsCmd,
         .reply = {{"items", json::array()}},
         .setup = [storeNews] { storeNews(2); },
         .call =
             [](Heard& h) {
                 // An empty list is a success but must not be stored as the new first page, which
                 // would wipe the news shown offline. Passing nullptr as the start block also
                 // shows that the call copes without one.
                 M::requestCampusNews(page(1, 10), nullptr,
                                      h.successDescribing<std::vector<std::shared_ptr<CampusNewsModel>>>(),
                                      h.failure());
             },
         .before = {{"pullType", 1}, {"pageSize", 10}, {"dt", 0}},
         .starts = 0,
         .effect = [] { EXPECT_EQ(idsIn("campusNews").size(), 2u); }},
        {.name = "100710 stores a fresh first page of 12 under the news id",
         .cmd = M::kNewsCommentsCmd,
         .reply = {{"items",
                    [] {
                        // Twelve complete comments aged one to twelve minutes, followed by an
                        // incomplete one that is the newest of all. Being newest, it would come
                        // first in the local list if it were wrongly kept.
                        json items = json::array();
                        for (int i = 1; i <= 12; ++i) items.push_back(commentJson(i, i));
                        items.push_back({{"id", 99}, {"userId", 1}, {"userType", 2}, {"dt", homeDateText(0)}});
                        return items;
                    }()}},
         .call =
             [](Heard& h) {
                 M::requestCampusNewsComments(page(1, 10), 77, h.start(),
                                              h.successDescribing<std::vector<std::shared_ptr<CampusNewsCmtModel>>>(),
                                              h.failure());
             },
         .before = {{"pullType", 1}, {"pageSize", 10}, {"dt", 0}},
         .after = {{"id", 77}},
         .check = [](const json& list) { EXPECT_EQ(list.size(), 12u) << "the comment without userName is left out"; },
         .effect =
             [] {
                 // All twelve are stored, but the local reader returns ten: the newest, ids 1 to
                 // 10, with 11 and 12 cut off. The empty result for 78 shows that the comments are
                 // filed under the news id that was passed in the call, since the reply itself
                 // does not carry it.
                 EXPECT_EQ(rowsOf("campusNewsComment").size(), 12u);
                 std::vector<int64_t> newest;
                 for (const auto& comment : M::localCampusNewsCommentsById(77)) newest.push_back(comment->commentId);
                 EXPECT_EQ(newest, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
                 EXPECT_TRUE(M::localCampusNewsCommentsById(78).empty());
             }},
        {.name = "100710 an older page is not stored",
         .cmd = M::kNewsCommentsCmd,
         .reply = {{"items", {commentJson(1, 1)}}},
         .call =
             [older](Heard& h) {
                 // The table was emptied before the row, so "not stored" can be checked as an
                 // empty table.
                 M::requestCampusNewsComments(page(2, 10, older), 77, h.start(),
                                              h.successDescribing<std::vector<std::shared_ptr<CampusNewsCmtModel>>>(),
                                              h.failure());
             },
         .before = {{"pullType", 2}, {"pageSize", 10}, {"dt", older}},
         .after = {{"id", 77}},
         .effect = [] { EXPECT_TRUE(rowsOf("campusNewsComment").empty()); }},
        {.name = "10079 sends the id and an empty comment after the common keys",
         .cmd = M::kSubmitNewsCommentCmd,
         .call =
             [](Heard& h) {
                 // A missing comment is sent as an empty text under its key, not left out and not
                 // sent as null.
                 M::requestSubmitCampusNewsComment(std::nullopt, 77, h.start(),
                                                   h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .after = {{"id", 77}, {"comment", ""}},
         .check = [](const json& envelope) { EXPECT_EQ(envelope["cmd"].get<std::string>(), "10079"); }},

        // ---- Education aid, school introduction, gifts ----
        {.name = "10073 asks with size and leaves out an item without url",
         .cmd = M::kEducationAidCmd,
         .reply = {{"items",
                    {{{"id", 1}, {"url", "u1"}},
                     {{"id", 2}, {"title", "无地址"}},
                     {{"id", 3}, {"url", "u3"}, {"desc", "d"}}}}},
         .call =
             [](Heard& h) {
                 // Takes the same paging object as the news, but the page size travels as "size"
                 // here and as "pageSize" there. Sharing one dictionary between these requests
                 // would break one side.
                 M::requestEducationAid(page(1, 10), h.start(),
                                        h.successDescribing<std::vector<std::shared_ptr<EducationAidModel>>>(),
                                        h.failure());
             },
         .before = {{"pullType", 1}, {"size", 10}, {"dt", 0}},
         .check =
             [](const json& list) {
                 // Item 2 has a title but no url and is dropped. Item 1 lacks a description and is
                 // kept, its description reading as an empty text.
                 EXPECT_EQ(listIds(list), (std::vector<int64_t>{1, 3}));
                 EXPECT_EQ(list[0]["desc"].get<std::string>(), "");
             }},
        {.name = "10074 hands the stored text first and stores the reply's",
         .cmd = M::kSchoolIntroCmd,
         .reply = {{"content", "临海小学创办于1905年"}},
         .setup = [] { DefaultData::setData(json("旧的简介"), DefaultData::kSchoolIntroduction); },
         .call =
             [storedIntro](Heard& h) {
                 // The start block, then the stored text, both before the call returns.
                 auto start = h.start();
                 M::requestSchoolIntro(
                     [start, storedIntro] {
                         // The outcome's own start block is called as well, because `run` still
                         // expects one start for this row; wrapping it without that call would
                         // make the row fail.
                         start();
                         storedIntro->push_back("start");
                     },
                     [storedIntro](const std::optional<std::string>& text) {
                         storedIntro->push_back(text ? json(*text) : json());
                     },
                     recording<std::string>(h), h.failure());
                 // Checked right after the call returns, before the reply is waited for. Two
                 // entries at this point show that the start and the stored text are delivered
                 // within the call itself.
                 EXPECT_EQ(storedIntro->size(), 2u);
             },
         .check = [](const json& text) { EXPECT_EQ(text.get<std::string>(), "临海小学创办于1905年"); },
         .effect =
             [storedIntro] {
                 // The list is looked at again once all has ended. It still has its two entries,
                 // so the reply's new text goes to the success block and to the user defaults, but
                 // not a second time to the local block.
                 EXPECT_EQ(*storedIntro, (std::vector<json>{"start", "旧的简介"}));
                 EXPECT_EQ(DefaultData::getData(DefaultData::kSchoolIntroduction), json("临海小学创办于1905年"));
             }},
        {.name = "10074 without content stores the empty text",
         .cmd = M::kSchoolIntroCmd,
         .call = [](Heard& h) { M::requestSchoolIntro(h.start(), nullptr, recording<std::string>(h), h.failure()); },
         .check = [](const json& text) { EXPECT_EQ(text.get<std::string>(), ""); },
         .effect = [] { EXPECT_EQ(DefaultData::getData(DefaultData::kSchoolIntroduction), json("")); }},
        {.name = "100711 sends the paging keys after the common ones and needs every key",
         .cmd = M::kCampusGiftsCmd,
         .reply = {{"items",
                    {{{"id", 1}, {"dt", homeDateText(1)}, {"title", "t"}, {"image", "i"}, {"url", "u"}, {"status", 1}},
                     {{"id", 2}, {"dt", homeDateText(2)}, {"title", "t"}, {"image", "i"}, {"url", "u"}}}}},
         .call =
             [](Heard& h) {
                 // Gift 2 differs from gift 1 in lacking the status, and that is enough to drop
                 // it. The rest of the list is still reported.
                 M::requestCampusGifts(page(1, 10), h.start(),
                                       h.successDescribing<std::vector<std::shared_ptr<CampusGiftModel>>>(),
                                       h.failure());
             },
         .after = {{"pullType", 1}, {"pageSize", 10}, {"dt", 0}},
         .check = [](const json& list) { EXPECT_EQ(listIds(list), (std::vector<int64_t>{1})); }},

        // ---- Questionnaires ----
        {.name = "100712 leaves out a questionnaire without status",
         .cmd = M::kQuestionnairesCmd,
         .reply = {{"items", {{{"id", 1}, {"status", 0}}, {{"id", 2}}, {{"status", 1}}, {{"id", 3}, {"status", 1}}}}},
         .call =
             [](Heard& h) {
                 // Both the id and the status are needed, and a status of 0 counts as present. Of
                 // the four elements, 1 and 3 pass; testing the status for being non-zero would
                 // lose the first.
                 M::requestQuestionnaires(page(1, 10), h.start(),
                                          h.successDescribing<std::vector<std::shared_ptr<QuestionnaireModel>>>(),
                                          h.failure());
             },
         .after = {{"pullType", 1}, {"pageSize", 10}, {"dt", 0}},
         .check =
             [](const json& list) {
                 EXPECT_EQ(listIds(list), (std::vector<int64_t>{1, 3}));
             }},
        {.name = "100713 passes a text status through",
         .cmd = M::kQuestionnaireRewardsCmd,
         .reply = {{"items", {{{"id", 1}, {"status", "已领取"}}, {{"id", 2}}}}},
         .call =
             [older](Heard& h) {
                 M::requestQuestionnaireRewards(
                     page(2, 10, older), h.start(),
                     h.successDescribing<std::vector<std::shared_ptr<QuestionnaireRewardModel>>>(), h.failure());
             },
         .after = {{"pullType", 2}, {"pageSize", 10}, {"dt", older}},
         .check =
             [](const json& list) {
                 // Fatal, since the next line reads the first element. Reward 2, which has no
                 // status, must be gone.
                 ASSERT_EQ(list.size(), 1u);
                 EXPECT_EQ(list[0]["status"].get<std::string>(), "已领取");
             }},

        // ---- Services ----
        {.name = "the questionnaire check asks for the newest page",
         .cmd = M::kQuestionnairesCmd,
         .reply = {{"items", {{{"id", 1}, {"status", 0}}, {{"id", 2}, {"status", 1}}}}},
         .call = [](Heard& h) { M::requestHasNewQuestionnaires(7, recording<bool>(h)); },
         .after = {{"pullType", 1}, {"pageSize", 7}, {"dt", 0}},
         .starts = 0,
         .check = [](const json& hasNew) { EXPECT_EQ(hasNew, json(true)); }},
        {.name = "100721 stores the configured pages",
         .cmd = M::kConfigUrlCmd,
         .reply = {{"items", {{{"type", 1}, {"url", "http://127.0.0.1:1/info"}}}}},
         .call = [](Heard& h) { M::requestConfigUrlWithSuccess(h.successDescribing<json>(), h.failure()); },
         .starts = 0,
         .check = [](const json& stored) { EXPECT_EQ(stored[0]["url"].get<std::string>(), "http://127.0.0.1:1/info"); },
         .effect = [] { EXPECT_EQ(M::configUrlWithType(1, nullptr), "http://127.0.0.1:1/info"); }},
        {.name = "100714 a blank address fails",
         .cmd = M::kPhoneFeeUrlCmd,
         .reply = {{"url", "   "}},
         .call = [](Heard& h) { M::requestPhoneFeeUrlWithSuccess(recording<std::string>(h), h.failure()); },
         .starts = 0,
         .failure = "数据加载失败:5"},
        {.name = "100715 hands on the default dates",
         .cmd = M::kDefaultWeekCmd,
         .reply = {{"start", 1441036800000}, {"end", 1453219200000}},
         .call = defaultTermDates,
         .after = {{"type", 1}},
         .check =
             [](const json& dates) {
                 EXPECT_EQ(dates, json::array({1441036800000, 1453219200000}));
             }},
        {.name = "100717 hands on the content as it came",
         .cmd = M::kSystemMsgCmd,
         .reply = {{"content", {{"title", "维护通知"}}}},
         .call = [](Heard& h) { M::requestSystemMsg(h.start(), h.successDescribing<json>(), h.failure()); },
         .check = [](const json& content) { EXPECT_EQ(content["title"].get<std::string>(), "维护通知"); }},
        {.name = "100717 without content fails",
         .cmd = M::kSystemMsgCmd,
         .reply = {{"content", nullptr}},
         .call = [](Heard& h) { M::requestSystemMsg(h.start(), h.successDescribing<json>(), h.failure()); },
         .failure = "数据加载失败:5"},
        {.name = "100718 with only a begin date sends end 0",
         .cmd = M::kStudyPeriodCmd,
         .call =
             [](Heard& h) {
                 // The begin date ends in 123 milliseconds so that a rounding to whole seconds on
                 // the way would be noticed. The missing end date is sent as 0 rather than left
                 // out.
                 M::requestSetStudyPeriodByBeginDt(platform::Date::fromMillis(1441036800123), std::nullopt, h.start(),
                                                   h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .after = {{"start", 1441036800123}, {"end", 0}}},
        {.name = "100719 maps any reply",
         .cmd = M::kGrowAssistCmd,
         .reply = {{"name", "成长助手"}, {"tab", 2}},
         .call =
             [](Heard& h) {
                 M::requestGrowAssistDynamic(h.start(), h.successDescribing<std::shared_ptr<GrowAssistDynamicModel>>(),
                                             h.failure());
             },
         .check = [](const json& model) { EXPECT_EQ(model["tab"], 2); }},
        {.name = "100720 with an invitation sends its keys",
         .cmd = M::kShareInfoCmd,
         .reply = {{"content", "快来加入"}, {"url", "http://127.0.0.1:1/join"}},
         .call =
             [sharing](Heard& h) {
                 M::requestShareInfo(sharing, h.start(), h.successDescribing<std::shared_ptr<ShareInfoModel>>(),
                                     h.failure());
             },
         .after = {{"inviteUserId", 6101}, {"inviteUserType", 2}},
         .check = [](const json& model) { EXPECT_EQ(model["content"].get<std::string>(), "快来加入"); }},
        {.name = "100720 without an invitation sends the common keys only",
         .cmd = M::kShareInfoCmd,
         .call =
             [](Heard& h) {
                 M::requestShareInfo(nullptr, h.start(), h.successDescribing<std::shared_ptr<ShareInfoModel>>(),
                                     h.failure());
             }},
        {.name = "100722 without paging still sends dt 0",
         .cmd = M::kServiceQnACmd,
         .reply = {{"servicePhone", "400-000-0000"},
                   {"items", {{{"question", "怎么改密码"}, {"dt", homeDateText(1)}, {"anwser", "在设置里"}}}}},
         .call =
             [](Heard& h) {
                 // Without a paging object there is neither a pull type nor a size to send, but dt
                 // goes out as 0 all the same.
                 M::requestServiceQnAList(nullptr, h.start(),
                                          h.successDescribing<std::shared_ptr<ServiceQnAListModel>>(), h.failure());
             },
         .after = {{"dt", 0}},
         .check = [](const json& model) { EXPECT_EQ(model["servicePhone"].get<std::string>(), "400-000-0000"); }},
        {.name = "100722 with paging sends its dictionary; a question without its time fails the reply",
         .cmd = M::kServiceQnACmd,
         .reply = {{"items", {{{"question", "问"}}}}},
         .call =
             [older](Heard& h) {
                 // Here a single incomplete question makes the whole reply fail, unlike the lists
                 // above, which drop such an element and keep the others. The expected body also
                 // shows that this request uses "size" for the page size.
                 M::requestServiceQnAList(page(2, 10, older), h.start(),
                                          h.successDescribing<std::shared_ptr<ServiceQnAListModel>>(), h.failure());
             },
         .after = {{"pullType", 2}, {"size", 10}, {"dt", older}},
         .failure = "数据加载失败:5"},
        {.name = "100723 sends the question",
         .cmd = M::kServiceQuestionCmd,
         .call =
             [](Heard& h) {
                 M::requestServiceQuestion(std::string("可以退订吗"), h.start(),
                                           h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .after = {{"question", "可以退订吗"}}},
        {.name = "100724 sends the invitation, whose class replaces the role's",
         .cmd = M::kInviteParentCmd,
         .call =
             [invitation](Heard& h) {
                 M::invateParentToClassCricle(invitation, h.start(), h.successDescribing<std::shared_ptr<RootModel>>(),
                                              h.failure());
             },
         .after = {{"classId", 4777},
                   {"studentId", 101},
                   {"studentName", "林小海"},
                   {"stuPhoneNum", "13800000000"},
                   {"isInvited", 1},
                   {"isNewStudent", 0}}},
        {.name = "100725 sends the class given and keeps a row for a student that does not read",
         .cmd = M::kClassCircleStudentsCmd,
         .reply = {{"items",
                    json::array({studentJson(101, 2), {{"id", "102"}, {"joined", true}}, studentJson(103, 1)})}},
         .call = studentsOfClass(std::string("4777")),
         .after = {{"classId", "4777"}},
         .check =
             [](const json& students) {
                 // The second student lacks keys such as the name and comes back as null in its
                 // place. Three entries remain, so the index of a row still matches the reply, and
                 // code that walks the list has to allow for the gap. The assertion is fatal
                 // because the entries are indexed below.
                 ASSERT_EQ(students.size(), 3u);
                 EXPECT_EQ(students[0]["id"], "101");
                 EXPECT_EQ(students[0]["isInvitedClass"], 2);
                 EXPECT_TRUE(students[1].is_null());
                 EXPECT_EQ(students[2]["name"], "学生103");
             }},
        {.name = "100725 with items that are not a list has no rows",
         .cmd = M::kClassCircleStudentsCmd,
         .reply = {{"items", studentJson(101, 2)}},
         .call = studentsOfClass(std::nullopt),
         .check = [](const json& students) { EXPECT_EQ(students, json::array()); }},
        {.name = "100725 with null items fails",
         .cmd = M::kClassCircleStudentsCmd,
         .reply = {{"items", nullptr}},
         .call = studentsOfClass(std::nullopt),
         .failure = "数据加载失败:5"},
        {.name = "100725 without items fails",
         .cmd = M::kClassCircleStudentsCmd,
         .call = studentsOfClass(std::nullopt),
         .failure = "数据加载失败:5"},
        {.name = "100726 fails when a tip lacks a required key",
         .cmd = M::kSwitchStatusCmd,
         .reply = {{"tipMsgObject", {{"type", 1}, {"msgState", 1}}}},
         .call =
             [](Heard& h) {
                 // The tip has just type and msgState. The row after it adds buttonCount and
                 // confirmButton and maps, so an incomplete tip makes the whole answer unusable
                 // instead of being treated as no tip.
                 M::requestSwitchStatus(h.start(), h.successDescribing<std::shared_ptr<ServiceForFunctionModel>>(),
                                        h.failure());
             },
         .failure = "数据加载失败:5"},
        {.name = "100726 maps the hidden kinds and the tip's buttons",
         .cmd = M::kSwitchStatusCmd,
         .reply = {{"hideMsgSendTypeList", {{{"sendType", 15}, {"subSendType", 35}}}},
                   {"tipMsgObject",
                    {{"type", 1}, {"msgState", 1}, {"buttonCount", 2}, {"confirmButton", {{"text", "去看看"}}}}}},
         .call =
             [](Heard& h) {
                 M::requestSwitchStatus(h.start(), h.successDescribing<std::shared_ptr<ServiceForFunctionModel>>(),
                                        h.failure());
             },
         .check =
             [](const json& model) {
                 EXPECT_EQ(model["hideMsgSendTypeList"][0]["subSendType"], 35);
                 EXPECT_EQ(model["tipMsgObject"]["confirmButton"]["text"].get<std::string>(), "去看看");
             }},
        {.name = "100419 goes to the circle module with the paging keys first",
         .cmd = M::kExpertSpecialCmd,
         .reply = {{"dogPanelListItemBean", {{"id", 31}, {"comments", json::array({{{"id", 4}, {"content", "好"}}})}}}},
         .call =
             [topics](Heard& h) {
                 // The reply holds one object under its own key, not an "items" list, and the
                 // caller still receives a list with the topic as its first element.
                 M::requestExpertSpecialWithParameters(
                     topics, std::string("s-5"), h.start(),
                     h.successDescribing<std::vector<std::shared_ptr<JXQProTopicModel>>>(), h.failure());
             },
         .before = {{"pullType", 1}, {"size", 10}, {"type", 0}, {"dt", 0}, {"subjectId", "s-5"}},
         .module = DataConfig::GET_JXQ_MODULE(),
         .check =
             [](const json& list) {
                 EXPECT_EQ(list[0]["comments"][0]["id"], 4);
                 EXPECT_EQ(list[0]["comments"][0]["content"].get<std::string>(), "好");
             }},

        // ---- Failures keep what was stored ----
        {.name = "a refused news page keeps the stored news",
         .cmd = M::kCampusNewsCmd,
         .state = 0,
         .setup = [storeNews] { storeNews(2); },
         .call =
             [](Heard& h) {
                 // The same fresh-page request that would replace the stored news on success. With
                 // state 0 it has to report the server's text and code and leave both stored rows
                 // alone.
                 M::requestCampusNews(page(1, 10), h.start(),
                                      h.successDescribing<std::vector<std::shared_ptr<CampusNewsModel>>>(),
                                      h.failure());
             },
         .before = {{"pullType", 1}, {"pageSize", 10}, {"dt", 0}},
         .failure = "不行:0",
         .effect = [] { EXPECT_EQ(idsIn("campusNews").size(), 2u); }},
    });
}

// Follows one reply through the parts that do not fit a table row: activities joined with messages
// stored on the device, and then the local readers of the activities table.
TEST_F(HomeRequests, ActivitiesCarryTheirConversationsNewestMessageAndUnreadCount) {
    // Two unread messages belong to chat "42" and one to "420". Matching by prefix would count
    // three for activity 42; exact matching gives 2.
    storeActivityMessage("42", "m-1", false);
    storeActivityMessage("42", "m-2", false);
    storeActivityMessage("420", "m-3", false);
    replyMain(M::kActivitiesCmd, {{"items", {activityJson(42, 1), activityJson(44, 0)}}});
    auto heard = Outcome<std::vector<std::shared_ptr<ActivityModel>>>::make();
    M::requestActivities(page(1, 10), heard->start(), heard->success(), heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    // Fatal because both elements are dereferenced below. Activity 44 has no conversation, so it
    // must come out with a count of 0 and no message instead of inheriting those of the element
    // before it.
    ASSERT_EQ(heard->value.size(), 2u);
    EXPECT_EQ(heard->value[0]->unreadCount, 2u) << "chat id \"42\" only, never \"420\"";
    ASSERT_NE(heard->value[0]->lastMessage, nullptr);
    EXPECT_EQ(heard->value[0]->lastMessage->chatId, "42");
    EXPECT_EQ(heard->value[1]->unreadCount, 0u);
    EXPECT_EQ(heard->value[1]->lastMessage, nullptr);

    // The stored activities: published ones only, the latest change first.
    std::vector<std::shared_ptr<ActivityModel>> stored;
    // Activity 3 gets isPublish 2 and must not show up in the local lists. The remaining ones
    // changed one, two and four minutes before the fixed moment.
    for (int64_t id : {1, 2, 3, 4})
        stored.push_back(modelFromDictionary<ActivityModel>(activityJson(id, id == 3 ? 2 : 1)));
    ActivitiyTable::sharedActivitiyTable()->insert(stored);
    auto ids = [](const std::vector<std::shared_ptr<ActivityModel>>& list) {
        std::vector<int64_t> out;
        for (const auto& activity : list) out.push_back(activity->activityId);
        return out;
    };
    // No date and a size of 0 mean no limit here: all the published ones come back. Activities 42
    // and 44 from the reply above are not among them.
    EXPECT_EQ(ids(M::localActivitysFromDate(std::nullopt, 0)), (std::vector<int64_t>{1, 2, 4}));
    // The limit lies 90 seconds back. Activity 1 changed 60 seconds back and is too recent; 2 and
    // 4, at 120 and 240 seconds, qualify, and the size of 1 leaves the newer one, 2.
    EXPECT_EQ(ids(M::localActivitysFromDate(platform::Date::fromMillis(kHomeNowMillis - 90 * 1000), 1)),
              (std::vector<int64_t>{2}));
    EXPECT_EQ(ids(M::localActivitys()), (std::vector<int64_t>{1, 2, 4}));
}

// Switches to an edition that insists on a signed-in user, removes role and user, and tries seven
// gated requests followed by one that is not gated.
TEST_F(HomeRequests, TheGatedRequestsAreRefusedWhileTheEditionWantsASignedInUser) {
    runAs("QuvKesmar");
    // Role and user are both cleared, inside the fence that guards role changes, so the requests
    // see neither of them half removed.
    RoleFence::change([] {
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    });
    struct Gated {
        int64_t cmd;
        std::function<void(Heard&)> call;
    };
    const std::vector<Gated> gated = {
        {M::kSchoolIntroCmd,
         [](Heard& h) { M::requestSchoolIntro(h.start(), nullptr, recording<std::string>(h), h.failure()); }},
        {M::kIssueActivityCmd,
         [](Heard& h) {
             // Empty parameters are enough, because the refusal has to come before the pictures or
             // the text are looked at.
             M::requestIssueActivity(std::make_shared<IssueActivityParams>(), h.start(), recording<bool>(h),
                                     h.failure());
         }},
        {M::kNewsCommentsCmd,
         [](Heard& h) {
             M::requestCampusNewsComments(page(1, 10), 1, h.start(),
                                          h.successDescribing<std::vector<std::shared_ptr<CampusNewsCmtModel>>>(),
                                          h.failure());
         }},
        {M::kSubmitNewsCommentCmd,
         [](Heard& h) {
             M::requestSubmitCampusNewsComment(std::string("好"), 1, h.start(),
                                               h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
         }},
        {M::kCampusGiftsCmd,
         [](Heard& h) {
             M::requestCampusGifts(page(1, 10), h.start(),
                                   h.successDescribing<std::vector<std::shared_ptr<CampusGiftModel>>>(), h.failure());
         }},
        {M::kQuestionnairesCmd,
         [](Heard& h) {
             M::requestQuestionnaires(page(1, 10), h.start(),
                                      h.successDescribing<std::vector<std::shared_ptr<QuestionnaireModel>>>(),
                                      h.failure());
         }},
        {M::kQuestionnaireRewardsCmd,
         [](Heard& h) {
             M::requestQuestionnaireRewards(
                 page(1, 10), h.start(), h.successDescribing<std::vector<std::shared_ptr<QuestionnaireRewardModel>>>(),
                 h.failure());
         }},
    };
    // There is no waiting between the call and the first expectations, so an answer that arrived
    // later from another thread would fail them. The wait further down serves a different purpose:
    // it gives a request that was sent by mistake time to reach the back end before the bodies are
    // counted.
    for (const auto& g : gated) {
        SCOPED_TRACE(g.cmd);
        auto heard = Heard::make();
        g.call(*heard);
        // Refused at once, on the caller's thread, before the start block.
        EXPECT_EQ(heard->failures, 1);
        EXPECT_EQ(heard->starts, 0);
        EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "请先登录再操作此功能:100");
        WAIT_FOR(nothingUnderWay());
        EXPECT_TRUE(bodiesFor(mainModule(), g.cmd).empty());
    }
    // The ungated ones still go out.
    replyMain(M::kADCmd, {{"items", json::array()}});
    auto heard = Heard::make();
    // The counterpart in the same signed-out state: this request is sent and succeeds. Without it,
    // the refusals above could equally come from a set-up in which nothing works.
    M::requestAD(1, heard->start(), nullptr, heard->successDescribing<std::vector<std::shared_ptr<ADModel>>>(),
                 heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    EXPECT_EQ(heard->successes, 1);
}

// The three requests of the start: the launch advertisement (every key
// required), the start-up pop-ups (no key required, numbers read as texts)
// and the pop-up activities (elements without "id" dropped).
TEST_F(HomeRequests, TheStartRequestsSendOnlyTheCommonKeysAndReadTheirRepliesAsTheirModelsSay) {
    // The complete reply from which the failing ones are derived, so that each of those differs
    // from a working reply in a single member.
    const json launch = {{"isShow", true},
                         {"isJump", true},
                         {"pictureUrl", "http://127.0.0.1:1/l.png"},
                         {"jumpUrl", "http://127.0.0.1:1/l"}};
    // Copies before erasing, so the shared reply stays whole for the next use. The reference
    // capture is fine because the copies are made while the table is being built.
    auto without = [&launch](const char* key) {
        json reply = launch;
        reply.erase(key);
        return reply;
    };
    json noJump = launch;
    noJump["isJump"] = false;
    // The key is there but holds a list where a text belongs. It separates "present" from
    // "usable": a test for presence alone would let this reply pass.
    json oddPicture = launch;
    oddPicture["pictureUrl"] = json::array({1});
    auto launchCall = [](Heard& h) {
        M::requestLunchAD(h.start(), h.successDescribing<std::shared_ptr<ADLunchModel>>(), h.failure());
    };
    auto popupCall = [](Heard& h) {
        M::requestPopupWithStartBlock(h.start(), h.successDescribing<std::shared_ptr<PopupDataModel>>(), h.failure());
    };
    auto activitiesCall = [](Heard& h) {
        M::requestPopActivityList(h.start(), h.successDescribing<std::vector<std::shared_ptr<PopActivityModel>>>(),
                                  h.failure());
    };
    // None of these rows gives `before` or `after`, so `run` compares the body with the common
    // parameters alone and an extra key would fail the row.
    run({
        {.name = "100728 with all four keys",
         .cmd = M::kLunchADCmd,
         .reply = launch,
         .call = launchCall,
         .check =
             [](const json& model) {
                 EXPECT_EQ(model["isShow"], true);
                 EXPECT_EQ(model["isJump"], true);
                 EXPECT_EQ(model["pictureUrl"], "http://127.0.0.1:1/l.png");
                 EXPECT_EQ(model["jumpUrl"], "http://127.0.0.1:1/l");
             }},
        {.name = "100728 shown but not leading anywhere maps, and the launch screen shows nothing",
         .cmd = M::kLunchADCmd,
         .reply = noJump,
         .call = launchCall,
         .check = [](const json& model) { EXPECT_EQ(model["isJump"], false); }},
        {.name = "100728 without jumpUrl fails as a whole",
         .cmd = M::kLunchADCmd,
         .reply = without("jumpUrl"),
         .call = launchCall,
         .failure = "数据加载失败:5"},
        {.name = "100728 without isShow fails",
         .cmd = M::kLunchADCmd,
         .reply = without("isShow"),
         .call = launchCall,
         .failure = "数据加载失败:5"},
        {.name = "100728 with a picture of another kind fails",
         .cmd = M::kLunchADCmd,
         .reply = oddPicture,
         .call = launchCall,
         .failure = "数据加载失败:5"},
        {.name = "100728 refused by the server",
         .cmd = M::kLunchADCmd,
         .state = 0,
         .call = launchCall,
         .failure = "不行:0"},
        {.name = "100727 reads its items as models, a number as its text",
         .cmd = M::kPopupCmd,
         .reply = {{"seconds", 2.5},
                   {"msg", "开学啦"},
                   {"items",
                    json::array(
                        {{{"roleType", 4}, {"pictureUrl", 12345}, {"isJump", 1}, {"jumpUrl", "http://127.0.0.1:1/p"}},
                         {{"roleType", 5}}})}},
         .call = popupCall,
         .check =
             [](const json& model) {
                 // A value with a fraction is used so that reading the seconds as a whole number
                 // would be noticed.
                 EXPECT_EQ(model["seconds"], 2.5);
                 EXPECT_EQ(model["msg"], "开学啦");
                 ASSERT_EQ(model["items"].size(), 2u);
                 // The number 12345 was sent where the model has a text, and its digits are
                 // expected back as a text. isJump in the next line was sent as 1 and stays a
                 // number.
                 EXPECT_EQ(model["items"][0]["pictureUrl"], "12345");
                 EXPECT_EQ(model["items"][0]["isJump"], 1);
                 EXPECT_EQ(model["items"][1]["roleType"], 5);
                 // A member that the reply lacked is left out of the model's description rather
                 // than written as null or as an empty text.
                 EXPECT_FALSE(model["items"][1].contains("pictureUrl"));
             }},
        {.name = "100727 with none of its keys is an empty model",
         .cmd = M::kPopupCmd,
         .call = popupCall,
         .check =
             [](const json& model) {
                 // The fallback of -1 makes a missing key visible: the check passes when "seconds"
                 // is really there with the value 0. For the items, a missing list and an empty
                 // one are both accepted.
                 EXPECT_EQ(model.value("seconds", -1.0), 0);
                 EXPECT_TRUE(model.value("items", json::array()).empty());
             }},
        {.name = "100716 drops an element without id; one with only an id is empty otherwise",
         .cmd = M::kPopActivityCmd,
         .reply = {{"items", json::array({{{"id", 601},
                                           {"title", "阅读月"},
                                           {"image", "http://127.0.0.1:1/i.png"},
                                           {"url", "http://127.0.0.1:1/u"},
                                           {"autoHide", 5},
                                           {"needLogin", true},
                                           {"start", kHomeNowMillis},
                                           {"end", homeDateText(-600)}},
                                          {{"title", "没有编号"}},
                                          {{"id", 602}}})}},
         .call = activitiesCall,
         .check =
             [](const json& list) {
                 // The middle element has a title but no id and is dropped; 602 has nothing except
                 // its id and is kept.
                 EXPECT_EQ(listIds(list), (std::vector<int64_t>{601, 602}));
                 EXPECT_EQ(list[0]["autoHide"], 5);
                 EXPECT_EQ(list[0]["needLogin"], true);
                 // The two dates are sent in different forms: the start as milliseconds, the end
                 // as a text ten hours after the fixed moment (minus 600 minutes ago). Neither may
                 // be lost.
                 EXPECT_FALSE(list[0]["start"].is_null());
                 EXPECT_FALSE(list[0]["end"].is_null());
                 // As with the seconds above, the fallback of -1 tells a missing number from a
                 // real 0. Numbers default to 0 in the description, while the texts that were not
                 // sent are absent from it.
                 EXPECT_EQ(list[1].value("autoHide", -1), 0);
                 EXPECT_FALSE(list[1].contains("title"));
                 EXPECT_FALSE(list[1].contains("url"));
             }},
        {.name = "100716 without items is an empty list",
         .cmd = M::kPopActivityCmd,
         .call = activitiesCall,
         .check = [](const json& list) { EXPECT_TRUE(list.empty()); }},
    });
}

// Makes four calls for the same address with changes of role and a sign-out between them, and
// allows a single request in total. The recorded requests are not cleared on the way, which is
// what makes the count at the end cover all four.
TEST_F(HomeRequests, TheTopUpAddressIsKeptAndAnsweredAtOnce) {
    replyMain(M::kPhoneFeeUrlCmd, {{"url", "http://127.0.0.1:1/fee"}});
    auto first = Heard::make();
    M::requestPhoneFeeUrlWithSuccess(recording<std::string>(*first), first->failure());
    ASSERT_TRUE(waitFor(*first));
    EXPECT_EQ(first->value, "\"http://127.0.0.1:1/fee\"");
    // Now answered synchronously, before the call returns, without a request.
    replyMain(M::kPhoneFeeUrlCmd, {{"url", ""}});
    // The reply registered just before holds an empty address, which would lead to a failure if it
    // were used. A success with the first address therefore cannot have come from the back end.
    auto second = Heard::make();
    M::requestPhoneFeeUrlWithSuccess(recording<std::string>(*second), second->failure());
    // Read without waiting first, so the answer has to be given inside the call.
    EXPECT_EQ(second->successes, 1);
    EXPECT_EQ(second->value, "\"http://127.0.0.1:1/fee\"");
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(bodiesFor(mainModule(), M::kPhoneFeeUrlCmd).size(), 1u);
    // A change of role does not forget it.
    switchToRoleWithDatabase(kParentId, 2);
    auto third = Heard::make();
    M::requestPhoneFeeUrlWithSuccess(recording<std::string>(*third), third->failure());
    EXPECT_EQ(third->successes, 1);
    // Nor does a sign-out: the address lives as long as the process.
    UserModuleData::logoutLocalAccount();
    // Whatever the sign-out started has to finish before the next role and its database are put in
    // place.
    WAIT_FOR(nothingUnderWay());
    switchToRoleWithDatabase(kTeacherId, 1);
    auto fourth = Heard::make();
    M::requestPhoneFeeUrlWithSuccess(recording<std::string>(*fourth), fourth->failure());
    EXPECT_EQ(fourth->successes, 1);
    // Still the one body from the first call. A request sent again after the sign-out would make
    // it two, even if the answer looked the same.
    EXPECT_EQ(bodiesFor(mainModule(), M::kPhoneFeeUrlCmd).size(), 1u);
}

// Uses one log for the notification and for the block, so that their order can be compared and not
// just their number.
TEST_F(HomeRequests, TheQuestionnaireCheckPostsBeforeItsBlockAndStaysSilentOnFailure) {
    NotificationLog log({M::kNewQuestionnairesNotification});
    struct Check {
        const char* name;
        json items;
        bool expected;
    } checks[] = {
        {.name = "the last element of status 1",
         .items = {{{"id", 1}, {"status", 0}}, {{"id", 2}, {"status", 1}}},
         .expected = true},
        {.name = "no status 1", .items = {{{"id", 1}, {"status", 2}}, {{"id", 3}}}, .expected = false},
        {.name = "no items", .items = json::array(), .expected = false},
    };
    // Index of the first log line that belongs to the current case. The log is not emptied between
    // cases; a case adds two lines, so the index moves 0, 2, 4.
    size_t line = 0;
    for (const auto& c : checks) {
        SCOPED_TRACE(c.name);
        replyMain(M::kQuestionnairesCmd, {{"items", c.items}});
        backend.clearRequests();
        // An optional instead of a plain bool, because false is a valid answer and could not be
        // told from "not answered yet". The block captures it by reference, so the wait below has
        // to end before it goes out of scope.
        std::optional<bool> answered;
        M::requestHasNewQuestionnaires(5, [&](const bool& hasNew) {
            log.note("block");
            answered = hasNew;
        });
        ASSERT_TRUE(WAIT_FOR(answered.has_value()));
        EXPECT_EQ(*answered, c.expected);
        // Exactly two new lines: the notification, carrying the same answer as its object, then
        // the block. It is fatal because the lines are read by index straight after.
        ASSERT_EQ(log.lines().size(), line + 2);
        EXPECT_EQ(log.lines()[line], M::kNewQuestionnairesNotification);
        EXPECT_EQ(log.objectAt<bool>(line), c.expected);
        EXPECT_EQ(log.lines()[line + 1], "block");
        line += 2;
        auto bodies = bodiesFor(mainModule(), M::kQuestionnairesCmd);
        ASSERT_EQ(bodies.size(), 1u);
        // The page size is the number given to the call; the pull type and the date are fixed by
        // the request to ask for the newest page.
        EXPECT_EQ(bodies[0]["pullType"], 1);
        EXPECT_EQ(bodies[0]["pageSize"], 5);
        EXPECT_EQ(bodies[0]["dt"], 0);
    }
    // A failure: the block hears NO, nobody else hears anything.
    replyMain(M::kQuestionnairesCmd, json::object(), 0);
    std::optional<bool> answered;
    M::requestHasNewQuestionnaires(10, [&](const bool& hasNew) { answered = hasNew; });
    ASSERT_TRUE(WAIT_FOR(answered.has_value()));
    EXPECT_FALSE(*answered);
    // Three from the cases above and none from the failed one, although the block did answer
    // false. Listeners can thus take the notification as news from a real reply.
    EXPECT_EQ(log.count(M::kNewQuestionnairesNotification), 3u);
}

// A sequence in which the steps build on one another: nothing stored, a first configuration, a
// changed address, the same address again, and a reply without items. Reordering them changes what
// the comparison with the previous configuration has to yield.
TEST_F(HomeRequests, TheConfiguredPartnerPagesMarkWhatChangedAndFallBackToTheBuiltInOnes) {
    // The built-in addresses are read from the class under test and not written out here, so the
    // test holds for whichever pages the edition brings along.
    const std::string information = *M::getOurWebsiteHtmlUrlWithEnum(M::kPartnerInformationPage);
    const std::string circles = *M::getOurWebsiteHtmlUrlWithEnum(M::kPartnerCircleListPage);
    struct Answer {
        std::string url;
        bool changed;
        bool isDefault;
    };
    // Collects what the block is told and checks that the returned address is the same one. Both
    // are compared right after the call, so the block has to run before the function returns; a
    // late block would leave the answer empty.
    auto ask = [](int64_t type) {
        Answer answer;
        const std::string returned =
            M::configUrlWithType(type, [&](const std::string& url, bool changed, bool isDefault) {
                answer = {url, changed, isDefault};
            });
        EXPECT_EQ(returned, answer.url);
        return answer;
    };
    // Null stands for a reply that has no "items" key at all, which is a different case from an
    // empty list. The value returned is what the request hands to its success block, parsed back
    // to JSON.
    auto refresh = [&](const json& items) {
        replyMain(M::kConfigUrlCmd, items.is_null() ? json::object() : json{{"items", items}});
        auto heard = Heard::make();
        M::requestConfigUrlWithSuccess(heard->successDescribing<json>(), heard->failure());
        // Not the fatal kind, because a fatal assertion returns without a value and cannot be used
        // in a lambda that returns one.
        EXPECT_TRUE(waitFor(*heard));
        return json::parse(heard->value);
    };
    // Nothing stored: the built-in pages, changed and built-in.
    Answer none = ask(2);
    EXPECT_EQ(none.url, circles);
    EXPECT_TRUE(none.changed);
    EXPECT_TRUE(none.isDefault);
    // Type 3 has neither a stored nor a built-in page here. It yields an empty address with both
    // flags false, so callers cannot rely on `isDefault` being true whenever nothing is
    // configured.
    Answer other = ask(3);
    EXPECT_EQ(other.url, "");
    EXPECT_FALSE(other.changed);
    EXPECT_FALSE(other.isDefault);

    // A first configuration has nothing to compare with.
    json stored =
        refresh(json::array({{{"type", 1}, {"url", "http://127.0.0.1:1/info"}}, {{"type", 2}, {"url", "  "}}}));
    // With no earlier configuration to compare with, the mark is left out instead of being set to
    // false, and asking for the page then reports it as not changed.
    EXPECT_FALSE(stored[0].contains("isChange"));
    Answer configured = ask(1);
    EXPECT_EQ(configured.url, "http://127.0.0.1:1/info");
    EXPECT_FALSE(configured.isDefault);
    EXPECT_FALSE(configured.changed);
    Answer blank = ask(2);
    EXPECT_EQ(blank.url, circles) << "an address of spaces counts as none";
    EXPECT_TRUE(blank.isDefault);

    // The next marks each type by whether its address changed; types it lacks go.
    stored = refresh(json::array({{{"type", 1}, {"url", "http://127.0.0.1:1/info2"}}}));
    // The earlier configuration had two types, this reply has one, and one is left. The new list
    // takes the place of the old one and is not merged into it, so type 2 falls back to the
    // built-in page again.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["isChange"], true);
    EXPECT_TRUE(ask(1).changed);
    EXPECT_EQ(ask(2).url, circles);
    stored = refresh(json::array({{{"type", 1}, {"url", "http://127.0.0.1:1/info2"}}}));
    // The same address was sent a second time. The mark compares with the configuration just
    // before, so the earlier change from info to info2 no longer counts.
    EXPECT_EQ(stored[0]["isChange"], false);
    // A reply without items keeps the configuration.
    EXPECT_EQ(refresh(json()), json::array());
    // The success block was given an empty list, yet the stored address is still in use, so the
    // list reported by this request cannot be taken for the configuration in force.
    EXPECT_EQ(ask(1).url, "http://127.0.0.1:1/info2");
    // Makes sure the configured address differs from the built-in one; otherwise the line above
    // could be satisfied by a fallback.
    EXPECT_NE(information, ask(1).url);
}
