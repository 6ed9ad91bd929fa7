/*
 * Builds the whole tag panel at construction and puts it on screen only later. The panel is sized
 * from the number of texts, then filled with its controls; the dimming layer is made at the same
 * time but stays out of the view tree until show places it under the panel. Each tag button
 * carries its index as its tag, which is what the select block receives. Taps on a tag, the close
 * button and the dimming layer all end in dismiss, which fades the panel and then takes both views
 * down.
 */
#include "circles/QuvTopicSelector.h"

#include <cmath>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;

QuvTopicSelector::QuvTopicSelector(std::vector<std::string> items, SelectBlock selectBlock)
    : items_(std::move(items)), selectBlock_(std::move(selectBlock)) {
    setupUI();
}

void QuvTopicSelector::setupUI() {
    const double w = ui::Screen::main().bounds.width();
    // The cast keeps the fraction for ceil: 5 texts give 1.25, so 2 rows and a height of 2 * 40 +
    // 50 = 130. An integer division would lose the second row.
    const double rows = std::ceil(static_cast<double>(items_.size()) / 4);
    setFrame({10, 0, w - 20, rows * 40 + 50});
    setBackgroundColor(ui::Color::white());
    layer().setCornerRadius(8);
    setClipsToBounds(true);
    // Has to follow setFrame, because the close button's place is taken from the frame's width.
    setupContent();
}

void QuvTopicSelector::setupContent() {
    title_ = View::make<ui::Label>(ui::Rect{10, 20, 120, 20});
    title_->setText(kTitle);
    title_->setTextColor(ui::Color::black());
    title_->setFont(ui::Font::system(13));
    addSubview(title_);

    QuvTopicSelector* self = this;
    close_ = NbButton::buttonWithFrame(ui::Rect{frame().width() - 30, -10, 40, 40}, 0, [self] { self->dismiss(); });
    close_->setImage(BaseHelperTheme::themeImageWithImageName("circle_delete_btn"));
    close_->setImageEdgeInsets({5, 5, 5, 5});
    addSubview(close_);

    overlay_ = View::make<ui::Control>(ui::Screen::main().bounds);
    overlay_->setBackgroundColor(ui::Color::withRGBA(0.16, 0.17, 0.21, 0.3));
    overlay_->addAction(ui::TouchUpInside, [self](ui::Control&) { self->dismiss(); });

    const double top = title_->frame().maxY() + 10;
    // Column and row come from the index: with top at 50, index 5 gets column 1 and row 1, so x =
    // 75 and y = 90.
    for (size_t i = 0; i < items_.size(); ++i) {
        auto button = View::make<ui::Button>(
            ui::Rect{10 + 65.0 * static_cast<double>(i % 4), top + 40.0 * static_cast<double>(i / 4), 60, 30});
        button->setTitle(items_[i]);
        button->setTitleColor(ui::Color::black());
        button->setTitleEdgeInsets({10, 5, 10, 5});
        button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        button->layer().setCornerRadius(4);
        button->setClipsToBounds(true);
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(ui::Color::lightGray());
        button->setTag(static_cast<int64_t>(i));
        button->addAction(ui::TouchUpInside, [self](ui::Control& sender) { self->tagTapped(sender); });
        addSubview(button);
        buttons_.push_back(button);
    }
}

void QuvTopicSelector::tagTapped(ui::Control& button) {
    // The block may be empty; the tap then just colours the tag and closes the panel.
    if (selectBlock_) selectBlock_(static_cast<uint64_t>(button.tag()));
    button.setBackgroundColor(BaseHelperTheme::currentThemeColor());
    dismiss();
}

void QuvTopicSelector::show() {
    auto window = ui::Window::keyWindow();
    if (!window) return;
    window->addSubview(overlay_);
    window->addSubview(sharedView());
    const ui::Rect bounds = window->bounds();
    setCenter({bounds.width() / 2, bounds.height() / 2});
    // The starting state is set outside the animation, which then runs from here to full size and
    // opacity.
    setTransform(ui::AffineTransform::makeScale(1.2, 1.2));
    setAlpha(0);
    auto panel = sharedView();
    View::animate(kShowDuration, [panel] {
        panel->setTransform(ui::AffineTransform::identity());
        panel->setAlpha(1);
    });
}

void QuvTopicSelector::dismiss() {
    // Both blocks below hold this strong pointer, so the panel lives until its fade has ended even
    // if its owner lets go of it.
    auto panel = std::static_pointer_cast<QuvTopicSelector>(sharedView());
    if (!panel) return;
    View::animate(
        kDismissDuration,
        [panel] {
            panel->setTransform(ui::AffineTransform::makeScale(1.2, 1.2));
            panel->setAlpha(0);
        },
        [panel](bool finished) {
            // An interrupted fade leaves both views where they are.
            if (!finished) return;
            panel->overlay_->removeFromSuperview();
            panel->removeFromSuperview();
        });
}

// Changes x alone: a panel 300 wide in a superview 320 wide gets x = 10. Without a superview
// nothing changes.
void QuvTopicSelector::setUIViewCenter() {
    if (!superview()) return;
    ui::Rect frame = this->frame();
    frame.origin.x = (superview()->frame().width() - frame.width()) / 2;
    setFrame(frame);
}

}  // namespace quv
