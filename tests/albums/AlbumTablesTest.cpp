// The album tables in a real SQLCipher role database: the photo cache by id
// (later rows win, counts without lower bound, likes, the merge of fresh
// details into a cached row, deletion by a list of ids), the read marks of
// interactions (by photo only), the version rule of both tables, hostile
// texts kept as texts; and the album models' mapping rules.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "data/Edition.h"
#include "platform/foundation/Bundle.h"
#include "tests/albums/AlbumFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// The tests dereference the result at once, so `photo` has to be something the row model accepts;
// when it is not, the failure prints the JSON.
std::shared_ptr<AlbumPhotoRow> row(const json& photo) {
    auto parsed = modelFromDictionary<AlbumPhotoRow>(photo);
    EXPECT_TRUE(parsed) << photo.dump();
    return parsed;
}

// Counts back from the fixture's kAlbumNowMillis rather than from the clock, so equal arguments
// give equal dates and `dt` can be compared exactly. minutesAgo(5) lies 300,000 ms before it.
platform::Date minutesAgo(int64_t minutes) {
    return platform::Date::fromMillis(kAlbumNowMillis - minutes * 60'000);
}

}  // namespace

class AlbumTables : public AlbumTest {
protected:
    // Static, so that the lambdas in the step table below can call it without capturing the test.
    static std::shared_ptr<AlbumPhotoTable> photos() { return AlbumPhotoTable::sharedAlbumPhotoTable(); }
    static std::shared_ptr<PhotoCmtStateTable> marks() { return PhotoCmtStateTable::sharedPhotoCmtStateTable(); }
};

TEST_F(AlbumTables, PhotosAreKeptByIdWithTheLastValuesWritten) {
    EXPECT_FALSE(photos()->getPhotoById(42)) << "nothing cached yet";
    ASSERT_TRUE(photos()->insertPhoto(*row(photoJson(42))));
    // Same id with another owner (6101) and another time (5 minutes back): every value checked
    // below tells the second write from the first.
    json second = photoJson(42, 6101, 5);
    // Spliced into a statement, the quote and parenthesis would close the value list and the rest
    // would run as a command of its own. Bound as a value, the text comes back unchanged and the
    // table is still there to be listed.
    second["desc"] = "它's \"新\" 描述'); DROP TABLE albumPhoto; --";
    second["likeCount"] = 9;
    ASSERT_TRUE(photos()->insertPhoto(*row(second)));
    ASSERT_TRUE(photos()->insertPhoto(*row(photoJson(43))));

    // Three inserts leave two rows: the second write of 42 replaced the first instead of adding to
    // it.
    EXPECT_EQ(idsIn("albumPhoto"), (std::vector<int64_t>{42, 43}));
    auto cached = photos()->getPhotoById(42);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->desc, second["desc"].get<std::string>());
    EXPECT_EQ(cached->userId, 6101);
    EXPECT_EQ(cached->likeCount, 9);
    EXPECT_EQ(cached->dt, minutesAgo(5));
    EXPECT_EQ(cached->thumb, "http://127.0.0.1:1/t42.jpg");

    // The columns of the table, in order; the screen flag is none of them.
    const json stored = rowsOf("albumPhoto").front();
    // The names are the keys of one row read back from the database, so a column added to or
    // dropped from the table changes the count and has to be changed here too.
    std::vector<std::string> columns;
    for (const auto& [name, value] : stored.items()) columns.push_back(name);
    EXPECT_EQ(columns.size(), 12u);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), "firstShow"), 0);

    // No row has the id 7. An unknown id in the list neither fails the call nor keeps 42 from
    // going, and 43, which is not listed, stays.
    ASSERT_TRUE(photos()->deletePhoto({42, 7}));
    EXPECT_EQ(idsIn("albumPhoto"), (std::vector<int64_t>{43}));
}

TEST_F(AlbumTables, CountsAndLikesChangeOneRowAndNeverFallBelowZero) {
    // Comments start at 0 and likes at 1, so the lower bound is reached within a step or two.
    // Photo 43 is the control row that no step names.
    json photo = photoJson(42);
    photo["commentCount"] = 0;
    photo["likeCount"] = 1;
    ASSERT_TRUE(photos()->insertPhoto(*row(photo)));
    ASSERT_TRUE(photos()->insertPhoto(*row(photoJson(43))));

    // Expected values are those of photo 42 after the step. Each step works on what the earlier
    // ones left, so moving or inserting one changes the numbers of those that follow.
    struct Step {
        const char* name;
        std::function<bool()> change;
        int64_t comments, likes;
        bool liked;
    };
    // Comments go 0, 0, 2 and then hold; likes go 1, 1, 2, 1, 0, 0. The fifth step takes a like
    // back twice from 1, which gives 0 and 0 again, not -1. The last step names id 99, which has
    // no row: its calls still succeed, but neither change 42 nor add a row.
    const std::vector<Step> steps = {
        {.name = "one comment less stays at 0",
         .change = [] { return photos()->subCommentCount(42); },
         .comments = 0,
         .likes = 1,
         .liked = false},
        {.name = "two comments more",
         .change = [] { return photos()->addCommentCount(42) && photos()->addCommentCount(42); },
         .comments = 2,
         .likes = 1,
         .liked = false},
        {.name = "a like",
         .change = [] { return photos()->setPhotoLike(42, true); },
         .comments = 2,
         .likes = 2,
         .liked = true},
        {.name = "the like taken back",
         .change = [] { return photos()->setPhotoLike(42, false); },
         .comments = 2,
         .likes = 1,
         .liked = false},
        {.name = "the like taken back twice more stays at 0",
         .change = [] { return photos()->setPhotoLike(42, false) && photos()->setPhotoLike(42, false); },
         .comments = 2,
         .likes = 0,
         .liked = false},
        {.name = "a photo not cached",
         .change = [] { return photos()->addCommentCount(99) && photos()->setPhotoLike(99, true); },
         .comments = 2,
         .likes = 0,
         .liked = false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(step.change());
        auto cached = photos()->getPhotoById(42);
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->commentCount, step.comments);
        EXPECT_EQ(cached->likeCount, step.likes);
        EXPECT_EQ(cached->isLike, step.liked);
        // 2 is the comment count photoJson gives a photo; an update that lacked its id condition
        // would move it.
        EXPECT_EQ(photos()->getPhotoById(43)->commentCount, 2) << "the other photo stays";
        EXPECT_EQ(idsIn("albumPhoto"), (std::vector<int64_t>{42, 43}));
    }
}

TEST_F(AlbumTables, FreshDetailsGoIntoTheCachedRowWhichKeepsItsPicturesAndOwner) {
    ASSERT_TRUE(photos()->insertPhoto(*row(photoJson(42))));
    // updatePhoto takes the row as cached first and the fresh details second, so the row is read
    // back before the merge.
    auto cached = photos()->getPhotoById(42);
    ASSERT_TRUE(cached);
    // Owner and both picture addresses differ from the cached ones on purpose: a merge that simply
    // overwrote the row would show in the three checks for kept values.
    json fresh = photoJson(42, 6101, 1);
    fresh["original"] = "http://127.0.0.1:1/elsewhere.jpg";
    fresh["thumb"] = "http://127.0.0.1:1/elsewhere-t.jpg";
    fresh["username"] = "林海";
    fresh["userType"] = 2;
    fresh["isLike"] = true;
    fresh["commentCount"] = 8;
    ASSERT_TRUE(photos()->updatePhoto(*cached, *row(fresh)));

    auto stored = photos()->getPhotoById(42);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->original, "http://127.0.0.1:1/p42.jpg");
    EXPECT_EQ(stored->thumb, "http://127.0.0.1:1/t42.jpg");
    // 5101 is the owner photoJson gives by default, not the 6101 of the fresh details.
    EXPECT_EQ(stored->userId, 5101);
    EXPECT_EQ(stored->username, "林海");
    EXPECT_EQ(stored->userType, 2);
    EXPECT_TRUE(stored->isLike);
    EXPECT_EQ(stored->commentCount, 8);
    // The time is among the values that follow the fresh details.
    EXPECT_EQ(stored->dt, minutesAgo(1));
}

TEST_F(AlbumTables, AnInteractionMarkedReadMakesEveryInteractionOfItsPhotoRead) {
    EXPECT_FALSE(marks()->isReaded(42, minutesAgo(1))) << "an empty table";
    ASSERT_TRUE(marks()->setReaded(42, minutesAgo(10)));
    // Same photo and same time as the line before: this has to succeed without adding a row.
    ASSERT_TRUE(marks()->setReaded(42, minutesAgo(10)));
    EXPECT_EQ(rowsOf("photoInterationReadState").size(), 1u) << "marking twice leaves one row";
    EXPECT_TRUE(marks()->isReaded(42, minutesAgo(10)));
    EXPECT_TRUE(marks()->isReaded(42, minutesAgo(500))) << "the time is not compared";
    EXPECT_FALSE(marks()->isReaded(43, minutesAgo(10)));
    // A row stands for a photo together with a time. 11 minutes back is a new pair for photo 42,
    // so the count goes from 1 to 2, although isReaded looks at the photo alone.
    ASSERT_TRUE(marks()->setReaded(42, minutesAgo(11)));
    EXPECT_EQ(rowsOf("photoInterationReadState").size(), 2u);
}

TEST_F(AlbumTables, BothTablesFollowTheVersionRule) {
    struct Case {
        int64_t stored;
        int64_t after;
    };
    // Versions below 25 are raised to 25, those from 25 to 999 are kept, and 1000 is set back to
    // 25. The pairs 24/25 and 999/1000 sit on either side of the two boundaries.
    const std::vector<Case> cases = {{.stored = 0, .after = 25},    {.stored = 24, .after = 25},
                                     {.stored = 25, .after = 25},   {.stored = 30, .after = 30},
                                     {.stored = 999, .after = 999}, {.stored = 1000, .after = 25}};
    // The two tables have different types, and a braced list needs a single one, hence the
    // conversion of both to the base.
    for (const std::shared_ptr<BaseTable>& table :
         {std::shared_ptr<BaseTable>(photos()), std::shared_ptr<BaseTable>(marks())}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(table->tableName() + " stored " + std::to_string(c.stored));
            // Overwrites the version left by the previous case, so the cases do not depend on
            // their order. It has to precede the upgrade, which starts from the stored version.
            table->setCurrentTableVersion(c.stored);
            table->createAndUpgradeTable();
            EXPECT_EQ(table->currentTableVersion(), c.after);
        }
    }
}

TEST_F(AlbumTables, ModelsMapByTheirKeysBothWays) {
    // A photo: "id" is the photo id both ways; a missing number reads and writes 0.
    auto photo = modelFromDictionary<AlbumPhotoModel>(json{{"id", 42}, {"status", 1}});
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->photoId, 42);
    json written = photo->toDictionary();
    EXPECT_EQ(written["id"], 42);
    EXPECT_EQ(written["likeCount"], 0);
    EXPECT_EQ(written["status"], 1);
    // The member's own name must not appear as a second key beside "id".
    EXPECT_FALSE(written.contains("photoId"));

    // Counts: "studentCount" is the students' count both ways.
    json reply = envelope(1, "ok", 10052);
    // The reply's fields and the counts lie side by side in one flat object, as the model reads
    // them.
    reply.update(json{{"classCount", 1}, {"studentCount", 7}, {"mineCount", 0}});
    auto counts = modelFromDictionary<AlbumCategoryInfoModel>(reply);
    ASSERT_TRUE(counts);
    // The member behind "studentCount" is relationCount; the two names meet only in the mapping.
    EXPECT_EQ(counts->relationCount, 7);
    EXPECT_EQ(counts->toDictionary()["studentCount"], 7);

    // An interaction without a full picture gives its thumbnail, and keeps it.
    auto interaction = modelFromDictionary<PhotoMyInteractionModel>(
        json{{"photoId", 42}, {"responderType", 2}, {"dt", albumDateText(1)}, {"thumb", "t"}, {"original", ""}});
    ASSERT_TRUE(interaction);
    EXPECT_EQ(interaction->originalURL(), "t");
    EXPECT_EQ(interaction->original, "t");
    EXPECT_FALSE(modelFromDictionary<PhotoMyInteractionModel>(json{{"photoId", 42}, {"dt", albumDateText(1)}}))
        << "the responder type is required";

    // Comments need their id, commenter and time.
    EXPECT_TRUE(modelFromDictionary<PhotoCommentModel>(json{{"id", 1}, {"userId", 2}, {"dt", albumDateText(1)}}));
    // The same dictionary as above without its time: one missing required key gives no model at
    // all, not a partly filled one.
    EXPECT_FALSE(modelFromDictionary<PhotoCommentModel>(json{{"id", 1}, {"userId", 2}}));

    // Parameters: the dates the requests send themselves stay out of the dictionaries.
    PhotoCommentParams comments;
    // Set first, so that the missing key below comes from the mapping and not from an empty date.
    comments.dt = minutesAgo(3);
    EXPECT_FALSE(comments.toDictionary().contains("dt"));
    MyInterationParams interactions;
    EXPECT_FALSE(interactions.toDictionary().contains("dt"));
}

TEST_F(AlbumTables, TheRenamedEnvelopeMapsInTheEditionThatRenamesIt) {
    // The edition has to be chosen before the model is mapped, since it decides which envelope
    // keys are read. Here resultState and resultMsg fill `state` and `msg`, while the counts keep
    // their keys.
    runAs("PennarollForKm");
    auto counts = modelFromDictionary<AlbumCategoryInfoModel>(json{{"cmd", "110052"},
                                                                   {"resultState", 1},
                                                                   {"resultMsg", "好"},
                                                                   {"operationTime", "2026-03-02 16:00:00"},
                                                                   {"classCount", 1},
                                                                   {"studentCount", 2},
                                                                   {"mineCount", 3}});
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->state, 1);
    EXPECT_EQ(counts->msg, "好");
    EXPECT_EQ(counts->relationCount, 2);
    // Writing uses the edition's envelope names too, so a model read here goes back under the keys
    // it came with.
    json back = counts->toDictionary();
    EXPECT_EQ(back["resultState"], 1);
    EXPECT_EQ(back["studentCount"], 2);
}
