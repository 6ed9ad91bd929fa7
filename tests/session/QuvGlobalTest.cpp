/*
 * Drives the one shared QuvGlobal through sign-in, role changes and sign-out and checks what its
 * predicates, snapshots and release callback then report. The two helpers build a role and a user
 * around it; a test publishes the user with setUserModel, and what it reads afterwards follows
 * from the role that is current. A change goes in as a new snapshot, so objects read earlier keep
 * their values while later reads see the new ones. The first test needs the shared object to start
 * without a user.
 */
#include "core-session/QuvGlobal.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

#include "core-session/UserModel.h"
#include "platform/foundation/Bundle.h"

using namespace quv;

namespace {

// The defaults give a joined role with id 10, the id that the predicate table later compares with
// the login id.
std::shared_ptr<RoleModel> role(int32_t roleType, uint64_t subRoleType = 0, int64_t classId = 0, int64_t joinId = 1,
                                int64_t roleId = 10) {
    auto r = std::make_shared<RoleModel>();
    r->roleType = roleType;
    r->subRoleType = subRoleType;
    r->classId = classId;
    r->joinId = joinId;
    r->roleId = roleId;
    return r;
}

// The list and currentRole hold the same object, as after a login. A null role leaves the list
// empty for the test to fill; the list is set before the move, which empties the argument.
std::shared_ptr<UserModel> userWith(std::shared_ptr<RoleModel> current) {
    auto user = std::make_shared<UserModel>();
    user->session = "S";
    if (current) user->roles = {current};
    user->currentRole = std::move(current);
    return user;
}

}  // namespace

TEST(QuvGlobal, NobodySignedIn) {
    auto global = QuvGlobal::sharedQuvGlobal();
    EXPECT_EQ(global, QuvGlobal::sharedQuvGlobal());
    EXPECT_FALSE(global->getIsLogin());
    // Without a user this one answers true while the account predicates next to it answer false,
    // and id 0 counts as the login id.
    EXPECT_TRUE(global->getIsJoinClassUser());
    EXPECT_FALSE(global->getIsDelSchoolInfoUser());
    EXPECT_FALSE(global->getIsFreeUser());
    EXPECT_TRUE(global->loginIdIsEqualToUserId(0));
    EXPECT_FALSE(global->loginIdIsEqualToUserId(10));
    EXPECT_FALSE(global->isTeacher());
    EXPECT_FALSE(global->isParent());
    EXPECT_EQ(global->deviceToken(), std::nullopt);
    EXPECT_FALSE(global->isNeedToUseMQTTIM());

    // A user whose several roles arrived at login is not signed in until one is current.
    auto user = userWith(nullptr);
    user->roles = {role(1), role(2)};
    global->setUserModel(user);
    EXPECT_FALSE(global->getIsLogin());
    global->setCurrentRole(user->roles[1]);
    EXPECT_TRUE(global->getIsLogin());
    EXPECT_TRUE(global->isParent());
}

// Each row sets the edition through the bundle name and then the role, so one role type can answer
// differently: type 3 is only a student in QuvTarsel but also a parent in QuvKesmar. Sub role type
// 5 makes a header teacher, 4 a school manager, and class id 0 means no class: the second row is
// still a header teacher, yet haveClass is false.
TEST(QuvGlobal, PredicatesOfTheCurrentRole) {
    struct Case {
        const char* edition;
        std::shared_ptr<RoleModel> current;
        bool teacher, parent, onlyParent, student, header, manager, headerOrManager, haveClass, headerWithClass;
    } cases[] = {
        {"QuvTarsel", role(1, 5, 31), true, false, false, false, true, false, true, true, true},
        {"QuvTarsel", role(1, 5, 0), true, false, false, false, true, false, true, false, false},
        {"QuvTarsel", role(1, 4, 2), true, false, false, false, false, true, true, true, false},
        {"QuvTarsel", role(2), false, true, true, false, false, false, false, false, false},
        {"QuvTarsel", role(3), false, false, false, true, false, false, false, false, false},
        {"QuvKesmar", role(3), false, true, false, true, false, false, false, false, false},
        {"QuvKesmar", role(2), false, true, true, false, false, false, false, false, false},
    };
    auto global = QuvGlobal::sharedQuvGlobal();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " type " + std::to_string(c.current->roleType));
        platform::Bundle::main().overrideInfo("CFBundleName", c.edition);
        global->setUserModel(userWith(c.current));
        EXPECT_TRUE(global->getIsLogin());
        EXPECT_EQ(global->isTeacher(), c.teacher);
        EXPECT_EQ(global->isParent(), c.parent);
        EXPECT_EQ(global->isOnlyParent(), c.onlyParent);
        EXPECT_EQ(global->isStudent(), c.student);
        EXPECT_EQ(global->isHeaderTeacher(), c.header);
        EXPECT_EQ(global->isSchoolManager(), c.manager);
        EXPECT_EQ(global->isHeaderTeacherOrSchoolManager(), c.headerOrManager);
        EXPECT_EQ(global->haveClass(), c.haveClass);
        EXPECT_EQ(global->isHeaderTeacherAndHaveClassId(), c.headerWithClass);
        EXPECT_TRUE(global->loginIdIsEqualToUserId(10));
        EXPECT_FALSE(global->loginIdIsEqualToUserId(0));
    }
    for (const char* edition : {"QuvWendaro", "QuvWendaroProvince", "QuvKesmar"}) {
        platform::Bundle::main().overrideInfo("CFBundleName", edition);
        EXPECT_TRUE(global->isNeedToUseMQTTIM()) << edition;
    }
}

// In these rows joinId 0 makes a join-class user, while -1 and 2 do not. Deleted school data shows
// when joinId and roleId are not positive, accountId is positive and level is 0: the first row
// meets all of this, and level 1, roleId 3 or accountId 0 turns the answer to false.
TEST(QuvGlobal, AccountStates) {
    auto global = QuvGlobal::sharedQuvGlobal();
    struct Case {
        int64_t joinId, roleId, accountId, level;
        bool freeUser;
        bool joinClass, delSchoolInfo;
    } cases[] = {
        {0, 0, 5, 0, false, true, true},  {0, 0, 5, 1, false, true, false}, {0, 3, 5, 0, false, true, false},
        {2, 0, 5, 0, true, false, false}, {0, 0, 0, 0, false, true, false}, {-1, -1, 1, 0, false, false, true},
    };
    for (const auto& c : cases) {
        auto r = role(2, 0, 0, c.joinId, c.roleId);
        r->accountId = c.accountId;
        r->level = c.level;
        r->isFreeUser = c.freeUser;
        global->setUserModel(userWith(r));
        EXPECT_EQ(global->getIsJoinClassUser(), c.joinClass) << c.joinId;
        EXPECT_EQ(global->getIsDelSchoolInfoUser(), c.delSchoolInfo) << c.joinId << " " << c.roleId;
        EXPECT_EQ(global->getIsFreeUser(), c.freeUser);
    }
}

TEST(QuvGlobal, ReplacingTheUserReleasesTheOldOneOnly) {
    auto global = QuvGlobal::sharedQuvGlobal();
    int released = 0;
    global->setUserReleasedHandler([&released] { ++released; });
    global->setUserModel(userWith(role(1)));
    EXPECT_EQ(released, 0);
    global->updateCurrentRole([](RoleModel& r) { r.userPoints = 5; });  // same user, new snapshot
    // The user stays the same even when the new role is an object that its list does not hold, so
    // the count remains 0.
    global->setCurrentRole(role(2));
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(global->isParent());
    global->setUserModel(userWith(role(1)));  // another user
    EXPECT_EQ(released, 1);
    // The two steps together add one release: the count goes from 1 to 2.
    global->setCurrentRole(nullptr);
    global->setUserModel(nullptr);  // local logout: role first, then the user
    EXPECT_EQ(released, 2);
    EXPECT_FALSE(global->getIsLogin());
    global->setCurrentRole(role(1));  // nothing without a user
    EXPECT_FALSE(global->getIsLogin());
}

TEST(QuvGlobal, SnapshotsStayWholeWhileTheRoleChanges) {
    auto global = QuvGlobal::sharedQuvGlobal();
    global->setUserModel(userWith(role(1, 5, 100, 1, 100)));
    // Holding the pointer keeps this role alive. updateCurrentRole edits a copy, so 100 stays here
    // while a fresh read gives 200.
    auto held = global->currentRole();
    global->updateCurrentRole([](RoleModel& r) {
        r.classId = 200;
        r.roleId = 200;
    });
    // A reader that took a snapshot keeps a consistent, living role.
    EXPECT_EQ(held->classId, 100);
    EXPECT_EQ(held->roleId, 100);
    EXPECT_EQ(global->currentRole()->classId, 200);
    global->setDeviceToken("t");
    EXPECT_EQ(global->deviceToken(), "t");
}

// A change of the current role is a change of that role in the user's list
// too, so it outlives a role change and back. The list holds the same object
// after a login, and an equal copy after the stored user was read back.
TEST(QuvGlobal, ChangedCurrentRoleIsTheSameRoleInTheUsersList) {
    auto global = QuvGlobal::sharedQuvGlobal();
    for (bool restoredCopy : {false, true}) {
        SCOPED_TRACE(restoredCopy ? "restored copy" : "same object");
        auto user = userWith(nullptr);
        user->roles = {role(2, 0, 0, 1, 11), role(1, 5, 31, 2, 12)};
        // The copy has equal fields but another address, so a match by pointer alone would miss
        // the list entry and lose the 40 points on the way back.
        user->currentRole = restoredCopy ? std::make_shared<RoleModel>(*user->roles[0]) : user->roles[0];
        global->setUserModel(user);
        auto before = global->userModel();
        global->updateCurrentRole([](RoleModel& r) {
            r.userPoints = 40;
            r.isCommittee = true;
        });
        // One new snapshot holds the changed role in both places.
        auto after = global->userModel();
        ASSERT_NE(after, before);
        EXPECT_EQ(after->roles[0].get(), after->currentRole.get());
        // Only the changed role is replaced; the other entry is shared by the old and the new
        // snapshot.
        EXPECT_EQ(after->roles[1].get(), before->roles[1].get());
        EXPECT_EQ(before->roles[0]->userPoints, 0);  // the published snapshot is not touched

        // Taken from the published user, not from the local one, whose first entry still has 0
        // points.
        global->setCurrentRole(global->userModel()->roles[1]);
        EXPECT_EQ(global->currentRole()->roleId, 12);
        EXPECT_EQ(global->currentRole()->userPoints, 0);
        global->setCurrentRole(global->userModel()->roles[0]);
        EXPECT_EQ(global->currentRole()->roleId, 11);
        EXPECT_EQ(global->currentRole()->userPoints, 40);
        EXPECT_TRUE(global->currentRole()->isCommittee);
    }
}

// Writers keep classId equal to roleId in each role they publish, so a reader that finds them
// different has seen a half-made change. Both fields are read through one pointer; two separate
// reads of currentRole could rightly come from different roles.
TEST(QuvGlobal, ConcurrentReadersSeeWholeRolesWhileWritersSwapThem) {
    auto global = QuvGlobal::sharedQuvGlobal();
    global->setUserModel(userWith(role(1, 5, 1, 1, 1)));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            while (!done) {
                auto r = global->currentRole();
                // Every role written keeps classId == roleId.
                if (r && r->classId != r->roleId) ++torn;
                global->isHeaderTeacherAndHaveClassId();
                global->getIsLogin();
            }
        });
    }
    // Of the 1998 rounds, 666 edit the current role, 190 replace the user and 1142 replace only
    // the role, so the three ways of writing mix while the readers run.
    for (int64_t i = 2; i < 2000; ++i) {
        if (i % 3 == 0) {
            global->updateCurrentRole([i](RoleModel& r) {
                r.classId = i;
                r.roleId = i;
            });
        } else if (i % 7 == 0) {
            global->setUserModel(userWith(role(1, 5, i, 1, i)));
        } else {
            global->setCurrentRole(role(2, 0, i, 1, i));
        }
    }
    // Set before the joins, or the readers would loop on.
    done = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(torn, 0);
}

TEST(QuvGlobal, ContactLockAndFlags) {
    auto global = QuvGlobal::sharedQuvGlobal();
    global->beginContactWrite();
    std::atomic<bool> acquired{false};
    // The attempt comes from a second thread, because this one holds the lock and the question is
    // whether others are shut out.
    std::thread other([&] {
        acquired = global->contactLock().try_lock();
        if (acquired) global->contactLock().unlock();
    });
    other.join();
    EXPECT_FALSE(acquired);
    global->endContactWrite();
    EXPECT_TRUE(global->contactLock().try_lock());
    global->contactLock().unlock();

    global->setIsThirdPartyNotLogin(true);
    global->setIsRedDotForResearch(true);
    global->setTeacherHaveClasses(true);
    EXPECT_TRUE(global->isThirdPartyNotLogin() && global->isRedDotForResearch() && global->teacherHaveClasses());
}
