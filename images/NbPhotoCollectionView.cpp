/*
 * Lays out an item's photos as a grid of thumbnails and, on a tap, pages through the full-size
 * pictures over the key window. The grid resizes itself whenever its photos change: several photos
 * are measured by arithmetic at once, while one photo first waits for the size of its thumbnail. A
 * tap passes the grid's photo list, the tapped index and the cell's rectangle to a new pager. The
 * pager requests all pictures together, fills one slot per photo as they arrive and reloads its
 * pages when the last slot is counted. Both views drop results that belong to photos they no
 * longer hold.
 */
#include "images/NbPhotoCollectionView.h"

#include <cmath>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "images/PictureWork.h"
#include "images/UIImageAsset.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace quv {

namespace ui = platform::ui;

namespace {

// Finds the image view by its tag, so a reused cell gets its earlier one back instead of stacking
// another on each pass. A new one starts with the cell's bounds; callers set the frame they need
// afterwards.
std::shared_ptr<ui::ImageView> taggedImageView(ui::CollectionViewCell& cell, int64_t tag) {
    auto content = cell.contentView();
    if (auto found = std::dynamic_pointer_cast<ui::ImageView>(content->viewWithTag(tag))) return found;
    auto made = ui::View::make<ui::ImageView>(cell.bounds());
    made->setTag(tag);
    content->addSubview(made);
    return made;
}

}  // namespace

// ---- Grid -------------------------------------------------------------------

NbPhotoCollectionView::NbPhotoCollectionView(const ui::Rect& frame) : BaseView(frame), firstFrame_(frame) {}

std::shared_ptr<NbPhotoCollectionView> NbPhotoCollectionView::initWithFrame(const ui::Rect& frame) {
    auto view = BaseView::create<NbPhotoCollectionView>(frame);
    view->initSubViews();
    return view;
}

void NbPhotoCollectionView::initSubViews() {
    setBackgroundColor(ui::Color::white());
    layout_ = std::make_shared<ui::CollectionViewFlowLayout>();
    layout_->sectionInset = {};
    layout_->minimumInteritemSpacing = kGap;
    layout_->minimumLineSpacing = kGap;
    // Only the starting size: sizeForItemAtIndexPath answers for each item, which lets a single
    // photo have its own proportions.
    layout_->itemSize = {side(), side()};
    collectionView_ = View::make<ui::CollectionView>(bounds(), layout_);
    collectionView_->setScrollEnabled(false);
    collectionView_->showsHorizontalScrollIndicator = false;
    collectionView_->showsVerticalScrollIndicator = false;
    // The gaps between the thumbnails show this colour.
    collectionView_->setBackgroundColor(ui::Color::red());
    collectionView_->registerCell(kCellIdentifier, [] { return View::make<ui::CollectionViewCell>(); });
    // The list needs shared pointers to this view, so this runs from initWithFrame on the finished
    // object and not in the constructor.
    auto self = std::static_pointer_cast<NbPhotoCollectionView>(sharedView());
    collectionView_->setDataSource(std::dynamic_pointer_cast<ui::CollectionViewDataSource>(self));
    collectionView_->setDelegate(std::dynamic_pointer_cast<ui::CollectionViewDelegate>(self));
    addSubview(collectionView_);
}

// The 5 is the two gaps of 2.5 between three thumbnails, so a width of 320 gives 105. It must come
// from the first frame, because the view shrinks with its content: after two photos the view is
// 212.5 wide, and measuring from that would give about 69.
double NbPhotoCollectionView::side() const {
    return (firstFrame_.width() - 5) / 3;
}

// Rows are rounded up, and fewer than three photos take only the width they fill. At width 320,
// two photos give 212.5 x 105 and four give two rows, 320 x 212.5. Zero or a negative count gives
// an empty size; without that return, zero photos would yield a negative width and height.
ui::Size NbPhotoCollectionView::gridSize(long count, double width) {
    if (count <= 0) return {};
    const double s = (width - 5) / 3;
    const long rows = (count + 2) / 3;
    const double height = static_cast<double>(rows - 1) * kGap + static_cast<double>(rows) * s;
    const double w = count < 3 ? static_cast<double>(count - 1) * kGap + static_cast<double>(count) * s : width;
    return {w, height};
}

// A count of 1 relies on sizeOfOnePhoto_ having been set already, as setPhotos does before calling
// this. The view and its inner list get the same size and each keeps its own origin.
void NbPhotoCollectionView::updateFrameWithCount(long count) {
    const ui::Size size = count == 1 ? sizeOfOnePhoto_ : gridSize(count, firstFrame_.width());
    auto place = [&size](ui::View& v) {
        ui::Rect f = v.frame();
        f.size.height = size.height;
        v.setFrame(f);
        f.size.width = size.width;
        v.setFrame(f);
    };
    place(*this);
    place(*collectionView_);
}

void NbPhotoCollectionView::setPhotos(Photos photos) {
    photos_ = std::move(photos);
    // Raised on every call, also for several photos or none, so that a size still on its way for
    // an earlier single photo no longer matches when it arrives.
    const unsigned long generation = ++photosGeneration_;
    if (photos_.size() != 1) {
        updateFrameWithCount(static_cast<long>(photos_.size()));
        collectionView_->reloadData();
        return;
    }
    // Until the size arrives the view keeps its previous frame and the list is not reloaded. The
    // photo pointer is dereferenced here, so entries must not be null.
    auto helper = std::make_shared<TzImageHelper>();
    helper->sizeForImageWithURLString(
        photos_[0]->thumb, {}, whileShown([this, generation](ui::Size size) {
            // A size that comes for photos given earlier is not this grid's.
            if (photosGeneration_ != generation) return;
            sizeOfOnePhoto_ = UIImageCategory::getSizeWithOriSize(size, {kOnePhotoSide, kOnePhotoSide});
            updateFrameWithCount(1);
            collectionView_->reloadData();
        }));
}

// Uses the same fitting and arithmetic as setPhotos, so the answer matches the size the grid will
// take. For one photo the width is ignored and the result comes through the helper's callback;
// otherwise complete runs before this returns. Without a complete callback, start still runs but
// nothing is measured.
void NbPhotoCollectionView::sizeForViewWithPhotos(const Photos& photos, double width, std::function<void()> start,
                                                  std::function<void(double, double)> complete) {
    if (start) start();
    if (!complete) return;
    if (photos.size() == 1) {
        auto helper = std::make_shared<TzImageHelper>();
        helper->sizeForImageWithURLString(photos[0]->thumb, {}, [complete](ui::Size size) {
            const ui::Size fitted = UIImageCategory::getSizeWithOriSize(size, {kOnePhotoSide, kOnePhotoSide});
            complete(fitted.width, fitted.height);
        });
        return;
    }
    const ui::Size size = gridSize(static_cast<long>(photos.size()), width);
    complete(size.width, size.height);
}

long NbPhotoCollectionView::numberOfItemsInSection(ui::CollectionView&, long) {
    return static_cast<long>(photos_.size());
}

std::optional<ui::Size> NbPhotoCollectionView::sizeForItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {
    if (photos_.size() == 1) return sizeOfOnePhoto_;
    return ui::Size{side(), side()};
}

std::shared_ptr<ui::CollectionViewCell> NbPhotoCollectionView::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                      const ui::IndexPath& ip) {
    auto cell = view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, ip);
    auto thumbnail = taggedImageView(*cell, kThumbnailTag);
    // Must agree with sizeForItemAtIndexPath, since a reused image view may still have the size of
    // an earlier layout, such as the single-photo one.
    const ui::Size size = photos_.size() == 1 ? sizeOfOnePhoto_ : ui::Size{side(), side()};
    ui::Rect f = thumbnail->frame();
    f.size = size;
    thumbnail->setFrame(f);
    UIImageViewCategory::setImageWithURLStr(thumbnail, photos_.at(static_cast<size_t>(ip.item()))->thumb);
    return cell;
}

void NbPhotoCollectionView::didSelectItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& ip) {
    auto window = ui::Window::keyWindow();
    auto cell = view.cellForItemAtIndexPath(ip);
    if (!window || !cell) return;
    // The cell's rectangle is converted to window coordinates because the pager is placed in the
    // window, not in this grid.
    const ui::Rect rect = cell->convertRect(cell->bounds(), window.get());
    auto browser = NbPhotoBrowser::init();
    // The photos go in before the index and the rectangle; setPhotos already starts the loading,
    // so pictures may be under way before the pager is shown.
    browser->setPhotos(photos_);
    browser->setCurrentIndex(ip.item());
    browser->showInRect(rect);
}

// ---- Pager ------------------------------------------------------------------

NbPhotoBrowser::NbPhotoBrowser(const ui::Rect& frame) : BaseView(frame) {}

std::shared_ptr<NbPhotoBrowser> NbPhotoBrowser::init() {
    auto browser = BaseView::create<NbPhotoBrowser>(ui::Rect{});
    browser->initSubViews();
    return browser;
}

void NbPhotoBrowser::initSubViews() {
    const ui::Rect screen = ui::Screen::main().bounds;
    setBackgroundColor(ui::Color::black());
    layout_ = std::make_shared<ui::CollectionViewFlowLayout>();
    layout_->scrollDirection = ui::CollectionViewScrollDirection::Horizontal;
    layout_->itemSize = screen.size;
    layout_->sectionInset = {};
    // With no spacing or insets and items as large as the screen, page n begins exactly at n times
    // the list's width, which the offset calculations in this class depend on.
    layout_->minimumLineSpacing = 0;
    layout_->minimumInteritemSpacing = 0;
    // Sized from the screen because the pager's own frame is empty until showInRect, while
    // setCurrentIndex needs the list's width before that.
    collectionView_ = View::make<ui::CollectionView>(ui::Rect{0, 0, screen.width(), screen.height()}, layout_);
    collectionView_->showsHorizontalScrollIndicator = false;
    collectionView_->showsVerticalScrollIndicator = false;
    collectionView_->setAutoresizesSubviews(true);
    collectionView_->setContentMode(ui::ContentMode::Center);
    collectionView_->setBackgroundColor(ui::Color::black());
    collectionView_->pagingEnabled = true;
    collectionView_->registerCell(kCellIdentifier, [] { return View::make<ui::CollectionViewCell>(); });
    auto self = std::static_pointer_cast<NbPhotoBrowser>(sharedView());
    collectionView_->setDataSource(std::dynamic_pointer_cast<ui::CollectionViewDataSource>(self));
    collectionView_->setDelegate(std::dynamic_pointer_cast<ui::CollectionViewDelegate>(self));
    addSubview(collectionView_);
}

void NbPhotoBrowser::setPhotos(Photos photos) {
    photos_ = std::move(photos);
    // The slots and the counter are reset before loading starts, since an arriving picture is
    // checked against the number of slots and counted at once.
    photosDataSource_.assign(photos_.size(), nullptr);
    times_ = 0;
    loadImageWithMultiThread();
}

// Requests go out in index order, but pictures may arrive in any order, so each callback carries
// its own index.
void NbPhotoBrowser::loadImageWithMultiThread() {
    for (size_t i = 0; i < photos_.size(); ++i) loadImage(static_cast<long>(i));
}

void NbPhotoBrowser::loadImage(long index) {
    if (index < 0 || index >= static_cast<long>(photos_.size())) return;
    auto photo = photos_[static_cast<size_t>(index)];
    auto deliver = whileShown([this, photo, index](std::shared_ptr<ui::Image> image) {
        // Pictures for photos given earlier are not this pager's.
        if (index >= static_cast<long>(photos_.size()) || photos_[static_cast<size_t>(index)] != photo) return;
        // A failed picture gets the themed placeholder, or the plain one of the same name if the
        // theme has none. It must still be passed on, or the count would never be complete and all
        // pages would stay empty.
        if (!image) {
            image = BaseHelperTheme::themeImageWithImageName(kPlaceholderName);
            if (!image) image = ui::Image::named(kPlaceholderName);
        }
        updateImageWithImage(std::move(image), index);
    });
    const std::string& address = photo->original;
    if (platform::isWebAddress(address)) {
        platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(address, deliver);
        return;
    }
    // Any other text names a local picture, read only inside the resources or the sandbox.
    PictureWork::requestLocalPicture(address, deliver);
}

void NbPhotoBrowser::updateImageWithImage(std::shared_ptr<ui::Image> image, long index) {
    if (index < 0 || index >= static_cast<long>(photosDataSource_.size())) return;
    auto& entry = photosDataSource_[static_cast<size_t>(index)];
    // Only the first picture for an empty slot counts; a later one for the same slot replaces it
    // without raising the counter. With three photos arriving as 2, 0, 1, the counter goes 1, 2, 3
    // and only the third arrival reloads the list.
    if (!entry) ++times_;
    entry = std::move(image);
    if (times_ == static_cast<long>(photosDataSource_.size())) {
        collectionView_->setContentOffset({collectionView_->bounds().width() * static_cast<double>(currentIndex_), 0});
        collectionView_->reloadData();
    }
}

// Sets both the current and the starting page, whereas swiping changes only the current one;
// rectForCurrentImageToWindow compares the two. The index is not range-checked here. On a list 375
// wide, index 2 gives an offset of 750.
void NbPhotoBrowser::setCurrentIndex(long index) {
    currentIndex_ = index;
    indexStart_ = index;
    collectionView_->setContentOffset({collectionView_->bounds().width() * static_cast<double>(index), 0});
}

ui::Rect NbPhotoBrowser::rectForCurrentImageToWindow() const {
    return currentIndex_ == indexStart_ ? rectStart_ : ui::Rect{};
}

void NbPhotoBrowser::showInRect(const ui::Rect& rect) {
    rectStart_ = rect;
    // Without a key window the rectangle is kept but nothing is shown. The tap handler holds the
    // pager only in a local variable, so after it returns the pager depends on having been added
    // to the window here.
    auto window = ui::Window::keyWindow();
    if (!window) return;
    setFrame(window->bounds());
    setAlpha(0);
    window->addSubview(sharedView());
    View::animate(kFadeInDuration, [this] { setAlpha(1); });
}

void NbPhotoBrowser::disMiss() {
    // The pager stays as it is for the close's time, then leaves.
    platform::performAfterDelay(kCloseDuration, whileShown([this] { removeFromSuperview(); }));
}

// Each photo is a section with a single item, so in this pager the section, not the item, is the
// photo's index.
long NbPhotoBrowser::numberOfSectionsInCollectionView(ui::CollectionView&) {
    return static_cast<long>(photos_.size());
}

long NbPhotoBrowser::numberOfItemsInSection(ui::CollectionView&, long) {
    return 1;
}

std::shared_ptr<ui::CollectionViewCell> NbPhotoBrowser::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                               const ui::IndexPath& ip) {
    auto cell = view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, ip);
    auto pictureView = taggedImageView(*cell, kPictureTag);
    // Pages stay empty until every picture has come.
    const bool allLoaded = times_ == static_cast<long>(photosDataSource_.size());
    if (allLoaded && ip.section >= 0 && ip.section < static_cast<long>(photosDataSource_.size())) {
        // A slot can be empty even when all are counted, if neither placeholder could be found.
        if (const auto& picture = photosDataSource_[static_cast<size_t>(ip.section)]) {
            pictureView->setFrame(UIImageAsset::imageViewFrameWithSize(picture->size()));
            pictureView->setImage(picture);
        }
    }
    return cell;
}

void NbPhotoBrowser::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {
    disMiss();
}

// Turns the resting offset back into a page index, for example 750 / 375 = 2. The width check
// avoids dividing by zero. The index kept here is the page the list returns to when the last
// picture arrives.
void NbPhotoBrowser::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    const double width = scrollView.bounds().width();
    if (width > 0) currentIndex_ = static_cast<long>(scrollView.contentOffset().x / width);
}

}  // namespace quv
