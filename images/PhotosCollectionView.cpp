/*
 * Lays photos out as a grid of tiles and lets the user add, enlarge and delete them. Each change
 * to the photo list ends in setUpView, which drops the old tiles, builds new ones from
 * dataSource_, resizes the strip and then tells the holder. Pictures from the camera or library
 * arrive through one picture source, whose callback appends them to dataSource_ and resultPhotos_.
 * Deletions come from a button on a tile, the shared button or the enlarged viewer, and go through
 * removeAt. A tile's tag is its index in dataSource_, which ties a delete button to its photo.
 */
#include "images/PhotosCollectionView.h"

#include <algorithm>
#include <cmath>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "images/PictureSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

namespace quv {

using platform::ui::Button;
using platform::ui::Control;
using platform::ui::GestureRecognizer;
using platform::ui::ImageView;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace {

using StripImagePtr = std::shared_ptr<platform::ui::Image>;

}  // namespace

// Passes false for showDelImmedi, so tiles carry no delete buttons of their own and an editable
// strip deletes through the shared button a long press brings up.
PhotosCollectionView::PhotosCollectionView(const Rect& frame, double padding, Size photoSize, bool isEdit,
                                           bool isAddIcon)
    : PhotosCollectionView(frame, padding, photoSize, isEdit, false, isAddIcon) {}

PhotosCollectionView::PhotosCollectionView(const Rect& frame, double padding, Size photoSize, bool isEdit,
                                           bool showDelImmedi, bool isAddIcon)
    : View(frame),
      padding_(padding),
      photoSize_(photoSize),
      isEdit_(isEdit),
      isShowDel_(showDelImmedi),
      isAddIcon_(isAddIcon) {
    // No tiles are laid out here; until the first photo list is set, the camera button is all the
    // strip contains.
    initUI();
}

std::shared_ptr<PhotosCollectionView> PhotosCollectionView::self() {
    return std::dynamic_pointer_cast<PhotosCollectionView>(sharedView());
}

// Null both when the controller is gone and when it does not implement the strip's delegate
// interface, so callers must test the result.
std::shared_ptr<PhotosCollectionViewDelegate> PhotosCollectionView::holder() const {
    return std::dynamic_pointer_cast<PhotosCollectionViewDelegate>(viewControllerDelegate.lock());
}

void PhotosCollectionView::initUI() {
    cameraButton_ = View::make<Button>(Rect{{0, 5}, photoSize_});
    cameraButton_->setBackgroundImage(BaseHelperTheme::themeImageWithImageName("camera"));
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>([this](GestureRecognizer&) { addImageTap(); });
    cameraButton_->addGestureRecognizer(tap);
    addSubview(cameraButton_);
}

// Replaces both lists, whereas setDataSource changes just the shown one and leaves resultPhotos_
// as it was.
void PhotosCollectionView::setResultPhotos(std::vector<PhotoItem> photos) {
    resultPhotos_ = photos;
    dataSource_ = std::move(photos);
    setUpView();
}

void PhotosCollectionView::setDataSource(std::vector<PhotoItem> photos) {
    dataSource_ = std::move(photos);
    setUpView();
}

void PhotosCollectionView::setUpView() {
    // Works on a copy of the subview list, since removing tiles changes the original during the
    // loop. The test for image views spares the camera button and the shared delete button, which
    // are reused across layouts.
    const auto before = subviews();
    for (const auto& v : before) {
        if (std::dynamic_pointer_cast<ImageView>(v)) v->removeFromSuperview();
    }
    const auto n = static_cast<int64_t>(dataSource_.size());
    // One extra slot is reserved for the add tile while there is room for another photo.
    const int64_t addSlot = (isAddIcon_ && n < maxShowPhoto) ? 1 : 0;
    cameraButton_->setHidden(n != 0);
    const double pw = photoSize_.width;
    const double ph = photoSize_.height;
    const double g = padding_;
    // A strip narrower than one tile still lays its photos out, one a row.
    const auto columns = std::max<int64_t>(1, static_cast<int64_t>(std::floor(bounds().width() / (pw + g))));
    // Rounds up to whole rows; the minimum of one column above also keeps this from dividing by
    // zero. With 4 columns, 4 photos and an add slot, (4 + 1 + 3) / 4 makes 2 rows.
    const int64_t rows = (n + addSlot + columns - 1) / columns;
    double x = 0;
    double y = 0;
    bool laidOut = false;
    for (int64_t j = 0; j < rows; ++j) {
        y = (ph + g) * static_cast<double>(j);
        laidOut = true;
        for (int64_t i = 0; i < columns; ++i) {
            x = (pw + g) * static_cast<double>(i);
            const int64_t k = j * columns + i;
            // Stopping here leaves x and y at the first free slot, where the add tile goes. For 4
            // photos in 4 columns that is the start of the second row.
            if (k >= n) break;
            auto tile = View::make<ImageView>(Rect{x, y, pw, ph});
            tile->setTag(k);
            // A text item or an empty pointer matches neither branch below. It still takes up a
            // slot, as a tile without a picture, so tags and list indexes stay in step.
            const auto& item = dataSource_[static_cast<size_t>(k)];
            if (auto model = photoModel(item)) {
                UIImageViewCategory::setImageWithURLStr(tile, model->thumb);
            } else if (auto image = photoImage(item)) {
                tile->setImage(image);
            }
            tile->addGestureRecognizer(
                std::make_shared<platform::ui::TapGestureRecognizer>([this](GestureRecognizer& r) { imgViewTap(r); }));
            if (isEdit_) {
                tile->setUserInteractionEnabled(true);
                tile->addGestureRecognizer(std::make_shared<platform::ui::LongPressGestureRecognizer>(
                    [this](GestureRecognizer& r) { longTap(r); }));
            }
            if (isShowDel_ && isEdit_) {
                auto del = View::make<Button>(Rect{0, 0, kTileDeleteSide, kTileDeleteSide});
                del->setImage(BaseHelperTheme::themeImageWithImageName("circle_delete_btn"));
                del->addAction(platform::ui::TouchUpInside, [this](Control& b) { delBtnClicked(b); });
                // The offset is taken off again in delBtnClicked to recover the photo's index.
                del->setTag(k + kDeleteTagOffset);
                del->setCenter({pw - 5, 5});
                tile->addSubview(del);
            }
            addSubview(tile);
        }
    }
    // An empty strip gets no add tile because the camera button is visible then and opens the same
    // sheet.
    if (isAddIcon_ && maxShowPhoto >= 1 && n < maxShowPhoto && n != 0) {
        auto add = View::make<ImageView>(Rect{x, y, pw, ph});
        add->setImage(BaseHelperTheme::themeImageWithImageName("add_image_90"));
        add->setUserInteractionEnabled(true);
        // This tag lets imgViewTap tell the add tile from the photos, as both are image views.
        add->setTag(kAddTileTag);
        add->addGestureRecognizer(
            std::make_shared<platform::ui::TapGestureRecognizer>([this](GestureRecognizer&) { addImageTap(); }));
        addSubview(add);
    }
    const Rect f = frame();
    // The height follows the last row laid out: two rows of 75 with a gap of 5 give 80 + 75 = 155.
    // With no rows at all the strip keeps the height of one tile.
    setFrame({f.x(), f.y(), f.width(), laidOut ? y + ph : ph});
    // Comes after setFrame so that the holder can read the new height and move its own views.
    if (auto h = holder()) h->completeUpdateUI(*this);
}

void PhotosCollectionView::addImageTap() {
    if (delButton_) delButton_->setHidden(true);
    auto screen = viewControllerDelegate.lock();
    auto h = holder();
    // The sheet needs a live controller that is also the holder; otherwise the tap does nothing
    // more.
    if (!screen || !h) return;
    h->dismissCurrentViewKeyboard();
    auto sheet = View::make<platform::ui::ActionSheet>(kSheetTitle, std::weak_ptr<platform::ui::ActionSheetDelegate>(),
                                                       "取消", std::nullopt, std::vector<std::string>{"拍照", "相册"});
    sheet->handler = whileShown([this](platform::ui::ActionSheet& s, long index) {
        // Indexes count from the first of the two listed choices, camera then album. Any other
        // index, such as cancel, matches neither test.
        const long first = s.firstOtherButtonIndex();
        if (index == first) capturePhotoFromCamera();
        if (index == first + 1) capturePhotoFromAlbum();
    });
    sheet->showInView(*screen->view());
}

void PhotosCollectionView::capturePhotoFromCamera() {
    if (auto screen = viewControllerDelegate.lock()) pictureSource().openCamera(*screen);
}

void PhotosCollectionView::capturePhotoFromAlbum() {
    pictureSource().openLibrary();
}

void PhotosCollectionView::SelectImagesFromSysAblum(NbImagePickerViewController&,
                                                    std::vector<AssetModelPtr> arrayOfAsset, bool, bool isOriginal) {
    pictureSource().libraryPicked(arrayOfAsset, isOriginal);
}

// The camera's picture fitted within a thousand points; a photo that yields no picture is left out.
PictureSource& PhotosCollectionView::pictureSource() {
    // Built on first use and kept, so the camera and library paths share one source. Its held
    // callback reads the list's size when called, so it reflects photos added or deleted since.
    if (!pictureSource_) {
        pictureSource_ =
            PictureSource::make({.held = [this] { return dataSource_.size(); },
                                 .fitWithin = kCameraLongSide,
                                 .busy = {.over = PictureSource::Busy::Over::Windows}},
                                {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From) {
                                    for (const auto& picture : pictures) {
                                        dataSource_.push_back(picture);
                                        resultPhotos_.push_back(picture);
                                    }
                                    // Runs once after the whole batch is appended, so several
                                    // pictures cost one layout.
                                    setUpView();
                                }});
    }
    // The holder may set the most at any time.
    pictureSource_->setMost(maxShowPhoto);
    return *pictureSource_;
}

void PhotosCollectionView::longTap(GestureRecognizer& recognizer) {
    // Tiles with their own delete buttons delete only through them.
    if (isShowDel_) return;
    // A long press reports several states; acting on the first shows the button while the finger
    // is still down.
    if (recognizer.state() != platform::ui::GestureState::Began || !recognizer.view()) return;
    showDelButton(*recognizer.view());
}

void PhotosCollectionView::showDelButton(const View& tile) {
    if (!delButton_) {
        delButton_ = View::make<Button>(Rect{0, 0, kSharedDeleteSide, kSharedDeleteSide});
        delButton_->setImage(BaseHelperTheme::themeImageWithImageName("circle_delete_btn"));
        delButton_->addAction(platform::ui::TouchUpInside, [this](Control& b) { delBtnClicked(b); });
        addSubview(delButton_);
    }
    delButton_->setHidden(false);
    bringSubviewToFront(delButton_.get());
    // One button serves all tiles, so each long press must retarget its tag as well as move it.
    delButton_->setTag(tile.tag() + kDeleteTagOffset);
    // Centred on the tile's top right corner. Tile and button are both direct subviews of the
    // strip, so the tile's frame needs no conversion.
    delButton_->setCenter({tile.frame().maxX(), tile.frame().minY()});
}

// Removes the same position from both lists. Each is checked against its own size because the
// lists can differ in length.
void PhotosCollectionView::removeAt(size_t index) {
    if (index < dataSource_.size()) dataSource_.erase(dataSource_.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < resultPhotos_.size()) resultPhotos_.erase(resultPhotos_.begin() + static_cast<std::ptrdiff_t>(index));
}

void PhotosCollectionView::delBtnClicked(Control& button) {
    button.setHidden(true);
    const int64_t index = button.tag() - kDeleteTagOffset;
    // Checked before the cast to size_t, which would turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<int64_t>(dataSource_.size())) return;
    removeAt(static_cast<size_t>(index));
    setUpView();
}

void PhotosCollectionView::imgViewTap(GestureRecognizer& recognizer) {
    if (delButton_) delButton_->setHidden(true);
    auto* tapped = recognizer.view();
    if (!tapped) return;
    const double top = frame().y() + 64;
    std::vector<std::shared_ptr<View>> copies;
    std::shared_ptr<View> selected;
    for (const auto& v : subviews()) {
        auto tile = std::dynamic_pointer_cast<ImageView>(v);
        // The add tile is an image view too, but it stands for no photo and must not become a page
        // of the viewer.
        if (!tile || tile->tag() == kAddTileTag) continue;
        // The viewer receives copies, so the strip's own tiles keep their place and frame.
        // setUpView added the tiles in photo order, so the copies follow the order of dataSource_.
        auto copy = View::make<ImageView>(tile->frame());
        copy->setImage(tile->image());
        copy->setTag(tile->tag());
        if (tile.get() == tapped) {
            copy->setFrame({tile->frame().x(), top, tile->frame().width(), tile->frame().height()});
            selected = copy;
        }
        copies.push_back(copy);
    }
    auto viewer = View::make<BaseImageViewer>();
    // The strip becomes the viewer's delegate through a weak pointer, so an open viewer does not
    // keep it alive.
    viewer->delegate = std::weak_ptr<BaseImageViewerDelegate>(self());
    viewer->isShowNavigationBar = isShowNavigationBar;
    viewer->showWithImageViews(copies, selected);
}

// Handles a deletion made in the viewer. A negative index is ignored, while one past the end
// removes nothing but still rebuilds the tiles.
void PhotosCollectionView::delBtnClicked(BaseImageViewer&, int64_t index) {
    if (index < 0) return;
    removeAt(static_cast<size_t>(index));
    setUpView();
}

}  // namespace quv
