// Every command of the circle data class over real HTTP against the loopback
// back end in the edition's envelope: the body each sends (its own keys and
// the common parameters, which of them wins), the uploads before it, what
// its caller gets (posts by the list rule, failures with their codes), and
// what it leaves in the circle tables.
#include "circles/ExpertTopicModels.h"
#include "circles/JXQCommentModels.h"
#include "data/Edition.h"
#include "data/HttpTransport.h"
#include "helpers/BaseHelperFaces.h"
#include "platform/foundation/Bundle.h"
#include "tests/circles/CirclesFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using Jxq = JXQModuleData;

// One command of the table.
struct CommandCase {
    const char* name;
    int64_t cmd;
    json reply = json::object();        // the reply's members besides the envelope
    std::optional<json> rawReply = {};  // a whole reply body instead
    // Null stands for QuvTarsel. run() sets the edition for each row, so a row in another edition
    // does not affect the rows after it.
    const char* edition = nullptr;      // the edition the row runs in (default "QuvTarsel")
    // Runs after the tables have been emptied and before the requests are cleared, so it may store
    // rows, and whatever it causes to be sent is not counted.
    std::function<void()> setup = nullptr;
    // Makes the request under test, with the callbacks taken from the Heard it is given. What
    // those callbacks record is the outcome run() judges.
    std::function<void(Heard&)> call;
    // The request's own keys, and whether they come after the common
    // parameters (and so replace common keys of the same name).
    json own = json::object();
    // When false, the common parameters are laid over the row's own keys and win where the names
    // are the same.
    bool ownLast = false;
    // False means that the command itself must not reach the back end. The row may still expect a
    // failure, as when an upload before it is refused.
    bool sent = true;
    // How often the start callback must have run. It is 0 for commands that take no such callback.
    int starts = 1;
    // Counts uploads from 1: a value of 2 lets the first through and refuses the second.
    std::optional<int> refuseUpload = std::nullopt;
    // How many uploads the back end must have received, the refused one included.
    size_t uploads = 0;
    std::string failure = "";  // "text:code" when it fails
    // Gets the success value parsed from its recorded text. It is skipped unless there was exactly
    // one success, so it need not guard against a missing value.
    std::function<void(const json& value)> check = nullptr;
    // Runs last, after a success and after a failure alike, so a row can also show what a failed
    // command left in the tables.
    std::function<void()> effect = nullptr;
};

// Goes through the text that describe() makes and parses it back, so the checks can address single
// fields of a post by key.
json describeJson(const std::vector<std::shared_ptr<JXQItemInfo>>& posts) {
    return json::parse(describe(posts));
}

// The newest-page callback recording the posts and the user count.
Jxq::NewerBlock newerInto(Heard& h) {
    // The page and the user count arrive as two arguments, but a Heard records one value. They are
    // joined into one object, and the rows read them back under these two names.
    return
        [success = h.successDescribing<json>()](const std::vector<std::shared_ptr<JXQItemInfo>>& posts, int64_t users) {
            success(json{{"posts", describeJson(posts)}, {"circleUsers", users}});
        };
}

// The publish callback recording the new post's id as a JSON text.
ResultBlock<std::string> idInto(Heard& h) {
    // Wrapping the id in a JSON value keeps it a text. "990001" therefore compares as a string,
    // and an id delivered as a number would not match.
    return [success = h.successDescribing<json>()](const std::string& id) { success(json(id)); };
}

// Leaves both anchors unset, which the requests send as 0. Rows that need an anchor set it on
// their own copy.
PullShareParams pageParams(int64_t circleId, int64_t classId) {
    PullShareParams params;
    params.size = 10;
    params.circleId = circleId;
    params.classId = classId;
    return params;
}

// The keys a page request takes over from its parameters, zeros included. The date, the update
// time and the pull type are left out because they depend on the direction; the rows add them.
json mappedPage(int64_t circleId, int64_t classId, int64_t page = 0, uint64_t type = 0) {
    return {{"size", 10},         {"type", type}, {"circleId", circleId}, {"topicCircleId", 0},
            {"classId", classId}, {"topicId", 0}, {"page", page}};
}

// A post without an id shows up as "?" in the result and is not skipped, so an entry that should
// have been dropped still makes the comparison fail.
std::vector<std::string> listedPostIds(const json& posts) {
    std::vector<std::string> ids;
    for (const auto& post : posts) ids.push_back(post.value("jxqId", "?"));
    return ids;
}

// Most rows keep circle 2. The like rows with a stored post pass circle 1 instead, which must then
// turn up in the request.
BaseShareParams shareOf(const std::string& id, int64_t circleId = 2) {
    BaseShareParams params;
    params.shareId = id;
    params.circleId = circleId;
    return params;
}

}  // namespace

// Runs tables of commands, one request to a row. run() prepares the back end and the tables, makes
// the call, and compares the callbacks, the uploads, the request body and the stored rows with
// what the row states.
class CircleRequests : public CircleDataTest {
protected:
    // The steps have a fixed order: edition, empty tables, replies, the row's setup, cleared
    // requests, the call. A failed ASSERT returns from here at once, so the rows after it do not
    // run.
    void run(const std::vector<CommandCase>& cases) {
        for (const CommandCase& row : cases) {
            SCOPED_TRACE(row.name);
            runAs(row.edition ? row.edition : edition::kTarsel);
            auto imp = DBHelper::sharedDBHelper()->imp();
            for (const char* table : {"jxq", "jxqComment", "circle", "circleCover"}) {
                // Each row starts with the four circle tables empty. Counts such as "one row left"
                // would otherwise depend on the rows before.
                ASSERT_TRUE(imp->excuteSql(std::string("DELETE FROM ") + table));
            }
            if (row.rawReply) {
                // Sends the body exactly as given, so a row can answer with a refusal or with
                // something that is no envelope at all. The other branch takes just the members
                // and leaves the envelope to reply().
                backend.on(commandRoute(circleModule(), row.cmd), Reply{.body = row.rawReply->dump()});
            } else {
                reply(circleModule(), row.cmd, row.reply);
            }
            serveUploads(row.refuseUpload);
            if (row.setup) row.setup();
            // Cleared last, directly before the call, so that the bodies and uploads counted below
            // belong to this row.
            backend.clearRequests();

            auto heard = Heard::make();
            row.call(*heard);
            // Waits when a callback is due. A row that neither sends nor fails expects silence,
            // and waiting for it could only time out.
            if (row.sent || !row.failure.empty()) {
                ASSERT_TRUE(waitFor(*heard));
            }
            // The callback may come before everything around the request has finished. Uploads,
            // bodies and stored rows are counted once nothing is under way any more.
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(heard->blocksOnMain);
            EXPECT_EQ(heard->starts, row.starts);
            // One outcome rules out the other: a success must come with no failure and a failure
            // with no success, so a command that reports both is caught.
            if (row.failure.empty()) {
                EXPECT_EQ(heard->failures, 0) << heard->text << ":" << heard->code;
                // A row that sends nothing and names no failure expects no callback of either
                // kind.
                EXPECT_EQ(heard->successes, row.sent ? 1 : 0);
                if (row.check && heard->successes == 1) row.check(json::parse(heard->value));
            } else {
                EXPECT_EQ(heard->successes, 0);
                EXPECT_EQ(heard->failures, 1);
                // Joins text and code into one string, for example "圈子已关闭:3", so one comparison
                // covers both.
                EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), row.failure);
            }
            EXPECT_EQ(uploadsReceived(), row.uploads);
            auto bodies = bodiesFor(circleModule(), row.cmd);
            // Exactly one body, not just at least one: a command sent twice fails here. The ASSERT
            // also protects the access to the first body below.
            ASSERT_EQ(bodies.size(), row.sent ? 1u : 0u);
            if (row.sent) {
                // The whole body is compared, not selected keys, so a key too many fails as much
                // as a missing one.
                EXPECT_EQ(bodies[0], commandBody(row.own, row.cmd, row.ownLast));
            }
            if (row.effect) row.effect();
        }
        // The default edition is set again for whatever the test does after the table.
        runAs(edition::kTarsel);
    }

    // Gives the first matching row, or a null value if there is none. Reading a column of that
    // null value gives null again, so comparing it with a number fails the check and does not end
    // the test.
    static json stored(const std::string& table, const std::string& where) {
        auto rows = rowsOf(table, where);
        return rows.empty() ? json() : rows.front();
    }
};

TEST_F(CircleRequests, EveryCommandSendsItsKeysAndReportsAndStoresAsItsPartSays) {
    // Five entries, of which two are to survive: 5 and 8. The others are deleted, have no id, or
    // carry a text where the list of pictures belongs. Post 8 has no date and is kept all the
    // same.
    const json pageReply = {
        {"circleUsers", 7},
        {"items", json::array({postJson(5, 1, {{"images", json::array({circlePictureJson("a")})}}),
                               postJson("gone", 2, {{"status", 2}}), json{{"content", "没有编号"}},
                               postJson("8", 3, {{"dt", nullptr}}), postJson("x", 4, {{"images", "不是列表"}})})}};
    // Two anchors with different values, 1000 and 2500, so that exchanging them would show in the
    // body.
    PullShareParams older = pageParams(1, 0);
    older.dt = platform::Date::fromMillis(1000);
    older.lastUpdateTime = platform::Date::fromMillis(2500);
    // Names class 12, which must replace the class of the signed-in role, and sets the update time
    // alone.
    PullShareParams anchored = pageParams(2, 12);
    anchored.lastUpdateTime = platform::Date::fromMillis(kCircleNowMillis);

    // The content stays unset, to show that it is sent as an empty text and not left out.
    AddShareParams plainPost;
    plainPost.circleId = 1;
    AddShareParams pictured;
    pictured.content = "春游[微笑]";
    pictured.circleId = 2;
    pictured.topicCircleId = 9;
    pictured.classIds = "41,42";
    pictured.syncType = "1,2";
    // Three pictures are the smallest number that shows an upload being skipped after a failure in
    // the middle.
    pictured.images = {picture(), picture(), picture()};
    // Published in two editions by the rows below: QuvLunvar sends the title and a single topic
    // circle key, QuvTarsel uses another key and drops the title.
    AddShareParams topic;
    topic.content = "话题";
    topic.circleId = 4;
    topic.topicCircleId = 9;
    topic.title = "读书";

    FavoriteShareParams unfavourite;
    unfavourite.shareId = "p3";
    unfavourite.circleId = 5;
    unfavourite.isFavorite = false;

    PullCircleParams firstCircles;
    firstCircles.pullType = 1;
    firstCircles.size = 100;
    firstCircles.type = 1;
    // 1999 ms is no whole second, so a date cut to seconds on the way would arrive as another
    // number.
    firstCircles.dt = platform::Date::fromMillis(1999);
    // The same request as a later page. Resetting the date shows that a missing one is sent as 0.
    PullCircleParams moreCircles = firstCircles;
    moreCircles.pullType = 2;
    moreCircles.dt.reset();
    // Three circles and a plain text. The text must be dropped without costing the page its
    // readable entries.
    const json threeCircles = {{"items", json::array({{{"id", 1}, {"name", "甲"}},
                                                      {{"id", 2}, {"name", "乙"}, {"users", 5}},
                                                      {{"id", 3}, {"name", "丙"}, {"following", 1}},
                                                      "不是圈子"})}};
    // Stored names start with "旧", so a row that a reply has replaced can be told from one left
    // alone. A failed ASSERT in here leaves this helper and not the test.
    auto storeCircles = [](uint64_t type, std::vector<int64_t> ids) {
        std::vector<std::shared_ptr<CircleRow>> rows;
        for (int64_t id : ids) {
            auto row = std::make_shared<CircleRow>();
            row->circleId = id;
            row->name = "旧" + std::to_string(id);
            row->type = type;
            rows.push_back(row);
        }
        ASSERT_TRUE(CircleTable::sharedCircleTable()->insertRows(rows));
    };
    // Sorted before comparing, since the rows below are about which circles are stored and not
    // about their order.
    auto storedCircleIds = [](uint64_t type) {
        std::vector<int64_t> ids;
        for (const auto& row : CircleTable::sharedCircleTable()->listByType(type)) ids.push_back(row->circleId);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Carries no circle type. The rows handed on must have one nonetheless, which shows that it is
    // filled in on arrival.
    auto coverJson = [](int64_t id, int64_t minutesAgo) {
        return json{{"circleId", id},
                    {"title", "圈" + std::to_string(id)},
                    {"content", "新"},
                    {"userCount", 3},
                    {"commentCount", 1},
                    {"dt", circleMinutesAgo(minutesAgo)},
                    {"users", json::array({"http://127.0.0.1:1/u1"})}};
    };
    // Builds the stored cover from a dictionary with all its fields, the circle type included, and
    // stops the helper if the model does not read.
    auto storeCover = [](int64_t id, int64_t minutesAgo) {
        auto cover = modelFromDictionary<CircleCoverModel>({{"circleId", id},
                                                            {"title", "旧圈" + std::to_string(id)},
                                                            {"content", "旧"},
                                                            {"userCount", 1},
                                                            {"commentCount", 0},
                                                            {"circleType", 1},
                                                            {"dt", circleMinutesAgo(minutesAgo)}});
        ASSERT_TRUE(cover);
        ASSERT_TRUE(CircleCoverTable::sharedCircleCoverTable()->insert(*cover));
    };
    // The callback for stored covers fills this list and the check reads it later. It is shared
    // because the callback holds its own copy of the pointer.
    auto localCovers = std::make_shared<std::vector<std::string>>();
    JXQPullProTopicParams expert;
    expert.pullType = 1;
    expert.size = 10;
    expert.type = 2;
    expert.dt = platform::Date::fromMillis(1500);

    // Many of the lambdas below refer to the parameters above by reference. That works because
    // run() finishes a row before it takes the next and returns after the last.
    run({
        // ---- Post pages (10041): the list rule on the reply ----
        {.name = "a newer page replaces the role's class, sends dt 0, its anchor and pull type 1, and keeps "
                 "readable undeleted posts",
         .cmd = Jxq::kPostsCmd,
         .reply = pageReply,
         .call = [&](Heard& h) { Jxq::requestShareNewerList(anchored, h.start(), newerInto(h), h.failure()); },
         .own =
             [] {
                 // Built in a lambda that is called on the spot, because update() changes an
                 // object in place and cannot stand in an initializer.
                 json own = mappedPage(2, 12);
                 own.update({{"dt", 0}, {"lastUpdateTime", kCircleNowMillis}, {"pullType", 1}});
                 return own;
             }(),
         .ownLast = true,
         .check =
             [](const json& value) {
                 EXPECT_EQ(value["circleUsers"], 7);
                 // Id 5 went out as a number and 8 as a text; both come back as texts, in the
                 // order of the reply.
                 EXPECT_EQ(listedPostIds(value["posts"]), (std::vector<std::string>{"5", "8"}))
                     << "a numeric id reads as its text; deleted and unreadable posts are left out";
                 EXPECT_EQ(value["posts"][0]["images"][0]["thumb"].get<std::string>(), "http://127.0.0.1:1/t/a");
                 EXPECT_FALSE(value["posts"][1].contains("dt")) << "a post without dt has no date";
             }},
        {.name = "a newer page without anchors sends both as 0; an all-deleted reply is an empty list with the "
                 "user count",
         .cmd = Jxq::kPostsCmd,
         .reply = {{"circleUsers", 3}, {"items", json::array({postJson(1, 1, {{"status", 2}})})}},
         .call = [&](Heard& h) { Jxq::requestShareNewerList(pageParams(1, 0), h.start(), newerInto(h), h.failure()); },
         .own =
             [] {
                 json own = mappedPage(1, 0);
                 own.update({{"dt", 0}, {"lastUpdateTime", 0}, {"pullType", 1}});
                 return own;
             }(),
         .ownLast = true,
         .check =
             [](const json& value) {
                 // The user count survives although no post does, so an emptied page is a success
                 // and not a failure.
                 EXPECT_EQ(value, (json{{"posts", json::array()}, {"circleUsers", 3}}));
             }},
        {.name = "a reply without items or user count is an empty page with 0 users",
         .cmd = Jxq::kPostsCmd,
         .call = [&](Heard& h) { Jxq::requestShareNewerList(pageParams(1, 0), h.start(), newerInto(h), h.failure()); },
         .own =
             [] {
                 // The reply has no member besides the envelope. For post pages, missing items
                 // mean an empty page; the comment pages further down treat the same reply as a
                 // failure.
                 json own = mappedPage(1, 0);
                 own.update({{"dt", 0}, {"lastUpdateTime", 0}, {"pullType", 1}});
                 return own;
             }(),
         .ownLast = true,
         .check =
             [](const json& value) {
                 EXPECT_EQ(value, (json{{"posts", json::array()}, {"circleUsers", 0}}));
             }},
        {.name = "an older page sends its anchors in milliseconds and pull type 2 first, and class 0 over the "
                 "role's class",
         .cmd = Jxq::kPostsCmd,
         .reply = pageReply,
         .call =
             [&](Heard& h) {
                 // Uses the plain list callback, since an older page brings no user count to its
                 // caller.
                 Jxq::requestShareOlderList(
                     older, h.start(), h.successDescribing<std::vector<std::shared_ptr<JXQItemInfo>>>(), h.failure());
             },
         .own =
             [] {
                 // Class 0 counts as a value here: it is laid over the role's own class and not
                 // taken for "none given". The date and update time arrive as the milliseconds
                 // that were set.
                 json own = {{"dt", 1000}, {"lastUpdateTime", 2500}, {"pullType", 2}};
                 own.update(mappedPage(1, 0));
                 return own;
             }(),
         .ownLast = true,
         .check =
             [](const json& posts) {
                 EXPECT_EQ(listedPostIds(posts), (std::vector<std::string>{"5", "8"}));
             }},
        {.name = "items that are no list make the page unreadable",
         .cmd = Jxq::kPostsCmd,
         .reply = {{"items", {{"id", 1}}}},
         .call = [&](Heard& h) { Jxq::requestShareNewerList(pageParams(1, 0), h.start(), newerInto(h), h.failure()); },
         .own =
             [] {
                 // The items are an object where a list is expected. Missing items are an empty
                 // page, but items of the wrong kind fail the whole page with code 5.
                 json own = mappedPage(1, 0);
                 own.update({{"dt", 0}, {"lastUpdateTime", 0}, {"pullType", 1}});
                 return own;
             }(),
         .ownLast = true,
         .failure = "数据加载失败:5"},
        {.name = "a server refusal of a page reaches the caller with its state and text",
         .cmd = Jxq::kPostsCmd,
         .rawReply = envelope(3, "圈子已关闭", Jxq::kPostsCmd),
         .call = [&](Heard& h) { Jxq::requestShareNewerList(pageParams(1, 0), h.start(), newerInto(h), h.failure()); },
         .own =
             [] {
                 json own = mappedPage(1, 0);
                 own.update({{"dt", 0}, {"lastUpdateTime", 0}, {"pullType", 1}});
                 return own;
             }(),
         .ownLast = true,
         .failure = "圈子已关闭:3"},

        // ---- One post (100415) ----
        {.name = "a deleted post's detail arrives through success with status 2",
         .cmd = Jxq::kDetailCmd,
         .reply = {{"id", 123},
                   {"status", 2},
                   {"isFavorite", true},
                   {"content", "内容"},
                   {"likeCount", 4},
                   {"topicCircle", json::array({{{"id", 9}, {"following", true}}})}},
         .call =
             [](Heard& h) {
                 // The detail callback first checks the model and then passes on the item made
                 // from it, so the row can look at both stages.
                 Jxq::requestJXQDetailsById(
                     123, h.start(),
                     [s = h.successDescribing<std::shared_ptr<JXQItemInfo>>()](
                         const std::shared_ptr<JXQDetailsModel>& detail) {
                         EXPECT_EQ(detail->status, 2u);
                         // A failed ASSERT returns before the success is recorded, so the row then
                         // also fails for want of an outcome.
                         ASSERT_EQ(detail->topicCircle.size(), 1u);
                         s(JXQItemInfo::initWithModel(*detail));
                     },
                     h.failure());
             },
         .own = {{"id", 123}},
         .ownLast = true,
         .check =
             [](const json& info) {
                 EXPECT_EQ(info["jxqId"].get<std::string>(), "123");
                 // The reply said true. The item made from the detail still reads false, while the
                 // like count of the same reply comes through as 4.
                 EXPECT_EQ(info["isFavorite"], false) << "the detail's favourite flag is not taken over";
                 EXPECT_EQ(info["likeCount"], 4);
             }},
        {.name = "a detail without id is unreadable",
         .cmd = Jxq::kDetailCmd,
         .reply = {{"content", "内容"}},
         .call =
             [](Heard& h) {
                 // The missing id alone makes the detail unreadable. The id that was asked for is
                 // not put in its place.
                 Jxq::requestJXQDetailsById(7, h.start(), h.successDescribing<std::shared_ptr<JXQDetailsModel>>(),
                                            h.failure());
             },
         .own = {{"id", 7}},
         .ownLast = true,
         .failure = "数据加载失败:5"},

        // ---- Publishing (10042) ----
        {.name = "a post without pictures sends no images and the empty text",
         .cmd = Jxq::kPublishCmd,
         .reply = {{"id", 990001}},
         .call = [&](Heard& h) { Jxq::requestAddShare(plainPost, h.start(), idInto(h), h.failure()); },
         .own = {{"content", ""}, {"circleId", 1}, {"topicCircleIds", 0}},
         .ownLast = true,
         .check = [](const json& id) { EXPECT_EQ(id, "990001"); }},
        {.name = "pictures upload one by one as circle uploads before the post; faces travel as codes",
         .cmd = Jxq::kPublishCmd,
         .reply = {{"id", "p-77"}},
         .call = [&](Heard& h) { Jxq::requestAddShare(pictured, h.start(), idInto(h), h.failure()); },
         .own = {{"images", json::array({{{"thumb", "http://127.0.0.1:1/t1"}, {"original", "http://127.0.0.1:1/p1"}},
                                         {{"thumb", "http://127.0.0.1:1/t2"}, {"original", "http://127.0.0.1:1/p2"}},
                                         {{"thumb", "http://127.0.0.1:1/t3"}, {"original", "http://127.0.0.1:1/p3"}}})},
                 {"content", BaseHelperFaces::changeFaceTextWithHanz("春游[微笑]")},
                 {"circleId", 2},
                 {"topicCircleIds", 9},
                 {"syncType", "1,2"},
                 {"classIds", "41,42"}},
         .ownLast = true,
         .uploads = 3},
        {.name = "the second of three uploads failing stops publishing before the third",
         .cmd = Jxq::kPublishCmd,
         .reply = {{"id", 1}},
         .call = [&](Heard& h) { Jxq::requestAddShare(pictured, h.start(), idInto(h), h.failure()); },
         .sent = false,
         .refuseUpload = 2,
         .uploads = 2,
         .failure = "上传图片失败:0"},
        {.name = "a publish reply without id fails",
         .cmd = Jxq::kPublishCmd,
         .reply = {{"msg2", "无"}},
         .call = [&](Heard& h) { Jxq::requestAddShare(plainPost, h.start(), idInto(h), h.failure()); },
         .own = {{"content", ""}, {"circleId", 1}, {"topicCircleIds", 0}},
         .ownLast = true,
         .failure = "数据加载失败:5"},
        {.name = "a topic in QuvLunvar sends its circle as topicCircleId with its title",
         .cmd = Jxq::kPublishCmd,
         .reply = {{"id", 5}},
         .edition = edition::kLunvar,
         .call = [&](Heard& h) { Jxq::requestAddShare(topic, h.start(), idInto(h), h.failure()); },
         .own = {{"content", "话题"}, {"circleId", 4}, {"topicCircleId", 9}, {"title", "读书"}},
         .ownLast = true},
        {.name = "a topic in QuvTarsel sends topicCircleIds and no title",
         .cmd = Jxq::kPublishCmd,
         .reply = {{"id", 5}},
         .call = [&](Heard& h) { Jxq::requestAddShare(topic, h.start(), idInto(h), h.failure()); },
         .own = {{"content", "话题"}, {"circleId", 4}, {"topicCircleIds", 9}},
         .ownLast = true,
         .check = [](const json& id) { EXPECT_EQ(id, "5") << "a numeric id reaches success as its text"; }},

        // ---- Deleting, liking, unliking, favouriting ----
        {.name = "deleting sends the post first and the common parameters over it",
         .cmd = Jxq::kDeleteCmd,
         .call =
             [](Heard& h) {
                 // The reply is a bare envelope, which is all that deleting needs; the caller gets
                 // it as the root model.
                 Jxq::requestRemoveShare(shareOf("p1"), h.start(), h.successDescribing<std::shared_ptr<RootModel>>(),
                                         h.failure());
             },
         .own = {{"id", "p1"}, {"circleId", 2}}},
        {.name = "liking a stored post raises its stored count and flag",
         .cmd = Jxq::kLikeCmd,
         .setup = [] { storePost("p2", 3, false); },
         .call =
             [](Heard& h) {
                 Jxq::requestPraiseShare(shareOf("p2", 1), h.start(), h.successDescribing<std::shared_ptr<RootModel>>(),
                                         h.failure());
             },
         .own = {{"id", "p2"}, {"circleId", 1}},
         .effect =
             [] {
                 // Stored as 3 and not liked, so one like gives 4 and sets the flag. Both columns
                 // have to change together.
                 EXPECT_EQ(stored("jxq", "jxqId = 'p2'")["likeCount"], 4);
                 EXPECT_EQ(stored("jxq", "jxqId = 'p2'")["isLike"], 1);
             }},
        {.name = "unliking a stored post at 0 keeps 0: a count never falls below it",
         .cmd = Jxq::kUnlikeCmd,
         .setup = [] { storePost("p2", 0, true); },
         .call =
             [](Heard& h) {
                 // The stored post is liked with a count of 0. Taking one off has to stop at 0
                 // while the flag is still cleared.
                 Jxq::requestCancelPraiseShare(shareOf("p2", 1), h.start(),
                                               h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"id", "p2"}, {"circleId", 1}},
         .effect =
             [] {
                 EXPECT_EQ(stored("jxq", "jxqId = 'p2'")["likeCount"], 0);
                 EXPECT_EQ(stored("jxq", "jxqId = 'p2'")["isLike"], 0);
             }},
        {.name = "liking a post without a row succeeds and writes none",
         .cmd = Jxq::kLikeCmd,
         .call =
             [](Heard& h) {
                 // The table is empty at this point. Updating the stored count must not create a
                 // row for a post that was never stored.
                 Jxq::requestPraiseShare(shareOf("none"), h.start(), h.successDescribing<std::shared_ptr<RootModel>>(),
                                         h.failure());
             },
         .own = {{"id", "none"}, {"circleId", 2}},
         .effect = [] { EXPECT_TRUE(rowsOf("jxq").empty()); }},
        {.name = "an unlike reply that is no envelope fails with 5 and changes no row",
         .cmd = Jxq::kUnlikeCmd,
         .rawReply = json{{"state", 1}},
         .setup = [] { storePost("p4", 2, true); },
         .call =
             [](Heard& h) {
                 // The answer carries a state but is no full envelope. The stored count is changed
                 // after the reply has been read, so it stays at 2.
                 Jxq::requestCancelPraiseShare(shareOf("p4"), h.start(),
                                               h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"id", "p4"}, {"circleId", 2}},
         .failure = "数据加载失败:5",
         .effect = [] { EXPECT_EQ(stored("jxq", "jxqId = 'p4'")["likeCount"], 2); }},
        {.name = "removing a favourite sends isFavorite 0 and stores the flag given",
         .cmd = Jxq::kFavoriteCmd,
         .setup =
             [] {
                 // The row is written through the table because the flag that matters here is the
                 // favourite one, and it has to start as true for its clearing to be seen.
                 JXQItemRow row;
                 row.jxqId = "p3";
                 row.isFavorite = true;
                 ASSERT_TRUE(JXQTable::sharedJXQTable()->insertJXQItem(row));
             },
         .call =
             [&](Heard& h) {
                 Jxq::requestFavoriteShare(unfavourite, h.start(), h.successDescribing<std::shared_ptr<RootModel>>(),
                                           h.failure());
             },
         .own = {{"id", "p3"}, {"circleId", 5}, {"isFavorite", 0}},
         .effect = [] { EXPECT_EQ(stored("jxq", "jxqId = 'p3'")["isFavorite"], 0); }},

        // ---- Circles (100410) ----
        {.name = "a first circle page with circles replaces exactly the stored circles of its kind",
         .cmd = Jxq::kCircleListCmd,
         .reply = threeCircles,
         .setup =
             [&] {
                 // Circle 7 is stored under both kinds. Replacing kind 1 has to compare the kind
                 // as well as the id, or the row of kind 2 would be lost.
                 storeCircles(1, {7, 8});
                 storeCircles(2, {7});
             },
         .call =
             [&](Heard& h) {
                 Jxq::requestCircleList(firstCircles, h.start(),
                                        h.successDescribing<std::vector<std::shared_ptr<CircleModel>>>(), h.failure());
             },
         .own = {{"pullType", 1}, {"size", 100}, {"type", 1}, {"dt", 1999}},
         .check = [](const json& circles) { EXPECT_EQ(circles.size(), 3u) << "the unreadable entry is left out"; },
         .effect =
             [&] {
                 // Circles 7 and 8 of kind 1 are gone and the three of the reply have taken their
                 // place.
                 EXPECT_EQ(storedCircleIds(1), (std::vector<int64_t>{1, 2, 3}));
                 EXPECT_EQ(storedCircleIds(2), (std::vector<int64_t>{7})) << "other kinds stay";
                 EXPECT_EQ(stored("circle", "id = 2 AND type = 1")["users"], 5);
             }},
        {.name = "an empty first circle page keeps the stored circles",
         .cmd = Jxq::kCircleListCmd,
         .setup =
             [&] {
                 storeCircles(1, {7, 8});
             },
         .call =
             [&](Heard& h) {
                 // The reply has no circles. A first page replaces the stored ones just when it
                 // brings some, so 7 and 8 are still there afterwards.
                 Jxq::requestCircleList(firstCircles, h.start(),
                                        h.successDescribing<std::vector<std::shared_ptr<CircleModel>>>(), h.failure());
             },
         .own = {{"pullType", 1}, {"size", 100}, {"type", 1}, {"dt", 1999}},
         .effect =
             [&] {
                 EXPECT_EQ(storedCircleIds(1), (std::vector<int64_t>{7, 8}));
             }},
        {.name = "a later circle page adds and updates by id and type and deletes nothing",
         .cmd = Jxq::kCircleListCmd,
         .reply = threeCircles,
         .setup =
             [&] {
                 // Circle 3 is in the reply and circle 8 is not, so one row shows an update and
                 // the other shows that nothing is removed.
                 storeCircles(1, {3, 8});
             },
         .call =
             [&](Heard& h) {
                 Jxq::requestCircleList(moreCircles, h.start(),
                                        h.successDescribing<std::vector<std::shared_ptr<CircleModel>>>(), h.failure());
             },
         .own = {{"pullType", 2}, {"size", 100}, {"type", 1}, {"dt", 0}},
         .effect =
             [&] {
                 // 1 and 2 are added, 3 takes its new name in the same row, and 8 stays although
                 // the reply does not mention it.
                 EXPECT_EQ(storedCircleIds(1), (std::vector<int64_t>{1, 2, 3, 8}));
                 EXPECT_EQ(stored("circle", "id = 3")["name"].get<std::string>(), "丙");
                 EXPECT_EQ(rowsOf("circle", "id = 3").size(), 1u);
             }},
        {.name = "circles of kind 1 go without type",
         .cmd = Jxq::kCircleListCmd,
         .reply = threeCircles,
         .call =
             [](Heard& h) {
                 // Kind 1 is the case in which the key is left out; the row after this one shows
                 // that kind 2 is sent. These circles go to the caller and not into the table.
                 Jxq::requestCircleListWithType(1, h.successDescribing<std::vector<std::shared_ptr<CircleModel>>>(),
                                                h.failure());
             },
         .own = {{"dt", 0}},
         .starts = 0,
         .effect = [] { EXPECT_TRUE(rowsOf("circle").empty()) << "nothing is stored"; }},
        {.name = "circles of kind 2 send type 2",
         .cmd = Jxq::kCircleListCmd,
         .call =
             [](Heard& h) {
                 Jxq::requestCircleListWithType(2, h.successDescribing<std::vector<std::shared_ptr<CircleModel>>>(),
                                                h.failure());
             },
         .own = {{"dt", 0}, {"type", 2}},
         .starts = 0},

        // ---- Covers (100412) ----
        {.name = "covers: the stored ones first, then the reply stored and at most three newest handed on",
         .cmd = Jxq::kCoversCmd,
         .reply = {{"items", json::array({coverJson(11, 5), coverJson(12, 1), {{"circleId", 13}}})}},
         .setup =
             [&] {
                 // Two stored covers, 30 and 40 minutes old. Both are older than those in the
                 // reply, so the order of the result shows how stored and new covers are merged.
                 storeCover(20, 30);
                 storeCover(21, 40);
                 localCovers->clear();
             },
         .call =
             [&](Heard& h) {
                 Jxq::requestCircleCovers(
                     h.start(),
                     [localCovers](const std::vector<std::shared_ptr<QojCircle>>& circles) {
                         // Collects the ids in the order handed over. A cover without an id would
                         // leave an empty text and so would not go unnoticed.
                         for (const auto& circle : circles) localCovers->push_back(circle->circleId.value_or(""));
                     },
                     h.successDescribing<std::vector<std::shared_ptr<QojCircle>>>(), h.failure());
             },
         .check =
             [&](const json& circles) {
                 // This callback must have run before the reply came in, so it holds the stored
                 // covers alone, the newer one first.
                 EXPECT_EQ(*localCovers, (std::vector<std::string>{"20", "21"})) << "handed over before sending";
                 ASSERT_EQ(circles.size(), 3u);
                 // Sorted by date the covers are 12, 11, 20 and 21, at 1, 5, 30 and 40 minutes.
                 // The first three are handed on. Entry 13, which has no more than an id, is left
                 // out, and so four rows are stored.
                 EXPECT_EQ(circles[0]["circleId"].get<std::string>(), "12");
                 EXPECT_EQ(circles[1]["circleId"].get<std::string>(), "11");
                 EXPECT_EQ(circles[2]["circleId"].get<std::string>(), "20");
                 EXPECT_EQ(circles[0]["circleType"], 1);
                 EXPECT_EQ(circles[0]["users"][0]["imageUrl"].get<std::string>(), "http://127.0.0.1:1/u1");
             },
         .effect = [] { EXPECT_EQ(rowsOf("circleCover").size(), 4u) << "covers the reply dropped stay stored"; }},

        // ---- Followed circles, following, topics ----
        {.name = "followed circles all read as followed",
         .cmd = Jxq::kMyCirclesCmd,
         .reply = threeCircles,
         .call =
             [](Heard& h) {
                 Jxq::requestMyCircleListWithSuccess(h.successDescribing<std::vector<std::shared_ptr<CircleModel>>>(),
                                                     h.failure());
             },
         .starts = 0,
         .check =
             [](const json& circles) {
                 // In the reply just circle 3 is marked as followed. The mark is set for all three
                 // here, because this command lists nothing but followed circles.
                 ASSERT_EQ(circles.size(), 3u);
                 for (const auto& circle : circles) EXPECT_EQ(circle["following"], 1);
             }},
        {.name = "following sends isFavorite 1 and answers true",
         .cmd = Jxq::kFollowCmd,
         .reply = {{"extra", "保留"}},
         .call =
             [](Heard& h) {
                 // The caller gets a plain true; the extra member of the reply does not change
                 // that.
                 Jxq::requestFollowCircleWithCircleId(801, true, h.successDescribing<bool>(), h.failure());
             },
         .own = {{"circleId", 801}, {"isFavorite", 1}},
         .starts = 0,
         .check = [](const json& answer) { EXPECT_EQ(answer, true); }},
        {.name = "unfollowing sends isFavorite 0",
         .cmd = Jxq::kFollowCmd,
         .call =
             [](Heard& h) {
                 Jxq::requestFollowCircleWithCircleId(801, false, h.successDescribing<bool>(), h.failure());
             },
         .own = {{"circleId", 801}, {"isFavorite", 0}},
         .starts = 0},
        {.name = "recommended topics come as they are, deleted ones included",
         .cmd = Jxq::kRecommendedTopicsCmd,
         .reply = {{"items", json::array({postJson(1, 1), postJson(2, 2, {{"status", 2}})})}},
         .call =
             [](Heard& h) {
                 // Unlike the post pages, this list does not filter by status: the post with
                 // status 2 is handed on, and the caller has to deal with it.
                 Jxq::requestRecommendCircleTopicListWithSuccess(
                     h.successDescribing<std::vector<std::shared_ptr<JXQItemModel>>>(), h.failure());
             },
         .starts = 0,
         .check = [](const json& posts) { EXPECT_EQ(posts.size(), 2u); }},
        {.name = "expert topics send their kind and dt in milliseconds; unreadable ones are left out",
         .cmd = Jxq::kExpertTopicsCmd,
         .reply = {{"items",
                    json::array({{{"id", 1}, {"comments", json::array({{{"id", 3}}})}}, {{"title", "无编号"}}})}},
         .call =
             [&](Heard& h) {
                 Jxq::requestProfessorTopic(expert, h.start(),
                                            h.successDescribing<std::vector<std::shared_ptr<JXQProTopicModel>>>(),
                                            h.failure());
             },
         .own = {{"pullType", 1}, {"size", 10}, {"type", 2}, {"dt", 1500}},
         .check =
             [](const json& topics) {
                 // The topic without an id is dropped, while the comments nested in the other one
                 // are read along with it.
                 ASSERT_EQ(topics.size(), 1u);
                 EXPECT_EQ(topics[0]["comments"][0]["id"], 3);
             }},
        {.name = "partner circles by an address go as command 0 and read as type 5",
         .cmd = Jxq::kPartnerCirclesCmd,
         .reply = {{"myCircleList", json::array({{{"circleId", "q1"}, {"circleName", "伙伴圈"}, {"replayCount", 4}}})}},
         .call =
             [](Heard& h) {
                 // No keys of its own are expected, so the body must consist of the common
                 // parameters. The type 5 is not in the reply; it is set while reading.
                 Jxq::requestCircleListWithUrl("http://127.0.0.1:1/partner",
                                               h.successDescribing<std::vector<std::shared_ptr<QojCircle>>>(),
                                               h.failure());
             },
         .starts = 0,
         .check =
             [](const json& circles) {
                 ASSERT_EQ(circles.size(), 1u);
                 EXPECT_EQ(circles[0]["circleType"], 5);
                 EXPECT_EQ(circles[0]["replayCount"], 4);
             }},
        {.name = "partner circles without an address send and call nothing",
         .cmd = Jxq::kPartnerCirclesCmd,
         .call =
             [](Heard& h) {
                 // An empty address ends the call before anything happens. Neither success nor
                 // failure is reported, so a caller must not wait for an answer.
                 Jxq::requestCircleListWithUrl("", h.successDescribing<std::vector<std::shared_ptr<QojCircle>>>(),
                                               h.failure());
             },
         .sent = false,
         .starts = 0},
    });
}

// The three callbacks are optional. A reply with a post in it is served, so that handing over a
// read page is reached with nobody to take it.
TEST_F(CircleRequests, PagesWithoutCallbackAreStillSentAndRead) {
    reply(circleModule(), Jxq::kPostsCmd, {{"items", json::array({postJson(1, 1)})}});
    auto operation = Jxq::requestShareNewerList(pageParams(1, 0), nullptr, nullptr, nullptr);
    ASSERT_TRUE(operation);
    // Without callbacks, the returned operation is the one thing that tells when the request is
    // over.
    ASSERT_TRUE(WAIT_FOR(operation->isFinished()));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(bodiesFor(circleModule(), Jxq::kPostsCmd).size(), 1u);
}

// The gate has to stop each command before its start callback and before any traffic, and has to
// report one failure with code 100.
TEST_F(CircleRequests, TheLoginGateRefusesActionsWithoutSendingWhereTheEditionAsks) {
    runAs(edition::kKesmar);
    // Taking the user model away is what makes the gate close; the edition decides that there is a
    // gate at all.
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    struct Gate {
        const char* name;
        std::function<void(Heard&)> call;
    };
    // The success callback is left null, since none of these calls may reach it. Several use empty
    // parameters, which must not matter because the gate comes first.
    const std::vector<Gate> gated = {
        {"like", [](Heard& h) { Jxq::requestPraiseShare(shareOf("p"), h.start(), nullptr, h.failure()); }},
        {"unlike", [](Heard& h) { Jxq::requestCancelPraiseShare(shareOf("p"), h.start(), nullptr, h.failure()); }},
        {"delete", [](Heard& h) { Jxq::requestRemoveShare(shareOf("p"), h.start(), nullptr, h.failure()); }},
        {"favourite",
         [](Heard& h) { Jxq::requestFavoriteShare(FavoriteShareParams(), h.start(), nullptr, h.failure()); }},
        {"publish", [](Heard& h) { Jxq::requestAddShare(AddShareParams(), h.start(), nullptr, h.failure()); }},
        {"circles", [](Heard& h) { Jxq::requestCircleList(PullCircleParams(), h.start(), nullptr, h.failure()); }},
        {"comment", [](Heard& h) { Jxq::requestCommentShare(CommentShareParams(), h.start(), nullptr, h.failure()); }},
        {"reply to a comment",
         [](Heard& h) { Jxq::requestReplyComment(ReplyShareCommentParams(), h.start(), nullptr, h.failure()); }},
        {"delete a comment",
         [](Heard& h) { Jxq::requestRemoveComment(RemoveShareParams(), h.start(), nullptr, h.failure()); }},
    };
    for (const auto& gate : gated) {
        SCOPED_TRACE(gate.name);
        auto heard = Heard::make();
        gate.call(*heard);
        // Checked right after the call without waiting: the refusal is delivered before the call
        // returns.
        EXPECT_EQ(heard->starts, 0);
        EXPECT_EQ(heard->failures, 1);
        EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "请先登录再操作此功能:100");
    }
    auto covers = Heard::make();
    // The covers are requested without a user action, and their refusal reports nothing at all.
    // Neither count can be negative, so a sum of 0 means that both are 0.
    Jxq::requestCircleCovers(covers->start(), nullptr, nullptr, covers->failure());
    EXPECT_EQ(covers->starts + covers->failures, 0) << "the covers are refused in silence";
    WAIT_FOR(nothingUnderWay());
    // Checked once, after all the calls, so a request sent late by any of them is still counted.
    EXPECT_TRUE(backend.requests().empty());
}

namespace {

// A complete comment that reads and is not deleted. Rows spoil one field at a time through the
// extra members.
json commentJson(int64_t id, int64_t minutesAgo, const json& extra = json::object()) {
    json comment = {{"id", id},
                    {"userId", 6001},
                    {"userType", 2},
                    {"userName", "林海"},
                    {"userThumb", "http://127.0.0.1:1/a/6001"},
                    {"dt", circleMinutesAgo(minutesAgo)},
                    {"content", "评论" + std::to_string(id)},
                    {"status", 1}};
    // update() overwrites key by key and keeps a null as a value. {"dt", nullptr} therefore sends
    // a comment with an empty date and does not remove the key.
    if (extra.is_object()) comment.update(extra);
    return comment;
}

// Leaves the date unset unless one is given, so the rows can tell a missing anchor from one that
// was set.
PullShareCommentParams commentPage(const std::string& jxqId, std::optional<int64_t> dtMillis = std::nullopt) {
    PullShareCommentParams params;
    params.size = 10;
    params.jxqId = jxqId;
    params.circleId = 2;
    params.type = 3;
    if (dtMillis) params.dt = platform::Date::fromMillis(*dtMillis);
    return params;
}

// The date and the pull type are arguments here, unlike in mappedPage(), because they are the two
// values in which the comment rows differ.
json mappedCommentPage(const std::string& jxqId, int64_t dt, int pullType) {
    return {{"size", 10}, {"circleId", 2},          {"commentId", 0}, {"id", jxqId},
            {"type", 3},  {"nextPageCommentId", 0}, {"dt", dt},       {"pullType", pullType}};
}

// The comment page callbacks recording the rows (and the newest page's second value).
Jxq::CommentsNewerBlock newerCommentsInto(Heard& h) {
    // Records the second argument next to the rows, so the check can state its value as well.
    return [success = h.successDescribing<json>()](const std::vector<std::shared_ptr<JXQCommentRow>>& rows,
                                                   int64_t second) {
        success(json{{"rows", json::parse(describe(rows))}, {"second", second}});
    };
}

// A missing comment is recorded as null and not dereferenced, so the check reports the difference.
ResultBlock<Jxq::SentComment> sentInto(Heard& h) {
    return [success = h.successDescribing<json>()](const Jxq::SentComment& sent) {
        success(json{{"comment", sent.comment ? sent.comment->toDictionary() : json()}, {"count", sent.count}});
    };
}

// An entry without an id becomes -1, which no comment here has, so it cannot pass for a kept one.
std::vector<int64_t> commentIdsOf(const json& rows) {
    std::vector<int64_t> ids;
    for (const auto& row : rows) ids.push_back(row.value("commentId", int64_t{-1}));
    return ids;
}

// The old text marks a row as stored beforehand. The post is an argument because the same comment
// id may be stored under two posts.
void storeComment(const std::string& jxqId, int64_t commentId, int64_t minutesAgo) {
    JXQCommentRow row;
    row.jxqId = jxqId;
    row.commentId = commentId;
    row.userId = 6001;
    row.userName = "林海";
    row.dt = platform::Date::fromMillis(circleMinutesAgo(minutesAgo));
    row.content = "旧评论";
    ASSERT_TRUE(JXQCommentTable::sharedJXQCommentTable()->inserComment(row));
}

}  // namespace

TEST_F(CircleRequests, CommentCommandsSendTheirKeysAndDeliverTheRowsTheScreensShow) {
    // A comment written here is put together from the current role and not from the reply, so the
    // role gets a name and a picture that the checks can recognise.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) {
        r.roleName = "王晓岚";
        r.avatarThumb = "http://127.0.0.1:1/a/5001";
    });
    // Of five entries, 31 and 34 are to be kept. 32 is deleted, one has no id, and 33 has an empty
    // date. 34 also answers somebody, which adds the two responder fields.
    const json page = {{"items", json::array({commentJson(31, 5), commentJson(32, 9, {{"status", 2}}),
                                              json{{"content", "没有编号"}}, commentJson(33, 12, {{"dt", nullptr}}),
                                              commentJson(34, 20, {{"responder", "王晓岚"}, {"responderId", 5001}})})}};
    // The spaces around the text and the face in it are there to show that the content is neither
    // trimmed nor converted, unlike the content of a post.
    CommentShareParams comment;
    comment.shareId = "971003";
    comment.circleId = 2;
    comment.content = " 明天带[微笑] ";
    ReplyShareCommentParams answer;
    answer.circleId = 2;
    // The post's id is a number here and a text when commenting. The requests must keep that
    // difference.
    answer.shareId = 971003;
    answer.content = "要带";
    answer.commentId = 31;
    // Comment 42 is what the three deletion rows below store and remove.
    RemoveShareParams removal;
    removal.commentId = 42;
    removal.circleId = 1;
    JXQCommentDetailsParams details;
    details.circleId = 2;
    details.commentId = 31;
    details.shareId = 971003;
    JXQPullPariseParams likers;
    likers.pullType = 2;
    likers.size = 20;
    likers.circleId = 1;
    likers.shareId = 970001;
    // 1234 ms has a fraction of a second, so a date sent in whole seconds would not match.
    likers.dt = platform::Date::fromMillis(1234);

    run({
        // ---- Comment pages (10049) ----
        {.name = "a newer page sends dt 0 and pull type 1 before the common keys and keeps readable undeleted "
                 "comments; its second value is 0",
         .cmd = Jxq::kCommentsCmd,
         .reply = page,
         .call =
             [](Heard& h) {
                 // An anchor of 99 is given on purpose. A newer page starts from the top and must
                 // send 0 in spite of it.
                 Jxq::requestShareCommentNewerList(commentPage("971003", 99), h.start(), newerCommentsInto(h),
                                                   h.failure());
             },
         .own = mappedCommentPage("971003", 0, 1),
         .check =
             [](const json& value) {
                 EXPECT_EQ(value["second"], 0);
                 const json& rows = value["rows"];
                 // An undated comment is dropped, whereas an undated post is kept. Stored comments
                 // are put in order by their date.
                 EXPECT_EQ(commentIdsOf(rows), (std::vector<int64_t>{31, 34}))
                     << "deleted, id-less and undated comments are left out";
                 EXPECT_EQ(rows[0]["jxqId"], "971003");
                 EXPECT_EQ(rows[0]["userName"], "林海");
                 EXPECT_EQ(rows[0]["content"], "评论31");
                 EXPECT_EQ(rows[1]["responder"], "王晓岚");
                 EXPECT_EQ(rows[1]["responderId"], 5001);
             }},
        {.name = "a page whose comments are all deleted is an empty list, not a failure",
         .cmd = Jxq::kCommentsCmd,
         .reply = {{"items", json::array({commentJson(1, 1, {{"status", 2}}), commentJson(2, 2, {{"status", 2}})})}},
         .call =
             [](Heard& h) {
                 // Both comments have status 2. The items were there and readable as a list, which
                 // is what separates this page from the failing one in the next row.
                 Jxq::requestShareCommentNewerList(commentPage("5"), h.start(), newerCommentsInto(h), h.failure());
             },
         .own = mappedCommentPage("5", 0, 1),
         .check =
             [](const json& value) {
                 EXPECT_EQ(value, (json{{"rows", json::array()}, {"second", 0}}));
             }},
        {.name = "a page reply without items fails with 5",
         .cmd = Jxq::kCommentsCmd,
         .call =
             [](Heard& h) {
                 // For comments the items are required: a reply without them fails with code 5,
                 // although a post page without them counts as empty.
                 Jxq::requestShareCommentNewerList(commentPage("5"), h.start(), newerCommentsInto(h), h.failure());
             },
         .own = mappedCommentPage("5", 0, 1),
         .failure = "数据加载失败:5"},
        {.name = "an older page sends its anchor in milliseconds and pull type 2",
         .cmd = Jxq::kCommentsCmd,
         .reply = page,
         .call =
             [](Heard& h) {
                 // The 7 ms on top of whole minutes show that the anchor is sent to the
                 // millisecond.
                 Jxq::requestShareCommentOlderList(commentPage("971003", circleMinutesAgo(3) + 7), h.start(),
                                                   h.successDescribing<std::vector<std::shared_ptr<JXQCommentRow>>>(),
                                                   h.failure());
             },
         .own = mappedCommentPage("971003", circleMinutesAgo(3) + 7, 2),
         .check =
             [](const json& rows) {
                 EXPECT_EQ(commentIdsOf(rows), (std::vector<int64_t>{31, 34}));
             }},
        {.name = "an older page without an anchor sends 0",
         .cmd = Jxq::kCommentsCmd,
         .reply = {{"items", json::array()}},
         .call =
             [](Heard& h) {
                 // The second argument of commentPage() is left out, so the date is unset, and the
                 // request carries a 0 rather than no key.
                 Jxq::requestShareCommentOlderList(commentPage("971003"), h.start(),
                                                   h.successDescribing<std::vector<std::shared_ptr<JXQCommentRow>>>(),
                                                   h.failure());
             },
         .own = mappedCommentPage("971003", 0, 2),
         .check = [](const json& rows) { EXPECT_EQ(rows, json::array()); }},
        {.name = "a server refusal of a page reaches the caller with its state and text",
         .cmd = Jxq::kCommentsCmd,
         .rawReply = envelope(3, "动态已删除", Jxq::kCommentsCmd),
         .call =
             [](Heard& h) {
                 Jxq::requestShareCommentNewerList(commentPage("5"), h.start(), newerCommentsInto(h), h.failure());
             },
         .own = mappedCommentPage("5", 0, 1),
         .failure = "动态已删除:3"},

        // ---- Writing, replying and deleting (10043, 10044, 10047) ----
        {.name = "a written comment is made here for the role with the reply's id and count, its text as typed",
         .cmd = Jxq::kCommentCmd,
         .reply = {{"id", 77}, {"count", 5}},
         .call = [&](Heard& h) { Jxq::requestCommentShare(comment, h.start(), sentInto(h), h.failure()); },
         .own = {{"id", "971003"}, {"circleId", 2}, {"content", " 明天带[微笑] "}},
         .check =
             [](const json& value) {
                 // The count is taken from the reply as it is and not worked out from the comments
                 // on hand.
                 EXPECT_EQ(value["count"], 5);
                 const json& row = value["comment"];
                 EXPECT_EQ(row["commentId"], 77);
                 EXPECT_EQ(row["jxqId"], "971003");
                 EXPECT_EQ(row["userId"], 5001);
                 EXPECT_EQ(row["userType"], 1);
                 EXPECT_EQ(row["userName"], "王晓岚");
                 EXPECT_EQ(row["userThumb"], "http://127.0.0.1:1/a/5001");
                 EXPECT_EQ(row["content"], " 明天带[微笑] ") << "no face conversion, no trimming";
                 EXPECT_EQ(row["responder"], "");
                 EXPECT_EQ(row["responderId"], 0);
                 // The date is read back through the model, so the check does not depend on how a
                 // date is written in a dictionary.
                 auto written = modelFromDictionary<JXQCommentRow>(row);
                 ASSERT_TRUE(written && written->dt);
                 // The reply brings no date, so the comment gets the current one, which the test's
                 // clock fixes to an exact value.
                 EXPECT_EQ(written->dt->millisSince1970(), kCircleNowMillis) << "dated now";
             },
         .effect = [] { EXPECT_TRUE(rowsOf("jxqComment").empty()) << "nothing is stored"; }},
        {.name = "a written comment whose reply has no id fails with 5",
         .cmd = Jxq::kCommentCmd,
         .reply = {{"count", 5}},
         .call = [&](Heard& h) { Jxq::requestCommentShare(comment, h.start(), sentInto(h), h.failure()); },
         .own = {{"id", "971003"}, {"circleId", 2}, {"content", " 明天带[微笑] "}},
         .failure = "数据加载失败:5"},
        {.name = "a reply to a comment sends the post as a number and gets the new id as text",
         .cmd = Jxq::kReplyCommentCmd,
         .reply = {{"id", 88}},
         .call =
             [&](Heard& h) {
                 // The id reaches the caller as the text "88". The recorded text is parsed as JSON
                 // before the check, which turns it into the number 88 there.
                 Jxq::requestReplyComment(answer, h.start(), h.successDescribing<std::string>(), h.failure());
             },
         .own = {{"circleId", 2}, {"id", 971003}, {"content", "要带"}, {"commentId", 31}},
         .check = [](const json& id) { EXPECT_EQ(id, 88); }},
        {.name = "a reply to a comment without an id in its reply fails with 5",
         .cmd = Jxq::kReplyCommentCmd,
         .reply = {{"id", ""}},
         .call =
             [&](Heard& h) {
                 // An empty id counts as no id, so it is a failure and does not reach the caller
                 // as an empty text.
                 Jxq::requestReplyComment(answer, h.start(), h.successDescribing<std::string>(), h.failure());
             },
         .own = {{"circleId", 2}, {"id", 971003}, {"content", "要带"}, {"commentId", 31}},
         .failure = "数据加载失败:5"},
        {.name = "deleting comment 42 removes its stored rows and hands on the envelope",
         .cmd = Jxq::kRemoveCommentCmd,
         .setup =
             [] {
                 // Comment 42 is stored under two posts and both rows have to go: the deletion
                 // looks at the comment id alone. 43 shares a post with one of them and stays.
                 storeComment("p1", 42, 3);
                 storeComment("p2", 42, 4);
                 storeComment("p1", 43, 5);
             },
         .call =
             [&](Heard& h) {
                 Jxq::requestRemoveComment(removal, h.start(), h.successDescribing<std::shared_ptr<RootModel>>(),
                                           h.failure());
             },
         .own = {{"id", 42}, {"circleId", 1}},
         .check = [](const json& envelope) { EXPECT_EQ(envelope["state"], 1); },
         .effect = [] { EXPECT_EQ(rowsOf("jxqComment").size(), 1u) << "the other comment stays"; }},
        {.name = "deleting comment 42 removes its rows even when the envelope does not read",
         .cmd = Jxq::kRemoveCommentCmd,
         .rawReply = json{{"state", 1}},
         .setup = [] { storeComment("p1", 42, 3); },
         .call =
             [&](Heard& h) {
                 // The stored rows go once the server has not refused, before the envelope is read
                 // for the caller. A failure reported with code 5 therefore does not mean that the
                 // comment is still stored.
                 Jxq::requestRemoveComment(removal, h.start(), h.successDescribing<std::shared_ptr<RootModel>>(),
                                           h.failure());
             },
         .own = {{"id", 42}, {"circleId", 1}},
         .failure = "数据加载失败:5",
         .effect = [] { EXPECT_TRUE(rowsOf("jxqComment").empty()); }},
        {.name = "a refused deletion keeps the stored rows",
         .cmd = Jxq::kRemoveCommentCmd,
         .rawReply = envelope(0, "不能删除", Jxq::kRemoveCommentCmd),
         .setup = [] { storeComment("p1", 42, 3); },
         .call =
             [&](Heard& h) {
                 // State 0 is a refusal, and here the row must stay, since the comment still
                 // exists on the server.
                 Jxq::requestRemoveComment(removal, h.start(), h.successDescribing<std::shared_ptr<RootModel>>(),
                                           h.failure());
             },
         .own = {{"id", 42}, {"circleId", 1}},
         .failure = "不能删除:0",
         .effect = [] { EXPECT_EQ(rowsOf("jxqComment").size(), 1u); }},

        // ---- One comment and the likers (100418, 100417) ----
        {.name = "a comment's details send the mapped keys after the common ones and read the reply as a comment",
         .cmd = Jxq::kCommentDetailsCmd,
         .reply = commentJson(31, 2),
         .call =
             [&](Heard& h) {
                 // The mapped keys come after the common ones here, unlike in the comment pages
                 // and the deletion.
                 Jxq::requestCommentDetails(details, h.start(), h.successDescribing<std::shared_ptr<JXQCommentModel>>(),
                                            h.failure());
             },
         .own = {{"circleId", 2}, {"commentId", 31}, {"id", 971003}},
         .ownLast = true,
         .check = [](const json& one) { EXPECT_EQ(one["id"], 31); }},
        {.name = "details without the comment's id fail with 5",
         .cmd = Jxq::kCommentDetailsCmd,
         .call =
             [&](Heard& h) {
                 // The reply is an empty envelope; without an id no comment can be made from it,
                 // whatever id was asked for.
                 Jxq::requestCommentDetails(details, h.start(), h.successDescribing<std::shared_ptr<JXQCommentModel>>(),
                                            h.failure());
             },
         .own = {{"circleId", 2}, {"commentId", 31}, {"id", 971003}},
         .ownLast = true,
         .failure = "数据加载失败:5"},
        {.name = "the likers of a post: their page keys and dt in milliseconds, unreadable entries left out",
         .cmd = Jxq::kLikersCmd,
         .reply = {{"items", json::array({{{"userId", 6001}, {"userName", "林海"}}, "不是人", {{"userId", 6002}}})}},
         .call =
             [&](Heard& h) {
                 // The circle and the post go out under the same keys as elsewhere, next to the
                 // page's size and pull type.
                 Jxq::requestPraiseList(likers, h.start(),
                                        h.successDescribing<std::vector<std::shared_ptr<JXQPraiseModel>>>(),
                                        h.failure());
             },
         .own = {{"pullType", 2}, {"size", 20}, {"circleId", 1}, {"id", 970001}, {"dt", 1234}},
         .check =
             [](const json& users) {
                 // A text among the entries is dropped, while user 6002, who has an id but no
                 // name, is kept.
                 ASSERT_EQ(users.size(), 2u);
                 EXPECT_EQ(users[0]["userName"], "林海");
             }},
        {.name = "likers without items are an empty list",
         .cmd = Jxq::kLikersCmd,
         .call =
             [&](Heard& h) {
                 // The same kind of reply that fails a comment page gives an empty list here, so a
                 // post without likes needs no special handling by the caller.
                 Jxq::requestPraiseList(likers, h.start(),
                                        h.successDescribing<std::vector<std::shared_ptr<JXQPraiseModel>>>(),
                                        h.failure());
             },
         .own = {{"pullType", 2}, {"size", 20}, {"circleId", 1}, {"id", 970001}, {"dt", 1234}},
         .check = [](const json& users) { EXPECT_EQ(users, json::array()); }},
    });
}

TEST_F(CircleRequests, StoredCommentsComeNewestFirstByDateAndDirection) {
    auto table = JXQCommentTable::sharedJXQCommentTable();
    // Comments 101 to 105 are 10 to 50 minutes old, so a higher id means an older comment. An
    // order by id would therefore not pass for an order by date, newest first.
    for (int64_t i = 1; i <= 5; ++i) storeComment("p1", 100 + i, i * 10);
    // Newer than all the others but under another post, so it would come first in any result that
    // forgot to ask for the post.
    storeComment("p2", 200, 1);
    JXQCommentRow again;
    again.jxqId = "p1";
    // The same post, id and date as the first comment, with another text: storing it must change
    // that row and leave the order as it was.
    again.commentId = 101;
    again.dt = platform::Date::fromMillis(circleMinutesAgo(10));
    again.content = "改过的评论";
    again.parentComments = 3;
    ASSERT_TRUE(table->inserComment(again)) << "a row with counts the table has no column for is stored all the same";
    auto ids = [](const std::vector<std::shared_ptr<JXQCommentRow>>& rows) {
        std::vector<int64_t> out;
        for (const auto& row : rows) out.push_back(row->commentId);
        return out;
    };
    // This is exactly the date of comment 103. Neither direction returns it, so paging from a
    // shown comment does not repeat it.
    const auto anchor = platform::Date::fromMillis(circleMinutesAgo(30));
    // With true the comments newer than the anchor come, with false the older ones. Both come
    // newest first, and a limit of 0 means no limit.
    EXPECT_EQ(ids(table->getCommentByJxqId("p1", anchor, true, 0)), (std::vector<int64_t>{101, 102}));
    EXPECT_EQ(ids(table->getCommentByJxqId("p1", anchor, false, 0)), (std::vector<int64_t>{104, 105}));
    // Without an anchor the newest comments are taken, and the limit cuts the list after two.
    EXPECT_EQ(ids(table->getCommentByJxqId("p1", std::nullopt, false, 2)), (std::vector<int64_t>{101, 102}));
    EXPECT_EQ(ids(Jxq::generateJxqCommentArrayById("p1")), (std::vector<int64_t>{101, 102, 103, 104, 105}));
    EXPECT_EQ(table->getCommentByJxqId("p1", std::nullopt, false, 0)[0]->content, "改过的评论")
        << "the same post and comment id is updated, not added";
    // The flag is set directly in the database. The row stays stored, but the list built for the
    // screens has to leave it out.
    ASSERT_TRUE(
        DBHelper::sharedDBHelper()->imp()->excuteSql("UPDATE jxqComment SET isDelete = 1 WHERE commentId = '103'"));
    EXPECT_EQ(ids(Jxq::generateJxqCommentArrayById("p1")), (std::vector<int64_t>{101, 102, 104, 105}));
    // The id is given as a text although the rows hold a number. This removes the row itself, and
    // 103 stays hidden as before.
    ASSERT_TRUE(table->deleteCommentByCommentId("102"));
    EXPECT_EQ(ids(Jxq::generateJxqCommentArrayById("p1")), (std::vector<int64_t>{101, 104, 105}));
    // The other post's comment has outlasted the update, the flag and the deletion, so none of
    // them reached beyond its target.
    EXPECT_EQ(ids(Jxq::generateJxqCommentArrayById("p2")), (std::vector<int64_t>{200}));
}
