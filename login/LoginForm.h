#pragma once
// What the login screens share: the full-screen background picture, the
// bordered icon-and-field rows and the wide buttons of their forms, the
// first row's height on the larger phones, and the mobile-number typing and
// reading rules (the 3-4-4 grouping of one edition). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Button;
class ImageView;
class TextField;
class TextFieldDelegate;
class View;
}  // namespace platform::ui

namespace quv {

class NbButton;
class ProgressHudSlot;
class TzImageValueView;

namespace LoginForm {

constexpr double kRowHeight = 50;
constexpr double kIconSide = 20;
// Where the number grouping puts its spaces, and the longest grouped number.
constexpr size_t kFirstGroupEnd = 3;
constexpr size_t kSecondGroupEnd = 8;
constexpr size_t kGroupedLength = 13;

// The background picture as large as the screen, added first to the view:
// "login_bg_640_960" on a screen 480 points high, "login_bg_640_1136" otherwise.
std::shared_ptr<platform::ui::ImageView> addBackground(platform::ui::View& view);
// The top of the forms drawn under a bar: 64 on system version 7 or later, 44 before.
double formTop();
// The height of the application's frame (the screen less the status bar).
double applicationFrameHeight();

struct RowLook {
    std::string icon;
    std::string placeholder;
    bool secure = false;
    bool phonePad = false;
};
// A row 50 high with a 20 x 20 icon (the theme image of the name); a secure
// row always shows its clear button and its field is 20 points narrower.
std::shared_ptr<TzImageValueView> makeRow(const platform::ui::Rect& frame, const RowLook& look,
                                          const std::shared_ptr<platform::ui::TextFieldDelegate>& delegate);
// The get-code buttons' size.
constexpr double kCodeButtonWidth = 77;
constexpr double kCodeButtonHeight = 27;
// A get-code button at the right of a row (x = screen width - 83, 11 below
// the row's top): orange, corner radius 4, the title in system font 14, the
// action on touch-up inside.
std::shared_ptr<platform::ui::Button> makeCodeButton(const platform::ui::Rect& rowFrame, const std::string& title,
                                                     std::function<void()> action);

// The row's field text ("" without a row).
std::string rowText(const std::shared_ptr<TzImageValueView>& row);
// The window prompt of a text without a spinner that hides by itself,
// shown as one of the screen's prompts (its ProgressHudSlot).
void textPrompt(ProgressHudSlot& prompts, const std::string& text);
// The same with a title above the text.
void titledPrompt(ProgressHudSlot& prompts, const std::string& title, const std::string& details);

// A wide button with corner radius 4 and that title and background.
std::shared_ptr<NbButton> makeButton(const platform::ui::Rect& frame, const std::string& title,
                                     const platform::ui::Color& background);

// The text without any space.
std::string withoutSpaces(const std::string& text);
// Whether the text is a mobile number: one followed by ten digits.
bool isMobileNumber(const std::string& text);
// Exactly eleven digits shown in groups of 3, 4 and 4; anything else as it is.
std::string groupedIfPhoneNumber(const std::string& text);
// Whether the text is exactly eleven characters that read as one integer.
bool isElevenDigitNumber(const std::string& text);

// The grouping typing rule of a number field: a change at location 3 or 8
// that adds text gets a space before it; a change at 13 or later is taken
// only while the text is shorter than 13. Answers whether the field should
// apply the change itself (false when the rule applied it, or refused it).
bool groupedNumberShouldChange(platform::ui::TextField& field, size_t location, size_t length,
                               const std::string& replacement);

// SMS-code fields take at most this many characters (UTF-16 units): a
// change reaching past the end of the text is refused, and so is one that
// would make the text longer.
constexpr size_t kMaxCodeLength = 10;
bool codeFieldShouldChange(const platform::ui::TextField& field, size_t location, size_t length,
                           const std::string& replacement);
// Whether a change of the picture-code field completes the drawn code: the
// fourth character typed at location 3 makes the text the code, or the
// character at location 4 is deleted while the first four are the code.
bool pictureCodeCompletedBy(const std::string& fieldText, const std::string& code, size_t location,
                            const std::string& replacement);

}  // namespace LoginForm
}  // namespace quv
