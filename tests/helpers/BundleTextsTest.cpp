// The texts of a resource bundle by edition folder: the edition's own
// folder, else "Common.lproj", else the default.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "helpers/BundleTexts.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/ChildProcess.h"

using namespace quv;

namespace {

namespace fs = std::filesystem;

TEST(BundleTexts, EditionFolderThenCommonThenTheDefault) {
    const fs::path resources = platform::sandbox::tmp() / "resources";
    fs::create_directories(resources / "Sample.bundle/QuvKesmar.lproj");
    fs::create_directories(resources / "Sample.bundle/Common.lproj");
    fs::create_directories(resources / "Broken.bundle/Common.lproj");
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "Info.json", R"({"CFBundleName":"QuvTarsel"})"));
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "Sample.bundle/QuvKesmar.lproj/Localizable.json",
                                                       R"({"title":"K标题","count":3})"));
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "Sample.bundle/Common.lproj/Localizable.json",
                                                       R"({"title":"C标题","other":"C其他"})"));
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "Broken.bundle/Common.lproj/Localizable.json",
                                                       R"({"title":)"));
    EXPECT_EQ(quv::test::runTestInChildProcess("BundleTexts.LookupChild", {{"QUV_RESOURCES", resources.string()}}), 0);
}

TEST(BundleTexts, LookupChild) {
    if (!quv::test::isChildProcess()) GTEST_SKIP() << "runs in a child process";
    struct Case {
        const char* edition;
        const char* bundle;
        const char* key;
        std::string text;
    } cases[] = {
        // The edition's own folder wins, and a key missing there never falls through to Common.
        {.edition = "QuvKesmar", .bundle = "Sample", .key = "title", .text = "K标题"},
        {.edition = "QuvKesmar", .bundle = "Sample", .key = "other", .text = "默认"},
        // A value that is no text gives the default.
        {.edition = "QuvKesmar", .bundle = "Sample", .key = "count", .text = "默认"},
        // An edition without a folder reads Common.
        {.edition = "QuvTarsel", .bundle = "Sample", .key = "title", .text = "C标题"},
        {.edition = "QuvTarsel", .bundle = "Sample", .key = "other", .text = "C其他"},
        {.edition = "QuvTarsel", .bundle = "Sample", .key = "missing", .text = "默认"},
        // A bundle name that is no plain folder name reads Common.
        {.edition = "../QuvKesmar", .bundle = "Sample", .key = "title", .text = "C标题"},
        {.edition = "", .bundle = "Sample", .key = "title", .text = "C标题"},
        // A file that is no JSON object, a bundle without the folders, a missing bundle.
        {.edition = "QuvTarsel", .bundle = "Broken", .key = "title", .text = "默认"},
        {.edition = "QuvTarsel", .bundle = "Nowhere", .key = "title", .text = "默认"},
    };
    for (const auto& c : cases) {
        platform::Bundle::main().overrideInfo("CFBundleName", c.edition);
        EXPECT_EQ(BundleTexts::text(c.bundle, c.key, "默认"), c.text) << c.edition << " " << c.bundle << " " << c.key;
    }
}

}  // namespace
