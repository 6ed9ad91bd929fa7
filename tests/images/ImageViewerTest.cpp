/*
 * Opens the full-screen picture viewer on thumbnails in a cell and follows each picture as it
 * leaves the cell, sits in a zooming page and goes back. The viewer moves the thumbnails
 * themselves and makes no copies, so the tests check superview, frame, transform and touch flag on
 * the same objects before and after. Opening and closing are animated: checks on the settled state
 * come after time has been let pass, while a few look at the middle of a flight or drag on
 * purpose. The delegate's log gives the order of the calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "images/BaseImageViewer.h"
#include "images/ImageViewerOpener.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "tests/images/RootScreenFixture.h"
#include "tests/support/TestImages.h"
#include "views/popups/TextCopyImgSaveView.h"

using namespace platform::ui;

namespace quv::test {
namespace {

// Records the viewer's calls in order.
struct ViewerCalls : BaseImageViewerDelegate {
    void imageViewerWillDismissWithSelectedView(BaseImageViewer&, ImageView* view) override {
        log.push_back("will " + name(view));
    }
    void imageViewerDidDismissWithSelectedView(BaseImageViewer&, ImageView* view) override {
        log.push_back("did " + name(view));
    }
    void delBtnClicked(BaseImageViewer&, int64_t index) override { log.push_back("delete " + std::to_string(index)); }
    // Pictures are told apart by tag, which starts at 1. A null view is logged as "none", as
    // happens when the last picture is deleted.
    static std::string name(ImageView* view) { return view ? std::to_string(view->tag()) : "none"; }
    std::vector<std::string> log;
};

class ImageViewerTest : public RootScreenTest {
protected:
    void SetUp() override {
        RootScreenTest::SetUp();
        cell = View::make<View>(Rect{10, 100, 300, 80});
        root->view()->addSubview(cell);
        calls = std::make_shared<ViewerCalls>();
    }
    // Thumbnails of 60 x 40 points with 120 x 80 pictures, 70 points apart, tags 1, 2, ...
    std::vector<std::shared_ptr<ImageView>> thumbnails(int count) {
        std::vector<std::shared_ptr<ImageView>> out;
        for (int i = 0; i < count; ++i) {
            // The third thumbnail, i = 2, starts at x = 150 and carries tag 3.
            auto v = View::make<ImageView>(Rect{10 + 70.0 * i, 20, 60, 40});
            v->setImage(solidImage({120, 80}, Color::withRGB255(40 * i, 100, 200)));
            v->setTag(i + 1);
            v->setUserInteractionEnabled(true);
            cell->addSubview(v);
            out.push_back(v);
        }
        return out;
    }
    // The braces build a list of plain View pointers from the ImageView ones, as the two vector
    // types do not convert by themselves. selected must be a valid index into views. The wait
    // takes the viewer past its opening flight, so the pages exist on return.
    std::shared_ptr<BaseImageViewer> open(const std::vector<std::shared_ptr<ImageView>>& views, size_t selected,
                                          bool bar = false) {
        auto viewer = View::make<BaseImageViewer>();
        viewer->delegate = calls;
        viewer->isShowNavigationBar = bar;
        viewer->showWithImageViews({views.begin(), views.end()}, views[selected]);
        letTimePass(500);
        return viewer;
    }
    // The pages in subview order, so entry 0 belongs to the first picture. A viewer without a
    // scroll view has none.
    static std::vector<std::shared_ptr<BaseZoomingImageView>> pages(const BaseImageViewer& viewer) {
        std::vector<std::shared_ptr<BaseZoomingImageView>> out;
        if (!viewer.scrollView()) return out;
        for (const auto& v : viewer.scrollView()->subviews()) {
            if (auto p = std::dynamic_pointer_cast<BaseZoomingImageView>(v)) out.push_back(p);
        }
        return out;
    }
    // A one-finger vertical drag from the middle of the screen; `release`
    // lifts the finger.
    void drag(double dy, bool release) {
        // Ten equal steps: for dy = 80 the finger goes from y = 284 through 292 and 300 to 364.
        // Without release the finger stays down, so a test can look at the state in mid-drag, and
        // it then has to send the touchUp itself.
        input.touchDown(1, {160, 284});
        for (int i = 1; i <= 10; ++i) {
            letTimePass(16);
            input.touchMove(1, {160, 284 + dy * i / 10});
        }
        if (release) input.touchUp(1, {160, 284 + dy});
    }

    std::shared_ptr<View> cell;
    std::shared_ptr<ViewerCalls> calls;
};

TEST_F(ImageViewerTest, OneThumbnailFliesOutFitsTheScreenAndGoesBackOnATap) {
    auto views = thumbnails(1);
    const auto turn = AffineTransform::makeRotation(0.3);
    // A turned thumbnail shows whether the viewer restores the transform as well as the place. The
    // frame is read after the turn, as the turn changes it.
    views[0]->setTransform(turn);
    const Rect before = views[0]->frame();
    auto viewer = View::make<BaseImageViewer>();
    viewer->delegate = calls;
    // Called directly and not through open(), which would let the whole flight pass before the
    // first check.
    viewer->showWithImageViews({views[0]}, views[0]);

    // While flying: on the window, aimed at the centre with the picture's aspect.
    EXPECT_EQ(views[0]->superview(), window.get());
    EXPECT_EQ(viewer->superview(), window.get());
    // Fitted to the width of 320, the 120 x 80 picture is 213.33 high, and (568 - 213.33) / 2 puts
    // its top at 177.33.
    EXPECT_RECT_NEAR(views[0]->frame(), (Rect{0, (568 - 320.0 * 80 / 120) / 2, 320, 320.0 * 80 / 120}));
    EXPECT_EQ(root->view()->transform(), AffineTransform::makeScale(0.95, 0.95));
    EXPECT_DOUBLE_EQ(viewer->scrollView()->alpha(), 1.0);
    EXPECT_FALSE(views[0]->isUserInteractionEnabled());
    // The pages are built only when the flight ends: none yet at 390, one at 410.
    letTimePass(390);
    EXPECT_TRUE(pages(*viewer).empty());
    letTimePass(20);
    auto built = pages(*viewer);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->imageView(), views[0]);
    EXPECT_EQ(viewer->navigationBarView(), nullptr);

    // y = 50 is above the picture, so the tap lands on the empty part of the page. "will" is
    // logged at once and "did" after the flight back.
    input.tap({160, 50});
    EXPECT_EQ(calls->log, (std::vector<std::string>{"will 1"}));
    letTimePass(400);
    EXPECT_EQ(calls->log, (std::vector<std::string>{"will 1", "did 1"}));
    EXPECT_EQ(views[0]->superview(), cell.get());
    EXPECT_EQ(views[0]->transform(), turn);
    EXPECT_RECT_NEAR(views[0]->frame(), before);
    EXPECT_TRUE(views[0]->isUserInteractionEnabled());
    EXPECT_EQ(viewer->superview(), nullptr);
    EXPECT_TRUE(root->view()->transform().isIdentity());
}

TEST_F(ImageViewerTest, TheSharedOpenerOpensTheZoomingViewer) {
    auto views = thumbnails(2);
    ImageViewerOpener::shared()->showWithImageViews({views.begin(), views.end()}, views[1]);
    letTimePass(500);
    auto viewers = inWindows([](const View& v) { return dynamic_cast<const BaseImageViewer*>(&v) != nullptr; });
    ASSERT_EQ(viewers.size(), 1u);
    // The search above has checked the dynamic type, so a static cast is enough.
    auto viewer = std::static_pointer_cast<BaseImageViewer>(viewers[0]);
    EXPECT_EQ(viewer->imgViews().size(), 2u);
    EXPECT_EQ(viewer->currentView(), views[1]);
    viewer->backBtnClicked();
    letTimePass(500);
    EXPECT_EQ(views[1]->superview(), cell.get());
}

TEST_F(ImageViewerTest, ListsWithoutImageViewsShowNothingAndAStrangerSelectsTheFirst) {
    auto viewer = View::make<BaseImageViewer>();
    viewer->delegate = calls;
    // The only entry is no image view, so nothing is left to show: the viewer does not join the
    // window and the delegate hears nothing.
    viewer->showWithImageViews({View::make<View>(Rect{0, 0, 10, 10})}, nullptr);
    letTimePass(500);
    EXPECT_EQ(viewer->superview(), nullptr);
    EXPECT_TRUE(calls->log.empty());

    auto views = thumbnails(2);
    auto stranger = View::make<ImageView>(Rect{0, 0, 5, 5});
    // The same viewer can be shown after the refused call. The plain view is filtered out, leaving
    // two pictures, and a selected view that is not in the list falls back to page 0.
    viewer->showWithImageViews({View::make<View>(), views[0], views[1]}, stranger);
    letTimePass(500);
    ASSERT_EQ(viewer->imgViews().size(), 2u);
    EXPECT_EQ(viewer->pageIndex(), 0);
    EXPECT_EQ(viewer->currentView(), views[0]);
}

TEST_F(ImageViewerTest, ADragUnderOneHundredPointsFliesBackAndALongerOneCloses) {
    struct Case {
        double dy;
        double alpha;
        double scale;
        bool closes;
    };
    // Fading and shrinking follow the distance and not its direction: alpha is 1 - 80 / 200 = 0.6
    // and scale 1 - 80 / 1000 = 0.92, while 150 gives 0.25 and 0.85. The distances lie on either
    // side of the closing limit.
    const Case cases[] = {
        {.dy = 80, .alpha = 0.6, .scale = 0.92, .closes = false},
        {.dy = -80, .alpha = 0.6, .scale = 0.92, .closes = false},
        {.dy = 150, .alpha = 0.25, .scale = 0.85, .closes = true},
        {.dy = -150, .alpha = 0.25, .scale = 0.85, .closes = true},
    };
    for (const auto& c : cases) {
        calls->log.clear();
        auto views = thumbnails(2);
        auto viewer = open(views, 1, true);
        drag(c.dy, false);
        EXPECT_NEAR(viewer->scrollView()->alpha(), c.alpha, 1e-9) << c.dy;
        const auto t = views[1]->transform();
        EXPECT_NEAR(t.a, c.scale, 1e-9) << c.dy;
        EXPECT_NEAR(t.ty, c.dy, 1e-9) << c.dy;
        // The dragged view is held in a static, shared by all viewers, so it has to be null again
        // once the drag is over.
        EXPECT_EQ(BaseImageViewer::draggedView(), views[1]);
        // The other picture is back in its cell at once.
        EXPECT_EQ(views[0]->superview(), cell.get()) << c.dy;
        input.touchUp(1, {160, 284 + c.dy});
        letTimePass(500);
        EXPECT_EQ(BaseImageViewer::draggedView(), nullptr);
        // Both outcomes log "will" as the drag starts to take the picture out; only a real close
        // adds "did". "will" alone therefore does not mean that the viewer is going away.
        if (c.closes) {
            EXPECT_EQ(calls->log, (std::vector<std::string>{"will 2", "did 2"})) << c.dy;
            EXPECT_EQ(viewer->superview(), nullptr) << c.dy;
            EXPECT_EQ(views[1]->superview(), cell.get()) << c.dy;
        } else {
            EXPECT_EQ(calls->log, (std::vector<std::string>{"will 2"})) << c.dy;
            EXPECT_EQ(viewer->superview(), window.get()) << c.dy;
            EXPECT_EQ(pages(*viewer).size(), 2u) << c.dy;
            // The neighbour, which went back to its cell during the drag, has to be in its page
            // again.
            EXPECT_EQ(views[0]->superview(), pages(*viewer)[0]->containerView().get()) << c.dy;
            EXPECT_TRUE(views[1]->transform().isIdentity()) << c.dy;
            ASSERT_NE(viewer->labelIndex(), nullptr);
            EXPECT_EQ(viewer->labelIndex()->text(), "2/2") << c.dy;
            EXPECT_EQ(viewer->navigationBarView()->superview(), viewer.get());
            viewer->backBtnClicked();
            letTimePass(500);
        }
        // The views are back in the cell by now. Without this the next case would add its
        // thumbnails on top of them, with the same tags.
        for (const auto& v : views) v->removeFromSuperview();
    }
}

TEST_F(ImageViewerTest, ASidewaysDragPagesWithoutClosing) {
    auto views = thumbnails(3);
    auto viewer = open(views, 0, true);
    input.pan({250, 284}, {40, 290}, platform::Duration(200));
    letTimePass(800);
    EXPECT_TRUE(calls->log.empty());
    EXPECT_EQ(viewer->pageIndex(), 1);
    EXPECT_EQ(viewer->currentView(), views[1]);
    EXPECT_EQ(viewer->labelIndex()->text(), "2/3");
    // Paging leaves the earlier picture in its page; it does not go back to the cell.
    EXPECT_EQ(views[0]->superview(), pages(*viewer)[0]->containerView().get());
}

TEST_F(ImageViewerTest, AZoomedPageIgnoresTheDrag) {
    auto views = thumbnails(1);
    auto viewer = open(views, 0);
    auto page = pages(*viewer).at(0);
    page->scrollView()->setZoomScale(2);
    // Makes sure the page counts as zoomed before the drag, which at 150 points would otherwise
    // close the viewer.
    ASSERT_TRUE(page->isViewing());
    drag(150, true);
    letTimePass(500);
    EXPECT_TRUE(calls->log.empty());
    EXPECT_EQ(viewer->superview(), window.get());
    EXPECT_DOUBLE_EQ(viewer->scrollView()->alpha(), 1.0);
    EXPECT_EQ(views[0]->transform().a, 1.0);
}

TEST_F(ImageViewerTest, TheBarDeletesThePageAndTheLastDeleteCloses) {
    struct Case {
        int count;
        size_t selected;
        int64_t deletedIndex;
        std::string label;  // "" when the viewer closed
        int64_t shownTag;
    };
    // The next picture takes the place of the deleted one: deleting index 1 of three shows tag 3
    // at "2/2". When there is no next one, the viewer steps back: deleting index 2 of three shows
    // tag 2. With a single picture nothing is left and the viewer closes.
    const Case cases[] = {
        {.count = 3, .selected = 2, .deletedIndex = 2, .label = "2/2", .shownTag = 2},
        {.count = 3, .selected = 0, .deletedIndex = 0, .label = "1/2", .shownTag = 2},
        {.count = 3, .selected = 1, .deletedIndex = 1, .label = "2/2", .shownTag = 3},
        {.count = 2, .selected = 1, .deletedIndex = 1, .label = "1/1", .shownTag = 1},
        {.count = 1, .selected = 0, .deletedIndex = 0, .label = "", .shownTag = 0},
    };
    for (const auto& c : cases) {
        calls->log.clear();
        auto views = thumbnails(c.count);
        auto viewer = open(views, c.selected, true);
        const auto deleted = views[c.selected];
        char expected[16];
        std::snprintf(expected, sizeof expected, "%zu/%d", c.selected + 1, c.count);
        ASSERT_EQ(viewer->labelIndex()->text(), expected);
        auto del = viewer->navigationBarView()->subviews().back();
        ASSERT_TRUE(tap(*del));
        letTimePass(600);
        const std::string deleteCall = "delete " + std::to_string(c.deletedIndex);
        EXPECT_EQ(deleted->superview(), nullptr) << c.count << "/" << c.selected;
        if (c.label.empty()) {
            // Closing by deletion skips "will", and "did" comes with no view, since there is no
            // picture to fly back.
            EXPECT_EQ(calls->log, (std::vector<std::string>{deleteCall, "did none"}));
            EXPECT_EQ(viewer->superview(), nullptr);
        } else {
            EXPECT_EQ(calls->log, (std::vector<std::string>{deleteCall})) << c.count << "/" << c.selected;
            EXPECT_EQ(viewer->labelIndex()->text(), c.label) << c.count << "/" << c.selected;
            ASSERT_NE(viewer->currentView(), nullptr);
            EXPECT_EQ(viewer->currentView()->tag(), c.shownTag) << c.count << "/" << c.selected;
            EXPECT_EQ(pages(*viewer).size(), static_cast<size_t>(c.count - 1));
            viewer->backBtnClicked();
            letTimePass(500);
        }
        for (const auto& v : views) v->removeFromSuperview();
    }
}

TEST_F(ImageViewerTest, APageRefitsWhenItsPictureChangesAndZoomsAtLeastToThePicturesSize) {
    auto views = thumbnails(1);
    auto viewer = open(views, 0);
    auto page = pages(*viewer).at(0);
    EXPECT_RECT_NEAR(views[0]->frame(), (Rect{0, 0, 320, 320.0 * 80 / 120}));
    // At rest the picture is 213.33 high, so a zoom of 568 / 213.33 = 2.6625 makes it fill the
    // height.
    EXPECT_DOUBLE_EQ(page->scrollView()->maximumZoomScale(), 1.0 * 568 / (320.0 * 80 / 120));

    // A download finishing: a tall picture, then one ten page widths wide.
    views[0]->setImage(solidImage({100, 400}, Color::red()));
    // A 100 x 400 picture is limited by the height: 568 high makes it 142 wide, and (320 - 142) /
    // 2 = 89 centres its container. No new page is opened for this.
    EXPECT_RECT_NEAR(views[0]->frame(), (Rect{0, 0, 142, 568}));
    EXPECT_DOUBLE_EQ(page->scrollView()->zoomScale(), 1.0);
    EXPECT_RECT_NEAR(page->containerView()->frame(), (Rect{89, 0, 142, 568}));
    views[0]->setImage(solidImage({3200, 100}, Color::red()));
    // 3200 / 320 = 10, so the picture can be zoomed to its own size.
    EXPECT_GE(page->scrollView()->maximumZoomScale(), 10.0);
    EXPECT_FALSE(page->isViewing());

    // A picture-less view keeps the page's own size and a zoom of at least 1.
    views[0]->setImage(nullptr);
    EXPECT_RECT_NEAR(views[0]->frame(), (Rect{0, 0, 320, 568}));
    EXPECT_GE(page->scrollView()->maximumZoomScale(), 1.0);
}

TEST_F(ImageViewerTest, PlaceRecordsGoWithTheirViewAndKeepNoScreenAlive) {
    auto views = thumbnails(2);
    auto viewer = open(views, 0);
    viewer->backBtnClicked();
    letTimePass(500);
    auto record = BaseViewState::viewStateForView(*views[0]);
    // The record refers to the cell weakly, hence the lock().
    EXPECT_EQ(record->superview.lock(), cell);
    EXPECT_RECT_NEAR(record->frame, (Rect{10, 20, 60, 40}));
    EXPECT_TRUE(record->userInteratctionEnabled);
    // The same record on every call; another view has its own.
    EXPECT_EQ(BaseViewState::viewStateForView(*views[0]), record);
    EXPECT_NE(BaseViewState::viewStateForView(*views[1]), record);

    std::weak_ptr<View> screen = cell;
    std::weak_ptr<BaseViewState> weakRecord = record;
    // The test's own strong reference has to go first, or the last check could not succeed.
    record.reset();
    // With the cell out of the root view and the test's pointer reset, it must die although the
    // records still exist. The records themselves go only when the pictures do, after the viewer
    // and the list are released.
    cell->removeFromSuperview();
    cell.reset();
    EXPECT_TRUE(screen.expired());
    viewer.reset();
    views.clear();
    EXPECT_TRUE(weakRecord.expired());
}

TEST_F(ImageViewerTest, TheSavingEditionOffersToSaveByALongPressAndClosesByATapOnThePicture) {
    // Set before the viewer opens, so that the viewer is set up under this name.
    platform::Bundle::main().overrideInfo("CFBundleName", "QuvOrvin");
    auto views = thumbnails(1);
    auto viewer = open(views, 0);
    ASSERT_NE(viewer->tapGesture(), nullptr);
    EXPECT_TRUE(views[0]->isUserInteractionEnabled());
    input.longPress({160, 284});
    letTimePass(500);
    auto offers = inWindows([](const View& v) { return dynamic_cast<const TextCopyImgSaveView*>(&v) != nullptr; });
    ASSERT_EQ(offers.size(), 1u);
    // Closes the offer, so that the next tap goes to the picture.
    static_cast<TextCopyImgSaveView&>(*offers[0]).tapCover();
    letTimePass(500);

    // The middle of the screen lies on the picture itself, unlike the tap at y = 50 in the first
    // test.
    input.tap({160, 284});
    letTimePass(500);
    EXPECT_EQ(calls->log, (std::vector<std::string>{"will 1", "did 1"}));
    // The picture's own tap went with the viewer; the touch flag is the cell's again.
    EXPECT_TRUE(views[0]->isUserInteractionEnabled());
    for (const auto& r : views[0]->gestureRecognizers())
        EXPECT_EQ(dynamic_cast<TapGestureRecognizer*>(r.get()), nullptr);
}

}  // namespace
}  // namespace quv::test
