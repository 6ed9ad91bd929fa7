/*
 * Fixes the device's zone and clock, hosts a logic screen in a navigation stack, and gives tests
 * static helpers that act on what is on screen. A test signs in a role, builds a person, starts a
 * call through the screen, then reads the sheet or alert that came up. The finders search the live
 * windows again at each call and return null or "" when nothing matches, so a result goes stale
 * once the interface changes.
 */
#pragma once
// The logic screen on a base navigation stack, a role of the given kind,
// persons of the address book, and readers of the call sheets, the dial
// confirmation and the prompts, for the call and service-order tests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/ShellFixture.h"
#include "views/alerts/CustomActionSheetView.h"

namespace quv::test {

class CallScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The zone and the time are set before the screen is made, so whatever it reads at
        // construction is already fixed. The zone must stay at UTC+8, because atLocalTime
        // subtracts those eight hours itself.
        platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Asia/Shanghai"));
        atLocalTime(10, 0);
        screen = std::make_shared<BaseLogicViewController>();
        nav = host(screen);
    }
    void TearDown() override {
        ShellTest::TearDown();
        // The zone override outlives the fixture object, so it is cleared here for the tests that
        // follow.
        platform::TimeZone::setDeviceForTesting(std::nullopt);
    }

    // 1 January 2026 at this time of day in the device's zone (UTC+8).
    void atLocalTime(int hour, int minute) {
        // 20454 days lie between 1 January 1970 and 1 January 2026. For 10:00 the sum is 2 hours
        // past that midnight in UTC; for 7:30 it is minus half an hour, 23:30 UTC on 31 December,
        // which is still 1 January locally.
        clock.clock().set(platform::TimePoint(std::chrono::hours(hour - 8) + std::chrono::minutes(minute) +
                                              std::chrono::hours(24 * 20454)));
    }

    // A signed-in role of the type (1 teacher, 2 parent) with these call-back values.
    static void signInAs(int32_t roleType, bool ctdEnable = false, const std::string& phone = "13800000001",
                         const std::optional<std::string>& ctdOpenUrl = std::nullopt) {
        signInTestRole();
        // Signing in comes first because this edits the current role in place; fields not named
        // here keep the values of the test role.
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
            role.roleType = roleType;
            role.ctdEnable = ctdEnable;
            role.phone = phone;
            role.ctdOpenUrl = ctdOpenUrl;
        });
    }
    static std::shared_ptr<PersonModel> person(int32_t type, std::optional<std::string> phone = "13900000002",
                                               std::optional<std::string> name = "王老师",
                                               std::optional<std::string> ctd = std::nullopt,
                                               std::optional<std::string> shortPhone = std::nullopt) {
        auto p = std::make_shared<PersonModel>();
        // The id is the same for each person made here, so a test that needs two distinct people
        // must change one.
        p->personId = 42;
        p->type = type;
        p->phone = std::move(phone);
        p->name = std::move(name);
        p->ctd = std::move(ctd);
        p->shortPhone = std::move(shortPhone);
        return p;
    }

    // The visible system sheet, if any, and its button titles.
    static std::shared_ptr<platform::ui::ActionSheet> systemSheet() {
        auto found = inWindows([](const platform::ui::View& v) {
            auto* sheet = dynamic_cast<const platform::ui::ActionSheet*>(&v);
            return sheet && sheet->isVisible();
        });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<platform::ui::ActionSheet>(found.back());
    }
    static std::vector<std::string> titlesOf(const platform::ui::ActionSheet& sheet) {
        std::vector<std::string> titles;
        // A missing title becomes "" instead of being skipped, so positions in the result stay
        // equal to button indexes.
        for (long i = 0; i < sheet.numberOfButtons(); ++i) titles.push_back(sheet.buttonTitleAtIndex(i).value_or(""));
        return titles;
    }
    // The custom sheet on screen, if any.
    static std::shared_ptr<CustomActionSheetView> customSheet() {
        auto found = inWindows([](const platform::ui::View& v) {
            return dynamic_cast<const CustomActionSheetView*>(&v) != nullptr && v.superview() != nullptr;
        });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<CustomActionSheetView>(found.back());
    }
    static platform::ui::Label& label(const CustomActionSheetView& sheet, size_t row, size_t which) {
        // A row owns five consecutive controls: row 1 has its title at 6, its detail at 7 and its
        // button at 8. A row past the end, or a control that is not a label, throws instead of
        // returning something wrong.
        return dynamic_cast<platform::ui::Label&>(*sheet.controls().at(row * 5 + which));
    }
    // "title | detail" of each row.
    static std::vector<std::string> rowsOf(const CustomActionSheetView& sheet) {
        std::vector<std::string> rows;
        for (size_t row = 0; row * 5 < sheet.controls().size(); ++row)
            rows.push_back(label(sheet, row, 1).text() + " | " + label(sheet, row, 2).text());
        return rows;
    }
    static platform::ui::Button& rowButton(const CustomActionSheetView& sheet, size_t row) {
        return dynamic_cast<platform::ui::Button&>(*sheet.controls().at(row * 5 + 3));
    }
    void chooseRow(size_t row) {
        auto sheet = customSheet();
        // An ASSERT leaves only this method, so a test goes on after a failure here unless it
        // checks for one.
        ASSERT_TRUE(sheet);
        letTimePass();
        ASSERT_TRUE(tap(rowButton(*sheet, row)));
        letTimePass();
    }

    // The number the dial confirmation asks about; "" when none is up.
    static std::string dialPrompt() {
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            if (alert->title() == std::string("是否打电话")) return alert->message().value_or("");
        return "";
    }
    static void closeAlerts() {
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }

    std::shared_ptr<BaseLogicViewController> screen;
    std::shared_ptr<BaseNavigationViewController> nav;
};

}  // namespace quv::test
