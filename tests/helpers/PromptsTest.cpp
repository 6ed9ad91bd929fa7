/*
 * Puts up each kind of prompt, from points badge and dot indicator to progress overlays and
 * alerts, and checks how it looks, how long it stays and what takes it away. The tests drive a
 * virtual clock by hand and then read the view tree, the presentation layers or rendered pixels.
 * Window overlays go through a ProgressHudSlot or an owned handle, and overlays on a view through
 * BaseHelper's functions. The window's tag decides where window prompts land, so it is set before
 * each test. Table cases share one host, so each has to leave it without overlays for the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>

#include "helpers/BaseHelper.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "tests/platform_ui/UiFixture.h"
#include "views/DotIndicatorView.h"

using namespace platform::ui;
using quv::BaseHelper;

namespace {

// Window prompts look for the main window by its tag and fall back to the key window when no
// window carries it; two tests set the tag to 0 to reach that path.
class Prompts : public quv::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The base SetUp has to run first, as it provides the window tagged here.
        window->setTag(quv::UIApplicationAppInfo::kMainWindowTag);
    }
    // Searches below the given root, or the whole window without one. It returns a list, so that a
    // test can tell a view that was replaced from one that was added.
    std::vector<std::shared_ptr<View>> tagged(int64_t tag, View* root = nullptr) {
        return EventInjector::findAll([tag](const View& v) { return v.tag() == tag; }, root ? root : window.get());
    }
    // The presentation layer has the value at this moment of an animation. The view's own alpha is
    // no help: the points badge has 0 there even while it can be seen.
    double shownOpacity(const View& v) { return v.layer().presentation()->opacity(); }
    static std::vector<std::shared_ptr<ProgressOverlay>> overlays(View& host) {
        return ProgressOverlay::allForView(host);
    }
    // Moves the virtual clock, so even a minute's wait takes no real minute.
    static void wait(int ms) { platform::advanceClock(platform::Duration(ms)); }
    // Upward is negative, since y grows downwards: a badge risen by 6 points gives -6.
    double shownRise(const View& v) { return v.layer().presentation()->transform().ty; }
    // Keeps a rendered PNG of the screen next to the test's sandbox for a look.
    void keepScreenshot(const std::string& name) {
        // The assertion below ends only this helper, so the test goes on after a failed write. The
        // second copy is made only if the variable names a folder, and its result is not checked.
        auto path = platform::sandbox::tmp() / (name + ".png");
        ASSERT_TRUE(render::writeScreenshot(path));
        if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS"))
            render::writeScreenshot(std::string(dir) + "/" + name + ".png");
    }

    // The window prompts of the caller under test, as a screen holds its own.
    quv::ProgressHudSlot prompts;
};

TEST(PromptTexts, DefaultsForMissingTexts) {
    struct Case {
        std::optional<std::string> text;
        std::string expected;
    } cases[] = {
        {std::nullopt, "获取数据失败"}, {"", "获取数据失败"}, {"x", "x"}, {" ", " "}, {"网络不给力", "网络不给力"}};
    // Only missing and empty texts are replaced; a single space counts as a text. For those two
    // cases getErrorDefault gives its own failure text and getStringDefault the fallback passed
    // in, while "x" comes back unchanged from both.
    for (const auto& c : cases) {
        EXPECT_EQ(BaseHelper::getErrorDefault(c.text), c.expected);
        EXPECT_EQ(BaseHelper::getStringDefault(c.text, "备用"), c.expected == "获取数据失败" ? "备用" : c.expected);
    }
}

TEST_F(Prompts, PointsBadgeRisesFadesAndIsReplaced) {
    BaseHelper::showPointsAlert("3");
    BaseHelper::showPointsAlert("5");
    auto badges = tagged(BaseHelper::kPointsBadgeTag);
    // Two calls leave one badge, and its label further down reads +5, so the second call replaced
    // the first badge.
    ASSERT_EQ(badges.size(), 1u);
    auto badge = std::dynamic_pointer_cast<ImageView>(badges[0]);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->superview(), window.get());
    // The badge's middle is (115 + 45, 266 + 18) = (160, 284), the middle of a 320 by 568 window.
    EXPECT_EQ(badge->frame(), (Rect{115, 266, 90, 36}));
    ASSERT_NE(badge->image(), nullptr);
    EXPECT_EQ(badge->image()->size(), (Size{90, 36}));
    ASSERT_EQ(badge->subviews().size(), 2u);
    auto coin = std::dynamic_pointer_cast<ImageView>(badge->subviews()[0]);
    auto label = std::dynamic_pointer_cast<Label>(badge->subviews()[1]);
    ASSERT_TRUE(coin && label);
    EXPECT_EQ(coin->frame(), (Rect{15, 10, 18, 17}));
    ASSERT_NE(coin->image(), nullptr);
    EXPECT_EQ(label->text(), "积分+5");
    // The coin ends at 15 + 18 = 33, so the text starts 3 points after it.
    EXPECT_EQ(label->frame().origin, (Point{36, 10}));
    EXPECT_EQ(label->frame().size, label->sizeThatFits({kUnlimited, kUnlimited}));
    EXPECT_EQ(label->font(), Font::system(12));
    EXPECT_EQ(label->textColor(), Color::withRGB255(0xf2, 0x8c, 0x00));
    // The view itself is transparent from the start and is visible only through its animation.
    // When that ends the badge vanishes without anyone hiding it.
    EXPECT_EQ(badge->alpha(), 0);

    // Opacity and rise along the 1.25-second group: (time, opacity, rise).
    struct Moment {
        int ms;
        double opacity, rise;
    } moments[] = {{125, 0.5, -3}, {250, 1, -6}, {625, 1, -15}, {1000, 1, -24}, {1125, 0.5, -27}, {1300, 0, 0}};
    // The rise is linear, 30 points in 1250 ms: 250 ms gives 6 and 625 ms gives 15. Opacity grows
    // during the first 250 ms and falls during the last 250, so it is 0.5 at 125 and at 1125. At
    // 1300 the animation is over and both values are back to those of the view, 0 and 0.
    int at = 0;
    for (const auto& m : moments) {
        // The moments count from the start, so the clock moves on by the difference to the one
        // before.
        clock.advance(platform::Duration(m.ms - at));
        at = m.ms;
        EXPECT_NEAR(shownOpacity(*badge), m.opacity, 0.01) << m.ms;
        EXPECT_NEAR(shownRise(*badge), m.rise, 0.01) << m.ms;
    }
    platform::advanceClock(platform::Duration(100));
    // Invisible but still there until the next badge.
    EXPECT_EQ(tagged(BaseHelper::kPointsBadgeTag).size(), 1u);
    // The badge stays in the window, but no finished animation may stay attached to it.
    EXPECT_FALSE(badge->layer().hasAnimations());
}

TEST_F(Prompts, PointsBadgeRendersLegibly) {
    window->setBackgroundColor(Color::withWhite(0.95));
    BaseHelper::showPointsAlert("20");
    // Long enough for the badge to be fully opaque, and well before it begins to fade at 1000 ms.
    clock.advance(platform::Duration(600));
    auto shot = screen();
    keepScreenshot("points-badge");
    // The badge has risen 14 points: its rim and its orange text are drawn there.
    auto badge = tagged(BaseHelper::kPointsBadgeTag).at(0);
    // 600 of 1250 ms make 14.4 of the 30 points, taken here as 14. The frame does not move with
    // the animation, so the offset is added by hand.
    Rect shown = badge->frame().offsetBy(0, -14);
    int orange = 0;
    // The screenshot has two pixels to a point, so the 90 by 36 badge covers 180 by 72 pixels.
    for (int y = static_cast<int>(shown.minY() * 2); y < shown.maxY() * 2; ++y) {
        for (int x = static_cast<int>(shown.minX() * 2); x < shown.maxX() * 2; ++x) {
            Color c = shot->pixel(x, y);
            // The label's colour is about (0.95, 0.55, 0), well inside these limits. Edge pixels
            // blended strongly with what lies behind them fall outside and are not counted.
            if (c.r > 0.85 && c.g > 0.4 && c.g < 0.7 && c.b < 0.3) ++orange;
        }
    }
    EXPECT_GT(orange, 200);
    // Nothing of it is left below, where it started.
    Color below =
        shot->pixel(static_cast<int>(badge->frame().midX() * 2), static_cast<int>(badge->frame().maxY() * 2 - 2));
    // The pixel lies one point above the badge's resting bottom edge, at 301. The risen badge ends
    // at about 288, so the page's own colour must show there.
    EXPECT_TRUE(quv::test::near(below, Color::withWhite(0.95))) << quv::test::describe(below);
}

TEST_F(Prompts, DotIndicatorOnTheMainWindowAndOnAView) {
    // Set before the indicator is shown. Under this name the window form has the Kesmar colour,
    // while the form on a view further down has the Orvin colour.
    platform::Bundle::main().overrideInfo("CFBundleName", "QuvKesmar");
    BaseHelper::showDotIndicatorWithTitle("正在加载...");
    auto dot = std::dynamic_pointer_cast<quv::DotIndicatorView>(BaseHelper::DotForView(*window));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->superview(), window.get());
    EXPECT_EQ(dot->frame(), (Rect{50, 214, 220, 140}));
    EXPECT_EQ(dot->tag(), BaseHelper::kDotIndicatorTag);
    EXPECT_EQ(dot->layer().cornerRadius(), 5);
    EXPECT_EQ(dot->backgroundColor(), Color::withWhite(0.33, 0.9));
    EXPECT_EQ(dot->dotStyle(), 2);
    EXPECT_EQ(dot->dotColor(), BaseHelper::kesmarThemeColor());
    EXPECT_EQ(dot->titleLabel()->text(), "正在加载...");
    EXPECT_TRUE(dot->isAnimating());
    ASSERT_EQ(dot->dots().size(), 3u);
    for (const auto& d : dot->dots()) {
        EXPECT_EQ(d->frame().size, (Size{10, 10}));
        EXPECT_EQ(d->fillColor, BaseHelper::kesmarThemeColor());
    }
    EXPECT_EQ(dot->titleLabel()->frame(), (Rect{10, 45, 200, 30}));
    // Three dots of 10 with two gaps of 12 make a row of 54, which leaves (220 - 54) / 2 = 83 on
    // either side.
    EXPECT_EQ(dot->dots()[0]->frame(), (Rect{83, 85, 10, 10}));
    EXPECT_EQ(dot->dots()[1]->frame().x() - dot->dots()[0]->frame().maxX(), 12);
    EXPECT_NEAR(dot->dots()[0]->frame().minX() - 0, 220 - dot->dots()[2]->frame().maxX(), 1e-9);  // centred
    keepScreenshot("dot-indicator");
    // It stays on the virtual clock until hidden.
    platform::advanceClock(platform::Duration(10000));
    EXPECT_EQ(BaseHelper::DotForView(*window), dot);
    BaseHelper::hideDoctIndicator();
    EXPECT_EQ(BaseHelper::DotForView(*window), nullptr);
    EXPECT_EQ(dot->superview(), nullptr);

    // The same indicator on a plain view, found and hidden through that view and not through the
    // window.
    auto host = View::make<View>(Rect{0, 100, 320, 300});
    window->addSubview(host);
    BaseHelper::showDotIndicatorView(*host, "请稍候");
    auto onView = std::dynamic_pointer_cast<quv::DotIndicatorView>(BaseHelper::DotForView(*host));
    ASSERT_NE(onView, nullptr);
    EXPECT_EQ(onView->superview(), host.get());
    EXPECT_EQ(onView->dotColor(), BaseHelper::orvinThemeColor());
    BaseHelper::hideDoctIndicatorView(*host);
    EXPECT_EQ(BaseHelper::DotForView(*host), nullptr);
    BaseHelper::hideDoctIndicatorView(*host);  // nothing left: nothing happens
}

TEST_F(Prompts, DotIndicatorFallsBackToTheKeyWindow) {
    // With no window tagged as the main one, showing and hiding must both settle on the key
    // window, or the indicator could not be taken down again.
    window->setTag(0);
    BaseHelper::showDotIndicatorWithTitle("x");
    EXPECT_NE(BaseHelper::DotForView(*window), nullptr);
    BaseHelper::hideDoctIndicator();
    EXPECT_EQ(BaseHelper::DotForView(*window), nullptr);
}

// What one prompt call should put up: its texts, whether it spins, whether
// it goes away by itself and whether its details are in the multi-line font.
struct OverlayCase {
    const char* what;
    std::function<void()> call;
    // When this is false the call must put nothing up, and the fields below are not looked at.
    bool shown;
    std::string label, details;
    bool spinner = false;
    // A case that does not hide by itself is taken down by the hide call given to checkOverlay.
    bool hides = true;
    bool multiLine = false;
};

// These lie on either side of the limit for a title on a window: 15 characters stay a title, while
// 16 move to the details. The limit is in characters and not bytes, since these 15 already take 45
// bytes in UTF-8.
const std::string k15 = "一二三四五六七八九十一二三四五";
const std::string k16 = k15 + "六";

// Checks the overlay on the host against the case, then lets the clock run
// to just before and just after the hide delay.
void checkOverlay(View& host, const OverlayCase& c, int hideMillis, const std::function<void()>& hideCall) {
    SCOPED_TRACE(c.what);
    c.call();
    auto all = ProgressOverlay::allForView(host);
    if (!c.shown) {
        EXPECT_TRUE(all.empty());
        return;
    }
    // Exactly one: an overlay left by the case before would fail here, so every case has to clear
    // up after itself.
    ASSERT_EQ(all.size(), 1u);
    auto overlay = all[0];
    EXPECT_EQ(overlay->labelText(), c.label);
    EXPECT_EQ(overlay->detailsLabelText(), c.details);
    EXPECT_EQ(overlay->mode(), c.spinner ? ProgressOverlayMode::Indeterminate : ProgressOverlayMode::Text);
    EXPECT_EQ(overlay->animationType, ProgressOverlayAnimation::Zoom);
    EXPECT_EQ(overlay->detailsLabelFont(), c.multiLine ? Font::system(16) : Font::boldSystem(12));
    // With a delay of 2500 the overlay is checked at 2400, still showing, and at 2900, when the
    // delay and the fade are both over.
    platform::advanceClock(platform::Duration(hideMillis - 100));
    EXPECT_TRUE(overlay->isShowing());
    platform::advanceClock(platform::Duration(100 + 400));  // the delay and the fade
    EXPECT_EQ(overlay->superview() == nullptr, c.hides);
    if (c.hides) return;
    // A further minute rules out a late hide. After that the hide call alone takes the overlay
    // away, which also empties the host for the next case.
    platform::advanceClock(platform::Duration(60000));
    EXPECT_TRUE(overlay->isShowing());
    hideCall();
    platform::advanceClock(platform::Duration(400));
    EXPECT_EQ(overlay->superview(), nullptr);
}

TEST_F(Prompts, WindowOverlaysShowTheirTextsAndHideAfterTheirDelay) {
    // The code passed with a failure counts as well as its text: -98 puts up nothing, while 4 is
    // still shown on a window. The form on a view keeps silent for both.
    const OverlayCase cases[] = {
        {"title of 15", [this] { prompts.showProgressHud(k15, "细节", false, true); }, true, k15, "细节"},
        {"title of 16 replaces the details", [this] { prompts.showProgressHud(k16, "细节", true, false); }, true, "",
         k16, true, false},
        {"no title", [this] { prompts.showProgressHud(std::nullopt, "细节", false, true); }, true, "", "细节"},
        {"title and spinner", [this] { prompts.showProgressHud("正在提交", true, false); }, true, "正在提交", "", true,
         false},
        {"title that hides", [this] { prompts.showProgressHud("当前网络不可用", false, true); }, true, "当前网络不可用",
         ""},
        {"text", [this] { prompts.showProgressHudWithText("请求超时，请稍后再试"); }, true, "", "请求超时，请稍后再试"},
        {"loading", [this] { prompts.showProgressLoading(); }, true, "", "", true, false},
        {"empty failure", [this] { prompts.showProgressHudWithFailText("", 5); }, true, "", "获取数据失败"},
        {"missing failure", [this] { prompts.showProgressHudWithFailText(std::nullopt, 0); }, true, "", "获取数据失败"},
        {"one character", [this] { prompts.showProgressHudWithFailText("错", 1); }, true, "", "错"},
        {"expired session still shown", [this] { prompts.showProgressHudWithFailText("登录超时", 4); }, true, "",
         "登录超时"},
        {"announced time-out", [this] { prompts.showProgressHudWithFailText("请求超时", -98); }, false},
        {"multi-line", [this] { prompts.showMultiLineProgressHub("您正在使用蜂窝数据上网，请注意流量使用"); }, true, "",
         "您正在使用蜂窝数据上网，请注意流量使用", false, true, true},
    };
    // Window prompts stay 2.5 s; the cases on a view below are checked with 1.5 s.
    for (const auto& c : cases) checkOverlay(*window, c, 2500, [this] { prompts.hideProgressHud(); });
}

TEST_F(Prompts, ViewOverlaysShowTheirTextsAndHideAfterTheirDelay) {
    auto host = View::make<View>(Rect{0, 64, 320, 400});
    window->addSubview(host);
    View& v = *host;
    // Differs from the window form in two ways: a title of 16 characters remains a title, and code
    // 4 shows nothing.
    const OverlayCase cases[] = {
        {"long title stays a title", [&] { BaseHelper::showProgressHudInView(v, k16, "细节", false, true); }, true, k16,
         "细节"},
        {"spinner that stays", [&] { BaseHelper::showProgressHudInView(v, true, false); }, true, "", "", true, false},
        {"loading", [&] { BaseHelper::showProgressLoadingInView(v); }, true, "", "", true, false},
        {"failure", [&] { BaseHelper::showProgressHudInView(v, "网络不给力", 2); }, true, "", "网络不给力"},
        {"empty failure", [&] { BaseHelper::showProgressHudInView(v, "", 0); }, true, "", "获取数据失败"},
        {"expired session", [&] { BaseHelper::showProgressHudInView(v, "登录超时", 4); }, false},
        {"announced time-out", [&] { BaseHelper::showProgressHudInView(v, "请求超时", -98); }, false},
    };
    for (const auto& c : cases) checkOverlay(v, c, 1500, [&] { BaseHelper::hideProgressHudInView(v); });
    // The multi-line form stays its 2.5 s on a view too.
    checkOverlay(v,
                 {"multi-line", [&] { BaseHelper::showMultiLineProgressHub("两行\n文字", v); }, true, "", "两行\n文字",
                  false, true, true},
                 2500, [] {});
    // What is shown on a view stays with that view, although it lies inside the window.
    EXPECT_TRUE(overlays(*window).empty());
}

TEST_F(Prompts, EachOverlayReplacesTheOneBeforeExceptTheLaidOverForm) {
    auto host = View::make<View>(Rect{0, 64, 320, 400});
    window->addSubview(host);
    prompts.showProgressLoading();
    prompts.showProgressHudWithText("第二个");
    BaseHelper::showProgressLoadingInView(*host);
    BaseHelper::showProgressHudInView(*host, "第二个", 1);
    // Both pairs were shown without a pause, so the replaced spinners may still be fading; after
    // this wait only the second prompts are left.
    wait(400);
    for (View* h : {static_cast<View*>(window.get()), host.get()}) {
        auto left = overlays(*h);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]->detailsLabelText(), "第二个");
    }
    // The call with a number at the end lays its overlay over the one before instead of replacing
    // it. The number does not become the overlay's tag, as checked below.
    BaseHelper::showProgressHudInView(*host, "上面", "", false, false, 42);
    wait(400);
    auto both = overlays(*host);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]->labelText(), "上面");
    EXPECT_NE(both[1]->tag(), 42);
    // With two overlays on the host, one hide takes away only the upper one, and the earlier text
    // stays.
    BaseHelper::hideProgressHudInView(*host);  // the top one
    wait(400);
    ASSERT_EQ(overlays(*host).size(), 1u);
    EXPECT_EQ(overlays(*host)[0], both[0]);
}

TEST_F(Prompts, WindowOverlaysGoOnTheMainAndTheLoginWindow) {
    auto login = View::make<Window>();
    login->setTag(quv::UIApplicationAppInfo::kLoginWindowTag);
    // Each case gives the main window's tag, whether the login window is open, and how many
    // overlays each window must get. A hidden login window gets none, and without a main tag the
    // key window gets one and not two.
    struct Case {
        const char* what;
        int64_t mainTag;
        bool loginShown;
        size_t onMain, onLogin;
    } cases[] = {
        {"login window open", quv::UIApplicationAppInfo::kMainWindowTag, true, 1, 1},
        {"no login window", quv::UIApplicationAppInfo::kMainWindowTag, false, 1, 0},
        {"no tags: the key window once", 0, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window->setTag(c.mainTag);
        login->setHidden(!c.loginShown);
        // The case without tags depends on the key window, so the main window is made key again
        // each time.
        window->makeKeyAndVisible();
        prompts.showProgressHudWithText("网络异常");
        EXPECT_EQ(overlays(*window).size(), c.onMain);
        EXPECT_EQ(overlays(*login).size(), c.onLogin);
        prompts.hideProgressHud();
        wait(400);
        EXPECT_TRUE(overlays(*window).empty());
        EXPECT_TRUE(overlays(*login).empty());
    }
    login->setHidden(true);
}

TEST_F(Prompts, IconOverlayStandardAndSlidingIn) {
    auto host = View::make<View>(Rect{0, 100, 320, 300});
    window->addSubview(host);

    int actions = 0;
    // Alignment 1 gives the standard form, with icon and title in a panel. Its block has already
    // run when the call returns, not when the overlay leaves.
    BaseHelper::showProgressHudInView(*host, 1, "TlJiFen", "签到成功", [&] { ++actions; });
    EXPECT_EQ(actions, 1);
    auto standard = ProgressOverlay::forView(*host);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->mode(), ProgressOverlayMode::CustomView);
    EXPECT_EQ(standard->labelText(), "签到成功");
    auto icon = std::dynamic_pointer_cast<ImageView>(standard->customView());
    ASSERT_TRUE(icon && icon->image());
    EXPECT_EQ(icon->image()->size(), (Size{18, 17}));
    // This form is still up after 2.9 s and gone by 3.4, so it stays longer than the 1.5 s of the
    // other toasts on a view.
    wait(2900);
    EXPECT_TRUE(standard->isShowing());
    wait(500);
    EXPECT_EQ(standard->superview(), nullptr);

    const double screenWidth = Screen::main().bounds.width();
    // A long text is cut off at the screen's width less 40, which is 280 on a 320-point screen. A
    // short one makes the strip as wide as the text plus 60.
    struct Case {
        int64_t alignment;
        std::string text;
        double width;
    } cases[] = {
        {0, std::string(60, 'W') + "一段很长很长的积分说明文字", screenWidth - 40},
        {2, "+5", BaseHelper::sizeOfString("+5", Font::system(15)).width + 20 + 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        BaseHelper::showProgressHudInView(*host, c.alignment, "Points_Logo", c.text, [&] { ++actions; });
        auto overlay = ProgressOverlay::forView(*host);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->mode(), ProgressOverlayMode::CustomView);
        EXPECT_EQ(overlay->margin(), 0);
        EXPECT_EQ(overlay->cornerRadius(), 4);
        EXPECT_TRUE(overlay->labelText().empty());
        auto strip = std::dynamic_pointer_cast<Button>(overlay->customView());
        ASSERT_NE(strip, nullptr);
        EXPECT_NEAR(strip->frame().width(), c.width, 1e-6);
        EXPECT_EQ(strip->frame().height(), 40);
        // The strip is a button only for its layout of icon and title; it must not take taps.
        EXPECT_FALSE(strip->isUserInteractionEnabled());
        EXPECT_EQ(strip->titleLabel()->text(), c.text);
        EXPECT_EQ(strip->titleLabel()->font(), Font::system(15));
        EXPECT_EQ(strip->imageEdgeInsets(), (EdgeInsets{0, 0, 0, 10}));
        EXPECT_EQ(strip->titleEdgeInsets(), (EdgeInsets{0, 10, 0, 0}));
        // It starts one own height low and out of sight, and rises into the middle over 1.3 s.
        EXPECT_NEAR(overlay->layer().presentation()->position().y, 150 + 300, 1e-6);
        EXPECT_NEAR(shownOpacity(*overlay), 0, 1e-6);
        wait(650);
        // Halfway through the 1.3 s only the limits are checked, 150 and 450, so the test does not
        // depend on the exact curve of the movement.
        EXPECT_GT(overlay->layer().presentation()->position().y, 150);
        EXPECT_LT(overlay->layer().presentation()->position().y, 450);
        wait(700);
        // 650 and 700 ms make 1350, just past the slide, so the overlay rests in the middle of the
        // 320 by 300 host.
        EXPECT_EQ(overlay->layer().presentation()->position(), (Point{160, 150}));
        EXPECT_NEAR(shownOpacity(*overlay), 1, 1e-6);
        wait(1400);  // 1.5 s after the slide it is still up, then it fades and leaves
        EXPECT_TRUE(overlay->isShowing());
        wait(500);
        EXPECT_EQ(overlay->superview(), nullptr);
    }
    EXPECT_EQ(actions, 1);  // only the standard form calls the block
}

// A spinner shown through a handle belongs to its caller: what other
// callers show and hide on the same windows leaves it up, and its handle
// hides it and nothing else.
TEST_F(Prompts, AnOwnedSpinnerOutlastsEveryoneElsesPromptsAndHidesOnlyByItsHandle) {
    auto login = View::make<Window>();
    login->setTag(quv::UIApplicationAppInfo::kLoginWindowTag);
    // The login window is open, so the spinner goes up on both windows and the one handle stands
    // for both overlays.
    login->setHidden(false);
    auto hud = BaseHelper::showOwnedProgressLoading("正在提交");
    ASSERT_EQ(overlays(*window).size(), 1u);
    ASSERT_EQ(overlays(*login).size(), 1u);
    // Kept as a pointer, so the checks follow this very overlay and not just any one on the
    // window.
    auto owned = overlays(*window)[0];
    EXPECT_EQ(owned->mode(), ProgressOverlayMode::Indeterminate);
    EXPECT_EQ(owned->labelText(), "正在提交");

    // Shows and hides by other callers, through the slot and through the functions for a view,
    // aimed at the window that holds the owned spinner. Hiding with nothing else shown is
    // included, as that is when the spinner could be taken by mistake.
    const std::function<void()> others[] = {
        [this] { prompts.showProgressLoading(); },
        [this] { prompts.hideProgressHud(); },
        [this] { prompts.showProgressHudWithText("签到成功"); },
        [this] { prompts.showProgressHud("正在加载", true, false); },
        [this] { prompts.hideProgressHud(); },
        [&] { BaseHelper::hideProgressHudInView(*window); },
        [&] { BaseHelper::showProgressHudInView(*window, 1, "TlJiFen", "签到成功", nullptr); },
        [&] { BaseHelper::showProgressHudInView(*window, 0, "Points_Logo", "+5", nullptr); },
        [this] { prompts.hideProgressHud(); },
    };
    for (const auto& other : others) {
        other();
        // Long enough for a fade to finish, so a spinner wrongly told to hide would be gone by the
        // checks below.
        wait(400);
        EXPECT_TRUE(owned->isShowing());
        EXPECT_EQ(owned->superview(), window.get());
        EXPECT_TRUE(hud.isShown());
    }
    wait(60000);
    EXPECT_TRUE(hud.isShown()) << "it never hides by itself";

    // Another caller's prompt is put up on both windows first, to show that the handle takes down
    // its own overlays and leaves the others.
    prompts.showProgressHudWithText("另一个提示");
    hud.hide();
    wait(400);
    EXPECT_FALSE(hud.isShown());
    EXPECT_EQ(owned->superview(), nullptr);
    for (View* w : {static_cast<View*>(window.get()), static_cast<View*>(login.get())}) {
        ASSERT_EQ(overlays(*w).size(), 1u) << "the other caller's prompt stays";
        EXPECT_EQ(overlays(*w)[0]->detailsLabelText(), "另一个提示");
    }
    hud.hide();  // once more: nothing
    login->setHidden(true);
}

// A toast takes no tap: the tap goes to what lies under it. A spinner, and a
// text that stays until it is hidden, take it.
TEST_F(Prompts, ATapGoesThroughAToastButNotThroughASpinner) {
    auto host = View::make<View>(Rect{0, 64, 320, 400});
    window->addSubview(host);
    // In the window the button's middle is (160, 64 + 220) = (160, 284), the middle of a 320 by
    // 568 window. On the host it is 20 points below the middle, so it lies about where prompts
    // appear in both.
    auto button = View::make<Button>(Rect{110, 200, 100, 40});
    button->setTitle("立即订购");
    int taps = 0;
    button->addAction(TouchUpInside, [&](Control&) { ++taps; });
    host->addSubview(button);
    struct Case {
        const char* what;
        std::function<void()> show;
        // What decides is not the form alone: a text that stays takes the tap, and so does a
        // spinner that hides itself.
        bool passes;
    };
    const Case cases[] = {
        {"window text", [this] { prompts.showProgressHudWithText("验证码已发送"); }, true},
        {"window failure", [this] { prompts.showProgressHudWithFailText("发送失败", 0); }, true},
        {"window title", [this] { prompts.showProgressHud("当前网络不可用", false, true); }, true},
        {"multi-line", [this] { prompts.showMultiLineProgressHub("您正在使用蜂窝数据上网"); }, true},
        {"view text", [&] { BaseHelper::showProgressHudInView(*host, "网络不给力", 2); }, true},
        {"icon", [&] { BaseHelper::showProgressHudInView(*host, 1, "TlJiFen", "签到成功", nullptr); }, true},
        {"strip", [&] { BaseHelper::showProgressHudInView(*host, 0, "Points_Logo", "+5", nullptr); }, true},
        {"window spinner", [this] { prompts.showProgressLoading(); }, false},
        {"spinner that hides itself", [this] { prompts.showProgressHud(std::nullopt, true, true); }, false},
        {"text that stays", [this] { prompts.showProgressHud("正在开通业务，请稍后", false, false); }, false},
        {"view spinner", [&] { BaseHelper::showProgressLoadingInView(*host); }, false},
        {"owned spinner", [] { BaseHelper::showOwnedProgressLoading(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted afresh, so that each case is judged by its own tap.
        taps = 0;
        c.show();
        wait(700);  // in the middle of the screen, shown (the strip has slid in)
        // The overlay may be on the window or on the host. With neither there, a tap that reaches
        // the button would prove nothing.
        ASSERT_FALSE(overlays(*window).empty() && overlays(*host).empty());
        EXPECT_EQ(input.tap(*button), c.passes);
        EXPECT_EQ(taps, c.passes ? 1 : 0);
        // Spinners and staying texts would not leave by themselves and would cover the button in
        // the next case. Both places are cleared directly, whichever one the prompt used; the
        // owned spinner's handle was dropped when it was shown.
        for (View* h : {static_cast<View*>(window.get()), host.get()}) ProgressOverlay::hideAllForView(*h, false);
        wait(400);
    }
}

TEST_F(Prompts, AlertsAreShownOnlyWhenAskedAndUnopenableURLsExplain) {
    auto alert = BaseHelper::showAlertViewWithTitle("提示", "内容");
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "内容");
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    EXPECT_TRUE(alert->delegate.expired());
    // The helper only builds the alert; the caller has to show it.
    EXPECT_FALSE(alert->isVisible());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    alert->show();
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    // The single button closes the alert although no delegate is set; the wait below covers its
    // leaving.
    EXPECT_TRUE(input.tap(*alert->buttonAtIndex(0)));
    wait(400);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());

    auto application = Application::shared();
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {{"tel:10086", true}, {"https://127.0.0.1/page", true}, {"quvapp-unknown://open", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The application object is shared and its list grows from case to case, so only the
        // difference counts.
        size_t openedBefore = application->openedURLs().size();
        BaseHelper::handleURLWithString(c.url, "无法打开此链接");
        EXPECT_EQ(application->openedURLs().size(), openedBefore + (c.opens ? 1 : 0));
        auto shown = AlertView::visibleAlerts();
        if (c.opens) {
            // An address that opens must not bring up the warning as well.
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(application->openedURLs().back(), c.url);
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->title(), "警告");
        EXPECT_EQ(shown[0]->message(), "无法打开此链接");
        EXPECT_EQ(shown[0]->buttonTitleAtIndex(0), "确定");
        // Closed here, so that no alert outlives its case and is counted by a later check.
        shown[0]->dismissWithClickedButtonIndex(0, false);
    }
}

TEST_F(Prompts, OverlaysRenderLegibly) {
    window->setBackgroundColor(Color::withWhite(0.95));
    prompts.showProgressHud("正在提交", "请稍候", true, false);
    wait(400);
    keepScreenshot("overlay-loading");
    // Shown through the same slot, so this text replaces the spinner, and after the fade it is the
    // overlay that forView finds.
    prompts.showProgressHudWithFailText("请求超时，请稍后再试", 0);
    wait(400);
    auto shot = screen();
    keepScreenshot("overlay-text");
    auto overlay = ProgressOverlay::forView(*window);
    ASSERT_NE(overlay, nullptr);
    Rect panel = overlay->panelFrame();
    // A dark panel in the middle with white text on it, and the page around it.
    int dark = 0, white = 0;
    // Two pixels to a point again, over the dark panel only and not the whole overlay.
    for (int y = static_cast<int>(panel.minY() * 2); y < panel.maxY() * 2; ++y) {
        for (int x = static_cast<int>(panel.minX() * 2); x < panel.maxX() * 2; ++x) {
            Color c = shot->pixel(x, y);
            if (c.r < 0.3 && c.g < 0.3 && c.b < 0.3) ++dark;
            if (c.r > 0.9 && c.g > 0.9 && c.b > 0.9) ++white;
        }
    }
    // Each square point holds four pixels. Asking for 60 percent dark leaves room for the text,
    // its blended edges and rounded corners.
    const double area = panel.width() * panel.height() * 4;
    EXPECT_GT(dark, area * 0.6);
    EXPECT_GT(white, 150);
    // Pixel (20, 20) is the point (10, 10), near the window's corner. The page must keep its
    // colour there, so the overlay does not dim what lies around the panel.
    EXPECT_TRUE(quv::test::near(shot->pixel(20, 20), Color::withWhite(0.95)));
    // The sliding strip with its icon.
    prompts.hideProgressHud();
    BaseHelper::showProgressHudInView(*window, 2, "Points_Logo", "积分+5", nullptr);
    // Past the 1.3 s slide, so the strip is at rest in the picture.
    wait(1400);
    keepScreenshot("overlay-icon");
}

}  // namespace
