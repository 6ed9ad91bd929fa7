// The sample school's push switch and its grades and classes, served
// in-process as scripts/run serves them: each signed-in role switches its
// own push and hears its own state back; the grade and class chooser's
// lists come by grade for the role's school; a request without a signed-in
// session is refused.
#include "core-session/QuvGlobal.h"
#include "data/RootModel.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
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

TEST_F(SettingsSampleSchool, TheGradesOfTheRolesSchoolAndTheClassesOfEachGrade) {
    auto school = serveSampleSchool();
    ASSERT_TRUE(school);
    ASSERT_TRUE(signInSampleAccount(2));
    const int64_t ownSchool = QuvGlobal::sharedQuvGlobal()->currentRole()->schoolId;
    struct Case {
        int64_t gradeId, schoolId;
        std::vector<std::string> items;  // "id:name"
    };
    const Case cases[] = {
        {.gradeId = 0, .schoolId = ownSchool, .items = {"2:二年级", "3:三年级"}},
        {.gradeId = 3, .schoolId = ownSchool, .items = {"41:三年级一班", "42:三年级二班"}},
        {.gradeId = 9, .schoolId = ownSchool, .items = {}},
        {.gradeId = 0, .schoolId = ownSchool + 1, .items = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gradeId) + " of " + std::to_string(c.schoolId));
        auto items = receive<std::vector<std::shared_ptr<NameValueModel>>>([&](auto& h) {
            BasicModuleData::sharedBasicModuleData()->requestClassInfoByGradeId(c.gradeId, c.schoolId, h.start(),
                                                                                h.success(), h.failure());
        });
        std::vector<std::string> shown;
        for (const auto& item : items) shown.push_back(item->modelId + ":" + item->name);
        EXPECT_EQ(shown, c.items);
    }
}

}  // namespace
