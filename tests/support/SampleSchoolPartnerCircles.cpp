/*
 * Turns the section into fixed replies: both circle lists are built and dumped to text once, while
 * registering, and the request handlers return copies of that text. Each circle passes through
 * `servePartnerCircleFiles`, which puts its page and picture on the back end and gives the
 * picture's address for the list entry. No state is shared after registration, so the handlers
 * need no lock. The addresses must end with "/", because pages are appended to them without a
 * separator.
 */
#include "tests/support/SampleSchoolPartnerCircles.h"

#include <cairo.h>

#include <nlohmann/json.hpp>
#include <string>

#include "circles/CircleRequestService.h"
#include "platform/devices/WebAddress.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "tests/support/SampleSection.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

// Has no leading slash: it is appended to the site's path, which ends with one.
constexpr const char* kPartnerListPage = "circle/myCircleListQuvPro.do";

// The path of an address ("/" for none), which the back end's routes match.
std::string partnerPathOf(const std::string& address) {
    const auto parts = platform::web::parse(address);
    return parts ? parts->path : std::string("/");
}

// A page's path without its query.
std::string withoutQuery(const std::string& page) {
    // Without a "?" `find` gives npos and the whole page is kept.
    return page.substr(0, page.find('?'));
}

// A circle's picture: a rounded square in a colour of the seed with three
// white discs, a circle of friends.
std::string drawPartnerCirclePng(size_t seed) {
    // Steps of 71 set neighbouring seeds well apart, and colours repeat only after 360 seeds, as
    // 71 and 360 share no factor. Seed 1 gives 71 / 360 = 0.197, so red is about 0.45 and blue
    // about 0.80.
    const double hue = static_cast<double>((seed * 71) % 360) / 360.0;
    auto image = platform::ui::Image::drawn({60, 60}, 2, [hue](cairo_t* cr) {
        const double turn = 2 * 3.14159265;
        cairo_set_source_rgb(cr, 0.35 + 0.5 * hue, 0.6, 0.9 - 0.5 * hue);
        // Starts the outline afresh; cairo then joins the four corner arcs with straight edges by
        // itself, so their clockwise order from the top right matters.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 10, 10, -turn / 4, 0);
        cairo_arc(cr, 50, 50, 10, 0, turn / 4);
        cairo_arc(cr, 10, 50, 10, turn / 4, turn / 2);
        cairo_arc(cr, 10, 10, 10, turn / 2, 3 * turn / 4);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        for (const auto& [x, y] : {std::pair{30.0, 19.0}, std::pair{19.0, 38.0}, std::pair{41.0, 38.0}}) {
            cairo_arc(cr, x, y, 7, 0, turn);
            cairo_fill(cr);
        }
    });
    // An image that could not be drawn is served as empty bytes.
    return image ? image->pngData() : std::string();
}

// Serves the picture and the page of one circle; the picture's address.
std::string servePartnerCircleFiles(TestBackend& backend, const std::string& address, const std::string& page,
                                    const std::string& title, const std::string& text, size_t seed) {
    const std::string base = partnerPathOf(address);
    // The picture lies beside its page: "circle/a.html?id=3" gives "circle/a.png". Pages that
    // differ in the query alone therefore share one page route and one picture route.
    const std::string picture = withoutQuery(page).substr(0, withoutQuery(page).rfind('.')) + ".png";
    backend.serveFile(base + withoutQuery(page), sample::itemPageHtml(title, {text}), "text/html; charset=utf-8");
    backend.serveFileWhenAsked(
        base + picture,
        [seed] {
            // The seed is captured by value, since the drawing may run long after this function
            // has returned.
            return sample::pictureOnce(
                "partnerCircle", [seed] { return drawPartnerCirclePng(seed); }, seed);
        },
        "image/png");
    return address + picture;
}

}  // namespace

void serveSamplePartnerCircles(TestBackend& site, const std::string& siteAddress, TestBackend& outside,
                               const std::string& outsideAddress, const json& section) {
    // Runs on through both loops, so after three site circles the first outside circle has seed 3
    // and a colour of its own.
    size_t seed = 0;
    json circles = json::array();
    for (const auto& circle : sample::listOf(section, "circles")) {
        const std::string page = sample::textOf(circle, "page");
        const std::string picture = servePartnerCircleFiles(
            site, siteAddress, page, sample::textOf(circle, "circleName"), sample::textOf(circle, "desc"), seed++);
        // Other fields go out as the section has them; "page" is replaced by the full address in
        // "minisite".
        json listed = circle;
        listed.erase("page");
        listed["minisite"] = siteAddress + page;
        listed["imageUrl"] = picture;
        circles.push_back(std::move(listed));
    }
    for (const auto& page : sample::listOf(section, "pages")) {
        site.serveFile(partnerPathOf(siteAddress) + sample::textOf(page, "path"),
                       sample::itemPageHtml(sample::textOf(page, "title"), {"示例伙伴站的页面。"}),
                       "text/html; charset=utf-8");
    }
    const std::string list = json{{"code", "00000"}, {"myCircleList", circles}}.dump();
    site.onRequest(partnerPathOf(siteAddress) + kPartnerListPage,
                   [list](const RecordedRequest&) { return Reply{.body = list, .untransformed = true}; });

    // Read once, so all ages count from the same moment: "minutesAgo" 90 becomes this time less
    // 5,400,000 ms, and later requests see the same "dt".
    const int64_t startedAt = platform::Clock::nowMillis();
    json covers = json::array();
    for (const auto& circle : sample::listOf(section, "outside")) {
        const std::string page = sample::textOf(circle, "page");
        const std::string picture = servePartnerCircleFiles(
            outside, outsideAddress, page, sample::textOf(circle, "title"), sample::textOf(circle, "content"), seed++);
        json cover = circle;
        cover.erase("page");
        cover.erase("minutesAgo");
        cover["dt"] = startedAt - sample::intOf(circle, "minutesAgo") * 60'000;
        cover["url"] = outsideAddress + page;
        cover["circleImageUrl"] = picture;
        covers.push_back(std::move(cover));
    }
    // Newest first; the stable sort keeps the section's order for circles of the same minute.
    std::stable_sort(covers.begin(), covers.end(),
                     [](const json& a, const json& b) { return sample::intOf(a, "dt") > sample::intOf(b, "dt"); });
    const std::string items = json{{"state", 1}, {"items", covers}}.dump();
    outside.onRequest(partnerPathOf(outsideAddress) + CircleRequestService::kOutsideCirclePage,
                      [items](const RecordedRequest&) {
                          return Reply{.contentType = "text/plain", .body = items, .untransformed = true};
                      });
}

}  // namespace quv::test
