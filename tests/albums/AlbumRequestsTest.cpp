// Every album command over real HTTP against the loopback back end in the
// edition's envelope, in this edition and in "PennarollForKm" (numbers with
// a leading 1, the host's dictionary in place of the common parameters):
// the body each sends (its own keys before or after the common ones, and
// which of them wins), the uploads before the upload command, the value or
// failure it reports, what it leaves in the photo cache and the
// notifications it posts.
#include <nlohmann/json.hpp>

#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "data/HttpTransport.h"
#include "data/RootModel.h"
#include "data/SqlDatabase.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/albums/AlbumFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using A = AlbumModuleData;
using Heard = Outcome<std::string>;

// One row of the table that runIn works through. Rows are written with designated initializers,
// which C++ requires in declaration order, so moving or inserting a member here means checking the
// rows in cases(). `call` must be set in each row: it has no default, and calling an empty
// std::function throws std::bad_function_call. The other defaults describe a command that is sent
// once, uploads nothing and succeeds.
struct AlbumCase {
    const char* name;
    // runIn turns this into the number actually sent, so a row stays the same for both editions.
    int64_t cmd;                  // this edition's number
    json reply = json::object();  // the reply's members besides the envelope
    std::function<void()> setup = nullptr;
    std::function<void(Heard&)> call;
    // The request's own keys: before the common parameters, and after them
    // (which replace common keys of the same name).
    json before = json::object();
    // Only a key that also exists among the common parameters can tell `before` from `after`. For
    // classId the choice decides the value expected in the body; for a key such as photoId, which
    // the host's dictionary lacks, both places give the same expectation there.
    json after = json::object();
    // False means that no body at all may arrive for the command; true means exactly one.
    bool sent = true;
    // Counts the uploads that were attempted, a refused one included: the row whose second picture
    // is refused expects 2.
    int uploads = 0;
    // An empty text means that success is expected. Otherwise the failure text and code are joined
    // with a colon, so "数据加载失败:5" stands for that text with code 5.
    std::string failure = "";  // "text:code" when it fails
    // Gets the success value parsed back from its recorded JSON text. It is skipped for failing
    // rows and when the success block did not run exactly once.
    std::function<void(const json& value)> check = nullptr;
    // Runs last, after background work has settled, and for failing rows too, so a row can also
    // state that a failure left the cache alone.
    std::function<void()> effect = nullptr;
};

// A success block that records the value as JSON text.
template <class T>
ResultBlock<T> recording(Heard& h) {
    // runIn feeds the recorded text to json::parse, so it has to be a valid JSON document. Numbers
    // and strings are therefore wrapped in json first: the ids text 51,52,53 taken raw would not
    // parse, while as a JSON string it does.
    if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, std::string>) {
        auto described = h.successDescribing<json>();
        return [described](const T& value) { described(json(value)); };
    } else {
        return h.successDescribing<T>();
    }
}

// P has to be named by the caller, since it cannot be deduced from a lambda. Naming it also lets
// the generic `auto& p` lambdas convert to std::function<void(P&)>. The fill function runs before
// make returns, so it may capture locals by reference.
template <class P>
std::shared_ptr<P> make(const std::function<void(P&)>& fill) {
    auto params = std::make_shared<P>();
    fill(*params);
    return params;
}

}  // namespace

// Fixture that holds the command table and the loop that plays it. cases() builds rows that do not
// depend on an edition, and runIn plays them in a named edition, translating the command number
// and working out the expected body. The tests after the first two skip the table and check what
// it cannot show: the order of notifications, the sign-in gate, and details requests that overlap
// with each other or with a held database.
class AlbumRequests : public AlbumTest {
protected:
    // The host's dictionary of "PennarollForKm" (the teacher's own ids).
    static json editionUser() {
        // Serves twice: as the input of setupUserInfo and as the common part of each expected body
        // in that edition. A member changed here changes both sides together. The user id is the
        // teacher's, so rows that expect kTeacherId as the viewed user hold in both editions.
        return {{"areaAbb", "tz"}, {"userId", kTeacherId}, {"userType", 1}, {"classId", 4001}, {"token", "km-1"}};
    }

    // Plays the rows in order within one signed-in session. The cache tables, the upload counter
    // and the recorded requests start afresh for each row, but the current role does not: a row
    // that changes it affects the rows after it. A failing ASSERT here returns from runIn and
    // skips the remaining rows, whereas a failing EXPECT lets the loop go on.
    void runIn(const std::string& edition, const std::vector<AlbumCase>& cases) {
        runAs(edition);
        const bool km = edition == "PennarollForKm";
        if (km) A::setupUserInfo(editionUser());
        serveUploads();
        for (const AlbumCase& row : cases) {
            // Adds the edition and the row's name to any failure message, because all rows share
            // the same assertion lines.
            SCOPED_TRACE(edition + ": " + row.name);
            // Both tables are emptied so that the ids and read marks a row finds can only come
            // from its own setup and call.
            ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->excuteSql("DELETE FROM albumPhoto"));
            ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->excuteSql("DELETE FROM photoInterationReadState"));
            const int64_t sentCmd = A::commandNumber(row.cmd);
            // The prefix is put on as text, not added as a number: 10051 becomes 110051 and 100510
            // becomes 1100510.
            EXPECT_EQ(sentCmd, km ? std::stoll("1" + std::to_string(row.cmd)) : row.cmd);
            json body = envelope(1, "ok", sentCmd);
            // The reply's members are laid over the success envelope at the top level, next to its
            // own members. A row without a reply gets the bare envelope, which is how the missing
            // id of 10058 is produced.
            body.update(row.reply);
            // Registered again for each row, since several rows share a command but need different
            // replies, such as the three of 10054.
            backend.on(commandRoute(albumModule(), sentCmd), Reply{.body = body.dump()});
            // This has to come before the row's setup: the row with the refused picture calls
            // reset(2) there, and a later plain reset would undo it.
            uploads->reset();
            if (row.setup) row.setup();
            // Cleared after the setup, so that the bodies counted below come from the call alone.
            backend.clearRequests();

            auto heard = Heard::make();
            row.call(*heard);
            ASSERT_TRUE(waitFor(*heard));
            // The caller's block may run while cache work is still going on. Without this wait the
            // effect checks could read the tables too early.
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(heard->blocksOnMain);
            // Holds for failing rows as well: the start block runs once even when an upload is
            // refused and the command is never sent.
            EXPECT_EQ(heard->starts, 1);
            if (row.failure.empty()) {
                EXPECT_EQ(heard->failures, 0) << heard->text << ":" << heard->code;
                EXPECT_EQ(heard->successes, 1);
                if (row.check && heard->successes == 1) row.check(json::parse(heard->value));
            } else {
                EXPECT_EQ(heard->successes, 0);
                EXPECT_EQ(heard->failures, 1);
                EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), row.failure);
            }
            EXPECT_EQ(uploads->count(), row.uploads);
            // Looked up under the number that was sent, so a request that went out under the other
            // edition's number would show up as a missing body.
            auto bodies = bodiesFor(albumModule(), sentCmd);
            ASSERT_EQ(bodies.size(), row.sent ? 1u : 0u);
            if (row.sent) {
                // Rebuilds the body in layers, where each later layer replaces keys of the same
                // name. Take the 100512 row with classId 4777 in `before`: in PennarollForKm the
                // host's dictionary puts 4001 over it, and with an empty `after` 4001 is what must
                // arrive. In the first 10051 row classId 0 sits in `after`, so it replaces the
                // common value.
                json expected = row.before;
                if (km) {
                    expected.update(editionUser());
                    // The host's dictionary has no cmd, so the number is added by hand here; in
                    // the other branch the helper receives the command number.
                    expected["cmd"] = sentCmd;
                } else {
                    // Called after the request has been made, so it sees a role that the row
                    // itself changed. The common part comes from the application's own helper,
                    // which means this comparison checks how keys are layered, not whether the
                    // helper's values are right.
                    NetworkHelper::insertUserInfoToDictionary(expected, row.cmd);
                }
                expected.update(row.after);
                // Compares whole objects: an extra, missing or differently typed member fails the
                // row, while the order of keys plays no part.
                EXPECT_EQ(bodies[0], expected);
            }
            if (row.effect) row.effect();
        }
    }

    // Builds a new table at each call, so the two editions share no parameter objects. Within one
    // table the rows do share them, and a request that modified its parameters would disturb later
    // rows. One row captures `this`, so the table must not outlive the fixture.
    std::vector<AlbumCase> cases() {
        auto byDate = make<PhotoListParams>([](auto& p) {
            p.type = 1;
            p.page = 2;
            p.size = 2;
            p.classId = 4001;
        });
        // `type` is left unset, yet dayKeys expects type 1 in the body. The date is 86,400,000 ms,
        // one day, before the fixture's now.
        auto ofDay = make<PhotoListByDateParams>([](auto& p) {
            p.dt = platform::Date::fromMillis(kAlbumNowMillis - 86'400'000);
            p.page = 1;
            p.size = 12;
            p.classId = 4001;
        });
        auto ofPerson = make<PhotoListByUserParams>([](auto& p) {
            p.viewUserId = 6101;
            p.viewUserType = 2;
            p.type = 1;
            p.page = 1;
            p.size = 80;
            p.classId = 4001;
        });
        auto comments = make<PhotoCommentParams>([](auto& p) {
            p.photoId = 42;
            p.pullType = 2;
            p.size = 20;
            p.dt = platform::Date::fromMillis(kAlbumNowMillis - 60'000);
        });
        // No commentId is given; the rows that use this expect the body to carry it as 0 all the
        // same.
        auto comment = make<CommentPhotoParams>([](auto& p) {
            p.photoId = 42;
            p.content = "真好看";
        });
        auto uncomment = make<DeletePhotoCommentParams>([](auto& p) {
            p.photoId = 42;
            p.commentId = 9;
        });
        // Fewer descriptions than pictures, on purpose for the pairing check: the first picture
        // gets 春游 and the other two must be sent with an empty description. studentId stays unset
        // and is expected as 0.
        auto threePictures = make<UploadAlbumPhotoParams>([](auto& p) {
            p.photos = {picture(), picture(), picture()};
            p.descs = {"春游"};
            p.shareType = 1;
            p.classId = 4001;
        });
        auto newestInteractions = make<MyInterationParams>([](auto& p) {
            p.type = 1;
            p.pullType = 1;
            p.size = 20;
            p.classId = 4001;
        });
        // Copies the whole parameter object before changing it, so newestInteractions keeps its
        // pull type and its missing date for the row that depends on them.
        auto olderInteractions = make<MyInterationParams>([&](auto& p) {
            p = *newestInteractions;
            p.pullType = 2;
            p.dt = platform::Date::fromMillis(kAlbumNowMillis - 120'000);
        });
        const json dayKeys = {
            {"classId", 4001}, {"page", 1}, {"size", 12}, {"type", 1}, {"dt", kAlbumNowMillis - 86'400'000}};
        // A copy with two more keys: the own-day request takes the same parameters as the plain
        // one and must add the viewed user itself.
        json myDayKeys = dayKeys;
        myDayKeys["viewUserId"] = kTeacherId;
        myDayKeys["viewUserType"] = 1;
        // -100 marks a photo that is not in the table, so a vanished row cannot pass for a count
        // of 0.
        auto photoCount = [](int64_t id) {
            auto row = AlbumPhotoTable::sharedAlbumPhotoTable()->getPhotoById(id);
            return row ? row->commentCount : -100;
        };
        // Shared by the lambdas of both 10055 rows, which run after this method has returned; a
        // local vector captured by reference would be gone by then. Each of those rows clears it
        // in its setup.
        auto localRow = std::make_shared<std::vector<std::string>>();

        return {
            // ---- Lists and counts ----
            {.name = "10051 with class 0 sends the class id 0 over the role's own",
             .cmd = A::kAlbumListCmd,
             .reply = {{"items",
                        {{{"id", 4001}, {"type", 1}, {"name", "三年级一班"}, {"cover", "http://127.0.0.1:1/c.jpg"}},
                         {{"id", 4002}, {"type", 1}, {"name", "三年级二班"}, {"cover", ""}}}}},
             .call =
                 [](Heard& h) {
                     // Class 0 has to reach the server as 0. Were it treated as not given, the
                     // class id of the common parameters would remain in the body and the
                     // comparison would fail.
                     A::requestAlbumList(0, 1, h.start(),
                                         recording<std::vector<std::shared_ptr<AlbumListItemModel>>>(h), h.failure());
                 },
             .after = {{"type", 1}, {"classId", 0}},
             .check =
                 [](const json& list) {
                     EXPECT_EQ(listIds(list), (std::vector<int64_t>{4001, 4002}));
                 }},
            {.name = "10051 whose album lacks its cover does not map as a whole",
             .cmd = A::kAlbumListCmd,
             .reply = {{"items",
                        {{{"id", 4001}, {"type", 1}, {"name", "三年级一班"}, {"cover", "c"}},
                         {{"id", 6101}, {"type", 2}, {"name", "林小雨"}}}}},
             .call =
                 [](Heard& h) {
                     // The first album is complete, but the second has no cover, and that one gap
                     // fails the entire list with code 5. Photos (10054) and comments (10057)
                     // behave differently: there the bad item is dropped and the rest is
                     // delivered.
                     A::requestAlbumList(4001, 2, h.start(),
                                         recording<std::vector<std::shared_ptr<AlbumListItemModel>>>(h), h.failure());
                 },
             .after = {{"type", 2}, {"classId", 4001}},
             .failure = "数据加载失败:5"},
            {.name = "10052 reads the students' count from studentCount",
             .cmd = A::kCategoryInfoCmd,
             .reply = {{"classCount", 12}, {"studentCount", 7}, {"mineCount", 3}},
             .call =
                 [](Heard& h) {
                     A::requestAlbumCategoryInfo(4001, h.start(), recording<std::shared_ptr<AlbumCategoryInfoModel>>(h),
                                                 h.failure());
                 },
             .after = {{"classId", 4001}},
             .check =
                 [](const json& model) {
                     // The fallback of -1 keeps a member that is missing from the model apart from
                     // one that is 0.
                     EXPECT_EQ(model.value("classCount", -1), 12);
                     EXPECT_EQ(model.value("studentCount", -1), 7);
                     EXPECT_EQ(model.value("mineCount", -1), 3);
                 }},
            {.name = "10053 caches every photo of every day",
             .cmd = A::kPhotoListByDateCmd,
             .reply = {{"items",
                        {{{"dt", albumDateText(60)},
                          {"userId", 5101},
                          {"userType", 1},
                          {"username", "王晓岚"},
                          {"count", 2},
                          {"photos", {photoJson(11), photoJson(12)}}},
                         {{"dt", albumDateText(1500)},
                          {"userId", 5101},
                          {"userType", 1},
                          {"username", "王晓岚"},
                          {"count", 1},
                          {"photos", {photoJson(13)}}}}}},
             .call =
                 [byDate](Heard& h) {
                     A::requestPhotoListByDate(byDate, h.start(),
                                               recording<std::vector<std::shared_ptr<PhotoListByDateModel>>>(h),
                                               h.failure());
                 },
             .after = {{"type", 1}, {"page", 2}, {"size", 2}, {"classId", 4001}},
             .check = [](const json& days) { ASSERT_EQ(days.size(), 2u); },
             .effect =
                 [] {
                     // Photos 11 and 12 belong to the first day and 13 to the second, so all three
                     // show that caching does not stop at the first group.
                     EXPECT_EQ(idsIn("albumPhoto"), (std::vector<int64_t>{11, 12, 13}));
                 }},
            {.name = "10054 of a day leaves out a photo that does not map and caches the others",
             .cmd = A::kMorePhotoListCmd,
             .reply = {{"items", {photoJson(21), {{"id", {{"not", "a number"}}}}, photoJson(22)}}},
             .call =
                 [ofDay](Heard& h) {
                     A::requestMorePhotoListByDate(
                         ofDay, h.start(), recording<std::vector<std::shared_ptr<AlbumPhotoModel>>>(h), h.failure());
                 },
             .after = dayKeys,
             .check =
                 [](const json& photos) {
                     // The middle item has an object where its id should be. It is missing from
                     // both the delivered list and the cache, and the photo after it still gets
                     // through.
                     EXPECT_EQ(listIds(photos), (std::vector<int64_t>{21, 22}));
                 },
             .effect =
                 [] {
                     EXPECT_EQ(idsIn("albumPhoto"), (std::vector<int64_t>{21, 22}));
                 }},
            {.name = "10054 of the user's own day adds the role as the viewed user",
             .cmd = A::kMorePhotoListCmd,
             .reply = {{"items", {photoJson(23)}}},
             .call =
                 [ofDay](Heard& h) {
                     // Passes the same ofDay object as the row above, so the difference in the
                     // body comes from the method called.
                     A::requestMoreMyPhotoListByDate(
                         ofDay, h.start(), recording<std::vector<std::shared_ptr<AlbumPhotoModel>>>(h), h.failure());
                 },
             .after = myDayKeys,
             .effect = [] { EXPECT_EQ(idsIn("albumPhoto"), (std::vector<int64_t>{23})); }},
            {.name = "10054 of a person sends the parameters' keys",
             .cmd = A::kMorePhotoListCmd,
             .reply = {{"items", {photoJson(24, 6101)}}},
             .call =
                 [ofPerson](Heard& h) {
                     A::requestMorePhotoListByUser(
                         ofPerson, h.start(), recording<std::vector<std::shared_ptr<AlbumPhotoModel>>>(h), h.failure());
                 },
             .after =
                 {{"viewUserId", 6101}, {"viewUserType", 2}, {"type", 1}, {"page", 1}, {"size", 80}, {"classId", 4001}},
             .effect = [] { EXPECT_EQ(idsIn("albumPhoto"), (std::vector<int64_t>{24})); }},
            // ---- One photo ----
            {.name = "10055 of a photo not cached hands the local block nothing, then inserts the reply",
             .cmd = A::kPhotoDetailsCmd,
             .reply = photoJson(42),
             .setup = [localRow] { localRow->clear(); },
             .call =
                 [localRow](Heard& h) {
                     A::requestPhotoDetails(
                         42, h.start(),
                         [localRow](const std::shared_ptr<AlbumPhotoRow>& row) {
                             // A null row is recorded as "none", which lets the effect tell a
                             // block that was called with nothing from one that was never called.
                             localRow->push_back(row ? row->toDictionary().dump() : "none");
                         },
                         recording<std::shared_ptr<AlbumPhotoModel>>(h), h.failure());
                 },
             .after = {{"photoId", 42}},
             .check = [](const json& photo) { EXPECT_EQ(photo.value("desc", ""), "照片42"); },
             .effect =
                 [localRow] {
                     // The exact comparison also proves that the local block ran once: a second
                     // call after the insert would add another entry.
                     EXPECT_EQ(*localRow, std::vector<std::string>{"none"});
                     EXPECT_EQ(idsIn("albumPhoto"), (std::vector<int64_t>{42}));
                 }},
            {.name = "10055 of a cached photo shows the cached row, then keeps its pictures and owner",
             .cmd = A::kPhotoDetailsCmd,
             .reply =
                 [] {
                     // The reply differs from the cached photo in both kinds of fields: those the
                     // cache takes over (desc, likeCount, isLike) and those it must keep
                     // (original, userId). A further field can only be checked if its value here
                     // differs from the one photoJson gives.
                     json fresh = photoJson(42, 6101);
                     fresh["desc"] = "改过的描述";
                     fresh["original"] = "http://127.0.0.1:1/other.jpg";
                     fresh["likeCount"] = 5;
                     fresh["isLike"] = 1;
                     return fresh;
                 }(),
             .setup =
                 [localRow] {
                     localRow->clear();
                     // Cached with the owner that photoJson uses by default, which the effect
                     // expects as 5101, against 6101 in the reply.
                     cachePhoto(photoJson(42));
                 },
             .call =
                 [localRow](Heard& h) {
                     A::requestPhotoDetails(
                         42, h.start(),
                         [localRow](const std::shared_ptr<AlbumPhotoRow>& row) {
                             localRow->push_back(row ? row->desc.value_or("?") : "none");
                         },
                         recording<std::shared_ptr<AlbumPhotoModel>>(h), h.failure());
                 },
             .after = {{"photoId", 42}},
             .check = [](const json& photo) { EXPECT_EQ(photo.value("original", ""), "http://127.0.0.1:1/other.jpg"); },
             .effect =
                 [localRow] {
                     // The local block saw the text from before the reply was merged.
                     EXPECT_EQ(*localRow, std::vector<std::string>{"照片42"});
                     auto rows = rowsOf("albumPhoto");
                     ASSERT_EQ(rows.size(), 1u);
                     EXPECT_EQ(rows[0].value("desc", ""), "改过的描述");
                     EXPECT_EQ(rows[0].value("likeCount", 0), 5);
                     EXPECT_EQ(rows[0].value("isLike", 0), 1);
                     // The stored picture and owner survive the merge, although the success block
                     // was handed the model with the reply's other.jpg. What the caller gets and
                     // what the cache keeps therefore differ after this request.
                     EXPECT_EQ(rows[0].value("original", ""), "http://127.0.0.1:1/p42.jpg");
                     EXPECT_EQ(rows[0].value("userId", 0), 5101);
                 }},
            {.name = "10056 of 3, 5 and 8 sends one text, drops the rows and tells the ids first",
             .cmd = A::kDeletePhotosCmd,
             .setup =
                 [] {
                     // Photo 9 is cached but not deleted, so its survival shows that only the
                     // listed rows are dropped.
                     for (int64_t id : {3, 5, 8, 9}) cachePhoto(photoJson(id));
                 },
             .call =
                 [](Heard& h) {
                     A::requestDeletePhoto({3, 5, 8}, h.start(), recording<std::shared_ptr<RootModel>>(h), h.failure());
                 },
             .after = {{"photoIds", "3,5,8"}},
             .effect = [] { EXPECT_EQ(idsIn("albumPhoto"), (std::vector<int64_t>{9})); }},
            {.name = "10057 sends the date in ms before the parameters' keys",
             .cmd = A::kPhotoCommentsCmd,
             .reply =
                 {{"items",
                   {{{"id", 1}, {"userId", 6101}, {"username", "林海"}, {"content", "好"}, {"dt", albumDateText(5)}},
                    {{"id", 2}, {"userId", 6101}}}}},
             .call =
                 [comments](Heard& h) {
                     // The second comment of the reply has only an id and a user id; it is left
                     // out and the request still succeeds, with comment 1 alone.
                     A::requestPhotoComment(comments, h.start(),
                                            recording<std::vector<std::shared_ptr<PhotoCommentModel>>>(h), h.failure());
                 },
             .before = {{"dt", kAlbumNowMillis - 60'000}, {"photoId", 42}, {"pullType", 2}, {"size", 20}},
             .check = [](const json& list) { EXPECT_EQ(listIds(list), (std::vector<int64_t>{1})); }},
            {.name = "10058 with an id raises the cached comment count",
             .cmd = A::kCommentPhotoCmd,
             .reply = {{"id", 77}},
             .setup = [] { cachePhoto(photoJson(42)); },
             .call = [comment](
                         Heard& h) { A::requestCommentPhoto(comment, h.start(), recording<int64_t>(h), h.failure()); },
             .before = {{"photoId", 42}, {"content", "真好看"}, {"commentId", 0}},
             .check = [](const json& id) { EXPECT_EQ(id, 77); },
             .effect = [photoCount] { EXPECT_EQ(photoCount(42), 3); }},
            {.name = "10058 without an id fails with its own text and leaves the count",
             .cmd = A::kCommentPhotoCmd,
             .setup = [] { cachePhoto(photoJson(42)); },
             .call = [comment](
                         Heard& h) { A::requestCommentPhoto(comment, h.start(), recording<int64_t>(h), h.failure()); },
             .before = {{"photoId", 42}, {"content", "真好看"}, {"commentId", 0}},
             .failure = "解释数据出错:5",
             .effect = [photoCount] { EXPECT_EQ(photoCount(42), 2); }},
            {.name = "10059 lowers the count, never below 0",
             .cmd = A::kDeleteCommentCmd,
             .setup =
                 [] {
                     // Starts from 0 so that lowering by one would give -1; the count must stay at
                     // 0. The two rows for adding a comment start from the fixture's 2 and end at
                     // 3 with an id and at 2 without.
                     json photo = photoJson(42);
                     photo["commentCount"] = 0;
                     cachePhoto(photo);
                 },
             .call =
                 [uncomment](Heard& h) {
                     A::requestDeleteComment(uncomment, h.start(), recording<std::shared_ptr<RootModel>>(h),
                                             h.failure());
                 },
             .before = {{"photoId", 42}, {"commentId", 9}},
             .effect = [photoCount] { EXPECT_EQ(photoCount(42), 0); }},
            // ---- Upload ----
            {.name = "100510 uploads three pictures, the one description on the first",
             .cmd = A::kUploadPhotosCmd,
             .reply = {{"ids", "51,52,53"}},
             .call =
                 [threePictures](Heard& h) {
                     // The addresses p1 to p3 and t1 to t3 in the expected body follow the order
                     // of the pictures, so each description has to stay with its own picture.
                     A::requestUploadPhotos(threePictures, h.start(), recording<std::string>(h), h.failure());
                 },
             .before = {{"photos",
                         {{{"original", "http://127.0.0.1:1/p1"}, {"thumb", "http://127.0.0.1:1/t1"}, {"desc", "春游"}},
                          {{"original", "http://127.0.0.1:1/p2"}, {"thumb", "http://127.0.0.1:1/t2"}, {"desc", ""}},
                          {{"original", "http://127.0.0.1:1/p3"}, {"thumb", "http://127.0.0.1:1/t3"}, {"desc", ""}}}}},
             .after = {{"classId", 4001}, {"studentId", 0}, {"shareType", 1}},
             .uploads = 3,
             .check = [](const json& ids) { EXPECT_EQ(ids, "51,52,53"); }},
            {.name = "100510 whose second picture is refused stops there and sends no command",
             .cmd = A::kUploadPhotosCmd,
             .setup = [this] { uploads->reset(2); },
             .call =
                 [threePictures](Heard& h) {
                     // Picture 1 is accepted, picture 2 refused, and picture 3 never tried, hence
                     // two uploads. The caller hears one failure and the command does not go out.
                     A::requestUploadPhotos(threePictures, h.start(), recording<std::string>(h), h.failure());
                 },
             .sent = false,
             .uploads = 2,
             .failure = "上传图片失败:0"},
            // ---- Interactions, likes, deletion, edit ----
            {.name = "100511 without a date sends 0 and reads the read marks by photo",
             .cmd = A::kMyInteractionCmd,
             .reply = {{"items",
                        {{{"photoId", 42}, {"responderType", 2}, {"responder", "林海"}, {"dt", albumDateText(3)}},
                         {{"photoId", 43}, {"responderType", 2}, {"dt", albumDateText(4)}}}}},
             .setup = [] { A::setReadPhotoInteration(42, platform::Date::fromMillis(kAlbumNowMillis - 999'000)); },
             .call =
                 [newestInteractions](Heard& h) {
                     A::requestMyInteraction(
                         newestInteractions, h.start(),
                         [described = h.successDescribing<json>()](
                             const std::vector<std::shared_ptr<PhotoMyInteractionModel>>& list) {
                             // Records only the read marks, not the models. Photo 42 was marked in
                             // the setup and 43 was not, which gives [true,false] in the order of
                             // the reply.
                             json marks = json::array();
                             for (const auto& item : list) marks.push_back(item->isRead);
                             described(marks);
                         },
                         h.failure());
                 },
             .before = {{"dt", 0}},
             .after = {{"type", 1}, {"pullType", 1}, {"size", 20}, {"classId", 4001}},
             .check = [](const json& marks) { EXPECT_EQ(marks, json::parse("[true,false]")); }},
            {.name = "100511 with a date sends it in ms and keeps it out of the later keys",
             .cmd = A::kMyInteractionCmd,
             .call =
                 [olderInteractions](Heard& h) {
                     // Here the date appears among the early keys only. If the parameters' own
                     // keys repeated it later in another form, that form would replace the number
                     // of milliseconds and the body would differ.
                     A::requestMyInteraction(olderInteractions, h.start(),
                                             recording<std::vector<std::shared_ptr<PhotoMyInteractionModel>>>(h),
                                             h.failure());
                 },
             .before = {{"dt", kAlbumNowMillis - 120'000}},
             .after = {{"type", 1}, {"pullType", 2}, {"size", 20}, {"classId", 4001}}},
            {.name = "100512 lets the common class id win over its own",
             .cmd = A::kPhotoFavourCmd,
             .call =
                 [](Heard& h) {
                     // The change outlasts this row, and the rows after it run with class 4777.
                     // Their expectations still hold because the common part is worked out anew
                     // for each row: from the helper in this edition, from the fixed dictionary in
                     // the other.
                     QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) { r.classId = 4777; });
                     A::requestPhotoFavour(42, true, h.start(), recording<std::shared_ptr<RootModel>>(h), h.failure());
                 },
             .before = {{"classId", 4777}, {"photoId", 42}, {"like", 1}}},
            {.name = "100512 taking a like back sends 0",
             .cmd = A::kPhotoFavourCmd,
             .call =
                 [](Heard& h) {
                     A::requestPhotoFavour(42, false, h.start(), recording<std::shared_ptr<RootModel>>(h), h.failure());
                 },
             .before = {{"photoId", 42}, {"like", 0}}},
            {.name = "100513 keeps the cached row",
             .cmd = A::kDeleteSinglePhotoCmd,
             .setup = [] { cachePhoto(photoJson(42)); },
             .call =
                 [](Heard& h) {
                     // Unlike requestDeletePhoto, this leaves the cache alone, so a caller that
                     // wants the row gone has to remove it itself.
                     A::requestDeleteSinglePhoto(42, h.start(), recording<std::shared_ptr<RootModel>>(h), h.failure());
                 },
             .before = {{"photoId", 42}},
             .effect = [] { EXPECT_EQ(idsIn("albumPhoto"), (std::vector<int64_t>{42})); }},
            {.name = "100514 sends the description",
             .cmd = A::kEditPhotoCmd,
             .call =
                 [](Heard& h) {
                     A::requestEditPhoto(42, "运动会", h.start(), recording<std::shared_ptr<RootModel>>(h),
                                         h.failure());
                 },
             .before = {{"photoId", 42}, {"desc", "运动会"}}},
        };
    }
};

// Command numbers go out unchanged here, and the common parameters come from NetworkHelper.
TEST_F(AlbumRequests, EveryCommandSendsItsKeysInThisEdition) {
    runIn("QuvTarsel", cases());
}

TEST_F(AlbumRequests, EveryCommandSendsItsKeysWithTheLeadingOneAndTheHostsDictionary) {
    runIn("PennarollForKm", cases());
    // After the run the current role must carry the id and area from the host's dictionary. Only
    // these two are checked; the class id was changed by one of the rows.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    ASSERT_TRUE(role);
    EXPECT_EQ(role->roleId, kTeacherId);
    EXPECT_EQ(role->areaAbb, "tz");
}

// The two deletions differ in order: the one for several photos posts before the caller's success
// block, the single one after it. Listeners and callers can rely on either, so swapping them in
// the code under test is a change of behaviour.
TEST_F(AlbumRequests, DeletionsPostTheirNotificationsAroundTheSuccessBlock) {
    runAs("QuvTarsel");
    for (int64_t id : {3, 5, 8}) cachePhoto(photoJson(id));
    // Notifications and the notes written by the success blocks go into one log, which is what
    // makes their order comparable.
    NotificationLog log({A::kDeletedAlbumPhotosNotification, A::kDeletePhotoNotification});
    reply(albumModule(), A::kDeletePhotosCmd);
    reply(albumModule(), A::kDeleteSinglePhotoCmd);

    auto many = Outcome<std::shared_ptr<RootModel>>::make();
    auto success = many->success();
    A::requestDeletePhoto(
        {3, 5, 8}, nullptr,
        [&log, success](const std::shared_ptr<RootModel>& envelope) {
            log.note("deleted photos");
            success(envelope);
        },
        many->failure());
    ASSERT_TRUE(waitFor(*many));
    // Lets the first deletion finish completely, so that none of its entries can land among those
    // of the next one.
    WAIT_FOR(nothingUnderWay());

    // The single deletion posts after the caller's success block, also without one.
    auto one = Outcome<std::shared_ptr<RootModel>>::make();
    auto oneSuccess = one->success();
    A::requestDeleteSinglePhoto(
        42, nullptr,
        [&log, oneSuccess](const std::shared_ptr<RootModel>& envelope) {
            log.note("deleted one");
            oneSuccess(envelope);
        },
        one->failure());
    ASSERT_TRUE(waitFor(*one));
    // With no blocks there is no outcome to wait for; the second posting is the only sign that
    // this request has finished.
    A::requestDeleteSinglePhoto(42, nullptr, nullptr, nullptr);
    ASSERT_TRUE(WAIT_FOR(log.count(A::kDeletePhotoNotification) == 2));

    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{A::kDeletedAlbumPhotosNotification, "deleted photos", "deleted one",
                                        A::kDeletePhotoNotification, A::kDeletePhotoNotification}));
    // The notification carries the deleted ids as its object, in the order in which they were
    // passed.
    EXPECT_EQ(log.objectAt<std::vector<int64_t>>(0), (std::vector<int64_t>{3, 5, 8}));
}

TEST_F(AlbumRequests, TheGateRefusesBeforeTheStartBlockWhereItAsksForASignIn) {
    runAs("QuvKesmar");
    // Removes the signed-in user through RoleFence, leaving the edition as it is, so the refusal
    // comes from the missing user.
    RoleFence::change([] { QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr); });
    auto heard = Outcome<std::shared_ptr<AlbumCategoryInfoModel>>::make();
    A::requestAlbumCategoryInfo(4001, heard->start(), heard->success(), heard->failure());
    EXPECT_EQ(heard->starts, 0);
    // Checked without any wait beforehand: the failure block must have run before the request
    // method returned.
    EXPECT_EQ(heard->failures, 1) << "on the calling thread, at once";
    EXPECT_EQ(heard->text, "请先登录再操作此功能");
    EXPECT_EQ(heard->code, 100);
    // A refused details request returns an empty result and has to cope with every block being
    // null.
    auto details = A::requestPhotoDetails(42, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(details);
    WAIT_FOR(nothingUnderWay());
    // Read after things have settled, so a request that went out late would be seen as well.
    EXPECT_TRUE(backend.requestsFor(commandRoute(albumModule(), A::kCategoryInfoCmd)).empty());
}

TEST_F(AlbumRequests, ConcurrentDetailsShareTheCachedRowWithTheirLocalReads) {
    runAs("QuvTarsel");
    cachePhoto(photoJson(42));
    json fresh = photoJson(42, 6101);
    fresh["desc"] = "新的描述";
    fresh["original"] = "http://127.0.0.1:1/other.jpg";
    reply(albumModule(), A::kPhotoDetailsCmd, fresh);
    // Many details at once, each with its local read off the main thread and
    // its parse step on the road's queue; the local blocks keep the rows they got.
    constexpr int kRequests = 12;
    // The blocks append without a lock, which relies on their being delivered one at a time.
    auto locals = std::make_shared<std::vector<std::shared_ptr<AlbumPhotoRow>>>();
    std::vector<std::shared_ptr<Outcome<std::shared_ptr<AlbumPhotoModel>>>> heard;
    for (int i = 0; i < kRequests; ++i) {
        auto one = Outcome<std::shared_ptr<AlbumPhotoModel>>::make();
        A::requestPhotoDetails(
            42, nullptr, [locals](const std::shared_ptr<AlbumPhotoRow>& row) { locals->push_back(row); },
            one->success(), one->failure());
        heard.push_back(one);
    }
    for (const auto& one : heard) ASSERT_TRUE(waitFor(*one));
    // Waited for separately, because a success block says nothing about whether the local block of
    // the same request has run.
    ASSERT_TRUE(WAIT_FOR(locals->size() == kRequests));
    WAIT_FOR(nothingUnderWay());
    for (const auto& row : *locals) {
        ASSERT_TRUE(row);
        // A local read may come before or after another request has stored its reply, so both
        // texts are right. A null or any third value would mean that a row was lost or changed
        // halfway.
        EXPECT_TRUE(row->desc == "照片42" || row->desc == "新的描述") << row->desc.value_or("?");
    }
    auto rows = rowsOf("albumPhoto");
    // Twelve replies for the same photo must end in a single row, not in duplicates.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("desc", ""), "新的描述");
    // Merged or overwritten: either way the row is the reply's or keeps its own picture.
    const std::string original = rows[0].value("original", "");
    EXPECT_TRUE(original == "http://127.0.0.1:1/p42.jpg" || original == "http://127.0.0.1:1/other.jpg") << original;
}

// Forces the order that the test above leaves to chance: all answers are in before any local read
// can run. Even then the local blocks must get the old rows, and the merge must still find the
// stored pictures and owners.
TEST_F(AlbumRequests, DetailsAnsweredBeforeTheirLocalReadsKeepTheStoredPicturesAndOwner) {
    runAs("QuvTarsel");
    constexpr int64_t kPhotos = 16;
    for (int64_t id = 1; id <= kPhotos; ++id) cachePhoto(photoJson(id));
    // Each answer names the photo asked for, with another picture and owner.
    const Route details = commandRoute(albumModule(), A::kPhotoDetailsCmd);
    backend.onRequest(details, [](const RecordedRequest& request) {
        // Takes the id from the request body, so each of the 16 answers fits its own photo. A body
        // that is not JSON falls back to id 0, which none of the cached photos has.
        json fresh = photoJson(request.json ? request.json->value("photoId", int64_t{0}) : 0, 6101);
        fresh["desc"] = "改过的描述";
        fresh["original"] = "http://127.0.0.1:1/other.jpg";
        json body = envelope(1, "ok", A::kPhotoDetailsCmd);
        body.update(fresh);
        return Reply{.body = body.dump()};
    });
    // The database is held while the requests go out and their answers come
    // back: every local read is still waiting when its answer is parsed.
    struct HeldDatabase {
        std::promise<void> release;
        std::thread holder;
        // Returns only once the other thread is inside inDatabase, so the queue is known to be
        // occupied before the first request is made. `holding` can be a local captured by
        // reference because of that wait.
        HeldDatabase() {
            std::promise<void> holding;
            auto held = holding.get_future();
            holder = std::thread([&holding, released = release.get_future()] {
                DBHelper::sharedDBHelper()->imp()->dbQueue()->inDatabase([&](sql::Database*) {
                    holding.set_value();
                    released.wait();
                });
            });
            held.wait();
        }
        void free() {
            // Makes a second call harmless: the test frees the database itself and the destructor
            // calls this again. Setting the promise twice would throw std::future_error.
            if (!holder.joinable()) return;
            release.set_value();
            holder.join();
        }
        // Covers an ASSERT that leaves the test early. Without it the holder would wait on, and
        // destroying a std::thread that is still joinable ends the program.
        ~HeldDatabase() { free(); }
    } database;
    auto locals = std::make_shared<std::map<int64_t, std::string>>();
    std::vector<std::shared_ptr<Outcome<std::shared_ptr<AlbumPhotoModel>>>> heard;
    for (int64_t id = 1; id <= kPhotos; ++id) {
        auto one = Outcome<std::shared_ptr<AlbumPhotoModel>>::make();
        A::requestPhotoDetails(
            id, nullptr,
            [locals, id](const std::shared_ptr<AlbumPhotoRow>& row) {
                (*locals)[id] = row ? row->desc.value_or("?") : "none";
            },
            one->success(), one->failure());
        heard.push_back(one);
    }
    // Both halves are needed: the number of transfers is also 0 before the first request starts,
    // and 16 recorded requests do not mean that their answers have arrived.
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(details).size() == static_cast<size_t>(kPhotos) &&
                         HttpTransport::shared()->transfersUnderWay() == 0));
    // Has to come before the waits below, since the local reads cannot run while the queue is
    // held.
    database.free();
    for (const auto& one : heard) {
        ASSERT_TRUE(waitFor(*one));
        EXPECT_EQ(one->failures, 0) << one->text << ":" << one->code;
    }
    ASSERT_TRUE(WAIT_FOR(locals->size() == static_cast<size_t>(kPhotos)));
    WAIT_FOR(nothingUnderWay());
    // Photo 7, for instance, must show 照片7 here and not the reply's 改过的描述, even though its answer
    // came back first.
    for (int64_t id = 1; id <= kPhotos; ++id) EXPECT_EQ((*locals)[id], "照片" + std::to_string(id)) << id;
    auto rows = rowsOf("albumPhoto");
    ASSERT_EQ(rows.size(), static_cast<size_t>(kPhotos));
    for (const auto& row : rows) {
        const int64_t id = row.value("id", int64_t{0});
        // For photo 7 the stored row ends with the reply's description, its own picture p7.jpg
        // instead of other.jpg, and owner 5101 instead of 6101.
        EXPECT_EQ(row.value("desc", ""), "改过的描述") << id;
        EXPECT_EQ(row.value("original", ""), "http://127.0.0.1:1/p" + std::to_string(id) + ".jpg") << id;
        EXPECT_EQ(row.value("userId", 0), 5101) << id;
    }
}
