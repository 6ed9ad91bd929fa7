#include "views/alerts/TzPopView.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

TzPopView::TzPopView(const std::string& title, const std::string& content, bool isShowCancelButton)
    : View(platform::ui::Screen::main().bounds),
      title_(title),
      content_(content),
      isShowCancelButton_(isShowCancelButton) {
    const Rect screen = platform::ui::Screen::main().bounds;
    const double W = screen.width(), H = screen.height();
    setBackgroundColor(Color::withWhite(0, 0.5));

    contentViewFrame_ = {25, H, W - 50, H - 200};
    contentView_ = View::make<View>(contentViewFrame_);
    contentView_->setBackgroundColor(Color::white());
    contentView_->layer().setCornerRadius(4);
    contentView_->setClipsToBounds(true);
    addSubview(contentView_);
    const double cw = contentViewFrame_.width(), ch = contentViewFrame_.height();

    titleLabel_ = View::make<platform::ui::Label>(Rect{10, 0, cw - 20, 35});
    titleLabel_->setTextColor(BaseHelperTheme::currentThemeColor());
    titleLabel_->setFont(Font::boldSystem(16));
    titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    titleLabel_->setText(title_);
    contentView_->addSubview(titleLabel_);
    auto separator = View::make<View>(Rect{0, 35, cw, 1});
    separator->setBackgroundColor(Color::withRGB255(240, 241, 242));
    contentView_->addSubview(separator);

    contentTextView_ = View::make<platform::ui::TextView>(Rect{10, 46, cw - 20, ch - 100});
    contentTextView_->setFont(Font::system(15));
    contentTextView_->setText(content_);
    contentTextView_->setEditable(false);
    contentView_->addSubview(contentTextView_);

    const double buttonY = contentTextView_->frame().maxY() + 9.5;
    buttonPaddingLeft_ = (cw - 2 * kButtonWidth) / 3;
    auto action = [this](platform::ui::Control& c) { actionButtonPressed(c); };
    double confirmX = (cw - kButtonWidth) / 2;
    if (isShowCancelButton_) {
        cancleButton_ = View::make<platform::ui::Button>(Rect{buttonPaddingLeft_, buttonY, kButtonWidth, 35});
        cancleButton_->setBackgroundColor(Color::withWhite(0.8));
        cancleButton_->setTitle("取消");
        cancleButton_->titleLabel()->setFont(Font::system(15));
        cancleButton_->layer().setCornerRadius(4);
        cancleButton_->addAction(platform::ui::TouchUpInside, action);
        contentView_->addSubview(cancleButton_);
        confirmX = cancleButton_->frame().maxX() + buttonPaddingLeft_;
    }
    confirmButton_ = View::make<platform::ui::Button>(Rect{confirmX, buttonY, kButtonWidth, 35});
    confirmButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    confirmButton_->setTitle("确定");
    confirmButton_->setTitleColor(Color::white());
    confirmButton_->titleLabel()->setFont(Font::system(15));
    confirmButton_->layer().setCornerRadius(4);
    confirmButton_->addAction(platform::ui::TouchUpInside, action);
    contentView_->addSubview(confirmButton_);
}

std::shared_ptr<TzPopView> TzPopView::make(const std::string& title, const std::string& content,
                                           bool isShowCancelButton) {
    auto view = View::make<TzPopView>(title, content, isShowCancelButton);
    if (auto key = platform::ui::Window::keyWindow()) key->addSubview(view);
    return view;
}

void TzPopView::show() {
    auto self = std::static_pointer_cast<TzPopView>(sharedView());
    Rect shown = contentView_->frame();
    shown.origin.y = kShownY;
    View::animate(
        kShowDuration, platform::Duration(0), {.curve = platform::ui::AnimationCurve::EaseIn},
        [this, shown] { contentView_->setFrame(shown); },
        [self](bool) {
            if (self->delegate) self->delegate->popupControllerDidPresent(*self);
        });
}

void TzPopView::dismiss() {
    auto self = std::static_pointer_cast<TzPopView>(sharedView());
    View::animate(
        kDismissDuration, platform::Duration(0), {.curve = platform::ui::AnimationCurve::EaseOut},
        [this] { contentView_->setFrame(contentViewFrame_); }, [self](bool) { self->removeFromSuperview(); });
}

void TzPopView::actionButtonPressed(platform::ui::Control& button) {
    if (&button == cancleButton_.get()) {
        if (cancelBlock) cancelBlock();
        dismiss();
        return;
    }
    if (confirmBlock && confirmBlock()) dismiss();
}

}  // namespace quv
