// The image helpers of the toolbox: scaling to fit, display sizes in a box,
// upright copies, bitmap sizes, the downloader's cache and small dots.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "helpers/BaseHelperImages.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIViewCategory.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"

namespace quv {

using platform::ui::Image;
using platform::ui::Size;

BaseHelperImages::ImagePtr BaseHelperImages::imageCompressForSize(const ImagePtr& image, Size targetSize) {
    if (!image) return nullptr;
    const Size size = image->size();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (h <= targetSize.height && w <= targetSize.width) return image;
    // Nothing can be fitted into a target without area, nor made of an
    // image without one: the image stays as it is.
    if (w <= 0 || h <= 0 || !(targetSize.width > 0) || !(targetSize.height > 0)) return image;
    float newWidth, newHeight;
    if (w <= h) {
        newHeight = static_cast<float>(targetSize.height);
        newWidth = static_cast<float>(w) / static_cast<float>(h) * newHeight;
    } else {
        newWidth = static_cast<float>(targetSize.width);
        newHeight = static_cast<float>(h) / static_cast<float>(w) * newWidth;
    }
    const Size fitted{newWidth, newHeight};
    return Image::drawn(fitted, 1, [&](cairo_t* cr) { image->draw(cr, {{0, 0}, fitted}); });
}

Size BaseHelperImages::setImage(const ImagePtr& image, Size toSize) {
    if (!image) return {};
    const double boxW = toSize.width, boxH = toSize.height;
    double w = image->size().width, h = image->size().height;
    if ((w == boxW && h == boxH) || (w <= boxW && h <= boxH)) return {w, h};
    // A box without area (or sizes that are no numbers) holds nothing; the
    // shrinking below would never end.
    if (!(boxW > 0) || !(boxH > 0) || !std::isfinite(w) || !std::isfinite(h) || !(w > 0) || !(h > 0)) return {};
    const double ratio = w == h ? 0.9 : (h < w ? h / w : w / h);
    // A very thin picture shrinks by a factor close to 1 in each step; past
    // this many steps it is fitted into the box in one.
    constexpr int kMaxSteps = 10000;
    for (int step = 0; !(w <= boxW && h <= boxH); ++step) {
        if (step == kMaxSteps) {
            const double fit = std::min(boxW / w, boxH / h);
            return {w * fit, h * fit};
        }
        double factor = (w < 1.5 * boxH && w < 1.5 * boxW) ? 0.7 : ratio;
        if (h > w && ratio < 0.3) factor = 1 - factor;
        w *= factor;
        h *= factor;
    }
    return {w, h};
}

BaseHelperImages::ImagePtr BaseHelperImages::fixOrientation(const ImagePtr& image) {
    if (!image || image->orientation() == platform::ui::ImageOrientation::Up) return image;
    return image->normalized();
}

Size BaseHelperImages::getSizeOfImage(const ImagePtr& image) {
    return image ? image->pixelSize() : Size{};
}

bool BaseHelperImages::hasDownLoadImageWithUrl(const std::string& url) {
    return !url.empty() && platform::ImageDownloader::sharedDownloader()->cachedImageExistsForURL(url);
}

BaseHelperImages::ImagePtr BaseHelperImages::createImageWithColor(const platform::ui::Color& color, bool isCircle) {
    return Image::drawn({1, 1}, 1, [&](cairo_t* cr) {
        if (isCircle) {
            platform::ui::draw::fillEllipse(cr, {0, 0, 1, 1}, color);
        } else {
            platform::ui::draw::fillRect(cr, {0, 0, 1, 1}, color);
        }
    });
}

BaseHelperImages::ImagePtr BaseHelperImages::getRoundRedColorImg() {
    auto square = UIImageCategory::imageWithColor(platform::ui::Color::red(), {0, 0, 24, 24});
    UIImageCategory::setPathForResource(square, "redImg24x24");
    return UIImageCategory::createRoundedRectImage(square, {24, 24}, 12);
}

BaseHelperImages::ImagePtr BaseHelperImages::getRoundColorImgWithColor(const platform::ui::Color& color) {
    auto square = UIImageCategory::imageWithColor(color, {0, 0, 24, 24});
    auto dot = UIImageCategory::createRoundedRectImage(square, {24, 24}, 12);
    UIImageCategory::setPathForResource(dot, UIColorCategory::hexStringFromColor(color));
    return dot;
}

}  // namespace quv
