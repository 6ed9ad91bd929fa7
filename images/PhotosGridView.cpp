/*
 * Lays photos out as squares, where a square's tag is its place in containerArray_ and the index
 * used for viewing and deleting. Every square is made by buildSquare: the first layout starts at
 * slot 0, and appendSquares carries on after the last square. Setting a new list reuses the
 * squares already there, so hidden spares can follow the shown ones, and the gesture handlers
 * ignore those. array_ keeps the list last given, while inserting and deleting change only
 * photosArray_.
 */
#include "images/PhotosGridView.h"

#include <algorithm>
#include <cmath>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "images/ScrollViewImageViewController.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace quv {

using platform::ui::Button;
using platform::ui::Control;
using platform::ui::GestureRecognizer;
using platform::ui::ImageView;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace {

std::shared_ptr<platform::ui::Image> gridPlaceholder() {
    return BaseHelperTheme::themeImageWithImageName(PhotosGridView::kPlaceholderName);
}

// Gives null when the recognizer sits on something other than a square, and the handlers then do
// nothing.
CellContainer* gridContainerOf(GestureRecognizer& recognizer) {
    return dynamic_cast<CellContainer*>(recognizer.view());
}

}  // namespace

PhotosGridView::PhotosGridView(const Rect& frame) : View(frame) {}

PhotosGridView::PhotosGridView(const Rect& frame, std::vector<PhotoItem> array, uint64_t row, bool edit, bool viewer)
    : View(frame) {
    setUserInteractionEnabled(true);
    // The flags must be set before the layout below, because buildSquare reads them once, when it
    // decides which recognizers a square gets. Changing them later affects only squares built
    // afterwards.
    canEdit = edit;
    canViewer = viewer;
    row_ = row;
    array_ = std::move(array);
    photosArray_ = array_;
    setupConetentWithArray(photosArray_);
}

Size PhotosGridView::getGridViewSizeForCount(uint64_t count, uint64_t row) {
    if (count == 0) return {0, 0};
    if (row == 0) row = 1;
    // Rounds up to whole rows: 7 photos at 3 per row give (7 + 2) / 3 = 3 rows, so 200 by 200. A
    // single short row is only as wide as its photos: 2 photos at 4 per row give 135 by 70.
    const uint64_t rows = (count + row - 1) / row;
    return {static_cast<double>(std::min(row, count)) * kPitch + kInset, static_cast<double>(rows) * kPitch + kInset};
}

void PhotosGridView::fill(ImageView& view, const PhotoItem& photo, bool firstLayout) {
    auto shared = std::static_pointer_cast<ImageView>(view.sharedView());
    if (auto image = photoImage(photo)) {
        view.setImage(image);
    } else if (auto model = photoModel(photo)) {
        UIImageViewCategory::setImageWithURLStr(shared, model->thumb, gridPlaceholder());
    } else if (const std::string* text = photoText(photo)) {
        // In the first layout the text is handed on unchecked and without a placeholder; squares
        // filled later take the stricter path below.
        if (firstLayout) {
            UIImageViewCategory::setImageWithURLStr(shared, *text);
        } else if (platform::isWebAddress(*text)) {
            UIImageViewCategory::setImageWithURLStr(shared, *text, gridPlaceholder());
        } else {
            // The downloader fetches web addresses only: the placeholder stays.
            view.setImage(gridPlaceholder());
        }
    } else {
        view.setImage(gridPlaceholder());
    }
}

// The index must equal containerArray_.size() at the time of the call, since the square is pushed
// to the end and its tag is used to find it again.
void PhotosGridView::buildSquare(size_t index, Point at, const PhotoItem& photo, bool firstLayout) {
    auto container = View::make<CellContainer>(Rect{at.x, at.y, kSquare, kSquare});
    auto image = View::make<ImageView>(Rect{0, 0, kSquare, kSquare});
    image->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    container->addSubview(image);
    imageViewsArray_.push_back(image);

    auto del = View::make<Button>(Rect{0, 0, kDeleteSide, kDeleteSide});
    del->setImage(BaseHelperTheme::imageFromBundle("Base", "circle_delete_btn"));
    del->setHidden(true);
    // The handlers here hold a bare this: a shared pointer would make a cycle, as the grid owns
    // the square and the square owns its handlers.
    del->addAction(platform::ui::TouchUpInside, [this](Control& sender) { deleteImage(sender); });
    del->setTag(static_cast<int64_t>(index));
    // The 25-point button hangs over the square's top right corner: centred at (58, 2) it spans x
    // 45.5 to 70.5 and y -10.5 to 14.5.
    del->setCenter(firstLayout ? Point{58, 2} : Point{55, 5});
    container->addSubview(del);
    container->setTag(static_cast<int64_t>(index));

    fill(*image, photo, firstLayout);
    container->imageView = image;
    container->delBtn = del;
    if (canEdit) {
        auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>(
            [this](GestureRecognizer& g) { longPressAction(g); });
        press->minimumPressDuration = kPressDuration;
        press->cancelsTouchesInView = true;
        container->addGestureRecognizer(press);
    }
    if (canViewer) {
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>([this](GestureRecognizer& g) { tapAction(g); });
        tap->numberOfTapsRequired = 1;
        tap->cancelsTouchesInView = true;
        container->addGestureRecognizer(tap);
    }
    addSubview(container);
    containerArray_.push_back(container);
}

void PhotosGridView::setupConetentWithArray(const std::vector<PhotoItem>& photos) {
    // With no photos the frame stays as it is and the delegate is not called.
    if (photos.empty()) return;
    const Rect f = frame();
    setFrame({f.origin, getGridViewSizeForCount(photos.size(), row_)});
    Point at{kInset, kInset};
    for (size_t k = 0; k < photos.size(); ++k) {
        buildSquare(k, at, photos[k], true);
        // At 3 per row the squares start at x 5, 70 and 135, and the fourth goes back to 5, one
        // pitch lower.
        if ((k + 1) % perRow() == 0) {
            at = {kInset, at.y + kPitch};
        } else {
            at.x += kPitch;
        }
    }
    responseToDelegate();
}

void PhotosGridView::resizeAnimated(size_t count) {
    const Rect f = frame();
    const Size size = getGridViewSizeForCount(count, row_);
    View::animate(kResizeDuration, [&] { setFrame({f.origin, size}); });
}

// photosArray_ must already hold the new photos, as both the new size and the squares are taken
// from it.
void PhotosGridView::appendSquares(size_t from) {
    resizeAnimated(photosArray_.size());
    const size_t m = containerArray_.size();
    Point at{kInset, kInset};
    if (m > 0) {
        const Rect last = containerArray_.back()->frame();
        // The next slot follows from the last square's frame. At 3 per row, 4 squares end at (5,
        // 70), so the next goes to (70, 70); 3 squares end at (135, 5), so the next starts a row
        // at (5, 70).
        if (m % perRow() != 0) {
            at = {last.x() + kPitch, last.y()};
        } else {
            at = {kInset, last.y() + kPitch};
        }
    }
    for (size_t k = from; k < photosArray_.size(); ++k) {
        const size_t index = containerArray_.size();
        buildSquare(index, at, photosArray_[k], false);
        if ((index + 1) % perRow() == 0) {
            at = {kInset, at.y + kPitch};
        } else {
            at.x += kPitch;
        }
    }
    responseToDelegate();
}

void PhotosGridView::insertPhotosWithArray(const std::vector<PhotoItem>& photos) {
    const size_t from = photosArray_.size();
    photosArray_.insert(photosArray_.end(), photos.begin(), photos.end());
    appendSquares(from);
}

void PhotosGridView::setArray(std::vector<PhotoItem> photos) {
    array_ = std::move(photos);
    photosArray_ = array_;
    const size_t m = containerArray_.size();
    const size_t n = photosArray_.size();
    // Squares are reused by position. One hidden by an earlier, shorter list has to be shown again
    // before it is filled.
    for (size_t k = 0; k < std::min(m, n); ++k) {
        imageViewsArray_[k]->setHidden(false);
        fill(*imageViewsArray_[k], photosArray_[k], false);
    }
    if (n > m) {
        appendSquares(m);
    } else {
        // Only the image view is hidden; the square stays in containerArray_ for a longer list to
        // reuse, and the handlers test the image view to skip it.
        for (size_t k = n; k < m; ++k) imageViewsArray_[k]->setHidden(true);
    }
    const Rect f = frame();
    View::performWithoutAnimation([&] { setFrame({f.origin, getGridViewSizeForCount(n, row_)}); });
}

void PhotosGridView::setRow(uint64_t row) {
    row_ = row;
    // The old squares must leave both the view and the two lists, because the layout numbers its
    // squares from 0 and appends them.
    for (const auto& c : containerArray_) c->removeFromSuperview();
    containerArray_.clear();
    imageViewsArray_.clear();
    setupConetentWithArray(photosArray_);
}

void PhotosGridView::longPressAction(GestureRecognizer& recognizer) {
    auto* container = gridContainerOf(recognizer);
    if (!container || container->imageView->isHidden()) return;
    container->delBtn->setHidden(false);
}

void PhotosGridView::tapAction(GestureRecognizer& recognizer) {
    auto* container = gridContainerOf(recognizer);
    if (!container || container->imageView->isHidden()) return;
    container->delBtn->setHidden(true);
    auto viewer = platform::ui::ViewController::make<ScrollViewImageViewController>();
    viewer->setPhotoDataSource(photosArray_);
    // The button's tag is the photo's current index, since deleteImage renumbers the tags after
    // each removal.
    viewer->setCurrentPageIndex(container->delBtn->tag());
    viewer->show();
}

void PhotosGridView::deleteImage(Control& button) {
    const int64_t tag = button.tag();
    if (tag < 0 || static_cast<size_t>(tag) >= containerArray_.size()) return;
    // Keeps the grid alive to the end of the method, even if the delegate lets go of it when told
    // of the deletion.
    auto keep = sharedView();
    const auto k = static_cast<size_t>(tag);
    containerArray_[k]->removeFromSuperview();
    platform::ui::AnimationOptions options;
    options.curve = platform::ui::AnimationCurve::EaseInOut;
    options.beginFromCurrentState = true;
    const double rowWidth = static_cast<double>(perRow()) * kPitch - kPitch;
    // The block captures locals by reference and counts from k + 1, so it has to run before the
    // square is erased from containerArray_ below.
    View::animate(kSlideDuration, platform::Duration(0), options, [&] {
        for (size_t i = k + 1; i < containerArray_.size(); ++i) {
            Rect f = containerArray_[i]->frame();
            // A square at x 5 is first in its row and moves to the end of the row above: at 4 per
            // row, rowWidth is 195, so it lands at x 200. One at x 70 simply moves to 5.
            if (f.x() - kSquare > 0) {
                f.origin.x -= kPitch;
            } else {
                f.origin.x += rowWidth;
                f.origin.y -= kPitch;
            }
            containerArray_[i]->setFrame(f);
        }
    });
    imageViewsArray_.erase(imageViewsArray_.begin() + tag);
    // Squares can outnumber photos after a shorter list was set, so the photo is erased only if
    // there is one at this index.
    if (k < photosArray_.size()) photosArray_.erase(photosArray_.begin() + tag);
    containerArray_.erase(containerArray_.begin() + tag);
    // Without this renumbering, a later tap or deletion would act on the photo one place too far
    // on.
    for (size_t i = 0; i < containerArray_.size(); ++i) {
        containerArray_[i]->delBtn->setTag(static_cast<int64_t>(i));
        containerArray_[i]->setTag(static_cast<int64_t>(i));
    }
    resizeAnimated(containerArray_.size());
    // The lists, tags and frame are already updated here, so the index refers to the photo's place
    // before the deletion.
    if (auto d = delegate.lock()) d->gridViewDidDeleteImageIndex(*this, k);
    responseToDelegate();
}

void PhotosGridView::responseToDelegate() {
    if (auto d = delegate.lock()) d->gridViewFrameDidChange(*this);
}

void PhotosGridView::imageViewerDidDismissWithSelectedView(BaseImageViewer&, ImageView*) {
    for (const auto& c : containerArray_) c->bringSubviewToFront(c->delBtn.get());
}

}  // namespace quv
