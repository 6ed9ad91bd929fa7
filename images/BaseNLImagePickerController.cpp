/*
 * Shows the photos of an album grouped by day, lets the user tick them one by one, by whole day or
 * in a preview, and hands the result to the app's delegate as media infos. The grid asks for the
 * days in viewDidLoad() and builds its table only in the callback, so the table may still be
 * absent when the view appears. Ticks from cells, day headers and the preview end up in one
 * selectedAssets list, and the tags on cells and header buttons lead back to the day and photo.
 * Done sends a copy of that list to the picker, which converts and forwards it. A shared record of
 * the days chosen by header outlives the grid and is cleared by Done or by an accepted cancel.
 */
#include "images/BaseNLImagePickerController.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "helpers/BaseHelperGrouping.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIViewCategory.h"
#include "images/CheckRowButton.h"
#include "images/PictureWork.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toolbar.h"

using namespace platform::ui;

namespace quv {
namespace {

const Color kBlue = Color::withRGBA(0, 0.49, 0.96);
const Color kGreyText = Color::withWhite(0.263);

// Spreads n tiles of 78.5 points over the screen width less a margin of 10 on both sides. For a
// width of 375 and n = 4 this is (355 - 314) / 3 = 13.67, so the last tile starts at 286.5 and
// ends at 365, 10 short of the edge. A single tile has no gap, and the test also avoids dividing
// by zero.
double tileGap(long n) {
    const double w = Screen::main().bounds.size.width;
    return n > 1 ? (w - 20 - static_cast<double>(n) * 78.5) / static_cast<double>(n - 1) : 0;
}

}  // namespace

// Every caller reaches the same static slot, so the record does not end with a grid. That is why
// doneBtnTouched() and cancelButtonTouchAction() clear it explicitly.
std::shared_ptr<BaseNLAsserControllerSingleton> BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton() {
    static platform::SharedSlot<BaseNLAsserControllerSingleton> slot;
    return slot.get();
}

bool BaseNLAsserControllerSingleton::contains(long section) const {
    return std::find(selectedButtonStatus.begin(), selectedButtonStatus.end(), section) != selectedButtonStatus.end();
}

void BaseNLAsserControllerSingleton::add(long section) {
    // Keeps a section number in the list at most once, however often its header button is used.
    if (!contains(section)) selectedButtonStatus.push_back(section);
}

void BaseNLAsserControllerSingleton::remove(long section) {
    std::erase(selectedButtonStatus, section);
}

// Passes `gap` on to the base class but places the tiles by tileGap(count), so the 0 given by the
// grid does not push them together. The lambda holds its own copy of the gap and needs nothing
// from this constructor afterwards.
BaseNLImagePickerAssetCell::BaseNLImagePickerAssetCell(const std::string& reuseIdentifier, Size size, long count,
                                                       double gap)
    : NLImagePickerAssetCell(reuseIdentifier, size, count, gap) {
    const double s = tileGap(count);
    addAssetViews([s](long i) { return 10 + static_cast<double>(i) * (78.5 + s); }, 5);
}

// Grid.

void BaseNLAssetCollectionViewController::setShowsCancelButton(bool shows) {
    if (!shows) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    // The delegate is looked up at the tap, not here, so it may be set after this call. A delegate
    // that has gone by then makes the button do nothing.
    navigationItem()->setRightBarButtonItem(pickerCancelItem([this] {
        if (auto d = delegate.lock()) d->baseAssetCollectionViewControllerDidCancel(*this);
    }));
}

void BaseNLAssetCollectionViewController::viewDidLoad() {
    themeGridBar(navigationController());
    edgesForExtendedLayout = RectEdgeNone;
    isWhetherByPhotoCompress = false;
    // At least 1 even on a very narrow screen, because the row counts below divide by it. It has
    // to be set before the table exists, since rows, cells and assetAt() all use the same value to
    // turn a row into photo positions.
    numberOfAssetsInRow_ = std::max(1L, static_cast<long>((Screen::main().bounds.size.width - 20) / kTileSide));
    // Without a group the list is empty and the request still runs with it.
    assets_ = assetsGroup ? assetsGroup->assets() : std::vector<std::shared_ptr<platform::Asset>>{};
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // The table is created in this callback, which is why viewWillAppear() and viewDidAppear()
    // return early without one. days_ is filled before setupTableView() and reloadData(), as the
    // data source methods read the sections from it.
    PictureWork::requestDaysOfAssets(
        assets_, whileShown([this](PictureWork::AssetDays groups) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            days_.clear();
            for (auto& group : groups) {
                days_.push_back({std::get<std::string>(group.datetime), std::move(group.groupPhoto)});
            }
            setupTableView();
            tableView_->reloadData();
            tableView_->setTableFooterView(creatTableViewFootView());
        }));
}

void BaseNLAssetCollectionViewController::setupTableView() {
    const Size screen = Screen::main().bounds.size;
    const double viewHeight = view()->bounds().height();
    // Leaves 44 points for the bottom bar and another 44 for the sync row when it is shown. With a
    // screen 667 high and a view of 603, the table ends at 603 - 88 = 515, where the sync row
    // starts (667 - 152), and the bar follows at 559 (667 - 108).
    tableView_ = View::make<TableView>(Rect{0, 0, screen.width, viewHeight - (showSyncBtn ? 88 : 44)});
    tableView_->setBackgroundColor(Color::withWhite(0.945));
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(sharedController());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    if (showSyncBtn) {
        syncBtn_ = checkRowButton({0, screen.height - 44 - 64 - 44, screen.width, 44}, "同步发表到班级相册", 18,
                                  Color::withWhite(0.855), BaseHelperTheme::themeImageWithImageName("ImageSelectedOff"),
                                  BaseHelperTheme::themeImageWithImageName("ImageSelectedOn"));
        syncBtn_->addTarget(self, &BaseNLAssetCollectionViewController::syncBtnClicked, TouchUpInside);
        view()->addSubview(syncBtn_);
    }
    if (allowsMultipleSelection) configBottomToolbar();
}

void BaseNLAssetCollectionViewController::configBottomToolbar() {
    const Size screen = Screen::main().bounds.size;
    auto self = std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(sharedController());
    bar_ = View::make<View>(Rect{0, screen.height - 64 - 44, screen.width, 44});
    bar_->layer().setBorderColor(Color::gray());
    UIViewCategory::setBorderWithTop(*bar_, 0.3, 0, 0, 0);
    bar_->setBackgroundColor(Color::withWhite(0.855));
    view()->addSubview(bar_);

    makeToolbarButtons({bar_->bounds().width() - 65 - 10, 9, 80, 26});
    doneBtn_->addTarget(self, &BaseNLAssetCollectionViewController::doneBtnTouched, TouchUpInside);
    // Fetched before updateToolbarButtons() runs at the end, so the first update already has the
    // title. Without a delegate doneBtnTitle_ keeps the value it had.
    if (auto d = delegate.lock()) doneBtnTitle_ = d->baseTitleForToolbarDoneButton(*this, *doneBtn_);
    previewBtn_->addTarget(self, &BaseNLAssetCollectionViewController::previewBtnTouched, TouchUpInside);
    bar_->addSubview(doneBtn_);
    bar_->addSubview(previewBtn_);

    // Placed from the right edge of the preview button, so makeToolbarButtons() has to come first.
    // The label is in turn placed from this button.
    setImageSizeButton_ = View::make<Button>(Rect{previewBtn_->frame().maxX() + 50, 8, 25, 25});
    setImageSizeButton_->setTag(kRealSizeTag);
    setImageSizeButton_->setImage(BaseHelperTheme::imageFromBundle(std::string("Albums"), "ImageSelectedOff"),
                                  StateNormal);
    setImageSizeButton_->setImage(BaseHelperTheme::imageFromBundle(std::string("Albums"), "ImageSelectedOn"),
                                  StateSelected);
    setImageSizeButton_->addTarget(self, &BaseNLAssetCollectionViewController::setImageSizeButtonAction, TouchUpInside);
    bar_->addSubview(setImageSizeButton_);
    auto label = View::make<Label>(Rect{setImageSizeButton_->frame().maxX() + 5, 8, 80, 25});
    label->setText("原图");
    label->setFont(Font::system(13));
    bar_->addSubview(label);
    // Comes last, when the buttons and the done title are in place.
    updateToolbarButtons();
}

// Prefers the navigation controller's own toolbar. Without a navigation controller it falls back
// to the bar built here, and to 0 before that bar exists.
double BaseNLAssetCollectionViewController::toolbarWidth() const {
    if (auto* nav = navigationController()) return nav->toolbar()->bounds().width();
    return bar_ ? bar_->bounds().width() : 0;
}

// The selected state of the button is itself the stored choice: doneBtnTouched() and
// previewBtnTouched() read it from there.
void BaseNLAssetCollectionViewController::syncBtnClicked(Control& button) {
    button.setSelected(!button.isSelected());
}

// The flag follows the tick beside 原图 (original picture): ticked makes it true. The same value
// goes to the preview browser and, on Done, to the delegate.
void BaseNLAssetCollectionViewController::setImageSizeButtonAction(Control& button) {
    button.setSelected(!button.isSelected());
    isWhetherByPhotoCompress = button.isSelected();
}

// Built once and returned again on later calls, so the summary text is the one made at the first
// call.
std::shared_ptr<NLImagePickerFooterView> BaseNLAssetCollectionViewController::creatTableViewFootView() {
    if (footer_) return footer_;
    const double width = view()->bounds().width();
    footer_ = View::make<NLImagePickerFooterView>(Rect{0, 0, width, 48});
    footer_->titleLabel->setFrame({0, 15, width, 40});
    if (showsFooterDescription && assetsGroup) footer_->titleLabel->setText(summaryText(*assetsGroup, filterType));
    return footer_;
}

long BaseNLAssetCollectionViewController::numberOfSectionsInTableView(TableView&) {
    return static_cast<long>(days_.size());
}

long BaseNLAssetCollectionViewController::numberOfRowsInSection(TableView&, long section) {
    if (section < 0 || section >= static_cast<long>(days_.size())) return 0;
    const long count = static_cast<long>(days_[static_cast<size_t>(section)].groupPhoto.size());
    // Rounds up so that a last, partly filled row is counted: 9 photos at 4 per row give (9 + 3) /
    // 4 = 3 rows, and an empty day gives 0.
    return (count + numberOfAssetsInRow_ - 1) / numberOfAssetsInRow_;
}

double BaseNLAssetCollectionViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    // The 10 points over the tile side keep one row apart from the next.
    return kTileSide + 10;
}

std::shared_ptr<View> BaseNLAssetCollectionViewController::viewForHeaderInSection(TableView&, long section) {
    const double width = view()->bounds().width();
    auto header = View::make<View>(Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(Color::withWhite(0.945));
    auto label = View::make<Label>(Rect{10, 0, 120, kHeaderHeight});
    label->setTextColor(kGreyText);
    if (section >= 0 && section < static_cast<long>(days_.size())) label->setText(days_[size_t(section)].datetime);
    header->addSubview(label);
    auto button = View::make<Button>(Rect{width - 50, 0, 40, 40});
    button->setTitle("选择", StateNormal);
    button->setTitleColor(kGreyText, StateNormal);
    button->setTitle("取消", StateSelected);
    button->setTitleColor(kBlue, StateSelected);
    button->titleLabel()->setFont(Font::system(15));
    // The tag is how the action finds its day again. The base is added here and taken off in
    // selectedAllPhotoByDateTimeButtonAction(); headerButton() compares against the same sum.
    button->setTag(section + kHeaderTagBase);
    button->addTarget(std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(sharedController()),
                      &BaseNLAssetCollectionViewController::selectedAllPhotoByDateTimeButtonAction, TouchUpInside);
    header->addSubview(button);
    // Each call makes a new header, so the button of an earlier header for this section is dropped
    // first. That leaves one entry per section in headerButtons_.
    std::erase_if(headerButtons_, [section](const auto& b) { return b->tag() == section + kHeaderTagBase; });
    headerButtons_.push_back(button);
    return header;
}

std::shared_ptr<Button> BaseNLAssetCollectionViewController::headerButton(long section) const {
    for (const auto& button : headerButtons_) {
        // headerButtons_ keeps buttons alive after their headers have left the screen, so only one
        // that is in a window counts as present. Callers have to expect null for a day scrolled
        // out of view.
        if (button->tag() == section + kHeaderTagBase && button->window()) return button;
    }
    return nullptr;
}

std::shared_ptr<TableViewCell> BaseNLAssetCollectionViewController::cellForRowAtIndexPath(TableView& table,
                                                                                          const IndexPath& ip) {
    const std::string identifier = "AssetCell" + std::to_string(ip.section) + std::to_string(ip.row);
    auto cell = std::dynamic_pointer_cast<NLImagePickerAssetCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = View::make<BaseNLImagePickerAssetCell>(identifier, Size{kTileSide, kTileSide}, numberOfAssetsInRow_, 0);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Color::withWhite(0.945));
        cell->delegate = std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(sharedController());
        cell->setAllowsMultipleSelection(allowsMultipleSelection);
    }
    // Set for reused cells as well as new ones, because assetAt() and the selection callbacks work
    // out section and row from the tag. The row must stay below kCellTagSection, or it would be
    // read as part of the section.
    cell->setTag(ip.section * kCellTagSection + ip.row);
    // A section beyond the list gets a plain cell without photos instead of an index past the end.
    if (ip.section >= static_cast<long>(days_.size())) return cell;
    // Starts at the first photo of the row: with 4 per row, row 2 starts at photo 8.
    showRowOfAssets(*cell, days_[static_cast<size_t>(ip.section)].groupPhoto,
                    static_cast<size_t>(ip.row * numberOfAssetsInRow_), *this);
    return cell;
}

// Reverses the tag set in cellForRowAtIndexPath() and adds the tile's place in the row. With 4 per
// row, row 2 and tile 1 give photo 9. It returns null for tiles beyond the day's last photo, as in
// a partly filled last row, so callers check the result.
std::shared_ptr<platform::Asset> BaseNLAssetCollectionViewController::assetAt(const NLImagePickerAssetCell& cell,
                                                                              long index) const {
    const long section = static_cast<long>(cell.tag()) / kCellTagSection;
    const long row = static_cast<long>(cell.tag()) % kCellTagSection;
    if (section < 0 || section >= static_cast<long>(days_.size())) return nullptr;
    const auto& photos = days_[static_cast<size_t>(section)].groupPhoto;
    const long at = row * numberOfAssetsInRow_ + index;
    if (at < 0 || at >= static_cast<long>(photos.size())) return nullptr;
    return photos[static_cast<size_t>(at)];
}

// Null before the table exists and for a row the table has no cell for. Callers then change only
// the selection list.
std::shared_ptr<NLImagePickerAssetCell> BaseNLAssetCollectionViewController::visibleCell(long section, long row) const {
    if (!tableView_) return nullptr;
    return std::dynamic_pointer_cast<NLImagePickerAssetCell>(tableView_->cellForRowAtIndexPath({section, row}));
}

// Asked before a tick is made: when no more photos may be selected, the user is told and the tick
// is refused.
bool BaseNLAssetCollectionViewController::assetCellCanSelectAssetAtIndex(NLImagePickerAssetCell&, long) {
    if (canSelecedMaxPhoto()) return true;
    alertToTouchDoneBtn();
    return false;
}

void BaseNLAssetCollectionViewController::assetCellDidChangeAssetSelectionState(NLImagePickerAssetCell& cell,
                                                                                bool selected, long index) {
    auto asset = assetAt(cell, index);
    if (!asset) {
        // There is no photo behind this tile, so its tick is taken off again and the selection
        // stays as it was.
        cell.deselectAssetAtIndex(index);
        return;
    }
    if (selected) {
        assetTicked(asset);
        return;
    }
    if (!assetUnticked(asset)) return;
    const long section = static_cast<long>(cell.tag()) / kCellTagSection;
    // Once a photo of a day chosen by its header is unticked, the day is no longer complete, so a
    // visible header button goes back to 选择 (select). Its next tap then adds photos rather than
    // clearing the day.
    if (BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton()->contains(section)) {
        if (auto button = headerButton(section)) button->setSelected(false);
    }
}

void BaseNLAssetCollectionViewController::assetCellDidPickedAssetAtIndex(NLImagePickerAssetCell& cell, long index) {
    auto asset = assetAt(cell, index);
    if (!asset) return;
    if (auto d = delegate.lock()) d->baseDidFinishPickingAsset(*this, asset);
}

// Ticks or clears a whole day, depending on the state of its header button. The selection list is
// changed for every row of the day, the tiles only for rows that have a cell now. The cast relies
// on the action being attached only to the header buttons made in viewForHeaderInSection().
void BaseNLAssetCollectionViewController::selectedAllPhotoByDateTimeButtonAction(Control& control) {
    auto& button = static_cast<Button&>(control);
    const long day = static_cast<long>(button.tag()) - kHeaderTagBase;
    if (day < 0 || day >= static_cast<long>(days_.size())) return;
    // A grid may have been given no list. It is made here so that the dereferences below hold.
    if (!selectedAssets) selectedAssets = std::make_shared<SelectedAssets>();
    auto record = BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton();
    const auto& photos = days_[static_cast<size_t>(day)].groupPhoto;
    const long n = numberOfAssetsInRow_;
    const long rows = (static_cast<long>(photos.size()) + n - 1) / n;
    if (button.isSelected()) {
        // Lets a later day selection that reaches the maximum show the alert again.
        record->selectAllAlertShown = false;
        for (long row = 0; row < rows; ++row) {
            auto cell = visibleCell(day, row);
            // The second condition ends the last row at its last photo: with 9 photos and 4 per
            // row, row 2 handles only photo 8.
            for (long i = 0; i < n && row * n + i < static_cast<long>(photos.size()); ++i) {
                const auto& asset = photos[static_cast<size_t>(row * n + i)];
                // The position is looked up anew for each photo, since every erase shifts the
                // entries behind it. Photos that are not in the list are passed over.
                const long found = indexOfAsset(asset, *selectedAssets);
                if (found < 0) continue;
                selectedAssets->erase(selectedAssets->begin() + found);
                if (cell) cell->deselectAssetAtIndex(i);
            }
        }
        // The toolbar buttons are disabled only when nothing is left, as other days may still have
        // ticked photos.
        if (selectedAssets->empty()) setButtonsEnabled(false);
        button.setSelected(false);
        record->remove(day);
    } else if (canSelecedMaxPhoto()) {
        record->add(day);
        long ticked = 0;
        for (long row = 0; row < rows; ++row) {
            auto cell = visibleCell(day, row);
            for (long i = 0; i < n && row * n + i < static_cast<long>(photos.size()); ++i) {
                const auto& asset = photos[static_cast<size_t>(row * n + i)];
                // Photos ticked earlier are skipped, so that none enters the list twice.
                if (indexOfAsset(asset, *selectedAssets) >= 0) continue;
                // Checked again for each photo, because the maximum can be reached in the middle
                // of a day. The loop then goes on without adding, and the flag keeps it from
                // showing an alert for every remaining photo.
                if (canSelecedMaxPhoto()) {
                    selectedAssets->push_back(asset);
                    if (cell) cell->selectAssetAtIndex(i);
                    ++ticked;
                } else if (!record->selectAllAlertShown) {
                    alertToTouchDoneBtn();
                    updateDoneBtnTitleAndWidth(selectedAssets->size());
                    record->selectAllAlertShown = true;
                }
            }
            // If the maximum stops a day of 9 after 6 photos, `ticked` stays at 6 and the button
            // is not selected, so its next tap tries to add again instead of clearing.
            if (ticked == static_cast<long>(photos.size())) button.setSelected(true);
        }
        setButtonsEnabled(true);
        updateDoneBtnTitleAndWidth(selectedAssets->size());
    } else {
        alertToTouchDoneBtn();
    }
    updateDoneBtnTitleAndWidth(selectedAssets->size());
}

void BaseNLAssetCollectionViewController::previewBtnTouched() {
    // The order matters: without a navigation controller startPreview() is not called, so no
    // preview is begun that could not be shown.
    if (!navigationController() || !startPreview()) return;
    auto browser = ViewController::make<SendToolbarPhotoBrowser>();
    browser->delegate = std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(sharedController());
    browser->displayActionButton = false;
    browser->displaySelectionButtons = true;
    browser->enableSwipeToDismiss = false;
    // The browser starts with the current state of the grid's option buttons. Changes made there
    // come back through photoBrowserBtnClicked().
    browser->isWhetherByPhotoCompress = isWhetherByPhotoCompress;
    browser->isSync2ClassAlbums = syncBtn_ && syncBtn_->isSelected();
    browser->isShowBottom = showSyncBtn;
    browser->setCurrentPhotoIndex(0);
    navigationController()->pushViewController(browser, true);
}

// Mirrors the browser's options into the grid, because doneBtnTouched() reads them from the grid
// and not from the browser. The null checks cover grids built without the sync row or the bottom
// bar.
void BaseNLAssetCollectionViewController::photoBrowserBtnClicked(SendToolbarPhotoBrowser&, Button& button) {
    switch (button.tag()) {
        case SendToolbarPhotoBrowser::kSendTag:
            doneBtnTouched(button);
            break;
        case SendToolbarPhotoBrowser::kRealSizeTag:
            if (setImageSizeButton_) setImageSizeButton_->setSelected(button.isSelected());
            isWhetherByPhotoCompress = button.isSelected();
            break;
        case SendToolbarPhotoBrowser::kSyncTag:
            if (syncBtn_) syncBtn_->setSelected(button.isSelected());
            break;
        default:
            break;
    }
}

void BaseNLAssetCollectionViewController::viewWillAppear(bool) {
    if (!tableView_) return;
    if (allowsMultipleSelection && inPreview()) {
        // On the way back from the preview the unticks made there are applied before the reload,
        // so the rows are filled from the final selection. endPreview() follows once the toolbar
        // has been updated too.
        applyPreviewUnticks();
        tableView_->reloadData();
        updateToolbarButtons();
        endPreview();
        return;
    }
    tableView_->reloadData();
}

// Headers are built with unselected buttons, so the state is put back from the shared record. This
// is done here rather than in viewWillAppear() because headerButton() finds only buttons that are
// in a window.
void BaseNLAssetCollectionViewController::viewDidAppear(bool) {
    if (!tableView_) return;
    tableView_->flashScrollIndicators();
    auto record = BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton();
    for (long section = 0; section < static_cast<long>(days_.size()); ++section) {
        if (auto button = headerButton(section)) button->setSelected(record->contains(section));
    }
}

void BaseNLAssetCollectionViewController::doneBtnTouched(Control& button) {
    // Disabled first, so that a second tap does not send the selection again. When the browser
    // sends, this is the browser's button.
    button.setEnabled(false);
    auto* nav = navigationController();
    // When sent from the browser, the grid has not appeared again, so viewWillAppear() has not yet
    // applied the unticks. Without this step the pictures unticked in the preview would be sent
    // too.
    if (nav && std::dynamic_pointer_cast<platform::PhotoBrowser>(nav->topViewController())) applyPreviewUnticks();
    BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton()->clearSelectedButtonStatus();
    // A copy, so the delegate gets an unchanged list even if it alters the selection during the
    // calls. A grid without a list sends an empty one.
    const SelectedAssets picked = selectedAssets ? *selectedAssets : SelectedAssets{};
    const bool sync = syncBtn_ && syncBtn_->isSelected();
    if (auto d = delegate.lock()) {
        // Both overloads are called, the one with the sync choice first. In the picker each
        // converts the assets and announces the finish itself, so its delegate hears
        // BaseImagePickerControllerWillFinishPickingMedia() twice for one tap.
        d->baseDidFinishPickingAssets(*this, picked, isWhetherByPhotoCompress, sync);
        d->baseDidFinishPickingAssets(*this, picked, isWhetherByPhotoCompress);
    }
}

long BaseNLAssetCollectionViewController::numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) {
    // This and the next three callbacks pass the browser's index on unchanged; it counts within
    // the preview and not within a day or row.
    return previewCount();
}

std::shared_ptr<platform::PhotoBrowserPhoto> BaseNLAssetCollectionViewController::photoAtIndex(platform::PhotoBrowser&,
                                                                                               long index) {
    return previewPhoto(index);
}

bool BaseNLAssetCollectionViewController::isPhotoSelectedAtIndex(platform::PhotoBrowser&, long index) {
    return previewSelected(index);
}

void BaseNLAssetCollectionViewController::photoAtIndexSelectedChanged(platform::PhotoBrowser&, long index,
                                                                      bool selected) {
    previewSelectionChanged(index, selected);
}

// Picker.

std::shared_ptr<ViewController> BaseNLImagePickerController::gridFor(
    const std::shared_ptr<platform::AssetsGroup>& group) {
    // The settings are made before the grid is returned, since its view reads them while loading:
    // the group in viewDidLoad(), the selection and sync options in setupTableView(). `group` must
    // not be null, as its name becomes the title.
    auto grid = ViewController::make<BaseNLAssetCollectionViewController>();
    grid->allowsMultipleSelection = allowsMultipleSelection;
    // The grid gets the same list object, not a copy, so ticks made in one album are still there
    // in the next. If the picker has no list, a grid makes its own on demand.
    if (allowsMultipleSelection) grid->selectedAssets = selectedAssets;
    grid->limitsMinimumNumberOfSelection = limitsMinimumNumberOfSelection;
    grid->limitsMaximumNumberOfSelection = limitsMaximumNumberOfSelection;
    grid->minimumNumberOfSelection = minimumNumberOfSelection;
    grid->maximumNumberOfSelection = maximumNumberOfSelection;
    grid->setTitle(group->name());
    grid->delegate = std::dynamic_pointer_cast<BaseNLImagePickerController>(sharedController());
    grid->assetsGroup = group;
    grid->filterType = filterType;
    grid->setShowsCancelButton(showsCancelButton());
    grid->showsFooterDescription = true;
    grid->showSyncBtn = showSyncBtn;
    return grid;
}

void BaseNLImagePickerController::cancelButtonTouchAction() {
    auto d = baseDelegate.lock();
    // The delegate's answer decides: only when it returns true is the record of chosen days
    // cleared. Without a delegate the tap has no effect.
    if (d && d->BaseNLImagePickerControllerDidCancel(*this)) {
        BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton()->clearSelectedButtonStatus();
    }
}

// Keeps the order in which the photos were ticked and needs every entry to be non-null. An empty
// selection gives an empty list, which is still sent.
std::vector<platform::MediaInfo> BaseNLImagePickerController::infosOf(const SelectedAssets& assets) const {
    std::vector<platform::MediaInfo> infos;
    for (const auto& asset : assets) infos.push_back(mediaInfoFromAsset(*asset));
    return infos;
}

void BaseNLImagePickerController::baseDidFinishPickingAsset(BaseNLAssetCollectionViewController&,
                                                            std::shared_ptr<platform::Asset> asset) {
    auto d = baseDelegate.lock();
    if (!d || !asset) return;
    d->BaseImagePickerControllerWillFinishPickingMedia(*this);
    d->didFinishPickingMediaWithInfo(*this, mediaInfoFromAsset(*asset));
}

void BaseNLImagePickerController::baseDidFinishPickingAssets(BaseNLAssetCollectionViewController&,
                                                             const SelectedAssets& assets) {
    auto d = baseDelegate.lock();
    if (!d) return;
    d->BaseImagePickerControllerWillFinishPickingMedia(*this);
    // This overload carries no size choice, so the delegate is told false.
    d->didFinishPickingMediaWithInfo(*this, infosOf(assets), false);
}

void BaseNLImagePickerController::baseAssetCollectionViewControllerDidCancel(BaseNLAssetCollectionViewController&) {
    cancelButtonTouchAction();
}

std::string BaseNLImagePickerController::baseTitleForToolbarDoneButton(BaseNLAssetCollectionViewController&,
                                                                       Button& button) {
    auto d = baseDelegate.lock();
    // The default 选取 (choose) covers both cases: no delegate, and a delegate that returns no
    // title.
    return (d ? d->titleForToolbarDoneButton(*this, button) : std::nullopt).value_or("选取");
}

void BaseNLImagePickerController::baseDidFinishPickingAssets(BaseNLAssetCollectionViewController&,
                                                             const SelectedAssets& assets, bool compress) {
    auto d = baseDelegate.lock();
    if (!d) return;
    d->BaseImagePickerControllerWillFinishPickingMedia(*this);
    d->didFinishPickingMediaWithInfo(*this, infosOf(assets), compress);
}

void BaseNLImagePickerController::baseDidFinishPickingAssets(BaseNLAssetCollectionViewController&,
                                                             const SelectedAssets& assets, bool compress, bool sync) {
    auto d = baseDelegate.lock();
    if (!d) return;
    d->BaseImagePickerControllerWillFinishPickingMedia(*this);
    // The only one of these overloads that passes the sync choice on to the delegate.
    d->didFinishPickingMediaWithInfo(*this, infosOf(assets), compress, sync);
}

}  // namespace quv
