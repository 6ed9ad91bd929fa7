// The table protocol (create, upgrade by stored version, clean) and the
// tables of the data core: key-value, update times, pictures and voices.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "data/AttachmentTables.h"
#include "data/BaseTable.h"
#include "data/DBHelper.h"
#include "data/KeyValueTable.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/data/DatabaseTestSupport.h"

namespace quv {
namespace {

using namespace dbtest;

// Looks the name up in the schema table of whichever database is open at the moment of the call,
// so the same helper answers for a role's file after signIn and for the public one after signOut.
bool tableExists(const std::string& name) {
    return DBHelper::sharedDBHelper()->imp()->countRowToTable("sqlite_master",
                                                              SqlStatement("type = 'table' AND name = ?", {name})) == 1;
}

// The heard flag of each stored voice, as 0 or 1. Ordering by url ties each position to a known
// voice: a.amr comes before b.amr whatever order the rows were written in.
std::vector<int64_t> heardFlags() {
    return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql("SELECT isReaded FROM audio ORDER BY url",
                                                               [](sql::ResultSet* rs) {
                                                                   // A query that yields no result set leaves the list
                                                                   // empty, so a comparison with the expected flags
                                                                   // fails instead of crashing.
                                                                   std::vector<int64_t> out;
                                                                   while (rs && rs->next()) {
                                                                       out.push_back(rs->longLongIntForColumnIndex(0));
                                                                   }
                                                                   return out;
                                                               });
}

// Signing in must leave every registered table present and at its schema version. The versions
// live in the user defaults rather than in the database file, so both places are checked, for the
// role and for the public database.
TEST(TableProtocol, EveryOpeningCreatesTheRegisteredTablesAtTheirVersions) {
    auto role = schoolRole("ab", 12, 345, 1);
    signIn(role);
    int registered = 0;
    for (const auto& name : TableRegistry::tableList()) {
        auto table = TableRegistry::sharedTableNamed(name);
        // The list may name tables that have no instance behind them; those are passed over and
        // not counted.
        if (!table) continue;
        ++registered;
        SCOPED_TRACE(name);
        EXPECT_TRUE(tableExists(table->tableName()));
        EXPECT_EQ(table->currentTableVersion(), table->schemaVersion());
    }
    // Without this lower bound the loop above would pass even if every name were skipped.
    EXPECT_GE(registered, 4);
    EXPECT_EQ(TableRegistry::tableList().size(), 44u);
    EXPECT_EQ(TableRegistry::sharedTableNamed("NoSuchTable"), nullptr);

    // The same shared instance serves the public database under the plain keys.
    signOut();
    // Signing out has switched the shared helper to the public database, so this looks in another
    // file than the loop did.
    EXPECT_TRUE(tableExists("KeyValue"));
    auto defaults = platform::UserDefaults::standard();
    // The public database uses the bare key, while the role's key carries its area and id as a
    // suffix, here "_ab_345". Both entries exist side by side, so signing out does not erase what
    // was recorded for the role.
    EXPECT_EQ(defaults->integerForKey("KeyValueTableVersion"), 25);
    EXPECT_EQ(defaults->integerForKey("KeyValueTableVersion_ab_345"), 25);
    EXPECT_EQ(defaults->integerForKey("audioTableVersion_ab_345"), AudioTable::kVersion);
}

// The voice table's upgrade adds "isReaded" and counts every stored voice as
// heard (before version 25), then indexes the voices by owner (before 26);
// the stored version decides which steps run.
TEST(TableProtocol, StoredVersionSelectsTheUpgrade) {
    // The version written before the upgrade, the flags expected for the two voices afterwards,
    // and whether the owner index must exist.
    struct Case {
        int64_t stored;
        std::vector<int64_t> heardAfter;
        bool indexed;
    };
    // Versions 0 and 24 run both steps. 25 runs only the index step, so the voices stay unheard.
    // 999 is the highest version taken at its word and runs nothing. 1000 lies past that limit and
    // is treated like a table with no version, so both steps run again.
    const std::vector<Case> cases = {
        {.stored = 0, .heardAfter = {1, 1}, .indexed = true},
        {.stored = 24, .heardAfter = {1, 1}, .indexed = true},
        {.stored = 25, .heardAfter = {0, 0}, .indexed = true},
        {.stored = 999, .heardAfter = {0, 0}, .indexed = false},
        {.stored = 1000, .heardAfter = {1, 1}, .indexed = true},
    };
    auto ownerIndexes = [] {
        return DBHelper::sharedDBHelper()->imp()->countRowToTable(
            "sqlite_master", SqlStatement("type = 'index' AND name = 'audio_masterType_masterId'"));
    };
    signIn(schoolRole("ab", 12, 345, 1));
    auto audio = AudioTable::sharedAudioTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The sign-in or the previous case has already made the index. If it stayed, the 999 case
        // would find one that its own upgrade never created.
        ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->excuteSql("DROP INDEX IF EXISTS audio_masterType_masterId"));
        ASSERT_TRUE(audio->cleanTable());
        AudioModel a, b;
        a.url = "a.amr";
        b.url = "b.amr";
        ASSERT_TRUE(audio->insertAudio(a, MasterType::kMessage, "1"));
        ASSERT_TRUE(audio->insertAudio(b, MasterType::kMessage, "2"));
        // Both voices must start unheard, so that a 1 seen later can only come from the upgrade
        // step.
        ASSERT_EQ(heardFlags(), (std::vector<int64_t>{0, 0}));
        // Overwrites only the recorded number; the table itself keeps its present shape. The
        // upgrade therefore has to cope with a column that already exists.
        audio->setCurrentTableVersion(c.stored);
        audio->createAndUpgradeTable();
        EXPECT_EQ(heardFlags(), c.heardAfter);
        EXPECT_EQ(ownerIndexes(), c.indexed ? 1 : 0);
        // Only a version from kVersion up to 999 is left as it was. For example, 999 stays 999,
        // while 0, 24, 25 and 1000 all end at kVersion.
        EXPECT_EQ(audio->currentTableVersion(),
                  c.stored >= AudioTable::kVersion && c.stored <= 999 ? c.stored : AudioTable::kVersion);
    }

    // An older voice table without the column gets it.
    auto imp = DBHelper::sharedDBHelper()->imp();
    // The table used so far already has the column, so an old one is built by hand to make the
    // upgrade really add it.
    ASSERT_TRUE(imp->excuteSql("DROP TABLE audio"));
    ASSERT_TRUE(imp->excuteSql("CREATE TABLE audio (masterId TEXT, masterType INTEGER, url TEXT, duration REAL)"));
    ASSERT_TRUE(imp->excuteSql("INSERT INTO audio (masterId, masterType, url, duration) VALUES ('1', 0, 'x', 2.5)"));
    // 24 is the last version that still selects the step adding the column and marking the stored
    // voices as heard.
    audio->setCurrentTableVersion(24);
    audio->createAndUpgradeTable();
    EXPECT_EQ(heardFlags(), (std::vector<int64_t>{1}));
    EXPECT_EQ(audio->getAudiosWithMasterType(MasterType::kMessage, "1").at(0)->isReaded, true);
}

// A version may be recorded only after its upgrade succeeded; otherwise the next opening would
// skip the step that failed.
TEST(TableProtocol, FailedUpgradeIsTriedAgainAndCleanRecreates) {
    signIn(schoolRole("ab", 12, 345, 1));
    auto audio = AudioTable::sharedAudioTable();
    auto imp = DBHelper::sharedDBHelper()->imp();
    AudioModel a;
    a.url = "a.amr";
    // The row is needed for the failure: the trigger fires per updated row, so on an empty table
    // the update would succeed.
    ASSERT_TRUE(audio->insertAudio(a, MasterType::kMessage, "1"));
    // Makes every update of a voice fail, and with it the step that marks stored voices as heard.
    ASSERT_TRUE(
        imp->excuteSql("CREATE TRIGGER refuse BEFORE UPDATE ON audio BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    audio->setCurrentTableVersion(24);
    audio->createAndUpgradeTable();
    EXPECT_EQ(audio->currentTableVersion(), 24);  // not recorded: the upgrade failed

    ASSERT_TRUE(imp->excuteSql("DROP TRIGGER refuse"));
    // Opens the role's database again and runs the table setup as a new start would. The version
    // is still 24, so the failed step is selected once more.
    DBHelper::sharedDBHelper()->initWithRole(QuvGlobal::sharedQuvGlobal()->currentRole());
    DBHelper::createAllTable();
    EXPECT_EQ(audio->currentTableVersion(), AudioTable::kVersion);
    EXPECT_EQ(heardFlags(), (std::vector<int64_t>{1}));

    // A table dropped behind the client's back comes back empty.
    imp = DBHelper::sharedDBHelper()->imp();
    ASSERT_TRUE(imp->excuteSql("DROP TABLE KeyValue"));
    // Cleaning must not depend on the table being there: when it is missing, the call creates it
    // and reports success.
    EXPECT_TRUE(KeyValueTable::sharedKeyValueTable()->cleanTable());
    EXPECT_TRUE(tableExists("KeyValue"));
    EXPECT_EQ(imp->countRowToTable("KeyValue"), 0);
}

TEST(KeyValueTables, KeyedTextsAndPullTimes) {
    // Time moves only through advance() while this object lives, so a stored date can be compared
    // with the current time for equality.
    platform::ScopedVirtualClock clock;
    signIn(schoolRole("ab", 12, 345, 1));
    auto table = KeyValueTable::sharedKeyValueTable();

    // A missing key is not an error: the model is null and the typed readers fall back to an empty
    // text, 0 and false.
    EXPECT_EQ(table->getKeyValueModel("prompt7"), nullptr);
    EXPECT_EQ(KeyValueService::getNSStringWithKey("prompt7"), "");
    EXPECT_EQ(KeyValueService::getNSIntegerWithKey("prompt7"), 0);
    EXPECT_FALSE(KeyValueService::getBoolWithKey("prompt7"));
    EXPECT_FALSE(table->insert(nullptr));

    ASSERT_TRUE(table->insert(KeyValueModel::createWithKey("prompt7", "1", std::string("推广活动"))));
    // Separates the two saves in time, so the date check below tells the second save's date from
    // the first one's.
    clock.advance(std::chrono::milliseconds(1500));
    ASSERT_TRUE(table->insert(KeyValueModel::createWithKey("prompt7", "0", std::string("推广活动"))));
    auto row = table->getKeyValueModel("prompt7");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->val, "0");
    EXPECT_EQ(row->remark, "推广活动");
    EXPECT_EQ(row->createDate, platform::Date::now());
    // The second insert under the same key replaced the row, value and date included, and added
    // none.
    EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->countRowToTable("KeyValue"), 1);

    // One save through the service, the text and remark it must store, and what the integer and
    // bool readers make of that text.
    struct Save {
        std::string key;
        std::function<bool()> save;
        std::string val;
        std::string remark;
        int64_t asInteger;
        bool asBool;
    };
    // 9007199254740993 is 2^53 + 1, which a double would round to ...992, so the number must stay
    // an integer all the way. The last case passes a string literal, which C++ converts to bool
    // more readily than to std::string; the remark "string" shows that it was saved as text. That
    // text reads as 0 but as true.
    const std::vector<Save> saves = {
        {"n", [] { return KeyValueService::saveWithKey("n", int64_t{9007199254740993}); }, "9007199254740993", "int",
         9007199254740993, true},
        {"t", [] { return KeyValueService::saveWithKey("t", true); }, "1", "bool", 1, true},
        {"f", [] { return KeyValueService::saveWithKey("f", false); }, "0", "bool", 0, false},
        {"O'Hara", [] { return KeyValueService::saveWithKey("O'Hara", "yes ' ; --"); }, "yes ' ; --", "string", 0,
         true},
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.key);
        ASSERT_TRUE(s.save());
        auto model = KeyValueService::getModelWithKey(s.key);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->val, s.val);
        EXPECT_EQ(model->remark, s.remark);
        EXPECT_EQ(KeyValueService::getNSIntegerWithKey(s.key), s.asInteger);
        EXPECT_EQ(KeyValueService::getBoolWithKey(s.key), s.asBool);
    }

    // Pull times per kind of data, to the millisecond.
    auto times = UpdateTimeTable::sharedUpdateTimeTable();
    EXPECT_EQ(times->getUpdateTimeByType(UpdateTimeTable::kMessage), std::nullopt);
    const auto when = platform::Date::fromMillis(1418342400123);
    ASSERT_TRUE(times->setUpdateTimeWithType(UpdateTimeTable::kMessage, when));
    // One millisecond later than the first time, so a store that kept only whole seconds would be
    // caught. The row count below shows that the second time replaced the first.
    ASSERT_TRUE(times->setUpdateTimeWithType(UpdateTimeTable::kMessage, when + platform::Duration(1)));
    EXPECT_EQ(times->getUpdateTimeByType(UpdateTimeTable::kMessage), when + platform::Duration(1));
    EXPECT_EQ(
        DBHelper::sharedDBHelper()->imp()->countRowToTable("updateTime", SqlStatement("eventName = ?", {"message"})),
        1);
    // Neither a missing time nor a kind outside 1 to 5 is stored; both are refused with false.
    EXPECT_FALSE(times->setUpdateTimeWithType(UpdateTimeTable::kMessage, std::nullopt));
    EXPECT_FALSE(times->setUpdateTimeWithType(6, when));
    EXPECT_EQ(times->getUpdateTimeByType(6), std::nullopt);
    // The event name is what identifies the row in updateTime, as the count above relies on, so a
    // renamed kind would no longer find its stored time.
    const std::vector<std::pair<int64_t, const char*>> names = {
        {1, "message"}, {2, "publicAccountCategory"}, {3, "ad"}, {4, "cp"}, {5, "circle"}};
    for (const auto& [kind, name] : names) EXPECT_EQ(UpdateTimeTable::typeToEventName(kind), name);

    // Another role's database has its own rows.
    signIn(schoolRole("ab", 12, 346, 2));
    // The shared table objects are the same as before; only the database beneath them has changed.
    EXPECT_EQ(times->getUpdateTimeByType(UpdateTimeTable::kMessage), std::nullopt);
    EXPECT_EQ(table->getKeyValueModel("prompt7"), nullptr);
}

TEST(AttachmentTables, PicturesAndVoicesByOwner) {
    struct Split {
        std::string text;
        std::optional<std::string> separator;
        std::vector<std::string> parts;
    };
    // Without a separator the text is split at commas. A separator that does not occur yields the
    // whole text, an empty text yields one empty part rather than none, and "x,,y" keeps its empty
    // middle part.
    const std::vector<Split> splits = {
        {"a,b", std::nullopt, {"a", "b"}}, {"a|b", std::string("|"), {"a", "b"}},  {"a|b", std::string(" "), {"a|b"}},
        {"", std::nullopt, {""}},          {"x,,y", std::nullopt, {"x", "", "y"}},
    };
    for (const auto& s : splits) {
        SCOPED_TRACE(s.text);
        std::vector<std::string> thumbs, originals;
        // Each part becomes one picture with the same address as thumbnail and original.
        for (const auto& m : ImageModel::createImageModelsWithImgUrls(s.text, s.separator)) {
            thumbs.push_back(m->thumb);
            originals.push_back(m->original);
        }
        EXPECT_EQ(thumbs, s.parts);
        EXPECT_EQ(originals, s.parts);
    }

    signIn(schoolRole("ab", 12, 345, 1));
    auto images = ImageTable::sharedImageTable();
    ImageModel pic;
    pic.thumb = "http://h/t.jpg";
    pic.original = "http://h/o'.jpg";
    const std::string wideId = "9007199254740993";
    ASSERT_TRUE(images->insertImage(pic, MasterType::kMessage, wideId));
    // The same picture stored twice for one owner gives two rows; nothing merges duplicates.
    ASSERT_TRUE(images->insertImage(pic, MasterType::kMessage, wideId));
    ASSERT_TRUE(images->insertImage(pic, MasterType::kHomework, wideId));
    // This id would match other rows if it were pasted into the SQL text. As a bound value it
    // names just this one owner.
    ASSERT_TRUE(images->insertImage(pic, MasterType::kHomework, "x' OR '1'='1"));
    auto read = images->getImagesWithMasterType(MasterType::kMessage, wideId);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->original, "http://h/o'.jpg");
    // Several owners in one read: each under its own type and id, the quote-laden id as a plain value.
    auto owners = images->getImagesOfOwners({MasterType::kMessage, MasterType::kHomework}, {wideId, "x' OR '1'='1"});
    // Two types and two ids make four pairs, but only three have pictures; a pair without any gets
    // no entry. The size is checked first because operator[] on the next lines would add missing
    // entries.
    EXPECT_EQ(owners.size(), 3u);
    EXPECT_EQ(owners[std::make_pair(MasterType::kMessage, wideId)].size(), 2u);
    EXPECT_EQ(owners[std::make_pair(MasterType::kHomework, std::string("x' OR '1'='1"))].size(), 1u);
    EXPECT_EQ(images->getImagesOfOwners({MasterType::kHomework}, {"x' OR 1=1 --"}).size(), 0u);
    EXPECT_TRUE(images->getImagesOfOwners({MasterType::kHomework}, {}).empty());

    EXPECT_TRUE(images->removeImageWithMasterType(MasterType::kMessage, wideId));
    EXPECT_TRUE(images->getImagesWithMasterType(MasterType::kMessage, wideId).empty());
    // The homework pictures share the id with the removed message pictures, so removal must match
    // the type as well as the id.
    EXPECT_EQ(images->getImagesWithMasterType(MasterType::kHomework, wideId).size(), 1u);
    // An empty list of ids is refused and removes nothing; it does not mean every owner.
    EXPECT_FALSE(images->removeImageWithMasterType(MasterType::kHomework, std::vector<std::string>{}));
    EXPECT_TRUE(images->removeImageWithMasterType(MasterType::kHomework, std::vector<std::string>{"x' OR '1'='1"}));
    EXPECT_EQ(images->getImagesWithMasterType(MasterType::kHomework, wideId).size(), 1u);
    EXPECT_TRUE(images->removeAllImageWithMasterType(MasterType::kHomework));
    EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->countRowToTable("image"), 0);

    auto audios = AudioTable::sharedAudioTable();
    AudioModel first, second;
    first.url = "http://h/1.amr";
    first.duration = 2.7;
    second.url = "http://h/2.amr";
    ASSERT_TRUE(audios->insertAudio(first, MasterType::kNotification, "5"));
    // The second insert for the same owner also reports success, yet reading the owner gives one
    // voice, the first.
    ASSERT_TRUE(audios->insertAudio(second, MasterType::kNotification, "5"));
    auto voice = audios->getAudiosWithMasterType(MasterType::kNotification, "5");
    ASSERT_EQ(voice.size(), 1u);
    auto firstVoices = audios->getFirstAudioOfOwners(MasterType::kNotification, {"5", "6"});
    // Owner 6 has no voice and so no entry. Stopping here on a wrong size keeps the lookup of "5"
    // below from dereferencing a null pointer.
    ASSERT_EQ(firstVoices.size(), 1u);
    EXPECT_EQ(firstVoices["5"]->url, "http://h/1.amr");
    EXPECT_EQ(voice[0]->url, "http://h/1.amr");
    EXPECT_DOUBLE_EQ(voice[0]->duration, 2.7);
    // An optional equals false only when it holds false, so this also shows that a stored voice
    // has a definite flag although none was set before the insert.
    EXPECT_EQ(voice[0]->isReaded, false);
    EXPECT_TRUE(audios->markReadedByType(MasterType::kNotification, "5"));
    EXPECT_EQ(audios->getAudiosWithMasterType(MasterType::kNotification, "5").at(0)->isReaded, true);
    EXPECT_TRUE(audios->removeAllAudioWithMasterType(MasterType::kNotification));
    EXPECT_TRUE(audios->getAudiosWithMasterType(MasterType::kNotification, "5").empty());

    // A voice reply without "isReaded" builds a voice not yet heard.
    AudioModel fromReply;
    ASSERT_TRUE(fromReply.fillFromDictionary(nlohmann::json{{"url", "u"}, {"duration", 3}}));
    // The flag stays empty rather than false, so a reply that says nothing about it can be told
    // from one that says unheard.
    EXPECT_EQ(fromReply.isReaded, std::nullopt);
}

}  // namespace
}  // namespace quv
