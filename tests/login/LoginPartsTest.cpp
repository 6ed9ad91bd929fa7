// The parts the login screens share: the "Login" text lookup by edition
// folder, the picture code (its digits' distribution, the jitter and the
// touch), and the get-code countdown on the virtual clock.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "login/LoginTexts.h"
#include "login/SLCodePicView.h"
#include "login/SmsCodeCountdown.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Button.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/ChildProcess.h"

using namespace quv;
using platform::ui::Rect;

namespace {

namespace fs = std::filesystem;

// The resources folder is handed over in the environment, so each lookup runs in a child process
// started with it. The parent only builds the folder tree and checks the exit codes.
TEST(LoginTexts, EditionFolderThenCommonThenTheDefault) {
    fs::path resources = platform::sandbox::tmp() / "resources";
    fs::create_directories(resources / "Login.bundle/QuvKesmar.lproj");
    fs::create_directories(resources / "Login.bundle/Common.lproj");
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "Info.json", R"({"CFBundleName":"QuvTarsel"})"));
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "Login.bundle/QuvKesmar.lproj/Localizable.json",
                                                       R"({"login_text":"K登录"})"));
    // findBackPasswordText is put in Common only. If the lookup for QuvKesmar fell through to
    // Common, it would return "C找回" and the child's second case would fail.
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "Login.bundle/Common.lproj/Localizable.json",
                                                       R"({"login_text":"C登录","findBackPasswordText":"C找回"})"));
    // An exit code of 0 means that the child's expectations held. This run needs both folders, so
    // it comes before they are removed.
    EXPECT_EQ(quv::test::runTestInChildProcess("LoginTexts.LookupChild", {{"QUV_RESOURCES", resources.string()}}), 0);
    // Without any folder: the defaults, and the key lookups stay empty.
    fs::remove_all(resources / "Login.bundle/Common.lproj");
    fs::remove_all(resources / "Login.bundle/QuvKesmar.lproj");
    EXPECT_EQ(quv::test::runTestInChildProcess("LoginTexts.NoFolderChild", {{"QUV_RESOURCES", resources.string()}}), 0);
}

TEST(LoginTexts, LookupChild) {
    // Run directly, the test would read other resources than the tree its parent wrote, so it
    // skips itself.
    if (!quv::test::isChildProcess()) GTEST_SKIP() << "runs in a child process";
    // Each case pins both lookups. For a key missing from the folder in use, text() gives the
    // caller's fallback and textOrKey() gives the key itself.
    struct Case {
        const char* edition;
        const char* key;
        const char* fallback;
        std::string text, orKey;
    } cases[] = {
        // The edition's own folder wins, and a key missing there never falls through to Common.
        {.edition = "QuvKesmar", .key = "login_text", .fallback = "登录", .text = "K登录", .orKey = "K登录"},
        {.edition = "QuvKesmar",
         .key = "findBackPasswordText",
         .fallback = "找回密码",
         .text = "找回密码",
         .orKey = "findBackPasswordText"},
        // An edition without a folder reads Common.
        {.edition = "QuvTarsel", .key = "login_text", .fallback = "登录", .text = "C登录", .orKey = "C登录"},
        {.edition = "QuvTarsel",
         .key = "verification_code_text",
         .fallback = "x",
         .text = "x",
         .orKey = "verification_code_text"},
        // A bundle name that is no folder name reads Common.
        {.edition = "../QuvKesmar", .key = "login_text", .fallback = "登录", .text = "C登录", .orKey = "C登录"},
    };
    for (const auto& c : cases) {
        // The edition changes between cases within one process, so the lookup has to follow the
        // current bundle name and may not hold on to the folder it found first.
        platform::Bundle::main().overrideInfo("CFBundleName", c.edition);
        EXPECT_EQ(LoginTexts::text(c.key, c.fallback), c.text) << c.edition << " " << c.key;
        EXPECT_EQ(LoginTexts::textOrKey(c.key), c.orKey) << c.edition << " " << c.key;
    }
}

TEST(LoginTexts, NoFolderChild) {
    if (!quv::test::isChildProcess()) GTEST_SKIP() << "runs in a child process";
    EXPECT_EQ(LoginTexts::text("login_text", "登录"), "登录");
    // With no folder at all the answer is an empty string, unlike a key missing from an existing
    // folder, which comes back as the key.
    EXPECT_EQ(LoginTexts::textOrKey("login_text"), "");
}

// This one runs in the test process on its own resources. The "?" fallback would surface in the
// comparison if a text were missing, and textOrKey() would return the key unchanged.
TEST(LoginTexts, TheShippedBundleHasTheScreensTexts) {
    platform::Bundle::main().overrideInfo("CFBundleName", "QuvTarsel");
    EXPECT_EQ(LoginTexts::text("login_text", "?"), "登录");
    EXPECT_EQ(LoginTexts::text("findBackPasswordTitleText", "?"), "找回密码");
    EXPECT_NE(LoginTexts::textOrKey("verification_code_text"), "verification_code_text");
}

class PictureCode : public quv::test::UiTest {};

TEST_F(PictureCode, EveryDigitComesInEveryPositionAboutEquallyOften) {
    auto view = platform::ui::View::make<SLCodePicView>(Rect(0, 0, 77, 27));
    constexpr int kCodes = 10000;
    // counts[p][d] is how often digit d came at position p.
    std::array<std::array<int, 10>, SLCodePicView::kCodeLength> counts{};
    int repeats = 0;
    for (int i = 0; i < kCodes; ++i) {
        view->change();
        // The length is asserted before the characters are indexed below.
        ASSERT_EQ(view->changeString.size(), 4u);
        for (size_t p = 0; p < 4; ++p) {
            const char c = view->changeString[p];
            ASSERT_TRUE(c >= '0' && c <= '9') << view->changeString;
            ++counts[p][static_cast<size_t>(c - '0')];
        }
        const auto& s = view->changeString;
        // Only neighbours are compared. With independent digits a code has at least one equal pair
        // with a chance of 1 - 0.9^3, about 27%, so some 2,700 of the 10,000 codes should count.
        // Drawing without putting digits back would leave this at 0.
        if (s[0] == s[1] || s[1] == s[2] || s[2] == s[3]) ++repeats;
    }
    for (size_t p = 0; p < 4; ++p) {
        for (size_t d = 0; d < 10; ++d) {
            // A tenth is 1000; the binomial spread is about 30, so 120 is four of them.
            EXPECT_NEAR(counts[p][d], kCodes / 10, 120) << "digit " << d << " at " << p;
        }
    }
    EXPECT_GT(repeats, 0) << "a code may repeat a digit";
    // After all the draws the pool still holds the ten digits in order: change() picks from it
    // without removing or shuffling anything.
    EXPECT_EQ(view->changeArray, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST_F(PictureCode, DigitsStayInTheirSlotsAndATooSmallViewDrawsThemWithoutJitter) {
    struct Case {
        Rect frame;
        bool jitters;
    } cases[] = {
        {.frame = Rect(0, 0, 77, 27), .jitters = true},
        {.frame = Rect(0, 0, 20, 8), .jitters = false},
        {.frame = Rect(0, 0, 1, 1), .jitters = false},
        {.frame = Rect(0, 0, 0, 0), .jitters = false},
    };
    for (const auto& c : cases) {
        auto view = platform::ui::View::make<SLCodePicView>(c.frame);
        const auto range = SLCodePicView::jitterRange(c.frame.size, 4);
        // The range is what remains for random movement within a slot; a view too small for its
        // digits must get none.
        EXPECT_EQ(range.x > 0, c.jitters) << c.frame.width();
        const double slot = c.frame.width() / 4;
        // Each digit owns a quarter of the width. At width 20 the slots start at 0, 5, 10 and 15,
        // and without jitter the digits must stand exactly there.
        std::array<bool, 4> moved{};
        // The offsets are random, so many rounds are taken: the bounds must hold in each one, and
        // a slot that may jitter gets ample chances to leave its corner.
        for (int round = 0; round < 200; ++round) {
            const auto origins = view->characterOrigins(Rect(0, 0, c.frame.width(), c.frame.height()));
            ASSERT_EQ(origins.size(), 4u);
            for (size_t i = 0; i < 4; ++i) {
                const double dx = origins[i].x - static_cast<double>(i) * slot;
                EXPECT_GE(dx, 0);
                // With a range of 0 the limit becomes 1 instead of the impossible "less than 0";
                // that the digit does not move at all is checked through moved.
                EXPECT_LT(dx, std::max<double>(1, static_cast<double>(range.x)));
                EXPECT_GE(origins[i].y, 0);
                EXPECT_LT(origins[i].y, std::max<double>(1, static_cast<double>(range.y)));
                if (dx > 0 || origins[i].y > 0) moved[i] = true;
            }
        }
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(moved[i], c.jitters) << c.frame.width() << " slot " << i;
        // Drawing a view of any size draws (and never asks for a pick from an empty range).
        EXPECT_TRUE(platform::ui::render::snapshot(*view, 2) || c.frame.width() == 0);
    }
}

TEST_F(PictureCode, ATouchMakesANewCode) {
    auto view = platform::ui::View::make<SLCodePicView>(Rect(100, 100, 77, 27));
    // The view has to be in the window for the tap to reach it.
    window->addSubview(view);
    int changed = 0;
    for (int i = 0; i < 20; ++i) {
        const std::string before = view->changeString;
        ASSERT_TRUE(input.tap(*view));
        if (view->changeString != before) ++changed;
        EXPECT_EQ(view->changeString.size(), 4u);
    }
    // A new code equals the old one once in 10,000 draws.
    EXPECT_GE(changed, 19);
}

class Countdown : public quv::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = platform::ui::View::make<platform::ui::Button>(Rect(0, 0, 77, 27));
        // This is the title that must return whenever a count ends or is stopped.
        button->setTitle(std::string("获得验证码"));
        countdown = SmsCodeCountdown::make(button);
    }
    std::shared_ptr<platform::ui::Button> button;
    std::shared_ptr<SmsCodeCountdown> countdown;
};

TEST_F(Countdown, ShowsFiftyNineDownToZeroAndIsReadyASecondLater) {
    countdown->startDurationTimer();
    // The start itself shows 59 without waiting a second. The loop then runs 60 times, so the
    // button is ready 60 seconds after the start, one second after "0秒" appeared.
    for (int shown = 59; shown >= 0; --shown) {
        EXPECT_FALSE(button->isEnabled()) << shown;
        EXPECT_EQ(button->currentTitle(), std::to_string(shown) + "秒");
        EXPECT_TRUE(quv::test::near(button->backgroundColor().value_or(platform::ui::Color::clear()),
                                    SmsCodeCountdown::countingColor()));
        input.wait(platform::Duration(1000));
    }
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), "获得验证码");
    EXPECT_TRUE(quv::test::near(button->backgroundColor().value_or(platform::ui::Color::clear()),
                                SmsCodeCountdown::readyColor()));
    EXPECT_FALSE(countdown->isRunning());
    // The counter has to be back at 60, because a start shows one less: a value left at 0 would
    // spoil the next count.
    EXPECT_EQ(countdown->timerMaxSeconds(), 60) << "ready for the next code";
    // Started again, it counts from 59 again.
    countdown->startDurationTimer();
    EXPECT_EQ(button->currentTitle(), "59秒");
}

TEST_F(Countdown, StoppedItIsReadyAtOnceAndGoneItStopsTicking) {
    countdown->startDurationTimer();
    input.wait(platform::Duration(3000));
    // Three ticks from 59 give 56.
    EXPECT_EQ(button->currentTitle(), "56秒");
    countdown->stopDurationTimer();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), "获得验证码");
    // A timer that survived the stop would tick in these five seconds and disable the button
    // again.
    input.wait(platform::Duration(5000));
    EXPECT_TRUE(button->isEnabled()) << "no tick after the stop";

    countdown->startDurationTimer();
    EXPECT_FALSE(button->isEnabled());
    // The title is read for the disabled state, the one the button is left in when its countdown
    // goes away.
    const std::string shown = button->titleForState(platform::ui::StateDisabled).value_or("");
    std::weak_ptr<SmsCodeCountdown> weak = countdown;
    // This drops the last strong reference. If the running timer held the countdown as well, weak
    // would not expire and the title would go on changing.
    countdown.reset();
    EXPECT_TRUE(weak.expired());
    input.wait(platform::Duration(5000));
    EXPECT_EQ(button->titleForState(platform::ui::StateDisabled).value_or(""), shown) << "its owner is gone";
}

}  // namespace
