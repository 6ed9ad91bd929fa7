// What the shared widgets look like on the screen, checked on a few pixels
// of the rendered PNG.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/views/ViewsFixture.h"
#include "views/alerts/TzAlertView.h"
#include "views/bars/QuvPageSelectView.h"
#include "views/input/TzImageValueView.h"

using namespace platform::ui;

namespace {

class Rendered : public quv::test::ViewsTest {
protected:
    // The screen as it is now, kept for a look, read back from the PNG.
    std::shared_ptr<Image> shot(const std::string& name) {
        keepScreenshot(name);
        auto path = platform::sandbox::tmp() / (name + ".png");
        auto image = Image::fromFile(path);
        EXPECT_NE(image, nullptr);
        return image;
    }
    static Color at(const Image& image, Point p) {
        return image.pixel(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2));
    }
    static int ink(const Image& image, const Rect& area, const std::function<bool(const Color&)>& match) {
        int count = 0;
        for (int y = static_cast<int>(area.y() * 2); y < static_cast<int>(area.maxY() * 2); ++y) {
            for (int x = static_cast<int>(area.x() * 2); x < static_cast<int>(area.maxX() * 2); ++x) {
                if (match(image.pixel(x, y))) ++count;
            }
        }
        return count;
    }
};

TEST_F(Rendered, ThreeButtonAlert) {
    auto alert = View::make<quv::TzAlertView>(
        std::string("提示"), std::string("是否保存对作业的更改？"), [](Button&, Button&, Button&) {}, [] {}, [] {},
        [] {});
    alert->show();
    letTimePass();
    auto image = shot("three-button-alert");
    ASSERT_NE(image, nullptr);
    const Rect box = alert->frame();
    const double row = alert->buttons()[0]->frame().y();
    // Dimmed screen outside the box, white box, three coloured buttons.
    EXPECT_TRUE(
        quv::test::near(at(*image, {5, 5}), Color::interpolate(Color::white(), Color::withRGBA(0.16, 0.17, 0.21), 0.3)))
        << quv::test::describe(at(*image, {5, 5}));
    EXPECT_TRUE(quv::test::near(at(*image, {box.x() + 10, box.y() + 10}), Color::white()));
    const double xs[] = {20, 105, 190};
    const Color colours[] = {quv::ButtonDescription::confirmColor(), quv::ButtonDescription::cancelColor(),
                             quv::ButtonDescription::cancelColor()};
    for (int i = 0; i < 3; ++i) {
        Point corner{box.x() + xs[i] + 4, box.y() + row + 4};
        EXPECT_TRUE(quv::test::near(at(*image, corner), colours[i])) << i << quv::test::describe(at(*image, corner));
        // White title text in the middle of the button.
        int white = ink(*image, {box.x() + xs[i] + 10, box.y() + row + 8, 40, 20},
                        [](const Color& c) { return c.r > 0.9 && c.g > 0.9 && c.b > 0.9; });
        EXPECT_GT(white, 10) << i;
    }
    // Between the buttons the box is white again.
    EXPECT_TRUE(quv::test::near(at(*image, {box.x() + 92, box.y() + row + 17}), Color::white()));
}

TEST_F(Rendered, TabTitleBarWithIndicatorUnderTheSecondTabAndARedDot) {
    auto bar = View::make<quv::QuvPageSelectView>(Rect{0, 100, 320, 40});
    bar->setTitlesArray({"作业", "通知", "成绩"});
    bar->setIndicatorColor(Color::withRGB255(0, 181, 141));
    window->addSubview(bar);
    window->layoutIfNeeded();
    ASSERT_TRUE(tap(*bar->lablesArray()[1]));
    bar->setSelectFlagIndex(2, true);
    letTimePass();
    auto image = shot("tab-title-bar");
    ASSERT_NE(image, nullptr);
    const double third = 320 / 3.0;
    const Color green = Color::withRGB255(0, 181, 141);
    // The indicator runs under the second tab only.
    EXPECT_TRUE(quv::test::near(at(*image, {third + third / 2, 100 + 39}), green));
    EXPECT_FALSE(quv::test::near(at(*image, {third / 2, 100 + 39}), green));
    EXPECT_FALSE(quv::test::near(at(*image, {2 * third + third / 2, 100 + 39}), green));
    // The selected title is green, the others black.
    auto greenInk = [&](const Rect& r) {
        return ink(*image, r, [&](const Color& c) { return quv::test::near(c, green, 0.1); });
    };
    EXPECT_GT(greenInk({third + 20, 105, third - 40, 30}), 20);
    EXPECT_EQ(greenInk({20, 105, third - 40, 30}), 0);
    // The red dot of the third tab, 20 points in from its right edge.
    const Rect dot = bar->redDot(2)->convertRect(bar->redDot(2)->bounds(), nullptr);
    EXPECT_TRUE(quv::test::near(at(*image, dot.center()), Color::red()))
        << quv::test::describe(at(*image, dot.center()));
    EXPECT_FALSE(quv::test::near(at(*image, bar->redDot(1)->convertRect(bar->redDot(1)->bounds(), nullptr).center()),
                                 Color::red()));
}

TEST_F(Rendered, IconValueRowsWithASecureFieldOverADashedLine) {
    const Color dash = Color::withRGB255(200, 30, 30);
    auto account = View::make<quv::TzImageValueView>(Rect{20, 100, 280, 44}, Size{20, 20});
    account->valueTextField()->setFrame({40, 0, 230, 44});
    account->valueTextField()->setText("13800000000");
    auto password = View::make<quv::TzImageValueView>(Rect{20, 160, 280, 44}, Size{20, 20});
    password->valueTextField()->setFrame({40, 0, 230, 44});
    password->valueTextField()->setSecureTextEntry(true);
    password->valueTextField()->setText("secret");
    password->showValueVisibilityControl(true);
    auto line = View::make<quv::TzLineView>(Rect{20, 230, 280, 4}, dash);
    for (const auto& v : {std::shared_ptr<View>(account), std::shared_ptr<View>(password), std::shared_ptr<View>(line)})
        window->addSubview(v);
    letTimePass();
    EXPECT_EQ(password->valueTextField()->displayedText(), "●●●●●●");
    auto image = shot("icon-value-rows");
    ASSERT_NE(image, nullptr);
    // Both rows have their grey-green border.
    EXPECT_TRUE(quv::test::near(at(*image, {20.25, 122}), Color::withRGB255(221, 228, 225), 0.05));
    EXPECT_TRUE(quv::test::near(at(*image, {20.25, 182}), Color::withRGB255(221, 228, 225), 0.05));
    // The secure field shows dark bullets, the other one its digits.
    auto dark = [](const Color& c) { return c.a > 0.5 && c.r < 0.4 && c.g < 0.4 && c.b < 0.4; };
    EXPECT_GT(ink(*image, {60, 170, 60, 24}, dark), 20);
    EXPECT_GT(ink(*image, {60, 110, 120, 24}, dark), 40);
    // The dashed line along the top of its view: 7 on, 5 off, starting 3 into
    // the pattern, so on at 0-4, off at 4-9, on at 9-16, off at 16-21.
    auto lineAt = [&](double x) { return quv::test::near(at(*image, {20 + x, 230.25}), dash, 0.1); };
    for (double x : {1.5, 11.0, 14.5, 23.0}) EXPECT_TRUE(lineAt(x)) << x;
    for (double x : {6.0, 18.5, 30.5}) EXPECT_FALSE(lineAt(x)) << x;
    // Nothing of the line below its top edge.
    EXPECT_FALSE(quv::test::near(at(*image, {31, 232}), dash, 0.1));
}

}  // namespace
