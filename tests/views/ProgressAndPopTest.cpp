// The drop-down title and pop view, the loading overlay, the separator line
// and the animated refresh controls with their edition pictures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "helpers/UIImageCategory.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "tests/support/EditionRows.h"
#include "tests/views/ViewsFixture.h"
#include "views/alerts/TzPopView.h"
#include "views/bars/TzNavigationDropDownView.h"
#include "views/progress/LoadingIndicatorView.h"
#include "views/progress/MJAnimationHeader.h"
#include "views/progress/RefreshLook.h"

using namespace platform::ui;

namespace {

// Checks the app's own title bar, pop view, loading overlay, separator line and refresh controls
// by their frames, pictures and callbacks. Touch tests put a view in the fixture's window, tap it
// and let time pass before reading the outcome of an animation. The header tests go another way:
// they set the main bundle's CFBundleName to an edition, build a header and look at the pictures
// it chose for each state. That name is shared by the whole process, so the order matters: first
// the name, then the header, and the default again at the end.
class ProgressAndPop : public quv::test::ViewsTest {
protected:
    // The overridden bundle name would otherwise carry over into the tests that run next. It is
    // put back even when a test stops early at a failed ASSERT.
    void TearDown() override {
        platform::Bundle::main().overrideInfo("CFBundleName", "QuvTarsel");
        ViewsTest::TearDown();
    }
};

// Records the flag of each click, so a test can check the values, their order and that no extra
// call was made.
class DropDownLog : public quv::TzNavigationDropDownViewDelegate {
public:
    void TzNavigationDropDownViewClicked(quv::TzNavigationDropDownView&, bool isUp) override { flags.push_back(isUp); }
    std::vector<bool> flags;
};

TEST_F(ProgressAndPop, DropDownTitleCutsLongTitlesAndFlipsItsArrow) {
    auto up = Image::placeholder({10, 10}, "arrow_up"), down = Image::placeholder({10, 10}, "arrow_down");
    // Sixty wide letters make sure that the title is wider than the 210 points it may take (320 -
    // 110), whatever the exact font metrics.
    std::string title(60, 'W');
    title.append("班级动态");
    auto view = View::make<quv::TzNavigationDropDownView>(Rect{40, 0, 240, 44}, title, up, down);
    // At most the screen's width less 110; the arrow stays right of the cut label.
    EXPECT_EQ(view->titleLabel()->frame(), (Rect{(240 - 20 - 210) / 2.0, 0, 210, 44}));
    EXPECT_EQ(view->titleLabel()->lineBreakMode(), LineBreakMode::TruncateMiddle);
    // Label and arrow together take 210 + 20 = 230 of the 240 points and are centred as a pair, so
    // the label starts at 5 and the arrow at 215.
    EXPECT_EQ(view->iconButton()->frame(), (Rect{view->titleLabel()->frame().maxX(), 0, 20, 44}));
    // The view starts selected and shows the down picture in that state.
    EXPECT_TRUE(view->iconButton()->isSelected());
    EXPECT_EQ(view->iconButton()->currentImage(), down);

    auto log = std::make_shared<DropDownLog>();
    view->delegate = log;
    window->addSubview(view);
    ASSERT_TRUE(tap(*view));
    ASSERT_TRUE(tap(*view));
    // Each tap flips the state before reporting it: from the initial true the first tap gives
    // false, the second true again.
    EXPECT_EQ(log->flags, (std::vector<bool>{false, true}));
    // Setting the arrow in code changes the picture without calling the delegate, so the log stays
    // at two entries. False goes with the up picture.
    view->setIconUp(false);
    EXPECT_EQ(log->flags.size(), 2u);
    EXPECT_EQ(view->iconButton()->currentImage(), up);
}

class Presented : public quv::TzPopViewDelegate {
public:
    void popupControllerDidPresent(quv::TzPopView&) override { ++count; }
    int count = 0;
};

TEST_F(ProgressAndPop, PopViewSlidesUpAndClosesByItsBlocks) {
    auto pop = quv::TzPopView::make("新版本", "更新内容", true);
    // Made, it already dims the key window with the box below the screen.
    EXPECT_EQ(pop->superview(), window.get());
    EXPECT_EQ(pop->frame(), (Rect{0, 0, 320, 568}));
    // The box is 25 points in from either side, 320 - 50 = 270 wide, and waits at y 568, just
    // under the lower screen edge.
    EXPECT_EQ(pop->contentView()->frame(), (Rect{25, 568, 270, 368}));
    EXPECT_EQ(pop->contentTextView()->frame(), (Rect{10, 46, 250, 268}));
    // The two 95-point buttons leave 80 points, split into three equal gaps of about 26.67. The
    // fraction is why the button frames are compared with a tolerance.
    const double gap = (270 - 190) / 3.0;
    EXPECT_RECT_NEAR(pop->cancleButton()->frame(), (Rect{gap, 323.5, 95, 35}));
    EXPECT_RECT_NEAR(pop->confirmButton()->frame(), (Rect{gap + 95 + gap, 323.5, 95, 35}));
    auto presented = std::make_shared<Presented>();
    pop->delegate = presented;

    int confirms = 0;
    bool allow = false;
    // The block reads allow by reference, so the test can change the answer between two taps on
    // the same button.
    pop->confirmBlock = [&] {
        ++confirms;
        return allow;
    };
    int cancels = 0;
    pop->cancelBlock = [&] { ++cancels; };
    pop->show();
    // The delegate hears of the presentation once the box has slid in, not when show() is called.
    EXPECT_EQ(presented->count, 0);
    letTimePass();
    EXPECT_EQ(presented->count, 1);
    // At rest the 368-point box runs from 100 to 468, which leaves 100 points free above and
    // below.
    EXPECT_EQ(pop->contentView()->frame().y(), 100);
    // A confirm block that answers NO keeps the box up.
    ASSERT_TRUE(tap(*pop->confirmButton()));
    letTimePass();
    EXPECT_EQ(confirms, 1);
    EXPECT_TRUE(onScreen(pop.get()));
    allow = true;
    ASSERT_TRUE(tap(*pop->confirmButton()));
    letTimePass();
    EXPECT_EQ(confirms, 2);
    EXPECT_FALSE(onScreen(pop.get()));
    // Closing by the confirm button must not run the cancel block as well.
    EXPECT_EQ(cancels, 0);

    auto other = quv::TzPopView::make("t", "c", true);
    // The cancel block returns nothing, so unlike the confirm block it has no way to keep the box
    // up.
    other->cancelBlock = [&] { ++cancels; };
    other->show();
    letTimePass();
    ASSERT_TRUE(tap(*other->cancleButton()));
    letTimePass();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(onScreen(other.get()));
}

TEST_F(ProgressAndPop, PopViewWithoutCancelCentresConfirmAndNeedsItsBlock) {
    auto pop = quv::TzPopView::make("t", "c", false);
    EXPECT_EQ(pop->cancleButton(), nullptr);
    EXPECT_EQ(pop->confirmButton()->frame().x(), (270 - 95) / 2.0);
    pop->show();
    letTimePass();
    ASSERT_TRUE(tap(*pop->confirmButton()));  // no confirm block: stays
    letTimePass();
    EXPECT_TRUE(onScreen(pop.get()));
    // With neither a cancel button nor a confirm block the taps cannot close this box, so the test
    // takes it out of the window itself.
    pop->removeFromSuperview();
}

TEST_F(ProgressAndPop, LoadingOverlayLayoutAndDoneState) {
    auto overlay = View::make<quv::LoadingIndicatorView>();
    // Made without a frame, the overlay takes the size of the screen.
    EXPECT_EQ(overlay->frame(), (Rect{0, 0, 320, 568}));
    auto box = overlay->viewWithTag(quv::LoadingIndicatorView::kBoxTag);
    ASSERT_NE(box, nullptr);
    // The 100-point box is centred: (320 - 100) / 2 = 110 and (568 - 100) / 2 = 234.
    EXPECT_EQ(box->frame(), (Rect{110, 234, 100, 100}));
    EXPECT_EQ(overlay->subviews().size(), 2u);
    // The dimming view comes first among the subviews, so it is drawn behind the box.
    EXPECT_TRUE(*overlay->subviews()[0]->backgroundColor() == Color::withWhite(0, 0.2));
    auto label = std::dynamic_pointer_cast<Label>(box->viewWithTag(quv::LoadingIndicatorView::kLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "加载中...");
    EXPECT_EQ(label->frame(), (Rect{0, 55, 100, 40}));
    ASSERT_NE(box->viewWithTag(quv::LoadingIndicatorView::kSpinnerTag), nullptr);

    overlay->setLoadTitle("通讯录正在初始化，请耐心等待...");
    EXPECT_EQ(label->text(), "通讯录正在初始化，请耐心等待...");
    // Finishing removes the spinner, changes the text and adds a picture in one call, with no time
    // to pass in between.
    overlay->doneLoading();
    EXPECT_EQ(box->viewWithTag(quv::LoadingIndicatorView::kSpinnerTag), nullptr);
    EXPECT_EQ(label->text(), "处理完毕");
    // The picture is added last, which is why it is found at the end of the box's subviews.
    auto done = std::dynamic_pointer_cast<ImageView>(box->subviews().back());
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->frame(), (Rect{0, -10, 100, 100}));
    ASSERT_NE(done->image(), nullptr);
    EXPECT_FALSE(done->image()->isPlaceholder());
    overlay->setLoadTitle("再次加载");
    EXPECT_EQ(label->text(), "再次加载");

    // Over a screen it takes every touch.
    int taps = 0;
    auto below = View::make<Button>(Rect{0, 0, 320, 568});
    below->addAction(TouchUpInside, [&](Control&) { ++taps; });
    window->addSubview(below);
    window->addSubview(overlay);
    // One tap lands on the dimmed area, the other on the box. The button below covers the whole
    // screen and would count both if they got through.
    input.tap(Point{20, 20});
    input.tap(Point{160, 284});
    EXPECT_EQ(taps, 0);
}

// The square case settles the tie: with equal sides the line is horizontal.
TEST_F(ProgressAndPop, SeparatorLineRunsAlongTheLongerSide) {
    struct Case {
        Size size;
        bool horizontal;
    } cases[] = {{.size = {20, 20}, .horizontal = true},
                 {.size = {40, 4}, .horizontal = true},
                 {.size = {4, 40}, .horizontal = false}};
    for (const auto& c : cases) {
        auto line = View::make<quv::RealLineView>(Rect{{0, 0}, c.size}, Color::red());
        auto shot = render::snapshot(*line, 2);
        // The snapshot has two pixels per point, so the width in points used as a pixel index is
        // the middle of the top edge: 20 points make 40 pixels, and pixel 20 is halfway. The left
        // edge is probed the same way with the height.
        Color alongTop = shot->pixel(static_cast<int>(c.size.width), 0);
        Color alongLeft = shot->pixel(0, static_cast<int>(c.size.height));
        EXPECT_EQ(alongTop.a > 0, c.horizontal) << c.size.width << "x" << c.size.height;
        EXPECT_EQ(alongLeft.a > 0, !c.horizontal) << c.size.width << "x" << c.size.height;
    }
}

TEST_F(ProgressAndPop, HeaderPictureNamesByEdition) {
    struct Case {
        const char* edition;
        std::string first, last;
        size_t count;
    } cases[] = {
        {.edition = "QuvTarsel", .first = "Refresh.pics/tl_01", .last = "Refresh.pics/tl_05", .count = 5},
        {.edition = "QuvPomra", .first = "Refresh.pics/km_01", .last = "Refresh.pics/km_05", .count = 5},
        {.edition = "QuvKesmar", .first = "Refresh.pics/km_01", .last = "Refresh.pics/km_05", .count = 5},
        {.edition = "QuvSorvik", .first = "Refresh.pics/km_01", .last = "Refresh.pics/km_05", .count = 5},
        {.edition = "QuvWendaro", .first = "Refresh.pics/wd_01", .last = "Refresh.pics/wd_05", .count = 5},
        {.edition = "QuvWendaroProvince", .first = "Refresh.pics/wd_01", .last = "Refresh.pics/wd_05", .count = 5},
        {.edition = "QuvLunvar", .first = "Refresh.pics/lunvar_01", .last = "Refresh.pics/lunvar_04", .count = 4},
        {.edition = "QuvOrvin", .first = "Refresh.pics/others_01", .last = "Refresh.pics/others_04", .count = 4},
        {.edition = "PennarollForKm", .first = "Refresh.pics/others_01", .last = "Refresh.pics/others_04", .count = 4},
    };
    for (const auto& c : cases) {
        // The names depend on the edition passed in, so this test needs no change to the bundle
        // name.
        auto names = quv::MJAnimationHeader::pictureNames(c.edition);
        // An ASSERT is needed here because front() and back() on an empty list are undefined.
        ASSERT_EQ(names.size(), c.count) << c.edition;
        EXPECT_EQ(names.front(), c.first) << c.edition;
        EXPECT_EQ(names.back(), c.last) << c.edition;
    }
}

TEST_F(ProgressAndPop, HeaderSeriesIsTheEditionsOwnInEveryState) {
    struct Case {
        const char* edition;
        size_t count;
        std::string firstFile;  // "" when the edition's bundles hold none
    } cases[] = {
        {.edition = "QuvTarsel",
         .count = 5,
         .firstFile = "ResourcesForQuvTarsel.bundle/default.theme/Refresh.pics/tl_01@2x.png"},
        {.edition = "QuvPomra",
         .count = 5,
         .firstFile = "ResourcesForQuvPomra.bundle/default.theme/Refresh.pics/km_01@2x.png"},
        // Its series comes from the common bundle.
        {.edition = "QuvKesmar",
         .count = 5,
         .firstFile = "ResourcesForCommon.bundle/default.theme/Refresh.pics/km_01@2x.png"},
    };
    for (const auto& c : cases) {
        // The header picks its series while it is made, so the name must be set before the next
        // line.
        platform::Bundle::main().overrideInfo("CFBundleName", c.edition);
        auto header = quv::MJAnimationHeader::headerWithRefreshingBlock({});
        for (auto state : {RefreshState::Idle, RefreshState::Pulling, RefreshState::Refreshing}) {
            auto series = header->pictures().imagesForState(state);
            ASSERT_EQ(series.size(), c.count) << c.edition;
            EXPECT_EQ(header->pictures().durationForState(state), platform::Duration(1500)) << c.edition;
            if (c.count == 0) continue;
            std::string path = quv::UIImageCategory::pathForResource(series.front());
            // Only the end of the path is compared, since the folders before the bundle depend on
            // where the resources lie.
            EXPECT_TRUE(path.ends_with(c.firstFile)) << path;
        }
    }
}

// Each row of the header's look on its edition's header: its series, in every state.
TEST_F(ProgressAndPop, EveryRefreshLookShowsOnItsEditionsHeader) {
    for (const auto& [edition, row] : quv::test::editionRows(quv::RefreshLook::table())) {
        const quv::RefreshLook& look = *row;
        // Failures inside the loops then name the edition they belong to.
        SCOPED_TRACE(edition);
        platform::Bundle::main().overrideInfo("CFBundleName", edition);
        auto header = quv::MJAnimationHeader::headerWithRefreshingBlock({});
        for (auto state : {RefreshState::Idle, RefreshState::Pulling, RefreshState::Refreshing}) {
            auto series = header->pictures().imagesForState(state);
            ASSERT_EQ(series.size(), static_cast<size_t>(look.count));
            for (size_t i = 0; i < series.size(); ++i) {
                const std::string path = quv::UIImageCategory::pathForResource(series[i]);
                // Pictures count from 1, hence i + 1. The number is appended without padding, so
                // the zero in a file name such as tl_01 has to come from look.series.
                EXPECT_NE(path.find(look.series + std::to_string(i + 1) + "@2x.png"), std::string::npos) << path;
            }
        }
    }
}

TEST_F(ProgressAndPop, FooterSeriesUseTheSharedLoadingPictures) {
    auto footer = quv::MJAnimationFooter::footerWithRefreshingBlock({});
    auto loading = footer->pictures().imagesForState(RefreshState::Refreshing);
    ASSERT_EQ(loading.size(), 3u);
    EXPECT_EQ(loading[0]->name(), "dropdown_loading_01");
    EXPECT_EQ(loading[2]->name(), "dropdown_loading_03");
    EXPECT_TRUE(footer->pictures().imagesForState(RefreshState::Idle).empty());
    // No duration is stored for this series, which differs from one stored as zero.
    EXPECT_EQ(footer->pictures().durationForState(RefreshState::Refreshing), std::nullopt);

    auto bottom = quv::MJAnimationFooterInBottom::footerWithRefreshingBlock({});
    auto idle = bottom->pictures().imagesForState(RefreshState::Idle);
    ASSERT_EQ(idle.size(), 60u);
    EXPECT_EQ(idle[0]->name(), "dropdown_anim__0001");
    // The number follows a fixed run of three zeros without padding, so names get longer: 1 gives
    // 0001, 10 gives 00010 and 60 gives 00060.
    EXPECT_EQ(idle[9]->name(), "dropdown_anim__00010");
    EXPECT_EQ(idle[59]->name(), "dropdown_anim__00060");
    // The bottom footer uses its 60 pictures when idle and the three loading pictures in both of
    // these states.
    for (auto state : {RefreshState::Pulling, RefreshState::Refreshing}) {
        auto series = bottom->pictures().imagesForState(state);
        ASSERT_EQ(series.size(), 3u);
        EXPECT_EQ(series[1]->name(), "dropdown_loading_02");
    }
    // No duration given: a tenth of a second per picture once running.
    bottom->beginRefreshing();
    EXPECT_EQ(bottom->gifView()->animationDuration, platform::Duration(300));
}

}  // namespace
