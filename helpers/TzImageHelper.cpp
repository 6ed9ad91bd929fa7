/*
 * Makes new pictures by working out a target rectangle and drawing the source into a fresh image,
 * and answers what the picture pickers may use. These static helpers share no state. Only
 * sizeForImageWithURLString uses the instance: it stores the completion, picks a type from the
 * URL, requests that type's byte range and passes the reply to sizeFromChunk, whose offsets count
 * from the start of that range.
 */
#include "helpers/TzImageHelper.h"

#include <cairo.h>

#include <algorithm>

#include "data/HttpTransport.h"
#include "helpers/UIImageCategory.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/MediaSources.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "utilities/NSStringCategory.h"

using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Rect;
using platform::ui::Size;

namespace quv {
namespace {

// Serves both as the width from which scaling starts and as the length given to the shorter side.
constexpr double kMaxWidth = 640;
constexpr double kMaxSide = 16384;

// Written as positive tests, so a NaN side fails them too. The upper bound stops a huge canvas
// from being requested.
bool drawable(Size size) {
    return size.width > 0 && size.height > 0 && size.width <= kMaxSide && size.height <= kMaxSide;
}

// Plain char may be signed; without the cast a byte such as 0xDB would turn negative, breaking
// both the comparisons and the shifts in sizeFromChunk.
unsigned byteAt(std::string_view bytes, size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

}  // namespace

TzImageHelper::ImagePtr TzImageHelper::imageByScalingToMaxSize(const ImagePtr& image) {
    if (!image) return nullptr;
    Size size = image->size();
    if (size.width < kMaxWidth) return image;
    if (!(size.height > 0)) return image;
    // 1280 x 960 becomes about 853 x 640, and 800 x 1200 becomes 640 x 960; a square takes the
    // second form. A very long picture can exceed kMaxSide: 10000 x 100 asks for 64000 x 640,
    // which the next call refuses with nullptr.
    Size target = size.width > size.height ? Size{size.width * (kMaxWidth / size.height), kMaxWidth}
                                           : Size{kMaxWidth, size.height * (kMaxWidth / size.width)};
    return imageByScalingAndCroppingForSourceImage(image, target);
}

TzImageHelper::ImagePtr TzImageHelper::imageByScalingAndCroppingForSourceImage(const ImagePtr& image, Size targetSize) {
    Size source = image ? image->size() : Size{};
    if (!image || !drawable(targetSize) || !(source.width > 0 && source.height > 0)) {
        platform::console::log("could not scale image");
        return nullptr;
    }
    Rect place{{0, 0}, targetSize};
    if (source != targetSize) {
        double widthFactor = targetSize.width / source.width, heightFactor = targetSize.height / source.height;
        // The larger factor covers the whole target and lets the other axis overflow. For 400 x
        // 200 into 100 x 100 the factors are 0.25 and 0.5, so the picture is placed at 200 x 100
        // with x = -50, and 50 units are cut from each side. Equal factors need no offset.
        double factor = std::max(widthFactor, heightFactor);
        place.size = {source.width * factor, source.height * factor};
        if (widthFactor > heightFactor) {
            place.origin.y = (targetSize.height - place.size.height) / 2;
        } else if (widthFactor < heightFactor) {
            place.origin.x = (targetSize.width - place.size.width) / 2;
        }
    }
    return Image::drawn(targetSize, 1, [&](cairo_t* cr) { image->draw(cr, place); });
}

TzImageHelper::ImagePtr TzImageHelper::imageWithColor(const Color& color) {
    return UIImageCategory::imageWithColor(color);
}

// Only the frame's size matters, its origin is ignored. A 40 x 40 frame gets a circle of diameter
// 38 placed at (1, 1). A width of 2 or less still returns an image, but with nothing drawn in it.
TzImageHelper::ImagePtr TzImageHelper::circularImageWithFrame(const Rect& frame, const Color& color) {
    Size size = frame.size;
    if (!drawable(size)) return nullptr;
    return Image::drawn(size, platform::ui::Screen::main().scale, [&](cairo_t* cr) {
        double d = size.width - 2;
        if (d <= 0) return;
        platform::ui::draw::fillEllipse(cr, {(size.width - d) / 2, (size.height - d) / 2, d, d}, color);
    });
}

TzImageHelper::ImagePtr TzImageHelper::getScreenImage() {
    return Image::drawn(platform::ui::Screen::main().bounds.size, 1, {});
}

TzImageHelper::ImagePtr TzImageHelper::uisnapshot(platform::ui::View& view) {
    if (!drawable(view.bounds().size)) return nullptr;
    return platform::ui::render::snapshot(view, 1);
}

TzImageHelper::ImagePtr TzImageHelper::thumbnailWithImage(const ImagePtr& image, Size size) {
    if (!image || !drawable(size)) return nullptr;
    return Image::drawn(size, 1, [&](cairo_t* cr) { image->draw(cr, {{0, 0}, size}); });
}

namespace {
// Compares aspect ratios to find the side that limits the picture: 200 x 400 in a 100 x 100 box is
// limited by height and gives 50 x 100, while 400 x 200 is limited by width and gives 100 x 50.
// Callers must rule out zero sides first, because both ratios divide by a height.
Size fittedSize(Size old, Size box) {
    if (box.width / box.height > old.width / old.height) return {box.height * old.width / old.height, box.height};
    return {box.width, box.width * old.height / old.width};
}
}  // namespace

TzImageHelper::ImagePtr TzImageHelper::thumbnailWithImageWithoutScale(const ImagePtr& image, Size size) {
    // The source must pass drawable as well, which keeps zero heights out of fittedSize and also
    // refuses sources with a side above kMaxSide.
    if (!image || !drawable(size) || !drawable(image->size())) return nullptr;
    Size fitted = fittedSize(image->size(), size);
    if (!drawable(fitted)) return nullptr;
    return Image::drawn(fitted, 1, [&](cairo_t* cr) { image->draw(cr, {{0, 0}, fitted}); });
}

TzImageHelper::ImagePtr TzImageHelper::thumbnailWithImageWithoutScaleWithWithBgColor(const ImagePtr& image, Size size) {
    if (!image || !drawable(size) || !drawable(image->size())) return nullptr;
    Size fitted = fittedSize(image->size(), size);
    return Image::drawn(size, 1, [&](cairo_t* cr) {
        // A 400 x 200 picture in a 100 x 100 canvas is drawn at (0, 25) with size 100 x 50; the
        // strips above and below are not painted.
        image->draw(cr,
                    {(size.width - fitted.width) / 2, (size.height - fitted.height) / 2, fitted.width, fitted.height});
    });
}

std::optional<std::string> TzImageHelper::getPngImgPathWithBundle(const std::string& bundle, const std::string& name) {
    auto path = platform::Bundle::main().pathForResource(bundle + ".bundle/" + name + "@2x", "png");
    if (!path) return std::nullopt;
    return path->string();
}

TzImageHelper::ImagePtr TzImageHelper::imageFromBundle(const std::string& bundle, const std::string& name) {
    auto path = getPngImgPathWithBundle(bundle, name);
    if (!path) return nullptr;
    // A missing resource and an unreadable file both end in nullptr, so the caller can't tell them
    // apart.
    auto bytes = platform::sandbox::readFile(*path);
    if (!bytes) return nullptr;
    return Image::fromData(*bytes, platform::ui::Screen::main().scale);
}

void TzImageHelper::sizeForImageWithURLString(const std::string& url, std::function<void()> startBlock,
                                              SizeBlock complete) {
    if (startBlock) startBlock();
    completion_ = std::move(complete);
    // Without a completion there is nobody to report to, so no request is sent, though startBlock
    // has already run.
    if (!completion_) return;
    if (auto cached = platform::ImageCache::sharedImageCache()->imageFromDiskCacheForKey(url)) {
        // A cache hit answers synchronously, before this method returns, unlike the network path,
        // which goes through the main queue.
        completion_(cached->size());
        return;
    }
    type_ = pictureTypeForUrl(url);
    if (type_ == PictureType::None) return;
    HttpRequestSettings settings;
    settings.method = "GET";
    settings.url = url;
    settings.headers = {{"Range", rangeForType(type_)}};
    // The request keeps the helper alive until it has answered.
    auto self = weak_from_this().lock();
    // Empty when no shared_ptr owns the helper; then nothing is sent.
    if (!self) return;
    // The type is copied into the callback because a later call may overwrite type_ before this
    // reply arrives.
    HttpTransport::shared()->start(settings, [self, type = type_](const HttpResponse& response) {
        if (!response.ok()) return;
        std::string chunk = response.body;
        // A server that ignores the range sends the whole file from its start.
        if (response.status == 200) {
            // Drops the bytes ahead of the requested range, so that index 0 means the same in both
            // cases: for PNG, byte 16 of the file. A body no longer than that becomes empty and
            // yields a zero size.
            size_t first = type == PictureType::PNG ? 16 : type == PictureType::GIF ? 6 : 0;
            chunk = chunk.size() > first ? chunk.substr(first) : std::string();
        }
        Size size = sizeFromChunk(type, chunk);
        // A zero size is delivered too, so a completion must be ready for a picture that could not
        // be measured.
        platform::dispatch::main().async([self, size] {
            if (self->completion_) self->completion_(size);
        });
    });
}

// ---- pickers -------------------------------------------------------------------

namespace {
bool allowed(platform::MediaAuthorization status) {
    // Tests for the refusals rather than for a grant, so a status that is still undecided passes.
    return status != platform::MediaAuthorization::Restricted && status != platform::MediaAuthorization::Denied;
}
}  // namespace

bool TzImageHelper::isOpenAlbumPermissions() {
    return allowed(platform::MediaSources::photoLibraryAuthorization());
}

bool TzImageHelper::isOpenCameraPermissions() {
    return allowed(platform::MediaSources::cameraAuthorization());
}

bool TzImageHelper::isCameraAvailable() {
    return platform::MediaSources::isSourceTypeAvailable(platform::MediaSourceType::Camera);
}

bool TzImageHelper::isPhotoLibraryAvailable() {
    return platform::MediaSources::isSourceTypeAvailable(platform::MediaSourceType::PhotoLibrary);
}

bool TzImageHelper::isFrontCameraAvailable() {
    return platform::MediaSources::isCameraDeviceAvailable(platform::CameraDevice::Front);
}

bool TzImageHelper::isRearCameraAvailable() {
    return platform::MediaSources::isCameraDeviceAvailable(platform::CameraDevice::Rear);
}

bool TzImageHelper::cameraSupportsMedia(const std::string& mediaType, platform::MediaSourceType sourceType) {
    if (mediaType.empty()) {
        platform::console::log("Media type is empty.");
        return false;
    }
    auto types = platform::MediaSources::availableMediaTypes(sourceType);
    return std::find(types.begin(), types.end(), mediaType) != types.end();
}

bool TzImageHelper::doesCameraSupportShootingVideos() {
    return cameraSupportsMedia(platform::MediaSources::kMovie, platform::MediaSourceType::Camera);
}

bool TzImageHelper::doesCameraSupportTakingPhotos() {
    return cameraSupportsMedia(platform::MediaSources::kImage, platform::MediaSourceType::Camera);
}

bool TzImageHelper::canUserPickVideosFromPhotoLibrary() {
    return cameraSupportsMedia(platform::MediaSources::kMovie, platform::MediaSourceType::PhotoLibrary);
}

bool TzImageHelper::canUserPickPhotosFromPhotoLibrary() {
    return cameraSupportsMedia(platform::MediaSources::kImage, platform::MediaSourceType::PhotoLibrary);
}

// Searches the whole text, not just its end, so a query after the extension does no harm. The
// order decides when several match: "a.gif?from=b.png" counts as PNG.
TzImageHelper::PictureType TzImageHelper::pictureTypeForUrl(std::string_view url) {
    if (NSStringCategory::contains(url, ".png")) return PictureType::PNG;
    if (NSStringCategory::contains(url, ".jpg") || NSStringCategory::contains(url, ".jpeg")) return PictureType::JPEG;
    if (NSStringCategory::contains(url, ".gif")) return PictureType::GIF;
    return PictureType::None;
}

// These ranges and the offsets in sizeFromChunk belong together; changing a start here also means
// changing the bytes skipped for a status 200 reply.
std::string TzImageHelper::rangeForType(PictureType type) {
    switch (type) {
        case PictureType::PNG:
            return "bytes=16-23";
        case PictureType::JPEG:
            return "bytes=0-209";
        case PictureType::GIF:
            return "bytes=6-9";
        case PictureType::None:
            break;
    }
    return {};
}

Size TzImageHelper::sizeFromChunk(PictureType type, std::string_view chunk) {
    auto be32 = [&](size_t i) {
        return static_cast<double>((byteAt(chunk, i) << 24) | (byteAt(chunk, i + 1) << 16) |
                                   (byteAt(chunk, i + 2) << 8) | byteAt(chunk, i + 3));
    };
    auto be16 = [&](size_t i) { return static_cast<double>((byteAt(chunk, i) << 8) | byteAt(chunk, i + 1)); };
    auto le16 = [&](size_t i) { return static_cast<double>(byteAt(chunk, i) | (byteAt(chunk, i + 1) << 8)); };
    switch (type) {
        case PictureType::PNG:
            if (chunk.size() < 8) return {};
            // Width then height, most significant byte first: 00 00 02 80 reads as 640.
            return {be32(0), be32(4)};
        case PictureType::JPEG: {
            // Each length test comes before the read it protects: index 21 needs 22 bytes and
            // index 90 needs 91.
            if (chunk.size() < 22 || byteAt(chunk, 21) != 0xDB) return {};
            if (chunk.size() < 91) return {};
            // The byte at 90 selects where the dimensions are read. The two offsets need 167 or 98
            // bytes, both within the 210 that rangeForType asks for.
            size_t offset = byteAt(chunk, 90) == 0xDB ? 163 : 94;
            if (chunk.size() < offset + 4) return {};
            // JPEG stores the height before the width, hence the swapped order.
            return {be16(offset + 2), be16(offset)};
        }
        case PictureType::GIF:
            if (chunk.size() < 4) return {};
            // GIF stores the low byte first: 40 01 reads as 320.
            return {le16(0), le16(2)};
        case PictureType::None:
            break;
    }
    return {};
}

}  // namespace quv
