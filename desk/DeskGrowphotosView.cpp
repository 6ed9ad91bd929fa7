/*
 * Builds three views that show a few album photos: a fixed mosaic, a horizontal strip of small
 * cells, and a table cell that holds the strip. Both ways in, the mosaic's and the cell's
 * setupimageList, pass their list through growPhotoModels, which turns addresses or album rows
 * into image models. The mosaic then loads the pictures into its own tiles, while the cell hands
 * the models to the strip, which resizes itself and reloads an inner collection view. Touches
 * travel the other way, through weak delegates, and end quietly when no delegate is left.
 */
#include "desk/DeskGrowphotosView.h"

#include "albums/AlbumModels.h"
#include "core-session/QuvGlobal.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "images/GridPhotoCollectionView.h"
#include "platform/devices/ImageViewLoading.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace quv {

namespace {

// Goes together with the four addTile calls of the mosaic and with kItems of the strip; a larger
// number here would give models that neither has a place for.
constexpr size_t kShownPhotos = 4;

// A plain address serves as both thumbnail and original. A row's missing address becomes the empty
// text, which the callers test for, and a null row gives a null model.
std::shared_ptr<ImageModel> modelOf(const GrowPhotoItem& item) {
    auto model = std::make_shared<ImageModel>();
    if (const auto* url = std::get_if<std::string>(&item)) {
        model->original = *url;
        model->thumb = *url;
        return model;
    }
    // The address case has returned above, so the variant can only hold the row here and std::get
    // does not throw. A third alternative in GrowPhotoItem would need its own branch before this
    // line.
    const auto& row = std::get<std::shared_ptr<const AlbumPhotoRow>>(item);
    if (!row) return nullptr;
    model->original = row->original.value_or("");
    model->thumb = row->thumb.value_or("");
    return model;
}

}  // namespace

// The limit counts items looked at, not models made. From null, A, B, C, D the loop reads the
// first four and returns A, B, C; D does not move up to fill the gap.
std::vector<std::shared_ptr<ImageModel>> growPhotoModels(const GrowPhotoItems& items) {
    std::vector<std::shared_ptr<ImageModel>> models;
    for (size_t i = 0; i < items.size() && i < kShownPhotos; ++i) {
        if (auto model = modelOf(items[i])) models.push_back(std::move(model));
    }
    return models;
}

// ---- The mosaic ----

DeskGrowphotosView::DeskGrowphotosView(const Rect& frame) : View(frame) {
    // Three columns with two gaps of 6 fill the width, and in the outer columns a short and a tall
    // piece plus a gap of 6 add up to the middle tile's height. For a width of 312: column 100,
    // half 156, shortSide 60, tallSide 90, and 60 + 6 + 90 = 156, so all columns run from 42 to
    // 198.
    const double width = frame.width();
    const double column = (width - 12) / 3;
    const double half = width / 2;
    const double shortSide = (half - 6) * 2 / 5;
    const double tallSide = (half - 6) * 3 / 5;
    setBackgroundColor(Color::clear());

    bgView_ = View::make<View>(Rect{0, 10, width, frame.height()});
    bgView_->setBackgroundColor(Color::white());
    addSubview(bgView_);

    titleImageView_ = View::make<platform::ui::ImageView>(Rect{8, 8, 24, 24});
    titleImageView_->setImage(BaseHelperTheme::themeImageWithImageName(kTitleImage));
    bgView_->addSubview(titleImageView_);
    titleLB_ = View::make<platform::ui::Label>(Rect{38, 10, 70, 20});
    titleLB_->setText(kTitle);
    titleLB_->setTextColor(Color::red());
    titleLB_->setFont(platform::ui::Font::system(14));
    bgView_->addSubview(titleLB_);

    // The inner action captures only the view, not this local helper, so it stays usable after the
    // constructor returns. It relies on the view being alive whenever a button fires.
    auto onTouch = [this](Button& button) {
        button.addAction(platform::ui::TouchUpInside,
                         [this](platform::ui::Control& sender) { addImage(static_cast<Button&>(sender)); });
    };
    carmerBtn_ = View::make<Button>(Rect{width - 35, 8, 25, 25});
    carmerBtn_->setImage(BaseHelperTheme::themeImageWithImageName(kCameraImage));
    carmerBtn_->setTag(kCameraTag);
    onTouch(*carmerBtn_);
    bgView_->addSubview(carmerBtn_);

    // Adds one entry to placeholders_ and one to tiles_ on each call, so the same index names a
    // tile and its placeholder. clearPhotos depends on that pairing.
    auto addTile = [this](const Rect& tileFrame, std::shared_ptr<platform::ui::Image> placeholder) {
        auto view = View::make<platform::ui::ImageView>(tileFrame);
        view->setImage(placeholder);
        placeholders_.push_back(std::move(placeholder));
        // Filling while keeping the proportions lets a photo reach past the tile's edges, so the
        // clipping below is needed to keep it off its neighbours.
        view->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
        view->setClipsToBounds(true);
        view->setUserInteractionEnabled(true);
        // The recognizer belongs to the tile, which this view holds.
        view->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
            [this](platform::ui::GestureRecognizer&) { imageViewTap(); }));
        bgView_->addSubview(view);
        tiles_.push_back(std::move(view));
    };
    // The order of these calls is the order in which photos fill the mosaic: left top, left
    // bottom, middle, right bottom. The right top corner is left for the add button.
    addTile({0, 42, column, tallSide}, BaseHelperTheme::themeImageWithImageName("desk_grow_placehold2"));
    addTile({0, 48 + tallSide, column, shortSide}, BaseHelperTheme::themeImageWithImageName("desk_grow_placehold3"));
    addTile({column + 6, 42, column, half}, BaseHelperTheme::themeImageWithImageName("desk_grow_placehold1"));
    addTile({2 * column + 12, 48 + shortSide, column, tallSide},
            BaseHelperTheme::themeImageWithImageName("desk_grow_placehold2"));

    addBtn_ = View::make<Button>(Rect{2 * column + 12, 42, column, shortSide});
    addBtn_->setImage(BaseHelperTheme::themeImageWithImageName(kAddImage));
    addBtn_->setBackgroundColor(Color::withRGB255(230, 230, 230));
    onTouch(*addBtn_);
    bgView_->addSubview(addBtn_);

    noDataAddBtn_ = View::make<Button>(Rect{10, 38, width - 20, shortSide});
    noDataAddBtn_->setImage(BaseHelperTheme::themeImageWithImageName(kAddImage));
    noDataAddBtn_->setBackgroundColor(Color::white());
    noDataAddBtn_->layer().setCornerRadius(5);
    noDataAddBtn_->layer().setBorderWidth(0.5);
    noDataAddBtn_->layer().setBorderColor(Color::gray());
    noDataAddBtn_->setHidden(true);
    onTouch(*noDataAddBtn_);
    bgView_->addSubview(noDataAddBtn_);

    // The last tile added ends at the common bottom edge, so it can stand for all of them. With a
    // width of 312 it ends at 198 and hasDataHeight_ is 208.
    hasDataHeight_ = tiles_.back()->frame().maxY() + 10;
    noDataHeight_ = noDataAddBtn_->frame().maxY() + 10;
    Rect panel = bgView_->frame();
    // The panel starts 10 below the view's top, so its own height is the total less that gap: 208
    // - 10 = 198, just where the tiles end. The height of the frame given to the constructor plays
    // no part in the result.
    panel.size.height = hasDataHeight_ - 10;
    bgView_->setFrame(panel);
}

void DeskGrowphotosView::setupimageList(const GrowPhotoItems& list) {
    // Returns before models_ and the tiles are touched, so an empty list does not remove earlier
    // photos. A caller that wants them gone has to call clearPhotos.
    if (list.empty()) {
        carmerBtn_->setHidden(QuvGlobal::sharedQuvGlobal()->isTeacher());
        return;
    }
    for (const auto& tile : tiles_) tile->setHidden(false);
    addBtn_->setHidden(false);
    Rect panel = bgView_->frame();
    panel.size.height = hasDataHeight_ - 10;
    bgView_->setFrame(panel);
    // Null photos are dropped before the tiles are filled, so the index below counts models, not
    // list items: for null, A, B the first tile shows A.
    models_ = growPhotoModels(list);
    for (size_t i = 0; i < models_.size() && i < tiles_.size(); ++i) {
        const auto& model = *models_[i];
        // The thumbnail is preferred and the original stands in when it is empty. With both empty
        // no load starts and the tile keeps its present picture.
        const std::string& url = model.thumb.empty() ? model.original : model.thumb;
        if (!url.empty()) UIImageViewCategory::setImageWithURLStr(tiles_[i], url);
    }
}

void DeskGrowphotosView::clearPhotos() {
    models_.clear();
    for (size_t i = 0; i < tiles_.size(); ++i) {
        // The running load is cancelled before the placeholder goes in; otherwise a picture
        // arriving late could replace the placeholder with a photo that was meant to be gone.
        platform::webimage::cancelCurrentImageLoad(*tiles_[i]);
        tiles_[i]->setImage(placeholders_[i]);
    }
}

// Shared by the camera button and both add buttons. The sender is passed on, and of the three only
// the camera button is given a tag here.
void DeskGrowphotosView::addImage(Button& sender) {
    if (auto target = delegate.lock()) target->cameraButtonClicked(sender);
}

// All tiles share this callback and it carries no index, so the delegate learns that a photo was
// tapped but not which one.
void DeskGrowphotosView::imageViewTap() {
    if (auto target = delegate.lock()) target->imageViewClicked();
}

// ---- The strip ----

namespace {

// The strip's photo cell: the thumbnail stays where the strip puts it.
class GrowupGridPhotoCell : public BasePhotoCollectionViewCell {
public:
    using BasePhotoCollectionViewCell::BasePhotoCollectionViewCell;
    // The call names CollectionViewCell and so skips the layout of the direct base,
    // BasePhotoCollectionViewCell. Calling that one instead could move the thumbnail away from the
    // frame set in cellForItemAtIndexPath.
    void layoutSubviews() override { CollectionViewCell::layoutSubviews(); }
};

}  // namespace

// Answers the inner collection view for the strip, which it does not outlive.
class GrowupGridPhotoCollectionView::Source : public platform::ui::CollectionViewDataSource,
                                              public platform::ui::CollectionViewDelegate {
public:
    explicit Source(GrowupGridPhotoCollectionView& strip) : strip(strip) {}
    long numberOfItemsInSection(platform::ui::CollectionView&, long) override { return strip.numberOfItemsInSection(); }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView& collection,
                                                                             const IndexPath& indexPath) override {
        return strip.cellForItemAtIndexPath(collection, indexPath);
    }
    std::optional<Size> sizeForItemAtIndexPath(platform::ui::CollectionView&, const IndexPath& indexPath) override {
        return strip.sizeForItemAtIndexPath(indexPath);
    }
    std::optional<double> minimumLineSpacingForSectionAtIndex(platform::ui::CollectionView&, long) override {
        return 5;
    }
    std::optional<platform::ui::EdgeInsets> insetForSectionAtIndex(platform::ui::CollectionView&, long) override {
        return platform::ui::EdgeInsets{};
    }
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const IndexPath& indexPath) override {
        strip.didSelectItemAtIndexPath(indexPath);
    }
    GrowupGridPhotoCollectionView& strip;
};

// Asking for the collection view here also creates flowLayout_, which refrshGridViews uses without
// a null check.
GrowupGridPhotoCollectionView::GrowupGridPhotoCollectionView(const Rect& frame) : View(frame) {
    addSubview(collectionView());
}

std::shared_ptr<BasePhotoCollectionView> GrowupGridPhotoCollectionView::collectionView() {
    // Built on the first call and returned as it is afterwards. The layout must exist before the
    // collection view, which takes it in its constructor.
    if (!collectionView_) {
        flowLayout_ = std::make_shared<platform::ui::CollectionViewFlowLayout>();
        flowLayout_->scrollDirection = platform::ui::CollectionViewScrollDirection::Horizontal;
        collectionView_ = View::make<BasePhotoCollectionView>(Rect{{0, 0}, frame().size}, flowLayout_);
        // Without scrolling, a cell outside the frame cannot be reached, so the height set in
        // refrshGridViews decides what can be seen.
        collectionView_->setScrollEnabled(false);
        collectionView_->setBackgroundColor(Color::clear());
        collectionView_->registerCell(kCellIdentifier, [] {
            return View::make<GrowupGridPhotoCell>(Rect{0, 0, kItemSide, kItemSide});
        });
        // The strip keeps its own reference, so the source lives as long as the strip however the
        // collection view holds it.
        source_ = std::make_shared<Source>(*this);
        collectionView_->setDataSource(source_);
        collectionView_->setDelegate(source_);
    }
    return collectionView_;
}

// The photos are stored first because the reload at the end of the refresh makes the collection
// view ask for cells, which read photoURLs_.
void GrowupGridPhotoCollectionView::setPhotoURLs(std::vector<std::shared_ptr<ImageModel>> photos) {
    photoURLs_ = std::move(photos);
    refrshGridViews();
}

void GrowupGridPhotoCollectionView::refrshGridViews() {
    // Zero is replaced before the divisions below, and the 3 is written back to the public field.
    // Set cols before the photos, or call this method again after changing it.
    if (cols == 0) cols = 3;
    if (cols == 4) flowLayout_->scrollDirection = platform::ui::CollectionViewScrollDirection::Vertical;
    const long count = static_cast<long>(photoURLs_.size());
    // Rounds up to whole rows: 4 photos in 3 columns give 1 + 1 = 2 rows and a height of 160,
    // while 4 photos in 4 columns give 1 row and 80. No photos give a height of 0.
    const long rows = count / cols + (count % cols ? 1 : 0);
    Rect own = frame();
    own.size.height = static_cast<double>(rows) * kRowHeight;
    setFrame(own);
    Rect inner = collectionView_->frame();
    inner.size.height = own.height();
    collectionView_->setFrame(inner);
    collectionView_->reloadData();
}

std::shared_ptr<platform::ui::CollectionViewCell> GrowupGridPhotoCollectionView::cellForItemAtIndexPath(
    platform::ui::CollectionView& collection, const IndexPath& indexPath) {
    auto dequeued = collection.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<BasePhotoCollectionViewCell>(dequeued);
    // A cell of another type is returned unfilled, since it has no thumbnail to set.
    if (!cell) return dequeued;
    auto thumb = cell->thumbImageView();
    thumb->setFrame({0, 0, kItemSide, kItemSide});
    const long item = indexPath.item();
    // Items past the photos are normal here, because the strip reports four items for any list.
    // With two photos, items 2 and 3 show the empty picture.
    if (item >= 0 && item < static_cast<long>(photoURLs_.size())) {
        cell->setImageModel(photoURLs_[static_cast<size_t>(item)]);
    } else {
        thumb->setContentMode(platform::ui::ContentMode::ScaleToFill);
        thumb->setImage(BaseHelperTheme::themeImageWithImageName(kEmptyImage));
    }
    return cell;
}

Size GrowupGridPhotoCollectionView::sizeForItemAtIndexPath(const IndexPath& indexPath) {
    // The delegate may size each item by itself; without a delegate, or when it returns nullopt,
    // the square of kItemSide applies.
    if (auto target = gridPhotoDelegate.lock()) {
        if (auto size = target->gridPhotoCollectionViewSizeForItemAtIndexPath(*this, indexPath)) return *size;
    }
    return {kItemSide, kItemSide};
}

void GrowupGridPhotoCollectionView::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    // Cells with the empty picture report taps too, so a delegate should compare the item with the
    // size of photoURLs() before it uses it as an index.
    if (auto target = gridPhotoDelegate.lock())
        target->gridPhotoCollectionViewDidSelectItemAtIndexPath(*this, indexPath);
}

// ---- The cell with the strip ----

DeskBottomTableViewCell::DeskBottomTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BaseTableViewCell(style, std::move(reuseIdentifier)) {
    // The layout follows the main screen's width and is worked out once, here; the cell's own
    // frame is not read.
    const double width = platform::ui::Screen::main().bounds.width();
    contentView()->setBackgroundColor(Color::withRGBA(0.965, 0.965, 0.957));
    containView_ = View::make<View>(Rect{0, 8, width, 117});
    containView_->setBackgroundColor(Color::white());
    contentView()->addSubview(containView_);

    titleLB_ = View::make<platform::ui::Label>(Rect{10, 10, 120, 20});
    titleLB_->setTextColor(Color::withRGBA(0.271, 0.263, 0.267));
    titleLB_->setFont(platform::ui::Font::system(14));
    containView_->addSubview(titleLB_);

    auto onTouch = [this](Button& button) {
        button.addAction(platform::ui::TouchUpInside,
                         [this](platform::ui::Control& sender) { buttonClicked(static_cast<Button&>(sender)); });
    };
    auto camera = BaseHelperTheme::themeImageWithImageName(kCameraImage);
    // A theme image that is not found gives a size of zero and so a button without area. On a
    // width of 320 a camera image 30 wide puts the button at x = 275.
    const Size cameraSize = camera ? camera->size() : Size{};
    carmerBtn_ = View::make<Button>(Rect{width - 15 - cameraSize.width, 10, cameraSize.width, cameraSize.height});
    carmerBtn_->setBackgroundImage(camera);
    carmerBtn_->setTag(2);
    onTouch(*carmerBtn_);
    containView_->addSubview(carmerBtn_);
    auto picture = BaseHelperTheme::themeImageWithImageName(kPictureImage);
    const Size pictureSize = picture ? picture->size() : Size{};
    picBtn_ = View::make<Button>(
        Rect{carmerBtn_->frame().x() - 10 - pictureSize.width, 10, pictureSize.width, pictureSize.height});
    picBtn_->setBackgroundImage(picture);
    picBtn_->setTag(1);
    picBtn_->setHidden(true);
    containView_->addSubview(picBtn_);

    // The strip and the empty view take the same place, so only one of them may be visible at a
    // time; setupimageList switches them together.
    const Rect strip{10, 40, width - 20, 70};
    imageContainer_ = View::make<GrowupGridPhotoCollectionView>(strip);
    // Set before any photos arrive, so that the first refresh already lays out four to a row and
    // turns the layout vertical.
    imageContainer_->cols = 4;
    containView_->addSubview(imageContainer_);
    noDataView_ = View::make<View>(strip);
    auto noPhotos = View::make<Button>(Rect{{0, 0}, strip.size});
    noPhotos->setBackgroundImage(BaseHelperTheme::themeImageWithImageName(kNoDataImage));
    noPhotos->setTag(3);
    onTouch(*noPhotos);
    noDataView_->addSubview(noPhotos);
    noDataView_->setHidden(true);
    containView_->addSubview(noDataView_);
}

void DeskBottomTableViewCell::setupimageList(const GrowPhotoItems& list) {
    // The two flags are opposites of one test. On an empty list the strip is only hidden and keeps
    // its former photos until the next list that has items.
    imageContainer_->setHidden(list.empty());
    noDataView_->setHidden(!list.empty());
    if (!list.empty()) imageContainer_->setPhotoURLs(growPhotoModels(list));
}

// The camera button and the button of the empty view both end here; their tags, 2 and 3, let the
// delegate tell them apart.
void DeskBottomTableViewCell::buttonClicked(Button& sender) {
    if (auto target = delegate.lock()) target->bottomCellButtonClicked(sender);
}

}  // namespace quv
