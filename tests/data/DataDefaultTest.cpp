// Settings global or private to the current role, and the typed store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DataDefault.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/data/DatabaseTestSupport.h"

namespace quv {
namespace {

using namespace dbtest;

// A null role signs out by dropping the whole user model. Otherwise a user model already in place
// is kept, and a new one is made only when there is none, before the role is set.
void becomeCurrent(const std::shared_ptr<RoleModel>& role) {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!role) {
        global->setUserModel(nullptr);
        return;
    }
    if (!global->userModel()) global->setUserModel(std::make_shared<UserModel>());
    global->setCurrentRole(role);
}

TEST(DataDefault, PrivateKeysFollowTheCurrentRole) {
    // An account role flagged as a free user. Its private keys end in the account number alone,
    // here 77, without the two parts a school role adds.
    auto freeUser = accountRole(3, 77);
    freeUser->isFreeUser = true;
    struct Case {
        const char* what;
        std::shared_ptr<RoleModel> role;
        bool isPrivate;
        std::string storedUnder;
    };
    // For schoolRole("ab", 12, 345, 1) the private key takes "ab" and 345 and leaves out 12 and 1.
    // With nobody signed in there is nothing to add, so a private key is the same as the global
    // one.
    const std::vector<Case> cases = {
        {"school role, private", schoolRole("ab", 12, 345, 1), true, "HideGroupChat_ab_345"},
        {"school role, global", schoolRole("ab", 12, 345, 1), false, "HideGroupChat"},
        {"free user, private", freeUser, true, "HideGroupChat_77"},
        {"nobody signed in, private", nullptr, true, "HideGroupChat"},
    };
    auto defaults = platform::UserDefaults::standard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is shared by all cases and has to be empty before each, because the check
        // below compares the complete list of keys.
        for (const auto& key : defaults->allKeys()) defaults->removeObjectForKey(key);
        becomeCurrent(c.role);
        DataDefault::setBool(true, "HideGroupChat", c.isPrivate);
        // Comparing the whole list also catches a second copy written under the plain key, which
        // looking up one key would miss.
        EXPECT_EQ(defaults->allKeys(), std::vector<std::string>{c.storedUnder});
        EXPECT_TRUE(DataDefault::boolForKey("HideGroupChat", c.isPrivate));
        EXPECT_EQ(DataDefault::getRealKey("HideGroupChat", c.isPrivate), c.storedUnder);
    }

    // Written while nobody was signed in: not seen by a role afterwards.
    becomeCurrent(schoolRole("ab", 12, 345, 1));
    // The last case left true under the plain "HideGroupChat". The role looks under
    // "HideGroupChat_ab_345" and does not fall back to the plain key.
    EXPECT_FALSE(DataDefault::boolForKey("HideGroupChat", true));

    // Every write is saved at once: a fresh reader of the file sees it.
    DataDefault::setInteger(42, "answer", true);
    DataDefault::setString(std::string("text"), "words", false);
    platform::UserDefaults reader(defaults->file());
    EXPECT_EQ(reader.integerForKey("answer_ab_345"), 42);
    EXPECT_EQ(reader.stringForKey("words"), "text");

    // Nil never removes or replaces.
    DataDefault::setObject(std::nullopt, "answer", true);
    DataDefault::setString(std::nullopt, "words", false);
    EXPECT_EQ(DataDefault::integerForKey("answer", true), 42);
    EXPECT_EQ(DataDefault::stringForKey("words", false), "text");
    DataDefault::removeWithKey("answer", true);
    // Only the object getter tells a missing value from a stored zero; the integer getter gives 0
    // for both.
    EXPECT_EQ(DataDefault::objectForKey("answer", true), std::nullopt);
    EXPECT_EQ(DataDefault::integerForKey("answer", true), 0);

    // The count is kept under one fixed key, without a suffix, although a role is current here.
    DataDefault::setTabBarCount(4);
    EXPECT_EQ(defaults->integerForKey("App_TabBarCount_Key"), 4);
    EXPECT_EQ(DataDefault::getTabBarCount(), 4);
}

TEST(DataDefault, OnceADayFlags) {
    // Stands in for the real time while in scope, so the test can move to the next day without
    // waiting.
    platform::ScopedVirtualClock clock;
    becomeCurrent(schoolRole("ab", 12, 345, 1));
    EXPECT_FALSE(DataDefault::boolForTodayDoWithKey("banner", true));
    DataDefault::setBoolForTodayDo(true, "banner", true);
    EXPECT_TRUE(DataDefault::boolForTodayDoWithKey("banner", true));
    // The global flag of the same name has a key of its own and is not set by the private one.
    EXPECT_FALSE(DataDefault::boolForTodayDoWithKey("banner", false));
    clock.advance(std::chrono::hours(24));
    EXPECT_FALSE(DataDefault::boolForTodayDoWithKey("banner", true));
    DataDefault::setBoolForTodayDo(false, "banner", true);
    EXPECT_FALSE(DataDefault::boolForTodayDoWithKey("banner", true));
    // Puts a value of another type where the flag keeps its list. The reader has to answer false,
    // not fail on the type.
    DataDefault::setObject(nlohmann::json("not a list"), "banner", true);
    EXPECT_FALSE(DataDefault::boolForTodayDoWithKey("banner", true));
}

TEST(DataDefault, TypedStoreKeepsOneIntroductionPerSchool) {
    becomeCurrent(schoolRole("ab", 12, 345, 1));
    // The key ends in the school number, the second argument of schoolRole. Its spelling is part
    // of the stored data: with another one, introductions already saved would no longer be found.
    EXPECT_EQ(DefaultData::keyForType(DefaultData::kSchoolIntroduction), "schollIntro_12");
    DefaultData::setData(nlohmann::json("school twelve"), DefaultData::kSchoolIntroduction);
    becomeCurrent(schoolRole("ab", 13, 345, 1));
    EXPECT_EQ(DefaultData::getData(DefaultData::kSchoolIntroduction), std::nullopt);
    DefaultData::setData(nlohmann::json("school thirteen"), DefaultData::kSchoolIntroduction);
    // Another role, 346 instead of 345, but the same school 12, so it reads the text the first
    // role saved.
    becomeCurrent(schoolRole("ab", 12, 346, 2));
    EXPECT_EQ(DefaultData::getData(DefaultData::kSchoolIntroduction), nlohmann::json("school twelve"));
    // Here nullopt removes the stored value, while the setters of DataDefault ignore it.
    DefaultData::setData(std::nullopt, DefaultData::kSchoolIntroduction);
    EXPECT_EQ(DefaultData::getData(DefaultData::kSchoolIntroduction), std::nullopt);

    // Other type numbers have no key and store nothing.
    DefaultData::setInteger(5, 2);
    EXPECT_EQ(DefaultData::keyForType(2), "");
    EXPECT_EQ(DefaultData::getInteger(2), 0);
    EXPECT_EQ(platform::UserDefaults::standard()->objectForKey(""), std::nullopt);
}

}  // namespace
}  // namespace quv
