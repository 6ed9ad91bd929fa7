/*
 * Shows a centred row of menu buttons over a dimmed layer, and zooms the whole menu in and out.
 * The constructor makes the layer; one of the two popMenuWith... methods then adds the buttons,
 * and showInView() puts the menu on a host view. Button tags carry the entry's index, by which
 * presses are reported and buttons are found again. A tap on the layer or a reported press ends in
 * fadeOut(), which takes the menu off its host.
 */
#include "views/popups/PopMenuView.h"

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

using platform::ui::AffineTransform;
using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

PopMenuView::PopMenuView(const Rect& frame) : View(frame) {
    // The layer is made here because popMenuWithButtonDictionaryArray() later adds its bar to it.
    creatTopBgView();
}

void PopMenuView::creatTopBgView() {
    overlay_ = View::make<View>(Rect{0, 0, frame().width(), frame().height()});
    overlay_->setBackgroundColor(Color::black().withAlpha(0.23));
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    PopMenuView* self = this;
    // Captures a plain pointer. The menu owns the layer and the layer its recognizer, so a shared
    // pointer here would close a cycle and keep the menu alive.
    tap->addTarget([self](platform::ui::GestureRecognizer& g) {
        if (g.state() == platform::ui::GestureRecognized) self->disMissOverlayView();
    });
    overlay_->addGestureRecognizer(tap);
    addSubview(overlay_);
}

double PopMenuView::buttonX(long index, long count) const {
    const double width = platform::ui::Screen::main().bounds.width();
    // Centres the row on the screen's width, not the menu's. Two buttons start at width / 2 -
    // kButtonSize and at width / 2; a row wider than the screen starts at a negative x.
    return static_cast<double>(index) * kButtonSize + (width - static_cast<double>(count) * kButtonSize) / 2;
}

// Takes the button count from entries_, so callers fill that list before making the first button.
// The tag set here is what buttonAtIndex() and topPopMenuButtonAction() rely on.
std::shared_ptr<Button> PopMenuView::makeButton(long index, double y) {
    auto button =
        View::make<Button>(Rect{buttonX(index, static_cast<long>(entries_.size())), y, kButtonSize, kButtonSize});
    button->setTag(kButtonTagBase + index);
    View* self = this;
    button->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control& sender) {
        static_cast<PopMenuView*>(self)->topPopMenuButtonAction(sender);
    });
    return button;
}

void PopMenuView::popMenuWithImageArray(const std::vector<std::shared_ptr<platform::ui::Image>>& images) {
    // An empty list leaves the present menu as it is.
    if (images.empty()) return;
    entries_.clear();
    for (const auto& image : images) entries_.push_back({image, std::nullopt});
    for (size_t i = 0; i < images.size(); ++i) {
        auto button = makeButton(static_cast<long>(i), 0);
        button->setImage(images[i]);
        // These buttons go straight onto the menu, above the layer. No bar is made here, and
        // without one setMenuButtonIamgeWithIndex() does nothing.
        addSubview(button);
    }
}

void PopMenuView::popMenuWithButtonDictionaryArray(const std::vector<PopMenuEntry>& entries) {
    const double width = platform::ui::Screen::main().bounds.width();
    bar_ = View::make<platform::ui::ImageView>(Rect{frame().x(), frame().y(), width, kBarHeight});
    bar_->setBackgroundColor(Color::white());
    // A view with interaction off passes no touches to its subviews, so the buttons on the bar
    // depend on this.
    bar_->setUserInteractionEnabled(true);
    entries_ = entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        const PopMenuEntry& entry = entries[i];
        auto button = makeButton(static_cast<long>(i), 5);
        // An entry may carry a title, a picture or both. With neither, the button stays blank but
        // still reports its index.
        if (entry.keyTitle && !entry.keyImage) {
            button->setTitle(*entry.keyTitle);
        } else if (entry.keyImage && !entry.keyTitle) {
            button->setImage(entry.keyImage);
        } else if (entry.keyImage && entry.keyTitle) {
            button->setImage(entry.keyImage);
            // The larger bottom inset lifts the picture clear of the caption, which covers 50 to
            // 70 in the button.
            button->setImageEdgeInsets({15, 25, 35, 25});
            button->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Left);
            auto caption = View::make<platform::ui::Label>(Rect{0, 50, 76, 20});
            caption->setBackgroundColor(Color::clear());
            caption->setText(*entry.keyTitle);
            caption->setFont(platform::ui::Font::system(14));
            caption->setAdjustsFontSizeToFitWidth(true);
            caption->setTextColor(Color::black());
            caption->setTextAlignment(platform::ui::TextAlignment::Center);
            button->addSubview(caption);
        }
        bar_->addSubview(button);
    }
    overlay_->addSubview(bar_);
}

std::shared_ptr<Button> PopMenuView::buttonAtIndex(long index) const {
    // Searches the whole menu, so it finds buttons on the bar as well as those placed directly. A
    // view with that tag that is not a button gives nullptr.
    return std::dynamic_pointer_cast<Button>(const_cast<PopMenuView*>(this)->viewWithTag(kButtonTagBase + index));
}

void PopMenuView::setMenuButtonIamgeWithIndex(long index, const std::string& imageName) {
    if (index < 0 || index >= static_cast<long>(entries_.size()) || !bar_) return;
    auto button = std::dynamic_pointer_cast<Button>(bar_->viewWithTag(kButtonTagBase + index));
    if (!button || button.get() == static_cast<View*>(bar_.get())) return;
    button->setImage(platform::ui::Image::named(imageName));
}

void PopMenuView::showInView(platform::ui::ViewController& screen) {
    if (auto host = screen.view()) showInView(*host);
}

void PopMenuView::showInView(View& host) {
    host.addSubview(sharedView());
    setAlpha(1);
    fadeIn();
}

void PopMenuView::fadeIn() {
    // The starting state is applied at once, even if the caller is inside an animation of its own,
    // so the zoom really runs from 1.3 down to 1.
    View::performWithoutAnimation([this] {
        setTransform(AffineTransform::makeScale(1.3, 1.3));
        setAlpha(0);
    });
    View::animate(kZoomDuration, [this] {
        setAlpha(1);
        setTransform(AffineTransform::makeScale(1, 1));
    });
}

// Once zoomed out, the menu leaves the view tree, so nothing invisible lies
// over the screen.
void PopMenuView::fadeOut() {
    View::animate(
        kZoomDuration,
        [this] {
            setTransform(AffineTransform::makeScale(1.3, 1.3));
            setAlpha(0);
        },
        whileShown([this](bool finished) {
            if (!finished) return;  // shown again meanwhile
            // The zero scale and alpha do no harm to a later showing, since fadeIn() sets both
            // again.
            setTransform(AffineTransform::makeScale(0, 0));
            setAlpha(0);
            removeFromSuperview();
        }));
}

void PopMenuView::disMiss() {
    fadeOut();
}

void PopMenuView::disMissOverlayView() {
    // The menu closes whether or not a delegate is left to be told.
    disMiss();
    if (auto d = delegate.lock()) d->didInitialButtonState();
}

void PopMenuView::topPopMenuButtonAction(platform::ui::Control& button) {
    auto d = delegate.lock();
    // Without a delegate the press is ignored and the menu stays open.
    if (!d) return;
    // Taking the base off the tag gives back the index from makeButton(), so the third button
    // reports 2. The delegate hears of it before the zoom-out starts.
    d->popMenuViewDidSelectedIndex(*this, static_cast<long>(button.tag() - kButtonTagBase));
    disMiss();
}

}  // namespace quv
