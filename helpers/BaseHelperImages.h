#pragma once
// Pictures: sizes that fit a box, upright copies, the bitmap's pixel size
// and small drawn images. None of these ever loops without end or divides
// by zero: sizes without area give an unchanged image or an empty size.
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
struct Color;
class Image;
}  // namespace platform::ui

namespace quv {

struct BaseHelperImages {
    using ImagePtr = std::shared_ptr<platform::ui::Image>;

    // The image itself when it fits the target; else a new one (scale 1)
    // scaled down with its aspect: portrait and square to the target's
    // height, landscape to its width. A target without area leaves it as it is.
    static ImagePtr imageCompressForSize(const ImagePtr& image, platform::ui::Size targetSize);
    // The size the image shows at in a box: as it is when it fits, else shrunk
    // step by step (0.9 for a square, the aspect otherwise; 0.7 once it is
    // below one and a half box sides). An empty size for a box without area.
    static platform::ui::Size setImage(const ImagePtr& image, platform::ui::Size toSize);
    // The image itself when it is upright; else an upright copy of the same size.
    static ImagePtr fixOrientation(const ImagePtr& image);
    // The pixel width and height of the image's bitmap.
    static platform::ui::Size getSizeOfImage(const ImagePtr& image);
    // Whether the image downloader's cache holds the picture of the address.
    static bool hasDownLoadImageWithUrl(const std::string& url);
    // One point filled with the colour, whole or as its inscribed circle.
    static ImagePtr createImageWithColor(const platform::ui::Color& color, bool isCircle);
    // Round dots of 24 points: the red one comes from the picture cache after
    // its first making; a dot of another colour carries the colour's
    // hexadecimal text as its resource path.
    static ImagePtr getRoundRedColorImg();
    static ImagePtr getRoundColorImgWithColor(const platform::ui::Color& color);
};

}  // namespace quv
