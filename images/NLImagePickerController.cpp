/*
 * Runs the album picker from the permission check to the delegate's result. The picker lists the
 * albums and shows one grid per album in a navigation stack; the first album to arrive opens the
 * stack. In a grid, a tick goes from tile to row cell to grid and changes the selected set, which
 * the picker and its grids share when multiple selection is on. A pick or the done button goes
 * from the grid to the picker, which turns the assets into media infos for its own delegate. The
 * grid's bar buttons and its preview live in the same navigation stack, so the grid reconciles
 * them each time it appears.
 */
#include "images/NLImagePickerController.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toolbar.h"

using namespace platform::ui;

namespace quv {
// Ticks the row's tiles by the set, then gives the row its assets (from `from`).
void showRowOfAssets(NLImagePickerAssetCell& cell, const std::vector<std::shared_ptr<platform::Asset>>& assets,
                     size_t from, const NLAssetSelection& selection) {
    // The last row may be short: with 10 assets, 4 tiles and from = 8, `to` is 10 and the row gets
    // 2 assets. `from` must not lie beyond the end of the list, or the range would run backwards.
    const size_t to = std::min(assets.size(), from + static_cast<size_t>(cell.numberOfAssets));
    std::vector<std::shared_ptr<platform::Asset>> row(assets.begin() + long(from), assets.begin() + long(to));
    for (size_t i = 0; i < row.size(); ++i) {
        if (selection.isAssetSelected(row[i])) {
            cell.selectAssetAtIndex(long(i));
        } else {
            // Needed because a reused cell still carries the ticks of the row it showed before.
            cell.deselectAssetAtIndex(long(i));
        }
    }
    cell.setAssets(std::move(row));
}

std::shared_ptr<BarButtonItem> pickerCancelItem(std::function<void()> action) {
    auto button = View::make<Button>(Rect{0, 0, 44, 32});
    button->titleLabel()->setFont(Font::system(16));
    button->setTitle("取消", StateNormal);
    button->setTitle("取消", StateHighlighted);
    button->setTitleColor(Color::white(), StateNormal);
    button->setTitleColor(Color::white(), StateHighlighted);
    // The two opposite insets move the title sideways by 12 without narrowing its space.
    button->setTitleEdgeInsets({0, 12, 0, -12});
    button->addAction(TouchUpInside, [action](Control&) {
        if (action) action();
    });
    return BarButtonItem::withCustomView(button);
}

// Grid of one album.

void NLAssetCollectionViewController::setShowsCancelButton(bool shows) {
    if (!shows) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    // The action holds a bare `this`, so the item must not outlive this controller.
    navigationItem()->setRightBarButtonItem(pickerCancelItem([this] {
        if (auto d = delegate.lock()) d->assetCollectionViewControllerDidCancel(*this);
    }));
}

// Does nothing without a navigation controller. The status bar style is set on the application, so
// it reaches beyond this grid.
void themeGridBar(NavigationController* nav) {
    if (!nav) return;
    nav->navigationBar()->setTranslucent(false);
    nav->navigationBar()->setBarTintColor(BaseHelperTheme::currentThemeColor());
    TitleTextAttributes white;
    white.color = Color::white();
    nav->navigationBar()->setTitleTextAttributes(white);
    Application::shared()->setStatusBarStyle(StatusBarStyle::LightContent);
}

void NLAssetCollectionViewController::viewDidLoad() {
    themeGridBar(navigationController());
    edgesForExtendedLayout = RectEdgeNone;
    if (allowsMultipleSelection) {
        if (auto* nav = navigationController()) nav->setToolbarHidden(false);
        configBottomToolbar();
    }
    const double width = view()->bounds().width();
    // At least one tile per row, even in a view narrower than a tile, because the row counts
    // divide by this number.
    numberOfAssetsInRow_ = std::max(1L, static_cast<long>(width / kTileSide));
    // Spreads the leftover width over the gaps between tiles. With a side of 78.5 and a width of
    // 320, 4 tiles fit, 6 is left over, and 3 gaps make the margin 2 and the row height 80.5. A
    // single tile has no gap, and its branch avoids dividing by zero.
    margin_ = numberOfAssetsInRow_ > 1 ? std::round((width - static_cast<double>(numberOfAssetsInRow_) * kTileSide) /
                                                    double(numberOfAssetsInRow_ - 1))
                                       : 0;
    assetCellHeight_ = margin_ + kTileSide;
    // The list is read once here. Row numbers and ticks refer to positions in it, so it has to
    // stay unchanged while the table shows it.
    assets_ = assetsGroup ? assetsGroup->assets() : std::vector<std::shared_ptr<platform::Asset>>{};
    tableView_ = View::make<TableView>(view()->bounds());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = std::dynamic_pointer_cast<NLAssetCollectionViewController>(sharedController());
    // Comes after the row figures and the assets, which the data source methods read.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

// The done button is placed against the bar it sits on. Without a navigation controller the view
// stands in, but only if it is loaded, so that asking for a width does not load it.
double NLAssetCollectionViewController::toolbarWidth() const {
    if (auto* nav = navigationController()) return nav->toolbar()->bounds().width();
    return viewIfLoaded() ? viewIfLoaded()->bounds().width() : 0;
}

void NLAssetCollectionViewController::configBottomToolbar() {
    auto* nav = navigationController();
    if (!nav) return;
    auto bar = nav->toolbar();
    const auto earlier = bar->subviews();
    // The bar belongs to the navigation controller, and every grid pushed there uses it, so the
    // buttons of an earlier grid are found by their tags and removed first.
    for (const auto& view : earlier) {
        if (view->tag() == kDoneTag || view->tag() == kPreviewTag) view->removeFromSuperview();
    }
    bar->setBackgroundColor(Color::gray());
    auto self = std::dynamic_pointer_cast<NLAssetCollectionViewController>(sharedController());
    makeToolbarButtons({bar->bounds().width() - 46 - 10, 9, 46, 26});
    doneBtn_->addTarget(self, &NLAssetCollectionViewController::doneBtnTouched, TouchUpInside);
    // The title must be known before updateToolbarButtons below, which builds the full text with
    // the count and sizes the button to it. The width of 46 given above is just a start.
    if (auto d = delegate.lock()) doneBtnTitle_ = d->titleForToolbarDoneButton(*this, *doneBtn_);
    previewBtn_->addTarget(self, &NLAssetCollectionViewController::previewBtnTouched, TouchUpInside);
    bar->addSubview(doneBtn_);
    bar->addSubview(previewBtn_);
    updateToolbarButtons();
}

long NLAssetCollectionViewController::numberOfRowsInSection(TableView&, long) {
    const long n = numberOfAssetsInRow_;
    // Rounds up and adds one row for the summary: 10 assets at 4 per row give 13 / 4 = 3 tile rows
    // and 4 in all, and an empty album gives the summary alone. The result is kept because
    // heightForRowAtIndexPath uses it to recognise the last row.
    numberOfRows_ = (static_cast<long>(assets_.size()) + n - 1) / n + 1;
    return numberOfRows_;
}

double NLAssetCollectionViewController::heightForRowAtIndexPath(TableView&, const IndexPath& ip) {
    return ip.row == numberOfRows_ - 1 ? kSummaryHeight : assetCellHeight_;
}

std::shared_ptr<TableViewCell> NLAssetCollectionViewController::cellForRowAtIndexPath(TableView& table,
                                                                                      const IndexPath& ip) {
    const long n = numberOfAssetsInRow_;
    const long tileRows = (static_cast<long>(assets_.size()) + n - 1) / n;
    if (ip.row >= tileRows) {
        auto cell = table.dequeueReusableCellWithIdentifier("SummaryCell");
        // A reused summary cell keeps the text it got when it was made, so the album is not
        // counted again on each scroll.
        if (cell) return cell;
        cell = View::make<TableViewCell>(TableViewCellStyle::Default, "SummaryCell");
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Color::clear());
        footer_ = View::make<NLImagePickerFooterView>(Rect{0, 0, view()->bounds().width(), kSummaryHeight});
        if (showsFooterDescription && assetsGroup) footer_->titleLabel->setText(summaryText(*assetsGroup, filterType));
        cell->contentView()->addSubview(footer_);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<NLImagePickerAssetCell>(table.dequeueReusableCellWithIdentifier("AssetCell"));
    if (!cell) {
        cell = View::make<NLImagePickerAssetCell>("AssetCell", Size{kTileSide, kTileSide}, n, margin_);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Color::white());
        cell->delegate = std::dynamic_pointer_cast<NLAssetCollectionViewController>(sharedController());
        // Set here once per cell, so allowsMultipleSelection has to be decided before the table
        // asks for rows.
        cell->setAllowsMultipleSelection(allowsMultipleSelection);
    }
    // The tag is how rowOf later finds the row of a touched cell, so it must be renewed on every
    // reuse, not just when the cell is made.
    cell->setTag(ip.row);
    // Row 2 at 4 tiles per row starts at asset 8.
    showRowOfAssets(*cell, assets_, static_cast<size_t>(ip.row * n), *this);
    return cell;
}

long NLAssetCollectionViewController::rowOf(const NLImagePickerAssetCell& cell) const {
    return static_cast<long>(cell.tag());
}

bool NLAssetCollectionViewController::assetCellCanSelectAssetAtIndex(NLImagePickerAssetCell&, long) {
    // Single picking comes through here too, for the pressed look of a tile, and
    // canSelecedMaxPhoto lets it pass whatever the limits are.
    if (canSelecedMaxPhoto()) return true;
    alertToTouchDoneBtn();
    return false;
}

void NLAssetCollectionViewController::assetCellDidChangeAssetSelectionState(NLImagePickerAssetCell& cell, bool selected,
                                                                            long index) {
    // Turns row and tile into a position in the list: tile 1 of row 2 at 4 per row is 2 * 4 + 1 =
    // 9.
    const long at = rowOf(cell) * numberOfAssetsInRow_ + index;
    if (at < 0 || at >= static_cast<long>(assets_.size())) {
        // The tile ticked itself before it reported, so a position without an asset takes the tick
        // back and leaves the set alone.
        cell.deselectAssetAtIndex(index);
        return;
    }
    if (selected) {
        assetTicked(assets_[static_cast<size_t>(at)]);
    } else {
        assetUnticked(assets_[static_cast<size_t>(at)]);
    }
}

void NLAssetCollectionViewController::assetCellDidPickedAssetAtIndex(NLImagePickerAssetCell& cell, long index) {
    const long at = rowOf(cell) * numberOfAssetsInRow_ + index;
    if (at < 0 || at >= static_cast<long>(assets_.size())) return;
    if (auto d = delegate.lock()) d->didFinishPickingAsset(*this, assets_[static_cast<size_t>(at)]);
}

void NLAssetCollectionViewController::previewBtnTouched() {
    // The navigation controller is tested first, so that the preview lists are not made when there
    // is nowhere to show them. With nothing ticked, startPreview fails and no browser opens.
    if (!navigationController() || !startPreview()) return;
    auto browser = ViewController::make<platform::PhotoBrowser>();
    browser->delegate = std::dynamic_pointer_cast<NLAssetCollectionViewController>(sharedController());
    browser->displayActionButton = false;
    browser->displaySelectionButtons = true;
    browser->enableSwipeToDismiss = false;
    browser->setCurrentPhotoIndex(0);
    navigationController()->pushViewController(browser, true);
    // The browser sits in the same stack, so the bar's buttons have to change over: preview is
    // hidden, and done follows the preview's count.
    updateToolbarButtonsForPreviewMode();
}

void NLAssetCollectionViewController::viewWillAppear(bool) {
    if (!tableView_) return;
    // Coming back from the browser. The order matters: the unticks go into the set first, since
    // both the rows and the buttons are read from it, and the lists are dropped last, because
    // inPreview and applyPreviewUnticks need them. The early return keeps the scroll position.
    if (allowsMultipleSelection && inPreview()) {
        applyPreviewUnticks();
        tableView_->reloadData();
        updateToolbarButtons();
        endPreview();
        return;
    }
    tableView_->reloadData();
    const long rows = tableView_->numberOfRowsInSection(0);
    // On any other appearance the grid starts at its end, with the summary row at the bottom.
    if (rows > 0) tableView_->scrollToRowAtIndexPath({0, rows - 1}, TableViewScrollPosition::Bottom, false);
}

void NLAssetCollectionViewController::viewDidAppear(bool) {
    if (tableView_) tableView_->flashScrollIndicators();
}

void NLAssetCollectionViewController::doneBtnTouched() {
    auto* nav = navigationController();
    // Done can be pressed while the browser is on top. viewWillAppear has not run then, so the
    // unticks are still waiting in the preview flags and have to be applied here.
    if (nav && std::dynamic_pointer_cast<platform::PhotoBrowser>(nav->topViewController())) applyPreviewUnticks();
    // The delegate gets a list of its own, in tick order, and an empty one when nothing was ever
    // ticked.
    std::vector<std::shared_ptr<platform::Asset>> picked = selectedAssets ? *selectedAssets : SelectedAssets{};
    if (auto d = delegate.lock()) d->didFinishPickingAssets(*this, std::move(picked));
}

long NLAssetCollectionViewController::numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) {
    return previewCount();
}

std::shared_ptr<platform::PhotoBrowserPhoto> NLAssetCollectionViewController::photoAtIndex(platform::PhotoBrowser&,
                                                                                           long index) {
    return previewPhoto(index);
}

bool NLAssetCollectionViewController::isPhotoSelectedAtIndex(platform::PhotoBrowser&, long index) {
    return previewSelected(index);
}

void NLAssetCollectionViewController::photoAtIndexSelectedChanged(platform::PhotoBrowser&, long index, bool selected) {
    // An index outside the preview is turned down, and then the buttons keep their state.
    if (previewSelectionChanged(index, selected)) updateToolbarButtonsForPreviewMode();
}

// Album rows.

NLImagePickerGroupCell::NLImagePickerGroupCell(const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier) {
    posterImgView = View::make<ImageView>();
    posterImgView->setContentMode(ContentMode::ScaleAspectFill);
    posterImgView->setClipsToBounds(true);
    titleLabel = View::make<Label>();
    countLabel = View::make<Label>();
    for (const auto& label : {titleLabel, countLabel}) {
        label->setFont(Font::named("HelveticaNeue-Light", 16));
        label->setLineBreakMode(LineBreakMode::TruncateTail);
    }
    separatorLine = View::make<View>();
    separatorLine->setBackgroundColor(Color::withWhite(0.85));
    auto selected = View::make<View>();
    selected->setBackgroundColor(Color::withWhite(0.85));
    setSelectedBackgroundView(selected);
    contentView()->addSubview(posterImgView);
    contentView()->addSubview(titleLabel);
    contentView()->addSubview(countLabel);
    // Added to the cell itself and not to the content view, so that the line can run across the
    // full width of the cell, including the part beside the content.
    addSubview(separatorLine);
}

void NLImagePickerGroupCell::setSelected(bool selected, bool animated) {
    TableViewCell::setSelected(selected, animated);
    titleLabel->setHighlighted(selected);
    countLabel->setHighlighted(selected);
}

void NLImagePickerGroupCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Size content = contentView()->bounds().size;
    // One point is left at the bottom for the separator line.
    const double h = content.height - 1;
    const double w = content.width - 20;
    auto textWidth = [](const Label& label) {
        // Measures the text on one line with practically no width limit, and rounds up so that a
        // fraction of a point does not cut off the last letter.
        return std::ceil(measureText(label.text(), label.font(), {1e6, 100}, LineBreakMode::Clip).width);
    };
    double titleWidth = std::min(w, textWidth(*titleLabel));
    const double countWidth = std::min(w, textWidth(*countLabel));
    // The title gives way and the count keeps its width: with w = 280, a title of 250 and a count
    // of 40, the title gets 280 - 40 - 10 = 230 and is cut at its tail.
    if (titleWidth + 10 + countWidth > w) titleWidth = w - countWidth - 10;
    posterImgView->setFrame({0, 0, h, h});
    titleLabel->setFrame({h + 10, 0, titleWidth, h});
    countLabel->setFrame({h + 10 + titleWidth + 10, 0, countWidth, h});
    separatorLine->setFrame({0, bounds().height() - 1, bounds().width(), 1});
}

// Picker.

NLImagePickerController::NLImagePickerController() {
    setTitle("相册");
    assetsLibrary = platform::PhotoLibrary::sharedPhotoLibrary();
    setShowsCancelButton(true);
}

void NLImagePickerController::setShowsCancelButton(bool shows) {
    // Remembered because gridFor passes the same choice on to each grid it makes.
    showsCancelButton_ = shows;
    navigationItem()->setRightBarButtonItem(shows ? pickerCancelItem([this] { cancelButtonTouchAction(); }) : nullptr);
}

void NLImagePickerController::cancelButtonTouchAction() {
    if (auto d = delegate.lock()) d->NLImagePickerControllerDidCancel(*this);
}

// The media type is present in every result. The other entries are left out when there is nothing
// to put in them, so a reader has to look for a key before using it.
platform::MediaInfo NLImagePickerController::mediaInfoFromAsset(const platform::Asset& asset) {
    platform::MediaInfo info;
    info[kMediaType] = std::string(asset.type() == platform::AssetType::Video ? platform::MediaSources::kMovie
                                                                              : platform::MediaSources::kImage);
    const auto representation = asset.defaultRepresentation();
    if (!representation) return info;
    if (auto image = representation->fullScreenImage()) info[kOriginalImage] = image;
    if (!representation->url().empty()) info[kReferenceURL] = representation->url();
    if (!representation->UTI().empty()) info[kPhotoName] = representation->UTI();
    return info;
}

void NLImagePickerController::showOnViewController(ViewController& presenter) {
    if (!TzImageHelper::isOpenAlbumPermissions()) {
        const std::string message =
            "请在设备的\"设置-隐私-照片\"中允许\"" + AlertHelperView::brandTitle() + "\"访问你的照片";
        AlertView::show("提示", message, "取消", {"前往设置"}, [](AlertView&, long index) {
            // Index 0 is the cancel button, and index 1 the first of the others, which opens the
            // settings.
            if (index == 1) Application::shared()->openURL(kSettingsURL);
        });
        return;
    }
    // A new set for each opening, so ticks of an earlier one do not come back. It has to exist
    // before the first album arrives, as gridFor hands it to the grid.
    if (allowsMultipleSelection) selectedAssets = std::make_shared<SelectedAssets>();
    // Shared by the callbacks of all the album kinds below, so that just one album among them
    // counts as the first.
    auto counter = std::make_shared<int>(0);
    // Held weakly, so that waiting for albums does not keep the presenter alive. Once it is gone,
    // albums that still arrive are ignored.
    std::weak_ptr<ViewController> weakPresenter = presenter.sharedController();
    auto found = whileShown([this, weakPresenter, counter](std::shared_ptr<platform::AssetsGroup> group) {
        auto shownFrom = weakPresenter.lock();
        if (!group || !shownFrom) return;
        ++*counter;
        group->setAssetsFilter(NLAssetSelection::filterOf(filterType));
        const bool first = *counter == 1;
        // Empty albums are not listed, but an empty first album still counts as the first and
        // opens the stack.
        if (group->numberOfAssets() > 0) assetsGroups.push_back(group);
        if (first) {
            albumDelivered(group, *shownFrom);
        } else if (tableView_) {
            // The list may not have been loaded yet when more albums arrive, as the stack can open
            // on a grid. In that case viewDidLoad makes the table later from the full
            // assetsGroups.
            tableView_->reloadData();
        }
    });
    for (unsigned kind : {platform::AssetsGroupSavedPhotos, platform::AssetsGroupPhotoStream,
                          platform::AssetsGroupAlbum, platform::AssetsGroupEvent, platform::AssetsGroupFaces}) {
        // An error for one kind is dropped, so the others are still asked.
        assetsLibrary->enumerateGroups(kind, found, [](const std::string&) {});
    }
}

void NLImagePickerController::albumDelivered(const std::shared_ptr<platform::AssetsGroup>& group,
                                             ViewController& presenter) {
    auto stack = ViewController::make<NavigationController>();
    // The picker is the root, with the grid above it when there is one, so going back from the
    // first grid leads to the album list. The push is not animated because the stack is not on the
    // screen yet.
    stack->setViewControllers({sharedController()});
    const bool hasAssets = group->numberOfAssets() > 0;
    // An empty first album: the stack opens on the album list, which
    // refreshes as further albums arrive.
    if (hasAssets) stack->pushViewController(gridFor(group), false);
    // A single pixel in the theme colour is enough for a plain bar.
    stack->navigationBar()->setBackgroundImage(Image::drawn({1, 1}, 1, [](cairo_t* cr) {
        draw::fillRect(cr, {0, 0, 1, 1}, BaseHelperTheme::currentThemeColor());
    }));
    TitleTextAttributes white;
    white.color = Color::white();
    stack->navigationBar()->setTitleTextAttributes(white);
    stack->interactivePopGestureRecognizer()->setEnabled(false);
    stack_ = stack;
    presenter.presentViewController(stack, true);
}

std::shared_ptr<ViewController> NLImagePickerController::gridFor(const std::shared_ptr<platform::AssetsGroup>& group) {
    auto grid = ViewController::make<NLAssetCollectionViewController>();
    grid->allowsMultipleSelection = allowsMultipleSelection;
    // The pointer is shared, not the contents: ticks made in one album are still there in the
    // next, and the minimum and maximum count across albums. Without multiple selection the grid's
    // set stays as it was made.
    if (allowsMultipleSelection) grid->selectedAssets = selectedAssets;
    grid->limitsMinimumNumberOfSelection = limitsMinimumNumberOfSelection;
    grid->limitsMaximumNumberOfSelection = limitsMaximumNumberOfSelection;
    grid->minimumNumberOfSelection = minimumNumberOfSelection;
    grid->maximumNumberOfSelection = maximumNumberOfSelection;
    grid->setTitle(group->name());
    grid->delegate = std::dynamic_pointer_cast<NLImagePickerController>(sharedController());
    // The group, the limits and the selection mode have to be set before the grid's view loads,
    // since viewDidLoad builds the rows and the bar from them.
    grid->assetsGroup = group;
    grid->filterType = filterType;
    grid->setShowsCancelButton(showsCancelButton_);
    grid->showsHeaderButton = false;
    grid->showsFooterDescription = true;
    return grid;
}

void NLImagePickerController::viewDidLoad() {
    edgesForExtendedLayout = RectEdgeNone;
    tableView_ = View::make<TableView>(view()->bounds());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = std::dynamic_pointer_cast<NLImagePickerController>(sharedController());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

void NLImagePickerController::viewWillAppear(bool) {
    // A grid shows the toolbar for its buttons; the album list has no use for it, so it is hidden
    // again on the way back.
    if (auto* nav = navigationController(); nav && allowsMultipleSelection) nav->setToolbarHidden(true);
    if (!tableView_) return;
    if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRowAtIndexPath(*selected, true);
    tableView_->reloadData();
}

long NLImagePickerController::numberOfRowsInSection(TableView&, long) {
    return static_cast<long>(assetsGroups.size());
}

std::shared_ptr<TableViewCell> NLImagePickerController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<NLImagePickerGroupCell>(table.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) cell = View::make<NLImagePickerGroupCell>("Cell");
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->setBackgroundColor(Color::clear());
    // A row beyond the list gets a cell without album data instead of reading past the end.
    if (ip.row < 0 || ip.row >= static_cast<long>(assetsGroups.size())) return cell;
    const auto& group = assetsGroups[static_cast<size_t>(ip.row)];
    cell->posterImgView->setImage(group->posterImage());
    cell->titleLabel->setText(group->name());
    cell->countLabel->setText("(" + std::to_string(group->numberOfAssets()) + ")");
    // The label frames depend on the widths of their texts, so a reused cell has to be laid out
    // again after the texts change.
    cell->setNeedsLayout();
    return cell;
}

void NLImagePickerController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    if (ip.row < 0 || ip.row >= static_cast<long>(assetsGroups.size()) || !navigationController()) return;
    // Each tap makes a new grid. In multiple selection the ticks survive that, because they live
    // in the set shared with the picker.
    navigationController()->pushViewController(gridFor(assetsGroups[static_cast<size_t>(ip.row)]), true);
}

void NLImagePickerController::didFinishPickingAsset(NLAssetCollectionViewController&,
                                                    std::shared_ptr<platform::Asset> asset) {
    auto d = delegate.lock();
    if (!d || !asset) return;
    // The delegate is first told that a result is coming and then given it, in the same order for
    // one asset and for several.
    d->imagePickerControllerWillFinishPickingMedia(*this);
    d->didFinishPickingMediaWithInfo(*this, mediaInfoFromAsset(*asset));
}

void NLImagePickerController::didFinishPickingAssets(NLAssetCollectionViewController&,
                                                     std::vector<std::shared_ptr<platform::Asset>> assets) {
    auto d = delegate.lock();
    if (!d) return;
    d->imagePickerControllerWillFinishPickingMedia(*this);
    std::vector<platform::MediaInfo> infos;
    // The infos keep the order in which the assets were ticked. An empty list is reported as well,
    // so the delegate has to cope with one.
    for (const auto& asset : assets) infos.push_back(mediaInfoFromAsset(*asset));
    d->didFinishPickingMediaWithInfo(*this, infos);
}

void NLImagePickerController::assetCollectionViewControllerDidCancel(NLAssetCollectionViewController&) {
    // Cancelling in a grid ends in the same call to the delegate as cancelling in the album list.
    cancelButtonTouchAction();
}

std::string NLImagePickerController::titleForToolbarDoneButton(NLAssetCollectionViewController&, Button& button) {
    auto d = delegate.lock();
    auto title = d ? d->titleForToolbarDoneButton(*this, button) : std::nullopt;
    // The standard title stands in both when there is no delegate and when the delegate gives
    // none.
    return title.value_or("选取");
}

}  // namespace quv
