#pragma once
// The work on pictures that the picker and the viewers leave to a worker:
// grouping a library's photos by day, reading a library item's picture for
// its browser page, reading a local picture file. Each runs off the main
// thread and hands its result to the block on the main queue.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "helpers/BaseHelperGrouping.h"
#include "images/ImagePickerModels.h"

namespace platform {
class Asset;
}
namespace platform::ui {
class Image;
}

namespace quv::PictureWork {

using Asset = std::shared_ptr<platform::Asset>;
using AssetDays = std::vector<PhotoGroup<Asset>>;
using AlbumDays = std::optional<std::vector<std::shared_ptr<ImagePickerSubGroupModel>>>;

// A library item's picture above this size (in KB) is shown as its 1024-pixel thumbnail.
inline constexpr int64_t kFullScreenLimitKB = 512;

// The assets in runs of one day (BaseHelperGrouping::photoAlbumGroupBy);
// none for no assets. On a background worker.
void requestDaysOfAssets(std::vector<Asset> assets, std::function<void(AssetDays days)> answer);
// The picker's photos in runs of one day (DataManager::groupingSortingWithSourceArray),
// one request after the other in the order asked.
void requestAlbumDays(std::vector<AssetModelPtr> photos, std::function<void(AlbumDays days)> answer);
// The picture a browser page shows for the item, with the item's place among
// the photos: its full-screen picture, or its thumbnail when it is larger
// than kFullScreenLimitKB.
ImagePickerImageModel browsePicture(const AssetModelPtr& model, int64_t index);
void requestBrowsePicture(AssetModelPtr model, std::vector<AssetModelPtr> photos,
                          std::function<void(ImagePickerImageModel made)> answer);
// The picture in a local file, read only inside the resources or the
// sandbox; nullptr when there is none.
void requestLocalPicture(std::string address, std::function<void(std::shared_ptr<platform::ui::Image>)> answer);

}  // namespace quv::PictureWork
