/*
 * Shows a list of image models as thumbnails and resizes itself so that all rows fit. setPhotoURLs
 * drives it: it stores the list, lets the grid type choose the layout routine, which works out
 * columns and frames, and reloads. The collection view then comes back through the Bridge for the
 * count, the sizes and the cells. collectionViewRowSize links these steps, since the equal layout
 * or the delegate writes it and cellAt reads it for the thumbnail width. The two static height
 * methods work from photos and width alone, without a grid.
 */
#include "images/GridPhotoCollectionView.h"

#include <algorithm>
#include <cmath>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "images/BaseImageViewer.h"
#include "images/PictureSavingLook.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "views/popups/TextCopyImgSaveView.h"

namespace quv {

using platform::ui::CollectionView;
using platform::ui::CollectionViewCell;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace {

// The smallest whole number not below a / b, for b > 0.
int64_t gridRoundUp(int64_t a, int64_t b) {
    // Adding b - 1 before the whole-number division rounds up: 5 pictures in 4 columns give (5 +
    // 3) / 4 = 2 rows.
    return (a + b - 1) / b;
}

}  // namespace

// ---- cells ----

BasePhotoCollectionViewCell::BasePhotoCollectionViewCell(const Rect& frame) : CollectionViewCell(frame) {
    setupCell();
}

std::shared_ptr<platform::ui::ImageView> BasePhotoCollectionViewCell::thumbImageView() {
    // Built on first use and then kept, so the content view, the layout and the grid's tap
    // handling all get the same view.
    if (!thumb_) {
        thumb_ = View::make<platform::ui::ImageView>(Rect{0, 0, kThumbSide, kThumbSide});
        thumb_->setImage(platform::ui::Image::named("default_image"));
        thumb_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
        thumb_->setClipsToBounds(true);
        // Read once, when the thumbnail is made; a later change of the look does not reach
        // thumbnails that already exist.
        if (PictureSavingLook::current().saveCard) TextImageHandel::imageSaveWithImgView(thumb_);
    }
    return thumb_;
}

void BasePhotoCollectionViewCell::setupCell() {
    auto thumb = thumbImageView();
    // The check makes repeated calls harmless: a thumbnail already in the content view is not
    // added again.
    if (thumb->superview() != contentView().get()) contentView()->addSubview(thumb);
}

void BasePhotoCollectionViewCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    const Size s = bounds().size;
    // The thumbnail keeps its own size and only its centre moves. In a cell of 85 by 75 the centre
    // is (42.5, 37.5), which leaves 5 points on either side.
    thumbImageView()->setCenter({s.width / 2, s.height / 2});
}

void BasePhotoCollectionViewCell::setImageModel(const std::shared_ptr<ImageModel>& model) {
    // A null model still goes through the call, with an empty address, so a reused cell is handled
    // on the same path as a new one.
    UIImageViewCategory::setImageWithURLStr(thumbImageView(), model ? model->thumb : std::string(),
                                            BaseHelperTheme::themeImageWithImageName(kPlaceholderName));
}

GridPhotoCollectionViewCell::GridPhotoCollectionViewCell(const Rect& frame) : BasePhotoCollectionViewCell(frame) {}

void GridPhotoCollectionViewCell::setImageModel(const std::shared_ptr<ImageModel>& model) {
    auto thumb = thumbImageView();
    const Rect f = thumb->frame();
    // Only the width changes. rowItemSizeWidth therefore has to be set before this call, as cellAt
    // does; its initial value of 0 would leave the thumbnail without width.
    thumb->setFrame({f.x(), f.y(), rowItemSizeWidth, f.height()});
    BasePhotoCollectionViewCell::setImageModel(model);
}

GridPhotoCollectionViewFlowLayout::GridPhotoCollectionViewFlowLayout() {
    itemSize = {75, 75};
    minimumInteritemSpacing = 0;
    minimumLineSpacing = 5;
}

// ---- the grid ----

// Answers the collection view for the grid, which it does not outlive.
class GridPhotoCollectionView::Bridge : public platform::ui::CollectionViewDataSource,
                                        public platform::ui::CollectionViewDelegate {
public:
    explicit Bridge(GridPhotoCollectionView& grid) : grid_(grid) {}
    // The count comes straight from the grid's list, so a changed list has to be followed by
    // reloadData.
    long numberOfItemsInSection(CollectionView&, long) override { return static_cast<long>(grid_.photoURLs_.size()); }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        return grid_.cellAt(ip);
    }
    std::optional<Size> sizeForItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        return grid_.sizeAt(ip);
    }
    // With items 75 high, this gap of 5 makes the 80 points per row that kRowHeight counts on.
    // Changing one of the three means changing the others.
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, long) override { return 5; }
    std::optional<platform::ui::EdgeInsets> insetForSectionAtIndex(CollectionView&, long section) override {
        platform::ui::EdgeInsets insets;
        if (section > 0) insets.left = 5;
        return insets;
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& ip) override { grid_.didSelect(ip); }

private:
    GridPhotoCollectionView& grid_;
};

GridPhotoCollectionView::GridPhotoCollectionView(const Rect& frame) : View(frame) {
    // The bridge has to exist, and gridPhotoType has to be set, before collectionView() is called
    // below: that call hands over the bridge and registers the cell for the type.
    bridge_ = std::make_shared<Bridge>(*this);
    initCollectionViewWidth = frame.width();
    gridPhotoType = 1;
    addSubview(collectionView());
}

GridPhotoCollectionView::GridPhotoCollectionView(const Rect& frame, int64_t type) : View(frame) {
    bridge_ = std::make_shared<Bridge>(*this);
    setBackgroundColor(platform::ui::Color::white());
    // Keeps the width given at creation. The layout later resizes the frame, and rowCount must not
    // depend on a width that shrank with an earlier, shorter list.
    initCollectionViewWidth = frame.width();
    gridPhotoType = type;
    addSubview(collectionView());
}

GridPhotoCollectionView::~GridPhotoCollectionView() = default;

std::shared_ptr<BasePhotoCollectionView> GridPhotoCollectionView::collectionView() {
    if (collectionView_) return collectionView_;
    flowLayout_ = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    collectionView_ = View::make<BasePhotoCollectionView>(Rect{{0, 0}, bounds().size}, flowLayout_);
    // The grid grows to hold all its rows, so scrolling is left to whatever contains it.
    collectionView_->setScrollEnabled(false);
    collectionView_->setDelegate(bridge_);
    collectionView_->setDataSource(bridge_);
    // Only the identifier of the current type is registered, and cellAt asks for the identifier by
    // type. The type must therefore be settled before the first call of this method.
    if (gridPhotoType == 1) {
        collectionView_->registerCell(kFixedCellIdentifier, [] { return View::make<BasePhotoCollectionViewCell>(); });
    } else {
        collectionView_->registerCell(kDividedCellIdentifier, [] { return View::make<GridPhotoCollectionViewCell>(); });
    }
    collectionView_->setBackgroundColor(platform::ui::Color::white());
    return collectionView_;
}

void GridPhotoCollectionView::setPhotoURLs(std::vector<std::shared_ptr<ImageModel>> photos) {
    photoURLs_ = std::move(photos);
    // An empty list skips the layout, so the frame and cols keep their last values while the
    // reload takes the old cells away.
    if (photoURLs_.empty()) {
        collectionView()->reloadData();
        return;
    }
    if (gridPhotoType == 1) {
        refrshGridViews();
    } else {
        refrshEquaDistributionsGridViews();
    }
}

int64_t GridPhotoCollectionView::rowCount() const {
    const auto n = static_cast<int64_t>(photoURLs_.size());
    int64_t c = 0;
    if (gridPhotoType == 1) {
        // A width of 330 holds floor(330 / 80) = 4 columns; the final min lowers that to the
        // number of pictures when there are fewer.
        c = static_cast<int64_t>(std::floor(initCollectionViewWidth / kColumn));
    } else {
        const int64_t a = n > 3 ? 3 : n;
        if (a > 0) {
            // At a width of 320 with 3 or more pictures this gives (320 - 14) / 3 = 102, and
            // floor(320 / 102) = 3 columns. A width too small for the gaps makes it zero or
            // negative, and then the wanted number is taken directly.
            const double e = (bounds().width() - (5.0 * static_cast<double>(a) - 1)) / static_cast<double>(a);
            c = e > 0 ? static_cast<int64_t>(std::floor(initCollectionViewWidth / e)) : a;
        }
    }
    return std::min(c, n);
}

void GridPhotoCollectionView::refrshGridViews() {
    const auto n = static_cast<int64_t>(photoURLs_.size());
    // A width that holds no column still shows its pictures, one a row.
    cols = std::max<int64_t>(1, rowCount());
    const int64_t rows = gridRoundUp(n, cols);
    const Rect f = frame();
    // Each column takes 85 points, less 10 at the end: 4 columns give a width of 330, and 5
    // pictures in them give 2 rows, so 160 high.
    const Size size{static_cast<double>(cols) * 85 - 10, static_cast<double>(rows) * kRowHeight};
    setFrame({f.origin, size});
    auto cv = collectionView();
    cv->setFrame({cv->frame().origin, size});
    cv->reloadData();
}

void GridPhotoCollectionView::refrshEquaDistributionsGridViews() {
    const auto n = static_cast<int64_t>(photoURLs_.size());
    cols = std::max<int64_t>(1, rowCount());
    const double width = bounds().width();
    // Gaps of 10 are taken off before dividing: 320 with 3 columns leaves (320 - 20) / 3 = 100 for
    // each item.
    const double w = (width - static_cast<double>(cols - 1) * 10) / static_cast<double>(cols);
    const int64_t rows = gridRoundUp(n, cols);
    const Rect f = frame();
    const Size size{width, static_cast<double>(rows) * kRowHeight};
    setFrame({f.origin, size});
    auto cv = collectionView();
    cv->setFrame({cv->frame().origin, size});
    // Stored before the reload, because sizeAt and cellAt read it while the cells are rebuilt.
    collectionViewRowSize = {w, 75};
    cv->reloadData();
}

double GridPhotoCollectionView::getGridPhotoCollectionViewHeightWithPhotoUrlsArray(
    const std::vector<std::shared_ptr<ImageModel>>& photos, double width) {
    const auto n = static_cast<int64_t>(photos.size());
    const int64_t c = std::min(static_cast<int64_t>(std::floor(width / kColumn)), n);
    // A width under 80 or an empty list gives no column, and returning here also keeps the
    // division below from dividing by zero. Otherwise 5 photos at a width of 320 need 2 rows, so
    // 160 + 10 = 170.
    if (c <= 0) return 0;
    return static_cast<double>(gridRoundUp(n, c)) * kRowHeight + 10;
}

double GridPhotoCollectionView::getPhotoHeightWithEquaDistributions(
    const std::vector<std::shared_ptr<ImageModel>>& photos, double width) {
    const auto n = static_cast<int64_t>(photos.size());
    if (n == 0) return 0;
    const double c = (width + 10) / static_cast<double>(n);
    if (c <= 0) return 0;
    const int64_t columns = std::min(static_cast<int64_t>(std::floor(width / c)), n);
    if (columns <= 0) return 0;
    return (c + 5) * static_cast<double>(gridRoundUp(n, columns)) + 10;
}

std::optional<Size> GridPhotoCollectionView::sizeAt(const IndexPath& ip) {
    if (auto d = gridPhotoDelegate.lock()) {
        if (auto asked = d->gridPhotoCollectionViewSizeForItemAtIndexPath(*this, *flowLayout_, ip)) {
            // The answer is kept so that cellAt gives the thumbnail the same width as the item;
            // without an answer the stored size stands.
            collectionViewRowSize = *asked;
            return asked;
        }
    }
    return collectionViewRowSize;
}

std::shared_ptr<CollectionViewCell> GridPhotoCollectionView::cellAt(const IndexPath& ip) {
    auto cv = collectionView();
    const auto item = static_cast<size_t>(ip.item());
    // An index past the end gives a null model rather than a read outside the list, and a cell is
    // still returned.
    auto model = item < photoURLs_.size() ? photoURLs_[item] : nullptr;
    if (gridPhotoType == 1) {
        auto cell = std::dynamic_pointer_cast<BasePhotoCollectionViewCell>(
            cv->dequeueReusableCellWithReuseIdentifier(kFixedCellIdentifier, ip));
        if (cell) cell->setImageModel(model);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<GridPhotoCollectionViewCell>(
        cv->dequeueReusableCellWithReuseIdentifier(kDividedCellIdentifier, ip));
    if (cell) {
        // The width goes in first, since setImageModel applies it to the thumbnail's frame.
        cell->rowItemSizeWidth = collectionViewRowSize.width;
        cell->setImageModel(model);
    }
    return cell;
}

void GridPhotoCollectionView::didSelect(const IndexPath& ip) {
    auto cv = collectionView();
    auto paths = cv->indexPathsForVisibleItems();
    // Sorted by item so that the viewer gets the thumbnails in the order of the grid, whatever
    // order the visible paths come in.
    std::sort(paths.begin(), paths.end(), [](const IndexPath& a, const IndexPath& b) { return a.item() < b.item(); });
    std::vector<std::shared_ptr<View>> thumbs;
    std::shared_ptr<View> tapped;
    for (const auto& p : paths) {
        auto cell = std::dynamic_pointer_cast<BasePhotoCollectionViewCell>(cv->cellForItemAtIndexPath(p));
        if (!cell) continue;
        thumbs.push_back(cell->thumbImageView());
        // The tapped view is the same object as its entry in the list, so the viewer can find it
        // there. It stays null if the tapped cell is not among the visible ones.
        if (p == ip) tapped = cell->thumbImageView();
    }
    // A delegate that handles taps ends the method here, so the viewer does not open as well.
    if (auto d = gridPhotoDelegate.lock(); d && d->handlesGridPhotoTaps()) {
        d->gridPhotoCollectionViewDidSelectItemAtIndexPath(*this, ip);
        return;
    }
    auto viewer = View::make<BaseImageViewer>();
    viewer->showWithImageViews(thumbs, tapped);
}

}  // namespace quv
