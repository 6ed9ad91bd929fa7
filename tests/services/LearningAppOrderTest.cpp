// Ordering a learning app's service, driven through the event layer on the
// virtual clock against the sample school: from the app's detail to the
// own-phone form, the code request with its 60-second countdown, the order
// and its confirmation over the root screen; refused orders; "更改号码" by
// edition; the typed number's check on the other-number form, which leaves
// out a service code it does not have; the form above the keyboard; the
// place of each edition that a time-out names, and the order that timed
// out shown there.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "data/DataDefault.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "services/BussinessOrderLook.h"
#include "services/BussinessOrderViewController.h"
#include "services/ChangeMobileNumberForBussinessOrderViewController.h"
#include "services/ServiceCodeCountdown.h"
#include "session/UnknownOutcomes.h"
#include "session/UserModuleData.h"
#include "settings/PersonalCenterViewController.h"
#include "shell/RouteHelper.h"
#include "study/CPDetailViewController.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/SampleSection.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzTextFieldScrollView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// Adds nothing to its base. It gives the tests a screen of their own at the bottom of the stack,
// so nav->topViewController() == root can prove that an accepted order took the form away.
class OrderRootScreen : public BaseViewController {};

// The helpers that open a form also set root and nav, and each new call replaces both. A test that
// opens several forms in a loop therefore takes the old stack off the window first, with
// setRootViewController(nullptr), and compares only against the root of the current round.
class LearningAppOrder : public ServiceScreensTest {
protected:
    // The app's detail over a root screen, then its order button: the form it opens.
    std::shared_ptr<BussinessOrderForm> orderFromDetail(int64_t cpId) {
        // Goes through the real screens, so the detail itself picks the form: the own-phone one
        // when somebody is signed in, the other-number one when not. A step that fails gives
        // nullptr, which the caller must assert on before using the form.
        root = std::make_shared<OrderRootScreen>();
        nav = host(root);
        RouteHelper::navigationToVCWithSelf(root, CPDetailViewController::kClassName,
                                            [cpId](RouteParameters& p) { p["cpId"] = cpId; });
        letTimePass();
        auto detail = top<CPDetailViewController>(*nav);
        // The detail gets its data from the test back end, so the model and the order button are
        // both waited for. Only then is there something to tap.
        if (!detail || !WAIT_FOR(detail->detailModel() && detail->dinggouBtn())) return nullptr;
        letTimePass();
        if (!tap(*detail->dinggouBtn())) return nullptr;
        letTimePass();
        return top<BussinessOrderForm>(*nav);
    }
    // A form pushed over a root screen with the app and code.
    template <class Form>
    std::shared_ptr<Form> pushForm(const std::string& businessCode) {
        // Skips the detail and its requests, for tests that care about the form alone. The app
        // costs Fen(990), which the form has to show as "9.90". The root screen below gives an
        // accepted order somewhere to return to.
        root = std::make_shared<OrderRootScreen>();
        nav = host(root);
        auto app = std::make_shared<CPModel>();
        app->name = "示例阅读";
        app->price = Fen(990);
        auto form = std::make_shared<Form>();
        // The app, the service code and the title are handed over before the push, so they are in
        // place when the screen comes up. An empty businessCode is allowed and is what two of the
        // tests are about.
        form->detailModel = app;
        form->businessCode = businessCode;
        form->setTitle(BussinessOrderForm::kTitle);
        nav->pushViewController(form, false);
        letTimePass();
        return form;
    }
    bool typeInto(ui::TextField& field, const std::string& text) {
        // Types the way a person does: the tap must land and give the field the focus before any
        // key goes in. Empty text types nothing and counts as success, so a table row with ""
        // takes the same path as the others. Giving up the focus afterwards lets the keyboard go
        // before the next tap.
        if (!tap(field)) return false;
        const bool typed = text.empty() || input.typeEachCharacter(text);
        field.resignFirstResponder();
        letTimePass();
        return typed;
    }
    // The two commands go to different modules: the code request is looked up under the user
    // module, the order under the learning-app module. An order sent to the user module would not
    // appear in orderBodies(), so a test waiting for one would fail.
    std::vector<json> codeBodies() { return userBodies(UserModuleData::kAuthCodeCmd); }
    std::vector<json> orderBodies() { return cpBodies(UserModuleData::kOpenCampusServiceCmd); }

    // Enabled state, colour and title are checked together, because a button that is usable again
    // but still grey, or still showing a number, would mislead the user just as much.
    static bool isReady(const ui::Button& button) {
        return button.isEnabled() && button.backgroundColor() == ui::Color::withHex(0x3280be) &&
               button.currentTitle() == BussinessOrderForm::kSendCodeTitle;
    }
    // The counterpart of isReady(): disabled, grey and showing the bare number of seconds, so
    // counts(button, 59) wants the title "59秒".
    static bool counts(const ui::Button& button, int seconds) {
        return !button.isEnabled() && button.backgroundColor() == ui::Color::withHex(0xbfbfbf) &&
               button.currentTitle() == std::to_string(seconds) + "秒";
    }

    std::shared_ptr<OrderRootScreen> root;
    std::shared_ptr<BaseNavigationViewController> nav;
};

}  // namespace

TEST_F(LearningAppOrder, FromTheDetailTheOwnPhoneIsAskedCountedDownOrderedAndConfirmedOverTheRoot) {
    serveSchoolAs("QuvTarsel");
    signIn(2);
    auto form = orderFromDetail(7);
    ASSERT_TRUE(form);
    auto own = std::dynamic_pointer_cast<BussinessOrderViewController>(form);
    ASSERT_TRUE(own) << "signed in: the own phone's form";
    EXPECT_EQ(own->title(), "手机验证");
    EXPECT_EQ(own->bussinessNameLable()->text(), "汉字书写");
    EXPECT_EQ(own->bussinessFeeLable()->text(), "9.90") << "the detail's price, to the fen";
    // Nothing says a code was sent before one was.
    EXPECT_FALSE(showsText(BussinessOrderViewController::kSentToText));
    EXPECT_FALSE(showsText("138 **** 0002"));
    auto button = own->sendVerifyCodeButton();
    ASSERT_TRUE(isReady(*button));

    // A refused code request starts no count.
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd, 0, "验证码发送太频繁");
    ASSERT_TRUE(tap(*button));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("验证码发送太频繁")));
    // A count started by mistake would have moved on within these three seconds and left the
    // button disabled, so the two checks below would catch it.
    letTimePass(3000);
    EXPECT_TRUE(isReady(*button));
    EXPECT_FALSE(own->countdown()->isRunning());
    EXPECT_FALSE(showsText(BussinessOrderViewController::kSentToText)) << "a refused request sent none";

    // An accepted one shows the server's message and counts 59 down to 0, a second apart.
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    // Drops the refused request from the record, so that the single body expected further down is
    // the accepted one.
    backend.clearRequests();
    ASSERT_TRUE(tap(*button));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("验证码已发送，请注意查收")));
    EXPECT_TRUE(showsText(BussinessOrderViewController::kSentToText));
    EXPECT_TRUE(showsText("138 **** 0002"));
    // The toast about it takes no tap: the code field under it gets the tap.
    ASSERT_TRUE(overlaysShow("验证码已发送，请注意查收"));
    EXPECT_TRUE(tap(*own->verifyCodTextView()));
    EXPECT_TRUE(own->verifyCodTextView()->isFirstResponder());
    own->verifyCodTextView()->resignFirstResponder();
    ASSERT_EQ(codeBodies().size(), 1u);
    const json asked = codeBodies()[0];
    // The default json() is null and equals no string, so a missing key fails here just as a wrong
    // value does. The number goes out in full, while the screen shows it as "138 **** 0002".
    EXPECT_EQ(asked.value("phoneNumber", json()), json("13800000002")) << asked.dump();
    EXPECT_EQ(asked.value("businessCode", json()), json("HZ"));
    EXPECT_EQ(sample::textOf(asked, "type"), "5");
    EXPECT_TRUE(counts(*button, 59));
    // Passes whether or not the disabled button takes the tap; what counts is that no second
    // request has been recorded after it.
    EXPECT_FALSE(tap(*button) && codeBodies().size() > 1) << "no second request while counting";
    letTimePass(1000);
    EXPECT_TRUE(counts(*button, 58));
    // The titles run from 59 to 0, sixty values of one second each: 59 at once, 58 after 1 second,
    // 0 after 59 seconds, and the ready look after 60. Zero is therefore still part of the wait,
    // and the button must not be usable yet.
    letTimePass(58000);
    EXPECT_TRUE(counts(*button, 0));
    letTimePass(1000);
    EXPECT_TRUE(isReady(*button)) << "usable again 60 seconds after the code was sent";
    // Read after a whole count has run out: the form must report the full length, with nothing of
    // the finished count left in it for the next request.
    EXPECT_EQ(own->timerMaxSeconds(), ServiceCodeCountdown::kSeconds);

    ASSERT_TRUE(typeInto(*own->verifyCodTextView(), "246810"));
    ASSERT_TRUE(tap(*own->confirmButton()));
    // Both conditions are needed: the recorded body shows that the order was sent, and the root on
    // top shows that its answer arrived and closed the form.
    ASSERT_TRUE(WAIT_FOR(orderBodies().size() == 1 && nav->topViewController() == root));
    const json order = orderBodies()[0];
    EXPECT_EQ(order.value("phone", json()), json("13800000002")) << order.dump();
    EXPECT_EQ(order.value("businessCode", json()), json("HZ"));
    EXPECT_EQ(order.value("authCode", json()), json("246810"));
    // An order for the own phone names no student and no class, but both keys must be present as
    // empty strings. Leaving them out would give null here and fail.
    EXPECT_EQ(order.value("student", json()), json(""));
    EXPECT_EQ(order.value("classId", json()), json(""));
    EXPECT_TRUE(userBodies(UserModuleData::kOpenCampusServiceCmd).empty()) << "the learning-app module orders";

    letTimePass();
    ASSERT_TRUE(showsText(BussinessOrderForm::kSubmittedText)) << "the confirmation stays over the root screen";
    auto back = own->backView();
    // The confirmation hangs on the window and covers all of it, not on the form's view. That is
    // why it outlives the form, which has already left the stack.
    ASSERT_TRUE(back && back->superview() == window.get());
    EXPECT_EQ(back->frame(), window->bounds());
    // The test lets go of its own references before the tap, so 知道了 has to work without the test
    // keeping the closed form alive. The separate reference in back remains, to check that the
    // view really left the window.
    form.reset();
    own.reset();
    ASSERT_TRUE(tapText(BussinessOrderForm::kUnderstoodTitle));
    letTimePass();
    EXPECT_FALSE(showsText(BussinessOrderForm::kSubmittedText));
    EXPECT_FALSE(back->superview());
}

TEST_F(LearningAppOrder, SignedOutTheDetailOpensTheOtherNumberForm) {
    serveSchoolAs("QuvTarsel");
    // Clears the user explicitly, so the choice of form rests on nobody being signed in and not on
    // what the setup left behind.
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    auto form = orderFromDetail(7);
    ASSERT_TRUE(std::dynamic_pointer_cast<ChangeMobileNumberForBussinessOrderViewController>(form));
    EXPECT_EQ(form->title(), "手机验证");
    EXPECT_EQ(form->bussinessNameLable()->text(), "汉字书写");
    EXPECT_EQ(form->bussinessFeeLable()->text(), "9.90");
}

TEST_F(LearningAppOrder, AnOrderWithoutACodeOrRefusedSaysSoAndTheFormStays) {
    // sent is the number of orders that may reach the back end. Without a service code the form
    // answers by itself and sends 0; with "RD" the order goes out once and the message is the
    // server's.
    struct Case {
        const char* name;
        std::string businessCode;
        bool refused;
        std::string message;
        size_t sent;
    } cases[] = {
        {.name = "no service code",
         .businessCode = "",
         .refused = false,
         .message = "Sorry，该应用暂时无法订购",
         .sent = 0},
        {.name = "a refused order", .businessCode = "RD", .refused = true, .message = "验证码错误", .sent = 1},
    };
    serveSchoolAs("QuvTarsel");
    signIn(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // Nothing in the loop puts the usual answer back, so the refused case stands last. A case
        // added after it would have to restore the answer first.
        if (c.refused) replyFailure(DataConfig::GET_CP_MODULE(), UserModuleData::kOpenCampusServiceCmd, 0, c.message);
        auto form = pushForm<BussinessOrderViewController>(c.businessCode);
        EXPECT_EQ(form->bussinessFeeLable()->text(), "9.90") << "9.9 yuan to the fen";
        ASSERT_TRUE(tap(*form->confirmButton()));
        if (c.sent) {
            ASSERT_TRUE(WAIT_FOR(orderBodies().size() == c.sent));
        }
        ASSERT_TRUE(WAIT_FOR(showsText(c.message)));
        EXPECT_TRUE(showsText(BussinessOrderForm::kFailedTitle));
        letTimePass();
        // Counted after time has passed, since a case that expects 0 has no request to wait for;
        // an order sent late would still show up here.
        EXPECT_EQ(orderBodies().size(), c.sent);
        if (c.sent) {
            EXPECT_EQ(orderBodies()[0].value("authCode", json()), json("")) << "an empty code goes too";
        }
        EXPECT_EQ(nav->topViewController(), form);
        EXPECT_FALSE(form->backView());
        ASSERT_TRUE(tapText("确定"));
        letTimePass();
        EXPECT_FALSE(showsText(c.message));
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

TEST_F(LearningAppOrder, ChangingTheNumberOpensTheOtherFormOnlyWhereTheLookSays) {
    struct Case {
        const char* edition;
        bool opens;
    } cases[] = {{.edition = "QuvTarsel", .opens = true},
                 {.edition = "QuvOrvin", .opens = false},
                 {.edition = "QuvSorvik", .opens = false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        serveSchoolAs(c.edition);
        signIn(2);
        auto form = pushForm<BussinessOrderViewController>("RD");
        // The button is there and takes the tap in all three editions. Where the edition opens
        // nothing, the tap must leave the same form on top.
        ASSERT_TRUE(tap(*form->changePhoneButton()));
        letTimePass();
        auto other = top<ChangeMobileNumberForBussinessOrderViewController>(*nav);
        EXPECT_EQ(other != nullptr, c.opens);
        if (other) {
            EXPECT_EQ(other->title(), "手机验证");
            EXPECT_EQ(other->businessCode, "RD");
            // Compares the pointers: the second form works on the very app object of the first, so
            // name and price cannot differ between them.
            EXPECT_EQ(other->detailModel, form->detailModel);
        } else {
            EXPECT_EQ(nav->topViewController(), form);
        }
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

// The check for the code drops spaces and then wants eleven digits starting with 1: "138 0013
// 8000" is asked for as 13800138000, while ten digits, twelve digits, a leading 2, hyphens and an
// empty field bring the prompt. The order skips this check, so its phone keeps the spaces, and
// even "" is sent.
TEST_F(LearningAppOrder, TheOtherNumberIsCheckedForTheCodeButOrderedAsTyped) {
    struct Case {
        const char* typed;
        const char* asked;  // the number the code is asked for, or nullptr for the prompt
    } cases[] = {
        {.typed = "138 0013 8000", .asked = "13800138000"},
        {.typed = "13800138000", .asked = "13800138000"},
        {.typed = "1380013800", .asked = nullptr},
        {.typed = "138001380001", .asked = nullptr},
        {.typed = "23800138000", .asked = nullptr},
        {.typed = "138-0013-8000", .asked = nullptr},
        {.typed = "", .asked = nullptr},
    };
    serveSchoolAs("QuvTarsel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        backend.clearRequests();
        auto form = pushForm<ChangeMobileNumberForBussinessOrderViewController>("RD");
        ASSERT_TRUE(typeInto(*form->mobileNumertextField(), c.typed));
        ASSERT_TRUE(tap(*form->sendVerifyCodeButton()));
        if (c.asked) {
            // The recorded request alone is not enough, because the count starts with the accepted
            // answer. Waiting for both keeps the look at "59秒" from coming too early.
            ASSERT_TRUE(WAIT_FOR(codeBodies().size() == 1 && form->countdown()->isRunning()));
            EXPECT_EQ(codeBodies()[0].value("phoneNumber", json()), json(c.asked));
            EXPECT_TRUE(counts(*form->sendVerifyCodeButton(), 59));
        } else {
            EXPECT_TRUE(overlaysShow(ChangeMobileNumberForBussinessOrderViewController::kWrongPhoneText));
            letTimePass();
            EXPECT_TRUE(codeBodies().empty());
            EXPECT_TRUE(isReady(*form->sendVerifyCodeButton()));
        }
        letTimePass(3000);
        // Tapped in every row, also where the prompt came up and no code was asked for. The code
        // field stays empty throughout, which does not hold the order back.
        ASSERT_TRUE(tap(*form->confirmButton()));
        ASSERT_TRUE(WAIT_FOR(orderBodies().size() == 1));
        EXPECT_EQ(orderBodies()[0].value("phone", json()), json(c.typed)) << "ordered as typed, unchecked";
        ASSERT_TRUE(WAIT_FOR(nav->topViewController() == root));
        ASSERT_TRUE(tapText(BussinessOrderForm::kUnderstoodTitle));
        window->setRootViewController(nullptr);
        letTimePass(3000);
    }
}

// The two forms differ here. The own-phone form stops an order without a service code and says so;
// this one sends the order and omits businessCode from the body.
TEST_F(LearningAppOrder, TheOtherNumberFormWithoutAServiceCodeLeavesTheKeyOut) {
    struct Case {
        const char* businessCode;
        bool sent;
    } cases[] = {{.businessCode = "", .sent = false}, {.businessCode = "RD", .sent = true}};
    serveSchoolAs("QuvTarsel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.businessCode);
        backend.clearRequests();
        auto form = pushForm<ChangeMobileNumberForBussinessOrderViewController>(c.businessCode);
        ASSERT_TRUE(typeInto(*form->mobileNumertextField(), "13800138000"));
        ASSERT_TRUE(tap(*form->confirmButton()));
        ASSERT_TRUE(WAIT_FOR(orderBodies().size() == 1));
        const json order = orderBodies()[0];
        // contains() tells a missing key from one holding an empty string, and only the missing
        // key is right for the empty code.
        EXPECT_EQ(order.contains("businessCode"), c.sent) << order.dump();
        if (c.sent) {
            EXPECT_EQ(order.value("businessCode", json()), json(c.businessCode));
        }
        EXPECT_EQ(order.value("phone", json()), json("13800138000"));
        // The answer lays its confirmation over the root screen, on the window,
        // until 知道了: closed as a person closes it, it covers no later case.
        ASSERT_TRUE(WAIT_FOR(nav->topViewController() == root && showsText(BussinessOrderForm::kUnderstoodTitle)));
        ASSERT_TRUE(tapText(BussinessOrderForm::kUnderstoodTitle));
        window->setRootViewController(nullptr);
        letTimePass(3000);
    }
}

TEST_F(LearningAppOrder, TheKeyboardLeavesTheOrderButtonInSight) {
    serveSchoolAs("QuvTarsel");
    signIn(2);
    auto own = pushForm<BussinessOrderViewController>("RD");
    auto keyboard = ui::Keyboard::shared();
    // Lays the window out first, since a frame read before layout could be from before the
    // keyboard came up. The rectangle is converted with nullptr as its target, so its bottom edge
    // can be compared with the keyboard's shownFrame().
    const auto buttonBottom = [&](const BussinessOrderForm& form) {
        window->layoutIfNeeded();
        return form.confirmButton()->convertRect(form.confirmButton()->bounds(), nullptr).maxY();
    };
    ASSERT_TRUE(tap(*own->verifyCodTextView()));
    letTimePass();
    ASSERT_TRUE(keyboard->isVisible());
    EXPECT_LE(buttonBottom(*own), keyboard->shownFrame().minY());
    EXPECT_TRUE(tap(*own->confirmButton())) << "a person can reach it with the keyboard up";
    ASSERT_TRUE(WAIT_FOR(showsText(BussinessOrderForm::kSubmittedText)));
    EXPECT_EQ(orderBodies().size(), 1u);
    ASSERT_TRUE(tapText(BussinessOrderForm::kUnderstoodTitle));
    window->setRootViewController(nullptr);
    letTimePass(3000);

    auto other = pushForm<ChangeMobileNumberForBussinessOrderViewController>("RD");
    // The second field is tapped while the keyboard is still up from the first, so the loop also
    // covers moving the focus on a form that has already made room.
    for (const auto& field : {other->mobileNumertextField(), other->verifyCodTextView()}) {
        ASSERT_TRUE(tap(*field));
        letTimePass();
        ASSERT_TRUE(keyboard->isVisible());
        // This bound and the one at 64 pull against each other: the form must rise far enough to
        // clear the order button, yet not so far that the field being typed in slides under the
        // bar.
        EXPECT_LE(buttonBottom(*other), keyboard->shownFrame().minY());
        EXPECT_TRUE(ui::EventInjector::isVisible(*field));
        EXPECT_GE(field->convertRect(field->bounds(), nullptr).minY(), 64) << "the field stays below the bar";
    }
    other->view()->endEditing(true);
    letTimePass();
    EXPECT_FALSE(keyboard->isVisible());
    // Compared with the resting frame after two rounds of focus, so a shift that added up from
    // field to field would show here.
    EXPECT_EQ(other->content()->frame(), other->content()->restingFrame()) << "back in place";
}

// When nobody knows whether an order went through, the form names a place
// of its edition where the order shows: the side menu's list of orders,
// where the menu has one, or else the app's detail, which shows an ordered
// app as "已订购".
TEST_F(LearningAppOrder, AnUnknownResultNamesAPlaceTheEditionHas) {
    struct Case {
        const char* edition;
        const char* row;  // nullptr: the app's detail
    };
    const Case cases[] = {
        {.edition = "QuvTarsel", .row = nullptr},
        {.edition = "QuvPomra", .row = nullptr},
        {.edition = "QuvKesmar", .row = nullptr},
        {.edition = "QuvOrvin", .row = nullptr},
        {.edition = "QuvLunvar", .row = nullptr},
        {.edition = "PennarollForKm", .row = nullptr},
        {.edition = "QuvSorvik", .row = "已订购"},
        {.edition = "QuvWendaro", .row = "我的订购"},
        {.edition = "QuvWendaroProvince", .row = "我的订购"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        serveSchoolAs(c.edition);
        signIn(2);
        // The titles come from the side menu itself, so the table above is checked against what
        // the edition offers, not only against the text of the message.
        const std::vector<std::string> rows = sideMenuTitles();
        // Read after the edition has been set, because the look, and with it the place named,
        // depends on the edition.
        const std::string text = BussinessOrderLook::current().unknownResultText();
        if (c.row) {
            EXPECT_NE(text.find(std::string("“") + c.row + "”"), std::string::npos) << text;
            EXPECT_NE(std::find(rows.begin(), rows.end(), c.row), rows.end()) << "the side menu has the row";
            EXPECT_TRUE(PersonalCenterViewController::rowOpensSomething(c.row));
        } else {
            EXPECT_EQ(text, BussinessOrderLook::kUnknownInDetailText);
            // Naming the detail is right only where the menu has neither list, so both titles must
            // be absent.
            for (const char* list : {"已订购", "我的订购"})
                EXPECT_EQ(std::find(rows.begin(), rows.end(), list), rows.end()) << "no " << list << " to name";
        }

        // The form says it when its order times out.
        auto form = pushForm<BussinessOrderViewController>("HZ");
        // The edition decides which module takes the order, so the command is held on both, and
        // the wait below adds up both records. The holds stay in the vector until the message has
        // been seen; released sooner, the order could get its normal answer and no time-out.
        std::vector<Hold> slow;
        for (const std::string& module : {DataConfig::GET_CP_MODULE(), DataConfig::GET_USER_MODULE()})
            slow.push_back(backend.hold(commandRoute(module, UserModuleData::kOpenCampusServiceCmd)));
        backend.clearRequests();
        ASSERT_TRUE(typeInto(*form->verifyCodTextView(), "246810"));
        ASSERT_TRUE(tap(*form->confirmButton()));
        constexpr int64_t order = UserModuleData::kOpenCampusServiceCmd;
        ASSERT_TRUE(WAIT_FOR(cpBodies(order).size() + userBodies(order).size() == 1 && requestsInFlight() == 0));
        // The clock moves only once the order is on record, so the client's wait has begun, and it
        // moves by exactly the time-out of this command.
        platform::advanceClock(NetworkHelper::timeoutForCommand(UserModuleData::kOpenCampusServiceCmd));
        ASSERT_TRUE(WAIT_FOR(showsText(text)));
        ASSERT_TRUE(tapText("确定"));
        for (auto& hold : slow) hold.release();
        window->setRootViewController(nullptr);
        // The next edition starts with nothing remembered.
        DataDefault::removeWithKey(UnknownOutcomes::kDefaultsKey, true);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        letTimePass(3000);
    }
}

// An order whose answer comes too late: the form says the result is not
// known and names the app's detail, where the order the back end took shows.
TEST_F(LearningAppOrder, AnOrderThatTimedOutShowsOnTheAppsDetail) {
    // The back end takes the order but answers after 120 000 ms. The test relies on the client's
    // time-out being shorter: moving the clock by it must end the wait before the answer is due.
    serveSchoolWith("QuvTarsel", "services", "orderDelayMs", 120'000);
    signIn(2);

    // Opened through the detail and not with pushForm(), because the test goes back to that same
    // detail at the end.
    auto form = orderFromDetail(7);
    ASSERT_TRUE(form);
    ASSERT_TRUE(typeInto(*form->verifyCodTextView(), "246810"));
    ASSERT_TRUE(tap(*form->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(orderBodies().size() == 1 && requestsInFlight() == 0));
    platform::advanceClock(NetworkHelper::timeoutForCommand(UserModuleData::kOpenCampusServiceCmd));
    ASSERT_TRUE(WAIT_FOR(showsText(BussinessOrderLook::kUnknownInDetailText)));
    EXPECT_FALSE(showsText(BussinessOrderForm::kSubmittedText));
    ASSERT_TRUE(tapText("确定"));
    letTimePass();
    // An accepted order returns to the root. With the result unknown the form stays where it is,
    // and the detail is still directly beneath it.
    EXPECT_EQ(nav->topViewController(), form) << "the form stays";

    // The place it names, one screen back: the detail asks again and shows
    // the order the back end took.
    nav->popViewController(false);
    letTimePass();
    auto detail = top<CPDetailViewController>(*nav);
    ASSERT_TRUE(detail);
    // (The order that timed out still waits in the back end, so the wait is
    // for what the screen shows, not for the requests.)
    ASSERT_TRUE(WAIT_FOR(detail->isOrdered()));
    // One request from opening the detail and one from coming back to it. The record is not
    // cleared in this test, so both count, and without the second the screen would still offer the
    // order.
    EXPECT_EQ(cpBodies(CPModuleData::kAppDetailCmd).size(), 2u);
    EXPECT_EQ(detail->dinggouBtn()->currentTitle(), CPDetailViewController::kOrderedTitle);
    EXPECT_FALSE(detail->dinggouBtn()->isEnabled());
    // Still the one order from the first tap: neither the time-out nor the return to the detail
    // sent it again.
    EXPECT_EQ(orderBodies().size(), 1u);
}
