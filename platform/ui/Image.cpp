/*
 * Holds a picture with its scale, orientation, cap insets and rendering mode, and loads, draws and
 * encodes it. Pixels come from surface(), which for a PNG loaded lazily decodes the bytes on first
 * use; sizes are answered from the header until then. Variants are made by copyWith(), which
 * shares the pixels, so a changed property never touches the image it came from. Named pictures go
 * through one process-wide cache. A picture without pixels still draws, as a grey box.
 */
#include "platform/ui/Image.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MemoryCache.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/ImageNamed.h"

namespace platform::ui {

// Takes over the caller's reference to the surface, which the destructor releases. A scale of zero
// or less becomes 1, so that size() can divide by it.
Image::Image(cairo_surface_t* surface, double scale, ImageOrientation orientation)
    : surface_(surface), scale_(scale > 0 ? scale : 1), orientation_(orientation) {}

// A PNG kept as read until its pixels are first used.
struct Image::Encoded {
    // Copies of an image share this struct, so whichever copy draws first decodes for all of them,
    // on whatever thread that happens.
    std::once_flag once;
    // A once_flag cannot be asked whether it has run, hence the separate flag.
    std::atomic<bool> decoded{false};
    std::string bytes;  // let go once decoded
    int width = 0;      // from the header
    int height = 0;
    cairo_surface_t* pixels = nullptr;

    Encoded() = default;
    Encoded(const Encoded&) = delete;
    Encoded& operator=(const Encoded&) = delete;
    ~Encoded() {
        if (pixels) cairo_surface_destroy(pixels);
    }
};

Image::~Image() {
    if (surface_) cairo_surface_destroy(surface_);
}

// Returns a borrowed pointer, null if there are no pixels. The first call on an undecoded picture
// does the work, and other threads calling meanwhile wait for it.
cairo_surface_t* Image::surface() const {
    if (!encoded_) return surface_;
    Encoded& e = *encoded_;
    std::call_once(e.once, [&e] {
        e.pixels = codec::decodePNG(e.bytes);
        // Swapping with an empty string gives the memory back, which clear() need not do.
        std::string().swap(e.bytes);
        // Set after the pixels are stored; paired with the acquire in isDecoded(), a thread that
        // reads true also sees them. It is set even if decoding yields null, so a broken PNG is
        // not tried again.
        e.decoded.store(true, std::memory_order_release);
    });
    return e.pixels;
}

bool Image::isDecoded() const {
    return !encoded_ || encoded_->decoded.load(std::memory_order_acquire);
}

// The first hop queues behind the work already on the main queue, the second moves the decoding to
// a low priority queue. The captured pointer keeps the image alive until then.
void Image::decodeAfterThisTurn(std::shared_ptr<Image> image) {
    if (!image || image->isDecoded()) return;
    dispatch::main().async([image] { dispatch::global(dispatch::Priority::Low).async([image] { image->surface(); }); });
}

namespace {

// These orientations swap width and height.
bool sideways(ImageOrientation o) {
    return o == ImageOrientation::Left || o == ImageOrientation::Right || o == ImageOrientation::LeftMirrored ||
           o == ImageOrientation::RightMirrored;
}

// Maps stored pixel coordinates (w x h) to upright ones.
AffineTransform uprightTransform(ImageOrientation o, double w, double h) {
    // The six numbers a, b, c, d, tx, ty mean x' = a*x + c*y + tx and y' = b*x + d*y + ty. For
    // Right with 40 x 30 stored pixels, (0,0) goes to (30,0) and (40,30) to (0,40), inside a 30 x
    // 40 upright picture.
    switch (o) {
        case ImageOrientation::Up:
            return {};
        case ImageOrientation::UpMirrored:
            return {-1, 0, 0, 1, w, 0};
        case ImageOrientation::Down:
            return {-1, 0, 0, -1, w, h};
        case ImageOrientation::DownMirrored:
            return {1, 0, 0, -1, 0, h};
        case ImageOrientation::Right:
            return {0, 1, -1, 0, h, 0};  // (x,y) -> (h-y, x)
        case ImageOrientation::Left:
            return {0, -1, 1, 0, 0, w};  // (x,y) -> (y, w-x)
        case ImageOrientation::LeftMirrored:
            return {0, 1, 1, 0, 0, 0};  // (x,y) -> (y, x)
        case ImageOrientation::RightMirrored:
            return {0, -1, -1, 0, h, w};  // (x,y) -> (h-y, w-x)
    }
    return {};
}

double scaleFromName(const std::filesystem::path& path) {
    std::string stem = path.stem().string();
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@3x") == 0) return 3;
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0) return 2;
    return 1;
}

// Named pictures are decoded once per process and shared: immutable images
// kept up to a bound of decoded bytes (least recently used first out) and
// dropped with every other cache on a memory warning.
struct NamedCache {
    NamedCache() { images.setTotalCostLimit(Image::kDecodedCacheBytes); }
    MemoryCache images;
};

std::shared_ptr<NamedCache> namedCache() {
    static SharedSlot<NamedCache> slot;
    return slot.get();
}

}  // namespace

// Serves as the cost in the named cache. An undecoded picture is charged for its future pixels, so
// decoding it later does not upset the bound: 100 x 50 costs 20000 bytes.
size_t Image::decodedBytes() const {
    if (!isDecoded()) {
        // What the pixels will take: four bytes each, as decodePNG stores them.
        return static_cast<size_t>(encoded_->width) * 4 * static_cast<size_t>(encoded_->height);
    }
    cairo_surface_t* pixels = surface();
    if (!pixels) return 0;
    return static_cast<size_t>(cairo_image_surface_get_stride(pixels)) *
           static_cast<size_t>(std::max(0, cairo_image_surface_get_height(pixels)));
}

std::shared_ptr<Image> Image::copyWith() const {
    // Both images will release the surface in their destructors, so the copy needs a reference of
    // its own.
    auto c = std::make_shared<Image>(surface_ ? cairo_surface_reference(surface_) : nullptr, scale_, orientation_);
    c->encoded_ = encoded_;
    c->capInsets_ = capInsets_;
    c->renderingMode_ = renderingMode_;
    c->placeholder_ = placeholder_;
    c->placeholderSize_ = placeholderSize_;
    c->name_ = name_;
    return c;
}

std::shared_ptr<Image> Image::named(const std::string& name) {
    if (name.empty()) return nullptr;
    auto cache = namedCache();
    if (auto kept = cache->images.get<Image>(name)) return kept;
    std::shared_ptr<Image> image;
    if (auto path = resolveNamedImage(name)) image = fromFile(*path);
    // Missing artwork is cached as well, at a cost of 0, so the file is not searched for again
    // while the entry stays.
    if (!image) image = placeholder({0, 0}, name);
    image->name_ = name;
    cache->images.set(name, image, image->decodedBytes());
    return image;
}

// Shares the cache with named(), so a picture already loaded by either is returned as it is. When
// the path or the bytes are of no use, named() takes over and supplies the placeholder.
std::shared_ptr<Image> Image::namedDecodedWhenUsed(const std::string& name) {
    if (name.empty()) return nullptr;
    auto cache = namedCache();
    if (auto kept = cache->images.get<Image>(name)) return kept;
    auto path = resolveNamedImage(name);
    if (!path) return named(name);
    auto bytes = sandbox::readFile(*path);
    auto image = bytes ? fromDataDecodedWhenUsed(std::move(*bytes), scaleFromName(*path)) : nullptr;
    if (!image) return named(name);
    image->name_ = name;
    cache->images.set(name, image, image->decodedBytes());
    return image;
}

std::shared_ptr<Image> Image::named(const std::string& name, Size size) {
    auto image = named(name);
    if (!image || !image->placeholder_) return image;
    // The cached placeholder is shared by all users of the name, so the size goes on a copy. For a
    // real picture the size argument is ignored.
    auto sized = image->copyWith();
    sized->placeholderSize_ = size;
    return sized;
}

std::shared_ptr<Image> Image::fromFile(const std::filesystem::path& path) {
    auto bytes = sandbox::readFile(path);
    if (!bytes) return nullptr;
    return fromData(*bytes, scaleFromName(path));
}

std::shared_ptr<Image> Image::fromData(const std::string& bytes, double scale) {
    // The signature tests below read the first four bytes.
    if (bytes.size() < 4) return nullptr;
    auto u = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    cairo_surface_t* s = nullptr;
    ImageOrientation o = ImageOrientation::Up;
    if (u(0) == 0x89 && bytes.compare(1, 3, "PNG") == 0) {
        s = codec::decodePNG(bytes);
    } else if (u(0) == 0xFF && u(1) == 0xD8) {
        // The decoder also reports the orientation; the other formats stay Up.
        s = codec::decodeJPEG(bytes, &o);
    } else if (bytes.compare(0, 4, "GIF8") == 0) {
        s = codec::decodeGIF(bytes);
    }
    if (!s) return nullptr;
    return std::make_shared<Image>(s, scale, o);
}

std::shared_ptr<Image> Image::fromDataDecodedWhenUsed(std::string bytes, double scale) {
    auto facts = codec::probe(bytes);
    // Only PNG is put off. Other or unrecognized data is decoded at once, so that a failure shows
    // here as null.
    if (!facts || facts->kind != codec::PictureFacts::Kind::PNG) return fromData(bytes, scale);
    auto image = std::make_shared<Image>(nullptr, scale);
    image->encoded_ = std::make_shared<Encoded>();
    image->encoded_->bytes = std::move(bytes);
    image->encoded_->width = facts->width;
    image->encoded_->height = facts->height;
    return image;
}

std::shared_ptr<Image> Image::placeholder(Size size, const std::string& name) {
    auto image = std::make_shared<Image>(nullptr, 1);
    image->placeholder_ = true;
    image->placeholderSize_ = size;
    image->name_ = name;
    return image;
}

std::shared_ptr<Image> Image::drawn(Size size, double scale, const std::function<void(cairo_t*)>& draw, bool opaque) {
    // The small subtraction absorbs rounding noise: 20.0000000001 pixels give 20, while 20.5 gives
    // 21. At least one pixel is made even for an empty size.
    int w = std::max(1, static_cast<int>(std::ceil(size.width * scale - 1e-9)));
    int h = std::max(1, static_cast<int>(std::ceil(size.height * scale - 1e-9)));
    cairo_surface_t* s = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    // The callback draws in points; this turns them into pixels.
    cairo_scale(cr, scale, scale);
    if (draw) draw(cr);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(s);
    return std::make_shared<Image>(s, scale);
}

std::shared_ptr<Image> Image::withOrientation(const std::shared_ptr<Image>& image, double scale,
                                              ImageOrientation orientation) {
    if (!image) return nullptr;
    auto c = image->copyWith();
    // Scale and orientation replace the old ones; they are not combined with them.
    c->scale_ = scale > 0 ? scale : 1;
    c->orientation_ = orientation;
    return c;
}

// Size as stored, before the orientation is applied. An undecoded picture answers from its header,
// so layout does not force decoding.
Size Image::pixelSize() const {
    if (!isDecoded()) return {static_cast<double>(encoded_->width), static_cast<double>(encoded_->height)};
    cairo_surface_t* pixels = surface();
    if (!pixels) return {placeholderSize_.width * scale_, placeholderSize_.height * scale_};
    return {static_cast<double>(cairo_image_surface_get_width(pixels)),
            static_cast<double>(cairo_image_surface_get_height(pixels))};
}

Size Image::size() const {
    // isDecoded() is tested first because surface() would otherwise decode just to learn a size.
    if (placeholder_ || (isDecoded() && !surface())) return placeholderSize_;
    Size p = pixelSize();
    Size s{p.width / scale_, p.height / scale_};
    // 200 x 100 stored pixels at scale 2 are 100 x 50 points, and 50 x 100 when turned sideways.
    return sideways(orientation_) ? Size{s.height, s.width} : s;
}

std::shared_ptr<Image> Image::resizable(const EdgeInsets& caps) const {
    auto c = copyWith();
    c->capInsets_ = caps;
    return c;
}

std::shared_ptr<Image> Image::stretchable(double leftCap, double topCap) const {
    // A left cap of 10 in a picture 30 points wide leaves 19 for the right cap and 1 for the
    // middle. A cap of 0 gives no opposite cap, so that axis stretches as a whole.
    Size s = size();
    // The classic form: a one-point middle right after the caps.
    return resizable({topCap, leftCap, topCap > 0 ? std::max(0.0, s.height - topCap - 1) : 0,
                      leftCap > 0 ? std::max(0.0, s.width - leftCap - 1) : 0});
}

std::shared_ptr<Image> Image::withRenderingMode(RenderingMode mode) const {
    auto c = copyWith();
    c->renderingMode_ = mode;
    return c;
}

std::shared_ptr<Image> Image::normalized() const {
    // Already upright, or nothing to redraw: a plain copy sharing the same pixels will do.
    if (orientation_ == ImageOrientation::Up || !surface()) return copyWith();
    Size s = size();
    auto upright = drawn(s, scale_, [&](cairo_t* cr) { draw(cr, {{0, 0}, s}); });
    upright->capInsets_ = capInsets_;
    upright->renderingMode_ = renderingMode_;
    upright->name_ = name_;
    return upright;
}

// Paints the colour through the picture's alpha into a new surface. The rendering mode is not
// carried over.
std::shared_ptr<Image> Image::tinted(const Color& color) const {
    Size s = size();
    auto t = drawn(s, scale_, [&](cairo_t* cr) { draw(cr, {{0, 0}, s}, 1, color); });
    t->capInsets_ = capInsets_;
    t->name_ = name_;
    return t;
}

void Image::draw(cairo_t* cr, const Rect& rect, double alpha, std::optional<Color> tint) const {
    // Tested before surface(), so drawing nothing does not cost a decode.
    if (rect.width() <= 0 || rect.height() <= 0 || alpha <= 0) return;
    cairo_surface_t* pixels = surface();
    if (!pixels) {
        // A neutral stand-in for missing artwork.
        cairo_save(cr);
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        cairo_set_source_rgba(cr, 0.86, 0.86, 0.86, alpha);
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        // The border is 1 point, or an eighth of the shorter side for small boxes: 4 points high
        // gives 0.5. Insetting by half the width keeps the stroke within the rectangle.
        double w = std::min(1.0, std::min(rect.width(), rect.height()) / 8);
        cairo_rectangle(cr, rect.x() + w / 2, rect.y() + w / 2, rect.width() - w, rect.height() - w);
        cairo_set_line_width(cr, w);
        cairo_set_source_rgba(cr, 0.74, 0.74, 0.74, alpha);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    if (capInsets_ != EdgeInsets{} && orientation_ != ImageOrientation::Up) {
        normalized()->draw(cr, rect, alpha, tint);
        return;
    }
    Size px = pixelSize();
    auto slice = [&](Rect src, Rect dst) {
        // Empty slices are normal when a cap is 0 or the target is small; scaling by zero would
        // also put the cairo context into an error state.
        if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0) return;
        cairo_save(cr);
        cairo_rectangle(cr, dst.x(), dst.y(), dst.width(), dst.height());
        cairo_clip(cr);
        // Cairo applies the last call to the points first: the source corner moves to the origin,
        // is scaled, then lands on the target.
        cairo_translate(cr, dst.x(), dst.y());
        cairo_scale(cr, dst.width() / src.width(), dst.height() / src.height());
        cairo_translate(cr, -src.x(), -src.y());
        cairo_pattern_t* p = cairo_pattern_create_for_surface(pixels);
        cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
        // Filtering near the edge would otherwise mix in transparent pixels and leave faint seams
        // between slices.
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        if (tint) {
            cairo_set_source_rgba(cr, tint->r, tint->g, tint->b, tint->a * alpha);
            // Only the picture's alpha counts here; its own colours are replaced by the tint.
            cairo_mask(cr, p);
        } else {
            cairo_set_source(cr, p);
            cairo_paint_with_alpha(cr, alpha);
        }
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    };
    if (capInsets_ == EdgeInsets{}) {
        cairo_save(cr);
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        cairo_clip(cr);
        Size up = sideways(orientation_) ? Size{px.height, px.width} : px;
        cairo_translate(cr, rect.x(), rect.y());
        cairo_scale(cr, rect.width() / up.width, rect.height() / up.height);
        // Stored pixels are turned upright first, then scaled to the rectangle by the calls above.
        draw::concat(cr, uprightTransform(orientation_, px.width, px.height));
        slice({0, 0, px.width, px.height}, {0, 0, px.width, px.height});
        cairo_restore(cr);
        return;
    }
    // Nine slices: the caps keep their size (shrunk together if the target is too small).
    const EdgeInsets& c = capInsets_;
    double k = scale_;
    // Source cuts are in pixels, target cuts in points. With caps of 10 at scale 2 and 60 pixels
    // across, drawn 100 points wide from x = 0, the cuts are 0, 20, 40, 60 and 0, 10, 90, 100.
    double sx[4] = {0, c.left * k, px.width - c.right * k, px.width};
    double sy[4] = {0, c.top * k, px.height - c.bottom * k, px.height};
    // For the same caps in a target 10 wide the factor is 0.5: the caps take 5 each and the middle
    // vanishes. The tiny lower bound avoids dividing by zero without caps.
    double fitX = std::min(1.0, rect.width() / std::max(1e-9, c.left + c.right));
    double fitY = std::min(1.0, rect.height() / std::max(1e-9, c.top + c.bottom));
    double dx[4] = {rect.minX(), rect.minX() + c.left * fitX, rect.maxX() - c.right * fitX, rect.maxX()};
    double dy[4] = {rect.minY(), rect.minY() + c.top * fitY, rect.maxY() - c.bottom * fitY, rect.maxY()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            slice({sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                  {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]});
        }
    }
}

std::string Image::pngData() const {
    if (!surface()) return {};
    // The encoder gets bare pixels, so the orientation has to be drawn into them first. The local
    // also keeps the surface alive during encoding.
    auto up = normalized();
    return codec::encodePNG(up->surface());
}

std::string Image::jpegData(double quality) const {
    if (!surface()) return {};
    auto up = normalized();
    // Quality runs from 0 to 1 and is clamped, then becomes 0 to 100. Rounding matters, since 0.29
    // * 100 is slightly below 29 in floating point.
    return codec::encodeJPEG(up->surface(), static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
}

// With no pixels the data is empty, so nothing is written and the result is false.
bool Image::writePNG(const std::filesystem::path& path) const {
    std::string data = pngData();
    return !data.empty() && sandbox::writeFileAtomically(path, data);
}

// Coordinates are stored pixels, before orientation; outside the picture the answer is clear.
Color Image::pixel(int x, int y) const {
    cairo_surface_t* pixels = surface();
    if (!pixels) return Color::clear();
    cairo_surface_flush(pixels);
    int w = cairo_image_surface_get_width(pixels), h = cairo_image_surface_get_height(pixels);
    if (x < 0 || y < 0 || x >= w || y >= h) return Color::clear();
    const unsigned char* p = cairo_image_surface_get_data(pixels) +
                             static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(pixels) + x * 4;
    bool opaque = cairo_image_surface_get_format(pixels) == CAIRO_FORMAT_RGB24;
    // The fourth byte of RGB24 is unused, so it must not be read as alpha.
    double a = opaque ? 1.0 : p[3] / 255.0;
    if (a <= 0) return Color::clear();
    // Cairo stores colours multiplied by alpha, here in the byte order blue, green, red, alpha. A
    // red byte of 64 with alpha 128 therefore reads as red 0.5 at about half opacity.
    return Color::withRGBA(p[2] / 255.0 / a, p[1] / 255.0 / a, p[0] / 255.0 / a, a);
}

}  // namespace platform::ui
