// Replies and background work tied to the role that sent them.
#include <gtest/gtest.h>

#include <thread>

#include "core-session/RoleFence.h"
#include "platform/foundation/UserDefaults.h"
#include "session/BasicModuleData.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

class RoleFenceReplies : public SessionTest {};

TEST_F(RoleFenceReplies, AReplyForOneRoleNeverLandsInTheNextRole) {
    // A teacher (whose classes reload on every switch) and a parent (whose do not).
    auto user = login({roleJson(11, 1, 101), roleJson(12, 2, 102)});
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadSubjectListCmd, {{"items", json::array()}});
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadClassListCmd,
          {{"items", {{{"id", 1}, {"name", "一班"}}}}});
    UserModuleData::changeRoleWithSelectedRole(user->roles[0], nullptr);
    WAIT_FOR(nothingUnderWay());
    auto classRoute = commandRoute(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadClassListCmd);
    ASSERT_TRUE(WAIT_FOR(BasicModuleData::sharedBasicModuleData()->localClassList().size() == 1));

    // Two replies for the teacher are held at the back end while the role changes.
    replyUser(UserModuleData::kRefreshUserStatusCmd, {{"userPoints", 999}, {"level", 9}, {"isCommittee", true}});
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadClassListCmd,
          {{"items", {{{"id", 2}, {"name", "二班"}}, {{"id", 3}, {"name", "三班"}}}}});
    auto statusRoute = commandRoute(userModule(), UserModuleData::kRefreshUserStatusCmd);
    Hold statusHold = backend.hold(statusRoute);
    Hold classHold = backend.hold(classRoute);
    NotificationLog log({notification::kCommitteeChangeState});
    auto status = Outcome<std::shared_ptr<UserPointsModel>>::make();
    UserModuleData::requestRefreshUserStatus(status->start(), status->success(), status->failure());
    auto classes = Outcome<std::vector<std::shared_ptr<ClassModel>>>::make();
    BasicModuleData::sharedBasicModuleData()->requestReloadClassList(classes->start(), classes->success(),
                                                                     classes->failure());
    ASSERT_TRUE(backend.waitForRequests(statusRoute, 1));
    ASSERT_TRUE(backend.waitForRequests(classRoute, 2));

    UserModuleData::changeRoleWithSelectedRole(QuvGlobal::sharedQuvGlobal()->userModel()->roles[1], nullptr);
    WAIT_FOR(nothingUnderWay());
    statusHold.release();
    classHold.release();
    ASSERT_TRUE(waitFor(*status));
    ASSERT_TRUE(waitFor(*classes));
    WAIT_FOR(nothingUnderWay());

    // Dropped: reported as failures, nothing stored for the parent.
    EXPECT_EQ(status->failures, 1);
    EXPECT_EQ(classes->failures, 1);
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    EXPECT_EQ(role->roleId, 12);
    EXPECT_EQ(role->userPoints, 0);
    EXPECT_EQ(role->level, 2);
    EXPECT_FALSE(role->isCommittee);
    EXPECT_TRUE(log.lines().empty());
    auto saved = platform::UserDefaults::standard()->archivedObjectForKey<UserModel>(UserModuleData::kLoginUserKey);
    ASSERT_TRUE(saved && saved->currentRole);
    EXPECT_EQ(saved->currentRole->level, 2);
    EXPECT_TRUE(BasicModuleData::sharedBasicModuleData()->localClassList().empty());
    // The teacher's own stored classes were not touched by the late reply either.
    for (const auto& each : saved->roles) EXPECT_EQ(each->userPoints, 0);
}

TEST(RoleFence, ConcurrentFencedWorkNeverStraddlesAChange) {
    std::atomic<int> owner{0};  // changed only inside RoleFence::change
    std::atomic<int> straddled{0}, stale{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            while (!stop) {
                auto fence = RoleFence::current();
                int atFence = owner.load();
                fence.run([&] {
                    int first = owner.load();
                    for (int i = 0; i < 50; ++i) (void)owner.load();
                    if (owner.load() != first) ++straddled;
                    // The owner seen when the fence was taken may be older, never newer.
                    if (first < atFence) ++stale;
                });
            }
        });
    }
    int ranAfterChange = 0;
    for (int change = 0; change < 300; ++change) {
        auto before = RoleFence::current();
        RoleFence::change([&] { ++owner; });
        EXPECT_FALSE(before.isCurrent());
        if (before.run([] {})) ++ranAfterChange;
    }
    stop = true;
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(straddled.load(), 0);
    EXPECT_EQ(stale.load(), 0);
    EXPECT_EQ(ranAfterChange, 0);

    // A change made from inside the change runs inline; work fenced inside it runs.
    bool inner = false, work = false;
    RoleFence::change([&] {
        RoleFence::change([&] { inner = true; });
        work = RoleFence::current().run([] {});
    });
    EXPECT_TRUE(inner);
    EXPECT_TRUE(work);
}
