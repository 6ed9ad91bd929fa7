// The app lock through the settings' switch and the PIN pad, driven through
// the event layer: switching on with a confirmation, a mismatch, a cancel,
// switching off with unlimited retries; the base screen's gate then asks
// for the new PIN, and the defaults never hold the PIN in clear.
#include <gtest/gtest.h>

#include <functional>

#include "helpers/BaseHelperAppLock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PinViewController.h"
#include "platform/ui/Switch.h"
#include "settings/setup/AppLockFlow.h"
#include "settings/setup/SetupViewController.h"
#include "tests/settings/CentreFixture.h"

using namespace quv;
using namespace quv::test;

namespace {

// Each test starts signed in with one role under QuvTarsel. The helpers act as a user would,
// through taps, and read the outcome from the screen and from the stored defaults.
class AppLock : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        runAs("QuvTarsel");
        signIn({{.id = 5003, .type = 1, .name = "赵敏", .className = "三年级二班"}});
    }
    std::shared_ptr<SetupViewController> open() {
        auto setup = std::make_shared<SetupViewController>();
        host(setup);
        layOut();
        return setup;
    }
    // The pad the screen (or its stack) presents; nullptr when none.
    static std::shared_ptr<platform::ui::PinViewController> padOver(platform::ui::ViewController& screen) {
        // The pad may be presented by the screen itself or by the stack around it, so both are
        // asked. Some other presented screen fails the cast and counts as no pad.
        if (auto pad = std::dynamic_pointer_cast<platform::ui::PinViewController>(screen.presentedViewController()))
            return pad;
        auto* stack = screen.navigationController();
        return stack ? std::dynamic_pointer_cast<platform::ui::PinViewController>(stack->presentedViewController())
                     : nullptr;
    }
    // Lays out first, because the switch belongs to a table row that has to be built before it can
    // be tapped. A failed assertion ends only this helper and not the calling test, so callers
    // check for the pad themselves.
    void flip(SetupViewController& setup) {
        layOut();
        ASSERT_TRUE(setup.lockSwitch());
        tap(*setup.lockSwitch());
        letTimePass();
    }
    // No key confirms the entry: the fourth digit completes it, and the closing wait lets the pad
    // react. Shorter input such as "13" leaves the entry unfinished.
    void typeDigits(platform::ui::PinViewController& pad, const std::string& digits) {
        for (char digit : digits) {
            auto key = pad.keyWithTitle(std::string(1, digit));
            ASSERT_TRUE(key) << digit;
            tap(*key);
        }
        letTimePass();
    }
    // Keeps a switch that was never written (nullopt) apart from one written as "0". Values that
    // are not strings are given as JSON text, so a number 1 would read "1" as well.
    static std::optional<std::string> storedSwitch() {
        auto value = platform::UserDefaults::standard()->objectForKey(BaseHelperAppLock::kOpenScreenKey);
        if (!value) return std::nullopt;
        return value->is_string() ? value->get<std::string>() : value->dump();
    }
    // Whether any stored value holds the digits in clear.
    static bool defaultsShow(const std::string& pin) {
        // Searches the JSON text of all the defaults, keys included, so the digits are also found
        // inside a longer value.
        return platform::UserDefaults::standard()->dictionaryRepresentation().dump().find(pin) != std::string::npos;
    }
    // The base screen's gate over another screen: whether it asked and then let the action run.
    bool gateAccepts(const std::string& pin) {
        // Returns false both when the gate does not ask and when the PIN is refused. Only a pad
        // that appeared and accepted the digits lets the block set the flag.
        auto guarded = std::make_shared<BaseViewController>();
        host(guarded);
        bool ran = false;
        if (!guarded->needEnterPINWithSuccessBlock([&] { ran = true; }, nullptr)) return false;
        letTimePass();
        auto pad = padOver(*guarded);
        if (!pad) return false;
        typeDigits(*pad, pin);
        letTimePass();
        return ran;
    }
};

TEST_F(AppLock, SwitchingOnAsksTwiceThenTheGateAcceptsTheNewPin) {
    auto setup = open();
    ASSERT_FALSE(setup->lockSwitch()->isOn()) << "a missing switch value is off";
    flip(*setup);
    auto pad = padOver(*setup);
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->promptTitle, AppLockFlow::kNewPrompt);
    EXPECT_TRUE(showsText(AppLockFlow::kNewPrompt));
    typeDigits(*pad, "1357");
    EXPECT_EQ(pad->promptTitle, AppLockFlow::kConfirmPrompt);
    EXPECT_TRUE(showsText(AppLockFlow::kConfirmPrompt)) << "the prompt changes on the shown pad";
    EXPECT_EQ(pad->shakes(), 0) << "the first entry is taken without a shake";
    // The same pad takes both entries, so it must be empty here; digits left over would run into
    // the confirmation.
    EXPECT_TRUE(pad->enteredPin().empty());
    typeDigits(*pad, "1357");
    EXPECT_FALSE(padOver(*setup));
    // "1" is the stored form of on. It is written once the second entry has matched the first and
    // the pad has closed.
    EXPECT_EQ(storedSwitch(), std::optional<std::string>("1"));
    EXPECT_TRUE(setup->lockSwitch()->isOn());
    EXPECT_TRUE(BaseHelperAppLock::verifyScreenPSWAction("1357"));
    EXPECT_TRUE(setup->lockFlow().correctPin.empty()) << "nothing of the PIN stays in the screen";
    EXPECT_FALSE(defaultsShow("1357"));
    EXPECT_TRUE(gateAccepts("1357"));
}

TEST_F(AppLock, TheBarOverThePadNamesTheLockUntilThePadCloses) {
    auto setup = open();
    layOut();
    EXPECT_TRUE(showsText(SetupViewController::kTitle));
    struct Close {
        const char* how;
        // Receives the open pad and has to bring it to its end, since the title is checked right
        // after it returns.
        std::function<void(platform::ui::PinViewController&)> close;
    } closes[] = {
        {.how = "cancelled",
         .close =
             [&](platform::ui::PinViewController& pad) {
                 tap(*pad.keyWithTitle(platform::ui::PinViewController::kCancelTitle));
                 letTimePass();
             }},
        {.how = "a new PIN",
         .close =
             [&](platform::ui::PinViewController& pad) {
                 typeDigits(pad, "1357");
                 typeDigits(pad, "1357");
             }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.how);
        // Each pass must begin with the switch off, so the order of the table matters. Cancelling
        // leaves it off and the next flip asks for a new PIN twice; after a new PIN the flip would
        // ask for the stored one instead.
        flip(*setup);
        auto pad = padOver(*setup);
        ASSERT_TRUE(pad);
        EXPECT_EQ(setup->title(), SetupViewController::kLockRow);
        // The title has changed already, but the text is looked up in the views, which need a
        // layout to show it.
        layOut();
        EXPECT_TRUE(showsText(SetupViewController::kLockRow)) << "the bar over the pad";
        EXPECT_FALSE(showsText(SetupViewController::kTitle));
        c.close(*pad);
        ASSERT_FALSE(padOver(*setup));
        EXPECT_EQ(setup->title(), SetupViewController::kTitle);
        layOut();
        EXPECT_TRUE(showsText(SetupViewController::kTitle));
    }
}

TEST_F(AppLock, AMismatchAsksAgainForTheFirstEntry) {
    auto setup = open();
    flip(*setup);
    auto pad = padOver(*setup);
    ASSERT_TRUE(pad);
    typeDigits(*pad, "1357");
    typeDigits(*pad, "2468");
    auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->title(), std::optional<std::string>(AppLockFlow::kMismatchTitle));
    // Pressing the button also returns the message of the alert, so one call both checks the text
    // and clears the way to the pad.
    EXPECT_EQ(answerAlert("确定"), std::optional<std::string>(AppLockFlow::kMismatchMessage));
    EXPECT_EQ(pad->shakes(), 1);
    ASSERT_EQ(padOver(*setup), pad) << "the pad waits for the first entry again";
    // One entry is enough: the first 1357 is still held, and this one is compared with it. The
    // mismatched 2468 does not become a new first entry, which is why it fails verification below.
    typeDigits(*pad, "1357");
    EXPECT_FALSE(padOver(*setup));
    EXPECT_EQ(storedSwitch(), std::optional<std::string>("1"));
    EXPECT_TRUE(BaseHelperAppLock::verifyScreenPSWAction("1357"));
    EXPECT_FALSE(BaseHelperAppLock::verifyScreenPSWAction("2468"));
}

TEST_F(AppLock, CancellingStoresNothingAndTurnsTheSwitchBack) {
    auto setup = open();
    flip(*setup);
    auto pad = padOver(*setup);
    ASSERT_TRUE(pad);
    // Two of four digits, so the cancel comes in the middle of an entry and before anything was
    // compared.
    typeDigits(*pad, "13");
    tap(*pad->keyWithTitle(platform::ui::PinViewController::kCancelTitle));
    letTimePass();
    EXPECT_FALSE(padOver(*setup));
    EXPECT_FALSE(setup->lockSwitch()->isOn());
    // The key must be missing altogether, not "0": cancelling writes no switch value.
    EXPECT_EQ(storedSwitch(), std::nullopt);
    EXPECT_FALSE(BaseHelperAppLock::hasScreenPSW());
    EXPECT_EQ(setup->navigationController()->topViewController().get(), setup.get()) << "the settings stay open";
}

TEST_F(AppLock, SwitchingOffNeedsTheStoredPinWithoutLimitAndKeepsItsHash) {
    // The lock is set up directly in the defaults before the screen opens, so the switch already
    // shows on when the screen is built.
    BaseHelperAppLock::saveScreenPSWAction("2468");
    BaseHelperAppLock::saveScreenLockKey("1");
    BaseHelperAppLock::saveLockedDateTimes(true);
    auto setup = open();
    ASSERT_TRUE(setup->lockSwitch()->isOn());
    flip(*setup);
    auto pad = padOver(*setup);
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->promptTitle, AppLockFlow::kEnterPrompt);
    // Three wrong entries in a row each bring the alert and leave the very same pad open; no
    // attempt closes it or locks the user out.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        typeDigits(*pad, "1111");
        EXPECT_EQ(answerAlert("确定"), std::optional<std::string>(AppLockFlow::kWrongMessage));
        ASSERT_EQ(padOver(*setup), pad);
    }
    // Wrong entries must leave the lock on; only the stored PIN typed next may change the value.
    EXPECT_EQ(storedSwitch(), std::optional<std::string>("1"));
    typeDigits(*pad, "2468");
    EXPECT_FALSE(padOver(*setup));
    EXPECT_EQ(storedSwitch(), std::optional<std::string>("0"));
    // The fallback of -1 tells a 0 that was really written from a key that is missing.
    EXPECT_EQ(platform::UserDefaults::standard()->doubleForKey(BaseHelperAppLock::kScreenLockDateKey, -1), 0.0);
    EXPECT_TRUE(BaseHelperAppLock::hasScreenPSW()) << "the PIN's hash stays stored";
    EXPECT_FALSE(defaultsShow("2468"));
    EXPECT_FALSE(setup->lockSwitch()->isOn());
    // The gate no longer asks.
    auto guarded = std::make_shared<BaseViewController>();
    host(guarded);
    // The hash is still stored at this point, so the gate goes by the switch value and not by
    // whether a PIN exists. False means that it did not ask.
    EXPECT_FALSE(guarded->needEnterPINWithSuccessBlock([] {}, nullptr));
}

}  // namespace
