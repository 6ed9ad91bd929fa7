#pragma once
// A modal popup over a dimmed background that covers the frontmost normal
// window: a box with an optional title, a column of attributed content
// lines in a scroll area and a row of buttons in a 105-point band at its
// bottom. The box comes in from the side its theme names (or fades in
// place) over 1 s and leaves the same way or the opposite way over 0.5 s.
// Button 0 runs the cancel block and closes; button 1 runs the confirm
// block and closes only when it answers true. A tap on the dimmed
// background closes it when the theme allows.
//
// The box is laid out by frames: centred on the popup with the style
// offsets, the title across its top, the lines stacked with the theme's
// padding inside the insets, the buttons side by side in the band.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Label;
class ScrollView;
class Window;
}  // namespace platform::ui

namespace quv {

class PopupView;

class TzPopupTheme {
public:
    // A new theme with the default values below.
    static std::shared_ptr<TzPopupTheme> defaultTheme();

    platform::ui::Color backgroundColor = platform::ui::Color::white();
    double cornerRadius = 6;
    // The buttons' background and height.
    platform::ui::Color buttonBackgroundColor = platform::ui::Color::white();
    double buttonHeight = 44;
    double buttonCornerRadius = 6;
    platform::ui::EdgeInsets popupContentInsets{10, 10, 10, 10};
    // The box's offsets change only for style 0.
    unsigned popupStyle = 0;
    // 1 from the top, 2 from the bottom, 3 from the left, 4 from the right,
    // any other in place.
    int64_t presentationStyle = 2;
    bool dismissesOppositeDirection = false;
    // Kept; the popup does not read it.
    int64_t maskType = 2;
    bool shouldDismissOnBackgroundTouch = true;
    double contentVerticalPadding = 12;
};

// Optional calls about presentation and dismissal.
class TzPopupControllerDelegate {
public:
    virtual ~TzPopupControllerDelegate() = default;
    virtual void popupControllerWillPresent(PopupView&) {}
    virtual void popupControllerDidPresent(PopupView&) {}
    virtual void popupControllerWillDismissWithButtonTitle(PopupView&, const std::optional<std::string>&) {}
    virtual void popupControllerDidDismissWithButtonTitle(PopupView&, const std::optional<std::string>&) {}
};

class PopupView : public platform::ui::View {
public:
    // A content line: only attributed texts are shown.
    using Content = std::variant<std::string, platform::ui::AttributedString>;

    static constexpr double kButtonBand = 105;
    static constexpr double kBoxMargin = 30;

    // Without button titles there are two buttons "确定" in white on the
    // theme colour. The popup covers the frontmost normal-level window.
    PopupView(std::optional<std::string> title, std::vector<Content> contents,
              std::vector<platform::ui::AttributedString> buttonTitles);
    ~PopupView() override;

    const std::optional<std::string>& popupTitle() const { return title_; }
    const std::vector<Content>& contents() const { return contents_; }
    const std::vector<platform::ui::AttributedString>& buttonTitles() const { return buttonTitles_; }
    // Run by button 1; true lets the popup close.
    std::function<bool()> confirmBlock;
    // Run by button 0.
    std::function<void()> cancelBlock;
    // Every style value; the default theme when none is set at presentation.
    std::shared_ptr<TzPopupTheme> theme;
    std::weak_ptr<TzPopupControllerDelegate> delegate;

    // The box, its scroll area and the lines' container (while presented).
    std::shared_ptr<platform::ui::View> maskView() const { return box_; }
    std::shared_ptr<platform::ui::ScrollView> scroll() const { return scroll_; }
    std::shared_ptr<platform::ui::View> contentView() const { return content_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    std::vector<std::shared_ptr<platform::ui::Button>> buttons() const { return buttons_; }
    std::shared_ptr<platform::ui::Window> applicationKeyWindow() const { return window_.lock(); }
    // The box's offset from the popup's centre (the style routines set it).
    platform::ui::Point boxOffset() const { return offset_; }

    // Always animates (1 s, easing in), whatever the flag.
    void presentPopupControllerAnimated(bool animated);
    void dismissPopupControllerAnimated(bool animated);
    // 0.5 s easing out when animated; at once otherwise.
    void dismissPopupControllerAnimated(bool animated, const std::optional<std::string>& buttonTitle);
    void actionButtonPressed(platform::ui::Control& button);

    // A label of any number of lines: the attributed text, or else the text
    // in the system font 14 in the theme colour, centred.
    std::shared_ptr<platform::ui::Label> multilineLabelWithAttributedString(
        const std::optional<platform::ui::AttributedString>& attributed, const std::string& text) const;
    // A plain button with that title and the theme's button corner radius.
    std::shared_ptr<platform::ui::Button> buttonWithAttributedTitle(const platform::ui::AttributedString& title) const;

    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void layoutSubviews() override;

private:
    const TzPopupTheme& style() const;
    void setUpPopup();
    void setOriginConstraints();
    void setPresentedConstraints();
    void setDismissedConstraints();
    void setOffsets(double x, double y);
    void layoutBox();

    std::optional<std::string> title_;
    std::vector<Content> contents_;
    std::vector<platform::ui::AttributedString> buttonTitles_;
    std::weak_ptr<platform::ui::Window> window_;
    std::shared_ptr<platform::ui::View> box_;
    std::shared_ptr<platform::ui::View> separator_;
    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<platform::ui::View> content_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::vector<std::shared_ptr<platform::ui::Label>> lines_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    platform::ui::Point offset_;
};

}  // namespace quv
