#include "images/BaseNLImagePickerController.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "helpers/BaseHelperGrouping.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIViewCategory.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Dispatch.h"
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
// Set once a select-all ran into the maximum; an unselect-all clears it.
bool selectAllAlertShown = false;

double tileGap(long n) {
    const double w = Screen::main().bounds.size.width;
    return n > 1 ? (w - 20 - static_cast<double>(n) * 78.5) / static_cast<double>(n - 1) : 0;
}

long indexOfUrl(const std::shared_ptr<platform::Asset>& asset, const SelectedAssets& set) {
    for (size_t i = 0; i < set.size(); ++i) {
        if (set[i]->url() == asset->url()) return static_cast<long>(i);
    }
    return -1;
}

std::shared_ptr<Image> filled(const Color& color) {
    return Image::drawn({46, 26}, 2, [color](cairo_t* cr) { draw::fillRect(cr, {0, 0, 46, 26}, color); });
}

platform::AssetsFilter filterFor(int type) {
    return type == 0   ? platform::AssetsFilter::All
           : type == 2 ? platform::AssetsFilter::Videos
                       : platform::AssetsFilter::Photos;
}

}  // namespace

std::shared_ptr<BaseNLAsserControllerSingleton> BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton() {
    static platform::SharedSlot<BaseNLAsserControllerSingleton> slot;
    return slot.get();
}

bool BaseNLAsserControllerSingleton::contains(long section) const {
    return std::find(selectedButtonStatus.begin(), selectedButtonStatus.end(), section) != selectedButtonStatus.end();
}

void BaseNLAsserControllerSingleton::add(long section) {
    if (!contains(section)) selectedButtonStatus.push_back(section);
}

void BaseNLAsserControllerSingleton::remove(long section) {
    std::erase(selectedButtonStatus, section);
}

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
    navigationItem()->setRightBarButtonItem(pickerCancelItem([this] {
        if (auto d = delegate.lock()) d->baseAssetCollectionViewControllerDidCancel(*this);
    }));
}

void BaseNLAssetCollectionViewController::viewDidLoad() {
    if (auto* nav = navigationController()) {
        nav->navigationBar()->setTranslucent(false);
        nav->navigationBar()->setBarTintColor(BaseHelperTheme::currentThemeColor());
        TitleTextAttributes white;
        white.color = Color::white();
        nav->navigationBar()->setTitleTextAttributes(white);
        Application::shared()->setStatusBarStyle(StatusBarStyle::LightContent);
    }
    edgesForExtendedLayout = RectEdgeNone;
    isWhetherByPhotoCompress = false;
    numberOfAssetsInRow_ = std::max(1L, static_cast<long>((Screen::main().bounds.size.width - 20) / kTileSide));
    assets_ = assetsGroup ? assetsGroup->assets() : std::vector<std::shared_ptr<platform::Asset>>{};
    BaseHelperPrompts::showProgressLoadingInView(*view());
    std::weak_ptr<BaseNLAssetCollectionViewController> weak =
        std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(sharedController());
    platform::dispatch::global(platform::dispatch::Priority::Background).async([weak, photos = assets_] {
        auto groups = BaseHelperGrouping::photoAlbumGroupBy(photos, 0);
        std::vector<DayGroup> days;
        for (auto& group : groups.value_or(std::vector<PhotoGroup<std::shared_ptr<platform::Asset>>>{})) {
            days.push_back({std::get<std::string>(group.datetime), std::move(group.groupPhoto)});
        }
        platform::dispatch::main().async([weak, days = std::move(days)] {
            auto self = weak.lock();
            if (!self) return;
            BaseHelperPrompts::hideProgressHudInView(*self->view());
            self->days_ = days;
            self->setupTableView();
            self->tableView_->reloadData();
            self->tableView_->setTableFooterView(self->creatTableViewFootView());
        });
    });
}

void BaseNLAssetCollectionViewController::setupTableView() {
    const Size screen = Screen::main().bounds.size;
    const double viewHeight = view()->bounds().height();
    tableView_ = View::make<TableView>(Rect{0, 0, screen.width, viewHeight - (showSyncBtn ? 88 : 44)});
    tableView_->setBackgroundColor(Color::withWhite(0.945));
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(sharedController());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    if (showSyncBtn) {
        syncBtn_ = View::make<Button>(Rect{0, screen.height - 44 - 64 - 44, screen.width, 44});
        syncBtn_->setBackgroundColor(Color::withWhite(0.855));
        for (unsigned state : {unsigned(StateNormal), unsigned(StateSelected)}) {
            syncBtn_->setTitle("同步发表到班级相册", state);
            syncBtn_->setTitleColor(Color::black(), state);
        }
        syncBtn_->titleLabel()->setFont(Font::system(14));
        syncBtn_->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
        syncBtn_->setTitleEdgeInsets({0, 18, 0, 0});
        syncBtn_->setImageEdgeInsets({0, 10, 0, 0});
        syncBtn_->setImage(BaseHelperTheme::themeImageWithImageName("ImageSelectedOff"), StateNormal);
        syncBtn_->setImage(BaseHelperTheme::themeImageWithImageName("ImageSelectedOn"), StateSelected);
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

    doneBtn_ = View::make<Button>(Rect{bar_->bounds().width() - 65 - 10, 9, 80, 26});
    doneBtn_->setTag(kDoneTag);
    doneBtn_->setBackgroundImage(filled(kBlue), StateNormal);
    doneBtn_->setBackgroundImage(filled(Color::withRGBA(0, 0.46, 0.8)), StateHighlighted);
    doneBtn_->setBackgroundImage(filled(Color::clear()), StateDisabled);
    doneBtn_->setTitleColor(Color::white(), StateNormal);
    doneBtn_->setTitleColor(Color::gray(), StateDisabled);
    doneBtn_->titleLabel()->setFont(Font::system(13));
    doneBtn_->layer().setCornerRadius(3);
    doneBtn_->setClipsToBounds(true);
    doneBtn_->layer().setBorderWidth(1);
    doneBtn_->addTarget(self, &BaseNLAssetCollectionViewController::doneBtnTouched, TouchUpInside);
    if (auto d = delegate.lock()) doneBtnTitle_ = d->baseTitleForToolbarDoneButton(*this, *doneBtn_);
    bar_->addSubview(doneBtn_);

    previewBtn_ = View::make<Button>(Rect{10, 9, 46, 26});
    previewBtn_->setTag(kPreviewTag);
    previewBtn_->setBackgroundImage(filled(kBlue), StateHighlighted);
    previewBtn_->setTitle("预览");
    previewBtn_->setTitleColor(kBlue, StateNormal);
    previewBtn_->setTitleColor(Color::white(), StateHighlighted);
    previewBtn_->setTitleColor(Color::gray(), StateDisabled);
    previewBtn_->titleLabel()->setFont(Font::system(13));
    previewBtn_->layer().setCornerRadius(3);
    previewBtn_->setClipsToBounds(true);
    previewBtn_->layer().setBorderWidth(1);
    previewBtn_->addTarget(self, &BaseNLAssetCollectionViewController::previewBtnTouched, TouchUpInside);
    bar_->addSubview(previewBtn_);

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
    updateToolbarButtons();
}

void BaseNLAssetCollectionViewController::setButtonsEnabled(bool enabled) {
    for (const auto& button : {doneBtn_, previewBtn_}) {
        if (!button) continue;
        button->setEnabled(enabled);
        button->layer().setBorderColor(enabled ? kBlue : Color::gray());
    }
}

void BaseNLAssetCollectionViewController::updateToolbarButtons() {
    if (!doneBtn_) return;
    previewBtn_->setHidden(false);
    const uint64_t c = selectedAssets ? selectedAssets->size() : 0;
    setButtonsEnabled(limitsMinimumNumberOfSelection ? c >= minimumNumberOfSelection : c > 0);
    updateDoneBtnTitleAndWidth(c);
}

void BaseNLAssetCollectionViewController::updateDoneBtnTitleAndWidth(uint64_t count) {
    if (!doneBtn_) return;
    const std::string title =
        doneBtnTitle_ + "(" + std::to_string(count) + "/" + std::to_string(maximumNumberOfSelection) + ")";
    doneBtn_->setTitle(title);
    const double width = measureText(title, Font::system(13), {1e6, 26}, LineBreakMode::Clip).width + 13;
    double barWidth = bar_ ? bar_->bounds().width() : view()->bounds().width();
    if (auto* nav = navigationController()) barWidth = nav->toolbar()->bounds().width();
    const Rect frame = doneBtn_->frame();
    doneBtn_->setFrame({barWidth - width - 10, frame.y(), width, frame.height()});
}

bool BaseNLAssetCollectionViewController::canSelecedMaxPhoto() const {
    const uint64_t count = selectedAssets ? selectedAssets->size() : 0;
    return !(allowsMultipleSelection && limitsMaximumNumberOfSelection && count >= maximumNumberOfSelection);
}

void BaseNLAssetCollectionViewController::alertToTouchDoneBtn() {
    AlertView::show("温馨提示", "最多只能选择" + std::to_string(maximumNumberOfSelection) + "张照片", std::nullopt,
                    {"确定"}, {});
}

void BaseNLAssetCollectionViewController::syncBtnClicked(Control& button) {
    button.setSelected(!button.isSelected());
}

void BaseNLAssetCollectionViewController::setImageSizeButtonAction(Control& button) {
    button.setSelected(!button.isSelected());
    isWhetherByPhotoCompress = button.isSelected();
}

std::shared_ptr<NLImagePickerFooterView> BaseNLAssetCollectionViewController::creatTableViewFootView() {
    if (footer_) return footer_;
    const double width = view()->bounds().width();
    footer_ = View::make<NLImagePickerFooterView>(Rect{0, 0, width, 48});
    footer_->titleLabel->setFrame({0, 15, width, 40});
    if (showsFooterDescription && assetsGroup) {
        assetsGroup->setAssetsFilter(platform::AssetsFilter::Photos);
        const long p = assetsGroup->numberOfAssets();
        assetsGroup->setAssetsFilter(platform::AssetsFilter::Videos);
        const long v = assetsGroup->numberOfAssets();
        assetsGroup->setAssetsFilter(filterFor(filterType));
        std::string text;
        if (filterType == 0) text = "共" + std::to_string(p) + "张照片，" + std::to_string(v) + "个视频";
        if (filterType == 1) text = p == 0 ? "无照片" : "共" + std::to_string(p) + "张照片";
        if (filterType == 2) text = "共" + std::to_string(v) + "个视频";
        footer_->titleLabel->setText(text);
    }
    return footer_;
}

long BaseNLAssetCollectionViewController::numberOfSectionsInTableView(TableView&) {
    return static_cast<long>(days_.size());
}

long BaseNLAssetCollectionViewController::numberOfRowsInSection(TableView&, long section) {
    if (section < 0 || section >= static_cast<long>(days_.size())) return 0;
    const long count = static_cast<long>(days_[static_cast<size_t>(section)].groupPhoto.size());
    return (count + numberOfAssetsInRow_ - 1) / numberOfAssetsInRow_;
}

double BaseNLAssetCollectionViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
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
    button->setTag(section + kHeaderTagBase);
    button->addTarget(std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(sharedController()),
                      &BaseNLAssetCollectionViewController::selectedAllPhotoByDateTimeButtonAction, TouchUpInside);
    header->addSubview(button);
    std::erase_if(headerButtons_, [section](const auto& b) { return b->tag() == section + kHeaderTagBase; });
    headerButtons_.push_back(button);
    return header;
}

std::shared_ptr<Button> BaseNLAssetCollectionViewController::headerButton(long section) const {
    for (const auto& button : headerButtons_) {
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
    cell->setTag(ip.section * kCellTagSection + ip.row);
    if (ip.section >= static_cast<long>(days_.size())) return cell;
    const auto& photos = days_[static_cast<size_t>(ip.section)].groupPhoto;
    const size_t from = static_cast<size_t>(ip.row * numberOfAssetsInRow_);
    const size_t to = std::min(photos.size(), from + static_cast<size_t>(numberOfAssetsInRow_));
    std::vector<std::shared_ptr<platform::Asset>> row(photos.begin() + long(from), photos.begin() + long(to));
    for (size_t i = 0; i < row.size(); ++i) {
        const bool on = selectedAssets && indexOfUrl(row[i], *selectedAssets) >= 0;
        if (on) {
            cell->selectAssetAtIndex(long(i));
        } else {
            cell->deselectAssetAtIndex(long(i));
        }
    }
    cell->setAssets(std::move(row));
    return cell;
}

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

std::shared_ptr<NLImagePickerAssetCell> BaseNLAssetCollectionViewController::visibleCell(long section, long row) const {
    if (!tableView_) return nullptr;
    return std::dynamic_pointer_cast<NLImagePickerAssetCell>(tableView_->cellForRowAtIndexPath({section, row}));
}

bool BaseNLAssetCollectionViewController::assetCellCanSelectAssetAtIndex(NLImagePickerAssetCell&, long) {
    if (canSelecedMaxPhoto()) return true;
    alertToTouchDoneBtn();
    return false;
}

void BaseNLAssetCollectionViewController::assetCellDidChangeAssetSelectionState(NLImagePickerAssetCell& cell,
                                                                                bool selected, long index) {
    auto asset = assetAt(cell, index);
    if (!asset) {
        cell.deselectAssetAtIndex(index);
        return;
    }
    if (!selectedAssets) selectedAssets = std::make_shared<SelectedAssets>();
    if (selected) {
        selectedAssets->push_back(asset);
        const uint64_t count = selectedAssets->size();
        if (limitsMinimumNumberOfSelection && count < minimumNumberOfSelection) return;
        setButtonsEnabled(true);
        updateDoneBtnTitleAndWidth(count);
        return;
    }
    const long found = indexOfUrl(asset, *selectedAssets);
    if (found < 0) return;
    selectedAssets->erase(selectedAssets->begin() + found);
    const long section = static_cast<long>(cell.tag()) / kCellTagSection;
    if (BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton()->contains(section)) {
        if (auto button = headerButton(section)) button->setSelected(false);
    }
    const uint64_t count = selectedAssets->size();
    updateDoneBtnTitleAndWidth(count);
    if ((limitsMinimumNumberOfSelection && count < minimumNumberOfSelection) ||
        (!limitsMinimumNumberOfSelection && count == 0)) {
        setButtonsEnabled(false);
    }
}

void BaseNLAssetCollectionViewController::assetCellDidPickedAssetAtIndex(NLImagePickerAssetCell& cell, long index) {
    auto asset = assetAt(cell, index);
    if (!asset) return;
    if (auto d = delegate.lock()) d->baseDidFinishPickingAsset(*this, asset);
}

void BaseNLAssetCollectionViewController::selectedAllPhotoByDateTimeButtonAction(Control& control) {
    auto& button = static_cast<Button&>(control);
    const long day = static_cast<long>(button.tag()) - kHeaderTagBase;
    if (day < 0 || day >= static_cast<long>(days_.size())) return;
    if (!selectedAssets) selectedAssets = std::make_shared<SelectedAssets>();
    auto record = BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton();
    const auto& photos = days_[static_cast<size_t>(day)].groupPhoto;
    const long n = numberOfAssetsInRow_;
    const long rows = (static_cast<long>(photos.size()) + n - 1) / n;
    if (button.isSelected()) {
        selectAllAlertShown = false;
        for (long row = 0; row < rows; ++row) {
            auto cell = visibleCell(day, row);
            for (long i = 0; i < n && row * n + i < static_cast<long>(photos.size()); ++i) {
                const auto& asset = photos[static_cast<size_t>(row * n + i)];
                const long found = indexOfUrl(asset, *selectedAssets);
                if (found < 0) continue;
                selectedAssets->erase(selectedAssets->begin() + found);
                if (cell) cell->deselectAssetAtIndex(i);
            }
        }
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
                if (indexOfUrl(asset, *selectedAssets) >= 0) continue;
                if (canSelecedMaxPhoto()) {
                    selectedAssets->push_back(asset);
                    if (cell) cell->selectAssetAtIndex(i);
                    ++ticked;
                } else if (!selectAllAlertShown) {
                    alertToTouchDoneBtn();
                    updateDoneBtnTitleAndWidth(selectedAssets->size());
                    selectAllAlertShown = true;
                }
            }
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
    if (!selectedAssets || selectedAssets->empty() || !navigationController()) return;
    photosInPreview_.emplace();
    for (const auto& asset : *selectedAssets) {
        photosInPreview_->push_back(platform::PhotoBrowserPhoto::photoWithURL(asset->url()));
    }
    selectionsInPreview_ = std::vector<bool>(selectedAssets->size(), true);
    validSelectedCountInPreview_ = selectedAssets->size();
    auto browser = ViewController::make<SendToolbarPhotoBrowser>();
    browser->delegate = std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(sharedController());
    browser->displayActionButton = false;
    browser->displaySelectionButtons = true;
    browser->enableSwipeToDismiss = false;
    browser->isWhetherByPhotoCompress = isWhetherByPhotoCompress;
    browser->isSync2ClassAlbums = syncBtn_ && syncBtn_->isSelected();
    browser->isShowBottom = showSyncBtn;
    browser->setCurrentPhotoIndex(0);
    navigationController()->pushViewController(browser, true);
}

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

void BaseNLAssetCollectionViewController::applyPreviewUnticks() {
    if (!selectionsInPreview_ || !selectedAssets) return;
    for (long i = static_cast<long>(selectionsInPreview_->size()) - 1; i >= 0; --i) {
        if (!(*selectionsInPreview_)[size_t(i)] && i < static_cast<long>(selectedAssets->size())) {
            selectedAssets->erase(selectedAssets->begin() + i);
        }
    }
}

void BaseNLAssetCollectionViewController::viewWillAppear(bool) {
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
}

void BaseNLAssetCollectionViewController::viewDidAppear(bool) {
    if (!tableView_) return;
    tableView_->flashScrollIndicators();
    auto record = BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton();
    for (long section = 0; section < static_cast<long>(days_.size()); ++section) {
        if (auto button = headerButton(section)) button->setSelected(record->contains(section));
    }
}

void BaseNLAssetCollectionViewController::doneBtnTouched(Control& button) {
    button.setEnabled(false);
    auto* nav = navigationController();
    if (nav && std::dynamic_pointer_cast<platform::PhotoBrowser>(nav->topViewController())) applyPreviewUnticks();
    BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton()->clearSelectedButtonStatus();
    const SelectedAssets picked = selectedAssets ? *selectedAssets : SelectedAssets{};
    const bool sync = syncBtn_ && syncBtn_->isSelected();
    if (auto d = delegate.lock()) {
        d->baseDidFinishPickingAssets(*this, picked, isWhetherByPhotoCompress, sync);
        d->baseDidFinishPickingAssets(*this, picked, isWhetherByPhotoCompress);
    }
}

long BaseNLAssetCollectionViewController::numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) {
    return photosInPreview_ ? static_cast<long>(photosInPreview_->size()) : 0;
}

std::shared_ptr<platform::PhotoBrowserPhoto> BaseNLAssetCollectionViewController::photoAtIndex(platform::PhotoBrowser&,
                                                                                               long index) {
    if (!photosInPreview_ || index < 0 || index >= static_cast<long>(photosInPreview_->size())) return nullptr;
    return (*photosInPreview_)[static_cast<size_t>(index)];
}

bool BaseNLAssetCollectionViewController::isPhotoSelectedAtIndex(platform::PhotoBrowser&, long index) {
    return selectionsInPreview_ && index >= 0 && index < static_cast<long>(selectionsInPreview_->size()) &&
           (*selectionsInPreview_)[static_cast<size_t>(index)];
}

void BaseNLAssetCollectionViewController::photoAtIndexSelectedChanged(platform::PhotoBrowser&, long index,
                                                                      bool selected) {
    if (!selectionsInPreview_ || index < 0 || index >= static_cast<long>(selectionsInPreview_->size())) return;
    (*selectionsInPreview_)[static_cast<size_t>(index)] = selected;
    if (selected) {
        ++validSelectedCountInPreview_;
    } else if (validSelectedCountInPreview_ > 0) {
        --validSelectedCountInPreview_;
    }
}

// Picker.

std::shared_ptr<ViewController> BaseNLImagePickerController::gridFor(
    const std::shared_ptr<platform::AssetsGroup>& group) {
    auto grid = ViewController::make<BaseNLAssetCollectionViewController>();
    grid->allowsMultipleSelection = allowsMultipleSelection;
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
    if (d && d->BaseNLImagePickerControllerDidCancel(*this)) {
        BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton()->clearSelectedButtonStatus();
    }
}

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
    d->didFinishPickingMediaWithInfo(*this, infosOf(assets), false);
}

void BaseNLImagePickerController::baseAssetCollectionViewControllerDidCancel(BaseNLAssetCollectionViewController&) {
    cancelButtonTouchAction();
}

std::string BaseNLImagePickerController::baseTitleForToolbarDoneButton(BaseNLAssetCollectionViewController&,
                                                                       Button& button) {
    auto d = baseDelegate.lock();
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
    d->didFinishPickingMediaWithInfo(*this, infosOf(assets), compress, sync);
}

}  // namespace quv
