// The sender's side of a notification: the reply box and the unconfirmed
// box with their heights and titles, the sender's detail with three replies
// and "更多回复", the unconfirmed receivers with the call sheet and the chat
// route, all replies paged by time, and the receivers grid completed from
// the address book.
#include "contacts/ContactTables.h"
#include "helpers/BaseHelperText.h"
#include "logic-bases/BaseLogicViewController.h"
#include "notifications/MoreNotifyReplyViewController.h"
#include "notifications/NotificationReplyCell.h"
#include "notifications/NotifyCopyLabel.h"
#include "notifications/NotifyDetailViewController.h"
#include "notifications/NotifyReplyBoxes.h"
#include "notifications/NotifyUnReplyViewerViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/notifications/NotifyScreensFixture.h"
#include "tests/support/OwnAddresses.h"
#include "views/grids/TzCollectionCellModel.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// Adds builders for replies and receivers, and a way to open the detail and reach its rows.
// `detail` is set by openDetail(), so rowOf() can be used only after it.
class NotifySenderScreens : public NotifyScreenTest {
protected:
    // `count` replies a minute apart after the notification's time, oldest first.
    void serveReplies(const std::string& msgId, int count) {
        std::lock_guard<std::mutex> lock(server->mutex);
        auto& list = server->replies[msgId];
        list.clear();
        // The first reply is an hour before now and each next one a minute later, so up to 60
        // replies stay in the past. For i = 4 the id is 104, the user 6005 and the time four
        // minutes after the first.
        const int64_t start = platform::Clock::nowMillis() - 3'600'000;
        for (int i = 0; i < count; ++i) {
            list.push_back({{"id", 100 + i},
                            {"user", "家长" + std::to_string(i + 1)},
                            {"userId", 6001 + i},
                            {"userType", 2},
                            {"content", "收到，第" + std::to_string(i + 1) + "条回复"},
                            {"dt", start + i * 60'000}});
        }
    }
    void serveReceivers(const std::string& msgId, const std::vector<json>& receivers) {
        std::lock_guard<std::mutex> lock(server->mutex);
        server->receivers[msgId] = receivers;
    }
    // Empty name and phone are left out of the JSON altogether, so the screens meet a missing
    // field and not an empty text. The grid test depends on this to have receivers that need
    // completing.
    static json receiver(int64_t id, int32_t type, const std::string& name = "", const std::string& phone = "") {
        json item = {{"userId", id}, {"userType", type}};
        if (!name.empty()) item["user"] = name;
        if (!phone.empty()) item["phone"] = phone;
        return item;
    }
    // Makes models in memory for the boxes that are tested without a screen; the server is not
    // involved. All of them share one time and one text and differ in id and user.
    static std::vector<std::shared_ptr<NotificationReplyModel>> replies(int count,
                                                                        const std::string& content = "收到") {
        std::vector<std::shared_ptr<NotificationReplyModel>> list;
        for (int i = 0; i < count; ++i) {
            list.push_back(modelFromDictionary<NotificationReplyModel>(
                {{"id", i}, {"userId", 6001 + i}, {"userType", 2}, {"dt", 1772416800000LL}, {"content", content}}));
        }
        return list;
    }
    std::shared_ptr<NotifyDetailViewController> openDetail(const json& item) {
        detail = std::make_shared<NotifyDetailViewController>();
        detail->model = notification(item);
        // Read before hosting, because hosting may already send the request; counted afterwards,
        // the wait would be for one that does not come. On return the replies have arrived and
        // nothing is under way.
        const size_t asked = server->count(Notices::kReplyListCmd);
        nav = host(detail);
        EXPECT_TRUE(waitFor(Notices::kReplyListCmd, asked + 1));
        return detail;
    }
    // Brings the only row asked for, row 0 of the section, to the top and lays the table out
    // before asking for its cell. The result can be null, so callers cast it and assert. After the
    // table has been scrolled elsewhere, ask again instead of keeping the old cell.
    std::shared_ptr<ui::TableViewCell> rowOf(long section) {
        detail->tableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, section), ui::TableViewScrollPosition::Top,
                                                  false);
        detail->tableView->layoutIfNeeded();
        return detail->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section));
    }

    std::shared_ptr<NotifyDetailViewController> detail;
};

// One box goes through all the cases in turn, so it also has to undo the state of the case before:
// the table hidden for no replies must show again for one.
TEST_F(NotifySenderScreens, TheBoxesSizeAndTitleThemselvesByTheirContent) {
    // The button for more appears at exactly three replies, not only beyond them, while the rows
    // stop at three. The title keeps the full number, as with 10 replies and 3 rows.
    struct ReplyCase {
        int count;
        std::string title;
        long rows;
        bool more;
    } replyCases[] = {{0, "暂无回复", 0, false},
                      {1, "共有1人回复", 1, false},
                      {3, "共有3人回复", 3, true},
                      {10, "共有10人回复", 3, true}};
    auto box = ui::View::make<NotifyReplyCell>();
    for (const auto& c : replyCases) {
        SCOPED_TRACE(c.count);
        const auto list = replies(c.count);
        box->setDataSource(list);
        EXPECT_EQ(box->replyBtn->currentTitle(), c.title);
        EXPECT_EQ(box->tableView->isHidden(), c.count == 0);
        EXPECT_EQ(box->numberOfRowsInSection(*box->tableView, 0), c.rows);
        EXPECT_EQ(!box->morebtn->isHidden(), c.more);
        // Adds up the rows that are shown, not the whole list: for 10 replies only the first three
        // count.
        double shown = 0;
        for (long i = 0; i < c.rows; ++i)
            shown += NotificationReplyCell::getNotificationReplyCellHeightByNotificationReplyModel(
                *list[static_cast<size_t>(i)]);
        // An empty box is 35 high. Otherwise 35 is added to the rows, or 79 when the button for
        // more is there, which makes 44 for the button. The static height and the laid-out view
        // are both compared with this, so a change to one must be made in the other.
        const double rowHeight = c.count == 0 ? 35 : shown + (c.more ? 79 : 35);
        EXPECT_DOUBLE_EQ(NotifyReplyCell::heightForCellWithDataSource(list, true), rowHeight);
        EXPECT_DOUBLE_EQ(box->backView->frame().height() + 10, rowHeight);
    }
    // A reply without text is 40 high; four lines are 40 more than their text.
    EXPECT_DOUBLE_EQ(
        NotificationReplyCell::getNotificationReplyCellHeightByNotificationReplyModel(*replies(1, " \n ")[0]), 40);
    // The text is measured at a width of 320 - 90 = 230 and with a height limit of 20000, far
    // above what 200 letters need, so nothing is cut off.
    const auto long_ = replies(1, std::string(200, 'x'))[0];
    const double lines =
        BaseHelperText::getSizeWithString(*long_->content, ui::Font::system(14), 320 - 90, 20000).height;
    // Makes sure that the sample really wraps over several lines; with a single line the next
    // check would say little about growing rows.
    EXPECT_GT(lines, 60);
    EXPECT_DOUBLE_EQ(NotificationReplyCell::getNotificationReplyCellHeightByNotificationReplyModel(*long_), lines + 40);

    // Kind 1 names the parents and kind 2 the teachers; 7 stands for a value that is neither and
    // falls back to users, as 0 does in the texts below. The number comes from the model's
    // notResponsed, since no receivers are loaded here.
    struct UnconfirmedCase {
        uint64_t notiType;
        int64_t notResponsed;
        std::string title;
    } unconfirmedCases[] = {{1, 4, "未确认的家长 (4）"}, {2, 1, "未确认的老师 (1）"}, {7, 0, "未确认的用户 (0）"}};
    auto unconfirmed = ui::View::make<NotifyUnReplyCell>();
    for (const auto& c : unconfirmedCases) {
        SCOPED_TRACE(c.notiType);
        unconfirmed->setModel(
            notification(notificationJson("n1", 1, {{"notiType", c.notiType}, {"notResponsed", c.notResponsed}})));
        EXPECT_EQ(unconfirmed->unReplyBtn->currentTitle(), c.title);
    }
    EXPECT_EQ(NotifyUnReplyCell::allConfirmedTextFor(1), "所有家长都确认通知啦");
    EXPECT_EQ(NotifyUnReplyCell::allConfirmedTextFor(2), "所有老师都确认通知啦");
    EXPECT_EQ(NotifyUnReplyCell::allConfirmedTextFor(0), "所有用户都确认通知啦");
    // One receiver gives 95 and three give 195, which is 50 for each further one. An empty box is
    // not the smallest: it is as high as one with three receivers.
    for (const auto& [count, height] : {std::pair{0u, 195.0}, std::pair{1u, 95.0}, std::pair{3u, 195.0}}) {
        EXPECT_DOUBLE_EQ(NotifyUnReplyCell::cellHieghtWithDataCount(count), height) << count;
    }
}

// Follows one open detail from its first requests through the call sheet, the chat and the list of
// all replies. The steps build on each other: each closes what it opened, so that the detail is on
// top again for the next.
TEST_F(NotifySenderScreens, TheDetailShowsThreeRepliesMoreAndTheUnconfirmedWithCallAndChat) {
    serveReplies("n1", 5);
    serveReceivers("n1", {receiver(6001, 2, "林海", "13800000001"), receiver(5002, 1, "李明")});
    // The importance of 2 is what brings the request for receivers and the third section; the test
    // after this one uses 1 and gets neither. The notification is two hours old, so all the
    // replies served above come after it.
    openDetail(notificationJson("n1", platform::Clock::nowMillis() - 7'200'000,
                                {{"important", 2}, {"notResponsed", 2}, {"receiverCount", 3}}));
    ASSERT_TRUE(waitFor(Notices::kResponderCmd, 1));
    const json asked = server->bodiesOf(Notices::kResponderCmd).front();
    // Type 2 asks for the unconfirmed receivers. The receivers grid uses the same command with
    // type 1, or with 3 while the sending can still be cancelled.
    EXPECT_EQ(asked["type"], 2);
    EXPECT_EQ(asked["page"], 1);
    EXPECT_EQ(asked["size"], 10);
    EXPECT_EQ(detail->title(), "通知详情");
    EXPECT_EQ(detail->tableView->numberOfSections(), 3);
    auto header = std::dynamic_pointer_cast<NotifyDetailHeaderCell>(rowOf(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->countLabel->text(), "共3人");
    // The text starts with six spaces that are not in the served content: the header adds them as
    // an indent.
    EXPECT_EQ(header->contentLabel->text(), "      请家长周五前为孩子报名春季运动会。");
    auto box = std::dynamic_pointer_cast<NotifyReplyCell>(rowOf(1));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->replyBtn->currentTitle(), "共有5人回复");
    // All five replies count in the title, but the box shows three and offers the rest through its
    // button.
    EXPECT_EQ(box->numberOfRowsInSection(*box->tableView, 0), 3);
    EXPECT_FALSE(box->morebtn->isHidden());
    EXPECT_EQ(box->morebtn->currentTitle(), "更多回复");
    auto unconfirmed = std::dynamic_pointer_cast<NotifyUnReplyCell>(rowOf(2));
    ASSERT_TRUE(unconfirmed);
    EXPECT_EQ(unconfirmed->unReplyBtn->currentTitle(), "未确认的家长 (2）");
    // The box has a table of its own inside the row, which is laid out here before its cells are
    // asked for.
    unconfirmed->tableView->layoutIfNeeded();
    auto parentRow = std::dynamic_pointer_cast<ContactCell>(
        unconfirmed->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    auto teacherRow = std::dynamic_pointer_cast<ContactCell>(
        unconfirmed->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(parentRow && teacherRow);
    EXPECT_FALSE(parentRow->phoneBtn->isHidden());
    EXPECT_TRUE(teacherRow->phoneBtn->isHidden()) << "a teacher is not called";
    EXPECT_EQ(teacherRow->imBtn->frame(), parentRow->phoneBtn->frame())
        << "the chat button takes the call button's place";
    // rowOf() has scrolled down to the last section; this goes back to the top so that the picture
    // begins with the header.
    detail->tableView->setContentOffset({0, 0});
    letTimePass();
    keepScreenshot("notification-sender-detail");

    // The call button offers the call sheet of the receiver; the chat button the chat route.
    unconfirmed = std::dynamic_pointer_cast<NotifyUnReplyCell>(rowOf(2));
    unconfirmed->tableView->layoutIfNeeded();
    parentRow = std::dynamic_pointer_cast<ContactCell>(
        unconfirmed->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(tap(*parentRow->phoneBtn));
    letTimePass(500);
    auto sheets = inWindows([](const ui::View& v) {
        auto* sheet = dynamic_cast<const ui::ActionSheet*>(&v);
        return sheet && sheet->superview();
    });
    ASSERT_EQ(sheets.size(), 1u);
    auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(sheets.front());
    EXPECT_EQ(sheet->tag(), BaseLogicViewController::kPhoneSheetTag);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), BaseLogicViewController::kOrdinaryCallTitle);
    // Closed through its cancel button, so no call is started and the sheet no longer covers the
    // chat button tapped next.
    sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    letTimePass();
    ASSERT_TRUE(tap(*parentRow->imBtn));
    letTimePass();
    ASSERT_FALSE(notifyOpened().empty());
    const auto& chat = notifyOpened().back();
    EXPECT_EQ(chat.screen, "YqChatViewController");
    // The chat is addressed by the receiver's user id as text, and its type equals the receiver's
    // userType of 2.
    EXPECT_EQ(route::text(chat.parameters, "chatId"), "6001");
    EXPECT_EQ(route::number(chat.parameters, "chatType"), 2);
    EXPECT_EQ(route::text(chat.parameters, "navTitle"), "林海");
    EXPECT_FALSE(chat.parameters.count("chatThumb")) << "a missing avatar is left out";
    nav->popViewController(false);
    letTimePass();

    // "更多回复" lists every reply, paged by time.
    box = std::dynamic_pointer_cast<NotifyReplyCell>(rowOf(1));
    const size_t pages = server->count(Notices::kReplyListCmd);  // before the tap, which may already ask
    ASSERT_TRUE(tap(*box->morebtn));
    letTimePass();
    auto all = std::dynamic_pointer_cast<MoreNotifyReplyViewController>(nav->topViewController());
    ASSERT_TRUE(all);
    ASSERT_TRUE(waitFor(Notices::kReplyListCmd, pages + 1));
    EXPECT_EQ(all->title(), "通知回复");
    EXPECT_EQ(all->dataSource().size(), 5u);
    // The last body is taken, because the detail has used the same command before. Pull type 1
    // with time 0 asks from the beginning.
    const json first = server->bodiesOf(Notices::kReplyListCmd).back();
    EXPECT_EQ(first["pullType"], 1);
    EXPECT_EQ(first["notiDt"], 0);
    // The next page is asked for by the time of the last reply held. The server returns replies
    // later than that, and the fifth is the last, so the page is empty and the list keeps its five
    // entries.
    all->loadMoreData();
    ASSERT_TRUE(waitFor(Notices::kReplyListCmd, pages + 2));
    const json more = server->bodiesOf(Notices::kReplyListCmd).back();
    EXPECT_EQ(more["pullType"], 2);
    EXPECT_EQ(more["notiDt"], all->dataSource()[4]->dt->millisSince1970());
    EXPECT_EQ(all->dataSource().size(), 5u) << "nothing after the last one";
}

TEST_F(NotifySenderScreens, AnOrdinaryNotificationAsksForNoUnconfirmedReceivers) {
    serveReplies("n2", 0);
    openDetail(notificationJson("n2", platform::Clock::nowMillis() - 60'000, {{"important", 1}}));
    // Zero means something here because openDetail() has waited until nothing was under way; a
    // request for receivers would have been recorded by now.
    EXPECT_EQ(server->count(Notices::kResponderCmd), 0u);
    EXPECT_EQ(detail->tableView->numberOfSections(), 2);
    auto box = std::dynamic_pointer_cast<NotifyReplyCell>(rowOf(1));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->replyBtn->currentTitle(), "暂无回复");
    EXPECT_TRUE(showsText(NotifyReplyCell::kNoReplyPrompt));
    EXPECT_DOUBLE_EQ(detail->heightForRowAtIndexPath(*detail->tableView, ui::IndexPath::forRow(0, 1)), 45);
    EXPECT_FALSE(detail->refreshFooter()) << "no pull-up";
}

// Three receivers cover the cases: 6001 arrives with name and phone, 6002 with neither but is in
// the address book, and 6009 has a name, no phone and no entry there.
TEST_F(NotifySenderScreens, TheReceiversGridTakesNamesAndAvatarsFromTheAddressBookWhenMissing) {
    auto known = person(6002, "周楠", 2);
    known->avatarThumb = quv::test::refusingAddress("/a6002.png");
    known->phone = "13800000002";
    // Written to the database of the role signed in by SetUp(), and before the grid opens, since
    // the grid looks its people up there.
    ASSERT_TRUE(PersonTable::sharedPersonTable()->inserPersons({known}));
    serveReplies("n3", 0);
    serveReceivers("n3", {receiver(6001, 2, "林海", "13800000001"), receiver(6002, 2), receiver(6009, 2, "不在册")});
    openDetail(notificationJson("n3", platform::Clock::nowMillis() - 60'000, {{"receiverCount", 3}}));
    auto header = std::dynamic_pointer_cast<NotifyDetailHeaderCell>(rowOf(0));
    ASSERT_TRUE(header);
    const auto point = ui::EventInjector::visibleCenter(*header->recLabel);
    ASSERT_TRUE(point);
    // The tap goes to the point on the window, not to the label itself, so whatever view takes
    // touches at that place handles it as it would for a user.
    input.tap(*point);
    letTimePass();
    auto viewer = std::dynamic_pointer_cast<NotifyUnReplyViewerViewController>(nav->topViewController());
    ASSERT_TRUE(viewer) << "the top row opens the receivers";
    // The notification has importance 1, so the detail has asked for no receivers and the first
    // request is the grid's own.
    ASSERT_TRUE(waitFor(Notices::kResponderCmd, 1));
    EXPECT_EQ(viewer->title(), "接收对象详情");
    const json asked = server->bodiesOf(Notices::kResponderCmd).front();
    EXPECT_EQ(asked["type"], 1);
    // The page size equals the notification's receiverCount of 3, so one request can bring all
    // receivers.
    EXPECT_EQ(asked["size"], 3);
    ASSERT_EQ(viewer->dataSource()->size(), 3u);
    const auto& items = *viewer->dataSource();
    // The items keep the order of the answer. 6001 keeps the name it was sent with, 6002 gets name
    // and avatar from the entry added above, and 6009 ends up with its id alone.
    EXPECT_EQ(items[0]->titleName, "林海");
    EXPECT_EQ(items[1]->titleName, "周楠") << "completed from the address book";
    ASSERT_TRUE(items[1]->iconText());
    EXPECT_EQ(*items[1]->iconText(), quv::test::refusingAddress("/a6002.png"));
    EXPECT_FALSE(items[2]->titleName) << "not in the address book: the name goes as well";
    EXPECT_EQ(items[2]->modleId, "6009");

    // An empty answer says the data is still being synchronised.
    serveReceivers("n3", {});
    nav->popViewController(false);
    letTimePass();
    // A new screen is pushed, so that it asks the server again and meets the emptied list.
    // canCancelSend is set before the push because it decides the type in the request. The model
    // is shared with the detail, which sees the change too.
    auto again = std::make_shared<NotifyUnReplyViewerViewController>();
    again->model = detail->model;
    again->model->canCancelSend = true;
    nav->pushViewController(again, false);
    ASSERT_TRUE(waitFor(Notices::kResponderCmd, 2));
    EXPECT_EQ(server->bodiesOf(Notices::kResponderCmd).back()["type"], 3) << "one the sender may still cancel";
    for (const auto& w : ui::Window::windows()) w->layoutIfNeeded();  // as the display does each frame
    EXPECT_TRUE(showsText(NotifyUnReplyViewerViewController::kSyncingText));
}

}  // namespace
