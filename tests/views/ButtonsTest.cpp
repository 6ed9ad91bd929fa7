// The block button, the rounded cell button, the press-animated button, the
// index path on buttons and the form text fields.
#include <gtest/gtest.h>

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tests/views/ViewsFixture.h"
#include "views/buttons/ButtonIndexPath.h"
#include "views/buttons/CellButton.h"
#include "views/buttons/HFPopButton.h"
#include "views/buttons/NbButton.h"
#include "views/input/NbTextField.h"
#include "views/input/TzTextField.h"

using namespace platform::ui;
using quv::NbButton;

namespace {

class Buttons : public quv::test::ViewsTest {};

const Color kGrey = Color::withRGBA(NbButton::kDisabledGrey, NbButton::kDisabledGrey, NbButton::kDisabledGrey);

TEST_F(Buttons, BlockButtonGreysOutAndGetsItsColoursBack) {
    struct Case {
        std::optional<Color> background;
        std::vector<bool> steps;  // setEnabled in turn
        std::optional<Color> wantBackground;
        Color wantTitle;
    } cases[] = {
        {.background = std::nullopt, .steps = {false}, .wantBackground = std::nullopt, .wantTitle = Color::black()},
        {.background = Color::red(), .steps = {false}, .wantBackground = kGrey, .wantTitle = Color::white()},
        {.background = Color::red(),
         .steps = {false, true},
         .wantBackground = Color::red(),
         .wantTitle = Color::black()},
        {.background = Color::red(),
         .steps = {true, false, true},
         .wantBackground = Color::red(),
         .wantTitle = Color::black()},
    };
    for (const auto& c : cases) {
        auto button = View::make<NbButton>(Rect{0, 0, 100, 40});
        button->setTitle("确定");
        button->setTitleColor(Color::black());
        if (c.background) button->setBackgroundColor(*c.background);
        for (bool enabled : c.steps) button->setEnabled(enabled);
        EXPECT_EQ(button->isEnabled(), c.steps.back());
        EXPECT_EQ(button->backgroundColor().has_value(), c.wantBackground.has_value());
        if (c.wantBackground) {
            EXPECT_TRUE(*button->backgroundColor() == *c.wantBackground);
        }
        EXPECT_TRUE(button->titleLabel()->textColor() == c.wantTitle)
            << quv::test::describe(button->titleLabel()->textColor());
    }
    // A background set after the first change is replaced by the saved one on the next enable.
    auto button = View::make<NbButton>(Rect{0, 0, 100, 40});
    button->setBackgroundColor(Color::blue());
    button->setEnabled(false);
    button->setBackgroundColor(Color::green());
    button->setEnabled(true);
    EXPECT_TRUE(*button->backgroundColor() == Color::blue());
}

TEST_F(Buttons, FactoryTitlesByType) {
    const Color theme = quv::BaseHelperTheme::currentThemeColor();
    struct Case {
        uint64_t type;
        std::string title;
        Color color;
    } cases[] = {{.type = 0, .title = "", .color = Color::white()},
                 {.type = 1, .title = "更换一批", .color = theme},
                 {.type = 2, .title = "管理圈子", .color = theme},
                 {.type = 3, .title = "", .color = Color::white()}};
    for (const auto& c : cases) {
        auto button = NbButton::buttonWithFrame({1, 2, 80, 30}, c.type, {});
        EXPECT_EQ(button->frame(), (Rect{1, 2, 80, 30}));
        EXPECT_EQ(button->buttonType(), ButtonType::Custom);
        EXPECT_EQ(button->titleForState(StateNormal).value_or(""), c.title) << c.type;
        EXPECT_TRUE(*button->titleColorForState(StateNormal) == c.color) << c.type;
        EXPECT_EQ(button->titleLabel()->font(), Font::system(14));
    }
}

TEST_F(Buttons, TapsRunTheLatestBlockOnly) {
    auto button = NbButton::buttonWithFrame({10, 10, 100, 40}, 0, {});
    window->addSubview(button);
    ASSERT_TRUE(tap(*button));  // no block: nothing happens
    std::vector<std::string> ran;
    button->addActionWithBlock([&] { ran.push_back("first"); });
    button->addActionWithBlock([&] { ran.push_back("second"); });
    ASSERT_TRUE(tap(*button));
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST_F(Buttons, CellButtonShapeFollowsTheBoundsAndKeepsItsFill) {
    auto button = View::make<quv::CellButton>(Rect{0, 0, 60, 30});
    button->setBackgroundColor(Color::red());
    button->setBorderColor(Color::blue());
    auto shape = button->sublayer();
    EXPECT_EQ(button->layer().sublayers().front(), shape);
    EXPECT_FALSE(button->backgroundColor().has_value());
    EXPECT_TRUE(*shape->fillColor == Color::red());
    EXPECT_TRUE(*shape->strokeColor == Color::blue());
    EXPECT_EQ(button->maskCornerRadius(), 4);
    button->setFrame({0, 0, 120, 50});
    button->layoutIfNeeded();
    EXPECT_EQ(shape->path.bounds(), (Rect{0, 0, 120, 50}));
    EXPECT_EQ(button->maskCornerRadius(), 4);
    // The shape comes back after it was taken off.
    shape->removeFromSuperlayer();
    button->setNeedsLayout();
    button->layoutIfNeeded();
    EXPECT_EQ(button->layer().sublayers().front(), shape);
}

TEST_F(Buttons, IndexPathSlotReadsOnlyIndexPaths) {
    Button button;
    EXPECT_EQ(quv::UIButtonNSIndexPath::indexPath(button), std::nullopt);
    quv::UIButtonNSIndexPath::setIndexPath(button, IndexPath::forRow(3, 1));
    EXPECT_EQ(quv::UIButtonNSIndexPath::indexPath(button), IndexPath::forRow(3, 1));
    button.setSlot(quv::UIButtonNSIndexPath::kIndexPathKey, std::string("not a path"));
    EXPECT_EQ(quv::UIButtonNSIndexPath::indexPath(button), std::nullopt);
    quv::UIButtonNSIndexPath::setIndexPath(button, std::nullopt);
    EXPECT_EQ(button.slot(quv::UIButtonNSIndexPath::kIndexPathKey), nullptr);
}

double scaleOf(const Layer& layer) {
    return std::get<double>(*layer.valueForKeyPath("transform.scale"));
}

TEST_F(Buttons, PopButtonShrinksWhilePressedAndSpringsBack) {
    auto button = quv::HFPopButton::popButton();
    button->setFrame({100, 100, 80, 80});
    window->addSubview(button);
    EXPECT_EQ(button->springBounce, 20);
    EXPECT_EQ(button->largenSizeValue, (Size{3, 3}));

    input.touchDown(1, {140, 140});
    EXPECT_DOUBLE_EQ(scaleOf(button->layer()), quv::HFPopButton::kPressedScale);
    EXPECT_NE(button->layer().animationForKey(quv::HFPopButton::kSmallKey), nullptr);
    input.touchMove(1, {300, 400});  // dragged out
    EXPECT_DOUBLE_EQ(scaleOf(button->layer()), 1);
    EXPECT_NE(button->layer().animationForKey(quv::HFPopButton::kDefaultKey), nullptr);
    EXPECT_EQ(button->layer().animationForKey(quv::HFPopButton::kSpringKey), nullptr);
    input.touchUp(1, {300, 400});
    letTimePass();

    input.touchDown(1, {140, 140});
    input.touchUp(1, {140, 140});
    auto spring =
        std::dynamic_pointer_cast<SpringAnimation>(button->layer().animationForKey(quv::HFPopButton::kSpringKey));
    ASSERT_NE(spring, nullptr);
    EXPECT_DOUBLE_EQ(spring->initialVelocity, 3);
    EXPECT_DOUBLE_EQ(std::get<double>(*spring->to), 1);
    letTimePass();
    EXPECT_DOUBLE_EQ(scaleOf(*button->layer().presentation()), 1);
}

TEST_F(Buttons, TextFieldKeepsItsTextInsideInsets) {
    struct Case {
        Rect bounds;
        Rect text;
    } cases[] = {{.bounds = {0, 0, 200, 40}, .text = {10, 8, 180, 24}},
                 {.bounds = {5, 5, 100, 30}, .text = {15, 13, 80, 14}}};
    quv::TzTextField field;
    for (const auto& c : cases) {
        EXPECT_EQ(field.textRectForBounds(c.bounds), c.text);
        EXPECT_EQ(field.editingRectForBounds(c.bounds), c.text);
    }
    auto made = quv::BaseHelperText::textFieldWithFrame({0, 0, 200, 40}, "账号", Color::black(), 14);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->textRectForBounds(made->bounds()), (Rect{10, 8, 180, 24}));
}

TEST_F(Buttons, FormFieldBordersTitlesAndRightButton) {
    int taps = 0;
    quv::NbTextField boxed({0, 0, 200, 40}, "请输入", 0, std::nullopt, 0, 0, {});
    EXPECT_EQ(boxed.layer().borderWidth(), 1);
    EXPECT_FALSE(boxed.hasBottomLine());
    EXPECT_EQ(boxed.leftView()->frame(), (Rect{0, 0, 8, 40}));
    EXPECT_EQ(boxed.rightView(), nullptr);
    ASSERT_TRUE(boxed.attributedPlaceholder());
    EXPECT_EQ(boxed.attributedPlaceholder()->attributesAt(0).font, Font::system(13));

    auto lined =
        View::make<quv::NbTextField>(Rect{10, 100, 200, 40}, "密码", 1, std::string("密码"), 2, 1, [&] { ++taps; });
    EXPECT_EQ(lined->layer().borderWidth(), 0);
    EXPECT_TRUE(lined->hasBottomLine());
    // The title wins over the icon.
    auto left = lined->leftView();
    EXPECT_EQ(left->frame(), (Rect{0, 0, 70, 34}));
    ASSERT_EQ(left->subviews().size(), 1u);
    auto title = std::dynamic_pointer_cast<Label>(left->subviews()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "密码");
    EXPECT_EQ(title->textAlignment(), TextAlignment::Center);
    EXPECT_EQ(lined->rightView()->frame(), (Rect{0, 10, 30, 20}));
    EXPECT_EQ(lined->rightButton()->frame(), (Rect{0, -3, 25, 25}));
    EXPECT_EQ(lined->rightView()->subviews().size(), 2u);  // separator and button
    window->addSubview(lined);
    window->layoutIfNeeded();
    ASSERT_TRUE(tap(*lined->rightButton()));
    EXPECT_EQ(taps, 1);

    quv::NbTextField icon({0, 0, 200, 40}, "", 1, std::nullopt, 3, 2, {});
    ASSERT_EQ(icon.leftView()->subviews().size(), 1u);
    auto image = std::dynamic_pointer_cast<ImageView>(icon.leftView()->subviews()[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->frame(), (Rect{8, 0, 18, 18}));
    EXPECT_EQ(icon.rightButton()->frame(), (Rect{0, 0, 20, 20}));
}

}  // namespace
