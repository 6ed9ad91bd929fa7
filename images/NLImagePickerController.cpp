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
namespace {

const Color kActiveBorder = Color::withRGBA(0, 0.49, 0.96);
const Color kIdleBorder = Color::gray();

std::string urlOf(const std::shared_ptr<platform::Asset>& asset) {
    return asset ? asset->url() : std::string();
}

long indexOfAsset(const std::shared_ptr<platform::Asset>& asset, const SelectedAssets& set) {
    const std::string url = urlOf(asset);
    for (size_t i = 0; i < set.size(); ++i) {
        if (urlOf(set[i]) == url) return static_cast<long>(i);
    }
    return -1;
}

std::shared_ptr<Image> buttonImageFromColor(const Color& color) {
    return Image::drawn({46, 26}, 2, [color](cairo_t* cr) { platform::ui::draw::fillRect(cr, {0, 0, 46, 26}, color); });
}

platform::AssetsFilter filterOf(int type) {
    return type == 0   ? platform::AssetsFilter::All
           : type == 2 ? platform::AssetsFilter::Videos
                       : platform::AssetsFilter::Photos;
}

}  // namespace

std::shared_ptr<BarButtonItem> pickerCancelItem(std::function<void()> action) {
    auto button = View::make<Button>(Rect{0, 0, 44, 32});
    button->titleLabel()->setFont(Font::system(16));
    button->setTitle("取消", StateNormal);
    button->setTitle("取消", StateHighlighted);
    button->setTitleColor(Color::white(), StateNormal);
    button->setTitleColor(Color::white(), StateHighlighted);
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
    navigationItem()->setRightBarButtonItem(pickerCancelItem([this] {
        if (auto d = delegate.lock()) d->assetCollectionViewControllerDidCancel(*this);
    }));
}

void NLAssetCollectionViewController::viewDidLoad() {
    if (auto* nav = navigationController()) {
        nav->navigationBar()->setTranslucent(false);
        nav->navigationBar()->setBarTintColor(BaseHelperTheme::currentThemeColor());
        TitleTextAttributes white;
        white.color = Color::white();
        nav->navigationBar()->setTitleTextAttributes(white);
        Application::shared()->setStatusBarStyle(StatusBarStyle::LightContent);
    }
    edgesForExtendedLayout = RectEdgeNone;
    if (allowsMultipleSelection) {
        if (auto* nav = navigationController()) nav->setToolbarHidden(false);
        configBottomToolbar();
    }
    const double width = view()->bounds().width();
    numberOfAssetsInRow_ = std::max(1L, static_cast<long>(width / kTileSide));
    margin_ = numberOfAssetsInRow_ > 1 ? std::round((width - static_cast<double>(numberOfAssetsInRow_) * kTileSide) /
                                                    double(numberOfAssetsInRow_ - 1))
                                       : 0;
    assetCellHeight_ = margin_ + kTileSide;
    assets_ = assetsGroup ? assetsGroup->assets() : std::vector<std::shared_ptr<platform::Asset>>{};
    tableView_ = View::make<TableView>(view()->bounds());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = std::dynamic_pointer_cast<NLAssetCollectionViewController>(sharedController());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

void NLAssetCollectionViewController::configBottomToolbar() {
    auto* nav = navigationController();
    if (!nav) return;
    auto bar = nav->toolbar();
    const auto earlier = bar->subviews();
    for (const auto& view : earlier) {
        if (view->tag() == kDoneTag || view->tag() == kPreviewTag) view->removeFromSuperview();
    }
    bar->setBackgroundColor(Color::gray());
    auto self = std::dynamic_pointer_cast<NLAssetCollectionViewController>(sharedController());
    doneBtn_ = View::make<Button>(Rect{bar->bounds().width() - 46 - 10, 9, 46, 26});
    doneBtn_->setTag(kDoneTag);
    doneBtn_->setBackgroundImage(buttonImageFromColor(kActiveBorder), StateNormal);
    doneBtn_->setBackgroundImage(buttonImageFromColor(Color::withRGBA(0, 0.46, 0.8)), StateHighlighted);
    doneBtn_->setBackgroundImage(buttonImageFromColor(Color::clear()), StateDisabled);
    doneBtn_->setTitleColor(Color::white(), StateNormal);
    doneBtn_->setTitleColor(Color::gray(), StateDisabled);
    doneBtn_->titleLabel()->setFont(Font::system(13));
    doneBtn_->layer().setCornerRadius(3);
    doneBtn_->setClipsToBounds(true);
    doneBtn_->layer().setBorderWidth(1);
    doneBtn_->addTarget(self, &NLAssetCollectionViewController::doneBtnTouched, TouchUpInside);
    if (auto d = delegate.lock()) doneBtnTitle_ = d->titleForToolbarDoneButton(*this, *doneBtn_);
    bar->addSubview(doneBtn_);

    previewBtn_ = View::make<Button>(Rect{10, 9, 46, 26});
    previewBtn_->setTag(kPreviewTag);
    previewBtn_->setBackgroundColor(Color::clear());
    previewBtn_->setBackgroundImage(buttonImageFromColor(kActiveBorder), StateHighlighted);
    previewBtn_->setTitle("预览");
    previewBtn_->setTitleColor(kActiveBorder, StateNormal);
    previewBtn_->setTitleColor(Color::white(), StateHighlighted);
    previewBtn_->setTitleColor(Color::gray(), StateDisabled);
    previewBtn_->titleLabel()->setFont(Font::system(13));
    previewBtn_->layer().setCornerRadius(3);
    previewBtn_->setClipsToBounds(true);
    previewBtn_->layer().setBorderWidth(1);
    previewBtn_->addTarget(self, &NLAssetCollectionViewController::previewBtnTouched, TouchUpInside);
    bar->addSubview(previewBtn_);
    updateToolbarButtons();
}

void NLAssetCollectionViewController::setButtonsEnabled(bool enabled) {
    for (const auto& button : {doneBtn_, previewBtn_}) {
        if (!button) continue;
        button->setEnabled(enabled);
        button->layer().setBorderColor(enabled ? kActiveBorder : kIdleBorder);
    }
}

void NLAssetCollectionViewController::updateToolbarButtons() {
    if (!doneBtn_) return;
    previewBtn_->setHidden(false);
    const uint64_t c = selectedAssets ? selectedAssets->size() : 0;
    setButtonsEnabled(limitsMinimumNumberOfSelection ? c >= minimumNumberOfSelection : c > 0);
    updateDoneBtnTitleAndWidth(c);
}

void NLAssetCollectionViewController::updateToolbarButtonsForPreviewMode() {
    if (!doneBtn_) return;
    previewBtn_->setHidden(true);
    const uint64_t c = validSelectedCountInPreview_;
    setButtonsEnabled(limitsMinimumNumberOfSelection ? c >= minimumNumberOfSelection : c > 0);
    updateDoneBtnTitleAndWidth(c);
}

void NLAssetCollectionViewController::updateDoneBtnTitleAndWidth(uint64_t count) {
    if (!doneBtn_) return;
    const std::string title =
        doneBtnTitle_ + "(" + std::to_string(count) + "/" + std::to_string(maximumNumberOfSelection) + ")";
    doneBtn_->setTitle(title);
    const double width = measureText(title, Font::system(13), {1e6, 26}, LineBreakMode::Clip).width + 13;
    double barWidth = view()->bounds().width();
    if (auto* nav = navigationController()) barWidth = nav->toolbar()->bounds().width();
    Rect frame = doneBtn_->frame();
    doneBtn_->setFrame({barWidth - width - 10, frame.y(), width, frame.height()});
}

bool NLAssetCollectionViewController::isAssetSelected(const std::shared_ptr<platform::Asset>& asset) const {
    return selectedAssets && indexOfAsset(asset, *selectedAssets) >= 0;
}

long NLAssetCollectionViewController::numberOfRowsInSection(TableView&, long) {
    const long n = numberOfAssetsInRow_;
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
        if (cell) return cell;
        cell = View::make<TableViewCell>(TableViewCellStyle::Default, "SummaryCell");
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Color::clear());
        footer_ = View::make<NLImagePickerFooterView>(Rect{0, 0, view()->bounds().width(), kSummaryHeight});
        if (showsFooterDescription && assetsGroup) {
            assetsGroup->setAssetsFilter(platform::AssetsFilter::Photos);
            const long p = assetsGroup->numberOfAssets();
            assetsGroup->setAssetsFilter(platform::AssetsFilter::Videos);
            const long v = assetsGroup->numberOfAssets();
            assetsGroup->setAssetsFilter(filterOf(filterType));
            std::string text;
            if (filterType == 0) {
                text = "共" + std::to_string(p) + "张照片，" + std::to_string(v) + "个视频";
            } else if (filterType == 1) {
                text = p == 0 ? "无照片" : "共" + std::to_string(p) + "张照片";
            } else if (filterType == 2) {
                text = "共" + std::to_string(v) + "个视频";
            }
            footer_->titleLabel->setText(text);
        }
        cell->contentView()->addSubview(footer_);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<NLImagePickerAssetCell>(table.dequeueReusableCellWithIdentifier("AssetCell"));
    if (!cell) {
        cell = View::make<NLImagePickerAssetCell>("AssetCell", Size{kTileSide, kTileSide}, n, margin_);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Color::white());
        cell->delegate = std::dynamic_pointer_cast<NLAssetCollectionViewController>(sharedController());
        cell->setAllowsMultipleSelection(allowsMultipleSelection);
    }
    cell->setTag(ip.row);
    const size_t from = static_cast<size_t>(ip.row * n);
    const size_t to = std::min(assets_.size(), from + static_cast<size_t>(n));
    std::vector<std::shared_ptr<platform::Asset>> row(assets_.begin() + long(from), assets_.begin() + long(to));
    for (size_t i = 0; i < row.size(); ++i) {
        if (isAssetSelected(row[i])) {
            cell->selectAssetAtIndex(long(i));
        } else {
            cell->deselectAssetAtIndex(long(i));
        }
    }
    cell->setAssets(std::move(row));
    return cell;
}

long NLAssetCollectionViewController::rowOf(const NLImagePickerAssetCell& cell) const {
    return static_cast<long>(cell.tag());
}

bool NLAssetCollectionViewController::assetCellCanSelectAssetAtIndex(NLImagePickerAssetCell&, long) {
    const uint64_t count = selectedAssets ? selectedAssets->size() : 0;
    if (allowsMultipleSelection && limitsMaximumNumberOfSelection && count >= maximumNumberOfSelection) {
        alertToTouchDoneBtn();
        return false;
    }
    return true;
}

void NLAssetCollectionViewController::alertToTouchDoneBtn() {
    AlertView::show("温馨提示", "最多只能选择" + std::to_string(maximumNumberOfSelection) + "张照片", std::nullopt,
                    {"确定"}, {});
}

void NLAssetCollectionViewController::assetCellDidChangeAssetSelectionState(NLImagePickerAssetCell& cell, bool selected,
                                                                            long index) {
    const long at = rowOf(cell) * numberOfAssetsInRow_ + index;
    if (at < 0 || at >= static_cast<long>(assets_.size())) {
        cell.deselectAssetAtIndex(index);
        return;
    }
    if (!selectedAssets) selectedAssets = std::make_shared<SelectedAssets>();
    const auto& asset = assets_[static_cast<size_t>(at)];
    if (selected) {
        selectedAssets->push_back(asset);
        const uint64_t count = selectedAssets->size();
        if (limitsMinimumNumberOfSelection && count < minimumNumberOfSelection) return;
        setButtonsEnabled(true);
        updateDoneBtnTitleAndWidth(count);
        return;
    }
    const long found = indexOfAsset(asset, *selectedAssets);
    if (found < 0) return;
    selectedAssets->erase(selectedAssets->begin() + found);
    const uint64_t count = selectedAssets->size();
    updateDoneBtnTitleAndWidth(count);
    if ((limitsMinimumNumberOfSelection && count < minimumNumberOfSelection) ||
        (!limitsMinimumNumberOfSelection && count == 0)) {
        setButtonsEnabled(false);
    }
}

void NLAssetCollectionViewController::assetCellDidPickedAssetAtIndex(NLImagePickerAssetCell& cell, long index) {
    const long at = rowOf(cell) * numberOfAssetsInRow_ + index;
    if (at < 0 || at >= static_cast<long>(assets_.size())) return;
    if (auto d = delegate.lock()) d->didFinishPickingAsset(*this, assets_[static_cast<size_t>(at)]);
}

void NLAssetCollectionViewController::previewBtnTouched() {
    if (!selectedAssets || selectedAssets->empty() || !navigationController()) return;
    photosInPreview_.emplace();
    for (const auto& asset : *selectedAssets) {
        photosInPreview_->push_back(platform::PhotoBrowserPhoto::photoWithURL(asset->url()));
    }
    selectionsInPreview_ = std::vector<bool>(selectedAssets->size(), true);
    validSelectedCountInPreview_ = selectedAssets->size();
    auto browser = ViewController::make<platform::PhotoBrowser>();
    browser->delegate = std::dynamic_pointer_cast<NLAssetCollectionViewController>(sharedController());
    browser->displayActionButton = false;
    browser->displaySelectionButtons = true;
    browser->enableSwipeToDismiss = false;
    browser->setCurrentPhotoIndex(0);
    navigationController()->pushViewController(browser, true);
    updateToolbarButtonsForPreviewMode();
}

void NLAssetCollectionViewController::applyPreviewUnticks() {
    if (!selectionsInPreview_ || !selectedAssets) return;
    for (long i = static_cast<long>(selectionsInPreview_->size()) - 1; i >= 0; --i) {
        if (!(*selectionsInPreview_)[size_t(i)] && i < static_cast<long>(selectedAssets->size())) {
            selectedAssets->erase(selectedAssets->begin() + i);
        }
    }
}

void NLAssetCollectionViewController::viewWillAppear(bool) {
    if (!tableView_) return;
    if (allowsMultipleSelection && photosInPreview_ && selectionsInPreview_) {
        applyPreviewUnticks();
        tableView_->reloadData();
        updateToolbarButtons();
        photosInPreview_.reset();
        selectionsInPreview_.reset();
        return;
    }
    tableView_->reloadData();
    const long rows = tableView_->numberOfRowsInSection(0);
    if (rows > 0) tableView_->scrollToRowAtIndexPath({0, rows - 1}, TableViewScrollPosition::Bottom, false);
}

void NLAssetCollectionViewController::viewDidAppear(bool) {
    if (tableView_) tableView_->flashScrollIndicators();
}

void NLAssetCollectionViewController::doneBtnTouched() {
    auto* nav = navigationController();
    if (nav && std::dynamic_pointer_cast<platform::PhotoBrowser>(nav->topViewController())) applyPreviewUnticks();
    std::vector<std::shared_ptr<platform::Asset>> picked = selectedAssets ? *selectedAssets : SelectedAssets{};
    if (auto d = delegate.lock()) d->didFinishPickingAssets(*this, std::move(picked));
}

long NLAssetCollectionViewController::numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) {
    return photosInPreview_ ? static_cast<long>(photosInPreview_->size()) : 0;
}

std::shared_ptr<platform::PhotoBrowserPhoto> NLAssetCollectionViewController::photoAtIndex(platform::PhotoBrowser&,
                                                                                           long index) {
    if (!photosInPreview_ || index < 0 || index >= static_cast<long>(photosInPreview_->size())) return nullptr;
    return (*photosInPreview_)[static_cast<size_t>(index)];
}

bool NLAssetCollectionViewController::isPhotoSelectedAtIndex(platform::PhotoBrowser&, long index) {
    return selectionsInPreview_ && index >= 0 && index < static_cast<long>(selectionsInPreview_->size()) &&
           (*selectionsInPreview_)[static_cast<size_t>(index)];
}

void NLAssetCollectionViewController::photoAtIndexSelectedChanged(platform::PhotoBrowser&, long index, bool selected) {
    if (!selectionsInPreview_ || index < 0 || index >= static_cast<long>(selectionsInPreview_->size())) return;
    (*selectionsInPreview_)[static_cast<size_t>(index)] = selected;
    if (selected) {
        ++validSelectedCountInPreview_;
    } else if (validSelectedCountInPreview_ > 0) {
        --validSelectedCountInPreview_;
    }
    updateToolbarButtonsForPreviewMode();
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
    const double h = content.height - 1;
    const double w = content.width - 20;
    auto textWidth = [](const Label& label) {
        return std::ceil(measureText(label.text(), label.font(), {1e6, 100}, LineBreakMode::Clip).width);
    };
    double titleWidth = std::min(w, textWidth(*titleLabel));
    const double countWidth = std::min(w, textWidth(*countLabel));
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
    showsCancelButton_ = shows;
    navigationItem()->setRightBarButtonItem(shows ? pickerCancelItem([this] { cancelButtonTouchAction(); }) : nullptr);
}

void NLImagePickerController::cancelButtonTouchAction() {
    if (auto d = delegate.lock()) d->NLImagePickerControllerDidCancel(*this);
}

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
            if (index == 1) Application::shared()->openURL(kSettingsURL);
        });
        return;
    }
    if (allowsMultipleSelection) selectedAssets = std::make_shared<SelectedAssets>();
    auto counter = std::make_shared<int>(0);
    std::weak_ptr<NLImagePickerController> weak =
        std::dynamic_pointer_cast<NLImagePickerController>(sharedController());
    std::weak_ptr<ViewController> weakPresenter = presenter.sharedController();
    for (unsigned kind : {platform::AssetsGroupSavedPhotos, platform::AssetsGroupPhotoStream,
                          platform::AssetsGroupAlbum, platform::AssetsGroupEvent, platform::AssetsGroupFaces}) {
        assetsLibrary->enumerateGroups(
            kind,
            [weak, weakPresenter, counter](std::shared_ptr<platform::AssetsGroup> group) {
                auto self = weak.lock();
                auto shownFrom = weakPresenter.lock();
                if (!group || !self || !shownFrom) return;
                ++*counter;
                group->setAssetsFilter(filterOf(self->filterType));
                const bool first = *counter == 1;
                if (group->numberOfAssets() > 0) self->assetsGroups.push_back(group);
                if (first) {
                    self->albumDelivered(group, *shownFrom);
                } else if (self->tableView_) {
                    self->tableView_->reloadData();
                }
            },
            [](const std::string&) {});
    }
}

void NLImagePickerController::albumDelivered(const std::shared_ptr<platform::AssetsGroup>& group,
                                             ViewController& presenter) {
    auto stack = ViewController::make<NavigationController>();
    stack->setViewControllers({sharedController()});
    const bool hasAssets = group->numberOfAssets() > 0;
    // An empty first album: the stack opens on the album list, which
    // refreshes as further albums arrive.
    if (hasAssets) stack->pushViewController(gridFor(group), false);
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
    if (allowsMultipleSelection) grid->selectedAssets = selectedAssets;
    grid->limitsMinimumNumberOfSelection = limitsMinimumNumberOfSelection;
    grid->limitsMaximumNumberOfSelection = limitsMaximumNumberOfSelection;
    grid->minimumNumberOfSelection = minimumNumberOfSelection;
    grid->maximumNumberOfSelection = maximumNumberOfSelection;
    grid->setTitle(group->name());
    grid->delegate = std::dynamic_pointer_cast<NLImagePickerController>(sharedController());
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
    if (ip.row < 0 || ip.row >= static_cast<long>(assetsGroups.size())) return cell;
    const auto& group = assetsGroups[static_cast<size_t>(ip.row)];
    cell->posterImgView->setImage(group->posterImage());
    cell->titleLabel->setText(group->name());
    cell->countLabel->setText("(" + std::to_string(group->numberOfAssets()) + ")");
    cell->setNeedsLayout();
    return cell;
}

void NLImagePickerController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    if (ip.row < 0 || ip.row >= static_cast<long>(assetsGroups.size()) || !navigationController()) return;
    navigationController()->pushViewController(gridFor(assetsGroups[static_cast<size_t>(ip.row)]), true);
}

void NLImagePickerController::didFinishPickingAsset(NLAssetCollectionViewController&,
                                                    std::shared_ptr<platform::Asset> asset) {
    auto d = delegate.lock();
    if (!d || !asset) return;
    d->imagePickerControllerWillFinishPickingMedia(*this);
    d->didFinishPickingMediaWithInfo(*this, mediaInfoFromAsset(*asset));
}

void NLImagePickerController::didFinishPickingAssets(NLAssetCollectionViewController&,
                                                     std::vector<std::shared_ptr<platform::Asset>> assets) {
    auto d = delegate.lock();
    if (!d) return;
    d->imagePickerControllerWillFinishPickingMedia(*this);
    std::vector<platform::MediaInfo> infos;
    for (const auto& asset : assets) infos.push_back(mediaInfoFromAsset(*asset));
    d->didFinishPickingMediaWithInfo(*this, infos);
}

void NLImagePickerController::assetCollectionViewControllerDidCancel(NLAssetCollectionViewController&) {
    cancelButtonTouchAction();
}

std::string NLImagePickerController::titleForToolbarDoneButton(NLAssetCollectionViewController&, Button& button) {
    auto d = delegate.lock();
    auto title = d ? d->titleForToolbarDoneButton(*this, button) : std::nullopt;
    return title.value_or("选取");
}

}  // namespace quv
