#pragma once
// The picker's picture helpers: bounded upright thumbnails of library photos
// (the picker's openers convert their results with them), the on-screen
// frame of a photo, and the picker's own images.
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform {
class Asset;
}
namespace platform::ui {
class Image;
}

namespace quv::UIImageAsset {

// An upright picture whose longer side is at most `maxPixelSize` pixels;
// nullptr for no asset, a video, or a picture that cannot be read (the
// caller then shows nothing).
std::shared_ptr<platform::ui::Image> thumbnailForAsset(const std::shared_ptr<platform::Asset>& asset,
                                                       double maxPixelSize);
// Full screen width, centred vertically, no taller than the screen.
platform::ui::Rect imageViewFrameWithSize(platform::ui::Size size);
// The theme image "NbImageBundle.pics/<name>".
std::shared_ptr<platform::ui::Image> loadImageFromBundleWithName(const std::string& name);

}  // namespace quv::UIImageAsset
