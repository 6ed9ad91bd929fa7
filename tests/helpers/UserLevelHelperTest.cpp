/*
 * Checks which functions a user may reach, given the edition named in the bundle and the level of
 * the role signed in. Both inputs are process-wide state, the main bundle and the shared
 * QuvGlobal, so the order is edition, then user, then the question to the helper. A refusal shows
 * in three places, the returned bool, the caller's block and the recorded prompts, and the tests
 * compare them together.
 */
#include "helpers/UserLevelHelper.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/UserModel.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/RecordingPrompts.h"

using namespace quv;

namespace {

// Overrides the name by which the helper picks its table. The change takes effect at the next
// question, which lets one test walk through several editions.
void runAs(const std::string& edition) {
    platform::Bundle::main().overrideInfo("CFBundleName", edition);
}

// Signs a role of the type and level in (no role for type 0).
void signInWithLevel(int32_t roleType, int64_t level) {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (roleType == 0) {
        // With a null user model nobody is signed in, and the helper then works with level -1.
        global->setUserModel(nullptr);
        return;
    }
    auto user = std::make_shared<UserModel>();
    auto role = std::make_shared<RoleModel>();
    role->roleId = 1;
    role->roleType = roleType;
    role->level = level;
    user->roles = {role};
    // The current role is the same object as the entry in roles, so the two cannot disagree about
    // the level.
    user->currentRole = role;
    global->setUserModel(user);
}

// Records what a refused check tells its caller: how often the block ran and the level it was last
// given. The block captures this, so the Refusal must outlive the calls that get it.
struct Refusal {
    int calls = 0;
    int64_t level = 0;
    UserLevelHelper::NotPermissionBlock block() {
        return [this](int64_t l) {
            ++calls;
            level = l;
        };
    }
};

}  // namespace

TEST(UserLevelHelper, ThisEditionAllowsEverythingToEverybody) {
    auto prompts = test::RecordingPrompts::install();
    for (auto [type, level] : {std::pair{0, 0LL}, std::pair{2, 0LL}, std::pair{2, 7LL}, std::pair{1, 1LL}}) {
        signInWithLevel(type, level);
        Refusal refusal;
        for (const char* key : {"LevelFor_DeskMainViewController", "LevelFor_LimiteDoperate", "LevelFor_ShowQrCode"}) {
            EXPECT_TRUE(UserLevelHelper::haveLevelToDoWithFunctionName(key, refusal.block(), std::string("不可用")));
            EXPECT_TRUE(UserLevelHelper::isCanDoWithFunctionName(key, refusal.block(), std::string("不可用")));
        }
        EXPECT_EQ(refusal.calls, 0);
        // A level of 0 counts as not set, just like nobody signed in: the first two pairs expect
        // true, levels 7 and 1 expect false.
        EXPECT_EQ(UserLevelHelper::isNotSetLevel(), level == 0);
    }
    // The empty table explains the results above, since a key without an entry is allowed.
    EXPECT_TRUE(UserLevelHelper::FunctionMappingList().empty());
    EXPECT_TRUE(prompts->shown().empty());
}

TEST(UserLevelHelper, EditionTablesDecideByTheRolesLevel) {
    auto prompts = test::RecordingPrompts::install();
    struct Case {
        const char* edition;
        int32_t roleType;  // 0: nobody signed in
        int64_t level;
        const char* key;
        bool allowed;  // by isCanDoWithFunctionName
    };
    // Within one edition the same level can pass one key and fail another: in QuvKesmar level 10
    // is allowed LevelFor_ShowQrCode and refused LevelFor_Contacts.
    const Case cases[] = {
        {"QuvSorvik", 2, 2, "LevelFor_DeskMainViewController", true},
        {"QuvSorvik", 2, 1, "LevelFor_DeskMainViewController", false},
        {"QuvSorvik", 2, 0, "LevelFor_UsedCP", true},
        {"QuvSorvik", 0, 0, "LevelFor_UsedCP", false},  // nobody: level -1, even where 0 is allowed
        {"QuvSorvik", 2, 5, "LevelFor_NotInTheTable", true},
        {"QuvWendaro", 2, 4, "LevelFor_UsedCP", true},
        {"QuvWendaroProvince", 2, 4, "LevelFor_UsedCP", true},
        {"QuvWendaroProvince", 2, 2, "LevelFor_OpenBusiness", false},
        {"QuvKesmar", 2, 10, "LevelFor_ShowQrCode", true},
        {"QuvKesmar", 2, 10, "LevelFor_Contacts", false},
        {"QuvKesmar", 1, 1, "LevelFor_Contacts", false},  // the table applies to teachers here
        {"QuvPomra", 2, 9, "LevelFor_Contacts", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.key + " level " + std::to_string(c.level));
        runAs(c.edition);
        signInWithLevel(c.roleType, c.level);
        // The shown list is compared whole below, so prompts of earlier rows have to go first.
        prompts->clear();
        Refusal refusal;
        EXPECT_EQ(UserLevelHelper::isCanDoWithFunctionName(c.key, refusal.block(), std::string("权限不足")), c.allowed);
        if (c.allowed) {
            EXPECT_EQ(refusal.calls, 0);
            EXPECT_TRUE(prompts->shown().empty());
        } else {
            EXPECT_EQ(refusal.calls, 1);
            // With nobody signed in the block hears -1 and not the 0 of the row, so a caller can
            // tell a missing user from an unset level.
            EXPECT_EQ(refusal.level, c.roleType == 0 ? -1 : c.level);
            EXPECT_EQ(prompts->shown(), std::vector<std::string>{"text:权限不足"});
        }
        // A teacher passes the three checks that exempt teachers.
        bool teacherPasses = UserLevelHelper::haveLevelToDoWithFunctionName(c.key);
        // The QuvKesmar row with role type 1 expects true here after isCanDoWithFunctionName gave
        // false; in the other rows both methods agree.
        EXPECT_EQ(teacherPasses, c.roleType == 1 || c.allowed);
    }

    // A refusal without text shows nothing and still calls the block.
    runAs("QuvSorvik");
    signInWithLevel(2, 1);
    prompts->clear();
    Refusal refusal;
    EXPECT_FALSE(
        UserLevelHelper::haveLevelToDoWithFunctionName("LevelFor_OpenBusiness", refusal.block(), std::string("")));
    // Leaving the text out works like passing an empty one. Both refusals reach the block, which
    // brings calls to 2.
    EXPECT_FALSE(UserLevelHelper::haveLevelToDoWithFunctionName("LevelFor_OpenBusiness", refusal.block()));
    EXPECT_EQ(refusal.calls, 2);
    EXPECT_TRUE(prompts->shown().empty());
    EXPECT_FALSE(UserLevelHelper::isNotSetLevel());
}

TEST(UserLevelHelper, TablesAndInfos) {
    runAs("QuvWendaro");
    // This reference is still read after the edition has changed, so the tables of two editions
    // must be able to exist side by side.
    const auto& wendaro = UserLevelHelper::FunctionMappingList();
    runAs("QuvWendaroProvince");
    const auto& province = UserLevelHelper::FunctionMappingList();
    ASSERT_EQ(wendaro.size(), 8u);
    ASSERT_EQ(province.size(), 8u);
    for (const auto& [key, info] : wendaro) EXPECT_EQ(province.at(key)->levels, info->levels) << key;
    runAs("QuvSorvik");
    EXPECT_EQ(UserLevelHelper::FunctionMappingList().size(), 6u);
    runAs("QuvKesmar");
    EXPECT_EQ(UserLevelHelper::FunctionMappingList().at("LevelFor_ShowQrCode")->levels.size(), 9u);

    auto none = FunctionUserLevelInfo::createWithFuncName("LevelFor_X", {});
    EXPECT_TRUE(none->levels.empty());
    auto some = FunctionUserLevelInfo::createWithFuncName("LevelFor_X", {2, 3});
    // Levels are keyed by their decimal text, so 2 is stored under "2".
    EXPECT_EQ(some->levels, (std::map<std::string, int64_t>{{"2", 2}, {"3", 3}}));
    EXPECT_EQ(some->funcName, "LevelFor_X");
}
