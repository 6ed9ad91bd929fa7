// The notification lists through the event layer: rows by the shape of
// their notification and the kind of list, paging ten at a time, the empty,
// no-network and load-failed views with their retry, the sent list's reload
// on a reader's reply, and cancelling a timed notification, which removes
// the notification it was asked for even when the list reloaded meanwhile.
#include "data/NetworkHelper.h"
#include "notifications/MsgNotifyDetailedViewController.h"
#include "notifications/MsgNotifyListCell.h"
#include "notifications/MsgNotifyListViewController.h"
#include "notifications/NotifyDetailViewController.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/PromptViews.h"
#include "tests/notifications/NotifyScreensFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// Fixture for the three kinds of list. The helpers work on the list that open() hosted last, and
// each one that causes a request first notes how many the server has counted, then waits for one
// more. That way requests left over from earlier in a test cannot satisfy the wait.
class NotifyListScreen : public NotifyScreenTest {
protected:
    void TearDown() override {
        // The status is set through a static call, so it outlives the test that changed it.
        // Without this line a test that ended early while unreachable would leave the next one
        // without a network.
        platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
        NotifyScreenTest::TearDown();
    }
    std::shared_ptr<MsgNotifyListViewController> open(int64_t kind) {
        list = std::make_shared<MsgNotifyListViewController>();
        // The kind has to be set before hosting, since hosting starts the first load. It is not
        // the type sent to the server: the tests expect kind 0 to ask for type 1, kind 1 for type
        // 2 and kind 2 for type 4.
        list->notifyType = kind;
        const size_t asked = server->count(Notices::kListCmd);
        nav = host(list);
        EXPECT_TRUE(waitFor(Notices::kListCmd, asked + 1));
        return list;
    }
    std::shared_ptr<MsgNotifyListCell> cellOf(long section) {
        // Each notification is a section of its own with a single row 0, so its position goes in
        // as the section. The scroll and the layout come first so that the row is on screen when
        // its cell is asked for. The result is null if there is no cell or it has another class,
        // so callers check it.
        list->tableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, section), ui::TableViewScrollPosition::Top,
                                                false);
        list->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<MsgNotifyListCell>(
            list->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section)));
    }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        // Reads the list's data and not its cells, so rows scrolled off the screen count too.
        for (const auto& each : list->listArray) ids.push_back(each->msgId);
        return ids;
    }
    void pullDown() {
        const size_t asked = server->count(Notices::kListCmd);
        // The drag has to start with the table at its top; the 270 points from y 150 to 420 then
        // pull it past the edge and not just back through the rows.
        list->tableView->setContentOffset({0, 0});
        input.pan({160, 150}, {160, 420}, platform::Duration(500));
        letTimePass(300);
        // A failed ASSERT ends only this helper. The calling test records the failure and goes on
        // with its next line.
        ASSERT_TRUE(waitFor(Notices::kListCmd, asked + 1));
    }
    void pullUp() {
        auto& table = *list->tableView;
        table.layoutIfNeeded();
        // The offset that shows the last row. Content 1000 high in a table 400 high gives 600;
        // content shorter than the table would give a negative offset, so it stops at 0.
        const double bottom = std::max(0.0, table.contentSize().height - table.bounds().height());
        table.setContentOffset({0, bottom});
        const size_t asked = server->count(Notices::kListCmd);
        input.pan({160, 450}, {160, 150}, platform::Duration(500));
        letTimePass(300);
        ASSERT_TRUE(waitFor(Notices::kListCmd, asked + 1));
    }
    std::string picture(const std::string& path) {
        // Serves a generated PNG under the path and returns its full address, so that a row has a
        // real picture to load.
        backend.serveFile(path, solidImage({60, 56}, ui::Color::withRGB255(120, 180, 90))->pngData(), "image/png");
        return backend.baseUrl() + path;
    }

    std::shared_ptr<MsgNotifyListViewController> list;
};

TEST_F(NotifyListScreen, RowsFollowTheShapeOfTheirNotificationAndTheKindOfList) {
    const std::string url = picture("/pics/sports.png");
    const json pictures = json::array({{{"thumb", url}, {"original", url}}});
    const json clip = json::array({{{"url", "http://127.0.0.1:1/v.amr"}, {"duration", 3}}});
    // One row per case, served in this order. Content type 1 is text only and 100 high. A picture
    // makes it 2, with or without a clip, and a clip alone makes it 3; both of these are 130 high.
    struct Case {
        const char* name;
        json extra;
        int64_t contentType;
        double height;
        std::string status;  // on the sent list; "" hidden
    } cases[] = {
        {"text only", {{"important", 1}}, 1, 100, ""},
        {"a picture and a clip", {{"images", pictures}, {"audios", clip}, {"important", 1}}, 2, 130, ""},
        {"a clip only", {{"audios", clip}, {"important", 2}, {"notResponsed", 0}}, 3, 130, "全部已确认"},
        {"three not confirmed", {{"important", 2}, {"notResponsed", 3}}, 1, 100, "3人未确认"},
    };
    {
        // The mutex guards the server's notifications. The inner braces release it before open()
        // waits for the server's answer.
        std::lock_guard<std::mutex> lock(server->mutex);
        server->notifications.clear();
        const int64_t now = platform::Clock::nowMillis();
        for (size_t i = 0; i < std::size(cases); ++i) {
            // Places the rows one hour apart, newest first: case 0 is one hour old and case 3 four
            // hours, or 14,400,000 ms. Row i of the list is therefore case i in the loop below.
            const int64_t dt = now - static_cast<int64_t>(i + 1) * 3'600'000LL;
            server->notifications.push_back(notificationJson("s" + std::to_string(i), dt, cases[i].extra));
        }
    }
    open(1);
    // An ASSERT, because the loop indexes the list by case and would read past the end of a
    // shorter one.
    ASSERT_EQ(list->listArray.size(), std::size(cases));
    EXPECT_EQ(server->bodiesOf(Notices::kListCmd).front()["type"], 2) << "the sent list asks for type 2";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MsgNotifyListCell::modelContentType(*list->listArray[i]), c.contentType);
        EXPECT_EQ(list->heightForRowAtIndexPath(*list->tableView, ui::IndexPath::forRow(0, static_cast<long>(i))),
                  c.height);
        auto cell = cellOf(static_cast<long>(i));
        ASSERT_TRUE(cell);
        // The identifier ends in the content type, for example "MsgNotifyListCell3" for the clip
        // alone, so a recycled cell always comes from a row of the same shape.
        EXPECT_EQ(cell->reuseIdentifier(), "MsgNotifyListCell" + std::to_string(c.contentType));
        EXPECT_EQ(cell->not_ReplyLabel->isHidden(), c.status.empty());
        if (!c.status.empty()) {
            EXPECT_EQ(cell->not_ReplyLabel->text(), c.status);
            // Compares two truths: the label is red exactly when somebody has still to confirm.
            // "3人未确认" must be red and "全部已确认" must not.
            EXPECT_EQ(cell->not_ReplyLabel->textColor() == ui::Color::red(), c.status != "全部已确认");
        }
        EXPECT_TRUE(cell->cancelSendBtn->isHidden());
        // The image view exists only in rows of type 2 and 3; in a text row the pointer itself is
        // null, so code using it has to check.
        EXPECT_EQ(static_cast<bool>(cell->imgView), c.contentType != 1);
        EXPECT_EQ(cell->dateLabel->text(), "今天 " + NSDateCategory::toString(*list->listArray[i]->dt, "HH:mm"));
    }
    // cellOf() left the table scrolled towards the last row; the screenshot is to show the first
    // ones.
    list->tableView->setContentOffset({0, 0});
    letTimePass();
    keepScreenshot("notification-list");

    // A waiting row offers "取消发送" and says when it goes out.
    {
        std::lock_guard<std::mutex> lock(server->mutex);
        server->notifications = {
            notificationJson("w1", platform::Clock::nowMillis() - 60'000,
                             {{"notifyTimeSpan", platform::Clock::nowMillis() + 3'600'000}, {"canCancelSend", true}})};
    }
    open(2);
    EXPECT_EQ(list->title(), "待发通知");
    // The newest request is at the back. The front one still belongs to the sent list opened
    // earlier in this test.
    EXPECT_EQ(server->bodiesOf(Notices::kListCmd).back()["type"], 4);
    auto waiting = cellOf(0);
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->cancelSendBtn->isHidden());
    // rfind with position 0 tests for a prefix; the time that follows depends on the clock and is
    // left out.
    EXPECT_EQ(waiting->dateLabel->text().rfind("通知时间：", 0), 0u);
}

TEST_F(NotifyListScreen, PagesComeTenAtATimeUntilAnEmptyPage) {
    serveNotifications(25);
    open(0);
    const json first = server->bodiesOf(Notices::kListCmd).front();
    EXPECT_EQ(first["type"], 1);
    EXPECT_EQ(first["size"], 10);
    EXPECT_EQ(first["dt"], 0);
    EXPECT_EQ(shownIds().size(), 10u);
    pullUp();
    // The next page is keyed by the time of the last row shown. Index 9 still names that row after
    // the load, because older rows are appended behind it.
    EXPECT_EQ(server->bodiesOf(Notices::kListCmd).back()["dt"], list->listArray[9]->dt->millisSince1970())
        << "the page before the last row's time";
    EXPECT_EQ(shownIds().size(), 20u);
    // Of the 25 rows the first page and the first pull brought 20. This pull brings the last 5,
    // and the next one gets the empty page.
    pullUp();
    pullUp();
    EXPECT_EQ(shownIds().size(), 25u) << "an empty page keeps the rows";
    EXPECT_EQ(shownIds().front(), "n1");
    EXPECT_EQ(shownIds().back(), "n25");
    // A pull-down that brings nothing keeps the rows and shows no empty view.
    {
        std::lock_guard<std::mutex> lock(server->mutex);
        server->notifications.clear();
    }
    pullDown();
    EXPECT_EQ(shownIds().size(), 25u);
    EXPECT_FALSE(showsText("您还没有收到过通知"));
}

TEST_F(NotifyListScreen, AnEmptyOrFailedFirstPageShowsItsViewAndTheRetryLoadsPageOne) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::string shownText;
    } cases[] = {
        {"empty", [] {}, "您还没有发送过通知"},
        {"no network",
         [] {
             // Asks for the shared helper before the status changes, so that it already exists
             // when the change is made.
             NetworkHelper::sharedNetworkHelper();
             platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
         },
         QuvUIDataPromptHelper::kNoNetworkText},
        {"another failure", [this] { fail(Notices::kListCmd, 7, "服务繁忙"); }, QuvUIDataPromptHelper::kDataErrorText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve();
        serveNotifications(0);
        // The failure is set after serve() and the empty list, so that it lies on top of the
        // normal answers. Calling serve() again further down puts the normal answers back for the
        // retry.
        c.fail();
        letTimePass(100);
        // Hosted by hand and not with open(), which waits for the server to count a request;
        // without a network that cannot be relied on.
        list = std::make_shared<MsgNotifyListViewController>();
        list->notifyType = 1;
        nav = host(list);
        ASSERT_TRUE(WAIT_FOR(showsText(c.shownText)));
        // The name is a plain char pointer, so one side is made a string to compare the text and
        // not the addresses. An empty list is no failure, and its retry is not tried here.
        if (c.name == std::string("empty")) continue;
        auto retry = byText(QuvUIDataPromptHelper::kRetryTitle);
        ASSERT_TRUE(retry);
        platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
        serve();
        serveNotifications(2);
        const size_t asked = server->count(Notices::kListCmd);
        clearPrompts();
        ASSERT_TRUE(tap(*retry));
        ASSERT_TRUE(waitFor(Notices::kListCmd, asked + 1));
        EXPECT_EQ(server->bodiesOf(Notices::kListCmd).back()["dt"], 0) << "page one";
        EXPECT_EQ(shownIds(), (std::vector<std::string>{"n1", "n2"}));
        EXPECT_FALSE(showsText(c.shownText));
    }
}

TEST_F(NotifyListScreen, TheSentListLoadsPageOneAgainWhenAReaderReplies) {
    serveNotifications(3);
    open(1);
    const size_t asked = server->count(Notices::kListCmd);
    platform::NotificationCenter::defaultCenter()->post(kReciveNotifyReplyselfNotification);
    ASSERT_TRUE(waitFor(Notices::kListCmd, asked + 1));
    EXPECT_EQ(server->bodiesOf(Notices::kListCmd).back()["dt"], 0);
    // The received list does not (and the sent list, gone, hears nothing).
    open(0);
    const size_t received = server->count(Notices::kListCmd);
    platform::NotificationCenter::defaultCenter()->post(kReciveNotifyReplyselfNotification);
    // Lets everything under way finish first, so that a reload started by the post would already
    // be in the count compared next.
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(server->count(Notices::kListCmd), received);
}

TEST_F(NotifyListScreen, CancellingTheThirdOfFiveRemovesTheThirdEvenWhenTheListReloaded) {
    // All five can be cancelled and go out in 86,400,000 ms, which is one day, so none falls due
    // during the test.
    serveNotifications(5, {{"canCancelSend", true}, {"notifyTimeSpan", platform::Clock::nowMillis() + 86'400'000}});
    open(2);
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"n1", "n2", "n3", "n4", "n5"}));
    auto third = cellOf(2);
    ASSERT_TRUE(third);
    ASSERT_TRUE(tap(*third->cancelSendBtn));
    letTimePass(500);
    ASSERT_TRUE(showsText(MsgNotifyListViewController::kCancelQuestion));
    // Holds back the answer to the cancel so that the list can reload in between. It must be in
    // place before the alert is answered, because that sends the request.
    auto held = backend.hold(commandRoute(module(), Notices::kCancelCmd));
    answerAlert("确定");
    // Looks at what the backend has received, since the held request gets its answer only after
    // the release.
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(commandRoute(module(), Notices::kCancelCmd)).size() == 1));
    // Meanwhile a newer notification arrives and the list reloads (the
    // spinner of the cancel covers it, so not by a pull): the third row is
    // another one now.
    {
        std::lock_guard<std::mutex> lock(server->mutex);
        server->notifications.insert(server->notifications.begin(),
                                     notificationJson("n0", platform::Clock::nowMillis() - 60'000));
    }
    const size_t asked = server->count(Notices::kListCmd);
    list->headerBeginRefreshing();
    ASSERT_TRUE(waitFor(Notices::kListCmd, asked + 1));
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"n0", "n1", "n2", "n3", "n4", "n5"}));
    // With n0 in front, n3 has moved from index 2 to 3 and must still be marked as being cancelled
    // there. A cancel that remembered the row number would now hit n2.
    EXPECT_TRUE(list->isCancelling(list->listArray[3]));
    held.release();
    ASSERT_TRUE(waitFor(Notices::kCancelCmd, 1));
    EXPECT_EQ(backend.requestsFor(commandRoute(module(), Notices::kCancelCmd)).front().json->at("msgId"), "n3");
    EXPECT_TRUE(prompted(MsgNotifyListViewController::kCancelledText));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"n0", "n1", "n2", "n4", "n5"}));

    // Cancelling the only one left shows the waiting list's empty view.
    {
        std::lock_guard<std::mutex> lock(server->mutex);
        server->notifications = {notificationJson("w1", platform::Clock::nowMillis() - 60'000)};
    }
    clearPrompts();
    pullDown();
    // A pull-down that brings rows replaces the old ones, unlike an empty one, which keeps them.
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"w1"}));
    ASSERT_TRUE(tap(*cellOf(0)->cancelSendBtn));
    letTimePass(500);
    answerAlert("确定");
    // The count runs on through the test, so the second cancel is awaited as 2.
    ASSERT_TRUE(waitFor(Notices::kCancelCmd, 2));
    EXPECT_TRUE(list->listArray.empty());
    EXPECT_TRUE(showsText("您没有待发通知"));
}

TEST_F(NotifyListScreen, ARowOpensTheDetailOfItsKind) {
    serveNotifications(2);
    open(1);
    ASSERT_TRUE(tap(*cellOf(1)));
    letTimePass();
    auto sender = std::dynamic_pointer_cast<NotifyDetailViewController>(nav->topViewController());
    ASSERT_TRUE(sender);
    // Compares pointers: the detail holds the very object of the list, so a change made there is
    // also seen by the list.
    EXPECT_EQ(sender->model, list->listArray[1]);
    nav->popViewController(false);
    letTimePass();
    open(2);
    ASSERT_TRUE(tap(*cellOf(0)));
    letTimePass();
    auto reader = std::dynamic_pointer_cast<MsgNotifyDetailedViewController>(nav->topViewController());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->notifModel, list->listArray[0]) << "the list's own notification";
    // The test passes no canCancelSend in its data here, yet a notification opened from the
    // waiting list is expected to carry it.
    EXPECT_TRUE(reader->notifModel->canCancelSend);
}

}  // namespace
