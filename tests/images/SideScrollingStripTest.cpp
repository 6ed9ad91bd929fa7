// The side-scrolling strip of pictures and its opening of the full-screen
// viewer, with addresses loaded from the loopback back end.
#include <gtest/gtest.h>

#include "images/ImageViewerOpener.h"
#include "images/NbSideScrollingImagePicker.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "tests/views/ViewsFixture.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using Element = NbSideScrollingImagePicker::Element;

// Records the calls instead of showing a viewer. Each call keeps its views and the selected one as
// shared pointers, so a test can compare them with the strip's own views by identity.
struct RecordingOpener : ImageViewerOpener {
    void showWithImageViews(const ImageViews& views, const std::shared_ptr<ui::ImageView>& selected) override {
        calls.push_back({views, selected});
    }
    struct Call {
        ImageViews views;
        std::shared_ptr<ui::ImageView> selected;
    };
    std::vector<Call> calls;
};

class SideScrollingStripTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        opener = std::make_shared<RecordingOpener>();
        // The strip is only told of taps through the installed opener, so this comes before a test
        // builds a strip; the fixture keeps a second pointer to the same object to read its calls.
        ImageViewerOpener::install(opener);
    }
    // The strip is in the window before it is filled, as the taps need it there. Its 180 points of
    // height return in the tests as the height of the content and of each picture.
    std::shared_ptr<NbSideScrollingImagePicker> strip(const std::vector<Element>& elements) {
        auto made = ui::View::make<NbSideScrollingImagePicker>(ui::Rect{10, 10, 300, 180});
        made->setBackgroundColor(ui::Color::white());
        window->addSubview(made);
        made->setupWithImageURLArray(elements);
        return made;
    }
    std::shared_ptr<RecordingOpener> opener;
    TestBackend backend;
};

TEST_F(SideScrollingStripTest, PicturesSitSideBySideAndTheContentLeavesAMarginAtBothEnds) {
    struct Case {
        size_t count;
        double contentWidth;
    };
    // A picture is 108 wide and followed by a gap of 5, after a first margin of 5: three give 5 +
    // 3 * 113 = 344, and none leaves just the margin, 5.
    const Case cases[] = {
        {.count = 0, .contentWidth = 5}, {.count = 1, .contentWidth = 118}, {.count = 3, .contentWidth = 344}};
    for (const Case& c : cases) {
        std::vector<Element> elements(c.count, Element{solidImage({10, 10}, ui::Color::red())});
        auto s = strip(elements);
        EXPECT_EQ(s->imageViewArray().size(), c.count);
        EXPECT_EQ(s->contentSize(), (ui::Size{c.contentWidth, 180})) << c.count;
        EXPECT_TRUE(s->pagingEnabled);
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_RECT_NEAR(s->imageViewArray()[i]->frame(), (ui::Rect{5 + 113.0 * double(i), 0, 108, 180}));
        s->removeFromSuperview();
    }
    // The frames are read at once, with no wait, so the places must not depend on a picture having
    // loaded.
    auto three = strip({Element{std::string("x")}, Element{std::string("y")}, Element{std::string("z")}});
    std::vector<double> xs;
    for (const auto& v : three->imageViewArray()) xs.push_back(v->frame().x());
    EXPECT_EQ(xs, (std::vector<double>{5, 118, 231}));
    three->setupWithImageURLArray({Element{}});
    EXPECT_EQ(three->imageViewArray().size(), 1u) << "a second filling replaces the pictures";
    size_t shown = 0;
    // The array alone would not show an old view left on the strip. The subviews are counted as
    // well: three forgotten pictures would make 4 here. Other kinds of subview are passed over.
    for (const auto& sub : three->subviews()) shown += dynamic_cast<ui::ImageView*>(sub.get()) != nullptr;
    EXPECT_EQ(shown, 1u);
}

TEST_F(SideScrollingStripTest, PicturesAddressesAndOtherElementsShowWhatTheyCan) {
    backend.serveFile("/shot.png", solidImage({54, 90}, ui::Color::blue())->pngData(), "image/png");
    auto s =
        strip({Element{solidImage({10, 10}, ui::Color::red())}, Element{backend.baseUrl() + "/shot.png"}, Element{}});
    const auto& views = s->imageViewArray();
    EXPECT_EQ(views[0]->image()->pixel(0, 0), ui::Color::red());
    EXPECT_EQ(views[2]->image()->pixel(0, 0), ui::Color::lightGray());
    EXPECT_EQ(views[2]->contentMode(), ui::ContentMode::ScaleToFill);
    // The image may be null or something else before the download ends, so the wait tests the
    // pointer first and then asks for the served blue.
    ASSERT_TRUE(WAIT_FOR(views[1]->image() && views[1]->image()->pixel(0, 0) == ui::Color::blue()));
    for (const auto& v : views) EXPECT_TRUE(v->isUserInteractionEnabled());
}

TEST_F(SideScrollingStripTest, ATapOpensTheViewerOverTheShownPicturesAtTheTappedOne) {
    struct Case {
        const char* name;
        size_t count;
        std::vector<size_t> hidden;
        size_t tapped;
        std::vector<size_t> paged;
    };
    // The numbers are places in the strip. In the last case picture 0 is hidden and 2 is tapped,
    // so the viewer gets {1, 2}.
    const Case cases[] = {
        {.name = "one picture", .count = 1, .hidden = {}, .tapped = 0, .paged = {0}},
        {.name = "three", .count = 3, .hidden = {}, .tapped = 1, .paged = {0, 1, 2}},
        {.name = "a hidden one is left out", .count = 3, .hidden = {0}, .tapped = 2, .paged = {1, 2}},
    };
    for (const Case& c : cases) {
        opener->calls.clear();
        std::vector<Element> elements(c.count, Element{solidImage({10, 10}, ui::Color::red())});
        auto s = strip(elements);
        // Hiding comes after filling, so the strip has to look at visibility when the tap comes.
        for (size_t h : c.hidden) s->imageViewArray()[h]->setHidden(true);
        ASSERT_TRUE(tap(*s->imageViewArray()[c.tapped])) << c.name;
        letTimePass(600);
        ASSERT_EQ(opener->calls.size(), 1u) << c.name;
        std::vector<size_t> paged;
        for (const auto& v : opener->calls[0].views) {
            // Views are turned back into places by pointer. A view foreign to the strip would give
            // the strip's size, which no case expects.
            auto it = std::find(s->imageViewArray().begin(), s->imageViewArray().end(), v);
            paged.push_back(size_t(it - s->imageViewArray().begin()));
        }
        EXPECT_EQ(paged, c.paged) << c.name;
        EXPECT_EQ(opener->calls[0].selected, s->imageViewArray()[c.tapped]) << c.name;
        s->removeFromSuperview();
    }
}

}  // namespace
}  // namespace quv::test
