// Server configuration per edition: paths, module paths, schemes and the
// servers taken from the deployment settings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Bundle.h"

namespace quv {
namespace {

using nlohmann::json;

// Switches the edition for everything that follows. The override sits on the shared main bundle,
// so it stays in force until the next runAs or clearOverrides, and a test must call this before it
// reads a getter that takes no edition name.
void runAs(const std::string& edition) {
    platform::Bundle::main().overrideInfo("CFBundleName", edition);
}

// The answers expected while one edition runs. The loop over the table compares every field, so a
// new row needs a value in each of them.
struct EditionPaths {
    const char* edition;
    const char* basePath;
    const char* uploadPath;
    const char* h5Path;
    const char* scheme;
    const char* user;
    const char* contacts;
    const char* msg;
    const char* jxq;
    const char* cp;
    const char* publicModule;
};

// The slashes are part of the data: QuvTarsel has "/cp" where the others have "cp", and h5Path has
// none in front. Joining a URL does not tidy them, so evening them out here would hide a changed
// address. The last row is a name the configuration does not know and shows what such an edition
// falls back to. The shipped settings test walks this table too, so an edition added here also
// needs a loopback server in the shipped list.
const EditionPaths kEditionPaths[] = {
    {"QuvWendaro", "/mobile/pull/combineV2t/", "/mobile/pull/V2t/upload/", "mobile/",
     "quvwendaro://cn.nerbo.QuvWendaro", "/sys", "/address", "/messages", "/jxq", "cp", ""},
    {"QuvWendaroProvince", "/mobile/pull/combineV2t/", "/mobile/pull/V2t/upload/", "mobile/",
     "QuvWendaroProvince://cn.nerbo.quv.wendaro", "/sys", "/address", "/messages", "/jxq", "cp", "address"},
    {"QuvOrvin", "/mobile3/pull/combine/", "/mobile3/pull/upload/", "mobile3/", "quvorvin://cn.nerbo.QuvOrvin", "/sys",
     "/address", "/jxhd", "/html5", "cp", ""},
    {"QuvKesmar", "/mobile/pull/", "/mobile/pull/upload/", "mobile/", "kmquv://cn.nerbo.quv.kesmar", "/login",
     "/contacts", "/messages", "/jxq", "cp", ""},
    {"PennarollForKm", "/mobile/pull/", "/mobile/pull/upload/", "mobile/", "", "/sys", "/address", "", "", "cp", ""},
    {"QuvLunvar", "/mobile/pull/lvquv/", "/mobile/pull/lvquv/upload/", "mobile/", "lvquv://cn.nerbo.quv.lunvar",
     "/login", "/contacts", "/messages", "/jxq", "cp", ""},
    {"QuvSorvik", "/mobile3/pull/combine/", "/mobile3/pull/upload/", "mobile3/", "", "/sys", "/address", "/jxhd",
     "/html5", "cp", ""},
    {"QuvTarsel", "/mobile3/pull/combine/", "/mobile3/pull/upload/", "mobile3/", "", "/sys", "/address", "/jxhd",
     "/html5", "/cp", ""},
    {"QuvPomra", "/mobile3/pull/combine/", "/mobile3/pull/upload/", "mobile3/", "", "/sys", "/address", "/jxhd",
     "/html5", "cp", ""},
    {"SomeOtherApp", "", "", "mobile/", "", "/sys", "/address", "", "", "cp", ""},
};

TEST(DataConfig, PathsAndModulesFollowTheRunningEdition) {
    for (const auto& e : kEditionPaths) {
        SCOPED_TRACE(e.edition);
        runAs(e.edition);
        EXPECT_EQ(DataConfig::GET_BASE_PATH(), e.basePath);
        // Asking by name and asking for the running edition are separate calls that have to agree.
        EXPECT_EQ(DataConfig::GET_BASE_PATH_With_TargetName(e.edition), e.basePath);
        EXPECT_EQ(DataConfig::GET_UPLOAD_PATH(), e.uploadPath);
        EXPECT_EQ(DataConfig::GET_H5_PATH(), e.h5Path);
        EXPECT_EQ(DataConfig::GetUrlScheme(), e.scheme);
        EXPECT_EQ(DataConfig::GET_USER_MODULE(), e.user);
        EXPECT_EQ(DataConfig::GET_CONTACTS_MODULE(), e.contacts);
        EXPECT_EQ(DataConfig::GET_MSG_MODULE(), e.msg);
        EXPECT_EQ(DataConfig::GET_JXQ_MODULE(), e.jxq);
        EXPECT_EQ(DataConfig::GET_CP_MODULE(), e.cp);
        EXPECT_EQ(DataConfig::GET_PUBLIC_MODULE(), e.publicModule);
        // The modules that are the same everywhere.
        EXPECT_EQ(DataConfig::GET_SYS_MODULE(), "/sys");
        EXPECT_EQ(DataConfig::GET_ALBUM_MODULE(), "/albums");
        EXPECT_EQ(DataConfig::GET_HOMEWORK_MODULE(), "homework");
        EXPECT_EQ(DataConfig::GET_BASIC_MODULE(), "basedata");
        EXPECT_EQ(DataConfig::GET_FEEDBACK_MODULE(), "help");
    }
}

TEST(DataConfig, BaseUrlsAreDeploymentSettings) {
    platform::Bundle& bundle = platform::Bundle::main();
    // This is a copy of the whole settings object. Only the server map in it is replaced, so the
    // object put back still carries the other settings.
    json deployed = bundle.infoValue(platform::Bundle::kSettingsKey);
    // Every inner pair starts with a string, so nlohmann::json builds an object from edition to
    // URL, not an array of arrays. The assignment drops the former map, which is why QuvPomra has
    // no server in the cases below.
    deployed[settings::kServerBaseURLs] = {{"QuvTarsel", "http://tarsel.test:81/"},
                                           {"QuvKesmar", "http://kesmar.test:82"},
                                           {"QuvWendaro", "http://wendaro.test:83"}};
    bundle.overrideInfo(platform::Bundle::kSettingsKey, deployed);

    // The edition that runs and the edition asked about are kept apart, to show that a lookup by
    // name does not depend on the running one.
    struct Case {
        const char* running;
        const char* asked;
        const char* url;
    };
    const Case cases[] = {
        {"QuvTarsel", "QuvTarsel", "http://tarsel.test:81"},  // no slash at the end
        {"QuvTarsel", "QuvKesmar", "http://kesmar.test:82"},  // any edition's, whatever runs
        {"QuvKesmar", "QuvKesmar", "http://kesmar.test:82"},
        {"QuvWendaroProvince", "QuvWendaroProvince", "http://wendaro.test:83"},  // shares Wendaro's
        {"QuvTarsel", "QuvPomra", ""},                                           // not deployed
        {"QuvTarsel", "SomeOtherApp", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.running) + " asks " + c.asked);
        runAs(c.running);
        EXPECT_EQ(DataConfig::GET_BASE_URL_With_TargetName(c.asked), c.url);
        // GET_BASE_URL takes no name and answers for the running edition, so it can be compared
        // only when both names are equal. In the second case it would give the server of
        // QuvTarsel, not the expected one of QuvKesmar.
        if (std::string(c.running) == c.asked) {
            EXPECT_EQ(DataConfig::GET_BASE_URL(), c.url);
        }
    }

    // The server override of local runs and tests replaces every known
    // edition's server, never an unknown one's.
    platform::Bundle::setServerOverrideForTesting("http://127.0.0.1:9/");
    EXPECT_EQ(DataConfig::GET_BASE_URL_With_TargetName("QuvKesmar"), "http://127.0.0.1:9");
    EXPECT_EQ(DataConfig::GET_BASE_URL_With_TargetName("SomeOtherApp"), "");
    EXPECT_EQ(DataConfig::popupItemsServerURL(), "http://127.0.0.1:9");
}

TEST(DataConfig, ShippedSettingsNameALoopbackServerForEveryEditionAndTheReplyKey) {
    // The shipped information list names only loopback servers (a deployment
    // sets its own), a different one per edition, and the reply cipher; the
    // list itself, not the settings a test starts with.
    platform::Bundle::main().clearOverrides();
    // Holds the servers met so far. The second member of what insert returns is false for a URL
    // already present, so two editions on one server fail the test.
    std::set<std::string> seen;
    for (const auto& e : kEditionPaths) {
        std::string url = DataConfig::GET_BASE_URL_With_TargetName(e.edition);
        if (std::string(e.edition) == "SomeOtherApp") {
            EXPECT_EQ(url, "");
            continue;
        }
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a test of the prefix.
        EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << e.edition;
        // This edition answers with the server of QuvWendaro, so inserting it would count as a
        // repeat. The comparison after the loop covers it instead.
        if (std::string(e.edition) != "QuvWendaroProvince") {
            EXPECT_TRUE(seen.insert(url).second) << e.edition;
        }
    }
    EXPECT_EQ(DataConfig::GET_BASE_URL_With_TargetName("QuvWendaroProvince"),
              DataConfig::GET_BASE_URL_With_TargetName("QuvWendaro"));
    platform::Bundle& bundle = platform::Bundle::main();
    // Triple DES takes a key of three 8-byte parts, 24 bytes together, and an initialisation
    // vector of one 8-byte block.
    EXPECT_EQ(bundle.settingString(settings::kReplyTripleDESKey).size(), 24u);
    EXPECT_EQ(bundle.settingString(settings::kReplyTripleDESIV).size(), 8u);
    // This URL keeps its closing slash, unlike the base URLs above, which lose theirs.
    EXPECT_EQ(DataConfig::getQojNetHostUrl().back(), '/');
}

TEST(DataConfig, ModuleUrlsJoinWithoutNormalising) {
    platform::Bundle::setServerOverrideForTesting("http://127.0.0.1:9");
    runAs("QuvTarsel");
    EXPECT_EQ(NetworkHelper::urlForModule(DataConfig::GET_USER_MODULE()),
              "http://127.0.0.1:9/mobile3/pull/combine//sys");
    EXPECT_EQ(NetworkHelper::urlForModule(DataConfig::GET_HOMEWORK_MODULE()),
              "http://127.0.0.1:9/mobile3/pull/combine/homework");
    runAs("SomeOtherApp");
    // An unknown edition has neither server, even under the override, nor base path, so the module
    // name is all that remains.
    EXPECT_EQ(NetworkHelper::urlForModule(DataConfig::GET_USER_MODULE()), "/sys");
    EXPECT_EQ(NetworkHelper::urlForModule(DataConfig::GET_CP_MODULE()), "cp");
}

}  // namespace
}  // namespace quv
