/*
 * Turns the "popups" of a school section into one fixed reply for the pop-up command and registers
 * it on the back end together with the pictures it names. The reply is built once during the call
 * and copied into the handler, so requests share no changing state and need no lock. Pictures are
 * drawn by cairo from a seed, on request.
 */
#include "tests/support/SampleSchoolMessageCentre.h"

#include <cairo.h>

#include <nlohmann/json.hpp>
#include <string>

#include "data/DataConfig.h"
#include "desk/MainIndexModuleData.h"
#include "platform/ui/Image.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

// A tall pop-up picture: a coloured ground with a sun and two text bars.
std::string drawPopupPicturePng(size_t seed) {
    // The ground's green takes one of four steps: seed 1 gives shade 0.25 and green 0.625, and
    // seed 4 looks like seed 0 again.
    const double shade = static_cast<double>(seed % 4) / 4.0;
    auto image = platform::ui::Image::drawn({320, 480}, 2, [shade](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.95, 0.55 + 0.3 * shade, 0.3);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_arc(cr, 160, 180, 90, 0, 2 * 3.14159265);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_rectangle(cr, 60, 340, 200, 16);
        cairo_rectangle(cr, 90, 370, 140, 12);
        cairo_fill(cr);
    });
    return image ? image->pngData() : std::string();
}

std::string popupPicturePng(size_t seed) {
    return sample::pictureOnce(
        "popupPicturePng", [&] { return drawPopupPicturePng(seed); }, seed);
}

// An empty path stays empty and an address that starts with "http" is kept, so only back-end paths
// get the base address.
std::string addressOf(const std::string& baseUrl, const std::string& path) {
    return path.empty() || path.rfind("http", 0) == 0 ? path : baseUrl + path;
}

}  // namespace

void serveSampleMessageCentre(TestBackend& backend, const json& section) {
    // Calling value() on JSON that is no object throws, hence the check here and again on `popups`
    // below.
    const json popups = section.is_object() ? section.value("popups", json::object()) : json::object();
    const std::string baseUrl = backend.baseUrl();
    json items = json::array();
    size_t seed = 0;
    for (const auto& item : sample::listOf(popups, "items")) {
        const std::string picture = sample::textOf(item, "picture");
        // Only a picture with a leading slash is served and takes the next seed.
        if (!picture.empty() && picture.front() == '/')
            backend.serveFileWhenAsked(
                picture, [seed = seed++] { return popupPicturePng(seed); }, "image/png");
        items.push_back({{"roleType", sample::intOf(item, "roleType")},
                         {"pictureUrl", addressOf(baseUrl, picture)},
                         {"isJump", sample::intOf(item, "isJump")},
                         {"jumpUrl", addressOf(baseUrl, sample::textOf(item, "jumpUrl"))}});
    }
    const json reply = {{"seconds", popups.is_object() ? popups.value("seconds", 3) : 3}, {"items", items}};
    const int64_t cmd = MainIndexModuleData::kPopupCmd;
    backend.onRequest(commandRoute(DataConfig::GET_MAININDEX_MODULE(), cmd),
                      [reply](const RecordedRequest&) { return sample::ok(MainIndexModuleData::kPopupCmd, reply); });
}

}  // namespace quv::test
