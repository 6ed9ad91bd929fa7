// The custom action sheet, the date panel and the base alert in its own window.
#include <gtest/gtest.h>

#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Toolbar.h"
#include "tests/views/ViewsFixture.h"
#include "views/alerts/BaseAlertView.h"
#include "views/alerts/CustomActionSheetView.h"
#include "views/input/DatePickerViewControl.h"

using namespace platform::ui;

namespace {

// Covers three ways of presenting a panel: a sheet that slides up over its own overlay, a date
// panel shown and removed by its own calls, and an alert living in a separate window. For the
// sheet and the panel the tests follow a touch to the delegate and then check that the view has
// left the screen. The alert tests add the hand-over of the key window, including a second alert
// shown during a closing and a former key window that no longer exists. Recorder delegates keep
// the callbacks in order, and the alert's click blocks write to the same log as its delegate.
class SheetsAndPanels : public quv::test::ViewsTest {};

// ---- Custom action sheet ----

class SheetLog : public quv::CustomActionSheetDelegate {
public:
    void actionSheetView(quv::CustomActionSheetView&, int64_t index) override { picked.push_back(index); }
    std::vector<int64_t> picked;
};

class SheetRestyle : public SheetLog {
public:
    // Relies on the flat order of the controls, five for each choice with the detail label third,
    // so the details are at 2, 7 and 12. The cast is unchecked: a change to the order or number of
    // controls in the sheet must be carried over to this loop.
    void actionSheetViewWithDetailControls(const std::vector<std::shared_ptr<View>>& controls) override {
        count = controls.size();
        for (size_t i = 2; i < controls.size(); i += 5) {
            std::static_pointer_cast<Label>(controls[i])->setTextColor(Color::red());
        }
    }
    size_t count = 0;
};

TEST_F(SheetsAndPanels, ActionSheetLayoutByChoices) {
    struct Case {
        size_t choices;
        double height;
    } cases[] = {{.choices = 0, .height = 70}, {.choices = 1, .height = 120}, {.choices = 3, .height = 220}};
    // The sheet is 50 per choice plus 70: a gap of 10, the cancel row of 50 and 10 below it. Three
    // choices give 150 + 70 = 220, and no choice at all still leaves the 70 for cancel.
    for (const auto& c : cases) {
        std::vector<quv::SheetInfoModel> models(c.choices, {.title = "普通电话", .detailTitle = "免费"});
        auto sheet = View::make<quv::CustomActionSheetView>(models);
        EXPECT_EQ(sheet->sheetFrame(), (Rect{10, 0, 300, c.height}));
        EXPECT_EQ(sheet->controls().size(), 5 * c.choices);
        EXPECT_EQ(sheet->topView()->frame(), (Rect{0, 0, 300, 50.0 * static_cast<double>(c.choices)}));
        EXPECT_EQ(sheet->cancelView()->frame(), (Rect{0, 50.0 * static_cast<double>(c.choices) + 10, 300, 50}));
    }
    std::vector<quv::SheetInfoModel> three(3, {.title = "回拨", .detailTitle = "剩余30分钟"});
    auto sheet = View::make<quv::CustomActionSheetView>(three);
    const auto& controls = sheet->controls();
    // Index 7 is 1 * 5 + 2, the detail label of the second choice. It ends at 78 + 22 = 100, the
    // lower edge of that choice's row.
    auto secondDetail = std::dynamic_pointer_cast<Label>(controls[7]);
    ASSERT_NE(secondDetail, nullptr);
    EXPECT_EQ(secondDetail->frame(), (Rect{5, 78, 290, 22}));
    // The first control of the second choice starts half a point below the row's top at 50 and
    // also ends at 100.
    EXPECT_EQ(controls[5]->frame(), (Rect{0, 50.5, 300, 49.5}));
    // The fourth control of a choice carries the index of the choice as its tag. The next test
    // taps this same control and expects 1 to be reported.
    EXPECT_EQ(controls[8]->tag(), 1);
    auto title = std::dynamic_pointer_cast<Label>(controls[1]);
    auto firstDetail = std::dynamic_pointer_cast<Label>(controls[2]);
    ASSERT_TRUE(title && firstDetail);
    EXPECT_TRUE(title->textColor() == quv::BaseHelperTheme::currentThemeColor());
    // Without the restyling call the details stay grey.
    auto plain = std::make_shared<SheetLog>();
    sheet->delegate = plain;
    // The controls are handed to whichever delegate is set at the time of this call, so the
    // delegate has to be assigned first. SheetLog does not override the restyling method, which
    // leaves the default to run.
    sheet->personalizedDetailTextColor();
    EXPECT_TRUE(firstDetail->textColor() == Color::gray());
    auto restyle = std::make_shared<SheetRestyle>();
    sheet->delegate = restyle;
    sheet->personalizedDetailTextColor();
    // Three choices of five controls each, passed as one list.
    EXPECT_EQ(restyle->count, 15u);
    EXPECT_TRUE(firstDetail->textColor() == Color::red());
}

TEST_F(SheetsAndPanels, ActionSheetSlidesUpAndOnlyAChoiceReports) {
    std::vector<quv::SheetInfoModel> two(2, {.title = "电话", .detailTitle = ""});
    auto log = std::make_shared<SheetLog>();
    struct Case {
        std::string tapWhat;
        std::vector<int64_t> picked;
    } cases[] = {{.tapWhat = "overlay", .picked = {}},
                 {.tapWhat = "cancel", .picked = {}},
                 {.tapWhat = "second", .picked = {1}}};
    for (const auto& c : cases) {
        // One log serves all the cases, so it is emptied before each; otherwise a choice left from
        // one case would count in the next.
        log->picked.clear();
        auto sheet = View::make<quv::CustomActionSheetView>(two);
        sheet->delegate = log;
        sheet->show();
        // show() is given no parent: the overlay goes straight into the fixture's window, apart
        // from the sheet. That is why its removal is checked separately at the end.
        EXPECT_EQ(sheet->overlayView()->superview(), window.get());
        letTimePass();
        // Two choices make the sheet 2 * 50 + 70 = 170 high, and once the slide is over it rests
        // on the bottom edge with its top at 398.
        EXPECT_EQ(sheet->frame().y(), 568 - 170);
        EXPECT_DOUBLE_EQ(sheet->overlayView()->alpha(), 0.6);
        if (c.tapWhat == "overlay") {
            // This point lies well above the sheet's top at 398, so the touch lands on the
            // overlay.
            input.tap(Point{160, 100});
        } else if (c.tapWhat == "cancel") {
            ASSERT_TRUE(tap(*byText("取消")));
        } else {
            ASSERT_TRUE(tap(*sheet->controls()[8]));
        }
        letTimePass();
        // Closing through the overlay or the cancel row reports nothing at all, not even a special
        // index.
        EXPECT_EQ(log->picked, c.picked) << c.tapWhat;
        EXPECT_FALSE(onScreen(sheet.get())) << c.tapWhat;
        EXPECT_FALSE(onScreen(sheet->overlayView().get())) << c.tapWhat;
    }
}

// ---- Date panel ----

class DateLog : public quv::DatePickerViewControlDelegate {
public:
    explicit DateLog(bool confirms) : confirms(confirms) {}
    void dateChangedFromDatePickerViewControl(quv::DatePickerViewControl&) override { log.push_back("changed"); }
    // The return value tells the panel whether the confirmation was handled. A refusal is not
    // logged, so the test sees it by the panel staying on screen.
    bool doneSelectDatePickerViewControl(quv::DatePickerViewControl&) override {
        if (confirms) log.push_back("done");
        return confirms;
    }
    void cancelSelectDatePickerViewControl(quv::DatePickerViewControl&) override { log.push_back("cancel"); }
    bool confirms;
    std::vector<std::string> log;
};

class DatePanel : public SheetsAndPanels {
protected:
    platform::Calendar calendar;
};

TEST_F(DatePanel, PlainLookConfirmsOnlyWithADelegateThatHandlesIt) {
    auto panel = View::make<quv::DatePickerViewControl>(Rect{0, 308, 320, 260});
    // The toolbar takes the top 44 points and the picker the remaining 260 - 44 = 216.
    EXPECT_EQ(panel->datePicker()->frame(), (Rect{0, 44, 320, 216}));
    EXPECT_EQ(panel->inputToolbar()->frame(), (Rect{0, 0, 320, 44}));
    EXPECT_TRUE(panel->isButtonClick);
    auto silent = std::make_shared<DateLog>(false);
    panel->delegate = silent;
    panel->showDatePicker();
    window->layoutIfNeeded();
    // The button is looked up by its title inside the panel, so the same text elsewhere in the
    // window could not be hit by mistake.
    ASSERT_TRUE(tap(*EventInjector::findByText("确定", panel.get())));
    EXPECT_TRUE(onScreen(panel.get()));  // the delegate does not handle it: the panel stays
    auto log = std::make_shared<DateLog>(true);
    panel->delegate = log;
    ASSERT_TRUE(tap(*EventInjector::findByText("确定", panel.get())));
    // No time passes between the tap and this check: the panel is gone as soon as the delegate has
    // answered true.
    EXPECT_FALSE(onScreen(panel.get()));
    EXPECT_EQ(log->log, (std::vector<std::string>{"done"}));

    // Closing without a report, and a cancellation.
    panel->showDatePicker();
    // With this flag off, closing from code must stay silent. The final comparison proves it,
    // since the log goes from "done" straight to "cancel".
    panel->isButtonClick = false;
    panel->dissMissDatePickerView();
    EXPECT_FALSE(onScreen(panel.get()));
    panel->showDatePicker();
    window->layoutIfNeeded();
    ASSERT_TRUE(tap(*EventInjector::findByText("取消", panel.get())));
    EXPECT_FALSE(onScreen(panel.get()));
    EXPECT_EQ(log->log, (std::vector<std::string>{"done", "cancel"}));
}

TEST_F(DatePanel, YearButtonsStepWithinTheLimits) {
    auto panel = View::make<quv::DatePickerViewControl>(Rect{0, 308, 320, 260}, quv::DatePickerViewControl::kYearStyle);
    panel->datePicker()->setMode(DatePickerMode::Date);
    // The date is set after the panel was built, so the year label does not follow it by itself
    // and has to be stepped to 2015 below.
    panel->datePicker()->setDate(*calendar.date(2015, 11, 15, 10));
    panel->showDatePicker();
    window->layoutIfNeeded();
    // The year shown is the picker's year when the bar was made: start from the set date.
    while (panel->currentSelectYear() < 2015) panel->nextButtonAction();
    while (panel->currentSelectYear() > 2015) panel->previousButtonAction();
    EXPECT_EQ(panel->yearLabel()->text(), "2015");
    EXPECT_TRUE(*panel->backgroundColor() == Color::white());

    // The limits come after the walk to 2015, because they would otherwise apply to those steps as
    // well.
    panel->setMinDate(*calendar.date(2014, 3, 1));
    panel->setMaxDate(*calendar.date(2016, 6, 1));
    // The year buttons are found by their x positions, 65 and 230. The counts asserted below make
    // sure that a moved button, or another one at the same x, stops the test before the first
    // element is used.
    auto previous = EventInjector::findAll(
        [](const View& v) { return dynamic_cast<const Button*>(&v) && v.frame().x() == 65; }, panel.get());
    auto next = EventInjector::findAll(
        [](const View& v) { return dynamic_cast<const Button*>(&v) && v.frame().x() == 230; }, panel.get());
    ASSERT_EQ(previous.size(), 1u);
    ASSERT_EQ(next.size(), 1u);
    Rect labelBefore = panel->yearLabel()->frame();
    ASSERT_TRUE(tap(*next[0]));
    letTimePass();
    EXPECT_EQ(panel->currentSelectYear(), 2016);
    EXPECT_EQ(panel->yearLabel()->frame(), labelBefore);  // a next step leaves the label's frame
    auto c = calendar.components(panel->datePicker()->date());
    EXPECT_EQ(c.year, 2016);
    EXPECT_EQ(c.month, 6);  // the target, 1 November 2016, is past the maximum: the picker stops there
    ASSERT_TRUE(tap(*next[0]));
    EXPECT_EQ(panel->currentSelectYear(), 2016);  // maxDate lies in the selected year
    // Two steps lead from 2016 over 2015 to 2014, the year of the minimum; a third one further
    // down has no effect.
    ASSERT_TRUE(tap(*previous[0]));
    ASSERT_TRUE(tap(*previous[0]));
    EXPECT_EQ(panel->currentSelectYear(), 2014);
    // A previous step sizes the label to its text and centres it on the screen.
    EXPECT_DOUBLE_EQ(panel->yearLabel()->center().x, 160);
    EXPECT_EQ(panel->yearLabel()->frame().size, panel->yearLabel()->sizeThatFits({0, 0}));
    ASSERT_TRUE(tap(*previous[0]));
    EXPECT_EQ(panel->currentSelectYear(), 2014);  // minDate lies in the selected year
}

TEST_F(DatePanel, TargetDateWritesTheMonthWithTwoDigits) {
    // Month 3 needs a leading zero, while 10, 11 and 12 already have two digits and must not get
    // another.
    struct Case {
        int month;
    } cases[] = {{3}, {10}, {11}, {12}};
    for (const auto& c : cases) {
        auto panel =
            View::make<quv::DatePickerViewControl>(Rect{0, 0, 320, 260}, quv::DatePickerViewControl::kYearStyle);
        panel->datePicker()->setDate(*calendar.date(2015, c.month, 20, 10));
        // The year comes from the text and the month from the picker, while the day and the hour
        // are fixed. From 20 March 2015, 10:00, the text "2012" leads to 1 March 2012, 08:00.
        auto target = panel->dateFromString("2012");
        ASSERT_TRUE(target) << c.month;
        EXPECT_EQ(*target, *calendar.date(2012, c.month, 1, 8)) << c.month;
    }
}

// ---- Base alert ----

class AlertLog : public quv::BaseAlertViewDelegate {
public:
    void baseAlertView(quv::BaseAlertView&, int64_t index) override {
        log.push_back("delegate " + std::to_string(index));
    }
    std::vector<std::string> log;
};

class BaseAlert : public SheetsAndPanels {
protected:
    // Builds an alert around a label of known height, with the shared log as its delegate. The
    // frame passed in is deliberately unlike the screen: the layout test expects the alert to
    // cover 320 x 568 whatever it is given.
    std::shared_ptr<quv::BaseAlertView> alert(std::optional<std::string> title, std::optional<std::string> left,
                                              std::optional<std::string> right, double contentHeight = 60) {
        auto content = View::make<Label>(Rect{10, 0, 240, contentHeight});
        return View::make<quv::BaseAlertView>(Rect{1, 2, 3, 4}, title, content, log, left, right);
    }
    std::shared_ptr<AlertLog> log = std::make_shared<AlertLog>();
};

TEST_F(BaseAlert, LayoutByTitleAndButtons) {
    struct Case {
        std::optional<std::string> title;
        std::optional<std::string> right;
        double boxHeight, contentY;
        bool hasRight;
    } cases[] = {
        {.title = "通知", .right = "查看", .boxHeight = 51 + 60 + 52, .contentY = 51, .hasRight = true},
        {.title = std::nullopt, .right = "查看", .boxHeight = 60 + 52, .contentY = 0, .hasRight = true},
        {.title = "通知", .right = std::nullopt, .boxHeight = 51 + 60 + 52, .contentY = 51, .hasRight = false},
        {.title = "通知", .right = "", .boxHeight = 51 + 60 + 52, .contentY = 51, .hasRight = false},
    };
    // The box is the title part of 51, if there is a title, plus the content of 60 and 52 for the
    // buttons: 163 with a title, 112 without. The button row starts one point below the content,
    // 51 + 61 = 112, and its 51 points end at the box's edge, 163.
    for (const auto& c : cases) {
        auto a = alert(c.title, std::string("知道了"), c.right);
        EXPECT_EQ(a->frame(), (Rect{0, 0, 320, 568}));
        auto box = a->containerView();
        EXPECT_EQ(box->frame().size, (Size{260, c.boxHeight}));
        EXPECT_EQ(box->center(), (Point{160, 284}));
        EXPECT_EQ(a->contentView()->frame(), (Rect{10, c.contentY, 240, 60}));
        EXPECT_EQ(a->bottomView()->frame(), (Rect{0, c.contentY + 61, 260, 51}));
        // An empty right title counts as none. The left button then takes the whole 260 in place
        // of its half of 130.
        EXPECT_EQ(a->rightButton() != nullptr, c.hasRight);
        EXPECT_EQ(a->leftButton()->frame(), (Rect{0, 1, c.hasRight ? 130.0 : 260.0, 50}));
    }
    // A content view set to nil after creation keeps the former one.
    auto a = alert(std::string("通知"), std::nullopt, std::nullopt);
    auto before = a->contentView();
    a->setContentView(nullptr);
    EXPECT_EQ(a->contentView(), before);
    // The refused nil leaves the layout alone too: 51 + 60 + 52 = 163.
    EXPECT_EQ(a->containerView()->frame().height(), 163);
}

TEST_F(BaseAlert, ButtonTellsDelegateRunsBlockAndClosesIntoTheFormerKeyWindow) {
    auto a = alert(std::string("通知"), std::string("取消"), std::string("查看"));
    // The blocks write to the delegate's log, which makes the order between the two visible: the
    // delegate comes first, then the block.
    a->leftClickBlock = [&] { log->log.push_back("left"); };
    a->rightClickBlock = [&] { log->log.push_back("right"); };
    a->show();
    // The overlay window is reached through the class and not through one alert. It exists from
    // show() until the closing has finished.
    auto overlay = quv::BaseAlertView::overlayWindow();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->windowLevel(), Window::LevelAlert + 1);
    EXPECT_TRUE(overlay->isKeyWindow());
    EXPECT_EQ(a->superview(), overlay.get());
    letTimePass();
    // The dimmed window takes every touch.
    input.tap(Point{20, 20});
    EXPECT_TRUE(onScreen(a.get()));
    ASSERT_TRUE(tap(*a->rightButton()));
    // Checked before any time passes, so both reports belong to the tap itself and do not wait for
    // the box to slide away.
    EXPECT_EQ(log->log, (std::vector<std::string>{"delegate 1", "right"}));
    letTimePass();
    EXPECT_FALSE(onScreen(a.get()));
    EXPECT_EQ(quv::BaseAlertView::overlayWindow(), nullptr);
    EXPECT_TRUE(window->isKeyWindow());
    // The main window is the one left; an overlay that was merely hidden but still listed would
    // make this 2.
    EXPECT_EQ(Window::windows().size(), 1u);
}

TEST_F(BaseAlert, ShownOverASystemAlertItReturnsToTheMainWindow) {
    auto system = View::make<Window>();
    system->setWindowLevel(Window::LevelAlert);
    // The window at alert level is key when the alert is shown. After closing, the key status must
    // go to the main window all the same, and not back to this one.
    system->makeKeyAndVisible();
    auto a = alert(std::nullopt, std::nullopt, std::nullopt);
    a->show();
    letTimePass();
    ASSERT_TRUE(tap(*a->leftButton()));  // no text, no delegate answer needed: it still closes
    letTimePass();
    EXPECT_TRUE(window->isKeyWindow());
    system->setHidden(true);
}

TEST_F(BaseAlert, AlertShownDuringAClosingKeepsTheOverlayWindow) {
    auto first = alert(std::string("一"), std::string("好"), std::nullopt);
    first->show();
    letTimePass();
    ASSERT_TRUE(tap(*first->leftButton()));
    // This wait is shorter than the closing slide, so the second show() falls between the first
    // alert's tap and the end of its removal.
    letTimePass(100);  // the first is still sliding away
    auto second = alert(std::string("二"), std::string("好"), std::nullopt);
    second->show();
    letTimePass();
    auto overlay = quv::BaseAlertView::overlayWindow();
    // The end of the first closing must not take the overlay with it, because the second alert is
    // now using it. The window goes away when the second one has closed.
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(onScreen(second.get()));
    EXPECT_FALSE(onScreen(first.get()));
    EXPECT_TRUE(overlay->isKeyWindow());
    ASSERT_TRUE(tap(*second->leftButton()));
    letTimePass();
    EXPECT_EQ(quv::BaseAlertView::overlayWindow(), nullptr);
    EXPECT_TRUE(window->isKeyWindow());
}

TEST_F(BaseAlert, AFormerKeyWindowThatIsGoneIsNotMadeKey) {
    auto login = View::make<Window>();
    // Being key at the time of show() makes this the window the alert would return to.
    login->makeKeyAndVisible();
    auto a = alert(std::nullopt, std::string("好"), std::nullopt);
    a->show();
    letTimePass();
    login->setHidden(true);
    std::weak_ptr<Window> gone = login;
    login.reset();
    // Proves that nobody, the open alert included, keeps the window alive. If the alert held a
    // strong reference to the former key window, the test would stop here.
    ASSERT_TRUE(gone.expired());
    ASSERT_TRUE(tap(*a->leftButton()));
    letTimePass();
    EXPECT_EQ(quv::BaseAlertView::overlayWindow(), nullptr);
    EXPECT_EQ(Window::windows().size(), 1u);
    // With its former key window gone, the closing has to fall back to the main window so that
    // some window is key again.
    EXPECT_TRUE(window->isKeyWindow());
}

}  // namespace
