// The tab title bar, the check box and the switch strip.
#include <gtest/gtest.h>

#include "helpers/BaseHelperText.h"
#include "helpers/UIImageCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/views/ViewsFixture.h"
#include "views/bars/QuvPageSelectView.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzSwitchButton.h"
#include "views/input/UICheckBox.h"

using namespace platform::ui;
using quv::QuvPageSelectView;

namespace {

// Builds small selection controls, taps them through the event layer and compares frames,
// pictures, colours and delegate calls with values worked out by hand. Small delegate classes turn
// the calls into lists, so a single comparison checks their order, number and arguments. The tab
// bar counts in two ways that are easy to mix up: selection and change calls start at 1, whereas
// arrows, red dots and menu calls start at 0. Options that shape a control are set before the call
// that builds its parts.
class TabLog : public quv::QuvPageSelectViewDelegate {
public:
    // The bar is not owned. The pointer is followed only while the bar itself is calling, so it is
    // valid then.
    explicit TabLog(QuvPageSelectView* bar = nullptr) : bar(bar) {}
    void pageSelectView(QuvPageSelectView&, int64_t index) override {
        // Records whether the indicator was already sliding when the call came; this is how the
        // tests tell the order for a tap from the order for a selection in code.
        bool moving = bar && bar->indicateLabel()->layer().hasAnimations();
        log.push_back("change " + std::to_string(index) + (moving ? " moving" : ""));
    }
    // Menu calls carry a position from 0, so the second tab reads "open 1" here but "change 2"
    // above.
    void selectedMenuIndex(int64_t index) override { log.push_back("open " + std::to_string(index)); }
    void unSelectedMenuIndex(int64_t index) override { log.push_back("close " + std::to_string(index)); }
    QuvPageSelectView* bar;
    std::vector<std::string> log;
};

class TabBar : public quv::test::ViewsTest {
protected:
    std::shared_ptr<QuvPageSelectView> make(std::vector<std::string> titles, bool margins = true) {
        auto bar = View::make<QuvPageSelectView>(Rect{0, 64, 320, 40});
        // Has to come before the titles, because the separators are made together with them and a
        // later change has no effect.
        bar->needMarginLine = margins;
        bar->setTitlesArray(titles);
        // A new log for each bar, so calls from an earlier bar in the same test do not mix in.
        log = std::make_shared<TabLog>(bar.get());
        bar->delegate = log;
        window->addSubview(bar);
        window->layoutIfNeeded();
        return bar;
    }
    static size_t separators(const QuvPageSelectView& bar) {
        size_t count = 0;
        // Knows a separator by its size of 1 by 25. The labels are 30 high and the indicator is 2
        // high, so neither is counted. Each match adds 1, as true converts to 1.
        for (const auto& v : bar.subviews()) count += v->frame().width() == 1 && v->frame().height() == 25;
        return count;
    }
    // Goes by the picture's resource path, so a test can look for the picture's name in it.
    std::string selectedArrowPicture(const quv::NbButton& arrow) {
        return quv::UIImageCategory::pathForResource(arrow.imageForState(StateSelected));
    }
    std::shared_ptr<TabLog> log;
};

TEST_F(TabBar, BuildsItsTabsFromTheFrame) {
    struct Case {
        std::vector<std::string> titles;
        bool margins;
        double labelWidth, tabWidth;
        size_t separatorCount;
    } cases[] = {
        {.titles = {"全部"}, .margins = true, .labelWidth = 320, .tabWidth = 320, .separatorCount = 0},
        {.titles = {"作业", "通知"}, .margins = true, .labelWidth = 319 / 2.0, .tabWidth = 160, .separatorCount = 1},
        {.titles = {"一", "二", "三"},
         .margins = true,
         .labelWidth = 318 / 3.0,
         .tabWidth = 320 / 3.0,
         .separatorCount = 2},
        {.titles = {"一", "二", "三"},
         .margins = false,
         .labelWidth = 318 / 3.0,
         .tabWidth = 320 / 3.0,
         .separatorCount = 0},
    };
    // The separators take a point each from the labels but not from the tabs: three titles give
    // labels of (320 - 2) / 3 = 106 and tabs of 320 / 3, about 106.67. The last case shows that
    // the labels keep that width with separators switched off.
    for (const auto& c : cases) {
        auto bar = make(c.titles, c.margins);
        EXPECT_EQ(bar->selectIndex(), 1);
        EXPECT_DOUBLE_EQ(bar->tabWidth(), c.tabWidth);
        ASSERT_EQ(bar->lablesArray().size(), c.titles.size());
        for (size_t i = 0; i < c.titles.size(); ++i) {
            auto& label = bar->lablesArray()[i];
            // Each label moves on by a tab width and one point: the third of three starts at 2 *
            // 106.67 + 2, about 215.33. Compared with a tolerance, because thirds are not exact in
            // binary.
            EXPECT_RECT_NEAR(label->frame(),
                             (Rect{static_cast<double>(i) * c.tabWidth + static_cast<double>(i), 5, c.labelWidth, 30}));
            // Tags count from 1, as the selection does.
            EXPECT_EQ(label->tag(), static_cast<int64_t>(i) + 1);
            EXPECT_EQ(label->font(), Font::system(18));
            // The frame is relative to the label, so the dot starts 20 points before the label's
            // right edge: at 86 for a label of 106.
            EXPECT_RECT_NEAR(bar->redDot(i)->frame(), (Rect{c.labelWidth - 20, 5, 10, 10}));
            EXPECT_TRUE(bar->redDot(i)->isHidden());
        }
        EXPECT_TRUE(bar->lablesArray()[0]->textColor() == Color::withRGB255(0, 181, 141));
        EXPECT_EQ(separators(*bar), c.separatorCount);
        // The indicator spans a whole tab, not just the label, and fills the last 2 points of the
        // 40 point high bar.
        EXPECT_RECT_NEAR(bar->indicateLabel()->frame(), (Rect{0, 38, c.tabWidth, 2}));
        // The next bar is built in the same place, so this one has to go first.
        bar->removeFromSuperview();
    }
    // Switching the separators off after the titles changes nothing.
    auto bar = make({"一", "二"});
    bar->needMarginLine = false;
    // The same number of titles gives new texts to the tabs; the separator made by the first call
    // stays.
    bar->setTitlesArray({"甲", "乙"});
    EXPECT_EQ(separators(*bar), 1u);
    EXPECT_EQ(bar->lablesArray()[1]->text(), "乙");
}

TEST_F(TabBar, TapsMoveTheIndicatorAndTellTheDelegateFirst) {
    auto bar = make({"作业", "通知", "成绩"});
    bar->setIndicatorColor(Color::blue());
    // Tapping the selected tab without an arrow tells nothing.
    ASSERT_TRUE(tap(*bar->lablesArray()[0]));
    EXPECT_TRUE(log->log.empty());
    ASSERT_TRUE(tap(*bar->lablesArray()[2]));
    // No "moving" in the entry: after a tap the delegate hears of the change before the slide
    // begins.
    EXPECT_EQ(log->log, (std::vector<std::string>{"change 3"}));
    letTimePass();
    // The third tab starts after two tab widths, 2 * 320 / 3, about 213.33.
    EXPECT_DOUBLE_EQ(bar->indicateLabel()->frame().x(), 2 * 320 / 3.0);
    EXPECT_EQ(bar->selectIndex(), 3);
    EXPECT_TRUE(bar->lablesArray()[2]->textColor() == Color::withRGB255(0, 181, 141));
    EXPECT_TRUE(bar->lablesArray()[0]->textColor() == Color::black());
    // Selecting in code starts the slide first, then tells.
    bar->setPageSelectedWithIndex(2);
    // The other order for a selection in code: the indicator is already animating when the
    // delegate is called.
    EXPECT_EQ(log->log, (std::vector<std::string>{"change 3", "change 2 moving"}));
    letTimePass();
    EXPECT_DOUBLE_EQ(bar->indicateLabel()->frame().x(), 320 / 3.0);
}

TEST_F(TabBar, ArrowOpensAndClosesTheMenuOfTheSelectedTab) {
    auto bar = make({"广场", "圈子"});
    // Positions count from 0 here, so this puts an arrow on the second tab.
    bar->setIndicatorIndexs({1});
    ASSERT_EQ(bar->indicatorBtnArray().size(), 2u);
    // A tab without an arrow keeps an empty place, so the array has one entry for each tab and can
    // be read by tab position.
    EXPECT_EQ(bar->indicatorBtnArray()[0], nullptr);
    auto arrow = bar->indicatorBtnArray()[1];
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->superview(), bar->lablesArray()[1].get());
    // The arrow must let touches through to its label, which handles both selecting the tab and
    // opening the menu.
    EXPECT_FALSE(arrow->isUserInteractionEnabled());
    const double textWidth = quv::BaseHelperText::sizeOfString("圈子", Font::system(18)).width;
    // The label is 319 / 2 wide, so its middle is at 319 / 4 = 79.75. The arrow's centre lies half
    // the text's width and another 13 points to the right of that.
    EXPECT_DOUBLE_EQ(arrow->center().x, 319 / 4.0 + textWidth / 2 + 13);
    EXPECT_DOUBLE_EQ(arrow->center().y, 17);

    ASSERT_TRUE(tap(*bar->lablesArray()[1]));  // selects the tab
    ASSERT_TRUE(tap(*bar->lablesArray()[1]));  // opens its menu
    // The tag holds the menu's state: 1 while open, 0 while closed. The picture for the selected
    // state changes with it.
    EXPECT_EQ(arrow->tag(), 1);
    EXPECT_TRUE(selectedArrowPicture(*arrow).find(QuvPageSelectView::kArrowUpSelected) != std::string::npos);
    ASSERT_TRUE(tap(*bar->lablesArray()[1]));  // closes it
    EXPECT_EQ(arrow->tag(), 0);
    EXPECT_TRUE(selectedArrowPicture(*arrow).find(QuvPageSelectView::kArrowDownSelected) != std::string::npos);
    EXPECT_EQ(log->log, (std::vector<std::string>{"change 2", "open 1", "close 1"}));

    // Moving onto a tab whose menu was left open closes its arrow without telling.
    for (size_t tab : {1u, 0u, 1u}) {
        // The first tap opens the menu of the selected second tab, the next moves to the first tab
        // with that menu open, and the last comes back.
        ASSERT_TRUE(tap(*bar->lablesArray()[tab]));
        letTimePass();
    }
    EXPECT_EQ(arrow->tag(), 0);
    EXPECT_TRUE(arrow->isSelected());
    // The three taps add "open 1", "change 1" and "change 2". No second "close 1" appears,
    // although the arrow's tag is 0 again.
    EXPECT_EQ(log->log, (std::vector<std::string>{"change 2", "open 1", "close 1", "open 1", "change 1", "change 2"}));
    // Resetting an arrow that is closed already leaves it closed.
    bar->resetIndicatorWithIndex(1);
    EXPECT_EQ(arrow->tag(), 0);
}

TEST_F(TabBar, OutOfRangeTabsAndLongerListsAreIgnored) {
    auto bar = make({"一", "二"});
    // Two tabs have the positions 0 and 1, so 5 and -1 are passed over while 0 still gets its
    // arrow.
    bar->setIndicatorIndexs({0, 5, -1});
    EXPECT_NE(bar->indicatorBtnArray()[0], nullptr);
    bar->resetIndicatorWithIndex(7);
    bar->resetIndicatorWithIndex(-1);
    // Red dots count from 0, so 2 is one past the last.
    bar->setSelectFlagIndex(2, true);
    // Selection counts from 1, so 0 and 3 are the nearest values on either side of the valid
    // range.
    bar->setPageSelectedWithIndex(0);
    bar->setPageSelectedWithIndex(3);
    EXPECT_EQ(bar->selectIndex(), 1);
    EXPECT_TRUE(log->log.empty());
    bar->setTitlesArray({"甲", "乙", "丙"});
    // The number of tabs is fixed by the first titles: the third title is dropped and the first
    // two replace the old texts.
    ASSERT_EQ(bar->lablesArray().size(), 2u);
    EXPECT_EQ(bar->lablesArray()[1]->text(), "乙");
    bar->setSelectFlagIndex(1, true);
    EXPECT_FALSE(bar->redDot(1)->isHidden());
    EXPECT_TRUE(*bar->redDot(1)->backgroundColor() == Color::red());
    bar->setSelectFlagIndex(1, false);
    EXPECT_TRUE(bar->redDot(1)->isHidden());
}

TEST_F(TabBar, FontsOfSelectedAndPlainTitles) {
    auto bar = make({"一", "二"});
    bar->setSelectedTitleFont(Font::boldSystem(14));
    // The first tab is selected from the start, so its label takes the new font at once.
    EXPECT_EQ(bar->lablesArray()[0]->font(), Font::boldSystem(14));
    bar->setTitleFont(Font::system(13));
    // The plain font goes to the selected label too, and stays there until the next selection
    // hands out the fonts again.
    EXPECT_EQ(bar->lablesArray()[0]->font(), Font::system(13));
    ASSERT_TRUE(tap(*bar->lablesArray()[1]));
    letTimePass();
    EXPECT_EQ(bar->lablesArray()[1]->font(), Font::boldSystem(14));
    EXPECT_EQ(bar->lablesArray()[0]->font(), Font::system(13));
}

// ---- Check box and switch strip ----

class Checked : public quv::CheckBoxDelegate {
public:
    // Reads the state during the call, so the test also shows that the box flips before it tells.
    void selectedEvent(quv::UICheckBox& box) override { states.push_back(box.isSelected()); }
    std::vector<bool> states;
};

class SwitchLog : public quv::TzSwitchButtonDelegate {
public:
    void switchButtonClick(int32_t index) override { taps.push_back(index); }
    std::vector<int32_t> taps;
};

class Switches : public quv::test::ViewsTest {};

TEST_F(Switches, CheckBoxFlipsItsPictureAndTells) {
    const std::string theme = "ResourcesForCommon.bundle/default.theme/";
    // The order of the pair matters: first the picture for the plain state, then the one for the
    // selected state.
    auto box = View::make<quv::UICheckBox>(Rect{20, 100, 25, 25},
                                           std::vector<std::string>{theme + "choose_no_icon", theme + "choose_icon"});
    auto checked = std::make_shared<Checked>();
    box->delegate = checked;
    ASSERT_NE(box->imageForState(StateNormal), nullptr);
    ASSERT_NE(box->imageForState(StateSelected), nullptr);
    EXPECT_NE(box->imageForState(StateNormal), box->imageForState(StateSelected));
    EXPECT_FALSE(box->adjustsImageWhenHighlighted);
    EXPECT_EQ(box->imageEdgeInsets(), (EdgeInsets{3, 3, 3, 3}));
    window->addSubview(box);
    ASSERT_TRUE(tap(*box));
    ASSERT_TRUE(tap(*box));
    EXPECT_EQ(checked->states, (std::vector<bool>{true, false}));
    EXPECT_EQ(box->actionCount(TouchUpInside), 1u);

    // One icon is no pair: the box keeps the pictures of the default pair.
    auto single = View::make<quv::UICheckBox>(Rect{60, 100, 25, 25}, std::vector<std::string>{theme + "choose_icon"});
    EXPECT_NE(single->imageForState(StateNormal), nullptr);
    EXPECT_NE(single->imageForState(StateSelected), nullptr);
    // The list keeps what was given, even though the pictures come from elsewhere.
    EXPECT_EQ(single->iconArray, (std::vector<std::string>{theme + "choose_icon"}));
    window->addSubview(single);
    // This box has no delegate, and a tap still has to flip it.
    ASSERT_TRUE(tap(*single));
    EXPECT_TRUE(single->isSelected());

    auto remembered = View::make<quv::UICheckBox>(Rect{0, 0, 25, 25}, true);
    EXPECT_TRUE(remembered->isSelected());
    // A box made from a state alone, without icons, lists the default pair.
    EXPECT_EQ(remembered->iconArray, (std::vector<std::string>{"radio", "radio_over"}));
}

TEST_F(Switches, StripButtonsShareTheirBorders) {
    auto strip = View::make<quv::TzSwitchButton>(Rect{10, 100, 300, 36});
    EXPECT_EQ(strip->layer().cornerRadius(), 4);
    // The texts have to be there before the next call, which makes a button for each of them.
    strip->buttonTexts = {"日", "周", "月"};
    strip->initButtonWithBorderWidth(1, Color::lightGray());
    ASSERT_EQ(strip->subviews().size(), 3u);
    // Neighbours overlap by one border of 1 point, so three buttons share 300 + 2 points: each is
    // about 100.67 wide and starts about 99.67 after the one before.
    const double width = 300 / 3.0 + 2 / 3.0;
    const double xs[] = {0, 99.0 + 2 / 3.0, 199.0 + 1 / 3.0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_RECT_NEAR(strip->subviews()[i]->frame(), (Rect{xs[i], 0, width, 36}));
    }
    // The overlaps must add up so that the last button ends exactly at the strip's edge.
    EXPECT_NEAR(strip->subviews()[2]->frame().maxX(), 300, 1e-9);
}

TEST_F(Switches, SwitchModeKeepsOneSelected) {
    auto strip = View::make<quv::TzSwitchButton>(Rect{10, 100, 300, 36});
    auto log = std::make_shared<SwitchLog>();
    strip->delegate = log;
    strip->buttonTexts = {"日", "周", "月"};
    strip->initButtonWithBorderWidth(1, Color::lightGray());
    window->addSubview(strip);
    auto button = [&](size_t i) { return std::static_pointer_cast<Button>(strip->subviews()[i]); };
    // The first button is selected without any tap, and the delegate is not told: the log below
    // holds taps only.
    EXPECT_TRUE(button(0)->isSelected());
    EXPECT_TRUE(*button(0)->backgroundColor() == Color::withRGB255(0, 147, 221));
    EXPECT_EQ(strip->selectedIndex(), 0);
    ASSERT_TRUE(tap(*button(2)));
    ASSERT_TRUE(tap(*button(2)));
    // A tap on the selected button is reported again, and the button stays selected.
    EXPECT_EQ(log->taps, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(strip->selectedIndex(), 2);
    EXPECT_TRUE(button(2)->isSelected());
    EXPECT_FALSE(button(0)->isSelected());
    EXPECT_TRUE(*button(0)->backgroundColor() == Color::white());
    EXPECT_TRUE(*button(0)->titleColorForState(StateNormal) == Color::withRGB255(227, 227, 227));
}

TEST_F(Switches, MultiSelectModeCollectsIndices) {
    auto strip = View::make<quv::TzSwitchButton>(Rect{10, 100, 300, 36});
    // Set before the buttons are built, as the texts are.
    strip->isMutil = true;
    strip->buttonTexts = {"语文", "数学", "英语"};
    strip->initButtonWithBorderWidth(1, Color::lightGray());
    window->addSubview(strip);
    for (size_t i : {0u, 2u}) ASSERT_TRUE(tap(*strip->subviews()[i]));
    auto picked = strip->mutilSelectedIndex();
    // Sorted, so the test does not depend on the order in which the strip lists its indices.
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int32_t>{0, 2}));
    ASSERT_TRUE(tap(*strip->subviews()[0]));
    // A second tap on a selected button takes its index out and leaves the others.
    EXPECT_EQ(strip->mutilSelectedIndex(), (std::vector<int32_t>{2}));
}

}  // namespace
