/*
 * Stores what a sign-in leaves behind through UserModuleData (the user, the account and password,
 * head images, role status numbers) and reads it back, through the same class or straight from the
 * user defaults and the caches folder. The restart case spans two tests: one saves and starts a
 * child process, the other runs in that child on the parent's files. The saving must precede the
 * child and the cleaning must follow it. The tests work on process-wide shared state, and several
 * begin by expecting that nothing is stored yet.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "session/UserModuleData.h"
#include "tests/session/SessionTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "utilities/Encryption.h"

using namespace quv;

namespace {

std::shared_ptr<platform::UserDefaults> defaults() {
    return platform::UserDefaults::standard();
}

}  // namespace

TEST(StoredUser, SavedUserComesBackInANewProcessWithItsCurrentRole) {
    auto user =
        test::userFromReply(test::loginReplyJson({test::roleJson(11, 1, 101), test::roleJson(12, 2, 102)}, "S-stored"));
    // Set only so that the child can show this field is not restored: it expects no value there.
    user->downUrl = "http://download";
    // The second role is chosen, not the first, so that a restore falling back to the first role
    // would show up as 11 instead of 12.
    user->currentRole = user->roles[1];
    UserModuleData::saveLoginUserToDisk(user);
    // Coming after the real save, it would make the child fail if a null user erased the stored
    // one.
    UserModuleData::saveLoginUserToDisk(nullptr);  // nothing happens

    // The child's failed expectations reach this test only through the exit status.
    int status = test::runTestInChildProcess("StoredUserChild.RestoresWhatTheParentSaved",
                                             {{"QUV_PARENT_HOME", platform::sandbox::root().string()}});
    EXPECT_EQ(status, 0);

    UserModuleData::cleanUserFromDisk();
    EXPECT_FALSE(defaults()->objectForKey(UserModuleData::kLoginUserKey));
    // A user is put in the session first, so that the null seen below can only come from the read,
    // which updates the session as well as returning its result.
    QuvGlobal::sharedQuvGlobal()->setUserModel(user);
    EXPECT_EQ(UserModuleData::getLoginUserFromDisk(), nullptr);
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->userModel(), nullptr) << "an absent user signs the session out";
}

TEST(StoredUserChild, RestoresWhatTheParentSaved) {
    if (!test::isChildProcess()) GTEST_SKIP() << "runs as a child of StoredUser.SavedUserComesBackInANewProcess...";
    // The root moves before the shared instances are reset, so that those created afterwards work
    // on the parent's folder; reading stored data any earlier would miss it.
    platform::sandbox::setRoot(std::getenv("QUV_PARENT_HOME"));
    platform::SharedInstances::resetAll();
    auto restored = UserModuleData::getLoginUserFromDisk();
    ASSERT_NE(restored, nullptr);
    // Shared pointers compare by address: the session holds the very object returned, not an equal
    // copy.
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->userModel(), restored);
    EXPECT_EQ(restored->session, "S-stored");
    EXPECT_EQ(restored->downUrl, std::nullopt);
    ASSERT_EQ(restored->roles.size(), 2u);
    ASSERT_NE(restored->currentRole, nullptr);
    EXPECT_EQ(restored->currentRole->roleId, 12);
    // Holds although role 11 of the same user has type 1, since the current role 12 has type 2.
    EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->isOnlyParent());
}

TEST(StoredUser, RememberedPasswordIsEncryptedAndOlderPlainTextStillReads) {
    EXPECT_EQ(UserModuleData::getAccountNo(), std::nullopt);
    EXPECT_EQ(UserModuleData::getPassword(), std::nullopt);
    EXPECT_FALSE(UserModuleData::isRemeberPassword());

    UserModuleData::saveAccountNo(std::string("13800138000"), std::string("s3cret-密码"));
    EXPECT_EQ(UserModuleData::getAccountNo(), "13800138000");
    EXPECT_EQ(UserModuleData::getPassword(), "s3cret-密码");
    EXPECT_TRUE(UserModuleData::isRemeberPassword());
    // Reads the raw bytes, bypassing getPassword, to see what is really stored.
    auto stored = defaults()->dataForKey(UserModuleData::kPasswordKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find("s3cret"), std::string::npos);
    EXPECT_EQ(NSStringBase64::decodeAES256Data(*stored, ""), "s3cret-密码");

    // A missing password keeps the stored one; a missing account the stored account.
    UserModuleData::saveAccountNo(std::string("13900139000"), std::nullopt);
    EXPECT_EQ(UserModuleData::getPassword(), "s3cret-密码");
    // An empty password counts as given, unlike an absent one: it replaces the stored text and
    // nothing is remembered any more.
    UserModuleData::saveAccountNo(std::nullopt, std::string(""));
    EXPECT_EQ(UserModuleData::getAccountNo(), "13900139000");
    EXPECT_EQ(UserModuleData::getPassword(), "");
    EXPECT_FALSE(UserModuleData::isRemeberPassword());

    // Values placed directly in the defaults: a plain string is returned unchanged, while a number
    // or an array reads as no password.
    const std::pair<nlohmann::json, std::optional<std::string>> older[] = {
        {"plain-old", std::string("plain-old")}, {42, std::nullopt}, {nlohmann::json::array(), std::nullopt}};
    for (const auto& [value, expected] : older) {
        defaults()->setObject(value, UserModuleData::kPasswordKey);
        EXPECT_EQ(UserModuleData::getPassword(), expected) << value.dump();
    }

    // Cleaning the stored user leaves the remembered account alone.
    UserModuleData::cleanUserFromDisk();
    EXPECT_EQ(UserModuleData::getAccountNo(), "13900139000");
}

TEST(StoredUser, HeadImagesStayInTheUserFolder) {
    int posted = 0;
    // The block refers to a local counter, so the observer has to be removed before this test
    // returns.
    auto token = platform::NotificationCenter::defaultCenter()->addObserver(
        &posted, notification::kUserInfoModified, [&posted](const platform::Notification&) { ++posted; });

    // A null image neither creates a file nor posts the notice.
    UserModuleData::saveUserImageToDiskWithFileName("1001", nullptr);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(UserModuleData::getUserImageWithFileName("1001"), nullptr);

    auto red = platform::ui::Image::drawn({3, 2}, 1, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
    });
    UserModuleData::saveUserImageToDiskWithFileName("1001", red);
    EXPECT_EQ(posted, 1);
    auto back = UserModuleData::getUserImageWithFileName("1001");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelSize().width, 3);
    EXPECT_EQ(back->pixel(1, 1), red->pixel(1, 1));
    auto file = platform::sandbox::readFile(platform::sandbox::caches() / "user" / "1001.png");
    ASSERT_TRUE(file);
    // The eight bytes of the PNG signature; the file name gained its extension on saving.
    EXPECT_EQ(file->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    // Each name would lead out of the user folder: from caches/user, "../escape" would end at
    // caches/escape.png, which is checked below. Such a save also posts nothing, so the count
    // stays 1.
    for (const char* name : {"../escape", "/tmp/abs", "a/../../b"}) {
        UserModuleData::saveUserImageToDiskWithFileName(name, red);
        EXPECT_EQ(UserModuleData::getUserImageWithFileName(name), nullptr) << name;
    }
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(std::filesystem::exists(platform::sandbox::caches() / "escape.png"));
    platform::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST(StoredUser, RoleStatusNumbersArePerJoinId) {
    EXPECT_EQ(UserModuleData::getSupplementInfoStatusWithJoinId(88), 0);
    EXPECT_EQ(UserModuleData::getBusinessCheckStatusWithJoinId(88), 0);
    UserModuleData::saveSupplementInfoStatus(1, 88);
    UserModuleData::saveBusinessCheckStatus(2, 88);
    // Saved after 88's number to show that one join id does not overwrite another's.
    UserModuleData::saveBusinessCheckStatus(1, 89);
    EXPECT_EQ(UserModuleData::getSupplementInfoStatusWithJoinId(88), 1);
    EXPECT_EQ(UserModuleData::getBusinessCheckStatusWithJoinId(88), 2);
    EXPECT_EQ(UserModuleData::getBusinessCheckStatusWithJoinId(89), 1);
    EXPECT_EQ(UserModuleData::getSupplementInfoStatusWithJoinId(89), 0);
    // The join id is appended to a fixed prefix. Changing either prefix would make numbers already
    // stored read as 0.
    EXPECT_EQ(defaults()->integerForKey("RoleOpenBusinessStatus88"), 2);
    EXPECT_EQ(defaults()->integerForKey("RoleSupplementInfoStatus88"), 1);
}

TEST(StoredUser, FunctionOfTheCurrentRoleById) {
    EXPECT_EQ(UserModuleData::getFunctionModelWithId(9), nullptr);
    auto reply = test::loginReplyJson({test::roleJson(11, 1, 101)});
    // The functions sit inside the role's own entry, and functionName arrives as the model's name.
    reply["items"][0]["html5Items"] = {{{"id", 9}, {"functionName", "作业"}}, {{"id", 10}, {"functionName", "相册"}}};
    auto user = test::userFromReply(reply);
    user->currentRole = user->roles[0];
    // The lookup goes through the session's user and its current role, so both are set before it.
    QuvGlobal::sharedQuvGlobal()->setUserModel(user);
    // The second entry is asked for, so returning simply the first would fail.
    auto function = UserModuleData::getFunctionModelWithId(10);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->name, "相册");
    // 11 is the role's id, not a function's, so nothing matches.
    EXPECT_EQ(UserModuleData::getFunctionModelWithId(11), nullptr);
}
