/*
 * Checks that values stored in a UserDefaults can be read back: in the same process, from a child
 * process, after the shared instance is dropped, around nested save batches, after a corrupt file
 * and under several threads. One table of cases supplies both the writes and the checks, so the
 * in-process test and the two-process test hold the store to the same expectations. For the latter
 * the parent saves, starts the child with its sandbox path in an environment variable, then
 * compares the archive the child left there with its own. Some tests share the standard instance;
 * others build one on a file path to control its contents.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/platform/ArchiveSamples.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/NestedShapes.h"

namespace fs = std::filesystem;
using nlohmann::json;
using platform::UserDefaults;

namespace {

// The length is given because the data starts with a zero byte: built from the pointer alone, the
// string would end there and be empty. The zero at the end shows that nothing trims the data
// either.
const std::string kBinary("\x00\x01\xfe\xff\r\n\x00", 7);

// One value per kind: how it is written and what a reader must see.
struct Case {
    const char* key;
    std::function<void(UserDefaults&)> write;
    std::function<void(const UserDefaults&)> check;
};

// Adding a case here extends both the same-process and the two-process test. Keys must be unique,
// as the tests compare the store's whole key list with the keys of this table.
std::vector<Case> valueCases() {
    return {
        {"flag", [](UserDefaults& d) { d.setBool(true, "flag"); },
         [](const UserDefaults& d) {
             EXPECT_TRUE(d.boolForKey("flag"));
             EXPECT_EQ(d.integerForKey("flag"), 1);
         }},
        {"count", [](UserDefaults& d) { d.setInteger(-9007199254740993, "count"); },
         [](const UserDefaults& d) {
             // This is -(2^53 + 1), which a double cannot hold: a detour through floating point
             // would give -9007199254740992.
             EXPECT_EQ(d.integerForKey("count"), -9007199254740993);
             EXPECT_TRUE(d.boolForKey("count"));
             EXPECT_EQ(d.stringForKey("count"), "-9007199254740993");
         }},
        {"ratio", [](UserDefaults& d) { d.setDouble(0.1, "ratio"); },
         [](const UserDefaults& d) {
             // Exact equality is meant: the double has to come back bit for bit, without passing
             // through a float or rounded text.
             EXPECT_EQ(d.doubleForKey("ratio"), 0.1);
             EXPECT_EQ(d.integerForKey("ratio"), 0);
         }},
        {"text", [](UserDefaults& d) { d.setString("作业 42", "text"); },
         [](const UserDefaults& d) {
             EXPECT_EQ(d.stringForKey("text"), "作业 42");
             EXPECT_FALSE(d.dataForKey("text").has_value());
         }},
        {"data", [](UserDefaults& d) { d.setData(kBinary, "data"); },
         [](const UserDefaults& d) {
             EXPECT_EQ(d.dataForKey("data"), kBinary);
             // Text and data stay separate kinds. Neither is converted to the other on reading, as
             // the "text" case checks from its side.
             EXPECT_FALSE(d.stringForKey("data").has_value());
         }},
        {"list",
         [](UserDefaults& d) {
             d.setObject(json::array({true, "2026-01-01"}), "list");
         },
         [](const UserDefaults& d) {
             EXPECT_EQ(d.arrayForKey("list"), json::array({true, "2026-01-01"}));
             EXPECT_FALSE(d.dictionaryForKey("list").has_value());
         }},
        {"dict",
         [](UserDefaults& d) {
             d.setObject(json{{"a", {{"b", 1.5}}}, {"c", json::binary({1, 2, 3})}}, "dict");
         },
         [](const UserDefaults& d) {
             // The extra parentheses are needed because braces do not protect commas from the
             // preprocessor, which would split this into more than two macro arguments.
             EXPECT_EQ(d.dictionaryForKey("dict"), (json{{"a", {{"b", 1.5}}}, {"c", json::binary({1, 2, 3})}}));
         }},
        {"pupil", [](UserDefaults& d) { d.setArchivedObject(samples::samplePupil(), "pupil"); },
         [](const UserDefaults& d) {
             auto pupil = d.archivedObjectForKey<samples::Pupil>("pupil");
             // A failed ASSERT returns from this lambda only, so a missing pupil is not
             // dereferenced and the remaining cases still run.
             ASSERT_TRUE(pupil);
             EXPECT_TRUE(*pupil == samples::samplePupil());
         }},
    };
}

std::vector<std::string> caseKeys() {
    std::vector<std::string> keys;
    for (const auto& c : valueCases()) keys.push_back(c.key);
    // allKeys() is compared as a vector, so order counts. The table starts with flag, count,
    // ratio; sorted, the list starts with count, data, dict.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

TEST(UserDefaults, EveryKindOfValueReadsBackInTheSameProcess) {
    auto defaults = UserDefaults::standard();
    for (const auto& c : valueCases()) {
        c.write(*defaults);
        SCOPED_TRACE(c.key);
        c.check(*defaults);
    }
    // An exact match, so the store must hold no other keys when the test begins.
    EXPECT_EQ(defaults->allKeys(), caseKeys());
}

// Runs only as the child process of the next test: reads the parent's
// defaults and archive from the parent's sandbox.
TEST(UserDefaultsChild, ReadsWhatTheParentWrote) {
    if (!quv::test::isChildProcess()) GTEST_SKIP() << "runs as a child of UserDefaults.ValuesSurviveIntoANewProcess";
    const char* parentHome = std::getenv("QUV_PARENT_HOME");
    ASSERT_NE(parentHome, nullptr);
    // The order matters: the root moves first, then the shared instances are dropped, so that the
    // standard() below is built anew on the parent's sandbox.
    platform::sandbox::setRoot(parentHome);
    platform::SharedInstances::resetAll();
    auto defaults = UserDefaults::standard();
    EXPECT_EQ(defaults->allKeys(), caseKeys());
    for (const auto& c : valueCases()) {
        SCOPED_TRACE(c.key);
        c.check(*defaults);
    }
    // The archive this process makes, for the parent to compare with its own.
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(fs::path(parentHome) / "child.archive",
                                                       platform::KeyedArchiver::archive(samples::samplePupil())));
}

TEST(UserDefaults, ValuesSurviveIntoANewProcess) {
    auto defaults = UserDefaults::standard();
    for (const auto& c : valueCases()) c.write(*defaults);
    // The child sees only what is on disk, so the save must be done before it starts.
    ASSERT_TRUE(defaults->synchronize());

    fs::path home = platform::sandbox::root();
    int status = quv::test::runTestInChildProcess("UserDefaultsChild.ReadsWhatTheParentWrote",
                                                  {{"QUV_PARENT_HOME", home.string()}});
    // A skipped test also counts as a success in GoogleTest, so a status of 0 alone does not prove
    // that the child read anything. The archive checked below does.
    EXPECT_EQ(status, 0);
    // The child ran its checks (it wrote its archive last), and archiving is
    // stable across processes.
    auto childArchive = platform::sandbox::readFile(home / "child.archive");
    ASSERT_TRUE(childArchive.has_value());
    EXPECT_EQ(*childArchive, platform::KeyedArchiver::archive(samples::samplePupil()));
}

TEST(UserDefaults, UnsavedValuesAreSavedWhenTheInstanceGoesAway) {
    // standard() is asked for again on each line instead of being kept in a local, so the test
    // holds no handle of its own when resetAll() drops the instance. No synchronize() is called:
    // the save has to come from the instance going away.
    UserDefaults::standard()->setString("kept", "k");
    UserDefaults::standard()->setInteger(5, "gone");
    UserDefaults::standard()->removeObjectForKey("gone");
    platform::SharedInstances::resetAll();
    auto fresh = UserDefaults::standard();
    EXPECT_EQ(fresh->stringForKey("k"), "kept");
    EXPECT_FALSE(fresh->objectForKey("gone").has_value());
    EXPECT_EQ(fresh->allKeys(), std::vector<std::string>{"k"});
}

TEST(UserDefaults, ASaveBatchWritesTheFileOnceWhenTheLastBatchEnds) {
    auto defaults = UserDefaults::standard();
    const fs::path file = defaults->file();
    // Opens a second instance on the same file, which sees only what has been saved. The key is
    // looked up first so that a missing one gives nullopt and not the fallback of integerForKey.
    auto onDisk = [&file](const std::string& key) -> std::optional<int64_t> {
        UserDefaults reader(file);
        if (!reader.objectForKey(key)) return std::nullopt;
        return reader.integerForKey(key);
    };
    {
        UserDefaults::SaveBatch outer(defaults);
        defaults->setInteger(1, "first");
        // Inside a batch synchronize() still reports success, although the file is not written
        // yet.
        EXPECT_TRUE(defaults->synchronize());
        {
            UserDefaults::SaveBatch inner(defaults);
            defaults->setInteger(2, "second");
            EXPECT_TRUE(defaults->synchronize());
        }
        // The inner batch has ended here but the outer one is open, so even the value set before
        // both is not on disk.
        EXPECT_EQ(onDisk("first"), std::nullopt) << "deferred while a batch is open";
        EXPECT_EQ(defaults->integerForKey("second"), 2) << "the values are there at once";
    }
    // No synchronize() comes between the end of the outer batch and this read: closing the last
    // batch does the save, for the keys set at both levels.
    EXPECT_EQ(onDisk("first"), 1);
    EXPECT_EQ(onDisk("second"), 2);
    defaults->setInteger(3, "third");
    ASSERT_TRUE(defaults->synchronize());
    EXPECT_EQ(onDisk("third"), 3) << "saves at once again";
}

TEST(UserDefaults, TypedReadsConvertOrFallBack) {
    UserDefaults d(platform::sandbox::preferences() / "typed.cbor");
    // Leading blanks are skipped and reading stops at the first letter, which leaves 42.
    d.setObject("  42abc", "numeric text");
    d.setObject("YES", "yes text");
    d.setObject("0", "zero text");
    d.setObject(json::array({1}), "array");
    d.setObject(nullptr, "nothing");
    EXPECT_FALSE(d.objectForKey("nothing").has_value());  // null stores nothing

    // The numeric reads below pass -1 as fallback, which tells a converted zero from a failed
    // conversion: "0" gives 0, while "YES" gives -1 even though it is true as a bool.
    struct Row {
        const char* key;
        bool asBool;
        int64_t asInteger;
        double asDouble;
    } rows[] = {
        {"numeric text", true, 42, 42.0}, {"yes text", true, -1, -1.0},  // -1: the fallback, the text is not a number
        {"zero text", false, 0, 0.0},     {"array", false, -1, -1.0},   {"absent", false, -1, -1.0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(d.boolForKey(r.key), r.asBool) << r.key;
        EXPECT_EQ(d.integerForKey(r.key, -1), r.asInteger) << r.key;
        EXPECT_EQ(d.doubleForKey(r.key, -1.0), r.asDouble) << r.key;
    }
    EXPECT_TRUE(d.boolForKey("absent", true));
    EXPECT_FALSE(d.stringForKey("array").has_value());
    // Text that is no archive gives a null pointer, not an exception.
    EXPECT_EQ(d.archivedObjectForKey<samples::Pupil>("numeric text"), nullptr);
}

TEST(UserDefaults, AnUnreadableFileIsMovedAsideAndTheDefaultsStartEmpty) {
    auto cbor = [](const json& v) {
        auto bytes = json::to_cbor(v);
        return std::string(bytes.begin(), bytes.end());
    };
    // Ten bytes of CBOR. The half-written case keeps five: the map still announces two entries,
    // but the data ends inside the second key.
    std::string good = cbor(json{{"a", 1}, {"b", "two"}});
    struct Corrupt {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"half written", good.substr(0, good.size() / 2)},
        {"text", "{\"a\": 1}"},
        {"not a dictionary", cbor(json::array({1, 2}))},
        {"trailing bytes", good + "\x01"},
        // 100 KB nested 100,000 deep: once a crash at every start.
        {"nested past the limit", quv::test::nestedDefaultsFile(100000)},
        {"nested one past the limit", quv::test::nestedDefaultsFile(513)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, so whatever else turns up in it must be the file
        // moved aside for that case.
        fs::path folder = platform::sandbox::preferences() / c.name;
        fs::path file = folder / "d.cbor";
        ASSERT_TRUE(platform::sandbox::writeFileAtomically(file, c.bytes));
        {
            // The constructor alone has to read the file, reject it and move it away; nothing else
            // is called before the checks.
            UserDefaults d(file);
            EXPECT_TRUE(d.allKeys().empty());
            std::vector<fs::path> aside;
            for (auto& e : fs::directory_iterator(folder)) {
                if (e.path() != file) aside.push_back(e.path());
            }
            ASSERT_EQ(aside.size(), 1u);
            // The rejected contents are kept byte for byte under the new name, so nothing of the
            // user's data is lost.
            EXPECT_EQ(platform::sandbox::readFile(aside[0]), c.bytes);
            EXPECT_FALSE(fs::exists(file));
            d.setInteger(3, "after");
            EXPECT_TRUE(d.synchronize());
        }
        // The first instance is gone by now, so the value can only come from the file saved at the
        // freed path.
        UserDefaults again(file);
        EXPECT_EQ(again.integerForKey("after"), 3);
    }

    // Nested as deep as the limit allows: read as it is.
    fs::path file = platform::sandbox::preferences() / "deep.cbor";
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(file, quv::test::nestedDefaultsFile(512)));
    UserDefaults deep(file);
    auto value = deep.objectForKey("k");
    ASSERT_TRUE(value);
    size_t arrays = 1;  // under the map, the 511 other containers
    // Steps into the first element until the innermost, empty array. The count starts at 1 for the
    // outermost array, so 510 steps give 511; with the map around them that makes the 512 levels
    // allowed.
    for (const json* v = &*value; !v->empty(); v = &v->front()) ++arrays;
    EXPECT_EQ(arrays, 511u);
}

TEST(UserDefaultsConcurrency, ParallelWritersReadersAndSavesKeepEveryValue) {
    fs::path file = platform::sandbox::preferences() / "parallel.cbor";
    constexpr int kThreads = 4;
    constexpr int kKeys = 50;
    {
        UserDefaults d(file);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The store is shared by reference, but t is copied because the loop changes it while
            // the threads run. The number goes into the key, so no two threads write the same one
            // and each can expect its own value back at once.
            threads.emplace_back([&d, t] {
                for (int i = 0; i < kKeys; ++i) {
                    std::string key = "t" + std::to_string(t) + "." + std::to_string(i);
                    d.setInteger(i, key);
                    EXPECT_EQ(d.integerForKey(key), i);
                    d.allKeys();
                    // Saves at i = 0, 10, 20, 30 and 40, so five per thread overlap with the
                    // writes of the others.
                    if (i % 10 == 0) d.synchronize();
                }
            });
        }
        // All threads must be joined before d leaves its scope, since they hold a reference to it.
        for (auto& th : threads) th.join();
        EXPECT_TRUE(d.synchronize());
    }
    UserDefaults reread(file);
    // 4 threads with 50 keys each make 200. A smaller number means that a write or a save dropped
    // another thread's key.
    EXPECT_EQ(reread.allKeys().size(), static_cast<size_t>(kThreads * kKeys));
    EXPECT_EQ(reread.integerForKey("t3.49"), 49);
}
