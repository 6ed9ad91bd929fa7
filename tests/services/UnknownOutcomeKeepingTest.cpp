// What keeps an order whose outcome is not known from being offered again,
// beyond the role's own session: a sign-out, or a change to the account's
// other role, while the order waits, and a sign-in or a change back before
// the wait is over, find it still not offered, and once the wait is over a
// read says what became of it. What a sign-out keeps of it is its key, its
// command, its effect and its time, and it goes once the wait is over. A
// write of the store that fails (the defaults' file cannot be written)
// still holds the item for the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DataDefault.h"
#include "data/NetworkHelper.h"
#include "data/RootModel.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "services/BussinessOrderLook.h"
#include "services/BussinessOrderViewController.h"
#include "session/UnknownOutcomes.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "study/CPDetailViewController.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Outcome.h"
#include "tests/support/TwoRoles.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using namespace std::chrono_literals;

constexpr int64_t kKeptApp = 7;          // 汉字书写, ordered by phone in QuvTarsel
constexpr const char* kKeptCode = "HZ";  // its package
constexpr int64_t kKeptOrderCmd = UserModuleData::kOpenCampusServiceCmd;
constexpr int32_t kParentRole = 2, kTeacherRole = 1;

class UnknownOutcomeKeeping : public ServiceScreensTest {
protected:
    void choose(const std::shared_ptr<RoleModel>& role) {
        UserModuleData::changeRoleWithSelectedRole(role, nullptr);
        UserManager::sharedUserManager()->stopMessagePolling();
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
        ASSERT_TRUE(current && current->roleId == role->roleId);
    }
    void signOut() {
        auto out = Outcome<std::shared_ptr<RootModel>>::make();
        UserModuleData::requestLogout(out->start(), out->success(), out->failure());
        ASSERT_TRUE(waitFor(*out));
        ASSERT_TRUE(WAIT_FOR(!QuvGlobal::sharedQuvGlobal()->getIsLogin()));
        letTimePass();
    }

    // The detail of 汉字书写, and its order through "手机验证" up to the confirming tap.
    std::shared_ptr<CPDetailViewController> detail() { return openAppDetail(kKeptApp, nav); }
    std::shared_ptr<BussinessOrderViewController> orderForm(CPDetailViewController& shown) {
        if (!tap(*shown.dinggouBtn())) return nullptr;
        letTimePass();
        auto form = top<BussinessOrderViewController>(*nav);
        if (form) form->verifyCodTextView()->setText("246810");
        return form;
    }
    // Orders, and waits until the order ended with its outcome unknown.
    void orderUntilNotKnown() {
        auto shown = detail();
        ASSERT_TRUE(shown);
        auto form = orderForm(*shown);
        ASSERT_TRUE(form);
        backend.clearRequests();
        ASSERT_TRUE(tap(*form->confirmButton()));
        ASSERT_TRUE(WAIT_FOR(orders() == 1 && requestsInFlight() == 0));
        platform::advanceClock(NetworkHelper::timeoutForCommand(kKeptOrderCmd));
        ASSERT_TRUE(WAIT_FOR(showsText(ConfirmedCommand::kUnknownTitle)));
        ASSERT_TRUE(tapText("确定"));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        closeScreens();
    }
    void closeScreens() {
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass();
    }
    static bool showsNotYetKnown(const ui::Button& button) {
        return UnknownOutcomeMark::isMarked(button) && !button.isEnabled() &&
               button.currentTitle() == UnknownOutcomeLook::current().pendingTitle;
    }
    size_t orders() { return cpBodies(kKeptOrderCmd).size() + userBodies(kKeptOrderCmd).size(); }
    // The role's stored list as it is in the defaults.
    static json storedListOf(const RoleModel& role) {
        return platform::UserDefaults::standard()->objectForKey(UnknownOutcomes::defaultsKeyOf(role)).value_or(json());
    }
    // Whether the defaults' file holds the text anywhere.
    static bool defaultsFileHolds(const std::string& text) {
        platform::UserDefaults::standard()->synchronize();
        std::ifstream in(platform::UserDefaults::standard()->file(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.find(text) != std::string::npos;
    }

    std::shared_ptr<BaseNavigationViewController> nav;
};

enum class Away {
    // Signed out and in again.
    SignedOut,
    // The account's other role chosen, and this one again.
    OtherRole,
    // The other role chosen while the order is out (its end comes then).
    OtherRoleWhileOut,
};

}  // namespace

TEST_F(UnknownOutcomeKeeping, BackWithinTheWaitTheOrderIsNotOfferedAndAfterItAReadSaysWhatBecameOfIt) {
    const struct {
        const char* name;
        Away away;
        // When the sample school takes the order after it arrived.
        int64_t takenAfterMs;
        bool ordered;
    } cases[] = {
        {.name = "signed out and in again, taken late",
         .away = Away::SignedOut,
         .takenAfterMs = 45'000,
         .ordered = true},
        {.name = "signed out and in again, never taken",
         .away = Away::SignedOut,
         .takenAfterMs = 600'000,
         .ordered = false},
        {.name = "the other role and back, taken late",
         .away = Away::OtherRole,
         .takenAfterMs = 45'000,
         .ordered = true},
        {.name = "the other role and back, never taken",
         .away = Away::OtherRole,
         .takenAfterMs = 600'000,
         .ordered = false},
        {.name = "the other role chosen while the order is out",
         .away = Away::OtherRoleWhileOut,
         .takenAfterMs = 600'000,
         .ordered = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serveSchoolWith("QuvTarsel", "services", "orderTakenAfterMs", c.takenAfterMs);
        auto roles = signInWithTwoRoles();
        ASSERT_TRUE(roles[kParentRole] && roles[kTeacherRole]);
        choose(roles[kParentRole]);
        const std::string key = UnknownOutcomes::ownServiceKey(kKeptCode);
        if (c.away == Away::OtherRoleWhileOut) {
            {
                auto shown = detail();
                ASSERT_TRUE(shown);
                auto form = orderForm(*shown);
                ASSERT_TRUE(form);
                backend.clearRequests();
                ASSERT_TRUE(tap(*form->confirmButton()));
                ASSERT_TRUE(WAIT_FOR(orders() == 1 && requestsInFlight() == 0));
            }
            // The screens closed and gone, so the order's end, which comes
            // under the other role, has no screen left to say it.
            closeScreens();
            choose(roles[kTeacherRole]);
            platform::advanceClock(NetworkHelper::timeoutForCommand(kKeptOrderCmd));
            ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
            EXPECT_FALSE(UnknownOutcomes::isRemembered(key)) << "not the teacher's";
        } else {
            orderUntilNotKnown();
        }
        if (c.away == Away::SignedOut) {
            signOut();
            // What stays: the item's key, command, effect and time, no text.
            const json kept = storedListOf(*roles[kParentRole]);
            ASSERT_TRUE(kept.is_array() && kept.size() == 1) << kept.dump();
            std::set<std::string> fields;
            for (const auto& [name, value] : kept.front().items()) fields.insert(name);
            EXPECT_EQ(fields, (std::set<std::string>{"key", "cmd", "effect", "endedAt"}));
            EXPECT_EQ(kept.front().value("key", ""), key);
            EXPECT_FALSE(defaultsFileHolds(BussinessOrderLook::current().unknownResultText()));
            roles = signInWithTwoRoles();
        } else if (c.away == Away::OtherRole) {
            choose(roles[kTeacherRole]);
            EXPECT_FALSE(UnknownOutcomes::isRemembered(key)) << "not the teacher's";
        }
        choose(roles[kParentRole]);

        // Back before the wait is over: the detail reads the app, and still does not offer the order.
        auto shown = detail();
        ASSERT_TRUE(shown);
        const auto item = UnknownOutcomes::find(key);
        ASSERT_TRUE(item);
        const int64_t settlesAt = item->settlesAt();
        EXPECT_LT(UnknownOutcomes::readStart(), settlesAt);
        EXPECT_TRUE(showsNotYetKnown(*shown->dinggouBtn()));
        ASSERT_TRUE(tap(*shown->dinggouBtn()));
        letTimePass();
        EXPECT_EQ(nav->topViewController(), shown) << "no form";
        EXPECT_EQ(orders(), 1u);

        // At the end of the wait the detail reads the app by itself.
        ASSERT_TRUE(WAIT_FOR(!UnknownOutcomeMark::isMarked(*shown->dinggouBtn())));
        EXPECT_GE(UnknownOutcomes::readStart(), settlesAt);
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        EXPECT_EQ(shown->isOrdered(), c.ordered);
        EXPECT_EQ(shown->dinggouBtn()->currentTitle(),
                  c.ordered ? CPDetailViewController::kOrderedTitle : CPDetailViewController::kOrderByPhoneTitle);
        if (!c.ordered) {
            auto again = orderForm(*shown);
            ASSERT_TRUE(again) << "offered again";
            EXPECT_TRUE(again->confirmButton()->isEnabled());
        }
        EXPECT_EQ(orders(), 1u);
        closeScreens();
        signOut();
        letTimePass(3000);
    }
}

// Nobody signs in again while the order waits: what the sign-out kept goes
// at the end of the wait, and the next sign-in finds the order as the
// detail's read says.
TEST_F(UnknownOutcomeKeeping, WhatASignOutKeptGoesOnceTheWaitIsOver) {
    serveSchoolWith("QuvTarsel", "services", "orderTakenAfterMs", 600'000);
    auto roles = signInWithTwoRoles();
    ASSERT_TRUE(roles[kParentRole]);
    choose(roles[kParentRole]);
    orderUntilNotKnown();
    const std::string key = UnknownOutcomes::ownServiceKey(kKeptCode);
    const int64_t settlesAt = UnknownOutcomes::find(key)->settlesAt();
    signOut();
    ASSERT_TRUE(storedListOf(*roles[kParentRole]).is_array());
    const int64_t waitLeft = settlesAt - UnknownOutcomes::readStart();
    ASSERT_GT(waitLeft, 1);
    platform::advanceClock(std::chrono::milliseconds(waitLeft - 1));
    EXPECT_TRUE(storedListOf(*roles[kParentRole]).is_array()) << "kept until the wait is over";
    platform::advanceClock(1ms);
    EXPECT_TRUE(storedListOf(*roles[kParentRole]).is_null()) << storedListOf(*roles[kParentRole]).dump();
    EXPECT_FALSE(defaultsFileHolds(key));

    roles = signInWithTwoRoles();
    choose(roles[kParentRole]);
    auto shown = detail();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(UnknownOutcomeMark::isMarked(*shown->dinggouBtn()));
    EXPECT_EQ(shown->dinggouBtn()->currentTitle(), CPDetailViewController::kOrderByPhoneTitle);
    EXPECT_TRUE(orderForm(*shown)) << "offered, as the read says";
    closeScreens();
}

// The defaults' file cannot be written (a folder stands where it goes): the
// store's writes say so, and the order whose outcome is not known is still
// held for the run: a second confirmation sends nothing.
TEST_F(UnknownOutcomeKeeping, AnItemTheStoreCouldNotWriteIsStillHeldForTheRun) {
    serveSchoolWith("QuvTarsel", "services", "orderTakenAfterMs", 600'000);
    signIn(kParentRole);
    auto shown = detail();
    ASSERT_TRUE(shown);
    auto form = orderForm(*shown);
    ASSERT_TRUE(form);
    const auto file = platform::UserDefaults::standard()->file();
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "in-the-way");
    ASSERT_FALSE(DataDefault::setObject(json(1), "UnknownOutcomeKeeping_Probe", false)) << "the write fails";
    backend.clearRequests();
    ASSERT_TRUE(tap(*form->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(orders() == 1 && requestsInFlight() == 0));
    platform::advanceClock(NetworkHelper::timeoutForCommand(kKeptOrderCmd));
    ASSERT_TRUE(WAIT_FOR(showsText(ConfirmedCommand::kUnknownTitle)));
    ASSERT_TRUE(tapText("确定"));
    ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
    EXPECT_TRUE(UnknownOutcomes::isRemembered(UnknownOutcomes::ownServiceKey(kKeptCode)));

    // The second confirmation, on the form and on a form opened anew.
    ASSERT_TRUE(tap(*form->confirmButton()));
    letTimePass();
    nav->popViewController(false);
    letTimePass();
    EXPECT_TRUE(showsNotYetKnown(*shown->dinggouBtn()));
    EXPECT_FALSE(orderForm(*shown)) << "no form";
    auto again = std::make_shared<BussinessOrderViewController>();
    again->detailModel = shown->detailModel();
    again->businessCode = kKeptCode;
    nav->pushViewController(again, false);
    letTimePass();
    again->verifyCodTextView()->setText("246810");
    ASSERT_TRUE(tap(*again->confirmButton()));
    letTimePass();
    EXPECT_EQ(orders(), 1u) << "nothing sent again";
    closeScreens();
    std::filesystem::remove_all(file);
}
