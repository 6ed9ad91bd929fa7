// The group avatar: pieces from theme pictures, cached and downloaded
// addresses, arranged by their number.
#include <gtest/gtest.h>

#include "helpers/BaseHelperTheme.h"
#include "images/BaseGroupImageView.h"
#include "platform/devices/ImageCache.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "tests/views/ViewsFixture.h"
#include "views/shapes/ArcRoundView.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using Texts = BaseGroupImageView::Texts;

// One piece as the avatar shows it.
struct AvatarPiece {
    ui::Point centre;
    // Compared just as the piece reports it; the tests expect -1 for a lone placeholder and for
    // the last of two pieces.
    int64_t direction;
    std::string picture;  // a theme name, or "#rrggbb" of a test picture
    // Member-wise and exact: whole lists can be compared with EXPECT_EQ, and centres have to match
    // without tolerance.
    bool operator==(const AvatarPiece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const AvatarPiece& p) {
    return out << "(" << p.centre.x << ", " << p.centre.y << ") dir " << p.direction << " " << p.picture;
}

// The helpers turn what the view shows into names and colours, so an expected avatar can be
// written as a plain list.
class GroupAvatarTest : public ViewsTest {
protected:
    // Which theme picture or test colour an image is.
    static std::string nameOf(const std::shared_ptr<ui::Image>& image) {
        if (!image) return "none";
        for (const char* name : {"person_chat", "add_icon", "close", "right_arrow", "choose_icon"}) {
            auto theme = BaseHelperTheme::themeImageWithImageName(name);
            // Compares encoded bytes, so a separately loaded copy of a theme picture still
            // matches. The names are tried in order and the first match wins.
            if (theme && theme->pngData() == image->pngData()) return name;
        }
        // Any other picture is taken to be of one colour, so the corner pixel stands for the
        // whole.
        const ui::Color c = image->pixel(0, 0);
        char text[16];
        // Adding 0.5 rounds to the nearest value, since the cast alone cuts off: 199.99 would give
        // c7 and not c8.
        std::snprintf(text, sizeof text, "#%02x%02x%02x", int(c.r * 255 + 0.5), int(c.g * 255 + 0.5),
                      int(c.b * 255 + 0.5));
        return text;
    }
    // The pieces in the view, in the order they were added.
    static std::vector<AvatarPiece> pieces(const BaseGroupImageView& view) {
        std::vector<AvatarPiece> out;
        for (const auto& sub : view.subviews()) {
            if (auto p = std::dynamic_pointer_cast<ArcRoundView>(sub))
                out.push_back({p->center(), p->direction(), nameOf(p->image())});
        }
        return out;
    }
    std::string serve(const std::string& path, ui::Color colour) {
        backend.serveFile(path, solidImage({40, 40}, colour)->pngData(), "image/png");
        return backend.baseUrl() + path;
    }
    TestBackend backend;
};

TEST_F(GroupAvatarTest, PiecesByTheirNumber) {
    const std::string red = backend.baseUrl() + "/a/red.png", blue = backend.baseUrl() + "/a/blue.png";
    // With both pictures cached under their addresses the view can show them at once; the backend
    // serves neither, and the test waits for nothing.
    platform::ImageCache::sharedImageCache()->storeImage(solidImage({40, 40}, ui::Color::red()), red);
    platform::ImageCache::sharedImageCache()->storeImage(solidImage({40, 40}, ui::Color::blue()), blue);
    struct Case {
        const char* name;
        Texts list;
        std::vector<AvatarPiece> expected;
    };
    // Two pieces lie on the diagonal; three have one on top, then bottom left and bottom right;
    // four go clockwise from the top left. The last case shows that capitals do not matter, and
    // that an unknown name or one with a path gets person_chat, even when the path ends in a real
    // name such as close.
    const Case cases[] = {
        {.name = "two cached",
         .list = {red, blue},
         .expected = {{{12.5, 12.5}, 1, "#ff0000"}, {{27.5, 27.5}, -1, "#0000ff"}}},
        {.name = "three theme names",
         .list = {"add_icon", "close", "right_arrow"},
         .expected = {{{20, 15}, 3, "add_icon"}, {{10, 30}, 0, "close"}, {{30, 30}, 5, "right_arrow"}}},
        {.name = "four theme names",
         .list = {"add_icon", "close", "right_arrow", "choose_icon"},
         .expected = {{{10, 10}, 2, "add_icon"},
                      {{30, 10}, 4, "close"},
                      {{30, 30}, 6, "right_arrow"},
                      {{10, 30}, 0, "choose_icon"}}},
        {.name = "names in capitals, unknown and path-like",
         .list = {"ADD_ICON", "no_such_picture", "emoji.pics/f000", "../default.theme/close"},
         .expected = {{{10, 10}, 2, "add_icon"},
                      {{30, 10}, 4, "person_chat"},
                      {{30, 30}, 6, "person_chat"},
                      {{10, 30}, 0, "person_chat"}}},
    };
    for (const Case& c : cases) {
        auto view = BaseGroupImageView::create({0, 0, 40, 40}, c.list);
        EXPECT_EQ(pieces(*view), c.expected) << c.name;
        EXPECT_TRUE(view->backgroundColor() && view->backgroundColor()->isClear()) << c.name;
    }
}

TEST_F(GroupAvatarTest, NoListShowsOnePlaceholderCircleAndAnEmptyListChangesNothing) {
    // Built without a list. The view's origin of 10, 25 must not reach the piece, whose frame is
    // relative to the view.
    auto view = ui::View::make<BaseGroupImageView>(ui::Rect{10, 25, 45, 45});
    ASSERT_EQ(pieces(*view).size(), 1u);
    EXPECT_EQ(view->left_top_imgView()->frame(), (ui::Rect{0, 0, 45, 45}));
    EXPECT_EQ(pieces(*view)[0].direction, -1);
    EXPECT_EQ(pieces(*view)[0].picture, "person_chat");

    view->setGroupImages(Texts{"add_icon", "close"});
    const auto two = pieces(*view);
    ASSERT_EQ(two.size(), 2u);
    // An empty list is ignored and both pieces stay, while nullopt below brings back the single
    // placeholder, centred at 45 / 2 = 22.5.
    view->CreateImageWithGroup(Texts{});
    EXPECT_EQ(pieces(*view), two);
    view->setGroupImages(std::nullopt);
    EXPECT_EQ(pieces(*view), (std::vector<AvatarPiece>{{{22.5, 22.5}, -1, "person_chat"}}));
}

TEST_F(GroupAvatarTest, DownloadsJoinInTheOrderTheyFinishAndFailuresShowThePlaceholder) {
    const std::string green = serve("/m/green.png", ui::Color::green());
    backend.serveFile("/m/corrupt.png", "\x89PNG broken", "image/png");
    // Held back so that green finishes last, after the picture that does not decode and the one
    // that is not served.
    auto hold = backend.hold("/m/green.png");
    auto view = BaseGroupImageView::create(
        {0, 0, 40, 40}, {"add_icon", "HTTP://127.0.0.1:" + std::to_string(backend.port()) + "/M/Green.png", "close",
                         backend.baseUrl() + "/m/corrupt.png", backend.baseUrl() + "/m/missing.png"});
    // Of the five entries only two need no download, so they are laid out as a pair for now.
    EXPECT_EQ(pieces(*view), (std::vector<AvatarPiece>{{{12.5, 12.5}, 1, "add_icon"}, {{27.5, 27.5}, -1, "close"}}))
        << "pictures at hand come first";
    ASSERT_TRUE(WAIT_FOR(backend.requests().size() == 3));
    // The two failures join the two theme pictures, 2 + 2 = 4, while green is still held.
    ASSERT_TRUE(WAIT_FOR(pieces(*view).size() == 4));
    EXPECT_EQ(pieces(*view)[2].picture, "person_chat");
    EXPECT_EQ(pieces(*view)[3].picture, "person_chat");
    hold.release();
    ASSERT_TRUE(WAIT_FOR(view->backgroundColor()->pattern != nullptr));
    EXPECT_EQ(backend.requestsFor("/m/green.png").size(), 1u) << "the address is asked in lower case";
    EXPECT_EQ(pieces(*view).size(), 4u) << "a fifth picture leaves the four pieces over the pattern";
    EXPECT_TRUE(platform::ImageCache::sharedImageCache()->diskImageExistsWithKey(green));
}

TEST_F(GroupAvatarTest, ADownloadForAnEarlierListNeverRearrangesTheNewOne) {
    const std::string green = serve("/m/late.png", ui::Color::green());
    auto hold = backend.hold("/m/late.png");
    auto view = BaseGroupImageView::create({0, 0, 40, 40}, {"add_icon", green});
    // The request has to be under way before the list changes, or the test would not cover a late
    // download.
    ASSERT_TRUE(backend.waitForRequests(1));
    view->setGroupImages(Texts{"close", "right_arrow", "choose_icon"});
    const auto now = pieces(*view);
    ASSERT_EQ(now.size(), 3u);
    hold.release();
    // The disk cache shows that the old download has finished; running the main loop dry then lets
    // a wrong rearrangement happen before the comparison.
    ASSERT_TRUE(WAIT_FOR(platform::ImageCache::sharedImageCache()->diskImageExistsWithKey(green)));
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(pieces(*view), now);
}

TEST_F(GroupAvatarTest, FourPieceAvatarLooksLikeFourOverlappingCircles) {
    const std::string urls[] = {backend.baseUrl() + "/q/1.png", backend.baseUrl() + "/q/2.png",
                                backend.baseUrl() + "/q/3.png", backend.baseUrl() + "/q/4.png"};
    const ui::Color colours[] = {ui::Color::red(), ui::Color::green(), ui::Color::blue(),
                                 ui::Color::withRGB255(255, 200, 0)};
    for (int i = 0; i < 4; ++i)
        platform::ImageCache::sharedImageCache()->storeImage(solidImage({40, 40}, colours[i]), urls[i]);
    auto view = BaseGroupImageView::create({100, 100, 40, 40}, {urls[0], urls[1], urls[2], urls[3]});
    window->addSubview(view);
    keepScreenshot("group-avatar-four");
    // Rendered at two pixels per point, hence the factor 2 below: the probe at 34, 6 reads pixel
    // 68, 12.
    auto shot = ui::render::snapshot(*view, 2);
    struct Probe {
        ui::Point at;
        ui::Color colour;
    };
    // Each of the first four points shows the colour of one piece; the last, at the middle of the
    // top edge, lies outside all the circles.
    const Probe probes[] = {
        {.at = {6, 6}, .colour = colours[0]},
        {.at = {34, 6}, .colour = colours[1]},
        {.at = {34, 34}, .colour = colours[2]},
        {.at = {6, 34}, .colour = colours[3]},
        {.at = {20, 0.5}, .colour = ui::Color::clear()},
    };
    for (const Probe& p : probes) {
        const ui::Color seen = shot->pixel(int(p.at.x * 2), int(p.at.y * 2));
        EXPECT_TRUE(near(seen, p.colour, 0.05)) << p.at.x << ", " << p.at.y << ": " << describe(seen);
    }
}

}  // namespace
}  // namespace quv::test
