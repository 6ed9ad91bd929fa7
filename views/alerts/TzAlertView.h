#pragma once
// The product's own modal alert: a white rounded box with an optional title,
// a message and one to three coloured buttons over a dimming layer as large
// as the screen, which takes every touch. Made with a list of button
// descriptions and a delegate, as a confirm/cancel pair with a callback per
// button, or as a save / don't-save / cancel triple. A button tells the
// delegate, runs its callback and fades the alert out; with canCancelTouch a
// tap on the dimming layer fades it out too. A list of four or more
// descriptions gets no buttons (only canCancelTouch can close that alert).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "views/alerts/ButtonDescription.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class TzAlertView;

// Every call is optional.
class TzAlertViewDelegate {
public:
    virtual ~TzAlertViewDelegate() = default;
    virtual void alertView(TzAlertView&, int64_t /*didSelectedIndex*/) {}
    // Never asked: button colours come from the descriptions.
    virtual std::optional<platform::ui::Color> colorForIndexBtn(TzAlertView&, int64_t) { return std::nullopt; }
};

class TzAlertView : public platform::ui::View {
public:
    using TwoButtons = std::function<void(platform::ui::Button& first, platform::ui::Button* second)>;
    using ThreeButtons =
        std::function<void(platform::ui::Button& save, platform::ui::Button& noSave, platform::ui::Button& cancel)>;

    static constexpr double kButtonWidth = 60;
    static constexpr double kButtonHeight = 35;
    static constexpr platform::Duration kFadeInDuration{350};
    static constexpr platform::Duration kFadeOutDuration{250};

    TzAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                std::weak_ptr<TzAlertViewDelegate> delegate, const std::vector<ButtonDescription>& buttonTitlesColors);
    // "确定" and "取消".
    TzAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                TwoButtons buttonCallback, std::function<void()> confirm, std::function<void()> cancel);
    // "保存", "不保存" and "取消".
    TzAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                ThreeButtons buttonSaveback, std::function<void()> save, std::function<void()> nosave,
                std::function<void()> cancel);

    std::optional<std::string> title;
    std::optional<std::string> message;
    // Free text a caller keeps with the alert; never shown.
    std::string content;
    std::weak_ptr<TzAlertViewDelegate> delegate;

    bool canCancelTouch() const { return canCancelTouch_; }
    // YES lets a tap on the dimming layer close the alert (set after making it).
    void setCanCancelTouch(bool can);

    void show();
    void showInView(platform::ui::View& view);
    void dismiss();
    void selectBtn(platform::ui::Control& button);

    std::shared_ptr<platform::ui::Control> dimmingLayer() const { return dimming_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<platform::ui::Label> messageLabel() const { return messageLabel_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttonViews_; }

private:
    void setup();
    std::shared_ptr<platform::ui::Button> getBtn(size_t index, double x, double y);
    void fadeIn();
    void fadeOut();

    std::vector<ButtonDescription> buttons_;
    bool saveVariant_ = false;
    bool canCancelTouch_ = false;
    bool dismissAction_ = false;
    TwoButtons buttonCallback_;
    ThreeButtons buttonSaveback_;
    std::function<void()> confirm_, cancel_, save_, nosave_;
    std::shared_ptr<platform::ui::Control> dimming_;
    std::shared_ptr<platform::ui::Label> titleLabel_, messageLabel_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttonViews_;
};

}  // namespace quv
