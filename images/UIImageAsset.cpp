/*
 * Supplies pictures and geometry for the photo picker through free functions. Thumbnails come from
 * the photo library, and the frame function fits a photo to the screen. Named images come from the
 * theme first; for a name the theme lacks, a cairo drawing is made once and kept in a map for
 * later calls.
 */
#include "images/UIImageAsset.h"

#include <cairo.h>

#include <algorithm>
#include <map>

#include "helpers/BaseHelperTheme.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace quv::UIImageAsset {

std::shared_ptr<platform::ui::Image> thumbnailForAsset(const std::shared_ptr<platform::Asset>& asset,
                                                       double maxPixelSize) {
    if (!asset) return nullptr;
    return platform::PhotoLibrary::thumbnail(*asset, static_cast<float>(maxPixelSize));
}

// On a 320 x 480 screen a 640 x 480 photo gets height 320 * 480 / 640 = 240 and y 120. A 100 x 400
// photo would need 1280, so it is cut to 480 at y 0, and the frame then no longer has the photo's
// proportions. A width of zero gives the full screen instead of a division by zero.
platform::ui::Rect imageViewFrameWithSize(platform::ui::Size size) {
    const auto screen = platform::ui::Screen::main().bounds.size;
    double height = size.width > 0 ? screen.width * size.height / size.width : screen.height;
    height = std::min(height, screen.height);
    return {0, (screen.height - height) / 2, screen.width, height};
}

namespace {

using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Point;
using platform::ui::Rect;

// Our own drawn stand-ins for the picker's artwork, where the bundle has none.
std::shared_ptr<Image> drawnPickerImage(const std::string& name) {
    namespace draw = platform::ui::draw;
    const Color blue{0.169, 0.376, 0.694, 1};
    // Every drawing goes through this square canvas at scale 2. The drawing blocks capture by
    // value, so they do not depend on this function's locals still being alive.
    auto circle = [](double side, std::function<void(cairo_t*)> more) {
        return Image::drawn({side, side}, 2, std::move(more));
    };
    auto check = [](cairo_t* cr, double s, const Color& color) {
        draw::strokeLine(cr, {s * 0.27, s * 0.52}, {s * 0.44, s * 0.68}, color, s / 12);
        draw::strokeLine(cr, {s * 0.44, s * 0.68}, {s * 0.74, s * 0.34}, color, s / 12);
    };
    if (name == "imagepicker_normal" || name == "ImageSelectedOff") {
        const bool onPhoto = name == "imagepicker_normal";
        return circle(30, [onPhoto](cairo_t* cr) {
            if (onPhoto) draw::fillEllipse(cr, {3, 3, 24, 24}, Color{0, 0, 0, 0.25});
            // 6.2832 is a full turn in radians. Radius 11 plus half the line width reaches 11.75,
            // just inside the dark disc of radius 12.
            cairo_arc(cr, 15, 15, 11, 0, 6.2832);
            draw::setSource(cr, onPhoto ? Color::white() : Color{0.6, 0.6, 0.6, 1});
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        });
    }
    if (name == "imagepicker_selected" || name == "ImageSelectedOn") {
        const bool withCheck = name == "ImageSelectedOn";
        return circle(30, [=](cairo_t* cr) {
            draw::fillEllipse(cr, {3, 3, 24, 24}, blue);
            if (withCheck) check(cr, 30, Color::white());
        });
    }
    if (name == "imagepicker_redFlag") {
        return circle(20, [](cairo_t* cr) { draw::fillEllipse(cr, {0, 0, 20, 20}, Color{0.9, 0.2, 0.2, 1}); });
    }
    if (name == "imagepickerGroup_selectedamount") {
        // The dot is 24 wide in the middle of a 60 canvas, leaving a clear margin of 18 on each
        // side.
        return circle(60, [](cairo_t* cr) { draw::fillEllipse(cr, {18, 18, 24, 24}, Color{0.9, 0.2, 0.2, 1}); });
    }
    if (name == "imagepicker_goback") {
        return circle(30, [](cairo_t* cr) {
            draw::strokeLine(cr, {18, 7}, {10, 15}, Color::white(), 2.5);
            draw::strokeLine(cr, {10, 15}, {18, 23}, Color::white(), 2.5);
        });
    }
    if (name.starts_with("icon_photo_")) {
        const bool big = name.find("bigpicture") != std::string::npos;
        const bool pressed = name.ends_with("_click");
        return circle(30, [=](cairo_t* cr) {
            const Color c = pressed ? Color{0.4, 0.4, 0.4, 1} : Color{0.2, 0.2, 0.2, 1};
            if (big) {
                draw::strokeRect(cr, {6, 6, 18, 18}, c, 2);
                return;
            }
            // The three bars start at y 7, 13 and 19, each 3 high.
            for (int row = 0; row < 3; ++row) draw::fillRect(cr, {6, 7.0 + row * 6, 18, 3}, c);
        });
    }
    return nullptr;
}

}  // namespace

// The theme is asked on every call, so a cached drawing is used only while the theme has no such
// image. A name that neither knows returns nullptr.
std::shared_ptr<platform::ui::Image> loadImageFromBundleWithName(const std::string& name) {
    if (auto themed = BaseHelperTheme::themeImageWithImageName("NbImageBundle.pics/" + name)) return themed;
    static std::map<std::string, std::shared_ptr<Image>> drawn;
    auto& slot = drawn[name];
    if (!slot) slot = drawnPickerImage(name);
    return slot;
}

}  // namespace quv::UIImageAsset
