/*
 * Builds a loading overlay from a dimming layer and a tagged box, and draws single separator
 * lines. The overlay keeps no pointers to its parts: later changes look up the box by tag and then
 * search inside it. Switching to the done state swaps the spinner for a picture and reuses the
 * title setter for the text.
 */
#include "views/progress/LoadingIndicatorView.h"

#include <limits>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

LoadingIndicatorView::LoadingIndicatorView() : View(platform::ui::Screen::main().bounds) {
    // Dims everything, whatever the overlay's size.
    constexpr double kFar = 1e6;
    auto dimming = View::make<View>(Rect{-kFar, -kFar, 2 * kFar, 2 * kFar});
    dimming->setBackgroundColor(Color::withWhite(0, 0.2));
    addSubview(dimming);

    auto box = View::make<View>(Rect{0, 0, 100, 100});
    box->setCenter(bounds().center());
    box->setBackgroundColor(Color::withWhite(0, 0.75));
    box->layer().setCornerRadius(5);
    box->setTag(kBoxTag);
    addSubview(box);

    // As large as the box but 10 points higher, so the spinner's centre is at y 40, clear of the
    // text, which starts at 55.
    auto spinner = View::make<platform::ui::ActivityIndicatorView>(Rect{0, -10, 100, 100});
    spinner->setStyle(platform::ui::ActivityIndicatorStyle::White);
    spinner->setBackgroundColor(Color::clear());
    spinner->setTag(kSpinnerTag);
    spinner->startAnimating();
    box->addSubview(spinner);

    auto label = View::make<platform::ui::Label>(Rect{0, 55, 100, 40});
    label->setText("加载中...");
    label->setFont(platform::ui::Font::system(12));
    label->setNumberOfLines(2);
    label->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->setTextColor(Color::white());
    label->setBackgroundColor(Color::clear());
    label->setTag(kLabelTag);
    box->addSubview(label);
}

void LoadingIndicatorView::setLoadTitle(const std::string& title) {
    auto box = viewWithTag(kBoxTag);
    if (!box) return;
    // Without a box, or with another kind of view under the label's tag, the call changes nothing.
    if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(box->viewWithTag(kLabelTag))) label->setText(title);
}

void LoadingIndicatorView::doneLoading() {
    auto box = viewWithTag(kBoxTag);
    if (!box) return;
    if (auto spinner = box->viewWithTag(kSpinnerTag)) spinner->removeFromSuperview();
    // Takes the spinner's frame, so the picture appears exactly where the spinner turned.
    auto done = View::make<platform::ui::ImageView>(Rect{0, -10, 100, 100});
    done->setImage(platform::ui::Image::named("SmallSucceed"));
    done->setContentMode(platform::ui::ContentMode::Center);
    box->addSubview(done);
    setLoadTitle("处理完毕");
}

RealLineView::RealLineView(const Rect& frame, const Color& lineColor) : View(frame), lineColor_(lineColor) {
    setBackgroundColor(Color::clear());
}

void RealLineView::drawRect(cairo_t* cr, const Rect& rect) {
    double w = rect.width(), h = rect.height();
    // A 100 x 1 view gets a line from (0, 0) to (100, 0), a 1 x 40 view one from (0, 0) to (0,
    // 40); a square counts as wide.
    platform::ui::draw::strokeLine(cr, {0, 0}, w >= h ? platform::ui::Point{w, 0} : platform::ui::Point{0, h},
                                   lineColor_, 1);
}

}  // namespace quv
