// The screens of a received notification through the event layer: the
// detail card's reply and confirmation with their effects (in place, on the
// server, and "KReciveNotifyReplyself"), each sent once however often it is
// tapped; the reply bar's placeholder; and the parent's list of one
// teacher's notifications, opened by route, paged by teacher, copied with
// its four spaces and collected into the growth tree for the notification
// the parent chose, never for a row that is gone.
#include "images/GridPhotoCollectionView.h"
#include "messages/MessageModels.h"
#include "notifications/MsgNotifyDetailedViewController.h"
#include "notifications/MsgNotifyList_ParentViewController.h"
#include "notifications/NotifyCopyLabel.h"
#include "notifications/NotifyLook.h"
#include "notifications/NotifyScreens.h"
#include "notifications/SchoolNoticeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TableView.h"
#include "session/BasicModuleData.h"
#include "tests/notifications/NotifyScreensFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"
#include "utilities/NSStringCategory.h"
#include "views/input/PlaceholderTextView.h"
#include "views/popups/FavoriteGrowingTreeView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// Fixture for the reading screens, signed in as a parent. It counts the posts of the reply
// notification in heard and scripts the answer for collecting into the growth tree, which the
// notification server's own commands do not include.
class NotifyReadingScreens : public NotifyScreenTest {
protected:
    void SetUp() override {
        NotifyScreenTest::SetUp();
        signInAs(kParentId, 2, "林海");
        heard = std::make_shared<int>(0);
        // The observer captures its own copy of the shared counter and not the fixture, so the
        // callback touches nothing but the number. The fixture's address serves only as the key
        // for removal.
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, kReciveNotifyReplyselfNotification, [count = heard](const platform::Notification&) { ++*count; });
        // A test that calls serve() again and then collects has to give this reply once more, as
        // the growth tree test does.
        reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd, {{"msg", "ok"}});
    }
    void TearDown() override {
        // The center is shared by the whole process. The observer goes before the base class tears
        // down, so that no post reaches the counter of a finished test.
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        NotifyScreenTest::TearDown();
    }

    std::shared_ptr<MsgNotifyDetailedViewController> openDetail(const json& item) {
        detail = std::make_shared<MsgNotifyDetailedViewController>();
        // The model is built straight from the JSON without any list request. The tests read this
        // same object afterwards to see what a reply or confirmation changed in place.
        detail->notifModel = notification(item);
        nav = host(detail);
        return detail;
    }
    std::shared_ptr<MsgNotifyDetailedCell> card() {
        // Lays out before asking for the single row. Tests call this again after each change and
        // do not rely on the earlier cell, because a reload may have put another one in its place.
        detail->tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<MsgNotifyDetailedCell>(
            detail->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    }
    // Sends the text through the reply bar as the keyboard's send does.
    void replyWith(ChatToolHelperView& bar, const std::string& text) {
        // The typing goes to whatever has the keyboard, so the bar's text view must be first
        // responder: either the reply button was tapped before or the test gave it the focus.
        ASSERT_TRUE(input.type(text));
        ASSERT_TRUE(tap(*bar.sendBtn()));
        letTimePass(300);
    }
    std::vector<json> trees() {
        return bodiesFor(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd);
    }

    std::shared_ptr<int> heard;
    std::shared_ptr<MsgNotifyDetailedViewController> detail;
};

TEST_F(NotifyReadingScreens, TheReaderConfirmsAndRepliesOnceEachAndTheCardFollows) {
    openDetail(
        notificationJson("n7", platform::Clock::nowMillis() - 600'000, {{"important", 2}, {"sender", "王晓岚"}}));
    EXPECT_EQ(detail->title(), "通知详情");
    auto cell = card();
    ASSERT_TRUE(cell);
    // The detail puts six spaces before the text; the parent's list puts four before the same
    // text.
    EXPECT_EQ(cell->contentLabel->text(), "      请家长周五前为孩子报名春季运动会。");
    // 600,000 ms are ten minutes.
    EXPECT_EQ(cell->dateLabel->text(), "10分钟前");
    EXPECT_FALSE(cell->okBtn->isHidden());
    EXPECT_FALSE(cell->okBtn->isSelected());
    EXPECT_TRUE(cell->replyLabel->isHidden());

    // While the answer is held, the confirmation stays under way and the repeated attempts below
    // fall into that gap.
    auto held = backend.hold(commandRoute(module(), Notices::kConfirmCmd));
    ASSERT_TRUE(tap(*cell->okBtn));
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(commandRoute(module(), Notices::kConfirmCmd)).size() == 1));
    // Sends the action straight to the button and then calls the handler itself. Both skip the hit
    // test, so a spinner or a disabled view would not stop them; the screen has to refuse the
    // second confirmation on its own.
    cell->okBtn->sendActionsForControlEvents(ui::TouchUpInside);
    detail->okBtnClicked();
    held.release();
    ASSERT_TRUE(waitFor(Notices::kConfirmCmd, 1));
    EXPECT_EQ(backend.requestsFor(commandRoute(module(), Notices::kConfirmCmd)).size(), 1u) << "confirmed once";
    EXPECT_EQ(server->bodiesOf(Notices::kConfirmCmd).front()["msgId"], "n7");
    EXPECT_TRUE(prompted(MsgNotifyDetailedViewController::kConfirmedText));
    EXPECT_TRUE(detail->notifModel->isResponsed);
    cell = card();
    EXPECT_TRUE(cell->okBtn->isSelected());
    EXPECT_FALSE(cell->okBtn->isUserInteractionEnabled());
    // Three attempts, one post: the notification goes out for the confirmation that succeeded and
    // not for each tap. The reply below brings the count to 2.
    EXPECT_EQ(*heard, 1);

    // The reply bar rides on the keyboard with the teacher's placeholder.
    clearPrompts();
    ASSERT_TRUE(tap(*cell->replyBtn));
    letTimePass(500);
    auto bar = detail->replyView();
    EXPECT_EQ(bar->placeHolderTextView()->placeholder(), "回复王晓岚老师");
    EXPECT_TRUE(bar->placeHolderTextView()->isFirstResponder());
    EXPECT_LT(bar->frame().maxY(), detail->view()->bounds().height()) << "above the keyboard";
    auto replies = backend.hold(commandRoute(module(), Notices::kReplyCmd));
    replyWith(*bar, "已报名跳绳");
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(commandRoute(module(), Notices::kReplyCmd)).size() == 1));
    // A second send of the same text while the first is still held; it must not reach the backend.
    detail->sendText("已报名跳绳");
    replies.release();
    ASSERT_TRUE(waitFor(Notices::kReplyCmd, 1));
    EXPECT_EQ(backend.requestsFor(commandRoute(module(), Notices::kReplyCmd)).size(), 1u) << "replied once";
    const json body = server->bodiesOf(Notices::kReplyCmd).front();
    EXPECT_EQ(body["msgId"], "n7");
    EXPECT_EQ(body["content"], "已报名跳绳");
    EXPECT_TRUE(prompted(MsgNotifyDetailedViewController::kRepliedText));
    ASSERT_EQ(detail->notifModel->responsedItems.size(), 1u);
    cell = card();
    EXPECT_FALSE(cell->replyLabel->isHidden());
    // The colon here is the narrow one, while the parent's list writes "我的回复：" with the wide one.
    // The two texts are not interchangeable.
    EXPECT_EQ(cell->replyLabel->text(), "我的回复:已报名跳绳");
    EXPECT_TRUE(cell->replyBtn->isSelected());
    EXPECT_FALSE(bar->placeHolderTextView()->isFirstResponder());
    EXPECT_EQ(*heard, 2);
}

TEST_F(NotifyReadingScreens, AnOrdinaryNotificationHasNoConfirmAndItsReplyConfirmsItToo) {
    const std::string url = quv::test::refusingAddress("/p.png");
    openDetail(notificationJson(
        "n8", platform::Clock::nowMillis() - 7'200'000,
        {{"important", 1},
         {"sender", "李老师"},
         {"images", json::array({{{"thumb", url}, {"original", url}}})},
         {"audios", json::array({{{"url", quv::test::refusingAddress("/v.amr")}, {"duration", 2}}})}}));
    auto cell = card();
    EXPECT_TRUE(cell->okBtn->isHidden());
    EXPECT_TRUE(cell->imageViewContailer->isHidden()) << "no pictures in this edition";
    EXPECT_FALSE(cell->recordView);
    // Measures the text as the card does, at 320 less 30, so 290 points wide, in the system font
    // of size 14. The card adds a fixed 135: a text 34 high gives a card of 169. The notification
    // has a picture and a clip, so any room kept for them would show up as a difference.
    const double text =
        NSStringCategory::getHeightWithText("      请家长周五前为孩子报名春季运动会。", 320 - 30, ui::Font::system(14))
            .height;
    EXPECT_DOUBLE_EQ(MsgNotifyDetailedCell::getCellHeightWith(*detail->notifModel), text + 135)
        << "the pictures and the clip take no room";
    EXPECT_FALSE(cell->canViewerPersons()) << "only a timed notification of one edition links its receivers";
    ASSERT_TRUE(tap(*cell->replyBtn));
    letTimePass(500);
    EXPECT_EQ(detail->replyView()->placeHolderTextView()->placeholder(), "回复李老师");
    replyWith(*detail->replyView(), "收到");
    ASSERT_TRUE(waitFor(Notices::kReplyCmd, 1));
    // The test taps no confirm button; the flag comes from the reply alone.
    EXPECT_TRUE(detail->notifModel->isResponsed);
}

TEST_F(NotifyReadingScreens, TheReplyPlaceholderAddsTheTeacherWordOnlyWhenMissing) {
    // The word is added unless the name already contains it, at whatever place: "王晓岚" gets it,
    // "李老师" does not, and neither does "老师张", where it stands in front. Without a sender only the
    // word itself is left after "回复".
    struct Case {
        std::optional<std::string> sender;
        std::string detail, parentList;
    } cases[] = {
        {"王晓岚", "回复王晓岚老师", "回复王晓岚老师"},
        {"李老师", "回复李老师", "回复李老师"},
        {"老师张", "回复老师张", "回复老师张"},
        {std::nullopt, "回复老师", "回复老师"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender.value_or("(none)"));
        EXPECT_EQ(MsgNotifyDetailedViewController::replyPlaceholderFor(c.sender), c.detail);
        // This screen takes a plain string, so a missing sender is passed as an empty one and must
        // give the same text.
        EXPECT_EQ(MsgNotifyList_ParentViewController::replyPlaceholderFor(c.sender.value_or("")), c.parentList);
    }
}

// Adds the parent's list of one teacher, opened through the route as the app does it and not
// hosted directly.
class ParentNotifyList : public NotifyReadingScreens {
protected:
    std::shared_ptr<MsgNotifyList_ParentViewController> openList() {
        auto root = std::make_shared<NotifyStandInScreen>();
        nav = host(root);
        auto info = std::make_shared<RecentMessageInfo>();
        info->data = std::make_shared<MessageInfo>();
        // The route hands over nothing but this info: the id becomes the teacherId of each page
        // request and the name becomes the title.
        info->data->senderId = kTeacherId;
        info->data->senderName = "王晓岚";
        const size_t asked = server->count(Notices::kListCmd);
        RouteHelper::navigationToVCWithSelf(root, "MsgNotifyList_ParentViewController",
                                            [&](RouteParameters& p) { p["info"] = info; });
        letTimePass();
        list = std::dynamic_pointer_cast<MsgNotifyList_ParentViewController>(nav->topViewController());
        EXPECT_TRUE(list);
        EXPECT_TRUE(waitFor(Notices::kListCmd, asked + 1));
        return list;
    }
    std::shared_ptr<MsgNotifyList_ParentCell> cardOf(long section) {
        // One section per notification here too, scrolled into view before its cell is asked for.
        list->tableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, section), ui::TableViewScrollPosition::Top,
                                                false);
        list->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<MsgNotifyList_ParentCell>(
            list->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section)));
    }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& each : list->recivedArray) ids.push_back(each->msgId);
        return ids;
    }
    void reload() {
        const size_t asked = server->count(Notices::kListCmd);
        // Starts the refresh directly and not by a drag, so it also works while the reply bar or
        // the chooser lies over the list.
        list->headerBeginRefreshing();
        ASSERT_TRUE(waitFor(Notices::kListCmd, asked + 1));
    }
    // Long-presses a card's text and answers the menu with the item of that title.
    void pressMenu(MsgNotifyList_ParentCell& cell, const std::string& item) {
        ASSERT_TRUE(input.longPress(*cell.contentLabel, platform::Duration(600)));
        letTimePass(300);
        auto menu = ui::MenuController::sharedMenuController();
        ASSERT_TRUE(menu->isMenuVisible());
        // Searches only inside the menu's view, so that the same words elsewhere on the screen
        // cannot be tapped by mistake.
        auto button = ui::EventInjector::findByText(item, menu->menuView().get());
        ASSERT_TRUE(button) << item;
        ASSERT_TRUE(tap(*button));
        letTimePass(500);
    }

    std::shared_ptr<MsgNotifyList_ParentViewController> list;
};

TEST_F(ParentNotifyList, TheRouteOpensOneTeachersNotificationsPagedByThatTeacher) {
    serveNotifications(12, {{"important", 2}});
    openList();
    EXPECT_EQ(list->title(), "王晓岚");
    const json first = server->bodiesOf(Notices::kListCmd).front();
    EXPECT_EQ(first["type"], 3) << "this edition's type";
    EXPECT_EQ(first["teacherId"], kTeacherId);
    // Pull type 1 asks for the newest page and 2, further down, for the one older than a given
    // time.
    EXPECT_EQ(first["pullType"], 1);
    EXPECT_EQ(first["size"], 10);
    EXPECT_EQ(shownIds().size(), 10u);
    EXPECT_FALSE(list->navigationItem()->rightBarButtonItem()) << "no collect item in this edition";
    auto card = cardOf(0);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->contentLabel->text(), "    请家长周五前为孩子报名春季运动会。");
    EXPECT_FALSE(card->okBtn->isHidden());

    // Copying keeps the four spaces; this edition offers no growth tree.
    pressMenu(*card, "复制");
    EXPECT_EQ(ui::Pasteboard::general()->string(), "    请家长周五前为孩子报名春季运动会。");
    ASSERT_TRUE(input.longPress(*card->contentLabel, platform::Duration(600)));
    letTimePass(300);
    EXPECT_FALSE(ui::EventInjector::findByText(MsgNotifyList_ParentCell::kFavoriteTitle,
                                               ui::MenuController::sharedMenuController()->menuView().get()));
    // Closes the menu at once, without animation, so that it does not take the tap on the confirm
    // button that follows.
    ui::MenuController::sharedMenuController()->setMenuVisible(false, false);

    // Confirming and replying change the card of the notification asked for.
    ASSERT_TRUE(tap(*card->okBtn));
    ASSERT_TRUE(waitFor(Notices::kConfirmCmd, 1));
    EXPECT_EQ(server->bodiesOf(Notices::kConfirmCmd).front()["msgId"], "n1");
    EXPECT_TRUE(cardOf(0)->okBtn->isSelected());
    clearPrompts();
    auto second = cardOf(1);
    ASSERT_TRUE(tap(*second->replyBtn));
    letTimePass(500);
    EXPECT_EQ(list->replyView()->placeHolderTextView()->placeholder(), "回复王晓岚老师");
    // A reload while the reply is open: the reply still answers the notification it was opened for.
    {
        // n2, whose reply is open, moves from index 1 to 2. A reply that went by the row would now
        // answer n1.
        std::lock_guard<std::mutex> lock(server->mutex);
        server->notifications.insert(server->notifications.begin(),
                                     notificationJson("n0", platform::Clock::nowMillis() - 60'000));
    }
    reload();
    // Gives the bar the keyboard again after the reload, since replyWith() types into whatever has
    // the focus.
    ASSERT_TRUE(list->replyView()->placeHolderTextView()->becomeFirstResponder());
    replyWith(*list->replyView(), "收到，谢谢");
    ASSERT_TRUE(waitFor(Notices::kReplyCmd, 1));
    EXPECT_EQ(server->bodiesOf(Notices::kReplyCmd).front()["msgId"], "n2");
    auto replied = list->recivedArray[2];
    ASSERT_EQ(replied->msgId, "n2");
    EXPECT_TRUE(replied->isResponsed);
    EXPECT_EQ(cardOf(2)->replyLabel->text(), "我的回复：收到，谢谢");
    EXPECT_TRUE(cardOf(2)->okBtn->isSelected()) << "a reply confirms too";
    keepScreenshot("notification-parent-list");

    // A pull-up asks for the page older than the last row, by the same teacher.
    clearPrompts();
    auto& table = *list->tableView;
    table.layoutIfNeeded();
    table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
    const size_t asked = server->count(Notices::kListCmd);
    input.pan({160, 450}, {160, 150}, platform::Duration(500));
    letTimePass(300);
    ASSERT_TRUE(waitFor(Notices::kListCmd, asked + 1));
    const json older = server->bodiesOf(Notices::kListCmd).back();
    EXPECT_EQ(older["pullType"], 2);
    EXPECT_EQ(older["teacherId"], kTeacherId);
    // The reload left the ten rows n0 to n9, so index 9 is n9, and it stays there because the
    // older rows come after it. The server holds 13, and the pull adds the remaining n10, n11 and
    // n12.
    EXPECT_EQ(older["dt"], list->recivedArray[9]->dt->millisSince1970());
    EXPECT_EQ(shownIds().size(), 13u);
}

TEST_F(ParentNotifyList, AGrowthTreeChoiceCollectsTheNotificationItWasMadeForOrNothing) {
    // This test needs an edition whose list offers collecting. It is chosen before the screens are
    // made, and the server's answers are set up again after it.
    runAs(edition::kKesmar);
    serve();
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd, {{"msg", "ok"}});
    serveNotifications(3);
    openList();
    EXPECT_TRUE(list->navigationItem()->rightBarButtonItem()) << "the collect item";
    auto card = cardOf(1);
    ASSERT_TRUE(card);
    pressMenu(*card, MsgNotifyList_ParentCell::kFavoriteTitle);
    // Looks through the windows for the chooser by its class, and exactly one may be open.
    auto chooser =
        inWindows([](const ui::View& v) { return dynamic_cast<const FavoriteGrowingTreeView*>(&v) != nullptr; });
    ASSERT_EQ(chooser.size(), 1u);
    // The list reloads while the chooser is open: row 1 is another notification now.
    {
        // The menu was opened on n2 in row 1. After the insert row 1 is n1 and n2 is row 2, so a
        // choice that kept only the row would collect the wrong one.
        std::lock_guard<std::mutex> lock(server->mutex);
        server->notifications.insert(server->notifications.begin(),
                                     notificationJson("n0", platform::Clock::nowMillis() - 60'000));
    }
    reload();
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"n0", "n1", "n2", "n3"}));
    ASSERT_TRUE(tap(*byText("难忘瞬间")));
    ASSERT_TRUE(tap(*byText(FavoriteGrowingTreeView::kConfirmTitle)));
    ASSERT_TRUE(WAIT_FOR(trees().size() == 1));
    // Waits for the request to finish, so that the prompt checked below has had its chance to
    // appear.
    WAIT_FOR(nothingUnderWay());
    const json body = trees().front();
    EXPECT_EQ(body["infoId"], "n2") << "the notification pressed, wherever its row went";
    EXPECT_EQ(body["infoType"], 2);
    EXPECT_EQ(body["tagId"], 3);
    EXPECT_EQ(body["title"], "通知n2");
    EXPECT_TRUE(prompted(MsgNotifyList_ParentViewController::kCollectedText));

    // A choice naming a row that is no longer listed is ignored.
    platform::NotificationCenter::defaultCenter()->post(MsgNotifyList_ParentCell::kTreeNotification,
                                                        json{{"selectedRow", 1}, {"index", 9}});
    // The first post names row 9 of a list of four. This one names a row that exists, but with an
    // id that is not listed; the id decides, so n1 in that row must not be collected.
    platform::NotificationCenter::defaultCenter()->post(MsgNotifyList_ParentCell::kTreeNotification,
                                                        json{{"selectedRow", 1}, {"index", 1}, {"msgId", "gone"}});
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(trees().size(), 1u);
}

}  // namespace

TEST_F(ParentNotifyList, EveryReadingLookShowsOnTheCardsAndTheParentsList) {
    // Goes through each edition of the table and checks what its row promises on the real screens,
    // so a new edition or a changed flag is covered without touching the test.
    for (const auto& [name, row] : editionRows(NotifyReadLook::table())) {
        const NotifyReadLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        // Compares addresses: the look in force must be this very row. Otherwise the checks below
        // would compare the screens of one edition with the flags of another.
        ASSERT_EQ(&NotifyReadLook::current(), &look);
        // The answers and the sign-in are set up again for each edition, after the switch and
        // before its first screen.
        serve();
        signInAs(kParentId, 2, "林海");

        // The detail's card: the pictures, the sender's name, the timed notification's cancel.
        openDetail(notificationJson("n1", platform::Clock::nowMillis() - 60'000,
                                    {{"sign", "三年级一班"},
                                     {"canCancelSend", true},
                                     {"images",
                                      {{{"thumb", quv::test::refusingAddress("/t.png")},
                                        {"original", quv::test::refusingAddress("/o.png")}}}}}));
        auto shown = card();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->imageViewContailer->isHidden(), !look.showsAttachments);
        // The JSON carries both a sign and a sender, so the label shows which of the two the
        // edition uses.
        EXPECT_EQ(shown->senderNameLabel->text(), look.senderIsSign ? "三年级一班" : "王晓岚");
        EXPECT_EQ(shown->cancelSendBtn->isHidden(), !look.detailCancelsTimedSend);
        // Takes the screen down and lets three seconds pass, so that what it still had running can
        // end before the next one is hosted.
        window->setRootViewController(nullptr);
        letTimePass(3000);

        // The parent's list of one teacher: its type and the collect item.
        serveNotifications(1);
        // Drops the bodies of the editions before, so that the front one below is this edition's
        // first request.
        server->bodies.clear();
        openList();
        EXPECT_EQ(server->bodiesOf(Notices::kListCmd).front()["type"], look.parentListType);
        EXPECT_EQ(list->navigationItem()->rightBarButtonItem() != nullptr, look.parentCollects);
        window->setRootViewController(nullptr);
        // Lets go of the fixture's own references as well; they would otherwise keep the old
        // screens alive into the next edition.
        nav.reset();
        list.reset();
        detail.reset();
        letTimePass(3000);

        // A school notice with a file shows it only where the look says so.
        AnnouncementModel notice;
        // An empty file model is enough, because the check turns on whether there is a file and
        // not on what it holds. No screen is needed for it.
        notice.file = std::make_shared<NotificationFileModel>();
        EXPECT_EQ(SchoolNoticeViewController::showsFile(notice), look.noticeFiles);
    }
}
