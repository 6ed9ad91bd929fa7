// What each role stores for itself goes with its sign-out: an account with
// two roles searches the learning apps, keeps term settings, a chosen
// service and the last homework subject and classes in each role, sees only
// its own history in each, signs out through the sign-out request, and none
// of it is left in the settings file or anywhere under the home.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/RootModel.h"
#include "homework/HomeworkModuleData.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "services/BusinessRecords.h"
#include "session/BasicModuleData.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "study/CPModuleData.h"
#include "study/SearchListViewControler.h"
#include "study/StudyForSorvikViewController.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/Outcome.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/rows/TzNameValue.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// What one role stores, each text found nowhere else.
struct RoleMarks {
    int32_t roleType;
    std::string keyword, termStart, serviceName, subject, className;
};

const RoleMarks kMarks[] = {
    {.roleType = 2,
     .keyword = "家长搜过的绘本",
     .termStart = "2031-09-01",
     .serviceName = "家长选过的阅读服务",
     .subject = "家长记下的科目",
     .className = "家长记下的班级"},
    {.roleType = 1,
     .keyword = "老师搜过的口算",
     .termStart = "2032-02-20",
     .serviceName = "老师选过的成长服务",
     .subject = "老师上次的科目",
     .className = "老师上次的班级"},
};

class RoleDataAtSignOut : public StudyTest {
protected:
    // Signs in the account with two roles; its roles by type.
    std::map<int32_t, std::shared_ptr<RoleModel>> signInWithTwoRoles() {
        const json account = SampleSchool::accountWithSeveralRoles();
        EXPECT_TRUE(account.is_object());
        auto heard = Outcome<std::shared_ptr<UserModel>>::make();
        UserModuleData::requestLogin(LoginParams::initWithAccount(account["account"], account["password"]),
                                     heard->start(), heard->success(), heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, 1) << heard->text;
        UserManager::sharedUserManager()->stopMessagePolling();
        std::map<int32_t, std::shared_ptr<RoleModel>> roles;
        if (auto user = QuvGlobal::sharedQuvGlobal()->userModel()) {
            for (const auto& role : user->roles) {
                if (role) roles[role->roleType] = std::make_shared<RoleModel>(*role);
            }
        }
        return roles;
    }

    // Searches the learning apps for the keyword through the study tab's search.
    void searchThroughTheTab(const std::string& keyword) {
        auto tab = std::make_shared<StudyForSorvikViewController>();
        auto nav = host(tab);
        ASSERT_TRUE(WAIT_FOR(!tab->cpListDataSource().empty() && quiet(*tab->view())));
        const size_t searches = cpBodies(CPModuleData::kSearchCmd).size();
        ASSERT_TRUE(tap(*tab->searchButton()));
        letTimePass(400);
        std::shared_ptr<SearchListViewControler> search;
        for (const auto& child : nav->childViewControllers()) {
            if (auto found = std::dynamic_pointer_cast<SearchListViewControler>(child)) search = found;
        }
        ASSERT_TRUE(search);
        ASSERT_TRUE(input.type(keyword));
        ASSERT_TRUE(input.pressReturn());
        ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kSearchCmd).size() > searches && quiet(*search->view())));
        search->cancelSearchButtonAction();
        letTimePass(400);
        window->setRootViewController(nullptr);
        letTimePass(400);
    }

    // Stores through each feature what the role keeps for itself.
    void storeAs(const RoleMarks& marks, const RoleModel& role) {
        searchThroughTheTab(marks.keyword);
        CPModuleData::saveSchoolSettingToDisk(
            {TzNameValueModel::createModelWithModelId("1", "开学日期", marks.termStart),
             TzNameValueModel::createModelWithModelId("2", "期末日期", "2099-01-01")});
        OpenBusinessViewModel service;
        service.modelId = "svc-" + std::to_string(marks.roleType);
        service.name = marks.serviceName;
        BusinessRecords::storeService(&service);
        HomeworkModuleData::saveSubjectDataToDisk(SubjectModel::initWithNameId(3, marks.subject), role);
        auto klass = std::make_shared<ClassModel>();
        klass->classId = 41;
        klass->name = marks.className;
        HomeworkModuleData::saveClassesDataToDisk({klass}, role);
    }

    static std::vector<std::string> textsOf(const RoleMarks& marks) {
        return {marks.keyword, marks.termStart, marks.serviceName, marks.subject, marks.className};
    }

    // Every file under the home that holds the text.
    static std::vector<std::string> filesHolding(const std::string& text) {
        std::vector<std::string> found;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(platform::sandbox::root(), error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error || !it->is_regular_file(error)) continue;
            std::ifstream in(it->path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (bytes.find(text) != std::string::npos) found.push_back(it->path().string());
        }
        return found;
    }
};

}  // namespace

TEST_F(RoleDataAtSignOut, WhatEachRoleStoredForItselfIsGoneAfterTheSignOut) {
    auto roles = signInWithTwoRoles();
    ASSERT_TRUE(roles[1] && roles[2]);
    for (const auto& marks : kMarks) {
        SCOPED_TRACE(marks.keyword);
        UserModuleData::changeRoleWithSelectedRole(roles[marks.roleType], nullptr);
        letTimePass();
        // A role sees no history of the other.
        EXPECT_TRUE(SearchListViewControler::storedHistory().empty());
        storeAs(marks, *roles[marks.roleType]);
        EXPECT_EQ(SearchListViewControler::storedHistory(), std::vector<std::string>{marks.keyword});
        auto stored = BusinessRecords::storedService();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->name, marks.serviceName);
    }
    platform::UserDefaults::standard()->synchronize();
    for (const auto& marks : kMarks) {
        for (const auto& text : textsOf(marks)) EXPECT_FALSE(filesHolding(text).empty()) << text << " was stored";
    }

    auto out = Outcome<std::shared_ptr<RootModel>>::make();
    UserModuleData::requestLogout(out->start(), out->success(), out->failure());
    ASSERT_TRUE(waitFor(*out));
    ASSERT_TRUE(WAIT_FOR(!QuvGlobal::sharedQuvGlobal()->getIsLogin()));
    letTimePass();
    platform::UserDefaults::standard()->synchronize();

    for (const auto& marks : kMarks) {
        for (const auto& text : textsOf(marks)) {
            EXPECT_EQ(filesHolding(text), std::vector<std::string>{}) << text;
        }
        const RoleModel& role = *roles[marks.roleType];
        const auto keys = platform::UserDefaults::standard()->allKeys();
        for (const auto& key : {SearchListViewControler::historyKeyOf(&role), CPModuleData::schoolSettingKeyOf(&role),
                                BusinessRecords::storedServiceKeyOf(&role),
                                std::string(HomeworkModuleData::kSubjectKeyFormat) + std::to_string(role.roleId),
                                std::string(HomeworkModuleData::kClassKeyFormat) + std::to_string(role.roleId)}) {
            EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << key;
        }
        EXPECT_FALSE(HomeworkModuleData::loadSubjectDataFromDiskWithRole(role));
    }
    EXPECT_TRUE(SearchListViewControler::storedHistory().empty());
}
