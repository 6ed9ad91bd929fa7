#pragma once
// Turning what the camera took or the picker chose into the pictures an
// upload sends, off the main thread. A camera picture is turned upright and
// encoded as JPEG at 0.8 and read back, as it will be sent. Library items
// are prepared in parallel, each into its own place, so the pictures keep
// the order they were picked in: the full-screen picture with `isOriginal`,
// otherwise the thumbnail whose longer side is at most 1024 pixels; an item
// that gives no picture is left out. The block runs on the main queue.
#include <functional>
#include <memory>
#include <vector>

#include "images/ImagePickerModels.h"

namespace platform::ui {
class Image;
}

namespace quv::PicturePreparation {

using Picture = std::shared_ptr<platform::ui::Image>;
using Pictures = std::vector<Picture>;

// The quality a camera picture is encoded at, and the longer side of a library thumbnail.
inline constexpr double kCameraJpegQuality = 0.8;
inline constexpr double kLibraryThumbnailPixels = 1024;

// The block gets the prepared picture, or nullptr when nothing was taken.
void prepareCameraPicture(Picture taken, std::function<void(Picture prepared)> done);
void prepareLibraryItems(const std::vector<AssetModelPtr>& items, bool isOriginal,
                         std::function<void(Pictures prepared)> done);

}  // namespace quv::PicturePreparation
