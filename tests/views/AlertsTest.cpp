// The product's own alerts: the alert view with its three forms, the content
// alert and the custom alert; modal over a dimming layer, closed by their
// buttons, gone from the window once their animation is over.
#include <gtest/gtest.h>

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "tests/views/ViewsFixture.h"
#include "views/alerts/ContentAlertView.h"
#include "views/alerts/TzAlertView.h"

using namespace platform::ui;
using quv::ButtonDescription;

namespace {

// Builds n buttons in one colour whose titles count from zero, so a title's number equals its
// place in the row: n = 3 gives 按钮0, 按钮1 and 按钮2. With n = 0 the result is empty.
std::vector<ButtonDescription> descriptions(size_t n) {
    std::vector<ButtonDescription> out;
    for (size_t i = 0; i < n; ++i) out.push_back({"按钮" + std::to_string(i), ButtonDescription::confirmColor()});
    return out;
}

// Records what the three kinds of alert report. Each method writes its own word before the index,
// so one list shows both which delegate method was called and in what order. The tests' own
// callbacks push into the same list, which lets them check delegate and callback order together.
class Log : public quv::TzAlertViewDelegate, public quv::ContentAlertViewDelegate, public quv::CustomAlertViewDelegate {
public:
    explicit Log(std::shared_ptr<std::vector<std::string>> sink) : log(std::move(sink)) {}
    void alertView(quv::TzAlertView&, int64_t index) override { log->push_back("delegate " + std::to_string(index)); }
    // The return value tells the content alert whether the tap was accepted. On false the alert
    // stays open, and since nothing is logged a declined tap leaves no entry.
    bool contentAlertView(quv::ContentAlertView&, uint64_t index) override {
        if (!answers) return false;
        log->push_back("content " + std::to_string(index));
        return true;
    }
    void customerAlertView(quv::CustomAlertView&, int64_t index) override {
        log->push_back("other " + std::to_string(index));
    }
    void customerAlertViewCancel(quv::CustomAlertView&) override { log->push_back("cancel"); }
    std::shared_ptr<std::vector<std::string>> log;
    bool answers = true;
};

class Alerts : public quv::test::ViewsTest {
protected:
    // Must stay declared before the delegate: members are initialised in declaration order, and
    // the delegate's initialiser copies this pointer. Both then write to and read from the same
    // vector.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Log> delegate = std::make_shared<Log>(log);
};

TEST_F(Alerts, AlertViewLaysOutItsButtonRow) {
    struct Case {
        std::optional<std::string> title, message;
        size_t buttons;
        // Left edges of the 60-wide buttons in the 270-wide alert. Two buttons at 45 and 165 leave
        // 45 at either side and 60 between them; three at 20, 105 and 190 leave 20 at the sides
        // and 25 between.
        std::vector<double> xs;
        bool hasRow;
    } cases[] = {
        {.title = std::nullopt, .message = "确定删除？", .buttons = 2, .xs = {45, 165}, .hasRow = true},
        {.title = "提示", .message = "确定删除？", .buttons = 3, .xs = {20, 105, 190}, .hasRow = true},
        {.title = "提示", .message = std::nullopt, .buttons = 1, .xs = {105}, .hasRow = true},
        {.title = std::nullopt, .message = std::nullopt, .buttons = 2, .xs = {45, 165}, .hasRow = true},
        // Four or more: no buttons, yet the row's room stays.
        {.title = std::nullopt, .message = "x", .buttons = 4, .xs = {}, .hasRow = true},
        {.title = "提示", .message = std::nullopt, .buttons = 0, .xs = {}, .hasRow = false},
    };
    for (const auto& c : cases) {
        quv::TzAlertView alert(c.title, c.message, delegate, descriptions(c.buttons));
        // Follows the y at which the next part must start: 20 without a title, 60 with one. A
        // message of height h adds h + 20, so with a title and a message the buttons lie at 80 +
        // h.
        double running = 20;
        if (c.title) running = 60;
        if (c.message) {
            ASSERT_NE(alert.messageLabel(), nullptr);
            EXPECT_EQ(alert.messageLabel()->frame().y(), running);
            running += alert.messageLabel()->frame().height() + 20;
        }
        // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
        ASSERT_EQ(alert.buttons().size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(alert.buttons()[i]->frame(), (Rect{c.xs[i], running, 60, 35})) << i;
            EXPECT_EQ(alert.buttons()[i]->tag(), static_cast<int64_t>(i));
        }
        // A row adds 55 below its top: the 35-high buttons and 20 beneath them. A title with one
        // button gives 60 + 55 = 115, a title with no buttons just 60.
        EXPECT_EQ(alert.frame(), (Rect{0, 0, 270, c.hasRow ? running + 55 : running}));
    }
}

TEST_F(Alerts, AlertViewTellsDelegateThenCallbackThenFadesOut) {
    // Declared apart from its assignment because the confirm callback below captures the pointer
    // and reads it when the button is tapped. An auto variable could not be named in its own
    // initialiser.
    std::shared_ptr<quv::TzAlertView> alert;
    alert = View::make<quv::TzAlertView>(
        std::nullopt, std::string("放弃编辑？"),
        [&](Button& first, Button* second) {
            log->push_back("buttons " + first.currentTitle() + (second ? second->currentTitle() : ""));
        },
        [&] { log->push_back(std::string("confirm") + (alert->layer().hasAnimations() ? " fading" : "")); },
        [&] { log->push_back("cancel"); });
    alert->delegate = delegate;
    alert->show();
    EXPECT_EQ(alert->dimmingLayer()->superview(), window.get());
    letTimePass();
    // The dimming layer takes every touch around the alert.
    auto below = View::make<Button>(Rect{0, 0, 320, 100});
    int belowTaps = 0;
    below->addAction(TouchUpInside, [&](Control&) { ++belowTaps; });
    // Index 0 puts the button beneath everything else in the window. The tap at (160, 50) lies
    // inside its 320 by 100 frame, so it would be counted if the dimming layer let it through.
    window->insertSubview(below, 0);
    input.tap(Point{160, 50});
    EXPECT_EQ(belowTaps, 0);
    EXPECT_TRUE(onScreen(alert.get()));
    ASSERT_TRUE(tap(*alert->buttons()[0]));
    EXPECT_EQ(*log, (std::vector<std::string>{"buttons 确定取消", "delegate 0", "confirm"}));
    // No time has passed since the tap, so the alert must still be fading here. Only after the
    // next wait may it and its dimming layer be gone.
    EXPECT_TRUE(alert->layer().hasAnimations());
    letTimePass();
    EXPECT_FALSE(onScreen(alert.get()));
    EXPECT_FALSE(onScreen(alert->dimmingLayer().get()));
}

TEST_F(Alerts, SaveFormRunsOneCallbackPerButton) {
    for (int64_t index : {0, 1, 2}) {
        log->clear();
        // The three Button& parameters of the first callback select the form with three buttons.
        // That callback changes nothing, so the title checked below is the alert's own.
        auto alert = View::make<quv::TzAlertView>(
            std::nullopt, std::string("是否保存对作业的更改？"), [](Button&, Button&, Button&) {},
            [&] { log->push_back("save"); }, [&] { log->push_back("nosave"); }, [&] { log->push_back("cancel"); });
        alert->show();
        letTimePass();
        ASSERT_EQ(alert->buttons().size(), 3u);
        EXPECT_EQ(alert->buttons()[1]->currentTitle(), "不保存");
        ASSERT_TRUE(tap(*alert->buttons()[static_cast<size_t>(index)]));
        letTimePass();
        // In button order, so the index tapped also picks the expected entry: index 1 taps 不保存 and
        // must log "nosave" alone.
        const char* expected[] = {"save", "nosave", "cancel"};
        EXPECT_EQ(*log, (std::vector<std::string>{expected[index]}));
    }
}

TEST_F(Alerts, OnlyTheDimmingLayerClosesAnAlertWithoutButtons) {
    auto alert = View::make<quv::TzAlertView>(std::nullopt, std::string("x"), delegate, descriptions(4));
    EXPECT_TRUE(alert->buttons().empty());
    alert->show();
    letTimePass();
    input.tap(Point{160, 30});
    letTimePass();
    EXPECT_TRUE(onScreen(alert.get()));  // canCancelTouch NO: nothing happens
    alert->setCanCancelTouch(true);
    alert->setCanCancelTouch(false);  // does not take the action away
    input.tap(Point{160, 30});
    letTimePass();
    EXPECT_FALSE(onScreen(alert.get()));
    // Closing by the dimming layer is not reported to the delegate.
    EXPECT_TRUE(log->empty());
}

// The log is not cleared between passes, so the final comparison also proves that each tap reports
// exactly once.
TEST_F(Alerts, DelegateFormReportsEveryTag) {
    for (size_t index = 0; index < 3; ++index) {
        auto alert = View::make<quv::TzAlertView>(std::string("t"), std::string("m"), delegate, descriptions(3));
        alert->show();
        letTimePass();
        ASSERT_TRUE(tap(*alert->buttons()[index]));
        letTimePass();
    }
    EXPECT_EQ(*log, (std::vector<std::string>{"delegate 0", "delegate 1", "delegate 2"}));
}

// ---- Content alert ----

TEST_F(Alerts, ContentAlertLayout) {
    // The frame passed in is 300 wide, yet the alert must come out 280 wide, so its width does not
    // follow that argument.
    auto plain =
        View::make<quv::ContentAlertView>(Rect{10, 60, 300, 230}, std::nullopt, std::string("提醒家长"),
                                          std::string("请按时完成作业"), delegate, std::vector<ButtonDescription>{});
    // No buttons given: the two default ones; no title: the detail starts at the top.
    ASSERT_EQ(plain->buttons().size(), 2u);
    EXPECT_EQ(plain->buttons()[0]->currentTitle(), "确定");
    EXPECT_EQ(plain->buttons()[1]->currentTitle(), "取消");
    auto detail = EventInjector::findByText("提醒家长", plain.get());
    ASSERT_NE(detail, nullptr);
    // 260 is the alert's width of 280 less 10 at each side.
    EXPECT_EQ(detail->frame(), (Rect{10, 0, 260, 20}));
    // 640 x 1136 pixels: margins of 40, buttons at 40 and 170 of a 280-point alert.
    EXPECT_EQ(plain->frame().width(), 280);
    EXPECT_EQ(plain->buttons()[0]->frame().x(), 40);
    EXPECT_EQ(plain->buttons()[1]->frame().x(), 170);
    const double rowY = plain->buttons()[0]->frame().y();
    // The alert's last 66 points begin 10 above the buttons, so its height is rowY + 56.
    EXPECT_EQ(plain->frame().height(), rowY - 10 + 66);

    // Plain style without tips: the hairline still lies 5 above the row.
    auto lined = View::make<quv::ContentAlertView>(Rect{}, std::string("3位家长"), std::nullopt, std::string("内容"),
                                                   std::nullopt, delegate, 1, descriptions(3));
    ASSERT_EQ(lined->buttons().size(), 3u);
    // A third of 280 has no exact binary value, hence the comparison with a tolerance. The y is
    // taken from the button itself, so only x, width and height are really tested.
    EXPECT_RECT_NEAR(lined->buttons()[1]->frame(), (Rect{280 / 3.0, lined->buttons()[1]->frame().y(), 280 / 3.0, 36}));
    ASSERT_EQ(lined->lines().size(), 3u);
    EXPECT_EQ(lined->lines()[0]->frame().y(), lined->buttons()[0]->frame().y() - 5);

    // Filled style with one button: centred.
    auto single = View::make<quv::ContentAlertView>(Rect{}, std::string("t"), std::nullopt, std::nullopt, std::nullopt,
                                                    delegate, 0, descriptions(1));
    ASSERT_EQ(single->buttons().size(), 1u);
    // A lone button is 70 wide, which puts it at 105.
    EXPECT_EQ(single->buttons()[0]->frame().x(), (280 - 70) / 2.0);
}

TEST_F(Alerts, ContentAlertClosesByAnsweringDelegateOrDimmingLayer) {
    // First the delegate declines: the button tap must leave the alert open. The dimming layer
    // then closes it without any setting being made first, unlike the alert view above.
    delegate->answers = false;
    auto alert = View::make<quv::ContentAlertView>(Rect{}, std::string("t"), std::nullopt, std::string("m"), delegate,
                                                   descriptions(2));
    alert->show();
    letTimePass();
    EXPECT_EQ(alert->center(), window->bounds().center());
    ASSERT_TRUE(tap(*alert->buttons()[1]));
    letTimePass();
    EXPECT_TRUE(onScreen(alert.get()));
    input.tap(Point{160, 20});
    letTimePass();
    EXPECT_FALSE(onScreen(alert.get()));
    EXPECT_FALSE(onScreen(alert->dimmingLayer().get()));

    delegate->answers = true;
    auto second = View::make<quv::ContentAlertView>(Rect{}, std::string("t"), std::nullopt, std::string("m"), delegate,
                                                    descriptions(2));
    second->show();
    letTimePass();
    ASSERT_TRUE(tap(*second->buttons()[1]));
    letTimePass();
    // One entry for two button taps: the first alert's declined tap logged nothing, and its
    // closing by the dimming layer added nothing either.
    EXPECT_EQ(*log, (std::vector<std::string>{"content 1"}));
    EXPECT_FALSE(onScreen(second.get()));
}

// ---- Custom alert ----

TEST_F(Alerts, CustomAlertWidthAndButtonRows) {
    // Replaces the device before any alert is built, so that their construction already sees this
    // screen.
    platform::Device::setProviderForTesting(
        std::make_shared<platform::FixedDevice>(platform::DeviceFacts{.screenSize = {375, 667}}));
    // One cancel and one other button share a row, cancel on the left, each 322 / 2 = 161 wide. In
    // the other cases every button takes a full-width row of 44, with cancel last: after two
    // others it lies at 88.
    struct Case {
        std::optional<std::string> cancel;
        std::vector<std::string> others;
        std::vector<Rect> otherFrames;  // relative to the row start
        std::optional<Rect> cancelFrame;
        double rows;
    } cases[] = {
        {.cancel = "不再提示",
         .others = {"确定"},
         .otherFrames = {{161, 0, 161, 44}},
         .cancelFrame = Rect{0, 0, 161, 44},
         .rows = 1},
        {.cancel = "取消", .others = {}, .otherFrames = {}, .cancelFrame = Rect{0, 0, 322, 44}, .rows = 1},
        {.cancel = std::nullopt,
         .others = {"确定"},
         .otherFrames = {{0, 0, 322, 44}},
         .cancelFrame = std::nullopt,
         .rows = 1},
        {.cancel = std::nullopt,
         .others = {"一", "二", "三"},
         .otherFrames = {{0, 0, 322, 44}, {0, 44, 322, 44}, {0, 88, 322, 44}},
         .cancelFrame = std::nullopt,
         .rows = 3},
        {.cancel = "取消",
         .others = {"一", "二"},
         .otherFrames = {{0, 0, 322, 44}, {0, 44, 322, 44}},
         .cancelFrame = Rect{0, 88, 322, 44},
         .rows = 3},
    };
    for (const auto& c : cases) {
        quv::CustomAlertView alert(std::string("回拨提示"), std::nullopt, std::string("通话免费"), c.cancel, c.others);
        EXPECT_EQ(alert.frame().width(), 322);
        // Counts back from the bottom edge, so the checks hold whatever height the texts above
        // take. Three rows start 132 above the bottom.
        const double rowStart = alert.frame().height() - 44 * c.rows;
        ASSERT_EQ(alert.otherButtons().size(), c.others.size());
        for (size_t i = 0; i < c.others.size(); ++i) {
            EXPECT_EQ(alert.otherButtons()[i]->frame(), c.otherFrames[i].offsetBy(0, rowStart)) << i;
            EXPECT_EQ(alert.otherButtons()[i]->tag(), static_cast<int64_t>(i));
        }
        // The button must exist exactly when a frame is expected for it; this also guards the
        // dereference below.
        ASSERT_EQ(alert.cancelButton() != nullptr, c.cancelFrame.has_value());
        if (c.cancelFrame) {
            EXPECT_EQ(alert.cancelButton()->frame(), c.cancelFrame->offsetBy(0, rowStart));
        }
    }
}

TEST_F(Alerts, CustomAlertButtonsReportAndLeaveNothingBehind) {
    struct Case {
        std::optional<std::string> cancel;
        std::vector<std::string> others;
        // The title of the button to tap. It is looked up by text, so it has to be unique within
        // its alert.
        std::string tap;
        std::string reported;
    } cases[] = {
        {.cancel = "不再提示", .others = {"确定"}, .tap = "确定", .reported = "other 0"},
        {.cancel = "不再提示", .others = {"确定"}, .tap = "不再提示", .reported = "cancel"},
        {.cancel = std::nullopt, .others = {"确定"}, .tap = "确定", .reported = "other 0"},
        {.cancel = "取消", .others = {"一", "二", "三"}, .tap = "三", .reported = "other 2"},
    };
    for (const auto& c : cases) {
        // Each pass expects exactly one entry, so the one before must leave none.
        log->clear();
        auto alert = View::make<quv::CustomAlertView>(std::nullopt, std::nullopt, std::string("m"), c.cancel, c.others);
        alert->delegate = delegate;
        alert->showAlert();
        letTimePass();
        EXPECT_TRUE(onScreen(alert->baseView().get()));
        input.tap(Point{5, 5});  // the dimming layer swallows it
        EXPECT_TRUE(log->empty());
        auto button = EventInjector::findByText(c.tap, alert.get());
        ASSERT_NE(button, nullptr) << c.tap;
        ASSERT_TRUE(tap(*button));
        letTimePass();
        EXPECT_EQ(*log, (std::vector<std::string>{c.reported}));
        EXPECT_FALSE(onScreen(alert.get()));
        // Checked apart from the alert, which could be gone while its base view still lay in the
        // window.
        EXPECT_FALSE(onScreen(alert->baseView().get()));
    }
}

}  // namespace
