// The caption bar, the top bar, the loading overlay and its progress ring.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "images/PhotoBrowserBars.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "tests/views/ViewsFixture.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;

// Takes both delegate roles, so one recorder serves the caption bar and the top bar. It keeps the
// indexes in the order they came, which lets a test check order and number of calls at once.
struct DeleteRecorder : PhotoBottomContentViewDelegate, PhotoBroswerNavigationDelegate {
    void deleteCurrentPhotoWithPhotoIndex(int64_t index) override { deleted.push_back(index); }
    void customNavigationBackAction() override { ++backs; }
    std::vector<int64_t> deleted;
    int backs = 0;
};

// True only for a direct child of the bar. A part that is null or was made but never added gives
// false.
bool barHolds(const ui::View& bar, const std::shared_ptr<ui::View>& sub) {
    return sub && sub->superview() == &bar;
}

class PhotoBrowserBarsTest : public ViewsTest {};

// All four parts exist in every layout and have their frames set; the layouts differ only in which
// parts are added to the bar. That is why the frames are checked in each case, even for parts the
// bar does not hold.
TEST_F(PhotoBrowserBarsTest, CaptionAndEditLayoutsHoldTheirOwnParts) {
    const double w = ui::Screen::main().bounds.width();
    struct Case {
        const char* name;
        // A factory, because the cases call different constructors: the plain bar passes no type
        // at all, and that is not the same as type 0. Both hold the caption parts, but only the
        // plain one is black at alpha 0.7.
        std::function<std::shared_ptr<PhotoBottomContentView>()> make;
        bool caption;
        double alpha;
        bool black;
    };
    const Case cases[] = {
        {.name = "plain",
         .make =
             [] {
                 return ui::View::make<PhotoBottomContentView>(ui::Rect{0, 448, 320, 120});
             },
         .caption = true,
         .alpha = 0.7,
         .black = true},
        {.name = "type 0",
         .make =
             [] {
                 return ui::View::make<PhotoBottomContentView>(ui::Rect{0, 448, 320, 120}, int64_t{0});
             },
         .caption = true,
         .alpha = 1,
         .black = false},
        {.name = "type 1",
         .make =
             [] {
                 return ui::View::make<PhotoBottomContentView>(ui::Rect{0, 448, 320, 120}, int64_t{1});
             },
         .caption = false,
         .alpha = 1,
         .black = false},
    };
    for (const Case& c : cases) {
        auto bar = c.make();
        EXPECT_EQ(bar->isEditLayout(), !c.caption) << c.name;
        EXPECT_TRUE(barHolds(*bar, bar->titleLabel())) << c.name;
        EXPECT_EQ(barHolds(*bar, bar->countLabel()), c.caption) << c.name;
        EXPECT_EQ(barHolds(*bar, bar->declareTextView()), c.caption) << c.name;
        EXPECT_EQ(barHolds(*bar, bar->editButton()), !c.caption) << c.name;
        // Positions follow the screen width. At 320 the title runs from 5 to 235 and the count
        // from 240 to 315, which leaves 5 points between them and at the right edge.
        EXPECT_RECT_NEAR(bar->countLabel()->frame(), (ui::Rect{w - 80, 5, 75, 25}));
        EXPECT_RECT_NEAR(bar->titleLabel()->frame(), (ui::Rect{5, 5, w - 90, 25}));
        EXPECT_RECT_NEAR(bar->declareTextView()->frame(), (ui::Rect{0, 35, w, 80}));
        EXPECT_RECT_NEAR(bar->editButton()->frame(), (ui::Rect{w - 30, 10, 20, 20}));
        EXPECT_DOUBLE_EQ(bar->alpha(), c.alpha) << c.name;
        EXPECT_EQ(bar->backgroundColor() == ui::Color::black(), c.black) << c.name;
        EXPECT_FALSE(bar->declareTextView()->isEditable());
    }
}

TEST_F(PhotoBrowserBarsTest, CountShowsOnlyWithTheNextIndexAndDeleteSendsThePositionFromZero) {
    auto bar = ui::View::make<PhotoBottomContentView>(ui::Rect{0, 448, 320, 120}, int64_t{1});
    bar->setCurrentPhotoIndex(3);
    // The label reads index/count, and the count is 0 until detail info has been given.
    EXPECT_EQ(bar->countLabel()->text(), "3/0") << "no count given yet";
    // The first text goes to the description view and the second to the title. The new count of 5
    // is only stored; the label is written again when the next index is set.
    bar->setPhotoToolBarDetailInfo("雨后的操场", "王老师", 5);
    EXPECT_EQ(bar->countLabel()->text(), "3/0") << "the count waits for the next index";
    EXPECT_EQ(bar->titleLabel()->text(), "王老师");
    EXPECT_EQ(bar->declareTextView()->text(), "雨后的操场");
    bar->setCurrentPhotoIndex(2);
    EXPECT_EQ(bar->countLabel()->text(), "2/5");

    window->addSubview(bar);
    ASSERT_TRUE(tap(*bar->editButton())) << "no delegate: nothing happens";
    auto recorder = std::make_shared<DeleteRecorder>();
    bar->delegate = recorder;
    // Positions count from 1 while the delegate gets an index from 0, so 1, 2 and 5 arrive as 0, 1
    // and 4. Each tap reports the position set last.
    for (uint64_t position : {1u, 2u, 5u}) {
        bar->setCurrentPhotoIndex(position);
        ASSERT_TRUE(tap(*bar->editButton()));
    }
    EXPECT_EQ(recorder->deleted, (std::vector<int64_t>{0, 1, 4}));
}

TEST_F(PhotoBrowserBarsTest, TopBarBackButtonTellsTheDelegate) {
    auto top = ui::View::make<PhotoBroswerNavigationView>(ui::Rect{0, 0, 320, 64});
    window->addSubview(top);
    EXPECT_RECT_NEAR(top->backButton()->frame(), (ui::Rect{10, 9, 25, 25}));
    // The title starts at x = 35, just where the back button ends (10 + 25).
    EXPECT_RECT_NEAR(top->navigationTitleLabel()->frame(), (ui::Rect{35, 20, 250, 44}));
    EXPECT_DOUBLE_EQ(top->alpha(), 0.7);
    // This tap comes before a delegate is set and must be dropped, not kept for later: the count
    // at the end is 1 after two taps.
    ASSERT_TRUE(tap(*top->backButton()));
    auto recorder = std::make_shared<DeleteRecorder>();
    top->deleagte = recorder;
    ASSERT_TRUE(tap(*top->backButton()));
    EXPECT_EQ(recorder->backs, 1);
}

TEST_F(PhotoBrowserBarsTest, LoadingOverlayCoversTheScreenAndSwitchesBetweenRingAndFailure) {
    auto overlay = ui::View::make<PhotoLoadingView>();
    // The overlay ignores the frame it is given and takes the bounds of the screen instead.
    overlay->setFrame({10, 10, 50, 50});
    EXPECT_RECT_NEAR(overlay->frame(), ui::Screen::main().bounds);
    EXPECT_EQ(overlay->progressView(), nullptr) << "made on first need";

    overlay->showLoading();
    auto ring = overlay->progressView();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->superview(), overlay.get());
    // Centred on a 320 by 568 screen: (320 - 60) / 2 = 130 and (568 - 60) / 2 = 254.
    EXPECT_RECT_NEAR(ring->frame(), (ui::Rect{130, 254, 60, 60}));
    // Loading starts slightly above zero, a value the ring drawing test also uses for its first
    // picture.
    EXPECT_FLOAT_EQ(ring->progress(), 0.0001f);

    struct Step {
        float progress;
        bool ringShown;
    };
    // Reaching 1 takes the ring off the overlay. The later 0.3 still changes the ring's value but
    // does not bring it back, so a late progress report cannot show the ring again. The local
    // pointer keeps the ring alive for these checks.
    const Step steps[] = {{.progress = 0.5f, .ringShown = true},
                          {.progress = 1.0f, .ringShown = false},
                          {.progress = 0.3f, .ringShown = false}};  // only showLoading adds it back
    for (const Step& s : steps) {
        overlay->setProgress(s.progress);
        EXPECT_FLOAT_EQ(ring->progress(), s.progress);
        EXPECT_EQ(ring->superview() == overlay.get(), s.ringShown) << s.progress;
    }

    // Puts the removed ring back first, so that the check after showFailure() proves that the
    // failure itself takes it away.
    overlay->showLoading();
    overlay->showFailure();
    auto label = overlay->failureLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(ring->superview(), nullptr);
    EXPECT_EQ(label->text(), "网络不给力，图片下载失败");
    // Full width and 44 high, centred vertically: (568 - 44) / 2 = 262.
    EXPECT_RECT_NEAR(label->frame(), (ui::Rect{0, 262, 320, 44}));
    // Ring and label replace each other: loading removes the label but keeps the object, and the
    // next failure shows the same one again.
    overlay->showLoading();
    EXPECT_EQ(label->superview(), nullptr);
    EXPECT_EQ(overlay->progressView(), ring) << "made once and reused";
    overlay->showFailure();
    EXPECT_EQ(overlay->failureLabel(), label);
}

// Rendered over mid grey: the track darkens it, the done part is white, the
// middle stays grey.
TEST_F(PhotoBrowserBarsTest, RingDrawsTrackDoneArcDotsAndAnEmptyMiddle) {
    const ui::Color grey = ui::Color::withWhite(0.5);
    // Black at 0.7 lets 0.3 of the backdrop through: 0.5 * 0.3 = 0.15.
    const ui::Color dark = ui::Color::withWhite(0.15);  // 0.5 under black at 0.7
    // Probes are given as angle and distance so that they stay readable against the ring. With a
    // radius of 30, a share of 0.85 lies 25.5 points out, on the track, while 0.3 and 0.5 lie
    // inside it, where the backdrop must show unchanged.
    struct Probe {
        double degrees;  // clockwise from the top
        double share;    // of the radius from the centre
        ui::Color expected;
    };
    struct Case {
        float progress;
        const char* file;
        std::vector<Probe> probes;
    };
    // At 0.0001 the arc has almost no length, so the white at the top comes from the dots and the
    // rest of the track is dark. At 0.5 the right half is white and the left half dark, which also
    // proves that the arc runs clockwise.
    const Case cases[] = {
        {.progress = 0.0001f,
         .file = "ring-0.0001",
         .probes = {{.degrees = 0, .share = 0.85, .expected = ui::Color::white()},  // the two dots at the top
                    {.degrees = 20, .share = 0.85, .expected = dark},
                    {.degrees = 90, .share = 0.85, .expected = dark},
                    {.degrees = 180, .share = 0.85, .expected = dark},
                    {.degrees = 270, .share = 0.85, .expected = dark},
                    {.degrees = 0, .share = 0.3, .expected = grey}}},
        {.progress = 0.5f,
         .file = "ring-0.5",
         .probes = {{.degrees = 45, .share = 0.85, .expected = ui::Color::white()},
                    {.degrees = 135, .share = 0.85, .expected = ui::Color::white()},
                    {.degrees = 180, .share = 0.85, .expected = ui::Color::white()},  // the end dot
                    {.degrees = 225, .share = 0.85, .expected = dark},
                    {.degrees = 315, .share = 0.85, .expected = dark},
                    {.degrees = 90, .share = 0.5, .expected = grey}}},
    };
    for (const Case& c : cases) {
        // The track is translucent, so the expected colours hold only over this opaque grey.
        auto backdrop = ui::View::make<ui::View>(ui::Rect{0, 0, 60, 60});
        backdrop->setBackgroundColor(grey);
        auto ring = ui::View::make<PhotoProgressView>(ui::Rect{0, 0, 60, 60});
        ring->setProgress(c.progress);
        backdrop->addSubview(ring);
        auto picture = ui::render::snapshot(*backdrop, 2);
        const auto path = platform::sandbox::tmp() / (std::string(c.file) + ".png");
        ASSERT_TRUE(picture->writePNG(path));
        // With the variable set, a second copy goes to that directory for viewing. Its write
        // result is not checked, so a failure there does not fail the test.
        if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS"))
            picture->writePNG(std::string(dir) + "/" + c.file + ".png");
        for (const Probe& p : c.probes) {
            const double a = p.degrees * std::numbers::pi / 180;
            // The angle starts at the top and y grows downwards, hence sine for x and minus cosine
            // for y. At 90 degrees and 0.85 this gives x = 55.5 and y = 30.
            const double x = 30 + 30 * p.share * std::sin(a), y = 30 - 30 * p.share * std::cos(a);
            // The snapshot has scale 2, so points are doubled to reach pixels: (55.5, 30) becomes
            // pixel (111, 60).
            const ui::Color seen = picture->pixel(int(x * 2), int(y * 2));
            // The tolerance of 0.05 absorbs rounding and smoothed edges, yet is far smaller than
            // the gap between dark 0.15 and grey 0.5.
            EXPECT_TRUE(near(seen, p.expected, 0.05))
                << c.file << " at " << p.degrees << " degrees, " << p.share << ": " << describe(seen);
        }
    }
}

}  // namespace
}  // namespace quv::test
