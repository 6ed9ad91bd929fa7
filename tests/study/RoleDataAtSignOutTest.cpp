// What each role stores for itself goes with its sign-out: an account with
// two roles searches the learning apps, keeps term settings, a chosen
// service and the last homework subject and classes in each role, sees only
// its own history in each, signs out through the sign-out request, and none
// of it is left in the settings file or anywhere under the home; the last
// answers each role kept in its database (the learning apps, a family's
// services, the points market) are gone from its database file too.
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
#include "data/DBHelper.h"
#include "data/DataDefault.h"
#include "data/KeyValueTable.h"
#include "data/RootModel.h"
#include "data/SqlDatabase.h"
#include "homework/HomeworkModuleData.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "points/CentModels.h"
#include "points/TlPointsHomeModuleData.h"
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
#include "tests/support/TwoRoles.h"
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

// The rows of the answers kept for the learning apps, a family's services and
// the points market.
const std::vector<std::string> kKeptListKeys = {CPModuleData::kStoredBusinessDetailKey, CPModuleData::kStoredCPListKey,
                                                TlPointsHomeModuleData::kStoredMarketListKey};

// Which of those rows the role's database file holds, read through a
// connection of its own with the role's key; "<unreadable>" for a file that
// does not open.
std::vector<std::string> keptListsInFile(const RoleModel& role) {
    sql::Database reader(RoleDatabaseFiles::encryptedPath(role));
    if (!std::filesystem::exists(RoleDatabaseFiles::encryptedPath(role)) || !reader.open() ||
        !reader.setKey(RoleDatabaseFiles::databaseKey(role)))
        return {"<unreadable>"};
    std::vector<std::string> found;
    auto rs = reader.executeQuery(SqlStatement("SELECT key FROM KeyValue WHERE key IN (?, ?, ?) ORDER BY key",
                                               {kKeptListKeys[0], kKeptListKeys[1], kKeptListKeys[2]}));
    while (rs && rs->next()) found.push_back(rs->stringForColumn("key").value_or("?"));
    return found;
}

// The same rows in the database the client has open.
std::vector<std::string> keptListsInOpenDatabase() {
    std::vector<std::string> found;
    for (const auto& key : kKeptListKeys) {
        if (KeyValueService::getModelWithKey(key)) found.push_back(key);
    }
    return found;
}

class RoleDataAtSignOut : public StudyTest {
protected:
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

    // Asks for the three lists that keep their answers, as their screens do.
    static void askForTheKeptLists(const RoleModel& role) {
        auto apps = Outcome<CPListResult>::make();
        CPModuleData::requestCPList(nullptr, nullptr, nullptr, apps->success(), apps->failure());
        BusinessMsnParams family;
        family.familyId = role.roleId;
        auto services = Outcome<std::vector<std::shared_ptr<ProjectModel>>>::make();
        CPModuleData::requestBusinessDetail(family, nullptr, services->success(), services->failure());
        auto market = Outcome<std::shared_ptr<TlPointListModel>>::make();
        TlPointsHomeModuleData::requestMarketList(nullptr, market->success(), nullptr);
        EXPECT_TRUE(waitFor(*apps) && waitFor(*services) && waitFor(*market));
        EXPECT_EQ(apps->successes + services->successes + market->successes, 3) << apps->text << services->text;
        // Their copies are written once the answers were heard.
        WAIT_FOR(nothingUnderWay());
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

TEST_F(RoleDataAtSignOut, TheAnswersEachRoleKeptAreGoneFromItsDatabaseFileAfterTheSignOut) {
    auto roles = signInWithTwoRoles();
    ASSERT_TRUE(roles[1] && roles[2]);
    for (const int32_t type : {2, 1}) {
        UserModuleData::changeRoleWithSelectedRole(roles[type], nullptr);
        letTimePass();
        askForTheKeptLists(*roles[type]);
        EXPECT_EQ(keptListsInOpenDatabase(), kKeptListKeys) << "kept by role " << type;
    }
    // The client holds the open file for itself; the other role's is free to read.
    EXPECT_EQ(keptListsInFile(*roles[2]), kKeptListKeys);

    UserModuleData::logoutLocalAccount();
    ASSERT_TRUE(WAIT_FOR(!QuvGlobal::sharedQuvGlobal()->getIsLogin()));
    // The role signed in last loses its rows at once, the other in the background.
    EXPECT_EQ(keptListsInFile(*roles[1]), std::vector<std::string>{});
    EXPECT_TRUE(WAIT_FOR(keptListsInFile(*roles[2]).empty()));
    EXPECT_EQ(keptListsInFile(*roles[2]), std::vector<std::string>{}) << "the file stays, without the rows";
}

// A sign-out of an earlier version only marked the lists of the learning
// apps; they go when the role comes back, before anything reads them.
TEST_F(RoleDataAtSignOut, ListsMarkedByAnEarlierSignOutGoWhenTheRoleComesBack) {
    auto roles = signInWithTwoRoles();
    ASSERT_TRUE(roles[1] && roles[2]);
    UserModuleData::changeRoleWithSelectedRole(roles[2], nullptr);
    letTimePass();
    askForTheKeptLists(*roles[2]);
    DataDefault::setBool(true, "CPModule_StoredListsForgotten", true);
    UserModuleData::changeRoleWithSelectedRole(roles[1], nullptr);
    letTimePass();
    EXPECT_EQ(keptListsInFile(*roles[2]), kKeptListKeys) << "nothing goes while the role is away";
    UserModuleData::changeRoleWithSelectedRole(roles[2], nullptr);
    letTimePass();
    EXPECT_EQ(keptListsInOpenDatabase(), std::vector<std::string>{TlPointsHomeModuleData::kStoredMarketListKey});
    EXPECT_FALSE(DataDefault::boolForKey("CPModule_StoredListsForgotten", true));
}
