#pragma once
// Group pictures: up to four pictures composed into one 200 x 200 tile grid
// (the avatar of a discussion group).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Image;
}

namespace quv {

class ImageCombineHelper {
public:
    using ImagePtr = std::shared_ptr<platform::ui::Image>;

    static std::shared_ptr<ImageCombineHelper> shareInstance();

    // nullptr for no images; one image as it is; otherwise a transparent
    // 200 x 200 canvas with the images as 100 x 100 tiles, two to a row
    // (top left, top right, bottom left, bottom right); further images fall
    // outside the canvas.
    static ImagePtr drawImageWithImageArray(const std::vector<ImagePtr>& images);
    // Downloads the pictures (through the image downloader and its cache) and
    // hands the group picture of those that arrived, in the order they
    // finished, to `completion` on the main queue; nullptr for no URLs or
    // when none arrived.
    static void drawImageWithURLArray(const std::vector<std::string>& urls, std::function<void(ImagePtr)> completion);
};

}  // namespace quv
