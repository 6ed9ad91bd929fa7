// The messages of a public account: the stored ones of its chat newest
// first and marked read, the server viewer paging five at a time, the
// message page that loads only web addresses, and the three screens the
// message lists open by route with their values.
#include <nlohmann/json.hpp>

#include "data/Edition.h"
#include "messages/MessageConstants.h"
#include "messages/MessageListViewController.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "messages/MessageTables.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "public-accounts/GiftCenterListViewController.h"
#include "public-accounts/JZPublicAccountViewController.h"
#include "public-accounts/PublicAccountData.h"
#include "public-accounts/PublicAccountDetailWebViewController.h"
#include "public-accounts/PublicAccountInfoDetailViewController.h"
#include "public-accounts/PublicAccountListViewController.h"
#include "public-accounts/PublicAccountLook.h"
#include "public-accounts/PublicAccountTableViewCell.h"
#include "public-accounts/PublicAccountViewController.h"
#include "session/BasicModuleData.h"
#include "shell/RouteHelper.h"
#include "statistics/UserBehaviorStatistics.h"
#include "tests/public-accounts/PublicAccountsFixture.h"
#include "tests/support/Outcome.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using nlohmann::json;

// One stored message, named field by field.
struct Stored {
    // The one field each test must set. It is also appended to the title, content and address, so
    // message "m2" has the title "标题m2".
    std::string msgId;
    uint64_t sendType = sendType::kPublicAccount;
    // By default a message belongs to the chat of account 701; a test overrides only what should
    // set its message apart.
    std::string chatId = "701";
    std::string chatName = "青禾校园广播";
    int32_t senderType = senderType::kPublicAccount;
    std::string senderName = "青禾校园广播";
    // Larger means older: a message with 5 comes before one with 30 in a newest-first list.
    int minutesAgo = 0;
};

// Puts messages into the real tables and reads the screens back by message id, so a test can state
// which messages it expects and in which order.
class PublicAccountMessages : public PublicAccountsTest {
protected:
    // Writes the message and then the chat it belongs to. It returns void because the ASSERT
    // macros need that; a failed one marks the test as failed and leaves this helper.
    static void store(const Stored& m) {
        auto row = std::make_shared<MessageTableRow>();
        row->msgId = m.msgId;
        row->chatId = m.chatId;
        row->chatName = m.chatName;
        row->sendType = m.sendType;
        row->senderType = m.senderType;
        row->senderName = m.senderName;
        row->messageType = messageType::kText;
        row->title = "标题" + m.msgId;
        row->content = "内容" + m.msgId;
        row->url = quv::test::refusingAddress("/page/") + m.msgId;
        // Counted back from the present, so 30 minutes ago is an offset of -1800 seconds.
        row->dt = platform::Date::now().addingSeconds(-60.0 * m.minutesAgo);
        ASSERT_TRUE(MessageTable::sharedMessageTable()->saveMessage(*row));
        // The recent-chat table is updated from the same row, so the chat and its message agree on
        // id, name and time.
        ASSERT_TRUE(RecentChatTable::sharedRecentChatTable()->inserOrUpdateChatByMessageRows({row}, true));
    }
    // Builds the chat record that a message list would hand to the page. The group name is what
    // the page shows as its title.
    static std::shared_ptr<RecentMessageInfo> record(const std::string& chatId, const std::string& name) {
        auto info = std::make_shared<RecentMessageInfo>();
        info->chatId = chatId;
        info->data = std::make_shared<MessageInfo>();
        info->data->groupName = name;
        return info;
    }
    // Counts one chat and one send type only. A personal message stored in the same chat does not
    // add to it.
    static int64_t unread(const std::string& chatId) {
        return MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPublicAccount, -1, chatId);
    }
    // Keeps the order of the rows, so comparing the result also checks the sorting.
    std::vector<std::string> idsOf(const PublicAccountViewController& list) const {
        std::vector<std::string> ids;
        for (const auto& message : list.msgArray()) ids.push_back(message->msgId);
        return ids;
    }
    // The table is laid out first so that the cell exists. Null means the row has no card at
    // present, which a polling caller has to allow for.
    std::shared_ptr<PublicAccountTableViewCell> card(ui::TableView& table, long row) {
        table.layoutIfNeeded();
        return std::dynamic_pointer_cast<PublicAccountTableViewCell>(
            table.cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
};

TEST_F(PublicAccountMessages, ListsTheAccountsStoredMessagesNewestFirstAndMarksThemRead) {
    store({.msgId = "m1", .minutesAgo = 30});
    store({.msgId = "m2", .minutesAgo = 5});
    store({.msgId = "m3", .chatId = "702", .minutesAgo = 1});
    store({.msgId = "m4", .sendType = sendType::kPerson, .minutesAgo = 2});
    // m3 lies in another chat and m4 has another send type, so only m1 and m2 count for 701.
    ASSERT_EQ(unread("701"), 2);

    auto list = std::make_shared<PublicAccountViewController>();
    list->setMessageInfo(record("701", "青禾校园广播"));
    nav = host(list);
    EXPECT_EQ(list->title(), "青禾校园广播");
    // m2 is 5 minutes old and m1 is 30. m4 shares the chat id but must stay out because of its
    // send type.
    EXPECT_EQ(idsOf(*list), (std::vector<std::string>{"m2", "m1"}));
    EXPECT_EQ(unread("701"), 0);
    // Opening one account must leave the unread count of the others alone.
    EXPECT_EQ(unread("702"), 1);
    // Every card is as high whatever its texts.
    EXPECT_DOUBLE_EQ(list->heightForRowAtIndexPath(*list->tableView, ui::IndexPath::forRow(0, 0)),
                     list->heightForRowAtIndexPath(*list->tableView, ui::IndexPath::forRow(1, 0)));

    // A row and its "查看全文" open the same message page.
    ASSERT_TRUE(tap(*card(*list->tableView, 0)->chackBtn));
    ASSERT_TRUE(WAIT_FOR(topAs<PublicAccountDetailWebViewController>() != nullptr));
    EXPECT_EQ(topAs<PublicAccountDetailWebViewController>()->messageInfo->msgId, "m2");
    EXPECT_EQ(topAs<PublicAccountDetailWebViewController>()->title(), "标题m2");
    // The first message page has to go before the second tap, or the next wait would find it still
    // on top and end at once.
    nav->popViewController(false);
    letTimePass();
    // Brings the second card into view, since a real tap needs a visible point.
    list->tableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(1, 0), ui::TableViewScrollPosition::Top, false);
    // A tap on the row away from its picture (which opens the picture itself).
    auto where = ui::EventInjector::visibleCenter(*card(*list->tableView, 1)->timeLabel);
    // Guards the dereference below: without a visible point there is nothing to tap.
    ASSERT_TRUE(where);
    // Injects the touch at a screen position instead of at a view, so the row itself has to take
    // it.
    input.tap(*where);
    ASSERT_TRUE(WAIT_FOR(topAs<PublicAccountDetailWebViewController>() != nullptr));
    // The other page showed m2, so m1 proves that this is a new page for the second row.
    EXPECT_EQ(topAs<PublicAccountDetailWebViewController>()->messageInfo->msgId, "m1");
}

// The sample school's followed account reaches the store through the pull:
// its messages page shows both, newest first, each with its picture, and a
// card opens the message's own page.
TEST_F(PublicAccountMessages, AFollowedAccountsPulledMessagesShowWithTheirPicturesAndPages) {
    auto pulled = Outcome<json>::make();
    MsgModuleData::requestMsg(pulled->start(), pulled->success(), pulled->failure());
    ASSERT_TRUE(waitFor(*pulled));
    // The wait above only says that the request has ended; this makes sure that it ended in
    // success and prints the error text if not.
    ASSERT_EQ(pulled->successes, 1) << pulled->text;
    drain();

    // Built by hand with the id of the sample school's followed account, because the pulled
    // messages are stored under that id.
    auto account = std::make_shared<PublicAccountRow>();
    account->accountId = 701;
    account->categoryId = 1;
    account->name = "青禾校园广播";
    account->following = true;
    auto detail = std::make_shared<PublicAccountInfoDetailViewController>();
    detail->setPublicAccount(account);
    nav = host(detail);
    // Goes through the detail's "查看消息", so the step from the account to its stored chat is tested
    // as well.
    ASSERT_TRUE(tap(*detail->goToMsgView));
    ASSERT_TRUE(WAIT_FOR(topAs<PublicAccountViewController>() != nullptr));
    auto* list = topAs<PublicAccountViewController>();
    EXPECT_EQ(idsOf(*list), (std::vector<std::string>{"880002", "880001"}));
    EXPECT_FALSE(showsText(PublicAccountViewController::kEmptyText));
    // Each poll scrolls both rows to the top in turn, so that each card is on screen when its
    // picture is checked. The wait ends when one pass finds both pictures.
    ASSERT_TRUE(waitFor("the pictures of the first two cards", [&] {
        for (long row = 0; row < 2; ++row) {
            list->tableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(row, 0), ui::TableViewScrollPosition::Top,
                                                    false);
            auto shown = card(*list->tableView, row);
            // A card that is not there yet counts as not loaded, and the next poll tries again.
            if (!shown || !shown->contentImageView->image()) return false;
        }
        return true;
    }));
    // The second row is the older message, 880001.
    EXPECT_EQ(card(*list->tableView, 1)->titleLabel->text(), "校园读书节开幕");

    ASSERT_TRUE(tap(*card(*list->tableView, 1)->chackBtn));
    ASSERT_TRUE(WAIT_FOR(topAs<PublicAccountDetailWebViewController>() != nullptr));
    auto* page = topAs<PublicAccountDetailWebViewController>();
    EXPECT_EQ(page->title(), "校园读书节开幕");
    // The title checked above is the screen's own. This one comes from the loaded document and so
    // is known only after loading, hence the wait.
    EXPECT_TRUE(WAIT_FOR(page->publicAccountWebView->title() == "校园读书节开幕"))
        << page->publicAccountWebView->title();
}

TEST_F(PublicAccountMessages, AnAccountWithoutStoredMessagesSaysSo) {
    // The chat does hold a message, but a personal one. The page must still be empty, which shows
    // that it selects by send type and not by chat id alone.
    store({.msgId = "m4", .sendType = sendType::kPerson, .chatId = "799"});
    auto list = std::make_shared<PublicAccountViewController>();
    list->setMessageInfo(record("799", "没有消息"));
    nav = host(list);
    EXPECT_TRUE(list->msgArray().empty());
    EXPECT_TRUE(showsText(PublicAccountViewController::kEmptyText));
}

TEST_F(PublicAccountMessages, TheServerViewerPagesFiveAtATime) {
    auto account = std::make_shared<RecentPublicAccountModel>();
    account->accountId = 701;
    account->name = "青禾校园广播";
    // Taken once, so the times in the answer and the time expected in the second request match to
    // the millisecond.
    const int64_t now = platform::Clock::nowMillis();
    json items = json::array();
    for (int i = 0; i < 5; ++i)
        items.push_back({{"id", 880100 + i},
                         {"title", "第" + std::to_string(i) + "条"},
                         {"dt", now - i * 60000},
                         {"url", quv::test::refusingAddress("/m")}});
    // The same five items answer both requests. The second page therefore repeats the ids of the
    // first, and the viewer is expected to append them all the same.
    reply(DataConfig::GET_PUBLIC_MODULE(), 10018, {{"items", items}});
    auto viewer = std::make_shared<JZPublicAccountViewController>();
    viewer->setMessageInfo(account);
    nav = host(viewer);
    // The viewer asks for its first page by itself when it is shown.
    ASSERT_TRUE(WAIT_FOR(viewer->msgArray().size() == 5));
    EXPECT_EQ(viewer->title(), "青禾校园广播");

    viewer->requestOldPublicMsgData();
    ASSERT_TRUE(WAIT_FOR(viewer->msgArray().size() == 10));
    auto bodies = bodiesFor(DataConfig::GET_PUBLIC_MODULE(), 10018);
    // One request for the opening and one for the older page; a further one would mean that the
    // viewer loads more than it was told to.
    ASSERT_EQ(bodies.size(), 2u);
    // A time of 0 asks for the newest page. The fallback is -1, so a request without the field
    // does not pass as 0.
    EXPECT_EQ(bodies[0].value("dt", int64_t{-1}), 0);
    EXPECT_EQ(bodies[0].value("size", int64_t{0}), 5);
    EXPECT_EQ(bodies[0].value("publicAccountId", int64_t{0}), 701);
    // The older page is asked from the last row's time.
    EXPECT_EQ(bodies[1].value("dt", int64_t{0}), now - 4 * 60000);

    // An empty newest page keeps the rows and says so.
    reply(DataConfig::GET_PUBLIC_MODULE(), 10018, {{"items", json::array()}});
    // Asks for the newest page again, now that the back end answers with no items.
    viewer->requestNewPublicMsgData();
    ASSERT_TRUE(WAIT_FOR(showsText(JZPublicAccountViewController::kEmptyText)));
    EXPECT_EQ(viewer->msgArray().size(), 10u);
    // A page opened from a row gets the message id as decimal text.
    EXPECT_EQ(JZPublicAccountViewController::messageInfoWithModel(*viewer->msgArray()[2])->msgId, "880102");
}

// Only http and https may start a load. Other schemes, an empty address and a missing one must
// leave the web view idle.
TEST_F(PublicAccountMessages, TheMessagePageLoadsOnlyWebAddresses) {
    const std::string page = backend.baseUrl() + "/sample-pages/learning.html";
    const struct {
        const char* name;
        std::optional<std::string> url;
        bool loads;
    } cases[] = {
        {.name = "http", .url = page, .loads = true},
        {.name = "https", .url = quv::test::refusingAddress("/notice", "https"), .loads = true},
        {.name = "file", .url = "file:///etc/passwd", .loads = false},
        {.name = "javascript", .url = "javascript:alert(1)", .loads = false},
        {.name = "bridge", .url = "nbapp://api/openUrl", .loads = false},
        {.name = "empty", .url = "", .loads = false},
        {.name = "none", .url = std::nullopt, .loads = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto message = std::make_shared<MessageInfo>();
        message->title = "页面";
        message->url = c.url;
        auto screen = std::make_shared<PublicAccountDetailWebViewController>();
        screen->setMessageInfo(message);
        // Asking for the view builds the screen and starts the load. The state is read straight
        // afterwards, because a load that has already ended would look like one that was refused.
        screen->view();
        EXPECT_EQ(screen->publicAccountWebView->isLoading(), c.loads);
        // Only this address is served by the test's back end, so only here can the test wait for
        // the page; for https the start of the load is enough. The conversion to std::string makes
        // the comparison one of text and not of pointers.
        if (c.name == std::string("http")) {
            EXPECT_TRUE(WAIT_FOR(screen->publicAccountWebView->url() == page));
        }
        // Stops a load that is still running so that it does not reach into the next case.
        screen->publicAccountWebView->stopLoading();
    }
}

TEST_F(PublicAccountMessages, TheCollectItemShowsForParentsWhereTheLookHasIt) {
    // Remembered because the loop switches the edition, and put back at the end of the test.
    const std::string running = edition::current();
    std::vector<std::pair<std::string, PublicAccountLook>> editions(PublicAccountLook::table().rows().begin(),
                                                                    PublicAccountLook::table().rows().end());
    // Adds an edition that is expected to get the fallback look, so the fallback is tested along
    // with the table's rows.
    editions.emplace_back(edition::kTarsel, PublicAccountLook::table().fallback());
    for (const auto& [name, look] : editions) {
        SCOPED_TRACE(name);
        // The edition must be switched before the screen is created, so that the screen is built
        // with that edition's look.
        runAs(name);
        auto screen = std::make_shared<PublicAccountDetailWebViewController>();
        // An empty message is enough, since the item is expected to depend on the look and not on
        // what the message holds.
        screen->setMessageInfo(std::make_shared<MessageInfo>());
        screen->view();
        EXPECT_EQ(screen->navigationItem()->rightBarButtonItem() != nullptr, look.collectsIntoGrowthTree);
    }
    // A collection sends the message id with kind 5 and the chosen category.
    runAs(edition::kKesmar);
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd, {{"msg", "ok"}});
    auto message = std::make_shared<MessageInfo>();
    message->msgId = "880001";
    auto page = std::make_shared<PublicAccountDetailWebViewController>();
    page->setMessageInfo(message);
    nav = host(page);
    // Calls the handler of the category choice directly, without going through the box on screen.
    // The 3 is the chosen category and must arrive as tagId.
    page->favoriteGrowingTreeMutipleBoxData(3);
    ASSERT_TRUE(WAIT_FOR(!bodiesFor(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd).empty()));
    // Taking the first body is allowed only because the wait above has made sure that there is
    // one.
    const auto body = bodiesFor(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd).front();
    EXPECT_EQ(body.value("infoId", std::string()), "880001");
    EXPECT_EQ(body.value("infoType", 0), 5);
    EXPECT_EQ(body.value("tagId", 0), 3);
    EXPECT_TRUE(WAIT_FOR(showsText(PublicAccountDetailWebViewController::kCollectedText)));
    runAs(running);
}

// Runs the same three checks under each edition of the table and under the fallback: the tap on a
// card's picture, the counting of openings and the target of "查看消息".
TEST_F(PublicAccountMessages, EachEditionsLookShapesTheAccountScreens) {
    const std::string running = edition::current();
    std::vector<std::pair<std::string, PublicAccountLook>> editions(PublicAccountLook::table().rows().begin(),
                                                                    PublicAccountLook::table().rows().end());
    editions.emplace_back(edition::kTarsel, PublicAccountLook::table().fallback());
    // The statistics object is shared and keeps its records from one edition to the next, so the
    // loop compares counts before and after.
    auto statistics = UserBehaviorStatistics::sharedUserBehaviorStatistics();
    // Before the first opening there may be no record at all; a missing or non-array value counts
    // as 0.
    auto openings = [&] {
        auto times = statistics->getStatisticTimeArrayWithModelNumber("008001");
        return times && times->is_array() ? times->size() : size_t{0};
    };
    auto account = std::make_shared<PublicAccountRow>();
    account->accountId = 702;
    account->categoryId = 1;
    account->name = "青禾家长学校";
    for (const auto& [name, look] : editions) {
        SCOPED_TRACE(name);
        runAs(name);
        // A card's picture takes a tap where the look lets it open the picture.
        auto cell = PublicAccountTableViewCell::create();
        // Without the viewer the picture has no gesture recognizer at all, so there is nothing on
        // it to take a tap.
        EXPECT_EQ(!cell->contentImageView->gestureRecognizers().empty(), look.pictureOpensViewer);
        // Opening an account counts where the look counts it.
        auto directory = std::make_shared<PublicAccountListViewController>();
        // Taken anew for each edition, since earlier editions may already have added openings.
        const size_t before = openings();
        // Calls the selection handler directly with a bare table, because only the counting
        // matters here and not the list on screen.
        directory->didSelectAccount(*std::make_shared<ui::TableView>(), ui::IndexPath::forRow(0, 0), account);
        // A look that counts openings raises a count of 0 to 1; with any other look it stays 0.
        EXPECT_EQ(openings(), before + (look.countsOpenings ? 1 : 0));
        // "查看消息" opens the server viewer or the stored messages.
        auto detail = std::make_shared<PublicAccountInfoDetailViewController>();
        detail->setPublicAccount(account);
        // Each edition gets a new navigation stack, so the checks below cannot find a screen left
        // by the edition before.
        nav = host(detail);
        detail->navigationToPublicMsgListVC();
        letTimePass();
        // Together with the next check this demands exactly one of the two screens: the server
        // viewer or the stored messages.
        EXPECT_EQ(topAs<JZPublicAccountViewController>() != nullptr, look.serverMessageViewer);
        EXPECT_EQ(topAs<PublicAccountViewController>() != nullptr, !look.serverMessageViewer);
    }
    runAs(running);
}

// Opens the screens from a message list by tapping its rows, and the server viewer by its route
// name, then checks that each has received its values.
TEST_F(PublicAccountMessages, TheMessageListsOpenTheirScreensByRouteWithTheirValues) {
    store({.msgId = "p1", .chatId = "701", .minutesAgo = 3});
    // Stored with the same send type as p1, yet its row must open the gift screen and not the
    // account's message page.
    store({.msgId = "g1", .chatId = "790", .chatName = "礼品中心", .minutesAgo = 1});
    auto list = std::make_shared<MessageListViewController>();
    list->messageListVCType = 8;
    nav = host(list);
    // Both stored chats have to be listed before a row is looked up by its chat id.
    ASSERT_TRUE(WAIT_FOR(list->recentMessageInfoList().size() == 2));
    drain();
    // Finds a row by chat id, so the test does not depend on the order of the list. Gives -1 when
    // the chat is not listed.
    auto rowOf = [&](const std::string& chatId) {
        const auto& rows = list->recentMessageInfoList();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->chatId == chatId) return static_cast<long>(i);
        return -1L;
    };
    // Returns false when the row has no cell, so a missing row fails the assertion instead of
    // dereferencing null.
    auto tapRow = [&](long row) {
        list->mainTableView()->layoutIfNeeded();
        auto cell = list->mainTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        return cell && tap(*cell);
    };

    ASSERT_TRUE(tapRow(rowOf("790")));
    ASSERT_TRUE(WAIT_FOR(topAs<GiftCenterListViewController>() != nullptr));
    auto* gifts = topAs<GiftCenterListViewController>();
    ASSERT_NE(gifts->giftMessageInfo(), nullptr);
    // The gift screen receives the message itself, with its id, while the account page below
    // receives the chat and looks up the messages.
    EXPECT_EQ(gifts->giftMessageInfo()->msgId, "g1");
    // Opening the chat from the list must also mark it as read.
    EXPECT_EQ(unread("790"), 0);
    nav->popViewController(false);
    letTimePass();

    // The row is looked up again, since the list may have changed while the gift screen was open.
    ASSERT_TRUE(tapRow(rowOf("701")));
    ASSERT_TRUE(WAIT_FOR(topAs<PublicAccountViewController>() != nullptr));
    auto* messages = topAs<PublicAccountViewController>();
    EXPECT_EQ(messages->messageInfo()->chatId, "701");
    EXPECT_EQ(idsOf(*messages), std::vector<std::string>{"p1"});
    nav->popViewController(false);
    letTimePass();

    // The server-account list's route.
    auto account = std::make_shared<RecentPublicAccountModel>();
    account->accountId = 703;
    account->name = "区教育局";
    // The screen is chosen by its class name as text, and the closure fills in the values before
    // it is shown. The key "messageInfo" is the name under which the viewer takes its account.
    RouteHelper::navigationToVCWithSelf(list, "JZPublicAccountViewController",
                                        [account](RouteParameters& p) { p["messageInfo"] = account; });
    ASSERT_TRUE(WAIT_FOR(topAs<JZPublicAccountViewController>() != nullptr));
    // Compares pointers, so the viewer must have been given this very account object.
    EXPECT_EQ(topAs<JZPublicAccountViewController>()->messageInfo(), account);
    // The account id must also reach the viewer's request parameters, or it would ask for the
    // messages of another account.
    EXPECT_EQ(topAs<JZPublicAccountViewController>()->pullParam()->publicAccountId, 703);
}

}  // namespace
}  // namespace quv::test
