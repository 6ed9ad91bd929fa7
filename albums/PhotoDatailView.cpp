/*
 * Displays one picture in a scroll view that zooms and offers a menu for saving it. Setting a
 * photo starts the load, and adjustFrame then derives the zoom range and the picture's frame from
 * the sizes of picture and page. Gestures either change the zoom here, open the menu or go on to
 * the weakly held delegate. A page can be given another photo later, so each layout starts again
 * from the smallest zoom. The thumbnail cell at the end shares only the picture loading.
 */
#include "albums/PhotoDatailView.h"

#include <algorithm>
#include <cmath>

#include "albums/AlbumModels.h"
#include "albums/AlbumViewKit.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace quv {

using platform::ui::Color;
using platform::ui::EdgeInsets;
using platform::ui::Rect;
using platform::ui::View;

namespace {
constexpr platform::Duration kHideDuration{250};
}

PhotoDatailView::PhotoDatailView(const Rect& frame) : platform::ui::ScrollView(frame) {
    setClipsToBounds(true);
    setBackgroundColor(Color::clear());
    showsHorizontalScrollIndicator = false;
    showsVerticalScrollIndicator = false;
    decelerationRate = kDecelerationFast;
    setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    imageView_ = View::make<platform::ui::ImageView>();
    imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    imageView_->setBackgroundColor(albumkit::pictureGrey());
    imageView_->setUserInteractionEnabled(true);
    addSubview(imageView_);
}

void PhotoDatailView::setUp() {
    // Kept apart from the constructor because the delegate is a shared pointer to this very view,
    // which exists only once the view is owned. The flag stops a second call from adding each
    // gesture twice.
    if (wired_) return;
    wired_ = true;
    setDelegate(std::dynamic_pointer_cast<platform::ui::ScrollViewDelegate>(sharedView()));
    // The single tap does not wait for the double tap: the first tap of a double tap counts too.
    auto single = std::make_shared<platform::ui::TapGestureRecognizer>(weakly(&PhotoDatailView::handleSingleTap));
    addGestureRecognizer(single);
    auto twice = std::make_shared<platform::ui::TapGestureRecognizer>(weakly(&PhotoDatailView::handleDoubleTap));
    twice->numberOfTapsRequired = 2;
    addGestureRecognizer(twice);
    auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>(weakly(&PhotoDatailView::longpressView));
    press->minimumPressDuration = platform::Duration(700);
    press->allowableMovement = 50;
    imageView_->addGestureRecognizer(press);
}

void PhotoDatailView::setAlbumPhoto(const std::shared_ptr<AlbumPhotoModel>& photo) {
    photo_ = photo;
    showImage();
}

void PhotoDatailView::showImage() {
    const auto screen = albumkit::screenSize();
    const platform::ui::Size size{screen.width, albumkit::applicationFrameHeight() - 44 - 80};
    // adjustFrame is passed along for the loaded picture and also called directly below, for an
    // image the view already holds.
    albumkit::loadAlbumPicture(imageView_, photo_ ? photo_->original : std::nullopt, kPlaceholder,
                               EdgeInsets{56, 80, 56, 80}, size, weakly(&PhotoDatailView::adjustFrame));
    adjustFrame();
}

// On a page of 320 by 336, a 640 by 480 picture gets a minimum zoom of 0.5 and a fitted height of
// 240, so it sits at y 48. A picture 160 wide keeps the minimum at 1, as 320 / 160 is capped.
void PhotoDatailView::adjustFrame() {
    auto picture = imageView_->image();
    if (!picture) return;
    const double w = bounds().width();
    const double h = bounds().height();
    const double iw = picture->size().width;
    const double ih = picture->size().height;
    // Guards the divisions by the picture's width and a page that has no width yet.
    if (iw <= 0 || ih <= 0 || w <= 0) return;
    const double minimum = std::min(w / iw, 1.0);
    const double scale = platform::ui::Screen::main().scale;
    setMinimumZoomScale(minimum);
    // A screen scale of 2 allows a zoom of 1, a scale of 1 allows 2.
    setMaximumZoomScale(scale > 0 ? 2 / scale : 2);
    // Drops a zoom left over from the photo the page showed before.
    setZoomScale(minimum);
    const double fitted = w * ih / iw;
    // Width 0 leaves nothing to scroll sideways at the fitted size. A tall picture still scrolls
    // down: 640 by 1920 is fitted to 960 and starts at y 0.
    setContentSize({0, fitted});
    const double y = h > fitted ? std::floor(static_cast<float>((h - fitted) / 2)) : 0;
    imageView_->setFrame(Rect{0, y, w, fitted});
}

std::shared_ptr<View> PhotoDatailView::viewForZoomingInScrollView(platform::ui::ScrollView&) {
    return imageView_;
}

void PhotoDatailView::handleSingleTap() {
    // In a double tap this runs on the first tap, and handleDoubleTap then sets the flag that hide
    // reads.
    doubleTap_ = false;
    if (auto target = photoViewDelegate.lock()) target->photoViewShowSimImage();
    hiddenMenu();
}

void PhotoDatailView::handleDoubleTap(platform::ui::GestureRecognizer& recognizer) {
    doubleTap_ = true;
    if (zoomScale() != maximumZoomScale()) {
        const auto point = recognizer.locationInView(imageView_.get());
        // A target of one point asks for more zoom than is allowed, so the view stops at its
        // maximum around the tapped spot.
        zoomToRect(Rect{point.x, point.y, 1, 1}, true);
    } else {
        setZoomScale(minimumZoomScale(), true);
    }
}

void PhotoDatailView::longpressView(platform::ui::GestureRecognizer&) {
    // The menu takes its actions from the first responder, so the page has to become it before the
    // menu is shown.
    becomeFirstResponder();
    auto menu = platform::ui::MenuController::sharedMenuController();
    menu->menuItems = {{.title = kSaveTitle, .action = kSaveAction}};
    const Rect frame = this->frame();
    // frame is in the superview's coordinates, which is why the superview is passed with it.
    menu->setTargetRect(Rect{frame.midX(), frame.midY(), 100, 20}, superview());
    menu->setMenuVisible(true, true);
}

void PhotoDatailView::performMenuAction(const std::string& action) {
    if (action == kSaveAction) savePhotoAlbum();
}

void PhotoDatailView::savePhotoAlbum() {
    platform::PhotoLibrary::sharedPhotoLibrary()->saveImage(
        imageView_->image(), whileShown([this](const std::optional<std::string>& error) {
            showProgressHudWithText(error ? kSaveFailedText : kSavedText);
        }));
}

void PhotoDatailView::hiddenMenu() {
    if (isFirstResponder()) resignFirstResponder();
    auto menu = platform::ui::MenuController::sharedMenuController();
    // The viewer calls this for each shown page on each scroll step, so both steps act only when
    // there is something to close.
    if (menu->isMenuVisible()) menu->setMenuVisible(false, true);
}

void PhotoDatailView::hide() {
    hiddenMenu();
    // After a double tap only the menu closes. Otherwise the delegate hears of the tap inside the
    // animation and of the end once it completes.
    if (doubleTap_) return;
    setContentOffset({0, 0});
    View::animate(kHideDuration, whileShown([this] {
                      if (auto target = photoViewDelegate.lock()) target->photoViewSingleTap(*this);
                  }),
                  whileShown([this](bool) {
                      if (auto target = photoViewDelegate.lock()) target->photoViewDidEndZoom(*this);
                  }));
}

PhotoDetailControllerViewCell::PhotoDetailControllerViewCell(const Rect& frame)
    : platform::ui::CollectionViewCell(frame) {
    imageView = View::make<platform::ui::ImageView>(Rect{0, 0, 60, 60});
    imageView->setBackgroundColor(Color::clear());
    imageView->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    imageView->setClipsToBounds(true);
    contentView()->addSubview(imageView);
}

void PhotoDetailControllerViewCell::loadImageViewUrlString(const std::optional<std::string>& url) {
    imageView->setBackgroundColor(albumkit::pictureGrey());
    albumkit::loadAlbumPicture(imageView, url, "empty/km_empty_album_loadfailed_s", EdgeInsets{10, 5, 10, 5});
}

}  // namespace quv
