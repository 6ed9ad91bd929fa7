/*
 * Lists the albums, opens one as a photo grid and hands a tapped photo on to the preview, while
 * taps on ticks change the selection held in DataManager. A row tap gives the grid its album
 * before the push, so the grid just stores it and fills itself once its view loads. Plain mode
 * shows the album's photos directly; day mode waits for PictureWork to deliver them split into
 * days and keeps that result for the album. Selection changes come back as notifications that
 * reload the grid.
 */
#include "images/ImagePickerScreens.h"

#include <cmath>

#include "images/BrowseViewController.h"
#include "images/DataManager.h"
#include "images/ImagePickerCells.h"
#include "images/NbImagePickerViewController.h"
#include "images/PictureWork.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"

using namespace platform::ui;

namespace quv {
namespace {

Size listScreenSize() {
    return Screen::main().bounds.size;
}

// What the sync switch takes from the lists' height while it is shown.
double syncShortening() {
    return DataManager::sharedDataManager()->showSyncClassAlbumBtn ? 44.5 : 0;
}

// The lists start under the navigation bar (and the status bar when shown).
EdgeInsets underTheBar() {
    return {platform::ui::Application::shared()->statusBarHeight() + NavigationBar::kHeight, 0, 0, 0};
}

std::shared_ptr<BarButtonItem> backItem() {
    return BarButtonItem::withTitle("返回", BarButtonItemStyle::Plain);
}

}  // namespace

BaseImagePickerViewController::BaseImagePickerViewController() {
    // Done in the constructor, so every screen built on this base has the item before its view
    // loads.
    addRightItem();
}

void BaseImagePickerViewController::addRightItem() {
    // The action holds a bare this, so the item must not be used after the controller is gone.
    auto item =
        BarButtonItem::withTitle("取消", BarButtonItemStyle::Plain, [this](BarButtonItem&) { rightItemAction(); });
    item->setTintColor(Color::white());
    navigationItem()->setRightBarButtonItem(item);
}

void BaseImagePickerViewController::rightItemAction() {
    // Outside an NbImagePickerViewController the cast gives null and the tap does nothing.
    if (auto* picker = dynamic_cast<NbImagePickerViewController*>(navigationController())) picker->dismiss();
}

// Album list.

void RootImageViewController::viewDidLoad() {
    const Size screen = listScreenSize();
    view()->setBackgroundColor(Color::withWhite(0.906));
    setTitle("相册");
    tableView_ = View::make<TableView>(Rect{0, 0, screen.width, screen.height - 44 - syncShortening()});
    tableView_->setBackgroundColor(Color::withWhite(0.906));
    auto footer = View::make<View>(Rect{0, 0, screen.width, 0});
    footer->setBackgroundColor(Color::withWhite(0.906));
    tableView_->setTableFooterView(footer);
    tableView_->setSeparatorInset({});
    tableView_->setContentInset(underTheBar());
    // The inset alone does not decide where the list starts; the matching negative offset puts the
    // first row just below the bar.
    tableView_->setContentOffset({0, -underTheBar().top});
    auto self = std::dynamic_pointer_cast<RootImageViewController>(sharedController());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

void RootImageViewController::viewWillAppear(bool) {
    // Selections made in the grid change the badges, so the rows are rebuilt whenever the list
    // comes back into view.
    if (tableView_) tableView_->reloadData();
}

long RootImageViewController::numberOfRowsInSection(TableView&, long) {
    return static_cast<long>(DataManager::sharedDataManager()->assetGroupArrayByAlbum.size());
}

double RootImageViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<TableViewCell> RootImageViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<GroupListCell>(
        table.dequeueReusableCellWithIdentifier(GroupListCell::kReuseIdentifier));
    if (!cell) cell = View::make<GroupListCell>();
    const auto& albums = DataManager::sharedDataManager()->assetGroupArrayByAlbum;
    // A row beyond the current albums still gets a cell, just an unfilled one, because the table
    // expects an object here.
    if (ip.row < 0 || ip.row >= static_cast<long>(albums.size())) return cell;
    const auto& album = albums[static_cast<size_t>(ip.row)];
    const double w = listScreenSize().width;
    // The last photo serves as the cover. An empty album sets null, which also clears the picture
    // a reused cell had from another album.
    cell->imgView->setImage(album->assetArray.empty() ? nullptr : album->assetArray.back()->asset->thumbnail());
    cell->nameLabel->setText(album->name);
    cell->countLabel->setText("(" + std::to_string(album->assetArray.size()) + ")");
    const size_t picked = album->selectedAssetArray.size();
    // Set in both directions, since a reused cell may have been hidden or shown for its previous
    // album.
    cell->selectedCountButton->setHidden(picked == 0);
    if (picked > 0) {
        cell->selectedCountButton->setTitle(std::to_string(picked));
        // Two digits need more room, and the badge grows to the left: on a 375-point screen, 9
        // gives x 295 and width 50, 10 gives x 285 and width 60, and both end at 345.
        cell->selectedCountButton->setFrame(picked < 10 ? Rect{w - 80, 25, 50, 25} : Rect{w - 90, 25, 60, 25});
    }
    const bool blank = album->name.find_first_not_of(" \t\n") == std::string::npos;
    // The huge width limit lets the name be measured on one line. The count then follows it with a
    // gap of 5: a name 40 wide puts the count at 85 + 40 + 5 = 130. A blank name takes no width,
    // so the count moves to 90.
    const double nameWidth = blank ? 0 : std::ceil(cell->nameLabel->sizeThatFits({1e6, kRowHeight}).width);
    cell->nameLabel->setFrame({85, 0, nameWidth, kRowHeight});
    cell->countLabel->setFrame({85 + nameWidth + 5, 0, 50, kRowHeight});
    return cell;
}

void RootImageViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    const auto& albums = DataManager::sharedDataManager()->assetGroupArrayByAlbum;
    if (ip.row < 0 || ip.row >= static_cast<long>(albums.size()) || !navigationController()) return;
    auto grid = ViewController::make<SelectImagesViewController>();
    // The view is not loaded yet, so this stores the album and title; viewDidLoad later loads the
    // photos.
    grid->setGroupModel(albums[static_cast<size_t>(ip.row)]);
    grid->navigationItem()->setBackBarButtonItem(backItem());
    navigationController()->pushViewController(grid, true);
}

// Photo grid.

SelectImagesViewController::~SelectImagesViewController() {
    // Undoes the registrations that viewDidLoad made under this same pointer, which would
    // otherwise outlast the grid.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

bool SelectImagesViewController::grouped() const {
    return DataManager::sharedDataManager()->isGroup;
}

void SelectImagesViewController::viewDidLoad() {
    const Size screen = listScreenSize();
    view()->setBackgroundColor(Color::white());
    auto center = platform::NotificationCenter::defaultCenter();
    auto reload = whileShown([this](const platform::Notification& note) {
        // One handler serves both notifications. A bool in the note is the new grouping mode; any
        // other content, or none, makes any_cast give null, and the mode stays as it is. The
        // ticks' own posts carry no value and take that second path.
        const bool* value = std::any_cast<bool>(&note.object);
        reloadCollectionView(value ? std::optional<bool>(*value) : std::nullopt);
    });
    center->addObserver(this, DataManager::kSelectedAssetArrayChange, reload);
    center->addObserver(this, DataManager::kIsGroupChange, reload);

    // At width 375 a tile is 87.5 wide. Four take 350, and with the side insets of 10 there are 15
    // points left for three gaps, so a row spreads them at 5 each, above the minimum of 2.5 and
    // equal to the line spacing.
    const double side = (screen.width - 25) / 4;
    layout_ = std::make_shared<CollectionViewFlowLayout>();
    layout_->itemSize = {side, side};
    layout_->sectionInset = {0, 5, 0, 5};
    layout_->minimumInteritemSpacing = 2.5;
    layout_->minimumLineSpacing = 5;
    layout_->headerReferenceSize = {screen.width, grouped() ? kHeaderHeight : 0};
    layout_->sectionHeadersPinToVisibleBounds = true;
    collectionView_ =
        View::make<CollectionView>(Rect{0, 0, screen.width, screen.height - 44 - syncShortening()}, layout_);
    collectionView_->setBackgroundColor(Color::white());
    collectionView_->setContentInset(underTheBar());
    collectionView_->setContentOffset({0, -underTheBar().top});
    collectionView_->registerCell(SelectImageViewCell::kReuseIdentifier,
                                  [] { return View::make<SelectImageViewCell>(); });
    collectionView_->registerSupplementaryView(kCollectionElementKindSectionHeader,
                                               HeaderReusableView::kReuseIdentifier,
                                               [] { return View::make<HeaderReusableView>(); });
    auto self = std::dynamic_pointer_cast<SelectImagesViewController>(sharedController());
    collectionView_->setDataSource(self);
    collectionView_->setDelegate(self);
    view()->addSubview(collectionView_);
    // Repeats the call for an album set before loading, which had stopped early for lack of a
    // view. It also sets the scroll flag again, so the first fill can jump to the end.
    if (groupModel_) setGroupModel(groupModel_);
}

void SelectImagesViewController::viewDidAppear(bool) {
    // The jump to the newest rows belongs to the opening of the grid. Once it is on screen, or the
    // user drags, later reloads must leave the position alone.
    isNeedSetContentOffsetY_ = false;
}

void SelectImagesViewController::scrollViewWillBeginDragging(ScrollView&) {
    isNeedSetContentOffsetY_ = false;
}

void SelectImagesViewController::setGroupModel(std::shared_ptr<ImagePickerGroupModel> group) {
    groupModel_ = std::move(group);
    // Days kept for another album object are dropped at once, so the grid cannot show them under
    // the new title while the new days are being prepared.
    if (groupsMadeFor_ != groupModel_) {
        dataSourceOfGroup_.reset();
        groupsMadeFor_.reset();
    }
    isNeedSetContentOffsetY_ = true;
    setTitle(groupModel_ ? groupModel_->name : std::string());
    if (!isViewLoaded() || !groupModel_) return;
    if (grouped()) {
        setDataSourceOfGroup(groupModel_->assetArray);
    } else {
        setDataSource(groupModel_->assetArray);
    }
}

void SelectImagesViewController::setDataSource(std::vector<AssetModelPtr> photos) {
    dataSource_ = std::move(photos);
    // In day mode the photos are stored without a reload, because the sections then come from the
    // day list.
    if (!grouped()) reloadCollectionViewWithHeight(getContentOffsetY(dataSource_));
}

void SelectImagesViewController::setDataSourceOfGroup(const std::vector<AssetModelPtr>& photos) {
    // The kept days are matched by album object, not by the photos passed in. This spares a new
    // request on each tick, which reloads the grid through here.
    if (dataSourceOfGroup_ && groupsMadeFor_ == groupModel_) {
        reloadCollectionViewWithHeight(getContentOffsetY(*dataSourceOfGroup_));
        return;
    }
    // The answer may come after the grid has moved on, so the album asked for is captured and
    // compared with the current one before anything is stored.
    auto album = groupModel_;
    PictureWork::requestAlbumDays(photos, whileShown([this, album](const PictureWork::AlbumDays& days) {
                                      if (groupModel_ != album) return;  // the grid shows another album now
                                      // A missing result is stored as an empty list, so the
                                      // optional then has a value and the grid shows no sections.
                                      dataSourceOfGroup_ =
                                          days ? *days : std::vector<std::shared_ptr<ImagePickerSubGroupModel>>{};
                                      groupsMadeFor_ = album;
                                      // The mode may have changed while waiting; the days are kept
                                      // for later, but only day mode reloads for them.
                                      if (grouped())
                                          reloadCollectionViewWithHeight(getContentOffsetY(*dataSourceOfGroup_));
                                  }));
}

void SelectImagesViewController::reloadCollectionView(const std::optional<bool>& groupedNow) {
    // The mode is written before it is read below, so this reload already follows the new
    // grouping. It lives in DataManager and is therefore shared beyond this grid.
    if (groupedNow) DataManager::sharedDataManager()->isGroup = *groupedNow;
    if (!groupModel_) {
        if (collectionView_) reloadCollectionViewWithHeight(0);
        return;
    }
    if (grouped()) {
        setDataSourceOfGroup(groupModel_->assetArray);
    } else {
        setDataSource(groupModel_->assetArray);
    }
}

void SelectImagesViewController::reloadCollectionViewWithHeight(double height) {
    if (!collectionView_) return;
    const Size screen = listScreenSize();
    // Set again on each reload because the mode may have changed since the layout was made; a
    // plain grid needs a header height of 0.
    layout_->headerReferenceSize = {screen.width, grouped() ? kHeaderHeight : 0};
    collectionView_->reloadData();
    // Jumps toward the end only when the content is taller than the visible area and the grid is
    // still opening. For 100 photos on a 375 by 667 screen without the sync switch, the height is
    // 25 * 97.5 = 2437.5, above 623, and the offset becomes 2437.5 - 667 + 108 = 1878.5.
    if (height > screen.height - 44 && isNeedSetContentOffsetY_) {
        collectionView_->setContentOffset({0, height - screen.height + 64 + 44 - syncShortening()});
    }
}

double SelectImagesViewController::getContentOffsetY(const std::vector<AssetModelPtr>& photos) {
    const double row = (listScreenSize().width - 25) / 4 + 10;
    // The cast keeps the fraction that ceil needs: 5 photos give 1.25 and so 2 rows, where
    // whole-number division would give 1. At width 375 a row counts 97.5, so the result is 195. No
    // photos give 0.
    return std::ceil(static_cast<double>(photos.size()) / 4) * row;
}

double SelectImagesViewController::getContentOffsetY(
    const std::vector<std::shared_ptr<ImagePickerSubGroupModel>>& days) {
    double height = 0;
    // Each day starts its own rows below a header. At width 375, days of 5 and 3 photos give (50 +
    // 195) + (50 + 97.5) = 392.5.
    for (const auto& day : days) height += kHeaderHeight + getContentOffsetY(day->assetArray);
    return height;
}

const std::vector<AssetModelPtr>& SelectImagesViewController::photosOfSection(long section) const {
    // Static, so that the reference returned for an unknown section stays valid after the call.
    static const std::vector<AssetModelPtr> none;
    if (!grouped()) return section == 0 ? dataSource_ : none;
    if (!dataSourceOfGroup_ || section < 0 || section >= static_cast<long>(dataSourceOfGroup_->size())) return none;
    return (*dataSourceOfGroup_)[static_cast<size_t>(section)]->assetArray;
}

long SelectImagesViewController::numberOfSectionsInCollectionView(CollectionView&) {
    if (!grouped()) return 1;
    // Until the days arrive there are no sections, so no callback has to deal with a half-filled
    // day.
    return dataSourceOfGroup_ ? static_cast<long>(dataSourceOfGroup_->size()) : 0;
}

long SelectImagesViewController::numberOfItemsInSection(CollectionView&, long section) {
    return static_cast<long>(photosOfSection(section).size());
}

std::shared_ptr<CollectionViewCell> SelectImagesViewController::cellForItemAtIndexPath(CollectionView& cv,
                                                                                       const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<SelectImageViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(SelectImageViewCell::kReuseIdentifier, ip));
    const auto& photos = photosOfSection(ip.section);
    if (!cell || ip.item() >= static_cast<long>(photos.size())) return cell;
    const auto& model = photos[static_cast<size_t>(ip.item())];
    auto data = DataManager::sharedDataManager();
    const long position = data->indexInSelection(model);
    cell->imgView->setImage(model->asset->thumbnail());
    cell->layerView->setHidden(position < 0);
    // The tag packs the tile's place into one number for OneSelectButton to unpack: section 2,
    // item 7 becomes 200007. This needs fewer than 100000 photos in a section.
    cell->selectedButton->setTag(ip.section * kTagSection + ip.item());
    // Reused tiles still carry the action from their last use; adding another on top would make
    // one tap toggle twice.
    cell->selectedButton->removeAllActions();
    cell->selectedButton->addTarget(std::dynamic_pointer_cast<SelectImagesViewController>(sharedController()),
                                    &SelectImagesViewController::OneSelectButton, TouchUpInside);
    cell->selectedButton->setSelected(position >= 0);
    // Positions count from 0 and the tick from 1, so the first chosen photo shows 1. Removing a
    // photo can renumber others, which is why a selection change reloads the whole grid.
    cell->selectedButton->setTitle(
        position >= 0 ? std::optional<std::string>(std::to_string(position + 1)) : std::nullopt, StateSelected);
    return cell;
}

std::shared_ptr<CollectionReusableView> SelectImagesViewController::viewForSupplementaryElementOfKind(
    CollectionView& cv, const std::string& kind, const IndexPath& ip) {
    if (!grouped() || kind != kCollectionElementKindSectionHeader) return nullptr;
    auto header = std::dynamic_pointer_cast<HeaderReusableView>(
        cv.dequeueReusableSupplementaryViewOfKind(kind, HeaderReusableView::kReuseIdentifier, ip));
    if (!header || !dataSourceOfGroup_ || ip.section >= static_cast<long>(dataSourceOfGroup_->size())) return header;
    header->setBackgroundColor(Color::withWhite(1, 0.6));
    header->label->setText((*dataSourceOfGroup_)[static_cast<size_t>(ip.section)]->dateStr);
    // Here the tag is the plain section number, without the tile's factor, and AllSelectButton
    // reads it that way.
    header->button->setTag(ip.section);
    header->button->removeAllActions();
    header->button->addTarget(std::dynamic_pointer_cast<SelectImagesViewController>(sharedController()),
                              &SelectImagesViewController::AllSelectButton, TouchUpInside);
    return header;
}

void SelectImagesViewController::didSelectItemAtIndexPath(CollectionView& cv, const IndexPath& ip) {
    cv.deselectItemAtIndexPath(ip, true);
    const auto& photos = photosOfSection(ip.section);
    if (ip.item() >= static_cast<long>(photos.size()) || !navigationController()) return;
    const auto& all = DataManager::sharedDataManager()->allAssetArray;
    // The preview pages through the photos of every album, so the tapped one is looked up there by
    // object identity. If it is not found, the preview opens at the first photo.
    auto it = std::find(all.begin(), all.end(), photos[static_cast<size_t>(ip.item())]);
    auto browse = ViewController::make<BrowseViewController>();
    browse->setDataSource(all);
    browse->setCurrentIndex(it == all.end() ? 0 : it - all.begin());
    navigationController()->pushViewController(browse, true);
}

void SelectImagesViewController::AddAssetToArray(const AssetModelPtr& model) {
    DataManager::sharedDataManager()->addToSelection(model, groupModel_.get());
}

void SelectImagesViewController::OneSelectButton(Control& sender) {
    isNeedSetContentOffsetY_ = false;
    const long tag = static_cast<long>(sender.tag());
    // Division undoes the packing: 200007 gives section 2, and the remainder below gives item 7.
    // Plain mode has the single section 0.
    const long section = grouped() ? tag / kTagSection : 0;
    const auto& photos = photosOfSection(section);
    const long item = tag % kTagSection;
    if (item < 0 || item >= static_cast<long>(photos.size())) return;
    // A copy of the pointer, so the photo does not depend on a list that a reload may replace.
    const AssetModelPtr model = photos[static_cast<size_t>(item)];
    auto data = DataManager::sharedDataManager();
    if (data->isSelected(model)) {
        data->removeFromSelection(model, groupModel_.get());
    } else {
        AddAssetToArray(model);
    }
    platform::NotificationCenter::defaultCenter()->post(DataManager::kSelectedAssetArrayChange);
}

// Selects the rest of a day if any photo in it is unselected, and clears the day only when all are
// selected. With 1 of 3 chosen, the first tap adds the other 2 and the next removes all 3.
void SelectImagesViewController::AllSelectButton(Control& sender) {
    isNeedSetContentOffsetY_ = false;
    if (!grouped() || !dataSourceOfGroup_) return;
    const long section = static_cast<long>(sender.tag());
    if (section < 0 || section >= static_cast<long>(dataSourceOfGroup_->size())) return;
    const std::vector<AssetModelPtr> day = (*dataSourceOfGroup_)[static_cast<size_t>(section)]->assetArray;
    auto data = DataManager::sharedDataManager();
    bool anySelected = false, anyUnselected = false;
    for (const auto& model : day) {
        (data->isSelected(model) ? anySelected : anyUnselected) = true;
        // Once both kinds are found, further photos cannot change the outcome.
        if (anySelected && anyUnselected) break;
    }
    for (const auto& model : day) {
        if (!anyUnselected) {
            data->removeFromSelection(model, groupModel_.get());
        } else if (!data->isSelected(model)) {
            // Already chosen photos are skipped, so they keep their place and number in the
            // selection.
            AddAssetToArray(model);
        }
    }
    // Posted once after the loop, so a whole day costs one notification instead of one per photo.
    platform::NotificationCenter::defaultCenter()->post(DataManager::kSelectedAssetArrayChange);
}

}  // namespace quv
