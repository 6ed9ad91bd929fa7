/*
 * Lays out a card of share targets and fades it in and out over a dimming control on the key
 * window. Showing builds the content on first use, then adds the control and the card to the
 * window, the control first so that it lies beneath. A tap on a target or on the control ends in
 * dismissPopView, which fades both and then detaches them.
 */
#include "albums/ShareMessagePopView.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "views/buttons/IconCaptionButton.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {
constexpr platform::Duration kShareFade{250};
}

ShareMessagePopView::ShareMessagePopView(const Rect& frame, std::vector<Target> buttonList)
    : View(frame), targets_(std::move(buttonList)) {}

void ShareMessagePopView::build() {
    // A second show finds overlay_ set and reuses the title and buttons instead of adding them
    // again.
    if (overlay_) return;
    const double w = frame().width();
    layer().setBorderWidth(1);
    layer().setBorderColor(Color::lightGray());
    layer().setCornerRadius(10);
    setClipsToBounds(true);
    setBackgroundColor(Color::withWhite(0.946));
    overlay_ = View::make<platform::ui::Control>(platform::ui::Screen::main().bounds);
    overlay_->setBackgroundColor(Color::withWhite(0, 0.7));
    overlay_->addAction(platform::ui::TouchUpInside, weakly(&ShareMessagePopView::dismissPopView));
    auto title = View::make<platform::ui::Label>(Rect{10, 5, w - 20, 30});
    title->setBackgroundColor(Color::clear());
    title->setText(kTitle);
    title->setTextColor(Color::withRGBA(0.154, 0.782, 0.602));
    title->setFont(platform::ui::Font::boldSystem(18));
    addSubview(title);
    for (size_t i = 0; i < targets_.size(); ++i) {
        // Steps are 70 across and 85 down from (30, 45): index 5 falls in column 1 of row 1, so x
        // = 30 + 70 = 100 and y = 45 + 85 = 130.
        const double x = 30 + 70.0 * static_cast<double>(i % 4);
        const double y = 45 + 85.0 * static_cast<double>(i / 4);
        auto button = IconCaptionButton::shareTarget(
            Rect{x, y, 45, 45}, BaseHelperTheme::imageFromBundle(std::string("Albums"), targets_[i].buttonNormal),
            BaseHelperTheme::imageFromBundle(std::string("Albums"), targets_[i].buttonPress), targets_[i].buttonTitle,
            14);
        button->setTag(static_cast<int64_t>(i));
        button->addAction(platform::ui::TouchUpInside, whileShown([this, i](platform::ui::Control&) { tapped(i); }));
        addSubview(button);
        buttons_.push_back(button);
    }
}

void ShareMessagePopView::tapped(size_t index) {
    buttons_[index]->setSelected(true);
    dismissPopView();
    // Positions start at 1 for the delegate: index 0 arrives as 1 and index 5 as 6.
    if (sharePopBackViewDelegate) sharePopBackViewDelegate->didSelectedButtonWithIndex(static_cast<int64_t>(index) + 1);
}

void ShareMessagePopView::showSharePopBackView() {
    build();
    auto window = platform::ui::Window::keyWindow();
    if (!window) return;
    window->addSubview(overlay_);
    window->addSubview(std::dynamic_pointer_cast<View>(shared_from_this()));
    // The half-size, transparent state set here is where the animation starts; it ends at full
    // size.
    setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
    setAlpha(0);
    overlay_->setAlpha(0);
    View::animate(kShareFade, [this] {
        overlay_->setAlpha(0.6);
        setAlpha(1);
        setTransform(platform::ui::AffineTransform::identity());
    });
}

void ShareMessagePopView::hideSharePopBackView() {
    dismissPopView();
}

void ShareMessagePopView::dismissPopView() {
    // Leaving the window can drop the window's reference to the card, so the completion holds one
    // of its own until both views are detached.
    auto keep = std::dynamic_pointer_cast<ShareMessagePopView>(shared_from_this());
    View::animate(
        kShareFade,
        [this] {
            overlay_->setAlpha(0);
            setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
            setAlpha(0);
        },
        [keep](bool) {
            keep->overlay_->removeFromSuperview();
            keep->removeFromSuperview();
        });
}

}  // namespace quv
