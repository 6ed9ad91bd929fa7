/*
 * Keeps the picked pictures in an array and redraws the whole strip from it after a change.
 * Adding, removing and clearing edit the array and then run refreshHorizontalView, which builds
 * new picture views, puts the plus button after the last one and sets the scrollable width. A
 * picture's tag is its index in the array, and a tap travels back through that tag to the
 * delegate.
 */
#include "circles/HorizontalAddPhotoScrollView.h"

#include <algorithm>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

namespace quv {

namespace ui = platform::ui;

HorizontalAddPhotoScrollView::HorizontalAddPhotoScrollView(const ui::Rect& frame) : View(frame) {
    addSubview(scrollView());
}

// The first call also makes the plus button, so a new strip shows it before any picture is added.
std::shared_ptr<ui::ScrollView> HorizontalAddPhotoScrollView::scrollView() {
    if (!scrollView_) {
        scrollView_ = View::make<ui::ScrollView>(bounds());
        scrollView_->showsHorizontalScrollIndicator = false;
        scrollView_->showsVerticalScrollIndicator = false;
        scrollView_->addSubview(plusButton());
    }
    return scrollView_;
}

std::shared_ptr<ui::Button> HorizontalAddPhotoScrollView::plusButton() {
    if (!plusButton_) {
        plusButton_ = View::make<ui::Button>(ui::Rect{10, 10, 40, 40});
        plusButton_->setBackgroundImage(BaseHelperTheme::imageFromBundle(std::string("Circles"), "add_image"));
        HorizontalAddPhotoScrollView* self = this;
        plusButton_->addAction(ui::TouchUpInside, [self](ui::Control&) { self->plusButtonClicked(); });
    }
    return plusButton_;
}

void HorizontalAddPhotoScrollView::addSharePicture(std::shared_ptr<ui::Image> image) {
    addedPicArray_.push_back(std::move(image));
    refreshHorizontalView();
}

void HorizontalAddPhotoScrollView::removeSharePicture(const std::shared_ptr<ui::Image>& image) {
    // Compares pointers, so an equal picture held in another image object is not found. A miss
    // returns before the redraw and leaves the count of redraws alone.
    auto found = std::find(addedPicArray_.begin(), addedPicArray_.end(), image);
    if (found == addedPicArray_.end()) return;
    addedPicArray_.erase(found);
    refreshHorizontalView();
}

void HorizontalAddPhotoScrollView::removeAllPhotos() {
    addedPicArray_.clear();
    refreshHorizontalView();
}

void HorizontalAddPhotoScrollView::refreshHorizontalView() {
    ++redraws_;
    auto scroll = scrollView();
    // Walks a copy of the subview list, since removing a view changes the list being walked. The
    // plus button goes too and is added again at the end.
    for (const auto& subview : std::vector<std::shared_ptr<View>>(scroll->subviews())) subview->removeFromSuperview();
    auto plus = plusButton();
    ui::Rect plusFrame = plus->frame();
    plusFrame.origin.x = 10;
    for (size_t i = 0; i < addedPicArray_.size(); ++i) {
        auto picture = View::make<ui::ImageView>(ui::Rect{static_cast<double>(i) * 90 + 10, 10, 80, 80});
        picture->setImage(addedPicArray_[i]);
        picture->setUserInteractionEnabled(true);
        picture->setTag(static_cast<int64_t>(i));
        auto tap = std::make_shared<ui::TapGestureRecognizer>();
        HorizontalAddPhotoScrollView* self = this;
        tap->addTarget([self](ui::GestureRecognizer& recognizer) { self->pictureTapped(recognizer); });
        picture->addGestureRecognizer(tap);
        scroll->addSubview(picture);
        // Ends up 10 past the last picture: two pictures end at 180, so the plus button stands at
        // 190. With none it stays at 10.
        plusFrame.origin.x = picture->frame().maxX() + 10;
    }
    plus->setFrame(plusFrame);
    scroll->addSubview(plus);
    const size_t n = addedPicArray_.size();
    // Three pictures give 370, with the plus button from 280 to 320.
    const double width = n < 3 ? 320 : static_cast<double>(n) * 90 + 100;
    scroll->setContentSize({width, scroll->frame().height()});
    if (width <= 320) {
        scroll->setContentOffset({0, 0});
    } else {
        scroll->scrollRectToVisible({plusFrame.x() + 10, plusFrame.y(), plusFrame.width(), plusFrame.height()}, true);
    }
}

void HorizontalAddPhotoScrollView::plusButtonClicked() {
    if (auto owner = delegate.lock()) owner->plusButtonDidSelected(*this);
}

void HorizontalAddPhotoScrollView::pictureTapped(ui::GestureRecognizer& tap) {
    auto* view = tap.view();
    if (!view) return;
    // A negative tag becomes a huge index here, so the one check below covers both ends.
    const auto index = static_cast<size_t>(view->tag());
    if (index >= addedPicArray_.size()) return;
    if (auto owner = delegate.lock()) owner->publishImageViewDidSelected(addedPicArray_[index], view->tag());
}

}  // namespace quv
