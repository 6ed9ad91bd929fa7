/*
 * Slides a menu screen's view in from the right edge of a host area and shades the rest. Opening
 * and closing set open_ first and then move the menu between the two frames of panelFrame, with or
 * without animation. Closing reports through onClosed after the slide.
 */
#include "albums/SideMenu.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace quv {

using platform::ui::Rect;
using platform::ui::View;

namespace {
constexpr platform::Duration kPanelSlide{300};
}

SideMenuPanel::SideMenuPanel(const Rect& frame, std::shared_ptr<platform::ui::ViewController> menu)
    : View(frame), menu_(std::move(menu)) {
    setBackgroundColor(platform::ui::Color::clear());
    shade_ = View::make<View>(Rect{0, 0, frame.width(), frame.height()});
    shade_->setBackgroundColor(platform::ui::Color::withWhite(0, 0.3));
    shade_->setAlpha(0);
    addSubview(shade_);
    if (menu_) {
        menu_->view()->setFrame(panelFrame(false));
        addSubview(menu_->view());
    }
}

Rect SideMenuPanel::panelFrame(bool opened) const {
    // With a width of 320 the menu is 128 wide; it stands at x = 192 when open and at x = 320,
    // just outside the right edge, when closed.
    const double width = bounds().width() * kPanelShare;
    const double x = opened ? bounds().width() - width : bounds().width();
    return Rect{x, 0, width, bounds().height()};
}

void SideMenuPanel::open(bool animated) {
    if (open_ || !menu_) return;
    open_ = true;
    // The tap is attached at the first open; later opens find it there and add no second one.
    if (shade_->gestureRecognizers().empty()) {
        shade_->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
            whileShown([this](platform::ui::GestureRecognizer&) { close(true); })));
    }
    auto slide = [this] {
        menu_->view()->setFrame(panelFrame(true));
        shade_->setAlpha(1);
    };
    if (animated) {
        View::animate(kPanelSlide, slide);
    } else {
        slide();
    }
}

void SideMenuPanel::close(bool animated) {
    if (!open_) return;
    open_ = false;
    auto done = whileShown([this](bool) {
        // The panel may have been opened again during the slide, and then onClosed must not run.
        if (!open_ && onClosed) onClosed();
    });
    auto slide = [this] {
        menu_->view()->setFrame(panelFrame(false));
        shade_->setAlpha(0);
    };
    if (animated) {
        View::animate(kPanelSlide, slide, done);
    } else {
        slide();
        done(true);
    }
}

void SideMenuPanel::toggle(bool animated) {
    if (open_) {
        close(animated);
    } else {
        open(animated);
    }
}

}  // namespace quv
