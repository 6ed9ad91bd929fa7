/*
 * Slides a banner into place from above the top edge, fills it according to its type, and takes it
 * away when it is closed or its time is up. Construction places an empty banner out of sight;
 * start() adds the contents, timer and tap recogniser and then begins the slide. The close button
 * and the timer both end in closeWith() and differ just in the reaction they pass. A tap is
 * answered in the recogniser's delegate method and leaves the banner up.
 */
#include "albums/pushActivityView.h"

#include "albums/AlbumLook.h"
#include "albums/AlbumViewKit.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {
constexpr platform::Duration kBannerSlide{300};
}

pushActivityView::pushActivityView(int64_t type, std::string title, std::string image, std::string url,
                                   int64_t autoHide)
    : typeSelf(type),
      titleSelf(std::move(title)),
      imageSelf(std::move(image)),
      urlSelf(std::move(url)),
      autoHideSelf(autoHide) {
    const double width = albumkit::screenSize().width;
    const double height = type == 1 ? kTextHeight : kPictureHeight;
    // Starts one full height above its resting place: a text banner slides from y = -32 to y = 0.
    // myFrame keeps the resting place, which also sizes the contents.
    setFrame(Rect{0, -height, width, height});
    myFrame = Rect{0, 0, width, height};
    setBackgroundColor(AlbumLook::current().orangeActivityBanner ? Color::withRGBA(0.890, 0.416, 0.192, 0.9)
                                                                 : Color::withRGBA(1.0, 0.973, 0.859));
}

void pushActivityView::start() {
    // createViews() sets close_, so it doubles as the mark of a started banner; a second call
    // would add the contents and recogniser twice.
    if (close_) return;
    createViews();
    showInViewWithAnimate();
}

void pushActivityView::createViews() {
    const double h = myFrame.height();
    const double width = myFrame.width();
    if (typeSelf == 1) {
        // Stops 5 points short of the close button: at width 320 and height 32 the text runs from
        // 15 to 283, the button from 288.
        label_ = View::make<platform::ui::Label>(Rect{15, (h - 15) / 2, width - 20 - h, 21});
        label_->setFont(platform::ui::Font::system(13));
        label_->setTextColor(AlbumLook::current().orangeActivityBanner ? Color::white() : Color::gray());
        label_->setText(titleSelf);
        addSubview(label_);
    } else {
        picture_ = View::make<platform::ui::ImageView>(myFrame);
        UIImageViewCategory::setImageWithURLStr(picture_, imageSelf);
        addSubview(picture_);
    }
    close_ = View::make<platform::ui::Button>(Rect{width - h, 0, h, h});
    close_->setImage(albumkit::themePicture("close"));
    close_->setBackgroundColor(Color::clear());
    close_->addAction(platform::ui::TouchUpInside, weakly(&pushActivityView::closeBtnClicked));
    addSubview(close_);
    // autoHideSelf counts seconds, so 5 gives a timer of 5000 ms; 0 sets no timer.
    if (autoHideSelf != 0) {
        animationTimer = platform::Timer::scheduled(platform::Duration(autoHideSelf * 1000), false,
                                                    weakly(&pushActivityView::animationTimerDidFired));
    }
    // Made without an action: the tap reaction runs from shouldReceiveTouch(), which the
    // recogniser asks through its delegate.
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->delegate = std::dynamic_pointer_cast<platform::ui::GestureRecognizerDelegate>(sharedView());
    addGestureRecognizer(tap);
}

void pushActivityView::showInViewWithAnimate() {
    View::animate(kBannerSlide, [this] { setFrame(myFrame); });
}

bool pushActivityView::shouldReceiveTouch(platform::ui::GestureRecognizer&, const platform::ui::Touch& touch) {
    // The close button answers its own touches.
    for (View* v = touch.view().get(); v; v = v->superview()) {
        if (dynamic_cast<platform::ui::Button*>(v)) return false;
        // Ends the climb at the banner, so a button that encloses the banner does not count as its
        // close button.
        if (v == this) break;
    }
    if (TapActionBlock) TapActionBlock();
    return true;
}

void pushActivityView::closeWith(const Block& reaction) {
    // The completion block owns this reference, so the banner outlives a reaction that makes its
    // holder let go of it.
    auto keep = std::dynamic_pointer_cast<pushActivityView>(shared_from_this());
    View::animate(
        kBannerSlide,
        [reaction] {
            if (reaction) reaction();
        },
        [keep](bool) { keep->removeFromSuperview(); });
}

void pushActivityView::closeBtnClicked() {
    closeWith(CloseActionBlock);
}

void pushActivityView::animationTimerDidFired() {
    closeWith(AutoCloseActionBlock);
}

}  // namespace quv
