// The digit-mask formatter of text fields, through a field typed into with
// the event layer: what the field shows and where the caret stands after
// typing, pasting, deleting next to a separator, editing in the middle and
// setting the text, and the bare digits it yields.
#include <gtest/gtest.h>

#include "platform/ui/DigitMaskFormatter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;

namespace {

class DigitMask : public quv::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        field = View::make<TextField>(Rect{20, 100, 280, 40});
        field->formatter = std::make_shared<DigitMaskFormatter>("***-****-****");
        window->addSubview(field);
        // Focus comes from this tap, so that typed text reaches the field. A failed ASSERT in
        // SetUp keeps the test body from running at all.
        ASSERT_TRUE(input.tap(*field));
    }
    std::shared_ptr<TextField> field;
};

TEST_F(DigitMask, TheFieldShowsTheDigitsThroughTheMask) {
    // The steps share one field and build on each other, so their order matters: each starts from
    // the text and caret the one before left. The caret counts separators too, which is why four
    // digits put it at 5.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::string shown;
        size_t caret;
    } steps[] = {
        {.name = "three digits, no separator yet",
         .act = [&] { input.typeEachCharacter("139"); },
         .shown = "139",
         .caret = 3},
        {.name = "the fourth brings the dash", .act = [&] { input.type("1"); }, .shown = "139-1", .caret = 5},
        {.name = "letters and spaces are dropped", .act = [&] { input.type("a 2b3"); }, .shown = "139-123", .caret = 7},
        {.name = "pasted past the mask is cut",
         .act = [&] { input.type("456789012"); },
         .shown = "139-1234-5678",
         .caret = 13},
        {.name = "a twelfth digit is refused", .act = [&] { input.type("9"); }, .shown = "139-1234-5678", .caret = 13},
        {.name = "backspace takes the last digit",
         .act = [&] { input.pressBackspace(1); },
         .shown = "139-1234-567",
         .caret = 12},
        {.name = "after the dash, backspace takes the digit before it",
         .act =
             [&] {
                 // Position 9 in "139-1234-567" is just after the second dash. Backspace skips the
                 // dash and removes the 4, the rest regroups, and the caret lands after the 3, at
                 // 7.
                 field->setSelectedRange({9, 0});
                 input.pressBackspace(1);
             },
         .shown = "139-1235-67",
         .caret = 7},
        {.name = "typed in the middle, the digits move along",
         .act =
             [&] {
                 // Position 3 is before the dash, yet the new digit belongs after it: the caret
                 // passes both the dash and the 0, to 5.
                 field->setSelectedRange({3, 0});
                 input.type("0");
             },
         .shown = "139-0123-567",
         .caret = 5},
        {.name = "a selection replaced",
         .act =
             [&] {
                 // The five selected characters "139-0" hold four digits. They give way to 1 and
                 // 8, and the six digits left over, 123567, follow.
                 field->setSelectedRange({0, 5});
                 input.type("18");
             },
         .shown = "181-2356-7",
         .caret = 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(field->text(), step.shown);
        EXPECT_EQ(field->selectedRange(), (Range{step.caret, 0}));
    }
    EXPECT_EQ(DigitMaskFormatter::digitsOf(field->text()), "18123567");
}

TEST_F(DigitMask, SetTextShowsItsDigitsAndOtherMasksWork) {
    // The country code is not treated specially. The 14 digits are 86139123456780, and the mask
    // keeps the first 11.
    field->setText("+86 139 1234 5678 0");
    EXPECT_EQ(field->text(), "861-3912-3456");
    // A separator appears only once a digit follows it, so no digits give an empty text and not
    // "(", and ") " waits for the fourth digit.
    struct Case {
        const char* mask;
        const char* digits;
        const char* shown;
    } cases[] = {
        {.mask = "(***) ***", .digits = "", .shown = ""},
        {.mask = "(***) ***", .digits = "12", .shown = "(12"},
        {.mask = "(***) ***", .digits = "1234567", .shown = "(123) 456"},
        {.mask = "****", .digits = "12345", .shown = "1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        DigitMaskFormatter formatter(c.mask);
        EXPECT_EQ(formatter.format(c.digits), c.shown);
    }
}

}  // namespace
