#include "views/alerts/WeChatActionSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

WeChatActionSheet::WeChatActionSheet(const std::optional<std::string>& title,
                                     std::shared_ptr<WeChatActionSheetDelegate> delegate,
                                     const std::optional<std::string>& cancelButtonTitle,
                                     const std::optional<std::string>& destructiveButtonTitle,
                                     const std::vector<std::string>& otherButtonTitles)
    : ActionSheet(std::nullopt, {}, std::nullopt, std::nullopt, {}), sheetDelegate(std::move(delegate)) {
    // The base's own panels are not used.
    for (const auto& sub : std::vector(subviews())) sub->removeFromSuperview();
    setFrame(platform::ui::Screen::main().bounds);
    setBackgroundColor(Color::withWhite(0, 0.4));
    creatButtonsWithTitle(title, cancelButtonTitle, destructiveButtonTitle, otherButtonTitles);
}

void WeChatActionSheet::creatTitleLabelWith(const std::string& title) {
    auto label = View::make<platform::ui::Label>(Rect{30, 15, kButtonWidth, 35});
    label->setBackgroundColor(Color::clear());
    label->setTextColor(Color::white());
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->setNumberOfLines(2);
    label->setFont(Font::named("Helvetica-Bold", 14));
    label->setText(title);
    panel_->addSubview(label);
}

std::shared_ptr<platform::ui::Button> WeChatActionSheet::creatButton(const std::string& title, double y) {
    auto button = View::make<platform::ui::Button>(Rect{30, y, kButtonWidth, kButtonHeight});
    button->layer().setCornerRadius(5);
    button->layer().setBorderWidth(0.5);
    button->layer().setBorderColor(Color::withWhite(0, 0.8));
    button->titleLabel()->setFont(Font::named("HelveticaNeue-Bold", 18));
    button->setTitle(title);
    button->setTitleColor(Color::lightGray(), platform::ui::StateHighlighted);
    button->setTag(nextIndex_++);
    // The buttons belong to this sheet.
    button->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& c) { clickOnButtonWith(c); });
    panel_->addSubview(button);
    sheetButtons_.push_back(button);
    return button;
}

void WeChatActionSheet::creatButtonsWithTitle(const std::optional<std::string>& title,
                                              const std::optional<std::string>& cancel,
                                              const std::optional<std::string>& destructive,
                                              const std::vector<std::string>& others) {
    const Rect screen = platform::ui::Screen::main().bounds;
    const double S = screen.width(), H = screen.height();
    double h = 0;
    panel_ = View::make<View>(Rect{0, H, S, 0});
    panel_->setBackgroundColor(Color::withWhite(106.0 / 255.0, 0.8));
    panel_->addGestureRecognizer(
        std::make_shared<platform::ui::TapGestureRecognizer>([this](platform::ui::GestureRecognizer& g) {
            if (g.state() == platform::ui::GestureRecognized) tappedBackGroundView();
        }));
    addSubview(panel_);
    if (title) {
        hadTitle_ = true;
        creatTitleLabelWith(*title);
        h += 30 + 35;
    }
    const bool othersFollow = !others.empty();
    if (destructive) {
        hadDestructive_ = true;
        auto button = creatButton(*destructive, 20);
        button->setBackgroundColor(Color::withRGB255(185, 45, 39));
        button->setTitleColor(Color::white());
        if (hadTitle_) {
            button->setFrame({30, h, kButtonWidth, kButtonHeight});
            h += 40 + (othersFollow ? 10 : 20);
        } else {
            h += 40 + (othersFollow ? 30 : 40);
        }
    }
    if (othersFollow) {
        hadOthers_ = true;
        for (size_t position = 0; position < others.size(); ++position) {
            const bool last = position + 1 == others.size();
            auto button = creatButton(others[position], 50.0 * static_cast<double>(position) + 20);
            button->setBackgroundColor(Color::white());
            button->setTitleColor(Color::black());
            if (!hadTitle_ && !hadDestructive_) {
                h += 40 + (last ? 40 : 10);
            } else {
                button->setFrame({30, h, kButtonWidth, kButtonHeight});
                h += 40 + (last ? 20 : 10);
            }
        }
    }
    if (cancel) {
        hadCancel_ = true;
        auto button = creatButton(*cancel, 20);
        button->setBackgroundColor(Color::withRGB255(53, 53, 53));
        button->setTitleColor(Color::white());
        if (!hadTitle_ && !hadDestructive_ && !hadOthers_) {
            h += 40 + 40;
        } else {
            button->setFrame({30, h, kButtonWidth, kButtonHeight});
            h += 40 + 20;
        }
    }
    sheetHeight_ = h;
    View::animate(kSlideDuration, [&] { panel_->setFrame({0, H - h, S, h}); });
}

std::shared_ptr<platform::ui::Button> WeChatActionSheet::sheetButton(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(sheetButtons_.size())) return nullptr;
    return sheetButtons_[static_cast<size_t>(index)];
}

void WeChatActionSheet::showInView(platform::ui::View&) {
    auto key = platform::ui::Window::keyWindow();
    if (!key) return;
    auto root = key->rootViewController();
    std::shared_ptr<View> host = root ? root->view() : std::static_pointer_cast<View>(key);
    host->addSubview(sharedView());
}

void WeChatActionSheet::clickOnButtonWith(platform::ui::Control& button) {
    auto keep = sharedView();
    currentSelectedIndex_ = button.tag();
    if (hadDestructive_ && sheetDelegate && currentSelectedIndex_ == 0) sheetDelegate->didClickOnDestructiveButton();
    if (hadCancel_ && sheetDelegate && currentSelectedIndex_ == nextIndex_ - 1) sheetDelegate->didClickOnCancelButton();
    if (sheetDelegate) sheetDelegate->didClickOnButtonIndex(currentSelectedIndex_);
    tappedCancel();
}

void WeChatActionSheet::tappedCancel() {
    auto self = std::static_pointer_cast<WeChatActionSheet>(sharedView());
    const Rect screen = platform::ui::Screen::main().bounds;
    View::animate(
        kSlideDuration,
        [&] {
            panel_->setFrame({0, screen.height(), screen.width(), 0});
            setAlpha(0);
        },
        [self](bool) {
            if (self->sheetDelegate)
                self->sheetDelegate->actionSheetDidDismissAtButtonIndex(self->currentSelectedIndex_);
            self->removeFromSuperview();
        });
}

void WeChatActionSheet::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    if (touches.empty()) return;
    // Touches on the panel reach here too; only those outside it dismiss.
    if (!panel_->frame().contains(touches.front()->locationInView(this))) tappedCancel();
}

}  // namespace quv
