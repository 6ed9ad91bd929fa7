// The study banner block: every slot of the eight templates on a 320 × 568
// and a 320 × 480 screen, pictures by slot size, taps by slot index through
// the event layer, and rendered pictures of two templates.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/foundation/Device.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "platform/ui/Renderer.h"
#include "study/CPStudyModels.h"
#include "study/StudyBannerViews.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/TestImages.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Checks the banner block's layout by numbers and its pictures and taps through a real window. The
// screen height set here decides the row heights, so it has to be set before a block is created.
// The layout test compares each block with slot frames worked out separately in expectedSlots(),
// while the window tests write one-colour pictures to the sandbox, hand them over as banner models
// and read the slots, pixels or recorded taps back.
void playScreen(double height) {
    platform::Device::setProviderForTesting(
        std::make_shared<platform::FixedDevice>(platform::DeviceFacts{.screenSize = {320, height}}));
}

// The slot frames of a template, from the heights of a tall and a full row.
std::vector<ui::Rect> expectedSlots(long type, double tall, double full) {
    // The distance from one row's top to the next: the row plus a gap of 7.5. At height 480 these
    // are 125 + 7.5 = 132.5 and 80 + 7.5 = 87.5.
    const double t = tall + 7.5;
    const double f = full + 7.5;
    // The pair shares a row: 10 + 101 = 111, the 7.5 gap leads to 118.5, and 118.5 + 194.5 ends at
    // 313.
    const ui::Rect narrow{10, 0, 101, tall}, wide{118.5, 0, 194.5, tall};
    // Three equal slots with the same 7.5 gap: 10 to 105, 112.5 to 207.5, 215 to 310.
    auto thirds = [tall](double y) {
        return std::vector<ui::Rect>{{10, y, 95, tall}, {112.5, y, 95, tall}, {215, y, 95, tall}};
    };
    auto join = [](std::vector<ui::Rect> a, const std::vector<ui::Rect>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    switch (type) {
        case 0:
            return {{10, 0, 300, full}};
        case 1:
            return {narrow, wide};
        case 2:
            return {narrow, wide, {10, t, 300, full}};
        case 3:
            // The second row mirrors the first, wide slot on the left: 10 + 194.5 + 7.5 = 212, and
            // 212 + 101 ends at 313 again.
            return {narrow, wide, {10, t, 194.5, tall}, {212, t, 101, tall}};
        case 4:
            return join({narrow, wide}, thirds(t));
        case 5:
            return join({narrow, wide, {10, t, 300, full}}, thirds(t + f));
        case 6:
            return join({narrow, wide, {10, t, 194.5, tall}, {212, t, 101, tall}}, thirds(2 * t));
        // Stands for template 7, as the test passes 0 to 7 only. At height 480 its rows start at
        // 0, 132.5, 220 and 352.5.
        default:
            return join({narrow, wide, {10, t, 300, full}, {10, t + f, 194.5, tall}, {212, t + f, 101, tall}},
                        thirds(2 * t + f));
    }
}

// To a hundredth of a point.
std::string describeRect(const ui::Rect& r) {
    // Comparing text hides the tiny rounding differences of scaled heights and makes a failure
    // readable: 568 × 125 / 480 prints as 147.92.
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f × %.2f)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// Writes a one-colour picture to the sandbox and gives its path.
std::string bannerPicture(const std::string& name, ui::Color color) {
    // The name alone decides the path, so a second picture under the same name overwrites the
    // first. The temporary stream closes at the end of its statement, so the file is complete when
    // the path is returned.
    auto path = platform::sandbox::tmp() / (name + ".png");
    std::ofstream(path, std::ios::binary) << solidImage({40, 20}, color)->pngData();
    return path.string();
}

// Keeps the indices in the order the taps were reported, whichever block they come from.
class RecordedBannerTaps : public StudyBannerModelSelectedDelegate {
public:
    void modelSelectedIndex(StudyBannerModel&, int64_t index) override { taps.push_back(index); }
    std::vector<int64_t> taps;
};

}  // namespace

TEST(StudyBannerBlock, EverySlotOfEveryTemplateFollowsTheScreen) {
    struct Screen {
        double height;
        double tall;
        double full;
    };
    // Row heights grow with the screen from a base of 480, so at 568 a tall row is about 147.92
    // and a full one about 94.67.
    const Screen screens[] = {{.height = 480, .tall = 125, .full = 80},
                              {.height = 568, .tall = 568.0 * 125 / 480, .full = 568.0 * 80 / 480}};
    // Written out as plain numbers, so that a mistake shared by the block and the formulas below
    // would still show at height 480.
    const double blockHeights480[] = {87.5, 132.5, 220, 265, 265, 352.5, 397.5, 485};
    for (const auto& screen : screens) {
        playScreen(screen.height);
        const double t = screen.tall + 7.5, f = screen.full + 7.5;
        // Each height counts the gap under the last row too. Template 5 has two tall rows and a
        // full one: 2 × 132.5 + 87.5 = 352.5.
        const double heights[] = {f, t, t + f, 2 * t, 2 * t, 2 * t + f, 3 * t, 3 * t + f};
        for (long type = 0; type < 8; ++type) {
            SCOPED_TRACE("screen height " + std::to_string(screen.height) + ", template " + std::to_string(type));
            // Created with an empty frame: the block takes its width and height from the screen
            // and the template.
            auto block = BaseView::create<StudyBannerModel>(ui::Rect{}, type);
            EXPECT_NEAR(block->frame().height(), heights[type], 1e-9);
            EXPECT_NEAR(StudyBannerModel::heightForBannerModelType(type), heights[type], 1e-9);
            if (screen.height == 480) {
                EXPECT_DOUBLE_EQ(block->frame().height(), blockHeights480[type]);
            }
            EXPECT_DOUBLE_EQ(block->frame().width(), 320);
            // The lists are compared in order, so slots must run row by row and from left to
            // right, not just cover the right places.
            std::vector<std::string> placed, expected;
            for (const auto& slot : block->bannerArray()) placed.push_back(describeRect(slot->frame()));
            for (const auto& rect : expectedSlots(type, screen.tall, screen.full))
                expected.push_back(describeRect(rect));
            EXPECT_EQ(placed, expected);
            for (size_t index = 0; index < block->bannerArray().size(); ++index) {
                // The tag equals the slot's index, and that index is also what the delegate is
                // expected to receive on a tap.
                EXPECT_EQ(block->bannerArray()[index]->tag(), static_cast<int64_t>(index));
                EXPECT_EQ(block->subviews()[index], block->bannerArray()[index]) << "slots are added in order";
            }
        }
    }
    auto block = BaseView::create<StudyBannerModel>(ui::Rect{}, 9);
    EXPECT_TRUE(block->bannerArray().empty()) << "a number outside 0 to 7 has no slots";
    EXPECT_DOUBLE_EQ(block->heightForModelType(9), 200);
    EXPECT_EQ(StudyBanner(7).width(), 0);
    // The number before the underscore counts from 1 and the template from 0, so "5_1" gives 4.
    // "9_1" is past the last template and falls back to 0.
    const std::pair<const char*, long> names[] = {{"1_1", 0}, {"5_1", 4}, {"8_1", 7}, {"9_1", 0}, {"", 0}};
    for (const auto& [text, number] : names) EXPECT_EQ(StudyBannerModel::templateNumber(text), number) << text;
}

// Adds a window and touch input, which the layout test above does without.
class StudyBannerScreen : public UiTest {};

TEST_F(StudyBannerScreen, SlotsTakeThePictureOfTheirSizeAndReportTapsByIndex) {
    const ui::Color colours[] = {ui::Color::withRGBA(0.9, 0.3, 0.2), ui::Color::withRGBA(0.2, 0.6, 0.9),
                                 ui::Color::withRGBA(0.3, 0.8, 0.4)};
    const char* sizes[] = {"large", "medium", "small", "less"};
    std::vector<std::shared_ptr<CPBannerModel>> banners;
    for (int n = 0; n < 3; ++n) {
        // All four sizes start as black pictures, so a slot that reads the wrong size shows black
        // instead of its banner's colour.
        nlohmann::json images = nlohmann::json::object();
        // Only the size a slot of template "5_1" reads is a picture of its own colour.
        for (const char* size : sizes) images[size] = bannerPicture(std::to_string(n) + size, ui::Color::black());
        // Template "5_1" has a narrow slot, a wide one and three thirds; the first three read
        // "small", "medium" and "less" in turn.
        const char* wanted = n == 0 ? "small" : n == 1 ? "medium" : "less";
        images[wanted] = bannerPicture(std::to_string(n) + "wanted", colours[n]);
        banners.push_back(modelFromDictionary<CPBannerModel>({{"id", n + 1}, {"images", images}}));
    }
    auto block = BaseView::create<StudyBannerModel>(ui::Rect{}, StudyBannerModel::templateNumber("5_1"));
    auto taps = std::make_shared<RecordedBannerTaps>();
    block->bannerDelegate = taps;
    // Three banners for five slots: the last two stay without a picture.
    block->setupModelArray(banners);
    window->addSubview(block);
    window->layoutIfNeeded();

    auto shot = screen();
    for (size_t index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        // The block sits at the window's origin, so slot coordinates are window coordinates, and
        // the screenshot has two pixels to a point. Slot 0 has its centre at x = 60.5, which is
        // pixel 121.
        const auto centre = block->bannerArray()[index]->frame().center();
        const auto pixel = shot->pixel(static_cast<int>(centre.x * 2), static_cast<int>(centre.y * 2));
        const ui::Color expected = index < 3 ? colours[index] : ui::Color::white();
        EXPECT_TRUE(near(pixel, expected)) << describe(pixel) << " for " << describe(expected);
    }
    // Tapped out of order, so that the recorded 4 and 1 can only be slot indices and not a running
    // count.
    ASSERT_TRUE(input.tap(*block->bannerArray()[4]));
    ASSERT_TRUE(input.tap(*block->bannerArray()[1]));
    EXPECT_EQ(taps->taps, (std::vector<int64_t>{4, 1})) << "a blank slot reports its index too";

    // This block is never added to the window, so the picture written below still shows the five
    // slots.
    auto full = BaseView::create<StudyBannerModel>(ui::Rect{}, StudyBannerModel::templateNumber("1_1"));
    full->setupModelArray(banners);
    ASSERT_EQ(full->bannerArray().size(), 1u);
    EXPECT_TRUE(full->bannerArray()[0]->image()) << "the first banner's large picture only";
    ASSERT_TRUE(platform::ui::render::writeScreenshot(platform::sandbox::tmp() / "banner-5_1.png"));
    // Keeps a copy outside the sandbox only when the variable names a directory.
    if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS"))
        platform::ui::render::writeScreenshot(std::string(dir) + "/banner-5_1.png");
}

TEST_F(StudyBannerScreen, TheEightSlotTemplateFillsItsRowsWithPictures) {
    std::vector<std::shared_ptr<CPBannerModel>> banners;
    for (int n = 0; n < 8; ++n) {
        // Red rises from 0 to 0.7 while blue falls from 1 to 0.3, so the eight slots can be told
        // apart in the picture.
        const auto colour = ui::Color::withRGBA(0.1 * n, 0.5, 1 - 0.1 * n);
        const auto picture = bannerPicture("eight" + std::to_string(n), colour);
        // The same picture serves all four sizes, so a slot finds one whichever size it reads.
        banners.push_back(modelFromDictionary<CPBannerModel>(
            {{"id", n + 1},
             {"images", {{"large", picture}, {"medium", picture}, {"small", picture}, {"less", picture}}}}));
    }
    auto block = BaseView::create<StudyBannerModel>(ui::Rect{}, StudyBannerModel::templateNumber("8_1"));
    block->setupModelArray(banners);
    window->addSubview(block);
    window->layoutIfNeeded();
    for (const auto& slot : block->bannerArray()) EXPECT_TRUE(slot->image());
    block->resetType(0);
    EXPECT_EQ(block->bannerArray().size(), 1u);
    EXPECT_EQ(block->subviews().size(), 1u) << "resetting drops the old slots";
    // Going back to eight slots builds new ones, so the banners are handed over again and laid out
    // before the picture is written.
    block->resetType(7);
    block->setupModelArray(banners);
    window->layoutIfNeeded();
    ASSERT_TRUE(platform::ui::render::writeScreenshot(platform::sandbox::tmp() / "banner-8_1.png"));
    if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS"))
        platform::ui::render::writeScreenshot(std::string(dir) + "/banner-8_1.png");
}
