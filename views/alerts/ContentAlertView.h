#pragma once
// Two more modal alerts over a dimming layer on the key window.
//
// ContentAlertView shows a title, a one-line detail, a read-only message box,
// a grey line of bottom tips and a row of buttons, filled (style 0) or plain
// with separator lines (style 1). A button tells the delegate and then
// closes the alert, but only for a delegate that handles the call; a tap on
// the dimming layer always closes it. A single filled button is centred.
//
// CustomAlertView shows an attributed title, a blue message and a row of a
// cancel button and one other; several other titles (or one without a
// cancel title) get a full-width 44-point row each, reporting the title's
// place in the list, above the cancel row when there is one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Text.h"
#include "views/alerts/ButtonDescription.h"

namespace platform::ui {
class Button;
class Label;
class TextView;
}  // namespace platform::ui

namespace quv {

class ContentAlertView;

class ContentAlertViewDelegate {
public:
    virtual ~ContentAlertViewDelegate() = default;
    // Answers whether this delegate handles the call; the default does not,
    // and the alert then stays open.
    virtual bool contentAlertView(ContentAlertView&, uint64_t /*didSelectedIndex*/) { return false; }
};

class ContentAlertView : public platform::ui::View {
public:
    static constexpr platform::Duration kFadeInDuration{350};
    static constexpr platform::Duration kFadeOutDuration{250};

    // The frame given is replaced by the layout.
    ContentAlertView(const platform::ui::Rect& frame, const std::optional<std::string>& title,
                     const std::optional<std::string>& detail, const std::optional<std::string>& message,
                     const std::optional<std::string>& bottomTips, std::weak_ptr<ContentAlertViewDelegate> delegate,
                     int32_t bottomBtnStyle, const std::vector<ButtonDescription>& buttonTitlesColors);
    ContentAlertView(const platform::ui::Rect& frame, const std::optional<std::string>& title,
                     const std::optional<std::string>& detail, const std::optional<std::string>& message,
                     const std::optional<std::string>& bottomTips, std::weak_ptr<ContentAlertViewDelegate> delegate,
                     const std::vector<ButtonDescription>& buttonTitlesColors)
        : ContentAlertView(frame, title, detail, message, bottomTips, std::move(delegate), 0, buttonTitlesColors) {}
    ContentAlertView(const platform::ui::Rect& frame, const std::optional<std::string>& title,
                     const std::optional<std::string>& detail, const std::optional<std::string>& message,
                     std::weak_ptr<ContentAlertViewDelegate> delegate,
                     const std::vector<ButtonDescription>& buttonTitlesColors)
        : ContentAlertView(frame, title, detail, message, std::nullopt, std::move(delegate), 0, buttonTitlesColors) {}

    std::optional<std::string> title, detail, message, bottomTips;
    std::weak_ptr<ContentAlertViewDelegate> delegate;
    int32_t style() const { return style_; }

    void show();
    void dismiss();
    void buttonClick(platform::ui::Control& button);

    std::shared_ptr<platform::ui::Control> dimmingLayer() const { return dimming_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttonViews_; }
    std::shared_ptr<platform::ui::TextView> messageView() const { return messageView_; }
    // The separator lines of the plain style.
    const std::vector<std::shared_ptr<platform::ui::View>>& lines() const { return lines_; }

private:
    void createUI();

    int32_t style_ = 0;
    std::vector<ButtonDescription> buttons_;
    std::shared_ptr<platform::ui::Control> dimming_;
    std::shared_ptr<platform::ui::TextView> messageView_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttonViews_;
    std::vector<std::shared_ptr<platform::ui::View>> lines_;
};

class CustomAlertView;

class CustomAlertViewDelegate {
public:
    virtual ~CustomAlertViewDelegate() = default;
    virtual void customerAlertView(CustomAlertView&, int64_t clickedButtonAtIndex) = 0;
    virtual void customerAlertViewCancel(CustomAlertView&) = 0;
};

class CustomAlertView : public platform::ui::View {
public:
    static constexpr double kRowHeight = 44;

    CustomAlertView(const std::optional<std::string>& title,
                    const std::optional<platform::ui::AttributedString>& titleAttibutedString,
                    const std::optional<std::string>& message, const std::optional<std::string>& cancelButtonTitle,
                    const std::vector<std::string>& otherButtonTitles);

    std::optional<std::string> alertTitle;
    std::optional<platform::ui::AttributedString> alertTitleAttibutedString;
    std::optional<std::string> alertMessage;
    std::optional<std::string> cancelTitle;
    std::vector<std::string> otherTitles;
    std::weak_ptr<CustomAlertViewDelegate> delegate;

    std::shared_ptr<platform::ui::View> baseView() const { return baseView_; }
    std::shared_ptr<platform::ui::View> contentView() const { return contentView_; }
    std::shared_ptr<platform::ui::Button> cancelButton() const { return cancelButton_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& otherButtons() const { return otherButtons_; }

    void showAlert();
    void dismissAlert();
    void cancelBtnAction();
    void btnClick(platform::ui::Control& button);
    static platform::ui::Size getSizeString(const std::string& text, const platform::ui::Font& font,
                                            double contentWidth, double contentHight);

private:
    std::shared_ptr<platform::ui::Button> rowButton(const platform::ui::Rect& frame, const std::string& title);

    std::shared_ptr<platform::ui::View> baseView_, contentView_;
    std::shared_ptr<platform::ui::Button> cancelButton_;
    std::vector<std::shared_ptr<platform::ui::Button>> otherButtons_;
};

}  // namespace quv
