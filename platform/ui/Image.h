#pragma once
// Images: decoded pictures (PNG, JPEG with its EXIF orientation, the first
// frame of a GIF), their size in points and pixels, orientation, stretchable
// caps, templates and tinting, and PNG/JPEG encoding. Images are immutable
// and shared (std::shared_ptr<Image>).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

struct _cairo;
typedef struct _cairo cairo_t;
struct _cairo_surface;
typedef struct _cairo_surface cairo_surface_t;

namespace platform::ui {

// How the stored pixels are turned to be seen upright (EXIF orientations 1..8:
// Up, UpMirrored, Down, DownMirrored, LeftMirrored, Right, RightMirrored, Left).
enum class ImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

class Image {
public:
    // Takes over a Cairo ARGB32 surface (one reference).
    Image(cairo_surface_t* surface, double scale, ImageOrientation orientation = ImageOrientation::Up);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Looks the name up in the edition's resource bundle, then in the common
    // one, preferring "<name>@2x.png"; a name without artwork gives a
    // placeholder (see isPlaceholder). Results are decoded once and shared
    // (see kDecodedCacheBytes).
    static std::shared_ptr<Image> named(const std::string& name);
    // The bound on the decoded bytes that the caches of named and bundle
    // pictures each keep; least recently used pictures go first, and a
    // memory warning (MemoryCache::purgeAll) empties them.
    static constexpr size_t kDecodedCacheBytes = size_t{48} << 20;
    // A placeholder that reports `size` as its size.
    static std::shared_ptr<Image> named(const std::string& name, Size size);
    // The picture named gives, but decoded when used (see
    // fromDataDecodedWhenUsed). Shares named's cache.
    static std::shared_ptr<Image> namedDecodedWhenUsed(const std::string& name);
    // Decodes a file; "@2x" in the file name sets the scale to 2.
    static std::shared_ptr<Image> fromFile(const std::filesystem::path& path);
    static std::shared_ptr<Image> fromData(const std::string& bytes, double scale = 1);
    // As fromData, except that a PNG is only checked here: its pixels are
    // decoded when first used (drawn, read, encoded), once, on whichever
    // thread uses them first; until then its size is the one its header
    // tells. For pictures a screen may not show for a while (the later pages
    // of a series, a panel that is closed).
    static std::shared_ptr<Image> fromDataDecodedWhenUsed(std::string bytes, double scale = 1);
    // A neutral grey placeholder of a size (in points) that draws as a box
    // filling whatever rectangle it is drawn in.
    static std::shared_ptr<Image> placeholder(Size size, const std::string& name = {});
    // A new image drawn by `draw` into a context of `size` points.
    static std::shared_ptr<Image> drawn(Size size, double scale, const std::function<void(cairo_t*)>& draw,
                                        bool opaque = false);
    // The same pixels with another scale or orientation.
    static std::shared_ptr<Image> withOrientation(const std::shared_ptr<Image>& image, double scale,
                                                  ImageOrientation orientation);

    // Size in points, with the orientation applied.
    Size size() const;
    // Size of the stored bitmap in pixels (before orientation).
    Size pixelSize() const;
    // The bytes its decoded pixels take (0 for a placeholder).
    size_t decodedBytes() const;
    double scale() const { return scale_; }
    ImageOrientation orientation() const { return orientation_; }
    bool isPlaceholder() const { return placeholder_; }
    // The name it was asked for, when it came from named().
    const std::string& name() const { return name_; }

    // Stretchable: the caps keep their size and the middle stretches.
    std::shared_ptr<Image> resizable(const EdgeInsets& capInsets) const;
    std::shared_ptr<Image> stretchable(double leftCapWidth, double topCapHeight) const;
    const EdgeInsets& capInsets() const { return capInsets_; }

    RenderingMode renderingMode() const { return renderingMode_; }
    std::shared_ptr<Image> withRenderingMode(RenderingMode mode) const;
    // The image's shape filled with one colour.
    std::shared_ptr<Image> tinted(const Color& color) const;
    // Upright copy (orientation Up), same scale.
    std::shared_ptr<Image> normalized() const;

    // Draws into `rect` (points, current coordinates), honouring orientation
    // and caps. A tint paints the image's shape in that colour.
    void draw(cairo_t* cr, const Rect& rect, double alpha = 1, std::optional<Color> tint = std::nullopt) const;
    void drawAtPoint(cairo_t* cr, Point point) const { draw(cr, {point, size()}); }

    // Encodings of the upright image. Empty on failure.
    std::string pngData() const;
    // quality 0..1.
    std::string jpegData(double quality) const;
    bool writePNG(const std::filesystem::path& path) const;

    // The colour of one stored pixel (straight alpha); for checks and tools.
    Color pixel(int x, int y) const;
    // The pixels (decoding those of namedDecodedWhenUsed on first use).
    cairo_surface_t* surface() const;
    // False only while the pixels of a namedDecodedWhenUsed picture were
    // never used.
    bool isDecoded() const;
    // Decodes the pixels of such a picture ahead of their use, on a
    // low-priority worker started after the main loop's current turn (a
    // frame being drawn does not share its time with the decoding); nothing
    // when they are decoded.
    static void decodeAfterThisTurn(std::shared_ptr<Image> image);

private:
    struct Encoded;
    std::shared_ptr<Image> copyWith() const;
    cairo_surface_t* surface_;
    // A namedDecodedWhenUsed picture's file and, once decoded, its pixels;
    // shared by the images made from it (resizable, withRenderingMode...).
    std::shared_ptr<Encoded> encoded_;
    double scale_;
    ImageOrientation orientation_;
    EdgeInsets capInsets_;
    RenderingMode renderingMode_ = RenderingMode::Automatic;
    bool placeholder_ = false;
    Size placeholderSize_;
    std::string name_;
};

// Codecs (ImageCodec.cpp). Each returns nullptr for data it cannot read.
namespace codec {
cairo_surface_t* decodePNG(const std::string& bytes);
cairo_surface_t* decodeJPEG(const std::string& bytes, ImageOrientation* orientation);
// The JPEG decoded at a half, quarter or eighth of its size: the smallest of
// these whose longer side is still at least `minLongSide` pixels (the whole
// size when none is). The bound on the stored size holds as for decodeJPEG.
cairo_surface_t* decodeJPEGScaled(const std::string& bytes, int minLongSide, ImageOrientation* orientation);

// What the first bytes of a PNG or JPEG tell without decoding the pixels:
// the stored size, the EXIF orientation and the EXIF date the picture was
// taken ("YYYY:MM:DD HH:MM:SS", local time of the camera).
struct PictureFacts {
    enum class Kind { PNG, JPEG };
    Kind kind = Kind::JPEG;
    int width = 0;
    int height = 0;
    ImageOrientation orientation = ImageOrientation::Up;
    std::optional<std::string> dateTimeOriginal;
};
// nullopt for bytes that are no PNG or JPEG, or too few to tell, or a
// picture beyond the decoders' bound.
std::optional<PictureFacts> probe(const std::string& bytes);
cairo_surface_t* decodeGIF(const std::string& bytes);
std::string encodePNG(cairo_surface_t* surface);
std::string encodeJPEG(cairo_surface_t* surface, int quality);
}  // namespace codec

}  // namespace platform::ui
