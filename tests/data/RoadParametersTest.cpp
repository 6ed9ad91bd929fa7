// The sending half of the road: the common parameters as the server receives
// them, the URL of each command, its time-out, the gates and the calling
// order of a data class.
#include <nlohmann/json.hpp>

#include "data/BaseModuleData.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Image.h"
#include "tests/support/RoadFixture.h"
#include "utilities/TzStaticHelper.h"

namespace quv::test {
namespace {

using nlohmann::json;

// The body the back end received for the one command sent.
json receivedBody(TestBackend& backend) {
    // An EXPECT and not an ASSERT, since an ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(backend.waitForRequests(1));
    auto requests = backend.requests();
    // With no request, or one whose body is not JSON, the caller gets a null value. Its
    // comparisons then fail one by one instead of the test reading a missing element.
    if (requests.empty() || !requests.back().json) return json();
    return *requests.back().json;
}

TEST_F(RoadTest, CommonParametersAsTheServerReceivesThem) {
    struct Case {
        const char* name;
        const char* edition;
        // UserWithoutRole has a user model but no role in it, and RoleWithoutId signs in with role
        // id 0. Both lie between nobody and a full sign-in.
        enum { Nobody, UserWithoutRole, Role, RoleWithoutId } who;
        json expected;  // keys and values that must be there
        json absent;    // keys that must not be there
    };
    // With nobody signed in the ids are still sent, as -1, with empty texts and level 0. The
    // server receives these keys in every row.
    const json nobody = {{"session", ""},  {"userId", -1},  {"userType", -1},  {"area", ""},
                         {"schoolId", -1}, {"classId", -1}, {"gradebank", -1}, {"level", 0}};
    const json role = {{"session", "a-session"}, {"userId", 7001},    {"accountId", 9001}, {"joinId", 8001},
                       {"userType", 2},          {"area", "tz"},      {"areaAbb", "tz"},   {"schoolId", 3001},
                       {"classId", 4001},        {"gradebank", "g3"}, {"level", 2}};
    json roleWithoutId = role;
    // An id of 0 is sent as 0. It is not taken for a missing role, which would give -1, and the
    // other role fields stay filled.
    roleWithoutId["userId"] = 0;
    // QuvKesmar sends accountId and joinId as -1 when nobody is signed in, while QuvTarsel leaves
    // both keys out. Once a role is signed in the two send the same.
    json kesmarNobody = nobody;
    kesmarNobody["accountId"] = -1;
    kesmarNobody["joinId"] = -1;

    const Case cases[] = {
        {"nobody signed in", "QuvTarsel", Case::Nobody, nobody, {"accountId", "joinId", "areaAbb", "token"}},
        {"nobody in QuvKesmar", "QuvKesmar", Case::Nobody, kesmarNobody, {"areaAbb", "token"}},
        {"user without a role", "QuvTarsel", Case::UserWithoutRole, nobody, {"accountId", "joinId", "areaAbb"}},
        {"signed-in role", "QuvTarsel", Case::Role, role, {"token"}},
        {"signed-in role in QuvKesmar", "QuvKesmar", Case::Role, role, {"token"}},
        {"role id 0", "QuvTarsel", Case::RoleWithoutId, roleWithoutId, {"token"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        // The user model is shared and outlives a row, so it is cleared before each row sets up
        // its own state.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.who == Case::Role) signIn();
        if (c.who == Case::RoleWithoutId) signIn(0);
        if (c.who == Case::UserWithoutRole) {
            auto user = std::make_shared<UserModel>();
            user->session = "a-session";  // not sent without a role
            QuvGlobal::sharedQuvGlobal()->setUserModel(user);
        }
        // receivedBody takes the last request after waiting for one, so requests of earlier rows
        // must be gone or it could return too soon with an old body.
        backend.clearRequests();
        backend.on(commandRoute(DataConfig::GET_USER_MODULE(), 10002), Reply{.body = envelope(1, "").dump()});
        auto outcome = send(DataConfig::GET_USER_MODULE(), 10002);
        json body = receivedBody(backend);
        ASSERT_TRUE(waitForEnd(outcome));

        EXPECT_EQ(body["cmd"], 10002);
        EXPECT_EQ(body["platform"], "ios");
        EXPECT_EQ(body["appName"], c.edition);
        EXPECT_EQ(body["machineCode"], platform::Device::current()->vendorIdentifier());
        EXPECT_EQ(body["apiVersion"], platform::Bundle::main().shortVersion());
        EXPECT_EQ(body["channel"], 0);
        // Reading body[key] adds a null member when the key is missing. A key must therefore not
        // stand in both expected and absent of one row, or this loop would disturb the next.
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(body[key], value) << key;
        for (const auto& key : c.absent) EXPECT_FALSE(body.contains(key.get<std::string>())) << key;
        // Every number travels as a number, every text as a text.
        EXPECT_TRUE(body["userId"].is_number_integer());
        EXPECT_TRUE(body["session"].is_string());
    }
}

TEST_F(RoadTest, CommonParametersReplaceEarlierFieldsAndLaterFieldsReplaceThem) {
    signIn();
    // Three kinds of earlier field: "session" and "level" are overwritten, 99 becoming the role's
    // 2, while "own" is no common parameter and stays.
    json before = {{"session", "mine"}, {"level", 99}, {"own", "kept"}};
    NetworkHelper::insertUserInfoToDictionary(before, 10002);
    EXPECT_EQ(before["session"], "a-session");
    EXPECT_EQ(before["level"], 2);
    EXPECT_EQ(before["own"], "kept");

    // A role without grade keeps a grade written before; a device token is sent when set.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) { r.gradebank.reset(); });
    QuvGlobal::sharedQuvGlobal()->setDeviceToken("push-token");
    // The role has no grade now, so nothing is written over "earlier". A missing grade leaves the
    // key alone rather than clearing it.
    json dict = {{"gradebank", "earlier"}};
    NetworkHelper::insertUserInfoToDictionary(dict, 10002);
    EXPECT_EQ(dict["gradebank"], "earlier");
    EXPECT_EQ(dict["token"], "push-token");

    // Through the data class's calling order, fields after the common ones stay.
    reply(DataConfig::GET_USER_MODULE(), 10002, envelope(1, ""));
    auto outcome = RoadOutcome::make();
    // sendCommand writes the first dictionary, then the common parameters, then the second.
    // "session" therefore ends as the signed-in one, while level 42 stands over the role's 2. The
    // start and failure blocks may be null.
    BaseModuleData::sendCommand(true, nullptr, DataConfig::GET_USER_MODULE(), 10002, {{"session", "replaced"}},
                                {{"level", 42}}, echoReply, outcome->success(), nullptr);
    json body = receivedBody(backend);
    EXPECT_EQ(body["session"], "a-session");
    EXPECT_EQ(body["level"], 42);
    EXPECT_TRUE(waitForEnd(outcome));
}

TEST_F(RoadTest, TestParameterSetComesFromTheSettings) {
    json dict = json::object();
    NetworkHelper::insertUserInfoToDictionary2(dict, 10002);
    // The shipped settings carry no account: only the fixed values are written.
    EXPECT_EQ(dict,
              (json{{"cmd", 10002}, {"platform", "ios"}, {"dateTime", ""}, {"version", "2.0.0"}, {"userType", 1}}));

    // Works on a copy of the whole settings and changes one entry. The override replaces
    // everything under the key, so the other settings have to be carried along.
    json deployed = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
    deployed[settings::kRequestTestParameters] = {{"classId", "12"},
                                                  {"account", "10000000000"},
                                                  {"sessionKey", "0123456789ABCDEF0123456789ABCDEF"},
                                                  {"schoolId", 5}};
    platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, deployed);
    json filled = json::object();
    NetworkHelper::insertUserInfoToDictionary2(filled, 10002);
    // Values keep the type they have in the settings: classId stays the text "12" and schoolId the
    // number 5.
    EXPECT_EQ(filled["classId"], "12");
    EXPECT_EQ(filled["account"], "10000000000");
    EXPECT_EQ(filled["schoolId"], 5);
    EXPECT_FALSE(filled.contains("session"));  // none of the common parameters
}

TEST_F(RoadTest, EachCommandGoesToItsUrl) {
    struct Case {
        const char* edition;
        // Held as a function and called only after runAs, so the module is worked out under the
        // row's edition. The same module leads to "//sys" in QuvTarsel and to "//login" in
        // QuvKesmar.
        std::function<std::string()> module;
        int64_t cmd;
        const char* path;
    };
    // The path depends on edition, module and command together. PennarollForKm appends the command
    // number, and in QuvLunvar two commands of one module part ways: 100727 goes to "popupitems/"
    // and 100726 to "main".
    const Case cases[] = {
        // Two slashes before "sys": the module path is joined as it is.
        {"QuvTarsel", DataConfig::GET_USER_MODULE, 10002, "/mobile3/pull/combine//sys"},
        {"QuvTarsel", DataConfig::GET_HOMEWORK_MODULE, 10070, "/mobile3/pull/combine/homework"},
        // The crash log always goes to the "QuvKesmar" server and base path.
        {"QuvTarsel", DataConfig::GET_BASIC_MODULE, 50007, "/mobile/pull/basedata"},
        {"PennarollForKm", DataConfig::GET_USER_MODULE, 10005, "/mobile/pull//sys/10005"},
        {"QuvKesmar", DataConfig::GET_USER_MODULE, 10002, "/mobile/pull//login"},
        {"QuvLunvar", DataConfig::GET_MAININDEX_MODULE, 100727, "/mobile/pull/lvquv/popupitems/"},
        {"QuvLunvar", DataConfig::GET_MAININDEX_MODULE, 100726, "/mobile/pull/lvquv/main"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.cmd));
        runAs(c.edition);
        backend.clearRequests();
        // The route is registered under the path written in the table, so a command sent to
        // another path does not get this answer.
        backend.on(Route(c.path, c.cmd), Reply{.body = envelope(1, "").dump()});
        auto outcome = send(c.module(), c.cmd);
        ASSERT_TRUE(backend.waitForRequests(1));
        EXPECT_EQ(backend.requests().back().path, c.path);
        EXPECT_EQ(backend.requests().back().method, "POST");
        EXPECT_EQ(backend.requests().back().header("Content-Type"), "application/json");
        ASSERT_TRUE(waitForEnd(outcome));
        EXPECT_EQ(outcome->successes, 1) << outcome->text;
    }
}

TEST_F(RoadTest, EachCommandCarriesItsOwnTimeout) {
    // 10001 has 90 seconds and 10069 has 60; the other three have 30.
    const std::pair<int64_t, int> cases[] = {{10001, 90}, {10069, 60}, {10011, 30}, {10002, 30}, {100727, 30}};
    // Holding the path keeps the commands unanswered while their settings are read, so each is
    // still under way when it is cancelled.
    Hold hold = backend.hold(commandPath(DataConfig::GET_USER_MODULE(), 0));
    for (auto [cmd, seconds] : cases) {
        EXPECT_EQ(NetworkHelper::timeoutForCommand(cmd), std::chrono::seconds(seconds)) << cmd;
        auto outcome = send(DataConfig::GET_USER_MODULE(), cmd);
        ASSERT_TRUE(outcome->operation);
        // The table of time-outs was checked just above; this checks that the value really reached
        // the operation that was started.
        EXPECT_EQ(outcome->operation->settings().timeout, std::chrono::seconds(seconds)) << cmd;
        // Cancelled before the hold is released, so that no reply is left to come in after the
        // test.
        outcome->operation->cancel();
    }
    hold.release();
}

TEST_F(RoadTest, GatesOfTheDataClasses) {
    struct Case {
        const char* edition;
        bool signedIn;
        bool classGate;
        bool instanceGate;
    };
    // The two gates differ only where nobody is signed in, in QuvTarsel and QuvWendaro: the class
    // gate is open and the instance gate closed. PennarollForKm opens both without a sign-in, and
    // an unknown edition keeps both closed.
    const Case cases[] = {
        {"QuvTarsel", false, true, false},  {"QuvTarsel", true, true, true},
        {"QuvKesmar", false, false, false}, {"QuvKesmar", true, true, true},
        {"QuvLunvar", false, false, false}, {"PennarollForKm", false, true, true},
        {"QuvWendaro", false, true, false}, {"SomeOtherApp", false, false, false},
    };
    // One instance serves all rows, so its gate has to look at the edition and the user at each
    // call and cannot settle them when it is made.
    BaseModuleData instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.signedIn ? " signed in" : " nobody"));
        runAs(c.edition);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.signedIn) signIn();
        EXPECT_EQ(BaseModuleData::shouldRequest(), c.classGate);
        EXPECT_EQ(instance.instanceShouldRequest(), c.instanceGate);
    }
}

TEST_F(RoadTest, ARefusedCommandReportsNotSignedInAndSendsNothing) {
    std::vector<std::string> calls;
    // Nobody is signed in, so the gate passed in is false. Each block writes to the same list,
    // which shows both which of them ran and in what order.
    auto operation = BaseModuleData::sendCommand(
        BaseModuleData().instanceShouldRequest(), [&] { calls.push_back("start"); }, DataConfig::GET_CENTS_MODULE(),
        10002, json::object(), json::object(), echoReply,
        [&](const std::vector<std::any>&) { calls.push_back("success"); },
        [&](const std::string& text, int64_t code) { calls.push_back(text + ":" + std::to_string(code)); });
    EXPECT_EQ(operation, nullptr);
    // A single entry, present as soon as the call returns: the failure ran within it, and neither
    // start nor success did.
    EXPECT_EQ(calls, (std::vector<std::string>{"请先登录再操作此功能:100"}));

    // Allowed: the start block runs before anything is sent.
    reply(DataConfig::GET_CENTS_MODULE(), 10002, envelope(1, ""));
    auto outcome = RoadOutcome::make();
    // The start block notes how many requests the back end has at that moment. The refused command
    // sent none, so "start:0" also proves that this one had not gone out yet.
    BaseModuleData::sendCommand(
        true, [&] { calls.push_back("start:" + std::to_string(backend.requests().size())); },
        DataConfig::GET_CENTS_MODULE(), 10002, json::object(), json::object(), echoReply, outcome->success(), nullptr);
    ASSERT_TRUE(waitForEnd(outcome));
    EXPECT_EQ(calls.back(), "start:0");
}

}  // namespace
}  // namespace quv::test

namespace quv::test {
namespace {

// The pictures are put into the cache directly and nothing is fetched, so the addresses serve only
// as keys.
TEST(BaseModuleDataPictures, RemovesACachedPictureFromMemoryAndDisk) {
    auto& cache = platform::ImageDownloader::sharedDownloader()->imageCache();
    const std::string kept = "http://127.0.0.1:9/pictures/kept.png";
    const std::string dropped = "http://127.0.0.1:9/pictures/dropped.png";
    for (const auto& url : {kept, dropped}) {
        // Stored under the key derived from the address but looked up by the address itself, which
        // works because the two are the same for these addresses.
        cache.storeImage(platform::ui::Image::drawn({8, 8}, 1, [](cairo_t*) {}),
                         platform::ImageDownloader::cacheKeyForURL(url));
        // Makes sure the file is there to begin with; otherwise its absence after the removal
        // would prove nothing.
        ASSERT_TRUE(cache.diskImageExistsWithKey(url));
    }
    BaseModuleData::removeSDImgCacheWithUrl(dropped);
    EXPECT_FALSE(cache.diskImageExistsWithKey(dropped));
    // Memory and disk are looked at separately, since a picture left in memory would still be
    // shown after its file had gone.
    EXPECT_EQ(cache.imageFromMemoryCacheForKey(dropped), nullptr);
    // The second picture must survive in both places, which tells removing one entry from emptying
    // the cache.
    EXPECT_TRUE(cache.diskImageExistsWithKey(kept));
    EXPECT_NE(cache.imageFromMemoryCacheForKey(kept), nullptr);
}

}  // namespace
}  // namespace quv::test
