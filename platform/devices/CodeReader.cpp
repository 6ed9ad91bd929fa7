/*
 * Finds machine-readable codes in a picture with zbar. scan() turns the picture upright, maps the
 * sensor crop to a pixel rectangle, converts that part to grey and has it decoded, then moves the
 * bounds found back to coordinates of the whole upright picture. QR contents are first read as raw
 * bytes, and a second pass runs only if some text is not valid UTF-8.
 */
#include "platform/devices/CodeReader.h"

#include <cairo.h>
#include <zbar.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"

namespace platform::codes {

using namespace zbar;

namespace {

constexpr zbar_symbol_type_t kReadableTypes[] = {
    ZBAR_EAN2,    ZBAR_EAN5,   ZBAR_EAN8,      ZBAR_UPCE,   ZBAR_ISBN10,  ZBAR_UPCA,
    ZBAR_EAN13,   ZBAR_ISBN13, ZBAR_COMPOSITE, ZBAR_I25,    ZBAR_DATABAR, ZBAR_DATABAR_EXP,
    ZBAR_CODABAR, ZBAR_CODE39, ZBAR_PDF417,    ZBAR_QRCODE, ZBAR_CODE93,  ZBAR_CODE128,
};

// The grey levels (over white) of a part of an ARGB32 picture.
std::vector<unsigned char> greyLevels(cairo_surface_t* surface, int x0, int y0, int w, int h) {
    // Nothing here checks the rectangle against the surface; the caller must have clamped it.
    std::vector<unsigned char> grey(static_cast<size_t>(w) * static_cast<size_t>(h));
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // In cairo's RGB24 format the top byte is undefined, so it must not be read as alpha.
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y0 + y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t px = row[x0 + x];
            const unsigned a = opaque ? 255u : (px >> 24) & 0xFF;
            // Premultiplied colours laid over white.
            const unsigned r = ((px >> 16) & 0xFF) + 255u - a;
            // Adding 255 - a to a premultiplied channel blends it with white: black at alpha 128
            // gives 0 + 127 = 127, and a fully transparent pixel gives 255. Without this,
            // transparent areas would scan as black.
            const unsigned g = ((px >> 8) & 0xFF) + 255u - a;
            const unsigned b = (px & 0xFF) + 255u - a;
            grey[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                static_cast<unsigned char>(std::min(255u, (r * 299 + g * 587 + b * 114) / 1000));
        }
    }
    return grey;
}

std::vector<Symbol> scanGrey(std::vector<unsigned char>& grey, int w, int h, bool binary) {
    std::vector<Symbol> found;
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    if (binary) zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(w), static_cast<unsigned>(h));
    // zbar neither copies nor frees these bytes: the null handler leaves them with the caller, so
    // grey must stay unchanged in place until the image is destroyed.
    zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
    if (zbar_scan_image(scanner, image) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol; symbol = zbar_symbol_next(symbol)) {
            Symbol s;
            s.type = zbar_get_symbol_name(zbar_symbol_get_type(symbol));
            // The length is passed because binary QR data may contain zero bytes, where a C string
            // would end early.
            s.data.assign(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
            int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
            const unsigned points = zbar_symbol_get_loc_size(symbol);
            for (unsigned i = 0; i < points; ++i) {
                minX = std::min(minX, zbar_symbol_get_loc_x(symbol, i));
                maxX = std::max(maxX, zbar_symbol_get_loc_x(symbol, i));
                minY = std::min(minY, zbar_symbol_get_loc_y(symbol, i));
                maxY = std::max(maxY, zbar_symbol_get_loc_y(symbol, i));
            }
            // The box spans the location points, so x values from 10 to 50 give a width of 40. A
            // symbol without points keeps its default bounds, as the starting extremes would
            // overflow when subtracted.
            if (points > 0) s.bounds = ui::Rect(minX, minY, maxX - minX, maxY - minY);
            found.push_back(std::move(s));
        }
    }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}

}  // namespace

// Uses the same zbar naming call as scanGrey(), so these strings can be compared directly with
// Symbol::type, as the metadata output does.
std::vector<std::string> symbolTypes() {
    std::vector<std::string> names;
    for (auto type : kReadableTypes) names.emplace_back(zbar_get_symbol_name(type));
    return names;
}

ui::Rect pictureRectOfSensorCrop(const ui::Rect& crop, ui::Size size) {
    const ui::Rect c = crop.standardized();
    // The sensor's axes are swapped against the picture's. In a 100 by 200 picture the crop x 0.1,
    // y 0.2, width 0.3, height 0.4 becomes x 20, y 20, width 40, height 60.
    const ui::Rect mapped(c.y() * size.width, c.x() * size.height, c.height() * size.width, c.width() * size.height);
    return mapped.intersection(ui::Rect(0, 0, size.width, size.height));
}

std::vector<Symbol> scan(const ui::Image& picture, const ui::Rect& sensorCrop) {
    std::vector<Symbol> found;
    if (picture.isPlaceholder() || !picture.surface()) return found;
    auto upright = picture.normalized();
    if (!upright || !upright->surface()) return found;
    cairo_surface_t* surface = upright->surface();
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return found;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0) return found;
    const ui::Rect part = pictureRectOfSensorCrop(sensorCrop, {double(width), double(height)}).integral();
    const int x0 = std::clamp(static_cast<int>(part.x()), 0, width);
    const int y0 = std::clamp(static_cast<int>(part.y()), 0, height);
    // The limit depends on the origin already clamped: with width 100 and x0 20 at most 80 columns
    // remain, which keeps greyLevels() inside the surface.
    const int w = std::clamp(static_cast<int>(part.width()), 0, width - x0);
    const int h = std::clamp(static_cast<int>(part.height()), 0, height - y0);
    if (w <= 0 || h <= 0) return found;

    std::vector<unsigned char> grey = greyLevels(surface, x0, y0, w, h);
    // QR codes carry bytes: texts in UTF-8 come as they are; other bytes as
    // the decoder's guess at their encoding, converted to UTF-8.
    found = scanGrey(grey, w, h, true);
    bool converted = false;
    std::vector<Symbol> guessed;
    for (size_t i = 0; i < found.size(); ++i) {
        if (text::isValidUtf8(found[i].data)) continue;
        if (!converted) {
            // Runs at most once, however many texts need it. Results are paired by position, which
            // relies on both passes finding the same symbols in the same order; a symbol without a
            // partner gets an empty text.
            guessed = scanGrey(grey, w, h, false);
            converted = true;
        }
        found[i].data = i < guessed.size() ? guessed[i].data : std::string();
    }
    // The scanner saw only the cropped part: with x0 at 20, a code found at x 5 lies at x 25 in
    // the upright picture.
    for (auto& symbol : found) symbol.bounds = symbol.bounds.offsetBy(x0, y0);
    return found;
}

}  // namespace platform::codes
