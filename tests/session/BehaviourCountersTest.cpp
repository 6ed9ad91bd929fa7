// The per-role behaviour counters of the one edition that uploads them after
// every sign-in and role change, against the loopback back end.
#include <gtest/gtest.h>

#include "data/Edition.h"
#include "platform/foundation/UserDefaults.h"
#include "statistics/UserBehaviorStatistics.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

class BehaviourCounters : public SessionTest {
protected:
    // Runs as that edition; its base-data module takes the uploads.
    void edition(const char* name) {
        runAs(name);
        reply(DataConfig::GET_BASIC_MODULE(), UserBehaviorStatistics::kCommitCmd);
    }
    static void store(int64_t roleId, const json& counters) {
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(counters, UserBehaviorStatistics::statisticKey(roleId));
        defaults->synchronize();
    }
    static std::optional<json> stored(int64_t roleId) {
        return platform::UserDefaults::standard()->objectForKey(UserBehaviorStatistics::statisticKey(roleId));
    }
    // A role's record list: one record per module number with its times of use.
    static json records(std::initializer_list<std::pair<const char*, std::vector<int64_t>>> uses) {
        json list = json::array();
        for (const auto& [modelNumber, times] : uses) list.push_back({{"modelNumber", modelNumber}, {"time", times}});
        return list;
    }
    // Every upload the back end received, whatever its module path.
    std::vector<json> uploads() {
        std::vector<json> bodies;
        for (const auto& request : backend.requests()) {
            if (request.cmd == UserBehaviorStatistics::kCommitCmd) bodies.push_back(*request.json);
        }
        return bodies;
    }
};

TEST_F(BehaviourCounters, UploadedAfterSignInAndRoleChangeOnlyInTheirEdition) {
    const json counters11 = records({{"005000", {1000, 2000, 3000}}, {"006000", {1500}}});
    const json counters12 = records({{"007000", {4000, 5000}}});
    store(11, counters11);
    store(12, counters12);

    // This edition keeps them and sends nothing (an upload would be counted
    // below, and would fail, as nothing answers it).
    runAs(edition::kTarsel);
    auto user = login({roleJson(11, 2, 101)});
    UserModuleData::logoutLocalAccount();
    WAIT_FOR(nothingUnderWay());

    // The uploading edition: a single-role sign-in sends the role's counters
    // with the common parameters and drops them once the server took them.
    edition(edition::kWendaroProvince);
    login({roleJson(11, 2, 101)});
    ASSERT_TRUE(WAIT_FOR(!stored(11)));
    ASSERT_EQ(uploads().size(), 1u);
    json body = uploads().at(0);
    EXPECT_EQ(body["statisticalDatas"], counters11);
    EXPECT_EQ(body["cmd"], UserBehaviorStatistics::kCommitCmd);
    EXPECT_EQ(body["userId"], 11);
    EXPECT_EQ(stored(12), counters12) << "another role's counters stay";

    // A sign-in with two roles chooses none and uploads nothing; choosing one does.
    UserModuleData::logoutLocalAccount();
    user = login({roleJson(11, 2, 101), roleJson(12, 1, 102)});
    UserModuleData::changeRoleWithSelectedRole(user->roles[1], nullptr);
    ASSERT_TRUE(WAIT_FOR(!stored(12)));
    ASSERT_EQ(uploads().size(), 2u);
    EXPECT_EQ(uploads().at(1)["statisticalDatas"], counters12);
    EXPECT_EQ(uploads().at(1)["userId"], 12);

    // Nothing stored for the role: nothing is sent.
    UserModuleData::changeRoleWithSelectedRole(user->roles[0], nullptr);
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(uploads().size(), 2u);

    // An automatic sign-in that finds the current role again uploads its new counters.
    store(11, counters11);
    login({roleJson(12, 1, 102), roleJson(11, 2, 101)}, /*isAutoLogin=*/true);
    ASSERT_TRUE(WAIT_FOR(!stored(11)));
    ASSERT_EQ(uploads().size(), 3u);
    EXPECT_EQ(uploads().at(2)["userId"], 11);
}

TEST_F(BehaviourCounters, UsesCountedWhileTheUploadWasOutAreKept) {
    edition(edition::kWendaroProvince);
    login({roleJson(11, 2, 101)});
    auto statistics = UserBehaviorStatistics::sharedUserBehaviorStatistics();

    struct Case {
        const char* name;
        json sent;
        std::optional<json> meanwhile;  // stored while the reply was on its way
        std::optional<json> after;
    };
    const Case cases[] = {
        {"unchanged", records({{"005000", {1000}}}), std::nullopt, std::nullopt},
        {"counted again meanwhile", records({{"005000", {1000}}}),
         records({{"005000", {1000, 2000}}, {"006000", {2500}}}), records({{"005000", {2000}}, {"006000", {2500}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(11, c.sent);
        std::optional<UserBehaviorStatistics::Upload> upload;
        bool failed = false;
        statistics->requestCommitUserBehaviorStart(
            nullptr,
            [&](const UserBehaviorStatistics::Upload& sent) {
                upload = sent;
                statistics->removeStatisticalDatas(sent);
            },
            [&](const std::string&, int64_t) { failed = true; });
        if (c.meanwhile) store(11, *c.meanwhile);
        ASSERT_TRUE(WAIT_FOR(upload.has_value() || failed));
        ASSERT_TRUE(upload);
        EXPECT_EQ(upload->roleId, 11);
        EXPECT_EQ(json::parse(upload->statisticalDatas), c.sent);
        EXPECT_EQ(stored(11), c.after);
    }
}
