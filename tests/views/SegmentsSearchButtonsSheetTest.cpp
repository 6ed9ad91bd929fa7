// The segmented control, the search bar, the buttons of the shared views and
// the sliding action sheet.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "tests/views/ViewsFixture.h"
#include "views/alerts/WeChatActionSheet.h"
#include "views/bars/QuvSearchBar.h"
#include "views/bars/RSSegmentedControl.h"
#include "views/buttons/Buttons.h"

using namespace platform::ui;

namespace {

// Drives the views as a user would: each test builds a view, puts it in the fixture's window where
// touches are needed, sends taps, drags or typed text, and then checks frames, colours and
// callbacks. Small recorder classes stand in as delegates and targets and store what they are
// told, so a test can compare a whole sequence and not just the last event. letTimePass()
// separates what happens inside a touch from what happens after an animation or on a later turn,
// so moving one of those calls changes what a test proves. The sheet tests also need the root view
// controller that their own SetUp installs.
class Picks : public quv::RSSegmentedControlDelegate {
public:
    void segmentDidSelect(int64_t index) override { picked.push_back(index); }
    std::vector<int64_t> picked;
};

class SegmentsAndSearch : public quv::test::ViewsTest {};

TEST_F(SegmentsAndSearch, SegmentedControlReportsOnlyNewChoices) {
    auto control = View::make<quv::RSSegmentedControl>(Rect{0, 20, 200, 38});
    control->setTitlesArray({"班级圈", "兴趣圈"});
    auto picks = std::make_shared<Picks>();
    control->delegate = picks;
    window->addSubview(control);
    // The row is divided evenly: 200 points over two titles gives 100 each, so the second segment
    // starts at x 100. Tags are 1000 plus the index, hence 1001 here.
    ASSERT_EQ(control->segments().size(), 2u);
    EXPECT_EQ(control->segments()[1]->frame(), (Rect{100, 0, 100, 38}));
    EXPECT_EQ(control->segments()[1]->tag(), 1001);
    // The bar is inset 15 points on both sides of a segment, 100 - 30 = 70 wide, and its 3 points
    // end on the control's bottom edge, 35 + 3 = 38.
    EXPECT_EQ(control->indicator()->frame(), (Rect{15, 35, 70, 3}));
    EXPECT_TRUE(control->segments()[0]->currentTitleColor() == Color::withRGB255(106, 106, 106));
    // The bar already lies under segment 0, yet nothing is selected. That is why the first tap on
    // segment 0 still counts as a new choice below.
    EXPECT_FALSE(control->segments()[0]->isSelected());

    // The first touch on the first segment reports 0 and leaves the bar; a second reports nothing.
    ASSERT_TRUE(tap(*control->segments()[0]));
    ASSERT_TRUE(tap(*control->segments()[0]));
    EXPECT_EQ(picks->picked, (std::vector<int64_t>{0}));
    letTimePass();
    EXPECT_EQ(control->indicator()->frame().x(), 15);
    // Colours set after the titles show from the next touch on.
    control->didSelectedColor = Color::red();
    // Segment 0 was chosen before the colour changed, and assigning the colour does not repaint
    // it.
    EXPECT_TRUE(control->segments()[0]->currentTitleColor() == Color::withRGB255(106, 106, 106));
    ASSERT_TRUE(tap(*control->segments()[1]));
    EXPECT_EQ(picks->picked, (std::vector<int64_t>{0, 1}));
    EXPECT_TRUE(control->segments()[1]->currentTitleColor() == Color::red());
    letTimePass();
    // The second segment's x of 100 plus the inset of 15.
    EXPECT_EQ(control->indicator()->frame().x(), 115);
}

TEST_F(SegmentsAndSearch, SecondTitleListReplacesTheRowAndNoDelegateIsNoCrash) {
    auto control = View::make<quv::RSSegmentedControl>(Rect{0, 20, 300, 38});
    control->setTitlesArray({"一", "二"});
    control->setTitlesArray({"甲", "乙", "丙"});
    // Were the second list appended to the first, there would be five segments here; the old row
    // has to be removed before the new one is built.
    EXPECT_EQ(control->subviews().size(), 4u);  // three segments and one bar
    EXPECT_EQ(control->segments().size(), 3u);
    window->addSubview(control);
    // The control is tapped with its delegate unset, so the report has to be skipped while the
    // selection itself still takes place.
    ASSERT_TRUE(tap(*control->segments()[2]));  // no delegate set
    EXPECT_TRUE(control->segments()[2]->isSelected());
}

// The smallest table source that gives the search something to show: one row in whatever section
// is asked for, with a fresh blank cell for it.
class Results : public TableViewDataSource, public TableViewDelegate {
public:
    long numberOfRowsInSection(TableView&, long) override { return 1; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override {
        return View::make<TableViewCell>(TableViewCellStyle::Default, "r");
    }
};

// Derives from no delegate class, because the search bar takes a target object together with a
// pointer to one of its methods. It counts calls, so an end reported twice shows as 2.
class EndOfSearch {
public:
    void ended() { ++count; }
    int count = 0;
};

TEST_F(SegmentsAndSearch, SearchBarRetitlesCancelAndEndsOneTurnLater) {
    struct Case {
        int32_t style;
        std::string cancelTitle;
    } cases[] = {{0, "完成"}, {1, "取消"}};
    // Each pass builds its own host, bar and target, so the count starts at zero and the style of
    // one case cannot carry over to the next.
    for (const auto& c : cases) {
        auto host = std::make_shared<ViewController>();
        window->setRootViewController(host);
        auto bar = View::make<quv::QuvSearchBar>(Rect{0, 0, 320, 44});
        // The style is in place before the search starts, since the cancel title is read as soon
        // as the search has begun.
        bar->tsearchBarStyle = c.style;
        bar->searchDisplayContentViewController = host;
        auto results = std::make_shared<Results>();
        bar->setSearchTableViewDelegate(results);
        auto end = std::make_shared<EndOfSearch>();
        bar->addEndSearchTarget(end, &EndOfSearch::ended);
        host->view()->addSubview(bar);
        window->layoutIfNeeded();
        ASSERT_NE(bar->searchDisplay(), nullptr);
        EXPECT_EQ(bar->placeholder(), "搜索");
        EXPECT_NE(bar->searchFieldBackgroundImage(), nullptr);

        // The search starts from a touch in the text field and not from setActive(true), so this
        // also covers the path from the field to the cancel button.
        ASSERT_TRUE(tap(*bar->textField()));
        EXPECT_TRUE(bar->showsCancelButton());
        EXPECT_EQ(bar->cancelButton()->currentTitle(), c.cancelTitle);
        input.type("北");
        EXPECT_TRUE(bar->searchDisplay()->isShowingResults());
        window->layoutIfNeeded();
        bool endedInside = false;
        // The action waits for the next turn: not run while the will-end callback runs.
        bar->searchDisplay()->setActive(false);
        // Read before any time passes. After letTimePass() a call made inside setActive(false)
        // would look the same as one made on the next turn.
        endedInside = end->count > 0;
        EXPECT_FALSE(endedInside);
        letTimePass();
        // Exactly one call: 0 would mean the waiting action was lost, 2 that it was queued twice.
        EXPECT_EQ(end->count, 1);
    }
}

// Here the search ends through the cancel button, with neither an end target nor a results
// delegate set. The later turn must cope with having nothing to call and still leave the search
// inactive.
TEST_F(SegmentsAndSearch, EndingWithoutATargetDoesNothing) {
    auto host = std::make_shared<ViewController>();
    window->setRootViewController(host);
    auto bar = View::make<quv::QuvSearchBar>(Rect{0, 0, 320, 44});
    bar->searchDisplayContentViewController = host;
    host->view()->addSubview(bar);
    window->layoutIfNeeded();
    ASSERT_TRUE(tap(*bar->textField()));
    window->layoutIfNeeded();
    ASSERT_TRUE(tap(*bar->cancelButton()));
    letTimePass();
    EXPECT_FALSE(bar->searchDisplay()->isActive());
}

// ---- Buttons ----

class SharedButtons : public quv::test::ViewsTest {};

TEST_F(SharedButtons, IconTextButtonLayoutAndPressedLook) {
    auto plain = View::make<quv::QuvIconTextButton>(Rect{0, 0, 150, 50}, "打电话", "");
    // The icon keeps a margin of 10 above and below in a button 50 high, which leaves a square of
    // 30.
    EXPECT_EQ(plain->iconImgView()->frame(), (Rect{10, 10, 30, 30}));
    EXPECT_EQ(plain->topTitleLabel()->center().y, 25);  // no subtitle: centred
    EXPECT_EQ(plain->subTitleLabel(), nullptr);
    auto two = View::make<quv::QuvIconTextButton>(Rect{0, 0, 150, 50}, "发消息", "免费");
    // The text starts 10 points after the icon, 10 + 30 + 10 = 50. With a subtitle the title moves
    // up to y 8 and ends at 28, and the subtitle follows one point lower at 29.
    EXPECT_EQ(two->topTitleLabel()->frame(), (Rect{50, 8, 110, 20}));
    EXPECT_EQ(two->subTitleLabel()->frame(), (Rect{50, 29, 110, 20}));

    // Without a theme colour the first touch turns it white.
    window->addSubview(plain);
    // The press and the release are sent apart so that the pressed look can be read between them.
    // The button lies at the window's origin, so {75, 25} is its centre.
    input.touchDown(1, {75, 25});
    EXPECT_TRUE(plain->isPressedLook());
    EXPECT_TRUE(*plain->themeColor() == Color::white());
    EXPECT_TRUE(plain->topTitleLabel()->textColor() == Color::lightGray());
    input.touchUp(1, {75, 25});
    EXPECT_FALSE(plain->isPressedLook());
    EXPECT_TRUE(plain->topTitleLabel()->textColor() == Color::white());
    // A touch changes the look for as long as it lasts; it does not switch the selected state.
    EXPECT_FALSE(plain->isSelected());

    // The icon is tinted only when the theme colour comes after it.
    auto icon = Image::drawn({20, 20}, 2, [](cairo_t*) {});
    two->iconImgView()->setImage(icon);
    // Images are compared by pointer. An image set while there is no theme colour is kept as the
    // same object, while setThemeColor() puts a tinted one in its place.
    EXPECT_EQ(two->iconImgView()->image(), icon);
    two->setThemeColor(Color::blue());
    EXPECT_NE(two->iconImgView()->image(), icon);
    EXPECT_TRUE(two->layer().borderColor() == Color::blue());
    two->setEnabled(false);
    EXPECT_TRUE(two->subTitleLabel()->textColor() == Color::lightGray());

    plain->setCenterForOnlyTopTitle();
    // The title's width depends on the font, so the expected places are worked out from the
    // frames. With a title 50 wide the group is 30 + 10 + 50 = 90, the icon goes to (150 - 90) / 2
    // = 30 and the title to 70.
    const double group = plain->topTitleLabel()->frame().maxX() - plain->iconImgView()->frame().x();
    EXPECT_DOUBLE_EQ(plain->iconImgView()->frame().x(), (150 - group) / 2);
    EXPECT_DOUBLE_EQ(plain->topTitleLabel()->frame().x(), plain->iconImgView()->frame().maxX() + 10);
}

TEST_F(SharedButtons, FloatingButtonFollowsADragAndSnapsToAnEdge) {
    struct Case {
        Rect frame;
        Rect snapped;
    } cases[] = {
        {.frame = {100, 250, 50, 50}, .snapped = {5, 250, 50, 50}},    // left half, mid height
        {.frame = {200, 250, 50, 50}, .snapped = {265, 250, 50, 50}},  // right half
        {.frame = {135, 250, 50, 50}, .snapped = {265, 250, 50, 50}},  // a tie goes right
        {.frame = {100, 30, 50, 50}, .snapped = {100, 5, 50, 50}},     // near the top
        {.frame = {2, 30, 50, 50}, .snapped = {5, 5, 50, 50}},
        {.frame = {100, 480, 50, 50}, .snapped = {100, 513, 50, 50}},  // near the bottom
    };
    // The snapping rule is static and can be checked without a view. On a 320 x 568 area the
    // margin is 5: the right edge gives 320 - 50 - 5 = 265 and the bottom 568 - 50 - 5 = 513. At
    // mid height the button's centre picks the side, so x 135 has its centre at 160, the tie. Near
    // the top or bottom y snaps and x is kept, except that 2 is raised to 5.
    for (const auto& c : cases) {
        EXPECT_EQ(quv::UIButtonNM::snappedFrame(c.frame, {320, 568}), c.snapped);
    }
    auto button = View::make<quv::UIButtonNM>(Rect{250, 250, 50, 50});
    button->setDragEnable(true);
    button->setAdsorbEnable(true);
    int taps = 0;
    button->addAction(TouchUpInside, [&](Control&) { ++taps; });
    window->addSubview(button);
    // A plain tap must do both things: reach the action and move the button from x 250 to the
    // right edge at 265.
    input.tap(Point{275, 275});
    letTimePass();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->frame(), (Rect{265, 250, 50, 50}));  // snapped to its nearer edge
    // The finger moves by -200 and +25, which takes the frame from {265, 250} to {65, 275}. Its
    // centre at x 90 is in the left half, so x becomes 5 while y stays at 275.
    input.pan({290, 275}, {90, 300});
    letTimePass();
    EXPECT_EQ(taps, 1);  // a drag is no tap
    EXPECT_EQ(button->frame(), (Rect{5, 275, 50, 50}));
}

TEST_F(SharedButtons, VerticalTabAndRoundButtons) {
    auto vertical = View::make<quv::UIButtonVertical>(Rect{0, 0, 80, 80});
    vertical->padForIconAndTitle = 6;
    vertical->setImage(Image::placeholder({30, 30}));
    vertical->setTitle("相册");
    vertical->layoutIfNeeded();
    // The icon touches the top edge, so its centre is at 30 / 2 = 15. The title comes after the
    // icon and the padding, 30 + 6 = 36, and takes the full width.
    EXPECT_EQ(vertical->imageView()->center(), (Point{40, 15}));
    EXPECT_EQ(vertical->titleLabel()->frame().y(), 36);
    EXPECT_EQ(vertical->titleLabel()->frame().width(), 80);

    auto tab = View::make<quv::TzTabBarButton>(Rect{0, 0, 64, 49});
    tab->setImage(Image::placeholder({24, 24}));
    tab->setTitle("拨号");
    tab->layoutIfNeeded();
    // An icon 24 high centred at 14 reaches from y 2 to 26, and the title starts right where it
    // ends.
    EXPECT_EQ(tab->imageView()->center(), (Point{32, 14}));
    EXPECT_EQ(tab->titleLabel()->frame().y(), 26);
    EXPECT_EQ(tab->titleLabel()->font(), Font::system(14));

    // Four different colours are passed so that each expectation shows which argument ended up
    // where.
    auto round =
        View::make<quv::UIRoundButton>(Rect{0, 0, 60, 26}, Color::black(), Color::red(), Color::gray(), Color::green());
    EXPECT_EQ(round->layer().cornerRadius(), 5);
    EXPECT_TRUE(*round->titleColorForState(StateSelected) == Color::red());
    round->setSelected(true);
    EXPECT_TRUE(round->layer().borderColor() == Color::gray());
    // Straight after setSelected() the border is still gray; the layout pass is what gives it the
    // colour for the selected state. Without this explicit request the last check would depend on
    // a layout being due already.
    round->setNeedsLayout();
    round->layoutIfNeeded();
    EXPECT_TRUE(round->layer().borderColor() == Color::green());
}

// ---- Sliding action sheet ----

class SheetEvents : public quv::WeChatActionSheetDelegate {
public:
    // All callbacks write to one log, so the order between the button's own callback, the index
    // and the dismissal can be checked as well.
    void didClickOnDestructiveButton() override { log.push_back("destructive"); }
    void didClickOnCancelButton() override { log.push_back("cancel"); }
    void didClickOnButtonIndex(int64_t index) override { log.push_back("index " + std::to_string(index)); }
    void actionSheetDidDismissAtButtonIndex(int64_t index) override {
        log.push_back("dismissed " + std::to_string(index));
    }
    std::vector<std::string> log;
};

class Sheet : public quv::test::ViewsTest {
protected:
    // The base SetUp has to run first, because the next line uses the window it provides.
    void SetUp() override {
        ViewsTest::SetUp();
        window->setRootViewController(std::make_shared<ViewController>());
    }
};

TEST_F(Sheet, PanelHeightsAndButtonPlaces) {
    struct Case {
        std::optional<std::string> title, destructive, cancel;
        std::vector<std::string> others;
        double height;
        std::vector<double> ys;  // by index
    } cases[] = {
        {.title = "操作",
         .destructive = "删除",
         .cancel = "取消",
         .others = {"保存", "分享"},
         .height = 285,
         .ys = {65, 115, 165, 225}},
        {.title = std::nullopt,
         .destructive = std::nullopt,
         .cancel = std::nullopt,
         .others = {"一", "二", "三"},
         .height = 180,
         .ys = {20, 70, 120}},
        {.title = std::nullopt, .destructive = std::nullopt, .cancel = "取消", .others = {}, .height = 80, .ys = {20}},
        {.title = std::nullopt, .destructive = "删除", .cancel = "取消", .others = {}, .height = 140, .ys = {20, 80}},
    };
    // Buttons are 40 high and 50 apart, starting at 65 under a title and at 20 without one. Cancel
    // stands 10 further off when buttons come before it, and 20 points remain below the last. In
    // the first case that gives 65, 115, 165, then 165 + 60 = 225, and a height of 225 + 40 + 20 =
    // 285.
    for (const auto& c : cases) {
        // The constructor takes cancel before destructive, whereas the indexes run destructive,
        // others, cancel. Two optional strings swapped here would still compile.
        auto sheet = View::make<quv::WeChatActionSheet>(c.title, nullptr, c.cancel, c.destructive, c.others);
        EXPECT_EQ(sheet->sheetHeight(), c.height);
        EXPECT_EQ(sheet->backGroundView()->frame(), (Rect{0, 568 - c.height, 320, c.height}));
        EXPECT_EQ(sheet->postionIndexNumber(), static_cast<int64_t>(c.ys.size()));
        for (size_t i = 0; i < c.ys.size(); ++i) {
            auto b = sheet->sheetButton(static_cast<int64_t>(i));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->frame(), (Rect{30, c.ys[i], 260, 40})) << i;
        }
    }
}

TEST_F(Sheet, ButtonsReportInOrderAndTheSheetGoes) {
    struct Case {
        int64_t index;
        std::vector<std::string> log;
    } cases[] = {
        {.index = 0, .log = {"destructive", "index 0", "dismissed 0"}},
        {.index = 2, .log = {"index 2", "dismissed 2"}},
        {.index = 3, .log = {"cancel", "index 3", "dismissed 3"}},
    };
    // With a destructive button and two others, index 0 is destructive, 1 and 2 are the others and
    // 3 is cancel. Index 2 has no callback of its own, so its log begins with the index.
    for (const auto& c : cases) {
        auto events = std::make_shared<SheetEvents>();
        auto sheet = View::make<quv::WeChatActionSheet>(std::string("操作"), events, std::string("取消"),
                                                        std::string("删除"), std::vector<std::string>{"保存", "分享"});
        sheet->showInView(*window);
        letTimePass();
        EXPECT_TRUE(onScreen(sheet.get()));
        ASSERT_TRUE(tap(*sheet->sheetButton(c.index)));
        // The index is stored during the tap itself; the log is compared later because it must
        // also hold the dismissal.
        EXPECT_EQ(sheet->currentSelectedIndex(), c.index);
        letTimePass();
        EXPECT_EQ(events->log, c.log);
        EXPECT_FALSE(onScreen(sheet.get()));
    }
}

TEST_F(Sheet, DimmedAreaDismissesAndThePanelDoesNot) {
    auto events = std::make_shared<SheetEvents>();
    auto sheet = View::make<quv::WeChatActionSheet>(std::string("操作"), events, std::string("取消"), std::nullopt,
                                                    std::vector<std::string>{"保存"});
    sheet->showInView(*window);
    letTimePass();
    const Rect panel = sheet->backGroundView()->frame();
    input.tap(Point{10, panel.y() + 30});  // on the panel, beside the buttons
    letTimePass();
    EXPECT_TRUE(onScreen(sheet.get()));
    input.tap(Point{160, 100});
    letTimePass();
    // A touch on the dimmed area still reports a dismissal with 0, although 0 is also the index of
    // the first button here. What tells the two apart is that no "index 0" entry comes before it.
    EXPECT_EQ(events->log, (std::vector<std::string>{"dismissed 0"}));
    EXPECT_FALSE(onScreen(sheet.get()));
}

}  // namespace
