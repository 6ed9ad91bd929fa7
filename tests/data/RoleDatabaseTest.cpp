// The role database as a real SQLCipher file: its name, its key (checked by
// an independent computation with the openssl and sqlcipher commands), the
// migration of an older plain file, and what happens to damaged, foreign
// and locked files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/AttachmentTables.h"
#include "data/DBHelper.h"
#include "data/KeyValueTable.h"
#include "data/PageKeys.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "tests/data/DatabaseTestSupport.h"
#include "utilities/Encryption.h"

namespace quv {
namespace {

using namespace dbtest;
namespace fs = std::filesystem;

std::string hexOfBytes(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// The pass phrase computed by the openssl command: AES-128-ECB of the role
// text under the configured default key (zero-padded to 16 bytes), Base64 in
// 64-character lines joined by CR LF.
std::string keyByOpenssl(const std::string& roleText) {
    std::string key = platform::Bundle::main().settingString(settings::kDefaultAESKey);
    key.resize(16, '\0');
    auto input = platform::sandbox::tmp() / "role.txt";
    platform::sandbox::writeFileAtomically(input, roleText);
    auto [status, out] =
        run("openssl enc -aes-128-ecb -nosalt -base64 -K " + hexOfBytes(key) + " -in '" + input.string() + "'");
    EXPECT_EQ(status, 0) << out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    std::string joined;
    for (char c : out) {
        if (c == '\n')
            joined += "\r\n";
        else
            joined.push_back(c);
    }
    return joined;
}

TEST(RoleDatabase, FileNameAndKeyMatchAnIndependentComputation) {
    struct Case {
        std::shared_ptr<RoleModel> role;
        std::string fileName;
        std::string roleText;
    };
    const std::string longArea(52, 'q');
    const std::vector<Case> cases = {
        {schoolRole("ab", 12, 345, 1), "Quv_2_ab123451_enc.db", "ab_345_1"},
        {accountRole(7, 9), "Quv_2_account_7_join_9_enc.db", "7_9"},
        {schoolRole("", 12, 345, 1), "Quv_2_account_7_join_9_enc.db", "7_9"},
        {schoolRole("ab", 12, 0, 1), "Quv_2_account_7_join_9_enc.db", "7_9"},
        // A long role text gives a pass phrase of two Base64 lines.
        {schoolRole(longArea, 3, 9007199254740993LL, 2), "Quv_2_" + longArea + "390071992547409932_enc.db",
         longArea + "_9007199254740993_2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        ASSERT_EQ(RoleDatabaseFiles::roleText(*c.role), c.roleText);
        signIn(c.role);
        ASSERT_TRUE(KeyValueService::saveWithKey("probe", std::string("it's here")));
        auto file = platform::sandbox::documents() / c.fileName;
        ASSERT_TRUE(fs::exists(file));
        std::string key = keyByOpenssl(c.roleText);
        EXPECT_EQ(RoleDatabaseFiles::databaseKey(*c.role), key);
        EXPECT_EQ(key.find("\r\n") != std::string::npos, c.roleText.size() >= 48);

        // The plain tool cannot read it; the cipher tool with the derived key can.
        auto plain = runSql("sqlite3", file, "SELECT count(*) FROM sqlite_master;\n");
        EXPECT_NE(plain.first, 0) << plain.second;
        auto keyed = runSql("sqlcipher", file, "SELECT val FROM KeyValue WHERE key = 'probe';\n", key);
        EXPECT_EQ(keyed.first, 0) << keyed.second;
        EXPECT_EQ(keyed.second, "it's here\n");
        auto wrong = runSql("sqlcipher", file, "SELECT count(*) FROM sqlite_master;\n", "not the key");
        EXPECT_NE(wrong.first, 0) << wrong.second;
        DBHelper::clearDBForRole(*c.role);
    }

    // Nobody signed in: the public database in the caches folder, in the clear.
    signOut();
    ASSERT_TRUE(KeyValueService::saveWithKey("probe", std::string("public")));
    auto pub = runSql("sqlite3", platform::sandbox::caches() / "public.db", "SELECT val FROM KeyValue;\n");
    EXPECT_EQ(pub.second, "public\n");
}

TEST(RoleDatabase, RolesKeepTheirOwnFilesAndData) {
    auto teacher = schoolRole("ab", 12, 345, 1);
    auto parent = schoolRole("ab", 12, 346, 2);
    signIn(teacher);
    KeyValueService::saveWithKey("who", std::string("teacher"));
    signIn(parent);
    EXPECT_EQ(KeyValueService::getNSStringWithKey("who"), "");
    KeyValueService::saveWithKey("who", std::string("parent"));
    EXPECT_NE(RoleDatabaseFiles::databaseKey(*teacher), RoleDatabaseFiles::databaseKey(*parent));
    signIn(teacher);
    EXPECT_EQ(KeyValueService::getNSStringWithKey("who"), "teacher");
    signOut();
    EXPECT_EQ(KeyValueService::getNSStringWithKey("who"), "");

    // Clearing one role removes its file and version keys only.
    DBHelper::clearDBForRole(*parent);
    EXPECT_FALSE(fs::exists(RoleDatabaseFiles::encryptedPath(*parent)));
    EXPECT_FALSE(fs::exists(sql::pagekeys::keyFile(RoleDatabaseFiles::encryptedPath(*parent))));
    EXPECT_TRUE(fs::exists(RoleDatabaseFiles::encryptedPath(*teacher)));
    EXPECT_TRUE(fs::exists(sql::pagekeys::keyFile(RoleDatabaseFiles::encryptedPath(*teacher))));
    signIn(parent);
    EXPECT_EQ(KeyValueService::getNSStringWithKey("who"), "");
    signIn(teacher);
    EXPECT_EQ(KeyValueService::getNSStringWithKey("who"), "teacher");
}

TEST(RoleDatabase, PlainFileIsMigratedOnceAndOnlyWhenTheExportHolds) {
    auto role = schoolRole("ab", 12, 345, 1);
    auto plainPath = RoleDatabaseFiles::plainPath(*role);
    auto encryptedPath = RoleDatabaseFiles::encryptedPath(*role);
    auto made = runSql("sqlite3", plainPath,
                       "CREATE TABLE KeyValue (key TEXT PRIMARY KEY, val TEXT, remark TEXT, createDate TEXT);\n"
                       "INSERT INTO KeyValue VALUES ('old', 'O''Hara', 'int', '2014-12-12 08:00:00.123');\n"
                       "CREATE TABLE extra (n INTEGER);\n"
                       "INSERT INTO extra VALUES (1), (2), (3);\n");
    ASSERT_EQ(made.first, 0) << made.second;

    signIn(role);
    EXPECT_FALSE(fs::exists(plainPath));
    EXPECT_EQ(KeyValueService::getNSStringWithKey("old"), "O'Hara");
    EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->countRowToTable("extra"), 3);
    auto keyed = runSql("sqlcipher", encryptedPath, "SELECT sum(n) FROM extra;\n", keyByOpenssl("ab_345_1"));
    EXPECT_EQ(keyed.second, "6\n");

    // Both files present: no migration, the plain file stays.
    ASSERT_EQ(runSql("sqlite3", plainPath, "CREATE TABLE t (x);\n").first, 0);
    signIn(role);
    EXPECT_TRUE(fs::exists(plainPath));
    EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->countRowToTable("extra"), 3);

    // A plain file that does not export is kept, and an empty database serves.
    auto other = schoolRole("ab", 12, 777, 2);
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(RoleDatabaseFiles::plainPath(*other), std::string(4096, 'x')));
    signIn(other);
    EXPECT_EQ(platform::sandbox::readFile(RoleDatabaseFiles::plainPath(*other)), std::string(4096, 'x'));
    EXPECT_TRUE(KeyValueService::saveWithKey("new", std::string("works")));
    EXPECT_EQ(KeyValueService::getNSStringWithKey("new"), "works");
}

// A file that cannot be read with its key (damaged, or written under another
// key) is replaced by an empty one and the role's table versions start over;
// a file that is only locked by someone else is left alone.
TEST(RoleDatabase, UnreadableFilesAreReplacedLockedOnesAreNot) {
    auto role = schoolRole("ab", 12, 345, 1);
    auto path = RoleDatabaseFiles::encryptedPath(*role);
    enum class Damage { Garbage, TruncatedHeader, OtherKey, Locked };
    const std::vector<std::pair<const char*, Damage>> cases = {
        {"garbage", Damage::Garbage},
        {"truncated header", Damage::TruncatedHeader},
        {"another key", Damage::OtherKey},
        {"locked", Damage::Locked},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        signIn(role);
        ASSERT_TRUE(KeyValueService::saveWithKey("kept", std::string("yes")));
        ASSERT_EQ(KeyValueTable::sharedKeyValueTable()->currentTableVersion(), 25);
        signOut();

        std::unique_ptr<sql::Database> holder;
        switch (damage) {
            case Damage::Garbage:
                ASSERT_TRUE(platform::sandbox::writeFileAtomically(path, std::string(8192, '\x5a')));
                break;
            case Damage::TruncatedHeader: {
                auto bytes = platform::sandbox::readFile(path).value_or("");
                ASSERT_TRUE(platform::sandbox::writeFileAtomically(path, bytes.substr(0, 700)));
                break;
            }
            case Damage::OtherKey: {
                fs::remove(path);
                auto made =
                    runSql("sqlcipher", path, "CREATE TABLE KeyValue (key TEXT);\nINSERT INTO KeyValue VALUES ('x');\n",
                           "someone else");
                ASSERT_EQ(made.first, 0) << made.second;
                break;
            }
            case Damage::Locked:
                holder = std::make_unique<sql::Database>(path);
                ASSERT_TRUE(holder->open());
                ASSERT_TRUE(holder->setKey(RoleDatabaseFiles::databaseKey(*role)));
                ASSERT_TRUE(holder->beginExclusiveTransaction());
                break;
        }

        auto global = QuvGlobal::sharedQuvGlobal();
        global->setUserModel(std::make_shared<UserModel>());
        global->setCurrentRole(role);
        DBHelper::sharedDBHelper()->initWithRole(role);
        if (damage == Damage::Locked) {
            EXPECT_EQ(KeyValueTable::sharedKeyValueTable()->currentTableVersion(), 25);
            holder->rollback();
            holder.reset();
            DBHelper::createAllTable();
            EXPECT_EQ(KeyValueService::getNSStringWithKey("kept"), "yes");
        } else {
            EXPECT_EQ(KeyValueTable::sharedKeyValueTable()->currentTableVersion(), 0);
            EXPECT_EQ(AudioTable::sharedAudioTable()->currentTableVersion(), 0);
            DBHelper::createAllTable();
            EXPECT_EQ(KeyValueTable::sharedKeyValueTable()->currentTableVersion(), 25);
            EXPECT_EQ(keyValueRows(), 0);
            EXPECT_TRUE(KeyValueService::saveWithKey("fresh", std::string("1")));
            auto keyed = runSql("sqlcipher", path, "SELECT key FROM KeyValue;\n", keyByOpenssl("ab_345_1"));
            EXPECT_EQ(keyed.second, "fresh\n");
        }
        DBHelper::clearDBForRole(*role);
    }
}

// The ids in table "t" of the role's file, read through a connection of its own,
// so only what was committed counts.
std::vector<int64_t> committedIds(const RoleModel& role) {
    sql::Database reader(RoleDatabaseFiles::encryptedPath(role));
    std::vector<int64_t> ids;
    if (!reader.open() || !reader.setKey(RoleDatabaseFiles::databaseKey(role))) return ids;
    auto rs = reader.executeQuery("SELECT id FROM t ORDER BY id");
    while (rs && rs->next()) ids.push_back(rs->longLongIntForColumnIndex(0));
    return ids;
}

// A batch run inside another transaction on the connection cannot begin a
// transaction of its own: it nests in the outer one and is kept or undone with
// it, or undone alone. A batch that cannot run at all says so.
TEST(RoleDatabase, BatchInsideAnotherTransactionNestsInIt) {
    auto role = schoolRole("ab", 12, 345, 1);
    signIn(role);
    auto imp = DBHelper::sharedDBHelper()->imp();
    auto queue = imp->dbQueue();
    ASSERT_TRUE(imp->createTable("t", {{"id", "INTEGER"}}));
    const std::vector<ColumnValues> batch = {{{"id", 2}}, {{"id", 3}}};
    struct Case {
        const char* name;
        bool batchUndoesItself = false;
        bool outerUndoesItself = false;
        bool batchKept = false;
        std::vector<int64_t> committed;
    } const cases[] = {
        {.name = "both kept", .batchKept = true, .committed = {1, 2, 3}},
        {.name = "the batch undone alone", .batchUndoesItself = true, .committed = {1}},
        {.name = "the outer one undone", .outerUndoesItself = true, .batchKept = true, .committed = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(imp->deleteAllDataFromTable("t"));
        bool batchKept = !c.batchKept;
        bool outerKept = queue->inExclusiveTransaction([&](sql::Database* db, bool& rollback) {
            ASSERT_NE(db, nullptr);
            ASSERT_TRUE(db->executeUpdate(SqlStatement("INSERT INTO t (id) VALUES (?)", {1})));
            if (c.batchUndoesItself) {
                batchKept = queue->inExclusiveTransaction([&](sql::Database* inner, bool& undo) {
                    ASSERT_NE(inner, nullptr);
                    for (int64_t id : {2, 3})
                        ASSERT_TRUE(inner->executeUpdate(SqlStatement("INSERT INTO t (id) VALUES (?)", {id})));
                    undo = true;
                });
            } else {
                batchKept = imp->batchSaveWithTableName("t", {"id"}, batch, {});
            }
            rollback = c.outerUndoesItself;
        });
        EXPECT_EQ(batchKept, c.batchKept);
        EXPECT_EQ(outerKept, !c.outerUndoesItself);
        EXPECT_EQ(committedIds(*role), c.committed);
    }

    // Another connection holds the file: the batch writes nothing and says so.
    sql::Database holder(RoleDatabaseFiles::encryptedPath(*role));
    ASSERT_TRUE(holder.open());
    ASSERT_TRUE(holder.setKey(RoleDatabaseFiles::databaseKey(*role)));
    ASSERT_TRUE(holder.beginExclusiveTransaction());
    queue->inDatabase([](sql::Database* db) { db->setBusyTimeout(0); });
    EXPECT_FALSE(imp->batchInserDataToTable("t", batch));
    ASSERT_TRUE(holder.rollback());
    EXPECT_EQ(committedIds(*role), std::vector<int64_t>{});
    EXPECT_TRUE(imp->batchInserDataToTable("t", batch));
    EXPECT_EQ(committedIds(*role), (std::vector<int64_t>{2, 3}));
}

}  // namespace
}  // namespace quv
