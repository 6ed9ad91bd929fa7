/*
 * Shows photos as full-screen pages in a horizontally paged collection view and lets the user tick
 * them. A page first gets its thumbnail; when scrolling comes to rest, currentIndex_ is updated
 * and a large picture is requested, which is applied later if that page is still the one at rest.
 * Ticks are kept in the shared DataManager rather than here, so a cell reads its number from there
 * whenever it is configured. Changes to the selection and to the visibility of the top bar are
 * announced through the notification centre.
 */
#include "images/BrowseViewController.h"

#include <algorithm>

#include "images/DataManager.h"
#include "images/ImagePickerCells.h"
#include "images/PictureWork.h"
#include "images/UIImageAsset.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBlocks.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform::ui;

namespace quv {
namespace {

// Serves both as page size and as divisor in pageOnScreen; the two must agree, or an offset would
// be turned into the wrong page.
Size browseScreen() {
    return Screen::main().bounds.size;
}

// More than this many kilobytes: the large image is a 1024-pixel thumbnail.

}  // namespace

void BrowseViewController::viewDidLoad() {
    const Size screen = browseScreen();
    // Set before the collection view exists, because the first cell to be configured reads this
    // flag and clears it.
    isFirstLoadView_ = true;
    view()->setBackgroundColor(Color::black());
    layout_ = std::make_shared<CollectionViewFlowLayout>();
    layout_->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout_->itemSize = screen;
    // Insets and spacings are zero so that page n starts exactly at n × screen width, which
    // pageOnScreen relies on. Any gap would add up from page to page.
    layout_->sectionInset = {};
    layout_->minimumLineSpacing = 0;
    layout_->minimumInteritemSpacing = 0;
    collectionView_ = View::make<CollectionView>(Rect{{0, 0}, screen}, layout_);
    collectionView_->setBackgroundColor(Color::black());
    collectionView_->pagingEnabled = true;
    collectionView_->showsHorizontalScrollIndicator = false;
    collectionView_->showsVerticalScrollIndicator = false;
    collectionView_->registerCell(BrowseViewCell::kReuseIdentifier, [] { return View::make<BrowseViewCell>(); });
    auto self = std::dynamic_pointer_cast<BrowseViewController>(sharedController());
    collectionView_->setDataSource(self);
    collectionView_->setDelegate(self);
    view()->addSubview(collectionView_);
    collectionView_->layoutIfNeeded();
    // Index 2 on a screen 390 wide gives x = 780. The index has to be set before the view loads,
    // as setCurrentIndex just stores the number and does not scroll.
    collectionView_->setContentOffset({screen.width * static_cast<double>(currentIndex_), 0});

    // Added after the collection view and therefore above it, so the back button gets its taps
    // before the page does.
    topView_ = View::make<View>(Rect{0, 0, screen.width * 0.5, 64});
    topView_->setBackgroundColor(Color::clear());
    auto back = View::make<Button>(Rect{0, 0, 60, 44});
    back->setImage(UIImageAsset::loadImageFromBundleWithName("imagepicker_goback"));
    back->addTarget(self, &BrowseViewController::backAction, TouchUpInside);
    topView_->addSubview(back);
    view()->addSubview(topView_);
}

void BrowseViewController::viewWillAppear(bool) {
    // The back button is the only way back: no swipe starts on this screen.
    if (auto* nav = navigationController()) nav->interactivePopGestureRecognizer()->setEnabled(false);
    // Makes the system ask prefersStatusBarHidden again, which this class answers with true.
    setNeedsStatusBarAppearanceUpdate();
}

void BrowseViewController::viewWillDisappear(bool) {
    // The recogniser belongs to the navigation controller and is shared with its other screens;
    // without this line they would lose the swipe as well.
    if (auto* nav = navigationController()) nav->interactivePopGestureRecognizer()->setEnabled(true);
}

long BrowseViewController::numberOfSectionsInCollectionView(CollectionView&) {
    // Each photo is a section of its own with a single item, so the section number of an index
    // path is the index into dataSource_.
    return static_cast<long>(dataSource_.size());
}

std::shared_ptr<CollectionViewCell> BrowseViewController::cellForItemAtIndexPath(CollectionView& cv,
                                                                                 const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<BrowseViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(BrowseViewCell::kReuseIdentifier, ip));
    if (!cell || ip.section >= static_cast<long>(dataSource_.size())) return cell;
    const auto& model = dataSource_[static_cast<size_t>(ip.section)];
    const auto representation = model->asset->defaultRepresentation();
    // The thumbnail fills the page until the large picture arrives. The frame is computed from the
    // full dimensions, so the later swap needs to change just the image; without a representation
    // a zero size is used.
    cell->imgView->setImage(model->asset->aspectRatioThumbnail());
    cell->imgView->setFrame(
        UIImageAsset::imageViewFrameWithSize(representation ? representation->dimensions() : Size{}));
    if (isFirstLoadView_) {
        isFirstLoadView_ = false;
        loadFullScreenImage(cell);
    }
    const long position = DataManager::sharedDataManager()->indexInSelection(model);
    cell->selectedButton->setTag(ip.section);
    // Cells are reused, so the action of an earlier use may still be attached. With two of them a
    // single tap would select the photo and at once deselect it.
    cell->selectedButton->removeAllActions();
    cell->selectedButton->addTarget(std::dynamic_pointer_cast<BrowseViewController>(sharedController()),
                                    &BrowseViewController::selectButton, TouchUpInside);
    cell->selectedButton->setSelected(position >= 0);
    // Positions count from 0 and labels from 1, so the first chosen photo shows "1". A negative
    // position means not selected, and nullopt then clears the number left by the cell's previous
    // photo.
    cell->selectedButton->setTitle(
        position >= 0 ? std::optional<std::string>(std::to_string(position + 1)) : std::nullopt, StateSelected);
    return cell;
}

int64_t BrowseViewController::pageOnScreen() const {
    if (!collectionView_) return currentIndex_;
    // The cast drops the fraction: at width 390 an offset of 585 is page 1, and page 2 begins at
    // 780.
    return static_cast<int64_t>(collectionView_->contentOffset().x / browseScreen().width);
}

bool BrowseViewController::isDragging() const {
    return collectionView_ && collectionView_->isDragging();
}

void BrowseViewController::scrollViewDidEndDecelerating(ScrollView&) {
    // Must come before the load, which picks its photo by currentIndex_ and would otherwise
    // request the page just left.
    currentIndex_ = pageOnScreen();
    loadFullScreenImage(nullptr);
}

void BrowseViewController::scrollViewDidEndDragging(ScrollView&, bool willDecelerate) {
    // A drag released without momentum has no deceleration to wait for, so the page is settled
    // here. With momentum the other callback does it later.
    if (!willDecelerate) scrollViewDidEndDecelerating(*collectionView_);
}

std::optional<ImagePickerImageModel> BrowseViewController::compressImageWith(const AssetModelPtr& model,
                                                                             int64_t index) const {
    if (!model) return std::nullopt;
    return PictureWork::browsePicture(model, index);
}

bool BrowseViewController::isShouldUpdateImage(int64_t index) const {
    // A picture can arrive late: one made for page 4 is dropped if the user now rests on page 5 or
    // has a finger on the pager.
    return pageOnScreen() == index && index == currentIndex_ && !isDragging();
}

void BrowseViewController::loadFullScreenImage(const std::shared_ptr<BrowseViewCell>& cell) {
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int64_t>(dataSource_.size()) || isDragging()) return;
    const AssetModelPtr model = dataSource_[static_cast<size_t>(currentIndex_)];
    const std::vector<AssetModelPtr> photos = dataSource_;
    std::weak_ptr<BrowseViewCell> weakCell = cell;
    // Remembers whether a cell was given at all. If a given cell has since been destroyed, lock()
    // yields null and nothing is drawn; without this flag that case would look like "no cell" and
    // the picture would go into the last visible one.
    const bool withCell = cell != nullptr;
    auto apply = whileShown([this, weakCell, withCell](const ImagePickerImageModel& made) {
        if (!isShouldUpdateImage(made.index)) return;
        std::shared_ptr<BrowseViewCell> target = weakCell.lock();
        if (!withCell) {
            auto visible = collectionView_->visibleCells();
            if (!visible.empty()) target = std::dynamic_pointer_cast<BrowseViewCell>(visible.back());
        }
        if (target) target->imgView->setImage(made.image);
    });
    // The drag state belongs to the main thread: the pager checks it again
    // before the picture is applied.
    PictureWork::requestBrowsePicture(model, photos, apply);
}

void BrowseViewController::didSelectItemAtIndexPath(CollectionView& cv, const IndexPath& ip) {
    cv.deselectItemAtIndexPath(ip, false);
    isHiddenViews_ = !isHiddenViews_;
    // Uses the value after the flip, the same one that is posted below, so the bar and the
    // observers agree.
    topView_->setHidden(isHiddenViews_);
    platform::NotificationCenter::defaultCenter()->post(DataManager::kUpdateFlagView, isHiddenViews_);
}

void BrowseViewController::selectButton(Control& sender) {
    const long tag = static_cast<long>(sender.tag());
    if (tag < 0 || tag >= static_cast<long>(dataSource_.size())) return;
    const AssetModelPtr model = dataSource_[static_cast<size_t>(tag)];
    auto data = DataManager::sharedDataManager();
    // The shared pointer stays in scope to the end of the method, which keeps the album alive
    // while its raw pointer is used below.
    auto album = data->albumNamed(model->groupName);
    if (data->isSelected(model)) {
        data->removeFromSelection(model, album.get());
    } else {
        data->addToSelection(model, album.get());
    }
    // While the limit is reported as exceeded, the tick and its number stay as they were, but the
    // notification still goes out. Otherwise a photo added at position 2 is labelled "3". Other
    // pages are not relabelled here; they get their numbers when their cells are next configured.
    if (!data->limitExceeded()) {
        auto& button = dynamic_cast<Button&>(sender);
        button.setSelected(!button.isSelected());
        const long position = data->indexInSelection(model);
        button.setTitle(position >= 0 ? std::optional<std::string>(std::to_string(position + 1)) : std::nullopt,
                        StateSelected);
    }
    platform::NotificationCenter::defaultCenter()->post(DataManager::kSelectedAssetArrayChange);
}

void BrowseViewController::backAction() {
    if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace quv
