/*
 * Checks text measuring, two-style attributed text, and the lookup of windows and the focused
 * field. Text heights are compared with each other and not with fixed numbers, as they depend on
 * the fonts at hand. The window test builds up its state step by step, so its order matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "helpers/TzDeviceHelper.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "utilities/NSStringCategory.h"
#include "utilities/TzStaticHelper.h"

using namespace quv;
namespace ui = platform::ui;

TEST(TextMeasure, HeightsGrowWithTheTextAndAreWholePoints) {
    const ui::Font font = ui::Font::system(15);
    EXPECT_EQ(NSStringCategory::getHeightWithText(std::nullopt, 200, font), (ui::Size{200, 0}));
    ui::Size one = NSStringCategory::getHeightWithText(std::string("一行"), 200, font);
    ui::Size many = NSStringCategory::getHeightWithText(
        std::string("很长的一段文字会换成好几行显示出来，很长的一段文字会换成好几行显示出来"), 200, font);
    EXPECT_EQ(one.width, 200);
    EXPECT_GT(one.height, 0);
    EXPECT_EQ(one.height, std::ceil(one.height));
    EXPECT_GT(many.height, one.height);

    // The same text is measured at two widths; the narrow one forces more lines and so a greater
    // height.
    double narrow =
        TzStaticHelper::heightOfText("很长的一段文字会换成好几行显示出来", font, ui::LineBreakMode::WordWrap, 60);
    double wide =
        TzStaticHelper::heightOfText("很长的一段文字会换成好几行显示出来", font, ui::LineBreakMode::WordWrap, 600);
    EXPECT_GT(narrow, wide);
    EXPECT_GT(TzStaticHelper::widthOfText("abcdef", font, ui::LineBreakMode::WordWrap, 20),
              TzStaticHelper::widthOfText("abc", font, ui::LineBreakMode::WordWrap, 20));
}

TEST(NSStringAttribute, HintTakesItsOwnColourAndSize) {
    const ui::Color black = ui::Color::withRGB255(0, 0, 0);
    const ui::Color red = ui::Color::withRGB255(255, 0, 0);
    // Positions count characters, not UTF-8 bytes: "+5" stands at 2 and 3, and the last character
    // at 5 is back in the base style.
    ui::AttributedString styled = NSStringAttribute::attributedStringWithColor("积分+5 分", black, 14, "+5", red, 18);
    EXPECT_EQ(styled.string(), "积分+5 分");
    EXPECT_EQ(styled.attributesAt(0).color, black);
    EXPECT_EQ(styled.attributesAt(0).font, ui::Font::system(14));
    EXPECT_EQ(styled.attributesAt(2).color, red);
    EXPECT_EQ(styled.attributesAt(3).font, ui::Font::system(18));
    EXPECT_EQ(styled.attributesAt(5).color, black);
    // A hint that does not occur in the text leaves all of it in the base style.
    ui::AttributedString plain = NSStringAttribute::attributedStringWithColor("abc", black, 14, "zz", red, 18);
    EXPECT_EQ(plain.attributesAt(2).color, black);
}

TEST(UIApplicationAppInfo, WindowsByTagAndTheKeyboard) {
    // With no tagged window yet, the key window serves as both main and login window.
    auto key = std::make_shared<ui::Window>();
    key->makeKeyAndVisible();
    EXPECT_EQ(UIApplicationAppInfo::mainWindow(), key);
    EXPECT_EQ(UIApplicationAppInfo::loginWindow(), key);

    auto main = std::make_shared<ui::Window>();
    // The tag makes this the main window although it was never made key; the login window stays
    // the key one.
    main->setTag(UIApplicationAppInfo::kMainWindowTag);
    main->setHidden(false);
    EXPECT_EQ(UIApplicationAppInfo::mainWindow(), main);
    EXPECT_EQ(UIApplicationAppInfo::loginWindow(), key);

    auto field = std::make_shared<ui::TextField>();
    key->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    TzStaticHelper::hideKeyboard();
    EXPECT_FALSE(field->isFirstResponder());
    // Hides both windows so that they are not left showing after the test.
    main->setHidden(true);
    key->setHidden(true);
}
