/*
 * Reads the photo library into albums and a flat list, and keeps the user's selection within its
 * limit. loadAllData must run first: it empties the lists, registers the limit check and starts
 * the reading, whose callbacks fill the lists album by album and end with finishBlock. Screens
 * change the selection through addToSelection and removeFromSelection and then post the change
 * notification themselves, which leads to checkSelectArray. cleanData ends the session.
 */
#include "images/DataManager.h"

#include <algorithm>

#include "helpers/BaseHelperGrouping.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/AlertView.h"

namespace quv {

std::shared_ptr<DataManager> DataManager::sharedDataManager() {
    static platform::SharedSlot<DataManager> slot;
    return slot.get();
}

void DataManager::loadAllData() {
    allAssetArray.clear();
    assetGroupArrayByAlbum.clear();
    selectedAssetArray.clear();
    // Each reading remembers its own number, and its callback stops once generation_ has moved on,
    // so late albums cannot mix into newer lists.
    const uint64_t generation = ++generation_;
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing first keeps a second load from registering the check twice, which would run it
    // twice per change.
    center->removeObserver(this, kSelectedAssetArrayChange);
    // The callbacks hold a weak pointer, so neither the centre nor a running enumeration keeps the
    // manager alive.
    std::weak_ptr<DataManager> weak = weak_from_this();
    center->addObserver(this, kSelectedAssetArrayChange, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->checkSelectArray();
    });
    if (!library_) library_ = platform::PhotoLibrary::sharedPhotoLibrary();
    library_->enumerateGroups(
        platform::AssetsGroupAll,
        [weak, generation](std::shared_ptr<platform::AssetsGroup> group) {
            auto self = weak.lock();
            if (!self || self->generation_ != generation) return;
            // A null group marks the end of the enumeration, when the lists are complete.
            if (!group) {
                if (self->finishBlock) self->finishBlock();
                return;
            }
            auto album = std::make_shared<ImagePickerGroupModel>();
            album->name = group->name() == platform::PhotoLibrary::kCameraRollFolder ? "相机胶卷" : group->name();
            for (const auto& asset : group->assets()) {
                if (asset->type() != platform::AssetType::Photo) continue;
                // A model is made per album, so a photo found in two albums yields two models. The
                // selection compares pointers and treats them as different photos.
                auto model = std::make_shared<ALAssetModel>(ALAssetModel{asset, album->name, asset->creationDate});
                album->assetArray.push_back(model);
                self->allAssetArray.push_back(model);
            }
            // An album left without photos after the type filter is not listed.
            if (!album->assetArray.empty()) self->assetGroupArrayByAlbum.push_back(album);
        },
        [](const std::string& error) {
            platform::console::log("访问相册失败 = " + error);
            platform::console::log(error.find("Global denied access") != std::string::npos
                                       ? "无法访问相册，请在'设置->定位服务'设置为打开状态"
                                       : "相册访问失败");
        });
}

void DataManager::checkSelectArray() {
    if (limitExceeded()) {
        BaseHelperPrompts::showAlertViewWithTitle("提示", "最多选择" + std::to_string(maxCountOfSelected) + "张")
            ->show();
        // Trimming drops the latest additions: with a limit of 9 and 11 selected, the last two go.
        // The limit is positive here, so the cast is sound and resize can only shrink.
        selectedAssetArray.resize(static_cast<size_t>(maxCountOfSelected));
    }
    // Posted after trimming, and also when nothing was trimmed, so observers read the final
    // selection.
    platform::NotificationCenter::defaultCenter()->post(kUpdateFlagView);
}

std::optional<std::vector<std::shared_ptr<ImagePickerSubGroupModel>>> DataManager::groupingSortingWithSourceArray(
    const std::vector<AssetModelPtr>& source) {
    auto groups = BaseHelperGrouping::photoAlbumGroupBy(source, 0);
    if (!groups) return std::nullopt;
    std::vector<std::shared_ptr<ImagePickerSubGroupModel>> days;
    // The groups are local, so their photo lists can be moved out instead of copied.
    for (auto& group : *groups) {
        auto day = std::make_shared<ImagePickerSubGroupModel>();
        day->dateStr = std::get<std::string>(group.datetime);
        day->assetArray = std::move(group.groupPhoto);
        days.push_back(std::move(day));
    }
    return days;
}

void DataManager::cleanData() {
    isGroup = false;
    showSyncClassAlbumBtn = false;
    maxCountOfSelected = 0;
    allAssetArray.clear();
    assetGroupArrayByAlbum.clear();
    selectedAssetArray.clear();
    // Makes a reading still under way stop at its next callback instead of refilling the emptied
    // lists.
    ++generation_;
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void DataManager::addToSelection(const AssetModelPtr& model, ImagePickerGroupModel* album) {
    selectedAssetArray.push_back(model);
    // The limit is tested after the append above. With a limit of 9, the tenth photo enters the
    // shared selection but not the album's, so trimming it later leaves the two in step.
    if (album && !limitExceeded()) album->selectedAssetArray.push_back(model);
}

void DataManager::removeFromSelection(const AssetModelPtr& model, ImagePickerGroupModel* album) {
    std::erase(selectedAssetArray, model);
    if (album) std::erase(album->selectedAssetArray, model);
}

long DataManager::indexInSelection(const AssetModelPtr& model) const {
    auto it = std::find(selectedAssetArray.begin(), selectedAssetArray.end(), model);
    return it == selectedAssetArray.end() ? -1 : static_cast<long>(it - selectedAssetArray.begin());
}

std::shared_ptr<ImagePickerGroupModel> DataManager::albumNamed(const std::string& name) const {
    // Searched from the back, so among albums of equal name the one read last wins.
    for (auto it = assetGroupArrayByAlbum.rbegin(); it != assetGroupArrayByAlbum.rend(); ++it) {
        if ((*it)->name == name) return *it;
    }
    return nullptr;
}

}  // namespace quv
