// The notification centre opened by its route, through the event layer: a
// teacher's two segments (locked while a page switch runs), the send button
// through the gates to the form, the sent page at once with "showRightVC";
// a parent's title, SMS page and month button; and the month picker, whose
// confirmed year and month the visible list shows.
#include "helpers/BaseHelperTheme.h"
#include "notifications/MsgNotifyListViewController.h"
#include "notifications/MsgNotifyViewControllerContainer.h"
#include "notifications/NotifyLook.h"
#include "notifications/NotifyMonthPicker.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Toolbar.h"
#include "tests/notifications/NotifyScreensFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

class NotifyCentreScreen : public NotifyScreenTest {
protected:
    // Opens the centre by its route over a stand-in screen, with the opener's values.
    std::shared_ptr<MsgNotifyViewControllerContainer> openCentre(const RouteParameters& values = {}) {
        auto root = std::make_shared<NotifyStandInScreen>();
        nav = host(root);
        RouteHelper::navigationToVCWithSelf(root, "MsgNotifyViewControllerContainer", [&](RouteParameters& p) {
            for (const auto& [key, value] : values) p[key] = value;
        });
        letTimePass();
        centre = std::dynamic_pointer_cast<MsgNotifyViewControllerContainer>(nav->topViewController());
        EXPECT_TRUE(centre);
        WAIT_FOR(nothingUnderWay());
        return centre;
    }
    std::shared_ptr<ui::View> rightButton() const {
        auto item = centre->navigationItem()->rightBarButtonItem();
        return item ? item->customView() : nullptr;
    }
    static bool showsImage(const ui::View& view, const std::string& name) {
        auto* button = dynamic_cast<const ui::Button*>(&view);
        auto image = button ? button->imageForState(ui::StateNormal) : nullptr;
        auto theme = BaseHelperTheme::themeImageWithImageName(name);
        return image && theme && image->pngData() == theme->pngData();
    }
    void tapSegment(long index) {
        auto segments = centre->segmentedControl();
        const ui::Rect r = segments->convertRect(segments->rectForSegment(index), nullptr);
        for (const auto& w : ui::Window::windows()) w->layoutIfNeeded();
        input.tap({r.midX(), r.midY()});
    }
    // Waits until the page switch under way has ended.
    bool switchEnds() {
        auto& container = static_cast<ContainerViewController&>(*centre);
        return WAIT_FOR(container.finishTransition);
    }
    // The kinds of the lists asked for since `from`: 1 received, 2 sent.
    std::vector<int> askedKinds(size_t from = 0) {
        std::vector<int> kinds;
        const auto bodies = server->bodiesOf(Notices::kListCmd);
        for (size_t i = from; i < bodies.size(); ++i) kinds.push_back(bodies[i].value("type", 0));
        return kinds;
    }
    static std::shared_ptr<NotifyMonthPicker> shownMonthPicker() {
        auto found = ui::EventInjector::findAll(
            [](const ui::View& v) { return dynamic_cast<const NotifyMonthPicker*>(&v) && v.superview(); });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<NotifyMonthPicker>(found.back());
    }
    // Turns a wheel of the picker to the row showing the text, as a settled drag does.
    static bool turnTo(NotifyMonthPicker& picker, long column, const std::string& text) {
        auto& wheels = *picker.picker();
        for (long row = 0; row < wheels.numberOfRowsInComponent(column); ++row) {
            if (picker.titleForRow(wheels, row, column) != text) continue;
            wheels.selectRow(row, column, false);
            picker.didSelectRow(wheels, row, column);
            return true;
        }
        return false;
    }
    // Taps the item of that title on the picker's bar.
    bool tapBarItem(NotifyMonthPicker& picker, const std::string& title) {
        for (const auto& found : ui::EventInjector::findAll(
                 [](const ui::View& v) { return dynamic_cast<const ui::Toolbar*>(&v) != nullptr; }, &picker)) {
            for (const auto& item : std::static_pointer_cast<ui::Toolbar>(found)->items()) {
                if (item && item->title() == title && item->barView()) return tap(*item->barView());
            }
        }
        return false;
    }
    static std::string selectedText(NotifyMonthPicker& picker, long column) {
        auto& wheels = *picker.picker();
        return picker.titleForRow(wheels, wheels.selectedRowInComponent(column), column).value_or("");
    }

    std::shared_ptr<MsgNotifyViewControllerContainer> centre;
};

TEST_F(NotifyCentreScreen, ATeacherSwitchesBetweenTwoSegmentsAndTheSendButtonLeadsToTheForm) {
    serveNotifications(3);
    openCentre();
    auto segments = centre->segmentedControl();
    ASSERT_TRUE(segments);
    ASSERT_EQ(segments->numberOfSegments(), 2);
    EXPECT_EQ(segments->titleForSegmentAtIndex(0), "已收通知");
    EXPECT_EQ(segments->titleForSegmentAtIndex(1), "已发通知");
    EXPECT_EQ(centre->navigationItem()->titleView(), segments);
    {
        // No outline: the unselected end of the control shows the bar through it.
        auto drawn = ui::render::snapshot(*segments, 1);
        ASSERT_TRUE(drawn);
        const auto size = drawn->pixelSize();
        const auto edge = drawn->pixel(static_cast<int>(size.width) - 1, static_cast<int>(size.height / 2));
        EXPECT_LT(edge.a, 0.1) << "the right end is not outlined";
    }
    EXPECT_EQ(centre->selectedViewController(), centre->leftListViewController);
    EXPECT_EQ(askedKinds(), (std::vector<int>{1})) << "only the shown page asks";

    // A tap on the other segment while the switch runs changes nothing.
    const size_t before = server->count(Notices::kListCmd);
    tapSegment(1);
    EXPECT_FALSE(segments->isUserInteractionEnabled()) << "locked while the pages slide";
    tapSegment(0);
    ASSERT_TRUE(switchEnds());
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(segments->isUserInteractionEnabled());
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    EXPECT_EQ(centre->selectedViewController(), centre->rightListViewController);
    EXPECT_EQ(askedKinds(before), (std::vector<int>{2}));
    tapSegment(0);
    ASSERT_TRUE(switchEnds());
    EXPECT_EQ(centre->selectedViewController(), centre->leftListViewController);

    // "GrowthAddP" opens the form (signed in, no PIN set).
    auto send = rightButton();
    ASSERT_TRUE(send);
    EXPECT_TRUE(showsImage(*send, "GrowthAddP"));
    ASSERT_TRUE(tap(*send));
    letTimePass();
    EXPECT_TRUE(dynamic_cast<SendNotifyViewController*>(top()));
}

TEST_F(NotifyCentreScreen, EveryLookGivesTheCentreItsButtonsAndPages) {
    using Button = NotifyCentreLook::TeacherButton;
    for (const auto& [name, row] : editionRows(NotifyCentreLook::table())) {
        const NotifyCentreLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        serve();
        serveNotifications(1);

        // A teacher: the right button, and where sending leads.
        signInAs(kTeacherId, 1, "王晓岚");
        openCentre();
        EXPECT_EQ(&centre->look(), &look);
        auto button = rightButton();
        ASSERT_TRUE(button);
        switch (look.teacherButton) {
            case Button::Send:
                EXPECT_TRUE(showsImage(*button, "GrowthAddP"));
                break;
            case Button::Month:
                EXPECT_TRUE(showsImage(*button, "check_history_notify"));
                break;
            case Button::SendMenu:
            case Button::DraftMenu: {
                ASSERT_TRUE(tap(*button));
                letTimePass();
                auto menu = ui::PopupMenu::shownIn(*ui::Window::keyWindow());
                ASSERT_TRUE(menu);
                ASSERT_FALSE(menu->itemButtons().empty());
                EXPECT_EQ(menu->itemButtons().front()->currentTitle(),
                          look.teacherButton == Button::SendMenu ? "发送通知" : "草稿箱");
                menu->dismiss();
                letTimePass();
                break;
            }
        }
        notifyOpened().clear();
        centre->sendSMS();
        letTimePass();
        if (look.sendsGroupMessage) {
            ASSERT_EQ(notifyOpened().size(), 1u);
            EXPECT_EQ(notifyOpened().front().screen, "SendNewMessageViewController");
        } else {
            EXPECT_TRUE(dynamic_cast<SendNotifyViewController*>(top()));
        }
        window->setRootViewController(nullptr);
        letTimePass(3000);

        // A parent: the page and the month button.
        signInAs(kParentId, 2, "林海");
        openCentre();
        ASSERT_EQ(centre->viewControllers.size(), 1u);
        EXPECT_EQ(centre->viewControllers.front() == centre->leftListViewController,
                  look.parentPage == NotifyCentreLook::ParentPage::ReceivedList);
        EXPECT_EQ(rightButton() != nullptr, look.parentMonthButton);
        window->setRootViewController(nullptr);
        nav.reset();
        centre.reset();
        letTimePass(3000);
    }
}

TEST_F(NotifyCentreScreen, ShowRightVCLandsOnTheSentListAtOnce) {
    serveNotifications(2);
    openCentre({{"showRightVC", true}});
    ASSERT_TRUE(centre->segmentedControl());
    EXPECT_EQ(centre->segmentedControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(centre->selectedViewController(), centre->rightListViewController);
    ASSERT_TRUE(WAIT_FOR(centre->rightListViewController->listArray.size() == 2));
    const auto kinds = askedKinds();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), 2), kinds.end()) << "the sent page asked";
}

TEST_F(NotifyCentreScreen, AParentSeesTheTitleTheSmsPageAndTheMonthButton) {
    signInAs(kParentId, 2, "林海");
    openCentre();
    EXPECT_EQ(centre->title(), "通知");
    EXPECT_FALSE(centre->segmentedControl());
    ASSERT_EQ(centre->viewControllers.size(), 1u);
    EXPECT_EQ(centre->viewControllers.front()->title(), "SMSListViewController") << "the SMS list is the page";
    EXPECT_EQ(centre->selectedViewController(), centre->viewControllers.front());
    auto month = rightButton();
    ASSERT_TRUE(month);
    EXPECT_TRUE(showsImage(*month, "check_history_notify"));

    // A month confirmed over the SMS page leaves it as it is.
    ASSERT_TRUE(tap(*month));
    letTimePass();
    auto picker = shownMonthPicker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(tapBarItem(*picker, "确定"));
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(shownMonthPicker());
    EXPECT_EQ(server->count(Notices::kListCmd), 0u);
    EXPECT_EQ(centre->selectedViewController(), centre->viewControllers.front());
}

TEST_F(NotifyCentreScreen, AConfirmedMonthIsShownOnTheVisibleListAndThePickerStartsThereAgain) {
    runAs(edition::kKesmar);  // a teacher's month button
    serve();
    // Midnight of 1 March 2015 in the school's time zone (UTC+8).
    constexpr int64_t march = 1425168000000LL - 8 * 3'600'000LL;
    {
        std::lock_guard<std::mutex> lock(server->mutex);
        server->notifications = {notificationJson("m2", march + 20 * 86'400'000LL),
                                 notificationJson("m1", march + 3 * 86'400'000LL)};
    }
    openCentre({{"showRightVC", true}});
    auto month = rightButton();
    ASSERT_TRUE(month);
    EXPECT_TRUE(showsImage(*month, "check_history_notify"));
    ASSERT_TRUE(tap(*month));
    letTimePass();
    auto picker = shownMonthPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "选择查询通知日期");
    EXPECT_EQ(selectedText(*picker, 0), "2026年") << "today's year and month";
    EXPECT_EQ(selectedText(*picker, 1), "03月");
    ASSERT_TRUE(turnTo(*picker, 0, "2015年"));
    ASSERT_TRUE(turnTo(*picker, 1, "03月"));
    const size_t asked = server->count(Notices::kListCmd);
    ASSERT_TRUE(tapBarItem(*picker, "确定"));
    ASSERT_TRUE(waitFor(Notices::kListCmd, asked + 1));
    const json body = server->bodiesOf(Notices::kListCmd).back();
    EXPECT_EQ(body["notiDt"], march) << "midnight of the first of March 2015";
    EXPECT_EQ(body["type"], 2) << "the visible, sent page";
    EXPECT_EQ(body["pullType"], 2);
    auto& shown = centre->rightListViewController->listArray;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->msgId, "m2");
    EXPECT_TRUE(centre->rightListViewController->checkMothData);
    int monthRequests = 0;
    for (const auto& each : server->bodiesOf(Notices::kListCmd)) monthRequests += each.value("notiDt", int64_t{0}) != 0;
    EXPECT_EQ(monthRequests, 1) << "the hidden page is untouched";
    EXPECT_FALSE(centre->leftListViewController->checkMothData);

    // Opening again starts on the kept rows; turning and cancelling keeps the turned row too.
    ASSERT_TRUE(tap(*month));
    letTimePass();
    picker = shownMonthPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(selectedText(*picker, 0), "2015年");
    EXPECT_EQ(selectedText(*picker, 1), "03月");
    ASSERT_TRUE(turnTo(*picker, 1, "11月"));
    ASSERT_TRUE(tapBarItem(*picker, "取消"));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(server->count(Notices::kListCmd), asked + 1) << "a cancel asks for nothing";
    EXPECT_EQ(centre->currentMonth(), "11月");
}

}  // namespace
