#pragma once
// The models the multi-photo picker's screens share: one chosen photo, one
// album, one day of an album, one loaded preview image. Photo models are
// compared by identity (the same object sits in its album and in the list of
// every photo), so they travel as shared pointers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

namespace platform {
class Asset;
}
namespace platform::ui {
class Image;
}

namespace quv {

// One photo of one album: the library asset and the album it was read from.
struct ALAssetModel {
    std::shared_ptr<platform::Asset> asset;
    std::string groupName;
    // The asset's date, by which the picker groups photos by day.
    platform::Date creationDate;
};
using AssetModelPtr = std::shared_ptr<ALAssetModel>;

struct ImagePickerGroupModel {
    std::string name;
    std::vector<AssetModelPtr> assetArray;
    // The album's share of the selection (the album list's badge).
    std::vector<AssetModelPtr> selectedAssetArray;
};

struct ImagePickerSubGroupModel {
    std::string dateStr;  // "yyyy-MM-dd"
    std::vector<AssetModelPtr> assetArray;
};

struct ImagePickerImageModel {
    std::shared_ptr<platform::ui::Image> image;
    int64_t index = 0;
};

}  // namespace quv
