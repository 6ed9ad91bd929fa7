/*
 * Keeps the books of a multiple pick for a grid. Ticks and unticks change one set of assets, and
 * its size decides whether the done and preview buttons are enabled and what count the done title
 * shows. A preview works on a snapshot: startPreview makes a photo and a flag for each ticked
 * asset, and changes in the browser touch just the flags and a separate count. applyPreviewUnticks
 * carries the flags over to the set, and it has to run before endPreview, which drops them.
 */
#include "images/NLAssetSelection.h"

#include <cairo.h>

#include "platform/devices/PhotoBrowser.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

using namespace platform::ui;

namespace quv {
namespace {

const Color kActiveBorder = Color::withRGBA(0, 0.49, 0.96);

std::shared_ptr<Image> buttonImageFromColor(const Color& color) {
    return Image::drawn({46, 26}, 2, [color](cairo_t* cr) { draw::fillRect(cr, {0, 0, 46, 26}, color); });
}

}  // namespace

// Compares URLs, so two objects for the same picture count as one. A null asset gives -1, but the
// entries of the set are dereferenced unchecked, so it must hold no nulls.
long NLAssetSelection::indexOfAsset(const std::shared_ptr<platform::Asset>& asset, const SelectedAssets& set) {
    if (!asset) return -1;
    for (size_t i = 0; i < set.size(); ++i) {
        if (set[i]->url() == asset->url()) return static_cast<long>(i);
    }
    return -1;
}

bool NLAssetSelection::isAssetSelected(const std::shared_ptr<platform::Asset>& asset) const {
    return selectedAssets && indexOfAsset(asset, *selectedAssets) >= 0;
}

bool NLAssetSelection::canSelecedMaxPhoto() const {
    return !(allowsMultipleSelection && limitsMaximumNumberOfSelection && selectedCount() >= maximumNumberOfSelection);
}

void NLAssetSelection::alertToTouchDoneBtn() const {
    AlertView::show("温馨提示", "最多只能选择" + std::to_string(maximumNumberOfSelection) + "张照片", std::nullopt,
                    {"确定"}, {});
}

platform::AssetsFilter NLAssetSelection::filterOf(int filterType) {
    return filterType == 0   ? platform::AssetsFilter::All
           : filterType == 2 ? platform::AssetsFilter::Videos
                             : platform::AssetsFilter::Photos;
}

// Counting goes through the group's own filter, so the group is changed on the way, and the last
// setAssetsFilter leaves it on the filter of the opening. A filterType other than 0, 1 or 2 gives
// an empty text and leaves the Photos filter.
std::string NLAssetSelection::summaryText(platform::AssetsGroup& group, int filterType) {
    group.setAssetsFilter(platform::AssetsFilter::Photos);
    const long p = group.numberOfAssets();
    group.setAssetsFilter(platform::AssetsFilter::Videos);
    const long v = group.numberOfAssets();
    group.setAssetsFilter(filterOf(filterType));
    if (filterType == 0) return "共" + std::to_string(p) + "张照片，" + std::to_string(v) + "个视频";
    if (filterType == 1) return p == 0 ? "无照片" : "共" + std::to_string(p) + "张照片";
    if (filterType == 2) return "共" + std::to_string(v) + "个视频";
    return {};
}

// Both buttons are made together, which is why the update methods test doneBtn_ alone before they
// use previewBtn_. The caller still has to put them on a bar.
void NLAssetSelection::makeToolbarButtons(const Rect& doneFrame) {
    doneBtn_ = View::make<Button>(doneFrame);
    doneBtn_->setTag(kDoneTag);
    doneBtn_->setBackgroundImage(buttonImageFromColor(kActiveBorder), StateNormal);
    doneBtn_->setBackgroundImage(buttonImageFromColor(Color::withRGBA(0, 0.46, 0.8)), StateHighlighted);
    doneBtn_->setBackgroundImage(buttonImageFromColor(Color::clear()), StateDisabled);
    doneBtn_->setTitleColor(Color::white(), StateNormal);
    doneBtn_->setTitleColor(Color::gray(), StateDisabled);

    previewBtn_ = View::make<Button>(Rect{10, 9, 46, 26});
    previewBtn_->setTag(kPreviewTag);
    previewBtn_->setBackgroundColor(Color::clear());
    previewBtn_->setBackgroundImage(buttonImageFromColor(kActiveBorder), StateHighlighted);
    previewBtn_->setTitle("预览");
    previewBtn_->setTitleColor(kActiveBorder, StateNormal);
    previewBtn_->setTitleColor(Color::white(), StateHighlighted);
    previewBtn_->setTitleColor(Color::gray(), StateDisabled);
    for (const auto& button : {doneBtn_, previewBtn_}) {
        button->titleLabel()->setFont(Font::system(13));
        button->layer().setCornerRadius(3);
        // The background images are plain rectangles, so without clipping they would cover the
        // rounded corners.
        button->setClipsToBounds(true);
        button->layer().setBorderWidth(1);
    }
}

void NLAssetSelection::setButtonsEnabled(bool enabled) {
    for (const auto& button : {doneBtn_, previewBtn_}) {
        if (!button) continue;
        button->setEnabled(enabled);
        button->layer().setBorderColor(enabled ? kActiveBorder : Color::gray());
    }
}

void NLAssetSelection::applyButtonRule(uint64_t count) {
    // With a minimum of 2, one asset leaves the buttons disabled and two enable them; without a
    // minimum one asset is enough.
    setButtonsEnabled(limitsMinimumNumberOfSelection ? count >= minimumNumberOfSelection : count > 0);
    updateDoneBtnTitleAndWidth(count);
}

void NLAssetSelection::updateToolbarButtons() {
    if (!doneBtn_) return;
    previewBtn_->setHidden(false);
    applyButtonRule(selectedCount());
}

void NLAssetSelection::updateToolbarButtonsForPreviewMode() {
    if (!doneBtn_) return;
    previewBtn_->setHidden(true);
    // The set still holds assets that were unticked in the browser, so the rule takes the
    // preview's own count.
    applyButtonRule(validSelectedCountInPreview_);
}

void NLAssetSelection::updateDoneBtnTitleAndWidth(uint64_t count) {
    if (!doneBtn_) return;
    const std::string title =
        doneBtnTitle_ + "(" + std::to_string(count) + "/" + std::to_string(maximumNumberOfSelection) + ")";
    doneBtn_->setTitle(title);
    const double width = measureText(title, Font::system(13), {1e6, 26}, LineBreakMode::Clip).width + 13;
    const Rect frame = doneBtn_->frame();
    // Keeps the right edge 10 from the bar's end and lets the button grow to the left: a text 50
    // wide on a bar of 320 gives width 63 and x = 320 - 63 - 10 = 247.
    doneBtn_->setFrame({toolbarWidth() - width - 10, frame.y(), width, frame.height()});
}

void NLAssetSelection::assetTicked(const std::shared_ptr<platform::Asset>& asset) {
    if (!selectedAssets) selectedAssets = std::make_shared<SelectedAssets>();
    // Looks for neither a duplicate nor the maximum; the caller asks canSelecedMaxPhoto first.
    selectedAssets->push_back(asset);
    const uint64_t count = selectedAssets->size();
    if (limitsMinimumNumberOfSelection && count < minimumNumberOfSelection) return;
    setButtonsEnabled(true);
    updateDoneBtnTitleAndWidth(count);
}

bool NLAssetSelection::assetUnticked(const std::shared_ptr<platform::Asset>& asset) {
    if (!selectedAssets) return false;
    const long found = indexOfAsset(asset, *selectedAssets);
    if (found < 0) return false;
    selectedAssets->erase(selectedAssets->begin() + found);
    const uint64_t count = selectedAssets->size();
    updateDoneBtnTitleAndWidth(count);
    // This is the exact opposite of the condition in applyButtonRule, so the two must change
    // together.
    if ((limitsMinimumNumberOfSelection && count < minimumNumberOfSelection) ||
        (!limitsMinimumNumberOfSelection && count == 0)) {
        setButtonsEnabled(false);
    }
    return true;
}

bool NLAssetSelection::startPreview() {
    if (!selectedAssets || selectedAssets->empty()) return false;
    photosInPreview_.emplace();
    for (const auto& asset : *selectedAssets) {
        photosInPreview_->push_back(platform::PhotoBrowserPhoto::photoWithURL(asset->url()));
    }
    // Flag i belongs to asset i of the set, and applyPreviewUnticks relies on it, so the set must
    // not change while a preview runs.
    selectionsInPreview_ = std::vector<bool>(selectedAssets->size(), true);
    validSelectedCountInPreview_ = selectedAssets->size();
    return true;
}

void NLAssetSelection::applyPreviewUnticks() {
    if (!selectionsInPreview_ || !selectedAssets) return;
    // Goes from the end so that an erase does not shift entries still to be checked: with A, B, C
    // and the flags true, false, false it removes index 2, then index 1. Going forwards, removing
    // B would move C to index 1, out of step with its flag.
    for (long i = static_cast<long>(selectionsInPreview_->size()) - 1; i >= 0; --i) {
        if (!(*selectionsInPreview_)[size_t(i)] && i < static_cast<long>(selectedAssets->size())) {
            selectedAssets->erase(selectedAssets->begin() + i);
        }
    }
}

void NLAssetSelection::endPreview() {
    photosInPreview_.reset();
    selectionsInPreview_.reset();
}

long NLAssetSelection::previewCount() const {
    return photosInPreview_ ? static_cast<long>(photosInPreview_->size()) : 0;
}

std::shared_ptr<platform::PhotoBrowserPhoto> NLAssetSelection::previewPhoto(long index) const {
    if (index < 0 || index >= previewCount()) return nullptr;
    return (*photosInPreview_)[static_cast<size_t>(index)];
}

bool NLAssetSelection::previewSelected(long index) const {
    return selectionsInPreview_ && index >= 0 && index < static_cast<long>(selectionsInPreview_->size()) &&
           (*selectionsInPreview_)[static_cast<size_t>(index)];
}

bool NLAssetSelection::previewSelectionChanged(long index, bool selected) {
    if (!selectionsInPreview_ || index < 0 || index >= static_cast<long>(selectionsInPreview_->size())) return false;
    (*selectionsInPreview_)[static_cast<size_t>(index)] = selected;
    if (selected) {
        ++validSelectedCountInPreview_;
    } else if (validSelectedCountInPreview_ > 0) {
        --validSelectedCountInPreview_;
    }
    return true;
}

}  // namespace quv
