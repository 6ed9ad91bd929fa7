#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "helpers/BaseHelper.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "tests/platform_ui/UiFixture.h"
#include "views/DotIndicatorView.h"

using namespace platform::ui;
using quv::BaseHelper;

namespace {

class Prompts : public quv::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window->setTag(quv::UIApplicationAppInfo::kMainWindowTag);
    }
    std::vector<std::shared_ptr<View>> tagged(int64_t tag, View* root = nullptr) {
        return EventInjector::findAll([tag](const View& v) { return v.tag() == tag; }, root ? root : window.get());
    }
    double shownOpacity(const View& v) { return v.layer().presentation()->opacity(); }
    double shownRise(const View& v) { return v.layer().presentation()->transform().ty; }
    // Keeps a rendered PNG of the screen next to the test's sandbox for a look.
    void keepScreenshot(const std::string& name) {
        auto path = platform::sandbox::tmp() / (name + ".png");
        ASSERT_TRUE(render::writeScreenshot(path));
        if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS"))
            render::writeScreenshot(std::string(dir) + "/" + name + ".png");
    }
};

TEST(PromptTexts, DefaultsForMissingTexts) {
    struct Case {
        std::optional<std::string> text;
        std::string expected;
    } cases[] = {
        {std::nullopt, "获取数据失败"}, {"", "获取数据失败"}, {"x", "x"}, {" ", " "}, {"网络不给力", "网络不给力"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BaseHelper::getErrorDefault(c.text), c.expected);
        EXPECT_EQ(BaseHelper::getStringDefault(c.text, "备用"), c.expected == "获取数据失败" ? "备用" : c.expected);
    }
}

TEST_F(Prompts, PointsBadgeRisesFadesAndIsReplaced) {
    BaseHelper::showPointsAlert("3");
    BaseHelper::showPointsAlert("5");
    auto badges = tagged(BaseHelper::kPointsBadgeTag);
    ASSERT_EQ(badges.size(), 1u);
    auto badge = std::dynamic_pointer_cast<ImageView>(badges[0]);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->superview(), window.get());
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
    EXPECT_EQ(label->frame().origin, (Point{36, 10}));
    EXPECT_EQ(label->frame().size, label->sizeThatFits({kUnlimited, kUnlimited}));
    EXPECT_EQ(label->font(), Font::system(12));
    EXPECT_EQ(label->textColor(), Color::withRGB255(0xf2, 0x8c, 0x00));
    EXPECT_EQ(badge->alpha(), 0);

    // Opacity and rise along the 1.25-second group: (time, opacity, rise).
    struct Moment {
        int ms;
        double opacity, rise;
    } moments[] = {{125, 0.5, -3}, {250, 1, -6}, {625, 1, -15}, {1000, 1, -24}, {1125, 0.5, -27}, {1300, 0, 0}};
    int at = 0;
    for (const auto& m : moments) {
        clock.advance(platform::Duration(m.ms - at));
        at = m.ms;
        EXPECT_NEAR(shownOpacity(*badge), m.opacity, 0.01) << m.ms;
        EXPECT_NEAR(shownRise(*badge), m.rise, 0.01) << m.ms;
    }
    platform::advanceClock(platform::Duration(100));
    // Invisible but still there until the next badge.
    EXPECT_EQ(tagged(BaseHelper::kPointsBadgeTag).size(), 1u);
    EXPECT_FALSE(badge->layer().hasAnimations());
}

TEST_F(Prompts, PointsBadgeRendersLegibly) {
    window->setBackgroundColor(Color::withWhite(0.95));
    BaseHelper::showPointsAlert("20");
    clock.advance(platform::Duration(600));
    auto shot = screen();
    keepScreenshot("points-badge");
    // The badge has risen 14 points: its rim and its orange text are drawn there.
    auto badge = tagged(BaseHelper::kPointsBadgeTag).at(0);
    Rect shown = badge->frame().offsetBy(0, -14);
    int orange = 0;
    for (int y = static_cast<int>(shown.minY() * 2); y < shown.maxY() * 2; ++y) {
        for (int x = static_cast<int>(shown.minX() * 2); x < shown.maxX() * 2; ++x) {
            Color c = shot->pixel(x, y);
            if (c.r > 0.85 && c.g > 0.4 && c.g < 0.7 && c.b < 0.3) ++orange;
        }
    }
    EXPECT_GT(orange, 200);
    // Nothing of it is left below, where it started.
    Color below =
        shot->pixel(static_cast<int>(badge->frame().midX() * 2), static_cast<int>(badge->frame().maxY() * 2 - 2));
    EXPECT_TRUE(quv::test::near(below, Color::withWhite(0.95))) << quv::test::describe(below);
}

TEST_F(Prompts, DotIndicatorOnTheMainWindowAndOnAView) {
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
        EXPECT_EQ(d->backgroundColor(), BaseHelper::kesmarThemeColor());
    }
    EXPECT_EQ(dot->dots()[1]->frame().x() - dot->dots()[0]->frame().maxX(), 12);
    EXPECT_NEAR(dot->dots()[0]->frame().minX() - 0, 220 - dot->dots()[2]->frame().maxX(), 1e-9);  // centred
    keepScreenshot("dot-indicator");
    // It stays on the virtual clock until hidden.
    platform::advanceClock(platform::Duration(10000));
    EXPECT_EQ(BaseHelper::DotForView(*window), dot);
    BaseHelper::hideDoctIndicator();
    EXPECT_EQ(BaseHelper::DotForView(*window), nullptr);
    EXPECT_EQ(dot->superview(), nullptr);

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
    window->setTag(0);
    BaseHelper::showDotIndicatorWithTitle("x");
    EXPECT_NE(BaseHelper::DotForView(*window), nullptr);
    BaseHelper::hideDoctIndicator();
    EXPECT_EQ(BaseHelper::DotForView(*window), nullptr);
}

}  // namespace
