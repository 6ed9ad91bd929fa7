/*
 * Makes new pictures from existing ones, mostly by drawing through cairo into a fresh bitmap, and
 * for the blur and the background removal by working on a copy of the raw pixels. Sizes are
 * checked before a bitmap is made. Two process-wide tables, each behind its own mutex, remember
 * small tints and the resource path of live images, and both refer to the source weakly. The
 * recorded path is the base of the disk cache key for rounded and bubble copies, so
 * setPathForResource has to run before those helpers if their result is to be cached.
 */
#include "helpers/UIImageCategory.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

#include "platform/devices/ImageCache.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Path.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Path;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

namespace quv::UIImageCategory {
namespace {

// Bitmaps beyond this many pixels a side are refused rather than attempted.
constexpr double kMaxSide = 16384;

// NaN fails as well, since comparisons with it are false. A side between 0 and 1 passes, so
// callers that cut sizes to whole pixels test again afterwards.
bool drawable(Size size) {
    return size.width > 0 && size.height > 0 && size.width <= kMaxSide && size.height <= kMaxSide;
}

// Tinted copies of small pictures (bar and button icons, tinted again by
// every screen that shows them), kept while their picture lives. Pictures
// are immutable, so a kept copy is the same as a new one.
constexpr double kKeptTintSide = 128;
// Upper bound of the table; keepTint drops an entry before it adds one beyond this.
constexpr size_t kKeptTints = 64;

// The source is weak so that an entry does not keep the original alive. The tinted copy is strong
// and lives until its entry is purged or pushed out.
struct KeptTint {
    std::weak_ptr<Image> source;
    Color color;
    double scale = 0;
    ImagePtr tinted;
};

// The mutex must be held for any access to the entries, reads included, because a lookup also
// removes dead ones.
struct TintTable {
    std::mutex mutex;
    std::vector<KeptTint> entries;
};

// Allocated once and not deleted, so the table stays usable while other static objects are being
// destroyed at exit.
TintTable& tintTable() {
    static TintTable* table = new TintTable();
    return *table;
}

// Purges the entries of dead pictures, then looks for the same picture object, colour and scale.
// The scale is part of the match because a bitmap made for one screen scale does not fit another.
ImagePtr keptTint(const ImagePtr& image, const Color& color, double scale) {
    TintTable& table = tintTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    std::erase_if(table.entries, [](const KeptTint& entry) { return entry.source.expired(); });
    for (const auto& entry : table.entries) {
        if (entry.source.lock() == image && entry.color == color && entry.scale == scale) return entry.tinted;
    }
    return nullptr;
}

// The lock is not held between keptTint and this call, so two threads may both miss and both add
// the same tint. The lookup then returns the earlier entry.
void keepTint(const ImagePtr& image, const Color& color, double scale, const ImagePtr& tinted) {
    TintTable& table = tintTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // The front is the oldest entry by insertion; being found does not move an entry back.
    if (table.entries.size() >= kKeptTints) table.entries.erase(table.entries.begin());
    table.entries.push_back({image, color, scale, tinted});
}

// The resource paths recorded for live images. An entry whose image has gone
// is dropped when met, so a new image at a reused address never inherits it.
struct PathTable {
    std::mutex mutex;
    std::map<const Image*, std::pair<std::weak_ptr<Image>, std::string>> entries;
};

// Like the tint table, created on first use and left allocated for the life of the process.
PathTable& pathTable() {
    static PathTable* table = new PathTable();
    return *table;
}

double screenScale() {
    return platform::ui::Screen::main().scale;
}

// Draws `image` stretched over a new bitmap of whole pixels (scale 1) clipped by `clip`.
ImagePtr drawClipped(const ImagePtr& image, int width, int height, const Path& clip) {
    return Image::drawn({static_cast<double>(width), static_cast<double>(height)}, 1, [&](cairo_t* cr) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
        // The clip has to be in place before the drawing, or the corners would not be cut away.
        clip.addClip(cr);
        image->draw(cr, {0, 0, static_cast<double>(width), static_cast<double>(height)});
    });
}

// Looks on disk first and runs `make` on a miss. Without a recorded path there is no key, so the
// picture is built anew on each call and not stored. A null result is not stored either.
ImagePtr cachedOrMade(const ImagePtr& image, const char* suffix, const std::function<ImagePtr()>& make) {
    std::string path = pathForResource(image);
    std::string key = path.empty() ? std::string() : path + suffix;
    auto cache = platform::ImageCache::sharedImageCache();
    if (!key.empty()) {
        if (auto cached = cache->imageFromDiskCacheForKey(key)) return cached;
    }
    ImagePtr made = make();
    if (made && !key.empty()) cache->storeImage(made, key);
    return made;
}

// Premultiplied ARGB32 pixels of a surface, for per-pixel work.
struct Pixels {
    // Rows are packed without padding: pixel (x, y) is at y * width + x. An empty `data` tells
    // callers that there was nothing to read.
    int width = 0, height = 0;
    std::vector<uint32_t> data;
};

Pixels readPixels(const Image& image) {
    Pixels px;
    cairo_surface_t* s = image.surface();
    if (!s) return px;
    // Completes pending drawing, so that the bytes read below are current.
    cairo_surface_flush(s);
    px.width = cairo_image_surface_get_width(s);
    px.height = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* bytes = cairo_image_surface_get_data(s);
    // A fresh value is returned so that width and height are 0 along with the empty data.
    if (!bytes || px.width <= 0 || px.height <= 0) return {};
    px.data.resize(static_cast<size_t>(px.width) * px.height);
    for (int y = 0; y < px.height; ++y) {
        // Copied row by row because the surface's stride may be longer than width * 4.
        std::memcpy(&px.data[static_cast<size_t>(y) * px.width], bytes + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(px.width) * 4);
    }
    return px;
}

// Reverse of readPixels: packed rows go into a new surface with its own stride. Null when cairo
// cannot create the surface.
ImagePtr imageFromPixels(const Pixels& px, double scale) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px.width, px.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    unsigned char* bytes = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < px.height; ++y) {
        std::memcpy(bytes + static_cast<size_t>(y) * stride, &px.data[static_cast<size_t>(y) * px.width],
                    static_cast<size_t>(px.width) * 4);
    }
    // Pixels written directly are unknown to cairo until the surface is marked dirty.
    cairo_surface_mark_dirty(s);
    return std::make_shared<Image>(s, scale);
}

// One pass of a separable Gaussian over premultiplied channels.
void blurPass(const Pixels& in, Pixels& out, const std::vector<double>& kernel, bool horizontal) {
    // The kernel must have an odd length, 2 * half + 1, with its centre at index `half`.
    int half = static_cast<int>(kernel.size() / 2);
    out.width = in.width;
    out.height = in.height;
    // Clears the output before the input is read, so `in` and `out` must be different objects.
    out.data.assign(in.data.size(), 0);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (int k = -half; k <= half; ++k) {
                int sx = horizontal ? x + k : x, sy = horizontal ? y : y + k;
                // Samples outside count as transparent and their weight is not shared out. The
                // padding added by filterGaussianBlur leaves room for the colour that spreads.
                if (sx < 0 || sy < 0 || sx >= in.width || sy >= in.height) continue;
                uint32_t p = in.data[static_cast<size_t>(sy) * in.width + sx];
                double w = kernel[k + half];
                for (int c = 0; c < 4; ++c) acc[c] += w * ((p >> (8 * c)) & 0xFF);
            }
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c) {
                // Rounds to the nearest value and keeps it within a byte, so that no channel
                // spills into its neighbour. All four channels use the same weights, so no colour
                // ends up above its alpha.
                v |= static_cast<uint32_t>(std::clamp(std::lround(acc[c]), 0L, 255L)) << (8 * c);
            }
            out.data[static_cast<size_t>(y) * in.width + x] = v;
        }
    }
}

}  // namespace

std::string pathForResource(const ImagePtr& image) {
    if (!image) return {};
    PathTable& table = pathTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.entries.find(image.get());
    if (it == table.entries.end()) return {};
    // A matching address is not enough: the weak reference must still lead to this very image.
    if (it->second.first.lock() != image) {
        table.entries.erase(it);
        return {};
    }
    return it->second.second;
}

// An empty path removes the record; any other path replaces it.
void setPathForResource(const ImagePtr& image, const std::string& path) {
    if (!image) return;
    PathTable& table = pathTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Each write sweeps out all dead entries, since lookups drop just the one they meet.
    std::erase_if(table.entries, [](const auto& entry) { return entry.second.first.expired(); });
    if (path.empty()) {
        table.entries.erase(image.get());
    } else {
        table.entries[image.get()] = {image, path};
    }
}

ImagePtr transformWidth(const ImagePtr& image, double width, double height) {
    if (!image || !drawable({width, height})) return nullptr;
    int w = static_cast<int>(width), h = static_cast<int>(height);
    // Sizes are cut to whole pixels: 100.9 becomes 100, while 0.5 passes `drawable` but becomes 0
    // and is refused here.
    if (w <= 0 || h <= 0) return nullptr;
    return drawClipped(image, w, h, Path::rect({0, 0, static_cast<double>(w), static_cast<double>(h)}));
}

std::string imageToData(const ImagePtr& image) {
    if (!image || !image->surface()) return {};
    cairo_surface_t* s = image->surface();
    cairo_surface_flush(s);
    const unsigned char* bytes = cairo_image_surface_get_data(s);
    if (!bytes) return {};
    // Whole strides are copied, so any padding at the row ends is part of the result.
    size_t length = static_cast<size_t>(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s);
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

ImagePtr imageWithColor(const Color& color) {
    return imageWithColor(color, {0, 0, 1, 1});
}

ImagePtr imageWithColor(const Color& color, const Rect& frame) {
    if (!drawable(frame.size)) return nullptr;
    return Image::drawn(frame.size, 1, [&](cairo_t* cr) { platform::ui::draw::fillRect(cr, frame, color); });
}

ImagePtr changeImageColor(const ImagePtr& image, const std::optional<Color>& color) {
    if (!image || !color) return image;
    Size size = image->size();
    if (!drawable(size)) return nullptr;
    const double scale = screenScale();
    // Both sides must be within the limit, measured in points: a 24 x 24 icon is kept, a 200 x 20
    // strip is tinted anew each time.
    const bool keep = size.width <= kKeptTintSide && size.height <= kKeptTintSide;
    if (keep) {
        if (auto kept = keptTint(image, *color, scale)) return kept;
    }
    ImagePtr tinted = Image::drawn(size, scale, [&](cairo_t* cr) { image->draw(cr, {{0, 0}, size}, 1, *color); });
    if (keep && tinted) keepTint(image, *color, scale, tinted);
    return tinted;
}

// The size is checked before the cache is consulted, so an unusable size gives null even when a
// copy is stored.
ImagePtr createRoundedRectImage(const ImagePtr& image, Size pixelSize, int radius) {
    if (!image || !drawable(pixelSize)) return nullptr;
    int w = static_cast<int>(pixelSize.width), h = static_cast<int>(pixelSize.height);
    if (w <= 0 || h <= 0) return nullptr;
    return cachedOrMade(image, "_RoundedRectImage", [&] {
        Rect all{0, 0, static_cast<double>(w), static_cast<double>(h)};
        // Radius 0 gives plain corners and a negative one counts by its magnitude. Half the side
        // of a square gives a circle, such as radius 40 for 80 x 80.
        return drawClipped(image, w, h, radius != 0 ? Path::roundedRect(all, std::abs(radius)) : Path::rect(all));
    });
}

ImagePtr imageWithImage(const ImagePtr& image, int border, const Color& borderColor) {
    if (!image) return nullptr;
    Size size = image->size();
    Size canvas{size.width + 2.0 * border, size.height + 2.0 * border};
    // The picture's own size is tested too, because a border alone can make the canvas of an empty
    // picture look valid.
    if (border < 0 || !drawable(canvas) || !drawable(size)) return nullptr;
    return Image::drawn(canvas, 1, [&](cairo_t* cr) {
        platform::ui::draw::fillEllipse(cr, {{0, 0}, canvas}, borderColor);
        // For a 40 x 40 picture and a border of 4 the canvas is 48 x 48; the picture is stretched
        // to 44 x 44 and placed at (2, 2), over the filled disc.
        Rect inner{static_cast<double>(border / 2), static_cast<double>(border / 2), size.width + border,
                   size.height + border};
        Path::ovalIn(inner).addClip(cr);
        image->draw(cr, inner);
    });
}

ImagePtr filterGaussianBlur(const ImagePtr& image, double radius) {
    if (!image || !image->surface()) return nullptr;
    // An infinite, NaN or negative radius counts as 0.
    double sigma = std::isfinite(radius) ? std::max(0.0, radius) : 0;
    Pixels source = readPixels(*image);
    // The reach is checked as a double: a huge radius must fail the size
    // check, never overflow the conversion to whole pixels.
    const double reach = std::ceil(3 * sigma);
    // With radius 2 the reach is 6, so a 100 x 50 picture gives a 112 x 62 result.
    if (source.data.empty() || !drawable({source.width + 2.0 * reach, source.height + 2.0 * reach})) return nullptr;
    const int half = static_cast<int>(reach);
    Pixels padded;
    padded.width = source.width + 2 * half;
    padded.height = source.height + 2 * half;
    // The margin starts transparent, and the source is copied into the middle of it.
    padded.data.assign(static_cast<size_t>(padded.width) * padded.height, 0);
    for (int y = 0; y < source.height; ++y) {
        std::memcpy(&padded.data[static_cast<size_t>(y + half) * padded.width + half],
                    &source.data[static_cast<size_t>(y) * source.width], static_cast<size_t>(source.width) * 4);
    }
    // Any positive sigma gives a reach of at least 1, so this is the case of sigma 0. Leaving here
    // keeps the division by sigma squared below from dividing by zero.
    if (half == 0) return imageFromPixels(padded, image->scale());
    std::vector<double> kernel(2 * half + 1);
    double sum = 0;
    for (int k = -half; k <= half; ++k) sum += kernel[k + half] = std::exp(-(k * k) / (2 * sigma * sigma));
    // Weights that add up to 1 keep evenly coloured areas at their value.
    for (double& w : kernel) w /= sum;
    Pixels across, blurred;
    // A Gaussian can be split into rows and then columns. With a reach of 6 that is 13 + 13
    // samples a pixel instead of 169.
    blurPass(padded, across, kernel, true);
    blurPass(across, blurred, kernel, false);
    return imageFromPixels(blurred, image->scale());
}

ImagePtr imageByBubbleWith(const ImagePtr& image, Size size, bool isLeft) {
    if (!image) return nullptr;
    double s = screenScale();
    // Points become whole pixels: 60 x 40 points at scale 2 give 120 x 80.
    int W = static_cast<int>(s * size.width), H = static_cast<int>(s * size.height);
    if (W <= 0 || H <= 0 || !drawable({static_cast<double>(W), static_cast<double>(H)})) return nullptr;
    return cachedOrMade(image, "_BubbleImage", [&] {
        // Built in bitmap coordinates with the origin at the bottom, then
        // flipped into the drawing's coordinates.
        double arrow = 10 * s;
        // The arrow takes a 10 point strip at one side and the body gets the remaining width.
        double bodyX = isLeft ? arrow : 0, bodyW = W - arrow;
        Path path;
        double base = isLeft ? arrow : W - arrow;
        double tip = isLeft ? 0 : W;
        path.moveTo({base, H - 30 * s});
        path.lineTo({tip, H - 22 * s});
        path.lineTo({base, H - 14 * s});
        double minX = bodyX, maxX = bodyX + bodyW, minY = 0, maxY = H;
        double midX = (minX + maxX) / 2, midY = (minY + maxY) / 2, radius = 4 * s;
        // A left arrow ends on the body's left edge, so the outline simply continues from there. A
        // right arrow ends on the far edge, so the body starts as a separate outline.
        if (!isLeft) path.moveTo({minX, midY});
        path.addArcToPoint({minX, maxY}, {midX, maxY}, radius);
        path.addArcToPoint({maxX, maxY}, {maxX, midY}, radius);
        path.addArcToPoint({maxX, minY}, {midX, minY}, radius);
        path.addArcToPoint({minX, minY}, {minX, midY}, radius);
        path.close();
        // Maps y to H - y: the tip at H - 22 * s lands at 22 * s, which puts the arrow 22 points
        // below the top whatever the height.
        path.apply({1, 0, 0, -1, 0, static_cast<double>(H)});
        return drawClipped(image, W, H, path);
    });
}

ImagePtr imageRotatedByDegrees(const ImagePtr& image, double degrees) {
    if (!image) return nullptr;
    Size size = image->size();
    Size canvas{size.width * 2, size.height * 2};
    // The doubled canvas is what must fit, so a source side above 8192 is refused.
    if (!drawable(canvas)) return nullptr;
    double radians = degrees * std::numbers::pi / 180;
    return Image::drawn(canvas, 1, [&](cairo_t* cr) {
        // Cairo applies the last transform to a point first, so read these from the drawing
        // upwards: flip, shift by minus the canvas size, turn about the bottom left corner, flip
        // back. At 180 degrees a point (x, y) lands at (width - x, height - y) and the picture
        // covers the canvas.
        cairo_translate(cr, 0, canvas.height);
        cairo_scale(cr, 1, -1);
        cairo_rotate(cr, radians);
        cairo_translate(cr, -canvas.width, -canvas.height);
        // The picture is laid down with its first row at the bottom, as a
        // bitmap context with its origin there does.
        cairo_translate(cr, 0, canvas.height);
        cairo_scale(cr, 1, -1);
        image->draw(cr, {{0, 0}, canvas});
    });
}

ImagePtr simpleRemoveBackgroundColor(const ImagePtr& image) {
    if (!image || !image->surface()) return nullptr;
    Size size = image->size();
    if (!drawable(size)) return nullptr;
    auto upright = Image::drawn(size, image->scale(), [&](cairo_t* cr) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
        image->draw(cr, {{0, 0}, size});
    });
    // Works on a copy of the redrawn picture, so the source keeps its pixels.
    Pixels px = readPixels(*upright);
    for (uint32_t& p : px.data) {
        uint32_t a = p >> 24;
        // Fully transparent pixels need no change and would divide by zero below.
        if (a == 0) continue;
        // Undoes the premultiplication before the comparison. At alpha 128 a stored 126 gives 251
        // and counts as white, while 125 gives 249 and does not.
        auto straight = [&](int shift) { return ((p >> shift) & 0xFF) * 255 / a; };
        if (straight(16) >= 250 && straight(8) >= 250 && straight(0) >= 250) p = 0;
    }
    return imageFromPixels(px, image->scale());
}

Size getSizeWithOriSize(Size original, Size fixed) {
    if (original.width * original.height <= 0 || fixed.width * fixed.height <= 0) return original;
    bool tooWide = original.width > fixed.width, tooTall = original.height > fixed.height;
    if (!tooWide && !tooTall) return original;
    // Only the height is over: 50 x 200 in a 100 x 100 box becomes 25 x 100.
    if (tooTall && !tooWide) return {original.width * fixed.height / original.height, fixed.height};
    if (tooWide && !tooTall) return {fixed.width, original.height * fixed.width / original.width};
    // Both sides are over, so the aspects decide which one binds: 400 x 200 in 100 x 100 has
    // aspect 2 against 1, so the width binds and the result is 100 x 50.
    double aspect = original.width / original.height, box = fixed.width / fixed.height;
    if (aspect < box) return {original.width * fixed.height / original.height, fixed.height};
    if (aspect > box) return {fixed.width, original.height * fixed.width / original.width};
    return fixed;
}

ImagePtr scaleImg(const ImagePtr& image, const platform::ui::View& view, const platform::ui::EdgeInsets& insets) {
    Size viewSize = view.frame().size;
    double innerW = viewSize.width - insets.left - insets.right;
    double innerH = viewSize.height - insets.top - insets.bottom;
    // Written as a negated test so that NaN also returns the image unchanged.
    if (!image || !(innerW > 20 && innerH > 20) || !drawable(viewSize)) return image;
    // The insets affect the size but not the centre. In a 100 x 60 view with insets of 10 the box
    // is 40 x 40, so a 200 x 100 picture becomes 40 x 20 and is drawn at (30, 20).
    Size fitted = getSizeWithOriSize(image->size(), {innerH, innerH});
    return Image::drawn(viewSize, screenScale(), [&](cairo_t* cr) {
        image->draw(cr, {(viewSize.width - fitted.width) / 2, (viewSize.height - fitted.height) / 2, fitted.width,
                         fitted.height});
    });
}

}  // namespace quv::UIImageCategory
