// The sample school's push switch, served in-process as scripts/run serves
// it: each signed-in role switches its own push and hears its own state
// back; a request without a signed-in session is refused.
#include "data/RootModel.h"
#include "session/QuvGlobal.h"
#include "session/UserModuleData.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/SampleSchool.h"

using namespace quv;
using namespace quv::test;

namespace {

class SettingsSampleSchool : public SessionTest {};

TEST_F(SettingsSampleSchool, EachRoleSwitchesItsOwnPush) {
    auto school = serveSampleSchool();
    ASSERT_TRUE(school);
    struct Step {
        int32_t roleType;
        bool open;
    } steps[] = {{.roleType = 1, .open = false}, {.roleType = 2, .open = true}, {.roleType = 1, .open = true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.roleType) + (step.open ? " on" : " off"));
        ASSERT_TRUE(signInSampleAccount(step.roleType));
        receive<std::shared_ptr<RootModel>>(
            [&](auto& h) { UserModuleData::requestEnablePush(step.open, h.start(), h.success(), h.failure()); });
        auto sent = bodiesFor(DataConfig::GET_USER_MODULE(), UserModuleData::kEnablePushCmd);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()["open"], step.open ? 1 : 0);
        EXPECT_EQ(sent.back()["userType"], step.roleType);
    }
}

}  // namespace
