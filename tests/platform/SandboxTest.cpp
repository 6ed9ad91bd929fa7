/*
 * Checks path and file helpers against real files and symbolic links, along with a resettable
 * shared instance and a capture of console lines. The path tests lay out files below the Documents
 * and Caches folders, then run a table of paths and compare each answer with the expected path or
 * a refusal. The entry counts and the emptiness check hold only while no earlier test has left
 * files in the same folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace fs = std::filesystem;
using namespace platform;

TEST(Sandbox, EachTestHasAFreshRootWithTheStandardFolders) {
    fs::path root = sandbox::root();
    EXPECT_TRUE(fs::is_directory(sandbox::documents()));
    EXPECT_TRUE(fs::is_directory(sandbox::caches()));
    EXPECT_TRUE(fs::is_directory(sandbox::preferences()));
    EXPECT_TRUE(fs::is_directory(sandbox::tmp()));
    EXPECT_EQ(sandbox::documents().parent_path(), root);
    EXPECT_TRUE(fs::is_empty(sandbox::documents()));
    // With a start of 0, rfind can match only at the very front, so it gives 0 when the root
    // begins with the prefix and npos otherwise.
    EXPECT_EQ(root.string().rfind((fs::temp_directory_path() / "quv-test-").string(), 0), 0u);
}

TEST(Sandbox, SafeChildRefusesNamesThatLeaveTheFolder) {
    fs::path base = sandbox::caches();
    // A refused name comes back as an empty path. "./a" would stay in the folder and is refused
    // all the same. Absolute names have to be caught because joining one with operator/ drops the
    // base and yields "/etc/passwd" itself.
    struct Case {
        const char* name;
        bool allowed;
    } cases[] = {
        {"a.jpg", true},        {"sub/a.jpg", true},  {"", false},    {"../a", false},
        {"/etc/passwd", false}, {"a/../../b", false}, {"./a", false}, {"..", false},
    };
    for (const auto& c : cases) {
        fs::path p = sandbox::safeChild(base, c.name);
        EXPECT_EQ(!p.empty(), c.allowed) << c.name;
        if (c.allowed) {
            EXPECT_EQ(p, base / c.name);
        }
    }
}

TEST(Sandbox, ResolvedInsideFollowsLinksAndDotsBeforeDeciding) {
    const fs::path base = sandbox::documents() / "library";
    const fs::path outside = sandbox::caches() / "outside";
    fs::create_directories(base / "album");
    fs::create_directories(outside);
    ASSERT_TRUE(sandbox::writeFileAtomically(base / "album" / "a.jpg", "a"));
    ASSERT_TRUE(sandbox::writeFileAtomically(outside / "secret.jpg", "s"));
    fs::create_directory_symlink(outside, base / "linked-out");
    fs::create_symlink(outside / "secret.jpg", base / "album" / "file-out.jpg");
    fs::create_symlink(base / "album" / "a.jpg", base / "album" / "file-in.jpg");
    struct Case {
        fs::path path;
        // Empty when the path must be refused, which includes base itself: a path has to lie
        // strictly below it. A file that does not exist yet, such as missing.jpg, still resolves.
        std::optional<fs::path> resolved;
    } cases[] = {
        {.path = base / "album" / "a.jpg", .resolved = base / "album" / "a.jpg"},
        {.path = base / "album" / "missing.jpg", .resolved = base / "album" / "missing.jpg"},
        {.path = base / "album" / ".." / "album" / "a.jpg", .resolved = base / "album" / "a.jpg"},
        {.path = base / "album" / "file-in.jpg", .resolved = base / "album" / "a.jpg"},
        {.path = base / "album" / "file-out.jpg", .resolved = std::nullopt},
        {.path = base / "linked-out" / "secret.jpg", .resolved = std::nullopt},
        {.path = base / ".." / "outside" / "secret.jpg", .resolved = std::nullopt},
        {.path = base, .resolved = std::nullopt},
        {.path = "/etc/passwd", .resolved = std::nullopt},
        {.path = "", .resolved = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        auto resolved = sandbox::resolvedInside(c.path, base);
        ASSERT_EQ(resolved.has_value(), c.resolved.has_value());
        if (c.resolved) {
            // The temporary folder may itself be reached through a link, so the expected path is
            // made canonical too. The weak form accepts missing.jpg, which does not exist.
            EXPECT_EQ(*resolved, fs::weakly_canonical(*c.resolved));
        }
    }
}

TEST(Sandbox, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
    fs::path file = sandbox::documents() / "x" / "data.bin";
    // The length 12 (5 + 1 + 6) keeps the zero byte and the text after it. The next write has only
    // 5 bytes, so leftovers of this one would show when the file is read. Folder x is not created
    // here, so the write has to make it.
    ASSERT_TRUE(sandbox::writeFileAtomically(file, std::string("first\0second", 12)));
    ASSERT_TRUE(sandbox::writeFileAtomically(file, "third"));
    EXPECT_EQ(sandbox::readFile(file).value(), "third");
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(sandbox::readFile(sandbox::documents() / "missing").has_value());

    // Every name the file system holds (255 bytes) can be written, and no longer one.
    for (size_t length : {200, 254, 255, 256}) {
        SCOPED_TRACE(length);
        // At 254 and 255 bytes, a temporary name made by adding two bytes to the target's name
        // would already be too long for the file system.
        const fs::path named = sandbox::documents() / "names" / std::string(length, 'n');
        EXPECT_EQ(sandbox::writeFileAtomically(named, "bytes"), length <= 255);
        EXPECT_EQ(sandbox::readFile(named).has_value(), length <= 255);
    }
    entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(sandbox::documents() / "names")) ++entries;
    // Lengths 200, 254 and 255 leave one file each; a fourth entry would be a leftover of the
    // refused 256-byte name.
    EXPECT_EQ(entries, 3);
}

namespace {
struct Counter {
    static inline int made = 0;
    Counter() { ++made; }
};
std::shared_ptr<Counter> sharedCounter() {
    static SharedSlot<Counter> slot;
    return slot.get();
}
}  // namespace

TEST(SharedInstances, ResetForgetsTheInstanceAndTheNextUseMakesANewOne) {
    auto a = sharedCounter();
    EXPECT_EQ(a, sharedCounter());
    // The count covers the whole process and is not reset, so the test compares with its value
    // after the first use.
    int before = Counter::made;
    SharedInstances::resetAll();
    auto b = sharedCounter();
    // The old instance is still held by a, so the new one cannot take the same address.
    EXPECT_NE(a, b);
    EXPECT_EQ(Counter::made, before + 1);
}

TEST(Console, CaptureSeesEveryLine) {
    console::Capture capture;
    console::log("hello");
    console::log("world");
    EXPECT_EQ(capture.text(), "hello\nworld\n");
    EXPECT_TRUE(capture.contains("world"));
}

TEST(Sandbox, LocalFileAcceptsOnlyNamesInsideTheResourcesOrTheSandbox) {
    const fs::path resources = Bundle::main().resourcePath();
    const fs::path inSandbox = sandbox::documents() / "page.html";
    ASSERT_TRUE(sandbox::writeFileAtomically(inSandbox, "<p>x</p>"));
    std::error_code ec;
    fs::create_symlink("/etc/hostname", sandbox::documents() / "out.txt", ec);
    ASSERT_FALSE(ec);
    using Use = sandbox::LocalFileUse;
    struct Case {
        std::string path;
        Use use;
        // The use can decide the answer: Info.json may be read but not written, and new.jpg, which
        // does not exist, may be written but not read. In the 24-byte row a C file call would stop
        // at the zero byte after 19 bytes and open page.html, although the name ends in .png.
        std::optional<fs::path> expected;
    } cases[] = {
        {.path = inSandbox.string(), .use = Use::Reading, .expected = inSandbox},
        {.path = inSandbox.string(), .use = Use::Writing, .expected = inSandbox},
        {.path = (resources / "Info.json").string(), .use = Use::Reading, .expected = resources / "Info.json"},
        {.path = (resources / "Info.json").string(), .use = Use::Writing, .expected = std::nullopt},
        {.path = "Info.json", .use = Use::Reading, .expected = resources / "Info.json"},
        {.path = "Documents/page.html", .use = Use::Reading, .expected = inSandbox},
        {.path = "Documents/new.jpg", .use = Use::Reading, .expected = std::nullopt},
        {.path = "Documents/new.jpg", .use = Use::Writing, .expected = sandbox::documents() / "new.jpg"},
        {.path = (sandbox::documents() / ".." / ".." / "x").string(), .use = Use::Reading, .expected = std::nullopt},
        {.path = "../x", .use = Use::Writing, .expected = std::nullopt},
        {.path = "/etc/passwd", .use = Use::Reading, .expected = std::nullopt},
        {.path = (sandbox::documents() / "out.txt").string(), .use = Use::Reading, .expected = std::nullopt},
        {.path = "Documents/out.txt", .use = Use::Reading, .expected = std::nullopt},
        {.path = std::string("Documents/page.html\0.png", 24), .use = Use::Reading, .expected = std::nullopt},
        {.path = "", .use = Use::Reading, .expected = std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = sandbox::localFile(c.path, c.use);
        const auto canonical = c.expected ? std::optional(fs::weakly_canonical(*c.expected)) : std::nullopt;
        EXPECT_EQ(got, canonical) << c.path << (c.use == Use::Writing ? " (writing)" : "");
    }
}
