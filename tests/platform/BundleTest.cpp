/*
 * Exercises the bundle's information values, its settings, the server address override and the
 * lookup of resource files and nested bundles. The first tests work on the shared Bundle::main(),
 * where overrides lie over the values read from disk until SharedInstances::resetAll() drops them.
 * The lookup tests write folders under the sandbox's temporary directory and open a Bundle of
 * their own on them. A missing value reads as null, an empty string or false, and a missing file
 * or bundle as an empty result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Bundle;

TEST(Bundle, MainBundleReadsTheInformationListOfTheResourcesFolder) {
    Bundle& main = Bundle::main();
    // The expected versions and identifier come from the file itself, so a new version number
    // needs no change here. value() throws if the file cannot be read, which fails the test.
    auto onDisk = json::parse(platform::sandbox::readFile(main.resourcePath() / "Info.json").value());
    EXPECT_EQ(main.bundleName(), "QuvTarsel");
    EXPECT_EQ(main.shortVersion(), onDisk["CFBundleShortVersionString"].get<std::string>());
    EXPECT_EQ(main.version(), onDisk["CFBundleVersion"].get<std::string>());
    EXPECT_EQ(main.identifier(), onDisk["CFBundleIdentifier"].get<std::string>());
    EXPECT_FALSE(main.identifier().empty());
    EXPECT_TRUE(main.infoValue("MOBILE_CHANNEL_IS_APPSTORE").is_boolean());
    EXPECT_TRUE(main.infoValue(Bundle::kSettingsKey).is_object());
    EXPECT_TRUE(main.infoValue("NoSuchKey").is_null());
    EXPECT_EQ(main.infoString("NoSuchKey"), "");
}

TEST(Bundle, EveryEditionCanBeExercisedThroughOverridesThatEndWithTheTest) {
    Bundle& main = Bundle::main();
    // Two of the names differ only in case, so an override has to come back letter for letter.
    for (const char* edition : {"QuvWendaro", "QuvWendaroProvince", "QuvOrvin", "QuvKesmar", "PennarollForKm",
                                "QuvLunvar", "QuvSorvik", "QuvTarsel", "QuvPomra", "quvtarsel"}) {
        main.overrideInfo("CFBundleName", edition);
        EXPECT_EQ(main.bundleName(), edition);
        EXPECT_EQ(main.infoDictionary()["CFBundleName"], edition);
    }
    main.overrideInfo("MOBILE_CHANNEL_IS_APPSTORE", true);
    EXPECT_TRUE(main.infoBool("MOBILE_CHANNEL_IS_APPSTORE"));
    main.overrideInfo("MOBILE_CHANNEL_IS_APPSTORE", nullptr);  // the key is absent
    EXPECT_FALSE(main.infoBool("MOBILE_CHANNEL_IS_APPSTORE"));
    // A null override does not fall back to the value on disk: it hides that value and takes the
    // key out of the merged dictionary.
    EXPECT_FALSE(main.infoDictionary().contains("MOBILE_CHANNEL_IS_APPSTORE"));
    main.overrideInfo(Bundle::kSettingsKey, json{{"SecretKey", "k1"}, {"Ports", {80, 81}}});
    EXPECT_EQ(main.settingString("SecretKey"), "k1");
    EXPECT_EQ(main.setting("Ports"), json({80, 81}));
    EXPECT_TRUE(main.setting("Missing").is_null());

    // What the reset between test cases does.
    platform::SharedInstances::resetAll();
    // The reference was taken before the reset and is used after it, so the reset must keep the
    // object alive and drop only its overrides.
    EXPECT_EQ(main.bundleName(), "QuvTarsel");
    EXPECT_TRUE(main.setting("SecretKey").is_null());
    EXPECT_TRUE(main.infoValue("MOBILE_CHANNEL_IS_APPSTORE").is_boolean());
}

TEST(Bundle, InformationValuesReadAsBooleans) {
    struct Row {
        json value;
        bool expected;
    } rows[] = {{true, true}, {false, false},        {1, true}, {0, false}, {"YES", true}, {"NO", false}, {"1", true},
                {"", false},  {json::array(), false}};
    // Each round replaces the override of the same key. Strings are read by their content, so "NO"
    // is false although it is not empty, and a type with no boolean reading, such as an array, is
    // false.
    for (const auto& r : rows) {
        Bundle::main().overrideInfo("Flag", r.value);
        EXPECT_EQ(Bundle::main().infoBool("Flag"), r.expected) << r.value.dump();
    }
}

TEST(Bundle, ServerAddressOverrideFromTheEnvironmentOrTheTest) {
    ::unsetenv("QUV_SERVER_URL");
    EXPECT_FALSE(Bundle::serverOverride().has_value());
    ::setenv("QUV_SERVER_URL", "http://127.0.0.1:8081/", 1);
    // Trailing slashes are cut, one here and two below, so a path that begins with a slash can be
    // appended without doubling it.
    EXPECT_EQ(Bundle::serverOverride(), "http://127.0.0.1:8081");
    Bundle::setServerOverrideForTesting("http://127.0.0.1:9999//");
    // The variable is still set at this point: the address given by the test wins over it, and the
    // reset below uncovers it again.
    EXPECT_EQ(Bundle::serverOverride(), "http://127.0.0.1:9999");
    platform::SharedInstances::resetAll();
    EXPECT_EQ(Bundle::serverOverride(), "http://127.0.0.1:8081");
    ::unsetenv("QUV_SERVER_URL");
    EXPECT_FALSE(Bundle::serverOverride().has_value());
}

namespace {
// Writes a file whose content is its own name. No caller makes the parent folders first, so the
// write has to. A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
void touch(const fs::path& p) {
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(p, p.filename().string()));
}
}  // namespace

TEST(Bundle, ResourceLookupFindsPlainAndDoubleScaleFilesInsideTheBundleOnly) {
    fs::path folder = platform::sandbox::tmp() / "app" / "ResourcesForQuvTarsel.bundle";
    touch(folder / "plain.png");
    touch(folder / "both.png");
    touch(folder / "both@2x.png");
    touch(folder / "scaled@2x.png");
    touch(folder / "default.theme" / "icon@2x.png");
    touch(folder / "notes");
    touch(folder.parent_path() / "outside.png");
    // A folder with a fitting name: existing is not enough, the lookup must find a file.
    fs::create_directories(folder / "folder.png");

    Bundle bundle(folder);
    // Kept in a named string because the table holds its c_str(). Joining an absolute path with
    // operator/ discards the left side, so this name would lead to the existing outside.png unless
    // the lookup refuses it.
    std::string absolute = (folder.parent_path() / "outside").string();
    // The plain file wins where both scales exist, the double-scale one stands in where it is
    // alone, and a name that already ends in @2x is taken as it is.
    struct Row {
        const char* name;
        const char* type;
        const char* found;  // relative to the bundle folder; nullptr when not found
    } rows[] = {
        {"plain", "png", "plain.png"},
        {"plain", ".png", "plain.png"},
        {"both", "png", "both.png"},
        {"scaled", "png", "scaled@2x.png"},
        {"default.theme/icon", "png", "default.theme/icon@2x.png"},
        {"default.theme/icon@2x", "png", "default.theme/icon@2x.png"},
        {"notes", "", "notes"},
        {"plain", "jpg", nullptr},
        {"missing", "png", nullptr},
        {"folder", "png", nullptr},
        {"../outside", "png", nullptr},
        {"default.theme/../../outside", "png", nullptr},
        {absolute.c_str(), "png", nullptr},
        {"", "png", nullptr},
    };
    for (const Row& r : rows) {
        auto path = bundle.pathForResource(r.name, r.type);
        if (r.found) {
            EXPECT_EQ(path, folder / r.found) << r.name;
        } else {
            EXPECT_FALSE(path.has_value()) << r.name;
        }
    }
}

TEST(Bundle, NamedResourceBundlesAreBundleFoldersInsideTheResourcesFolder) {
    fs::path resources = platform::sandbox::tmp() / "resources";
    touch(resources / "ResourcesForCommon.bundle" / "default.theme" / "back@2x.png");
    touch(resources / "Plain" / "x.png");
    touch(resources / "Info.json");
    Bundle main(resources);

    auto common = main.resourceBundle("ResourcesForCommon");
    ASSERT_TRUE(common);
    EXPECT_EQ(common->resourcePath(), resources / "ResourcesForCommon.bundle");
    EXPECT_EQ(common->pathForResource("default.theme/back", "png"),
              resources / "ResourcesForCommon.bundle/default.theme/back@2x.png");
    ASSERT_TRUE(main.resourceBundle("ResourcesForCommon.bundle"));
    // The main bundle reaches into resource bundles by relative path too.
    EXPECT_EQ(main.pathForResource("ResourcesForCommon.bundle/default.theme/back@2x", "png"),
              resources / "ResourcesForCommon.bundle/default.theme/back@2x.png");

    touch(resources / "Nested" / "Inner.bundle" / "x.png");
    // Nested/Inner.bundle exists, yet only a direct child of the resources folder counts. Plain
    // exists too, but lacks the .bundle ending.
    for (const char* name : {"Plain", "Nested/Inner", "..", "../resources", "/tmp", "NoSuchBundle", "", "a/../.."}) {
        EXPECT_EQ(main.resourceBundle(name), nullptr) << name;
        EXPECT_EQ(Bundle::named(name), nullptr) << name;
    }
}
