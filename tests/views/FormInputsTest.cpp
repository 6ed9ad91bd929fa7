// The keyboard-avoiding form, the padded label, the growing reply box, the
// icon-value rows with their eye button, the image-title button and the dashed line.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "tests/views/ViewsFixture.h"
#include "views/buttons/TzImgTitleButton.h"
#include "views/input/AutoSizeTextView.h"
#include "views/input/TzImageValueView.h"
#include "views/input/TzTextFieldScrollView.h"
#include "views/input/TzUILabel.h"

using namespace platform::ui;

namespace {

class FormInputs : public quv::test::ViewsTest {};

class Form : public FormInputs {
protected:
    void SetUp() override {
        FormInputs::SetUp();
        form = View::make<quv::TzTextFieldScrollView>(Rect{0, 64, 320, 504});
        window->addSubview(form);
        for (double y : {10.0, 300.0, 420.0}) {
            auto field = View::make<TextField>(Rect{20, y, 280, 40});
            form->addSubview(field);
            fields.push_back(field);
        }
    }
    // The first field by a tap; later ones as the return key moves focus
    // (a field under the keyboard cannot be tapped).
    void edit(size_t index) {
        if (Keyboard::shared()->isVisible()) {
            ASSERT_TRUE(fields[index]->becomeFirstResponder());
        } else {
            ASSERT_TRUE(tap(*fields[index]));
        }
        letTimePass();
    }
    void endEditing() {
        window->endEditing(true);
        letTimePass();
    }
    std::shared_ptr<quv::TzTextFieldScrollView> form;
    std::vector<std::shared_ptr<TextField>> fields;
};

TEST_F(Form, RisesByTheEditedFieldsOverlapAndReturns) {
    auto extra = std::make_shared<std::vector<double>>(std::vector<double>{0, 5});
    form->handleTextFieldWithKeyboardShow(fields, extra);
    // The caller's list gains a 0 for the third field.
    EXPECT_EQ(*extra, (std::vector<double>{0, 5, 0}));
    EXPECT_EQ(form->fieldOffsets(), (std::vector<double>{74, 364, 484}));
    form->RegisterKeyboardNotify();
    const double keyboardTop = 568 - Keyboard::kHeight;

    struct Step {
        size_t field;
        double y;  // the form's y once the keyboard is up
    } steps[] = {
        {.field = 0, .y = 64},                                 // above the keyboard: nothing moves
        {.field = 2, .y = 64 - (484 + 40 - keyboardTop)},      // the lowest field's own overlap
        {.field = 1, .y = 64 - (364 + 40 + 5 - keyboardTop)},  // a higher field with its extra height
        {.field = 0, .y = 64 - (364 + 40 + 5 - keyboardTop)},  // needs no move: stays where it is
    };
    for (const auto& s : steps) {
        edit(s.field);
        EXPECT_EQ(form->frame().y(), s.y) << s.field;
    }
    endEditing();
    EXPECT_EQ(form->frame(), (Rect{0, 64, 320, 504}));

    // Without observing, nothing moves.
    form->RemoveKeyboardNotify();
    edit(2);
    EXPECT_EQ(form->frame().y(), 64);
    endEditing();
}

TEST_F(Form, KeyboardWithoutRegisteredFieldsMovesNothing) {
    form->RegisterKeyboardNotify();
    edit(2);
    EXPECT_EQ(form->frame().y(), 64);
    endEditing();
}

TEST_F(FormInputs, PaddedLabelDrawsInsideItsInsets) {
    auto label = View::make<quv::TzUILabel>(Rect{0, 0, 100, 30}, EdgeInsets{0, 10, 0, 10});
    label->setText("WW");
    label->setTextColor(Color::black());
    // The columns (in pixels, two per point) with ink.
    auto inked = [&] {
        auto shot = render::snapshot(*label, 2);
        std::pair<int, int> span{-1, -1};
        for (int x = 0; x < 200; ++x) {
            for (int y = 0; y < 60; ++y) {
                if (shot->pixel(x, y).a <= 0.3) continue;
                if (span.first < 0) span.first = x;
                span.second = x;
                break;
            }
        }
        return span;
    };
    auto left = inked();
    EXPECT_GE(left.first, 20);
    EXPECT_LE(left.first, 24);
    label->setTextAlignment(TextAlignment::Right);
    auto right = inked();
    EXPECT_LE(right.second, 180);
    EXPECT_GE(right.second, 176);
}

class Cursor : public quv::AutoSizeTextViewDelegate {
public:
    void showKeyboard(const Rect& keyboard, double height, double cursorEndY) override {
        log.push_back("show " + std::to_string(static_cast<int>(keyboard.y())) + " " +
                      std::to_string(static_cast<int>(height)) + " " + std::to_string(cursorEndY > 0));
    }
    void keyboardDisappear(const Rect&, double height) override {
        log.push_back("hide " + std::to_string(static_cast<int>(height)));
    }
    void textViewDidChangeWithHeight(double height, double) override { heights.push_back(height); }
    std::vector<std::string> log;
    std::vector<double> heights;
};

TEST_F(FormInputs, ReplyBoxGrowsNeverBelowItsCreationHeight) {
    auto box = View::make<quv::AutoSizeTextView>(Rect{10, 200, 240, 36});
    auto cursor = std::make_shared<Cursor>();
    box->delegateOfAutoSizeTextView = cursor;
    window->addSubview(box);
    EXPECT_EQ(box->placeholder(), "回复内容");
    EXPECT_EQ(box->font(), Font::system(14));
    ASSERT_NE(box->inputAccessoryView(), nullptr);
    EXPECT_EQ(box->inputAccessoryView()->frame(), (Rect{0, 0, 320, 30}));

    ASSERT_TRUE(tap(*box));
    letTimePass();
    // The keyboard with the bar above it; the call carries the cursor measured
    // just before it (no cursor had been measured when the keyboard was announced).
    EXPECT_EQ(cursor->log, (std::vector<std::string>{"show 322 36 1"}));
    input.type("好");
    EXPECT_EQ(box->frame().height(), 36);
    input.type("\n\n\n\n");
    double grown = box->frame().height();
    EXPECT_GT(grown, 36);
    EXPECT_EQ(cursor->heights.back(), grown);
    double endBefore = box->cursorEnd();
    // A selection that is no bare caret keeps the cursor's last value.
    box->setSelectedRange({0, 1});
    box->calcuCursorPosition();
    EXPECT_EQ(box->cursorEnd(), endBefore);
    box->setSelectedRange({5, 0});
    input.pressBackspace(5);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(box->frame().height(), 36);
    // The bar's button puts the keyboard away; the owner hears of it.
    auto down = box->inputAccessoryView()->subviews().front();
    for (const auto& w : Window::windows()) w->layoutIfNeeded();
    ASSERT_TRUE(tap(*down));
    letTimePass();
    EXPECT_FALSE(Keyboard::shared()->isVisible());
    EXPECT_EQ(cursor->log.back(), "hide 36");
}

TEST_F(FormInputs, IconValueRowLayoutAndEyeButton) {
    struct Case {
        std::optional<double> startX;
        double fieldWidth;
    } cases[] = {// The field never reaches past the row's edge (the width asked for would be 300 - 20).
                 {.startX = std::nullopt, .fieldWidth = 300 - 40},
                 {.startX = 15, .fieldWidth = 300 - 20 - 30}};
    for (const auto& c : cases) {
        auto row = c.startX ? View::make<quv::TzImageValueView>(Rect{10, 100, 300, 44}, Size{20, 24}, *c.startX)
                            : View::make<quv::TzImageValueView>(Rect{10, 100, 300, 44}, Size{20, 24});
        EXPECT_EQ(row->iconImgView()->frame(), (Rect{10, 10, 20, 24}));
        EXPECT_EQ(row->valueTextField()->frame(), (Rect{40, 0, c.fieldWidth, 44}));
        EXPECT_EQ(row->layer().borderWidth(), 1);
        EXPECT_TRUE(row->layer().borderColor() == Color::withRGB255(221, 228, 225));
        EXPECT_EQ(row->valueTextField()->clearButtonMode(), ViewMode::UnlessEditing);
    }
    auto row = View::make<quv::TzImageValueView>(Rect{10, 100, 300, 44}, Size{20, 24});
    row->valueTextField()->setFrame({40, 0, 250, 44});
    row->valueTextField()->setSecureTextEntry(true);
    row->showValueVisibilityControl(true);
    auto eye = row->visibleBtn();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->tag(), 100);
    EXPECT_EQ(row->valueTextField()->rightView(), eye);
    window->addSubview(row);
    window->layoutIfNeeded();
    ASSERT_TRUE(tap(*eye));
    EXPECT_EQ(eye->tag(), 200);
    EXPECT_FALSE(row->valueTextField()->isSecureTextEntry());
    ASSERT_TRUE(tap(*eye));
    EXPECT_EQ(eye->tag(), 100);
    EXPECT_TRUE(row->valueTextField()->isSecureTextEntry());
    EXPECT_FALSE(row->passwordVisibility());
    row->showValueVisibilityControl(false);
    EXPECT_EQ(row->valueTextField()->rightView(), nullptr);
    EXPECT_EQ(row->visibleBtn(), nullptr);
}

TEST_F(FormInputs, ImageTitleButtonCentresItsPictureOnTopAndTitleOverAll) {
    auto button = View::make<quv::TzImgTitleButton>(Rect{0, 0, 80, 60});
    button->setImage(Image::placeholder({30, 20}));
    button->setTitle("活动");
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->center(), (Point{40, button->imageView()->frame().height() / 2}));
    EXPECT_EQ(button->imageView()->frame().y(), 0);
    EXPECT_EQ(button->titleLabel()->frame(), (Rect{0, 0, 80, 60}));
    EXPECT_EQ(button->titleLabel()->textAlignment(), TextAlignment::Center);
}

}  // namespace
