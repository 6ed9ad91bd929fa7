#pragma once
// The one shared state of the multi-photo picker: the albums and photos read
// from the photo library, the selection with its limit, the day-grouping
// mode and the finish block. The screens talk through three notifications
// on the default centre. Everything here runs on the main thread; the
// library is read off it and its albums are appended here on the main queue,
// so a screen never reads a list while it changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "images/ImagePickerModels.h"

namespace platform {
class PhotoLibrary;
}

namespace quv {

class DataManager : public std::enable_shared_from_this<DataManager> {
public:
    static constexpr const char* kSelectedAssetArrayChange = "selectedAssetArrayChange";
    static constexpr const char* kUpdateFlagView = "updateFlagView";
    static constexpr const char* kIsGroupChange = "isGroupChange";

    static std::shared_ptr<DataManager> sharedDataManager();

    bool isGroup = false;
    // 0 or less: no limit.
    int64_t maxCountOfSelected = 0;
    bool showSyncClassAlbumBtn = false;
    std::function<void()> finishBlock;
    std::vector<AssetModelPtr> allAssetArray;
    std::vector<std::shared_ptr<ImagePickerGroupModel>> assetGroupArrayByAlbum;
    std::vector<AssetModelPtr> selectedAssetArray;

    // Starts a fresh reading of the library; a reading still under way from
    // before is dropped.
    void loadAllData();
    // The limit check (observer of "selectedAssetArrayChange"): trims the
    // selection to the limit with the alert "最多选择%ld张", then posts
    // "updateFlagView".
    void checkSelectArray();
    // Runs of photos of one day, in input order; nullopt for no photos.
    static std::optional<std::vector<std::shared_ptr<ImagePickerSubGroupModel>>> groupingSortingWithSourceArray(
        const std::vector<AssetModelPtr>& source);
    void cleanData();

    // The selection protocol: adding appends to the selection and, unless a
    // positive limit is now exceeded, to the album's selection; removing
    // takes it out of both. Neither posts.
    void addToSelection(const AssetModelPtr& model, ImagePickerGroupModel* album);
    void removeFromSelection(const AssetModelPtr& model, ImagePickerGroupModel* album);
    bool isSelected(const AssetModelPtr& model) const { return indexInSelection(model) >= 0; }
    // Position in the selection, -1 when not selected.
    long indexInSelection(const AssetModelPtr& model) const;
    bool limitExceeded() const {
        return maxCountOfSelected > 0 && static_cast<int64_t>(selectedAssetArray.size()) > maxCountOfSelected;
    }
    // The last album of that name.
    std::shared_ptr<ImagePickerGroupModel> albumNamed(const std::string& name) const;

    // The library the assets were read from (kept for the process, so a
    // delivered result stays readable).
    std::shared_ptr<platform::PhotoLibrary> library() const { return library_; }

private:
    std::shared_ptr<platform::PhotoLibrary> library_;
    uint64_t generation_ = 0;
};

}  // namespace quv
