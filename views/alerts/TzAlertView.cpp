#include "views/alerts/TzAlertView.h"

#include "helpers/UIViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "views/alerts/AlertFade.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

TzAlertView::TzAlertView(const std::optional<std::string>& alertTitle, const std::optional<std::string>& alertMessage,
                         std::weak_ptr<TzAlertViewDelegate> alertDelegate,
                         const std::vector<ButtonDescription>& buttonTitlesColors)
    : title(alertTitle), message(alertMessage), delegate(std::move(alertDelegate)), buttons_(buttonTitlesColors) {
    setUserInteractionEnabled(true);
    setup();
}

TzAlertView::TzAlertView(const std::optional<std::string>& alertTitle, const std::optional<std::string>& alertMessage,
                         TwoButtons buttonCallback, std::function<void()> confirm, std::function<void()> cancel)
    : title(alertTitle),
      message(alertMessage),
      buttons_({{"确定", ButtonDescription::confirmColor()}, {"取消", ButtonDescription::cancelColor()}}),
      buttonCallback_(std::move(buttonCallback)),
      confirm_(std::move(confirm)),
      cancel_(std::move(cancel)) {
    setup();
}

TzAlertView::TzAlertView(const std::optional<std::string>& alertTitle, const std::optional<std::string>& alertMessage,
                         ThreeButtons buttonSaveback, std::function<void()> save, std::function<void()> nosave,
                         std::function<void()> cancel)
    : title(alertTitle),
      message(alertMessage),
      buttons_({{"保存", ButtonDescription::confirmColor()},
                {"不保存", ButtonDescription::cancelColor()},
                {"取消", ButtonDescription::cancelColor()}}),
      saveVariant_(true),
      buttonSaveback_(std::move(buttonSaveback)),
      cancel_(std::move(cancel)),
      save_(std::move(save)),
      nosave_(std::move(nosave)) {
    setup();
}

std::shared_ptr<platform::ui::Button> TzAlertView::getBtn(size_t index, double x, double y) {
    auto button = View::make<platform::ui::Button>(Rect{x, y, kButtonWidth, kButtonHeight});
    button->setBackgroundColor(buttons_[index].keyColor);
    button->setTitle(buttons_[index].keyTitle);
    button->setTitleColor(Color::white());
    button->setTitleColor(Color::systemBlue(), platform::ui::StateHighlighted);
    button->layer().setCornerRadius(4);
    button->titleLabel()->setFont(Font::system(13));
    button->setClipsToBounds(true);
    button->setTag(static_cast<int64_t>(index));
    // The buttons belong to this alert.
    button->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& c) { selectBtn(c); });
    addSubview(button);
    buttonViews_.push_back(button);
    return button;
}

void TzAlertView::setup() {
    const double W = platform::ui::Screen::main().bounds.width();
    setBackgroundColor(Color::white());
    layer().setBorderWidth(1);
    layer().setBorderColor(Color::lightGray());
    layer().setCornerRadius(6);
    setClipsToBounds(true);
    double height = 20;
    if (title) {
        titleLabel_ = View::make<platform::ui::Label>(Rect{20, 20, W - 90, 40});
        titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
        titleLabel_->setNumberOfLines(0);
        titleLabel_->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
        titleLabel_->setBackgroundColor(Color::white());
        titleLabel_->setText(*title);
        addSubview(titleLabel_);
        height = 40 + 20;
    }
    if (message) {
        messageLabel_ = View::make<platform::ui::Label>(Rect{20, height, W - 90, 0});
        messageLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
        messageLabel_->setFont(Font::system(13));
        messageLabel_->setNumberOfLines(0);
        messageLabel_->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
        messageLabel_->setBackgroundColor(Color::white());
        messageLabel_->setText(*message);
        platform::ui::Size fit = messageLabel_->sizeThatFits({W - 90, 0});
        messageLabel_->setFrame({20, height, fit.width, fit.height});
        addSubview(messageLabel_);
        height += fit.height + 20;
    }
    const double cx = (W - 50) / 2;
    switch (buttons_.size()) {
        case 1: {
            auto only = getBtn(0, cx - 30, height);
            if (buttonCallback_) buttonCallback_(*only, nullptr);
            break;
        }
        case 2: {
            auto first = getBtn(0, cx - 90, height);
            auto second = getBtn(1, cx + 30 * W / 320, height);
            if (buttonCallback_) buttonCallback_(*first, second.get());
            break;
        }
        case 3: {
            const double g = (W - 270) / 2;
            auto save = getBtn(0, 20, height);
            auto noSave = getBtn(1, 20 + 60 + g, height);
            auto cancel = getBtn(2, 20 + 2 * (60 + g), height);
            if (buttonSaveback_) buttonSaveback_(*save, *noSave, *cancel);
            break;
        }
        default:
            break;
    }
    setFrame({0, 0, W - 50, buttons_.empty() ? height : height + 55});
    dimming_ = View::make<platform::ui::Control>(platform::ui::Screen::main().bounds);
    dimming_->setBackgroundColor(Color::withRGBA(0.16, 0.17, 0.21, 0.3));
}

void TzAlertView::setCanCancelTouch(bool can) {
    canCancelTouch_ = can;
    if (!can || dismissAction_) return;
    setUserInteractionEnabled(true);
    dismissAction_ = true;
    dimming_->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { dismiss(); });
}

void TzAlertView::show() {
    if (auto key = platform::ui::Window::keyWindow()) showInView(*key);
}

void TzAlertView::showInView(platform::ui::View& view) {
    view.addSubview(dimming_);
    view.addSubview(sharedView());
    setCenter(view.bounds().center());
    if (messageLabel_) UIViewCategory::setUIViewCenter(*messageLabel_);
    fadeIn();
}

void TzAlertView::dismiss() {
    fadeOut();
}

void TzAlertView::selectBtn(platform::ui::Control& button) {
    auto keep = sharedView();
    const int64_t tag = button.tag();
    if (auto d = delegate.lock()) d->alertView(*this, tag);
    const std::function<void()>* callback = nullptr;
    if (saveVariant_) {
        callback = tag == 0 ? &save_ : tag == 1 ? &nosave_ : tag == 2 ? &cancel_ : nullptr;
    } else {
        callback = tag == 0 ? &confirm_ : tag == 1 ? &cancel_ : nullptr;
    }
    if (callback && *callback) (*callback)();
    dismiss();
}

void TzAlertView::fadeIn() {
    AlertFade::fadeIn(*this, kFadeInDuration);
}

void TzAlertView::fadeOut() {
    AlertFade::fadeOut(*this, dimming_, kFadeOutDuration);
}

}  // namespace quv
