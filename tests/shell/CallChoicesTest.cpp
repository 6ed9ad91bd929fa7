// The call choices of the logic screen by edition and role: the system
// sheet, the Km and Wd sheets with their rows, looks and minutes from the
// back end, the call-back hours on the virtual clock, and what each row does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "contacts/CTDCallingViewController.h"
#include "contacts/CallAndPhoneViewController.h"
#include "contacts/ContactModuleData.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "helpers/AlertHelperView.h"
#include "logic-bases/CallLook.h"
#include "statistics/UserBehaviorStatistics.h"
#include "tests/shell/CallFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"
#include "views/alerts/ContentAlertView.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Opens the call sheet with showPhoneActionSheetWithPerson, reads its rows or buttons, chooses one
// and checks what follows: a dial prompt, a toast, a pushed picker, a confirmation, the call-back
// overlay or a request. The edition, the role, the clock and the scripted replies must be in place
// before the sheet opens, because the Wd rows are built from them. Prompts, sheets and pushed
// controllers are cleared between cases, since the lookups search whatever is on screen. The last
// test walks the look table itself and ties each look to its sheet, its checks and its request.
constexpr int64_t kMinutesCmd = 10015;

class CallChoices : public CallScreenTest {
protected:
    // The first number is what is left, the second what is gone: 20 and 10 read as 10分钟 used and
    // 20分钟 remaining in the Wd row.
    void replyMinutes(int64_t minutes, int64_t used) {
        reply(DataConfig::GET_MSG_MODULE(), kMinutesCmd, {{"minutes", minutes}, {"used", used}});
    }
    // The result of the wait is dropped, so a sheet that does not come yields null; callers assert
    // on it before reading rows. The sheet is looked up again after the pause, which gives the
    // state once things have settled.
    std::shared_ptr<CustomActionSheetView> waitForSheet() {
        WAIT_FOR(customSheet() != nullptr);
        letTimePass();
        return customSheet();
    }
    // Passes over a view that has no superview and takes the last one found. Null therefore means
    // that no overlay is up, which the tests check after its back button is clicked.
    static std::shared_ptr<CTDCallingViewController> overlay() {
        auto found = inWindows([](const ui::View& v) {
            return dynamic_cast<const CTDCallingViewController*>(&v) != nullptr && v.superview() != nullptr;
        });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<CTDCallingViewController>(found.back());
    }
    // Works like overlay(). Null is a result of its own here: it shows that a call-back was
    // refused or went on without asking.
    static std::shared_ptr<CustomAlertView> confirmation() {
        auto found = inWindows([](const ui::View& v) {
            return dynamic_cast<const CustomAlertView*>(&v) != nullptr && v.superview() != nullptr;
        });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<CustomAlertView>(found.back());
    }
};

// Role type 1 is a teacher and person type 2 a parent. Both matter: on QuvOrvin a teacher calling
// a parent gets three buttons, while a user of role 2 gets only 取消 for person type 2 and dials at
// once for type 1.
TEST_F(CallChoices, SystemSheetFollowsTheEditionAndTheRole) {
    struct Case {
        const char* edition;
        int32_t roleType;
        int32_t personType;
        std::vector<std::string> buttons;  // empty: dialled at once without a sheet
    } cases[] = {
        {.edition = "QuvTarsel", .roleType = 2, .personType = 1, .buttons = {"取消"}},
        {.edition = "QuvTarsel", .roleType = 1, .personType = 2, .buttons = {"普通电话", "取消"}},
        {.edition = "QuvPomra", .roleType = 1, .personType = 1, .buttons = {"普通电话", "取消"}},
        {.edition = "QuvOrvin", .roleType = 1, .personType = 2, .buttons = {"点击拨号", "普通电话", "取消"}},
        {.edition = "QuvOrvin", .roleType = 2, .personType = 2, .buttons = {"取消"}},
        {.edition = "QuvOrvin", .roleType = 2, .personType = 1, .buttons = {}},
        {.edition = "QuvLunvar", .roleType = 1, .personType = 2, .buttons = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " role " + std::to_string(c.roleType));
        runAs(c.edition);
        signInAs(c.roleType);
        screen->showPhoneActionSheetWithPerson(person(c.personType));
        letTimePass();
        auto sheet = systemSheet();
        if (c.buttons.empty()) {
            EXPECT_EQ(sheet, nullptr);
            EXPECT_EQ(dialPrompt(), "13900000002");
            // A dial prompt left open would be read again by the next case, where dialPrompt() may
            // have to be empty.
            closeAlerts();
            letTimePass();
            continue;
        }
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->tag(), BaseLogicViewController::kPhoneSheetTag);
        EXPECT_EQ(titlesOf(*sheet), c.buttons);
        EXPECT_EQ(sheet->cancelButtonIndex(), static_cast<long>(c.buttons.size()) - 1);
        // The button before the cancel one dials (when it is "普通电话").
        long ordinary = static_cast<long>(c.buttons.size()) - 2;
        // Three buttons give index 1 and two give 0, the ordinary call in both. 取消 alone gives -1,
        // so the cancel button is tapped instead and must not dial.
        if (ordinary >= 0) {
            ASSERT_TRUE(tap(*sheet->buttonAtIndex(ordinary)));
            letTimePass();
            EXPECT_EQ(dialPrompt(), "13900000002");
            closeAlerts();
        } else {
            ASSERT_TRUE(tap(*sheet->buttonAtIndex(0)));
            letTimePass();
            EXPECT_EQ(dialPrompt(), "");
        }
        letTimePass();
    }
}

// The call-back is recognised by the prompt of its first check, so no request has to be scripted.
// An empty dial prompt shows that the button did not fall through to the ordinary call.
TEST_F(CallChoices, OrvinDialButtonStartsTheCallBackWithTheContact) {
    runAs("QuvOrvin");
    signInAs(1);
    screen->showPhoneActionSheetWithPerson(person(2));
    letTimePass();
    auto sheet = systemSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(tap(*sheet->buttonAtIndex(0)));
    letTimePass();
    // A teacher without the call-back right is told to open the service.
    EXPECT_TRUE(showsText("开通『Corvale』业务"));
    EXPECT_EQ(dialPrompt(), "");
}

TEST_F(CallChoices, KmSheetOffersTheCallBackToTeachersCallingParents) {
    runAs("QuvKesmar");
    signInAs(1);
    screen->showPhoneActionSheetWithPerson(person(2));
    auto sheet = waitForSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(rowsOf(*sheet), (std::vector<std::string>{"KesmarSelvane电话 | 您本月共有100分钟的免费通话时间",
                                                        "普通电话 | 按照运营商资费标准收费"}));
    // Label 2 of a row holds its detail text, label 1 its title.
    auto& detail = label(*sheet, 0, 2);
    ASSERT_TRUE(detail.attributedText());
    EXPECT_TRUE(detail.isUserInteractionEnabled());
    // "100分钟" (from UTF-16 index 5) in red, the rest in grey A.
    const auto& text = *detail.attributedText();
    // "您本月共有" takes units 0 to 4 and "100分钟" units 5 to 9. Indices 5 and 9 are therefore both ends
    // of the red run, and 10 is the first grey unit behind it.
    EXPECT_EQ(text.attributesAt(5).color, ui::Color::red());
    EXPECT_EQ(text.attributesAt(9).color, ui::Color::red());
    EXPECT_EQ(text.attributesAt(0).color, ui::Color::withRGB255(137, 137, 137));
    EXPECT_EQ(text.attributesAt(10).color, ui::Color::withRGB255(137, 137, 137));
    chooseRow(1);
    EXPECT_EQ(dialPrompt(), "13900000002");
    closeAlerts();
    letTimePass();

    // Teacher to teacher: only the ordinary call, at row 0.
    screen->showPhoneActionSheetWithPerson(person(1));
    sheet = waitForSheet();
    EXPECT_EQ(rowsOf(*sheet), (std::vector<std::string>{"普通电话 | 按照运营商资费标准收费"}));
    chooseRow(0);
    EXPECT_EQ(dialPrompt(), "13900000002");
    closeAlerts();
    letTimePass();

    // Not a teacher: a sheet with no rows, only its cancel row.
    signInAs(2);
    screen->showPhoneActionSheetWithPerson(person(2));
    sheet = waitForSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->controls().empty());
    // There is no row to choose, so the sheet has to be dismissed by hand.
    sheet->dismiss();
    letTimePass();
}

// The minutes are requested when the row is chosen, not when the sheet opens, whose text is fixed.
// None left ends with a toast; 30 left shows the toast and opens the picker; a failed request
// shows the server's text and opens nothing.
TEST_F(CallChoices, KmCallBackRowAsksForTheMinutesFirst) {
    runAs("QuvKesmar");
    signInAs(1);
    struct Case {
        std::optional<int64_t> minutes;  // nullopt: the request fails
        std::string toast;
        bool picker;
    } cases[] = {
        {.minutes = 0, .toast = "您本月的免费通话时间已用完", .picker = false},
        {.minutes = 30, .toast = "您本月还剩下30分钟的免费通话时间", .picker = true},
        {.minutes = std::nullopt, .toast = "", .picker = false},
    };
    for (const auto& c : cases) {
        // Waits at the start of each round so that the toast of the round before is gone.
        letTimePass(3000);
        if (c.minutes) {
            replyMinutes(*c.minutes, 70);
        } else {
            replyFailure(DataConfig::GET_MSG_MODULE(), kMinutesCmd, 0, "分钟数不可用");
        }
        screen->showPhoneActionSheetWithPerson(person(2));
        waitForSheet();
        chooseRow(0);
        if (c.minutes) {
            ASSERT_TRUE(WAIT_FOR(showsText(c.toast)));
        } else {
            ASSERT_TRUE(WAIT_FOR(showsText("分钟数不可用")));
        }
        letTimePass();
        auto* picker = dynamic_cast<CallAndPhoneViewController*>(nav->topViewController().get());
        EXPECT_EQ(picker != nullptr, c.picker);
        if (picker) {
            // The sheet's person must reach the picker as its first entry, the same object and not
            // just an equal one.
            EXPECT_EQ(picker->firstModel(), screen->contactPerson);
            // Left on the stack, this picker would still be the top controller in the next round,
            // which expects none.
            nav->popToRootViewController(false);
            letTimePass();
        }
    }
}

// The hours come before the minutes: at 22:00 the row is disabled with 20 minutes left. No minutes
// disables it as well, but a failed request leaves it usable with a general text.
TEST_F(CallChoices, WdCallBackRowShowsTheMinutesByTheHour) {
    runAs("QuvWendaro");
    struct Case {
        int hour, minute;
        std::optional<int64_t> minutes;  // nullopt: the request fails
        std::string detail;
        bool usable;
    } cases[] = {
        {.hour = 21,
         .minute = 59,
         .minutes = 20,
         .detail = "本月已使用通话时长10分钟,剩余通话时长20分钟",
         .usable = true},
        {.hour = 22,
         .minute = 0,
         .minutes = 20,
         .detail = "22:00-06:00期间CTD电话不可用，请在其他时间拨打",
         .usable = false},
        {.hour = 6,
         .minute = 0,
         .minutes = 20,
         .detail = "本月已使用通话时长10分钟,剩余通话时长20分钟",
         .usable = true},
        {.hour = 12, .minute = 0, .minutes = 0, .detail = "本月免费通话时长已用完", .usable = false},
        {.hour = 12,
         .minute = 0,
         .minutes = std::nullopt,
         .detail = "CTD享受免费通话时长(限WendaroHaldorn用户)",
         .usable = true},
    };
    // With the right already there, the detail comes from the hours and minutes and not from the
    // check whether the service is open.
    signInAs(2, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail + " at " + std::to_string(c.hour));
        // Minutes and clock are set before the sheet is opened, because its first row is put
        // together from both.
        atLocalTime(c.hour, c.minute);
        if (c.minutes) {
            replyMinutes(*c.minutes, 10);
        } else {
            replyFailure(DataConfig::GET_MSG_MODULE(), kMinutesCmd, 0, "失败");
        }
        screen->showPhoneActionSheetWithPerson(person(2));
        auto sheet = waitForSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(rowsOf(*sheet),
                  (std::vector<std::string>{"Maroset电话 | " + c.detail, "普通电话 | 按照运营商资费标准收费"}));
        EXPECT_EQ(rowButton(*sheet, 0).isEnabled(), c.usable);
        // A parent's ordinary-call row looks greyed and does nothing.
        EXPECT_EQ(label(*sheet, 1, 1).textColor(), ui::Color::withRGB255(137, 137, 137));
        chooseRow(1);
        EXPECT_EQ(dialPrompt(), "");
    }
}

// Without a short number the first row is disabled and the ordinary call in row 1 dials the full
// number. With "6601" the first row dials that instead.
TEST_F(CallChoices, WdTeacherCallingATeacherGetsTheShortNumber) {
    runAs("QuvWendaroProvince");
    signInAs(1);
    for (auto shortPhone : {std::optional<std::string>(), std::optional<std::string>("6601")}) {
        screen->showPhoneActionSheetWithPerson(person(1, "13900000002", "李老师", std::nullopt, shortPhone));
        auto sheet = waitForSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(rowsOf(*sheet).at(0),
                  std::string("校园网短号 | ") + (shortPhone ? "对方已加入校园网" : "对方尚未登记校园网短号"));
        EXPECT_EQ(rowButton(*sheet, 0).isEnabled(), shortPhone.has_value());
        if (shortPhone) {
            chooseRow(0);
            EXPECT_EQ(dialPrompt(), "6601");
            closeAlerts();
            letTimePass();
            continue;
        }
        chooseRow(1);
        EXPECT_EQ(dialPrompt(), "13900000002");
        closeAlerts();
        letTimePass();
    }
    // Between teachers the sheet has no call-back row, so the minutes must not have been requested
    // at all.
    EXPECT_TRUE(backend.requestsFor(commandRoute(DataConfig::GET_MSG_MODULE(), kMinutesCmd)).empty());
}

// Starts without the right and lets the minutes fail, so the new detail can come only from the
// open check. Its reply has to do two things: set ctdEnable on the current role and update the
// sheet that is already showing.
TEST_F(CallChoices, WdOpenCheckTurnsTheRowOpenAndRecordsTheRight) {
    runAs("QuvWendaro");
    signInAs(2, false);
    replyFailure(DataConfig::GET_MSG_MODULE(), kMinutesCmd, 0, "失败");
    reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kCtdOpenedCmd, {{"isOpenedCtd", 1}});
    screen->showPhoneActionSheetWithPerson(person(2, "13900000002", "王老师", backend.baseUrl() + "/ctd"));
    auto sheet = waitForSheet();
    ASSERT_TRUE(sheet);
    // The role changes when the reply arrives, after the sheet is up, so the row is read only once
    // this holds.
    ASSERT_TRUE(WAIT_FOR(QuvGlobal::sharedQuvGlobal()->currentRole()->ctdEnable));
    letTimePass();
    EXPECT_EQ(label(*sheet, 0, 2).text(), "享受一定时长免费语音通话");
    EXPECT_TRUE(rowButton(*sheet, 0).isEnabled());
    // Exactly one request: updating the row must not set off the check again.
    EXPECT_EQ(
        backend.requestsFor(commandRoute(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kCtdOpenedCmd)).size(),
        1u);
}

// The first minute of 6:00 is inside and the first of 22:00 outside, so the pairs 5:59 and 6:00,
// 21:59 and 22:00 pin both edges.
TEST_F(CallChoices, CallBackHoursAreSixToTwentyOneFiftyNineInTheDevicesZone) {
    struct Case {
        int hour, minute;
        bool open;
    } cases[] = {{6, 0, true}, {21, 59, true}, {22, 0, false}, {5, 59, false}, {0, 0, false}, {13, 30, true}};
    for (const auto& c : cases) {
        atLocalTime(c.hour, c.minute);
        EXPECT_EQ(BaseLogicViewController::canUseCTDWithTimeNow(), c.open) << c.hour << ":" << c.minute;
    }
    // The same instant in another zone is another hour.
    atLocalTime(21, 0);
    // Only the device's zone changes, the instant stays, so the hour has to be worked out from the
    // zone at the time of the call.
    platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Europe/London"));
    EXPECT_TRUE(BaseLogicViewController::canUseCTDWithTimeNow());  // 13:00 there
}

TEST_F(CallChoices, WdCallBackAsksUntilToldNotToAndRecordsTheUseInTheProvince) {
    runAs("QuvWendaroProvince");
    signInAs(2, true);
    // The stored key decides whether the confirmation comes at all, so the test starts with it
    // off; choosing 不再提示 below turns it on.
    DataDefault::setBool(false, BaseLogicViewController::kNotPromptKey, false);
    auto teacher = person(1, "13900000002", "李老师", backend.baseUrl() + "/ctd/call");
    backend.on("/ctd/call", Reply{.contentType = "text/plain", .body = R"({"resultState":1})", .untransformed = true});

    // Outside the hours: the toast only.
    atLocalTime(22, 30);
    replyMinutes(20, 10);
    screen->showPhoneActionSheetWithPerson(teacher);
    auto closed = waitForSheet();
    ASSERT_TRUE(closed);
    EXPECT_FALSE(rowButton(*closed, 0).isEnabled());
    // Calls the sheet's handler directly, to show that it checks the hours itself and does not
    // rely on the disabled button.
    screen->actionSheetView(*closed, 0);  // the row's own button is disabled
    EXPECT_TRUE(showsText("22:00-06:00期间CTD电话不可用，请在其他时间拨打"));
    EXPECT_EQ(confirmation(), nullptr);
    closed->dismiss();
    // Long enough for the toast to go, so that the daytime call starts from a clear screen.
    letTimePass(3000);

    atLocalTime(9, 0);
    screen->showPhoneActionSheetWithPerson(teacher);
    waitForSheet();
    chooseRow(0);
    auto alert = confirmation();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->alertTitleAttibutedString);
    EXPECT_EQ(alert->alertTitle, "稍后请接听来自本机号码的电话，等待对方接通后即可进行通话");
    // The cancel button does not stop the call here: it stores the key and then goes on to the
    // overlay and the request.
    ASSERT_TRUE(tap(*alert->cancelButton()));  // "不再提示"
    letTimePass();
    EXPECT_TRUE(DataDefault::boolForKey(BaseLogicViewController::kNotPromptKey, false));
    ASSERT_TRUE(WAIT_FOR(overlay() != nullptr));
    EXPECT_EQ(overlay()->personModelDataSource().at(0), teacher);
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor("/ctd/call").size() == 1));
    auto stats = UserBehaviorStatistics::sharedUserBehaviorStatistics();
    // A call to a teacher is recorded under 012000 and one to a parent under 009000, so after this
    // first call only the former exists. The parent's call below adds the other.
    EXPECT_TRUE(stats->getStatisticTimeArrayWithModelNumber("012000"));
    EXPECT_FALSE(stats->getStatisticTimeArrayWithModelNumber("009000"));
    // Called back: the overlay stays until its "返回".
    ASSERT_TRUE(WAIT_FOR(overlay() && overlay()->callStateLabel()->text() == "请等待接听"));
    // Success must not close the overlay by itself, so it has to outlast this pause before its
    // back button is clicked.
    letTimePass(2000);
    ASSERT_TRUE(overlay());
    overlay()->backBtnClicked();
    letTimePass(1000);
    EXPECT_EQ(overlay(), nullptr);

    // The key is set: the next call-back opens the overlay at once.
    auto parent = person(2, "13900000003", "家长", backend.baseUrl() + "/ctd/call");
    screen->showPhoneActionSheetWithPerson(parent);
    waitForSheet();
    chooseRow(0);
    EXPECT_EQ(confirmation(), nullptr);
    ASSERT_TRUE(WAIT_FOR(overlay() != nullptr));
    EXPECT_TRUE(stats->getStatisticTimeArrayWithModelNumber("009000"));
    // Two in total, as the teacher's request is still in the record.
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor("/ctd/call").size() == 2));
    letTimePass(3000);
}

// Each row of the calls' look on its edition: the sheet a teacher calling a
// parent gets, what stops a call-back, which call-back goes out, and whether
// the call-back overlay counts its use.
TEST_F(CallChoices, EveryCallLookShowsOnItsEditionsCalls) {
    using Sheet = CallLook::Sheet;
    using CallBack = CallLook::CallBack;
    // Declared again because the constant in CallBackTest.cpp sits in that file's unnamed
    // namespace.
    constexpr int64_t kPlaceCallBackCmd = 10014;
    const std::string ctd = backend.baseUrl() + "/ctd/call";
    backend.on("/ctd/call", Reply{.contentType = "text/plain", .body = R"({"resultState":1})", .untransformed = true});
    auto stats = UserBehaviorStatistics::sharedUserBehaviorStatistics();
    // A number without any record counts as zero, so the comparison further down also works for
    // the first use.
    auto teacherUses = [&] {
        auto uses = stats->getStatisticTimeArrayWithModelNumber("012000");
        return uses && uses->is_array() ? uses->size() : size_t{0};
    };
    // Expectations are taken from each row's own fields, so a changed field changes what is
    // expected. A new kind of sheet needs its own case in the switch, or its edition passes there
    // unchecked.
    for (const auto& [edition, row] : editionRows(CallLook::table())) {
        const CallLook& look = *row;
        SCOPED_TRACE(edition);
        runAs(edition);
        // Read after runAs, because the brand belongs to the edition: it names the call-back row
        // and the opening prompt.
        const std::string brand = AlertHelperView::brandTitle();
        reply(DataConfig::GET_MSG_MODULE(), kPlaceCallBackCmd);

        // A teacher calls a parent.
        signInAs(1);
        replyMinutes(20, 10);
        screen->showPhoneActionSheetWithPerson(person(2));
        letTimePass();
        switch (look.sheet) {
            case Sheet::Ordinary:
                ASSERT_TRUE(systemSheet());
                EXPECT_EQ(titlesOf(*systemSheet()), (std::vector<std::string>{"普通电话", "取消"}));
                break;
            case Sheet::WithCallBack:
                ASSERT_TRUE(systemSheet());
                EXPECT_EQ(titlesOf(*systemSheet()), (std::vector<std::string>{"点击拨号", "普通电话", "取消"}));
                break;
            // These two looks differ only when a teacher calls a teacher, where one offers the
            // short number. For a parent both show the call-back above the ordinary call.
            case Sheet::CallBackAndOrdinary:
            case Sheet::ShortNumberOrCallBack: {
                auto sheet = waitForSheet();
                ASSERT_TRUE(sheet);
                auto rows = rowsOf(*sheet);
                ASSERT_EQ(rows.size(), 2u);
                EXPECT_TRUE(rows[0].starts_with(brand + "电话 | ")) << rows[0];
                EXPECT_TRUE(rows[1].starts_with("普通电话 | ")) << rows[1];
                break;
            }
            case Sheet::DialAtOnce:
                EXPECT_FALSE(systemSheet());
                EXPECT_FALSE(customSheet());
                EXPECT_EQ(dialPrompt(), "13900000002");
                break;
        }
        // Closes whichever sheet is up without making a choice; the system sheet goes through its
        // cancel index, so nothing is dialled.
        if (auto sheet = systemSheet()) sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
        if (auto sheet = customSheet()) sheet->dismiss();
        closeAlerts();
        letTimePass(3000);

        // A teacher without the call-back and without a number of their own.
        signInAs(1, false, "");
        screen->callCTDWithPersons({person(2)});
        letTimePass();
        EXPECT_EQ(showsText("开通『" + brand + "』业务"), look.callBackNeedsOpening);
        EXPECT_EQ(showsText(BaseLogicViewController::kOwnPhoneEmptyText),
                  !look.callBackNeedsOpening && look.callBackNeedsOwnPhone);
        closeAlerts();
        letTimePass(3000);

        // With both, the look's call-back goes out.
        signInAs(1, true, "13800000001");
        // Drops the requests of earlier editions and of the sheet above, so the counts below
        // belong to this call alone.
        backend.clearRequests();
        screen->callCTDWithPersons({person(2, "13900000002", "王老师", ctd)});
        if (look.callBack == CallBack::FromOwnPhone) {
            EXPECT_TRUE(WAIT_FOR(!bodiesFor(DataConfig::GET_MSG_MODULE(), kPlaceCallBackCmd).empty()));
        }
        if (look.callBack == CallBack::OpenedService) {
            EXPECT_TRUE(WAIT_FOR(!backend.requestsFor("/ctd/call").empty()));
        }
        // Gives a request that should not go out time to appear, and outlasts the Km banner with
        // its five seconds and fade.
        letTimePass(7000);
        // Both counts are checked for every look: one that uses one road must leave the other at
        // zero, and one without a call-back must leave both there.
        EXPECT_EQ(bodiesFor(DataConfig::GET_MSG_MODULE(), kPlaceCallBackCmd).size(),
                  look.callBack == CallBack::FromOwnPhone ? 1u : 0u);
        EXPECT_EQ(backend.requestsFor("/ctd/call").size(), look.callBack == CallBack::OpenedService ? 1u : 0u);
        closeAlerts();

        // The call-back overlay for a teacher: counted as the teacher's use where the look counts.
        const size_t before = teacherUses();
        // Set directly because no sheet is opened here, and the person's type decides which number
        // a use is recorded under.
        screen->contactPerson = person(1, "13900000002", "李老师");
        screen->showCTDCallingView();
        letTimePass();
        EXPECT_EQ(teacherUses(), before + (look.callBackCounted ? 1 : 0));
        if (auto shown = overlay()) shown->backBtnClicked();
        letTimePass(3000);
    }
}

}  // namespace
