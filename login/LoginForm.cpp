/*
 * Holds the building blocks of login forms as free functions without state of their own. One group
 * makes the background, rows and buttons and reads or reports text; callers place the returned
 * rows and buttons in their own views. The other group checks and formats numbers and codes, and
 * includes the tests a text field delegate makes before an edit is applied. Those tests see the
 * text as it was before the edit, so they work out the result from the position, length and
 * replacement.
 */
#include "login/LoginForm.h"

#include <algorithm>
#include <cstdlib>

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "login/SmsCodeCountdown.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"

using platform::ui::Rect;

namespace quv::LoginForm {

// A height of exactly 480 selects the shorter image and any other height the taller one. Inserting
// at index 0 puts the image behind the views already there.
std::shared_ptr<platform::ui::ImageView> addBackground(platform::ui::View& view) {
    const Rect screen = platform::ui::Screen::main().bounds;
    auto background = platform::ui::View::make<platform::ui::ImageView>(Rect(0, 0, screen.width(), screen.height()));
    const char* name = screen.height() == 480 ? "login_bg_640_960" : "login_bg_640_1136";
    background->setImage(BaseHelperTheme::themeImageWithImageName(name));
    view.insertSubview(background, 0);
    return background;
}

// Parsing stops at the first character that is not a digit, so 6.1 counts as 6 and gives 44, while
// 10.2 counts as 10 and gives 64. Comparing the versions as text would put 10 before 7.
double formTop() {
    return std::strtol(TzDeviceHelper::sysVersion().c_str(), nullptr, 10) >= 7 ? 64 : 44;
}

double applicationFrameHeight() {
    return platform::ui::Screen::main().bounds.height() - platform::ui::Application::kStatusBarHeight;
}

std::shared_ptr<TzImageValueView> makeRow(const Rect& frame, const RowLook& look,
                                          const std::shared_ptr<platform::ui::TextFieldDelegate>& delegate) {
    auto row = platform::ui::View::make<TzImageValueView>(frame, platform::ui::Size{kIconSide, kIconSide});
    row->iconImgView()->setImage(BaseHelperTheme::themeImageWithImageName(look.icon));
    auto field = row->valueTextField();
    field->setPlaceholder(look.placeholder);
    field->delegate = delegate;
    if (look.phonePad) field->keyboardType = platform::ui::KeyboardType::PhonePad;
    if (look.secure) {
        field->setSecureTextEntry(true);
        // The row already ends the field at its edge, where the secure field used to be narrowed to.
        field->setClearButtonMode(platform::ui::ViewMode::Always);
    }
    return row;
}

// A row that has not been made yet reads as empty text.
std::string rowText(const std::shared_ptr<TzImageValueView>& row) {
    return row ? row->valueTextField()->text() : std::string();
}

void textPrompt(ProgressHudSlot& prompts, const std::string& text) {
    prompts.showProgressHud(text, false, true);
}

void titledPrompt(ProgressHudSlot& prompts, const std::string& title, const std::string& details) {
    prompts.showProgressHud(title, details, false, true);
}

std::shared_ptr<NbButton> makeButton(const Rect& frame, const std::string& title,
                                     const platform::ui::Color& background) {
    auto button = platform::ui::View::make<NbButton>(frame);
    button->layer().setCornerRadius(4);
    button->setTitle(title);
    button->setBackgroundColor(background);
    return button;
}

// The position is worked out from the row's frame, so the button belongs in the same parent view
// as the row, not inside it. A row at x 10 and y 100 with width 300 ends at 310 and puts the
// button at 227, 111.
std::shared_ptr<platform::ui::Button> makeCodeButton(const Rect& rowFrame, const std::string& title,
                                                     std::function<void()> action) {
    auto button = platform::ui::View::make<platform::ui::Button>(
        Rect(rowFrame.maxX() - 83, rowFrame.y() + 11, kCodeButtonWidth, kCodeButtonHeight));
    button->setBackgroundColor(SmsCodeCountdown::readyColor());
    button->layer().setCornerRadius(4);
    button->setTitle(title);
    button->titleLabel()->setFont(platform::ui::Font::system(14));
    button->addAction(platform::ui::TouchUpInside, [action = std::move(action)](platform::ui::Control&) {
        // Calling an empty std::function throws, so a button made without an action ignores the
        // tap.
        if (action) action();
    });
    return button;
}

// Strips the plain space and nothing else; tabs and wide spaces remain. It undoes the grouping
// that groupedNumberShouldChange puts in.
std::string withoutSpaces(const std::string& text) {
    std::string result = text;
    result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
    return result;
}

bool isMobileNumber(const std::string& text) {
    return BaseHelperShortTexts::isValidateMobile(text);
}

// The size counts bytes, so the length test comes cheaply before the look at the characters.
bool isElevenDigitNumber(const std::string& text) {
    return text.size() == 11 && NSStringCategory::isIntString(text);
}

// Anything but eleven digits comes back unchanged. A number already grouped with two spaces has 13
// bytes and is therefore not formatted again.
std::string groupedIfPhoneNumber(const std::string& text) {
    if (text.size() != 11 || !NSStringCategory::isDigit(text)) return text;
    return NSStringCategory::formatStringAsPhoneNumber(text);
}

// Decides on an edit of a phone number field that shows its digits in groups. Location and length
// are UTF-16 units, which is why the current length is measured in them too. A space is added just
// when text is typed at the very end of a finished group; edits in the middle and deletions pass
// without regrouping.
bool groupedNumberShouldChange(platform::ui::TextField& field, size_t location, size_t length,
                               const std::string& replacement) {
    const size_t current = platform::text::utf16Length(field.text());
    if ((location == kFirstGroupEnd || location == kSecondGroupEnd) && !replacement.empty() && length == 0 &&
        location == current) {
        // The space goes in before the typed text, and the caret after both.
        field.setText(field.text() + " " + replacement);
        // The text has already been set with the new characters, so letting the edit through would
        // insert them twice.
        return false;
    }
    // Typing at the end of a full field is refused, while a backspace there starts one position
    // earlier and is let through.
    if (location >= kGroupedLength) return current < kGroupedLength;
    return true;
}

bool codeFieldShouldChange(const platform::ui::TextField& field, size_t location, size_t length,
                           const std::string& replacement) {
    const size_t current = platform::text::utf16Length(field.text());
    // Rejects ranges outside the text before any subtraction. With unsigned values, current -
    // length would otherwise wrap to a huge number; testing length against current - location also
    // avoids an overflowing sum.
    if (location > current || length > current - location) return false;
    // Tests the length after the edit: replacing 2 of 4 characters with 3 gives 4 - 2 + 3 = 5.
    return current - length + platform::text::utf16Length(replacement) <= kMaxCodeLength;
}

// Tells whether the pending edit leaves exactly the picture code in the field. With abc typed and
// d arriving at position 3, abcd is compared; with abcde and the fifth character deleted at
// position 4, the first four are. Edits at other positions give false, and the comparison is
// case-sensitive.
bool pictureCodeCompletedBy(const std::string& fieldText, const std::string& code, size_t location,
                            const std::string& replacement) {
    if (location == 3 && !replacement.empty()) return fieldText + replacement == code;
    if (location == 4 && replacement.empty()) return platform::text::substringUtf16(fieldText, {0, 4}) == code;
    return false;
}

}  // namespace quv::LoginForm
