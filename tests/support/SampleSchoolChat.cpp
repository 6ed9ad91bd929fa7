/*
 * Puts the files behind a chat conversation on the test back end. For each entry of the section's
 * picture and clip lists it registers a path together with a callback that makes the bytes, a PNG
 * drawn with cairo or an AMR clip. The callbacks hold only their own values, so nothing is shared
 * between them and the section need not outlive the call.
 */
#include "tests/support/SampleSchoolChat.h"

#include <cairo.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/support/SampleSection.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

// A child's watercolour: a sky, a sun, a hill, a house and a tree.
std::string watercolourPng(double width, double height) {
    // The scene is laid out on a 400 by 300 grid and scaled to the asked size: at 200 by 150 both
    // factors are 0.5 and the sun's radius of 38 becomes 19. Both sizes in use are 4:3; another
    // ratio would turn the circles into ellipses. Shapes are painted back to front, so the order
    // of the fills matters.
    auto image = platform::ui::Image::drawn({width, height}, 1, [width, height](cairo_t* cr) {
        cairo_scale(cr, width / 400, height / 300);
        cairo_set_source_rgb(cr, 0.78, 0.9, 0.98);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 0.82, 0.3);
        cairo_arc(cr, 320, 70, 38, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.55, 0.8, 0.45);
        cairo_move_to(cr, 0, 230);
        cairo_curve_to(cr, 120, 170, 260, 200, 400, 190);
        cairo_line_to(cr, 400, 300);
        cairo_line_to(cr, 0, 300);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.95, 0.62, 0.45);
        cairo_rectangle(cr, 90, 150, 90, 70);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.8, 0.3, 0.3);
        cairo_move_to(cr, 80, 152);
        cairo_line_to(cr, 135, 110);
        cairo_line_to(cr, 190, 152);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.55, 0.4, 0.3);
        cairo_rectangle(cr, 275, 150, 14, 55);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.3, 0.6, 0.35);
        cairo_arc(cr, 282, 140, 32, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    });
    // Without an image the result is an empty string.
    return image ? image->pngData() : std::string();
}

}  // namespace

void serveSampleChat(TestBackend& backend, const json& section) {
    for (const auto& picture : sample::listOf(section, "pictures")) {
        const std::string original = sample::textOf(picture, "original");
        const std::string thumb = sample::textOf(picture, "thumb");
        // Only paths on the back end get a file. The test for empty comes first because front()
        // needs at least one character.
        if (!original.empty() && original.front() == '/') {
            backend.serveFileWhenAsked(
                original, [] { return watercolourPng(400, 300); }, "image/png");
        }
        if (!thumb.empty() && thumb.front() == '/')
            backend.serveFileWhenAsked(
                thumb, [] { return watercolourPng(200, 150); }, "image/png");
    }
    for (const auto& clip : sample::listOf(section, "clips")) {
        const std::string path = sample::textOf(clip, "path");
        if (path.empty() || path.front() != '/') continue;
        backend.serveFileWhenAsked(
            path,
            [seconds = sample::intOf(clip, "seconds")] { return sample::spokenAmr(static_cast<double>(seconds)); },
            "audio/amr");
    }
}

}  // namespace quv::test
