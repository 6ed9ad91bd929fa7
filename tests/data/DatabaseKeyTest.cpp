// The page key of an encrypted database, derived by the client: the same
// bytes as OpenSSL's PBKDF2, files that the cipher library's own derivation
// (the sqlcipher command) reads and writes alike, and a key derived once
// kept for the file's next openings.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/PageKeys.h"
#include "data/SqlDatabase.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Sandbox.h"
#include "tests/data/DatabaseTestSupport.h"

namespace quv {
namespace {

using namespace dbtest;
namespace fs = std::filesystem;

const std::string kPassPhrase = "c2VjcmV0\r\nbGluZXM=";

std::string opensslPbkdf2(const std::string& pass, const std::string& salt, int iterations, size_t length) {
    std::string out(length, '\0');
    EXPECT_EQ(
        PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()),
                               reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                               iterations, static_cast<int>(length), reinterpret_cast<unsigned char*>(out.data())),
        1);
    return out;
}

TEST(DatabaseKey, DerivationMatchesOpenSslAndTheStandardVectors) {
    // RFC 6070.
    EXPECT_EQ(platform::digest::hex(platform::digest::pbkdf2HmacSha1("password", "salt", 1, 20), false),
              "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    EXPECT_EQ(platform::digest::hex(platform::digest::pbkdf2HmacSha1("password", "salt", 4096, 20), false),
              "4b007901b765489abead49d926f721d065a429c1");
    struct Case {
        std::string pass;
        std::string salt;
        int iterations;
        size_t length;
    };
    const std::vector<Case> cases = {
        {.pass = kPassPhrase, .salt = std::string(16, '\x3a'), .iterations = 64000, .length = 32},
        {.pass = std::string(64, 'k'), .salt = "block-sized key", .iterations = 3, .length = 32},
        {.pass = std::string(200, 'L'), .salt = "hashed key", .iterations = 2, .length = 45},
        {.pass = "", .salt = std::string("\0\x01\x02", 3), .iterations = 1, .length = 7},
        {.pass = "x", .salt = "", .iterations = 5, .length = 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass.size());
        EXPECT_EQ(platform::digest::pbkdf2HmacSha1(c.pass, c.salt, c.iterations, c.length),
                  opensslPbkdf2(c.pass, c.salt, c.iterations, c.length));
    }
    EXPECT_EQ(platform::digest::pbkdf2HmacSha1("x", "y", 0, 20), "");
}

// A connection of the client on the file, keyed.
std::unique_ptr<sql::Database> keyed(const fs::path& path, const std::string& key) {
    auto db = std::make_unique<sql::Database>(path);
    EXPECT_TRUE(db->open());
    EXPECT_TRUE(db->setKey(key));
    return db;
}

TEST(DatabaseKey, FilesPassBothWaysBetweenTheClientAndTheCipherLibrary) {
    // Made by the client: the first page stands at once, under a salt of its
    // own, and the library reads what was written.
    auto ours = platform::sandbox::documents() / "ours.db";
    auto other = platform::sandbox::documents() / "other.db";
    {
        auto db = keyed(ours, kPassPhrase);
        ASSERT_GT(fs::file_size(ours), 0u);
        ASSERT_TRUE(db->executeUpdate("CREATE TABLE t (v TEXT)"));
        ASSERT_TRUE(db->executeUpdate(SqlStatement("INSERT INTO t VALUES (?)", {std::string("from the client")})));
    }
    auto read = runSql("sqlcipher", ours, "SELECT v FROM t;\n", kPassPhrase);
    EXPECT_EQ(read.first, 0) << read.second;
    EXPECT_EQ(read.second, "from the client\n");
    auto header = platform::sandbox::readFile(ours).value_or("").substr(0, 16);
    EXPECT_NE(header, std::string("SQLite format 3\0", 16));

    // Made by the library: the client reads it and writes to it.
    auto made = runSql("sqlcipher", other, "CREATE TABLE t (v TEXT);\nINSERT INTO t VALUES ('from the library');\n",
                       kPassPhrase);
    ASSERT_EQ(made.first, 0) << made.second;
    {
        auto db = keyed(other, kPassPhrase);
        auto rs = db->executeQuery("SELECT v FROM t");
        ASSERT_TRUE(rs && rs->next());
        EXPECT_EQ(rs->stringForColumnIndex(0), "from the library");
        rs.reset();
        ASSERT_TRUE(db->executeUpdate("INSERT INTO t VALUES ('and the client')"));
    }
    read = runSql("sqlcipher", other, "SELECT v FROM t;\n", kPassPhrase);
    EXPECT_EQ(read.second, "from the library\nand the client\n");

    // Another pass phrase reads nothing and leaves the file as it was.
    const auto before = platform::sandbox::readFile(other).value_or("");
    {
        auto db = keyed(other, "not the key");
        EXPECT_EQ(db->checkReadable(), SqlOutcome::Unreadable);
    }
    EXPECT_EQ(platform::sandbox::readFile(other).value_or(""), before);
}

TEST(DatabaseKey, AnEmptyFileLockedElsewhereIsKeyedByTheLibraryOnItsFirstRead) {
    auto path = platform::sandbox::documents() / "locked.db";
    sql::Database holder(path);
    ASSERT_TRUE(holder.open());
    ASSERT_TRUE(holder.beginExclusiveTransaction());

    // The first page cannot be written now: the key waits for the salt the
    // library finds when it first reads, and the file stays empty.
    auto db = keyed(path, kPassPhrase);
    EXPECT_EQ(fs::file_size(path), 0u);
    ASSERT_TRUE(holder.rollback());
    holder.close();
    ASSERT_TRUE(db->executeUpdate("CREATE TABLE t (v TEXT)"));
    ASSERT_TRUE(db->executeUpdate("INSERT INTO t VALUES ('later')"));
    db.reset();
    auto read = runSql("sqlcipher", path, "SELECT v FROM t;\n", kPassPhrase);
    EXPECT_EQ(read.first, 0) << read.second;
    EXPECT_EQ(read.second, "later\n");
}

TEST(DatabaseKey, AFirstPageWrittenElsewhereBeforeTheClaimIsReadThroughTheLibrary) {
    // The connection finds its file empty, but by the time it writes the
    // first page another one has written it under its own salt: here the
    // file seen (through a link retargeted after the open) is empty, the
    // file open is the library's.
    auto theirs = platform::sandbox::documents() / "theirs.db";
    auto empty = platform::sandbox::documents() / "empty.db";
    auto link = platform::sandbox::documents() / "link.db";
    auto made = runSql("sqlcipher", theirs, "CREATE TABLE t (v TEXT);\nINSERT INTO t VALUES ('first');\n", kPassPhrase);
    ASSERT_EQ(made.first, 0) << made.second;
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(empty, ""));
    fs::create_symlink(theirs, link);
    sql::Database db(link);
    ASSERT_TRUE(db.open());
    fs::remove(link);
    fs::create_symlink(empty, link);

    ASSERT_TRUE(db.setKey(kPassPhrase));
    EXPECT_EQ(db.checkReadable(), SqlOutcome::Ok);
    ASSERT_TRUE(db.executeUpdate("INSERT INTO t VALUES ('second')"));
    db.close();
    EXPECT_EQ(fs::file_size(empty), 0u);
    auto read = runSql("sqlcipher", theirs, "SELECT v FROM t;\n", kPassPhrase);
    EXPECT_EQ(read.second, "first\nsecond\n");
}

// The file's one text row, read through a keyed connection; nullopt when
// the connection cannot read it.
std::optional<std::string> rowThrough(const fs::path& path, const std::string& key) {
    auto db = keyed(path, key);
    auto rs = db->executeQuery("SELECT v FROM t");
    if (!rs || !rs->next()) return std::nullopt;
    return rs->stringForColumnIndex(0);
}

TEST(DatabaseKey, AFileOpenedAgainIsKeyedWithTheKeyKeptFromItsFirstOpening) {
    // Written before any key was kept: by the library, with no key file.
    auto path = platform::sandbox::documents() / "kept.db";
    auto made =
        runSql("sqlcipher", path, "CREATE TABLE t (v TEXT);\nINSERT INTO t VALUES ('written before');\n", kPassPhrase);
    ASSERT_EQ(made.first, 0) << made.second;
    ASSERT_FALSE(fs::exists(sql::pagekeys::keyFile(path)));

    // The first opening derives the key and keeps it, also in a file that
    // holds neither the key nor the pass phrase as they are.
    size_t derived = sql::pagekeys::derivations();
    EXPECT_EQ(rowThrough(path, kPassPhrase), "written before");
    EXPECT_EQ(sql::pagekeys::derivations(), derived + 1);
    const auto keyFile = platform::sandbox::readFile(sql::pagekeys::keyFile(path)).value_or("");
    ASSERT_FALSE(keyFile.empty());
    EXPECT_EQ(keyFile.find(kPassPhrase), std::string::npos);

    // Opened again in the process, and after a restart (the process's keys
    // gone, the key file left): no derivation, and what is written there
    // the library reads.
    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted);
        if (restarted) sql::pagekeys::forgetInProcess();
        derived = sql::pagekeys::derivations();
        {
            auto db = keyed(path, kPassPhrase);
            ASSERT_TRUE(db->executeUpdate("UPDATE t SET v = v || '+'"));
        }
        EXPECT_EQ(sql::pagekeys::derivations(), derived);
    }
    auto read = runSql("sqlcipher", path, "SELECT v FROM t;\n", kPassPhrase);
    EXPECT_EQ(read.second, "written before++\n");

    // Another pass phrase finds no key of its own: derived, and unreadable.
    sql::pagekeys::forgetInProcess();
    derived = sql::pagekeys::derivations();
    EXPECT_EQ(rowThrough(path, "not the key"), std::nullopt);
    EXPECT_EQ(sql::pagekeys::derivations(), derived + 1);
    EXPECT_EQ(platform::sandbox::readFile(sql::pagekeys::keyFile(path)), keyFile);
    EXPECT_EQ(rowThrough(path, kPassPhrase), "written before++");
    EXPECT_EQ(sql::pagekeys::derivations(), derived + 1);
}

TEST(DatabaseKey, AKeyFileThatDoesNotProveItselfIsLeftForADerivation) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& database, std::string& keyFile)> spoil;
    };
    auto flip = [](size_t at) { return [at](const fs::path&, std::string& file) { file[at] ^= 0x01; }; };
    const std::vector<Case> cases = {
        {.name = "magic changed", .spoil = flip(0)},
        {.name = "nonce changed", .spoil = flip(6)},
        {.name = "sealed key changed", .spoil = flip(20)},
        {.name = "tag changed", .spoil = flip(63)},
        {.name = "cut short", .spoil = [](const fs::path&, std::string& file) { file.pop_back(); }},
        {.name = "empty", .spoil = [](const fs::path&, std::string& file) { file.clear(); }},
        {.name = "another file's",
         .spoil =
             [](const fs::path& database, std::string& file) {
                 auto other = database.parent_path() / "other.db";
                 ASSERT_EQ(rowThrough(other, kPassPhrase), std::nullopt);  // new and empty: no table
                 file = platform::sandbox::readFile(sql::pagekeys::keyFile(other)).value_or("");
                 ASSERT_FALSE(file.empty());
             }},
        // Sealed as it should be, but not the file's key.
        {.name = "a wrong key sealed",
         .spoil =
             [](const fs::path& database, std::string& file) {
                 auto salt = platform::sandbox::readFile(database).value_or("").substr(0, 16);
                 sql::pagekeys::keep(database, kPassPhrase, salt, std::string(32, '\x5a'));
                 file = platform::sandbox::readFile(sql::pagekeys::keyFile(database)).value_or("");
             }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = platform::sandbox::documents() / "spoiled.db";
        {
            auto db = keyed(path, kPassPhrase);
            ASSERT_TRUE(db->executeUpdate("CREATE TABLE t (v TEXT)"));
            ASSERT_TRUE(db->executeUpdate("INSERT INTO t VALUES ('kept')"));
        }
        auto keyFile = platform::sandbox::readFile(sql::pagekeys::keyFile(path)).value_or("");
        ASSERT_FALSE(keyFile.empty());
        c.spoil(path, keyFile);
        ASSERT_TRUE(platform::sandbox::writeFileAtomically(sql::pagekeys::keyFile(path), keyFile));

        // The next start derives the key, reads the file and keeps the key
        // anew; the start after it needs no derivation.
        sql::pagekeys::forgetInProcess();
        size_t derived = sql::pagekeys::derivations();
        EXPECT_EQ(rowThrough(path, kPassPhrase), "kept");
        EXPECT_EQ(sql::pagekeys::derivations(), derived + 1);
        sql::pagekeys::forgetInProcess();
        EXPECT_EQ(rowThrough(path, kPassPhrase), "kept");
        EXPECT_EQ(sql::pagekeys::derivations(), derived + 1);

        fs::remove(path);
        sql::pagekeys::forget(path);
        EXPECT_FALSE(fs::exists(sql::pagekeys::keyFile(path)));
    }
}

}  // namespace
}  // namespace quv
