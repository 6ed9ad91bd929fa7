// The group-message history, the list of saved receiver groups and the
// receivers viewer on the event layer: the newest 100 and pages of 10 both
// ways with their time rows, the header by role and kind, the receivers
// (never for "ALL"), "再发一条" by edition, resends through 10012, voice
// clips; the list's prompt, rows, deletions and new groups.
#include "contacts/MessageDataForContacts.h"
#include "data/Edition.h"
#include "input/VoiceConverter.h"
#include "messages/GroupMessagesListViewController.h"
#include "messages/MessageRequestModels.h"
#include "messages/MessagesGroupHistoryViewController.h"
#include "messages/MsgModuleData.h"
#include "messages/SendNewMessageViewController.h"
#include "messages/SendersViewerViewController.h"
#include "messages/YqChatBubbleView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "shell/PromptViews.h"
#include "tests/messages/GroupMessageFixture.h"
#include "tests/support/Waiting.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using History = MessagesGroupHistoryViewController;

// Opens a history over messages the test has stored and reads it back through the screen's own
// lists, cells and header. The helpers below work on `history`, so open(), or a push that sets it,
// must come before them. Storing comes earlier still, because open() looks the conversation up
// among the stored ones.
class GroupHistory : public GroupMessageTest {
protected:
    // The conversation row of a stored conversation, as the SMS lists hand it over.
    std::shared_ptr<RecentMessageInfo> conversation(const std::string& chatId) {
        // Takes the first row whose chatId matches and gives nullptr when there is none, so a test
        // has to store a message of that chat beforehand. Null rows are stepped over.
        for (const auto& row :
             MsgModuleData::getRecentMessagesWithSendType(sendType::kSmsAndNotice, subSendType::kAny)) {
            if (row && row->chatId == chatId) return row;
        }
        return nullptr;
    }
    // The conversation and the type are set before push(), so the screen has both when it is
    // shown. The tests pass 1 for a sent history and 0 for a received one. The new screen replaces
    // `history`, which lets a test open several in turn.
    std::shared_ptr<History> open(const std::string& chatId, int64_t historyType) {
        auto screen = std::make_shared<History>();
        screen->setRecentMessageInfo(conversation(chatId));
        screen->setHistoryType(historyType);
        history = push(screen);
        return history;
    }
    // The rows as "T" for a time row, else the message's id.
    std::vector<std::string> rows() const {
        // A table row is a variant, and get_if gives null when it does not hold a message; that
        // null is what turns into "T". Two messages under one time row come out as "T", "b", "a".
        std::vector<std::string> out;
        for (const auto& row : history->tableSource()) {
            const auto* message = std::get_if<std::shared_ptr<MessageInfo>>(&row);
            out.push_back(message ? (*message)->msgId : "T");
        }
        return out;
    }
    // Reads the messages without the time rows, so positions here differ from those in rows(). Use
    // this for order and paging, rows() for grouping.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& message : history->dataSource()) out.push_back(message->msgId);
        return out;
    }
    // Finds the message's row in tableSource, where time rows count too: the newest message sits
    // at row 1 under its "T", not at row 0. Gives nullptr when the message is not listed. Ask
    // again after the list has changed, because the row, and with it the cell, may be another one.
    std::shared_ptr<YqChatViewCell> cellOf(const std::string& msgId) {
        const auto& table = history->tableSource();
        for (size_t i = 0; i < table.size(); ++i) {
            const auto* message = std::get_if<std::shared_ptr<MessageInfo>>(&table[i]);
            if (!message || (*message)->msgId != msgId) continue;
            // A table keeps cells for rows in view, so the row is scrolled to the middle before
            // its cell is asked for.
            history->tableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(i), 0),
                                                       ui::TableViewScrollPosition::Middle, false);
            letTimePass();
            return std::dynamic_pointer_cast<YqChatViewCell>(
                history->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(i), 0)));
        }
        return nullptr;
    }
    // Lays the table out first so that the section header exists, then returns the first button
    // among its direct subviews. Gives nullptr without a header or without a button; a parent's
    // history is the second case.
    std::shared_ptr<ui::Button> headerButton() {
        history->tableView->layoutIfNeeded();
        auto header = history->tableView->headerViewForSection(0);
        if (!header) return nullptr;
        for (const auto& sub : header->subviews()) {
            if (auto button = std::dynamic_pointer_cast<ui::Button>(sub)) return button;
        }
        return nullptr;
    }
    // Looks at the screen on top of the stack, not at `history`, so it must be called before
    // anything else is pushed. Gives nullptr when the bar has no right items.
    std::shared_ptr<ui::Button> rightBarButton() {
        auto right = top()->navigationItem()->rightBarButtonItems();
        return right.empty() ? nullptr : std::dynamic_pointer_cast<ui::Button>(right[0]->customView());
    }
    // Shared by the helpers above; set by open(), or by the test itself when it pushes a screen
    // built in another way.
    std::shared_ptr<History> history;
};

TEST_F(GroupHistory, ShowsTheNewest100AndPagesTenAtATimeBothWaysWithTimeRows) {
    // 105 messages a minute apart, then two more whose gaps are 300 and 301 seconds.
    for (int i = 0; i < 105; ++i) storeSms({.msgId = "s" + std::to_string(100 + i), .seconds = i * 60 - 20000});
    ASSERT_TRUE(open("900", 1));
    EXPECT_EQ(history->title(), History::kTitle);
    // The ids run from s100, the oldest, to s204, the newest. Of these 105 the first load takes
    // the newest 100, s204 down to s105, and leaves s104 to s100 for paging.
    ASSERT_EQ(history->dataSource().size(), 100u);
    EXPECT_EQ(history->dataSource().front()->msgId, "s204");
    EXPECT_EQ(history->dataSource().back()->msgId, "s105");
    // Newest first; a minute apart, only the newest opens a time group.
    auto shown = rows();
    EXPECT_EQ(shown[0], "T");
    EXPECT_EQ(shown[1], "s204");
    // The gaps inside the list are 60 seconds, well under the limit for a new time row, so a
    // hundred messages share the one at the top.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "T"), 1);

    // Pull up: the ten older ones, then the last five, then no more data.
    history->fetchOlderData();
    // Five messages were left, so this page comes out shorter than ten: 100 + 5 = 105. The next
    // pull adds nothing, and the footer is looked at after that one.
    EXPECT_EQ(history->dataSource().size(), 105u);
    EXPECT_EQ(history->dataSource().back()->msgId, "s100");
    history->fetchOlderData();
    ASSERT_TRUE(history->refreshFooter());
    EXPECT_EQ(history->refreshFooter()->state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(history->dataSource().size(), 105u);

    // Newer ones come on top, at most ten a page, 300 s apart without a time row, 301 with.
    const int64_t newest = 104 * 60 - 20000;
    // `newest` is the time of s204, 104 * 60 - 20000 = -13760. n1 is 300 seconds later and n2 is
    // 601 later, which puts n2 301 seconds after n1: one gap on the limit and one just past it.
    storeSms({.msgId = "n1", .seconds = newest + 300});
    storeSms({.msgId = "n2", .seconds = newest + 601});
    history->fetchNewData();
    auto listed = ids();
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(listed.begin(), listed.begin() + 3)),
              (std::vector<std::string>{"n2", "n1", "s204"}));
    // Read from the top: n2 opens a group, n1 is 301 seconds older and opens another, and s204 is
    // 300 older and stays in n1's group. The limit is therefore "more than 300", not "300 or
    // more".
    shown = rows();
    EXPECT_EQ((std::vector<std::string>(shown.begin(), shown.begin() + 5)),
              (std::vector<std::string>{"T", "n2", "T", "n1", "s204"}));
    for (int i = 0; i < 12; ++i) storeSms({.msgId = "m" + std::to_string(10 + i), .seconds = newest + 700 + i});
    // The test calls no fetch here; the notification alone must make the shown screen read the new
    // messages.
    platform::NotificationCenter::defaultCenter()->post(MsgModuleData::kReceivedNewMsgNotification);
    drain();
    // 105 + n1 + n2 makes 107, and one page of ten makes 117. The ids run from m10 to m21, so the
    // newest is m21.
    EXPECT_EQ(history->dataSource().size(), 117u) << "the newest ten of the twelve";
    EXPECT_EQ(history->dataSource().front()->msgId, "m21");
    // Coming back into view reads what came meanwhile.
    nav->pushViewController(std::make_shared<BaseViewController>(), false);
    drain();
    storeSms({.msgId = "back", .seconds = newest + 800});
    nav->popViewController(false);
    drain();
    // 117 + 1. The test neither posts a notification nor calls a fetch for this message, so the
    // return of the screen is what reads it.
    EXPECT_EQ(history->dataSource().size(), 118u);
    EXPECT_EQ(history->dataSource().front()->msgId, "back");
}

// Runs one history per row of the table under a given role and compares the header's text, its
// button, the arrow on it and what a tap opens. A button may be there and still open nothing, as
// for "ALL" and for a received history.
TEST_F(GroupHistory, TheHeaderNamesTheOtherSideAndOpensTheReceiversOfASentHistoryOnly) {
    // The three messages below make the three conversations that the rows open by chatId; without
    // a stored message open() would hand over no conversation.
    installBook();
    storeSms({.msgId = "a1", .chatId = "ALL", .chatName = "全选", .receiverId = "ALL", .groupId = "ALL"});
    storeSms({.msgId = "r1",
              .chatId = "6001",
              .chatName = "林海",
              .senderId = 6001,
              .senderName = "林海",
              .senderType = chatType::kParent,
              .receiverId = "5001",
              .groupId = ""});
    storeSms({.msgId = "g1", .chatId = "900", .chatName = "一班家长"});
    struct Case {
        const char* chatId;
        int64_t historyType;
        bool teacher;
        const char* text;
        // Looked at only when there is a button, so the value in the parent's row is not compared
        // with anything.
        bool arrow;
        bool opensViewer;
    } cases[] = {
        {.chatId = "900",
         .historyType = 1,
         .teacher = true,
         .text = "  发给:一班家长",
         .arrow = true,
         .opensViewer = true},
        {.chatId = "ALL",
         .historyType = 1,
         .teacher = true,
         .text = "  发给:全选",
         .arrow = false,
         .opensViewer = false},
        {.chatId = "6001",
         .historyType = 0,
         .teacher = true,
         .text = "  来自:林海",
         .arrow = false,
         .opensViewer = false},
        {.chatId = "6001",
         .historyType = 0,
         .teacher = false,
         .text = "  来自:林海",
         .arrow = false,
         .opensViewer = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chatId) + (c.teacher ? " teacher" : " parent"));
        // The role is set before open(), so the screen is built and its header laid out under it.
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole(
            [&](RoleModel& role) { role.roleType = c.teacher ? chatType::kTeacher : chatType::kParent; });
        ASSERT_TRUE(open(c.chatId, c.historyType));
        // headerButton() also forces the layout of the header, so it runs before label() is read.
        auto button = headerButton();
        ASSERT_TRUE(history->label());
        EXPECT_EQ(history->label()->text(), c.text);
        // The role alone decides here: the two rows for 6001 show the same text, with a button for
        // the teacher and none for the parent.
        EXPECT_EQ(static_cast<bool>(button), c.teacher);
        if (button) {
            EXPECT_EQ(static_cast<bool>(button->imageForState(ui::StateNormal)), c.arrow);
            ASSERT_TRUE(tap(*button));
            letTimePass();
        }
        // The cast gives null when another screen is on top, so this tells "the viewer opened"
        // from "the tap did nothing" and from "there was no button to tap".
        auto viewer = std::dynamic_pointer_cast<SendersViewerViewController>(top());
        EXPECT_EQ(static_cast<bool>(viewer), c.opensViewer);
        // Clears the history and a possible viewer off the stack, so the next row starts from the
        // same root.
        nav->popToRootViewController(false);
        letTimePass();
    }
}

// Builds a saved group by hand and follows it from the history's header to the viewer, first with
// three receivers and then with forty persons given to the viewer directly.
TEST_F(GroupHistory, ReceiversAreTheSingleOnesThenTheMessagingMembersOfEachGroup) {
    auto single = personOf(6003, "周舟", "22");
    auto member = personOf(6001, "林海", "21");
    auto silent = personOf(6002, "艾米", "21");
    // This member has messaging off and must drop out of the receivers.
    silent->quvEnable = false;
    auto info = std::make_shared<MultiSendGroupInfo>();
    // Matches the chat id of the message stored below with the fixture's default values; ids()
    // shows that the history finds it through this number.
    info->uuid = 900;
    info->title = "周舟、一班家长";
    info->persons = std::vector<std::shared_ptr<PersonModel>>{single};
    // The group holds 林海, 艾米 and 周舟, who is also chosen alone. The viewer then has 周舟 from the
    // persons, 林海 and 周舟 from the group, and no 艾米: three items.
    info->groups = std::vector<std::shared_ptr<GroupInfo>>{groupOf("21", "一班家长", {member, silent, single})};
    storeSms({.msgId = "g1"});
    auto screen = std::make_shared<History>();
    // As the list of saved groups opens it.
    screen->setInfo(info);
    history = push(screen);
    EXPECT_EQ(ids(), std::vector<std::string>{"g1"});
    // Called for the layout it forces, not for its result: the label is read right after.
    headerButton();
    ASSERT_TRUE(history->label());
    EXPECT_EQ(history->label()->text(), "  发给:周舟、一班家长") << "a saved group names itself";
    // Calls the button's action directly; the tap on the button itself is tested with the header.
    history->viewerSender();
    letTimePass();
    auto viewer = std::dynamic_pointer_cast<SendersViewerViewController>(top());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->title(), "发给（3）个人") << "a person chosen alone and in a group shows twice";
    std::vector<std::string> names;
    for (const auto& item : viewer->items()) names.push_back(item->titleName.value_or(""));
    EXPECT_EQ(names, (std::vector<std::string>{"周舟", "林海", "周舟"}));
    // The grid's one row is as tall as its laid-out items.
    const double height = viewer->heightForRowAtIndexPath(*viewer->tableView, {0, 0});
    // Guards the next comparison, in which two heights of zero would agree, and the later one
    // against 4 * height.
    EXPECT_GT(height, 0);
    EXPECT_NEAR(viewer->gridView()->frame().height(), height, 1);

    // Forty persons: one row tall enough for all of them, scrolling in the table.
    std::vector<std::shared_ptr<PersonModel>> many;
    for (int i = 0; i < 40; ++i) many.push_back(personOf(7000 + i, "家长" + std::to_string(i)));
    auto big = std::make_shared<SendersViewerViewController>();
    // The persons are set before the push, as the title and the grid are made from them.
    big->setPersons(many);
    push(big);
    EXPECT_EQ(big->title(), "发给（40）个人");
    const double tall = big->heightForRowAtIndexPath(*big->tableView, {0, 0});
    // Forty persons against three need many more lines of the grid, so a row that stopped growing
    // would fail here.
    EXPECT_GT(tall, 4 * height);
    EXPECT_GT(big->tableView->contentSize().height, big->tableView->frame().height());
}

// Taps "再发一条" in three histories. In Tarsel the composer must come up filled with the old
// receivers; in Orvin the notification form opens instead, and just its name is compared.
TEST_F(GroupHistory, SendAgainOpensTheComposerWithTheSameReceiversOrTheFormInOrvin) {
    installBook();
    storeSms({.msgId = "g1", .chatId = "900", .chatName = "一班家长", .groupId = "900"});
    storeSms({.msgId = "a1", .chatId = "ALL", .chatName = "全选", .receiverId = "ALL", .groupId = "ALL"});
    struct Case {
        const char* edition;
        const char* chatId;
        // For a saved group this is the chat id as a number, 900. "ALL" has no such number: it
        // stays 0 and defaultSendAll carries the choice. The Orvin row does not read it.
        int64_t localGroupId;
        bool all;
    } cases[] = {
        {.edition = edition::kTarsel, .chatId = "900", .localGroupId = 900, .all = false},
        {.edition = edition::kTarsel, .chatId = "ALL", .localGroupId = 0, .all = true},
        {.edition = edition::kOrvin, .chatId = "900", .localGroupId = 0, .all = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.chatId);
        // The edition has to be in place before open(), since the screen under test is made there.
        runAs(c.edition);
        // The record of opened screens grows from row to row, and the check below compares the
        // whole list.
        groupOpened.clear();
        ASSERT_TRUE(open(c.chatId, 1));
        auto button = rightBarButton();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->currentTitle(), History::kSendAgainTitle);
        ASSERT_TRUE(tap(*button));
        letTimePass();
        // Wrapping one side in std::string makes this a comparison of the text, not of two
        // pointers.
        if (std::string(c.edition) == edition::kOrvin) {
            ASSERT_EQ(groupOpenedNames(), std::vector<std::string>{"SendNotifyViewController"});
        } else {
            auto composer = std::dynamic_pointer_cast<SendNewMessageViewController>(top());
            ASSERT_TRUE(composer);
            EXPECT_TRUE(composer->isResend());
            EXPECT_EQ(composer->title(), "再发一条");
            EXPECT_EQ(composer->resendTitle(), std::string("发给:") + (c.all ? "全选" : "一班家长"));
            EXPECT_EQ(composer->localGroupId(), c.localGroupId);
            EXPECT_EQ(composer->defaultSendAll(), c.all);
            EXPECT_EQ(composer->messageSendType(), 2);
            EXPECT_TRUE(composer->addButton()->imageForState(ui::StateNormal)) << "the arrow, no add button";
        }
        nav->popToRootViewController(false);
        letTimePass();
    }
    // Received histories and other roles have no button.
    runAs(edition::kTarsel);
    // Same edition and same conversation as the first row above; the type 0 in place of 1 is what
    // takes the button away.
    ASSERT_TRUE(open("900", 0));
    EXPECT_FALSE(rightBarButton());
}

TEST_F(GroupHistory, AFailedMessageIsResentThroughTheGroupSendAndMovesToTheTop) {
    installBook();
    // Stored 50 seconds older than g2, so the failed message starts in second place and its later
    // move to the top can be seen.
    storeSms({.msgId = "f1", .seconds = -100, .content = "明天春游", .state = sendState::kFailed});
    storeSms({.msgId = "g2", .seconds = -50});
    ASSERT_TRUE(open("900", 1));
    EXPECT_EQ(ids(), (std::vector<std::string>{"g2", "f1"}));
    keepScreenshot("group-history-failed");
    // Keeps the message object itself, so its state can be followed while the list is reordered
    // around it.
    auto failed = history->dataSource()[1];
    // The counter is owned by the callback as well, so it stays valid for as long as the callback
    // is registered.
    auto heardSent = std::make_shared<int>(0);
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, MsgModuleData::kGroupSendedMsgNotification, [heardSent](const platform::Notification&) { ++*heardSent; });

    // The server refuses first: "重发失败", the row fails again and resends once more.
    server.replyNext(MsgModuleData::kMultiSendCommand, {{"state", 0}, {"msg", "服务器忙"}});
    auto cell = cellOf("f1");
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->retryButton()->isHidden());
    ASSERT_TRUE(tap(*cell->retryButton()));
    letTimePass();
    // The retry button first asks; the resend starts with this "确定".
    ASSERT_TRUE(tap(*byText("确定")));
    ASSERT_TRUE(WAIT_FOR(showsText(History::kResendFailedText)));
    drain();
    EXPECT_EQ(failed->sendState, sendState::kFailed);
    EXPECT_FALSE(showsText("服务器忙")) << "the server's text is not shown";
    EXPECT_FALSE(cellOf("f1")->retryButton()->isHidden());

    // The cell is looked up again, because the table may have been reloaded since the first try.
    ASSERT_TRUE(tap(*cellOf("f1")->retryButton()));
    letTimePass();
    ASSERT_TRUE(tap(*byText("确定")));
    // Waits for the state and the text together, as the two need not change at the same moment.
    ASSERT_TRUE(WAIT_FOR(failed->sendState == sendState::kSent && showsText(History::kResentText)));
    drain();
    // Compares the object, not just the id: the resend moves the same message up. The size of 2 on
    // the next line shows that no copy was added.
    EXPECT_EQ(history->dataSource().front(), failed);
    EXPECT_EQ(history->dataSource().size(), 2u);
    EXPECT_GE(*heardSent, 1);
    auto bodies = server.bodies(MsgModuleData::kMultiSendCommand);
    // One request for the refused try and one for the accepted one; index 1 is therefore the
    // second.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["content"], "明天春游");
    EXPECT_EQ(bodies[1]["sendType"], 4);
    // The centre is shared and outlives this test, so the observer registered under `this` has to
    // be taken out before the fixture goes.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

TEST_F(GroupHistory, ClipsPlayOneAtATimeAndSomeoneElsesIsMarkedHeard) {
    // 8000 * 2 = 16000 samples make two seconds of sound at the 8000 samples a second of
    // narrow-band AMR. The wait at the end of the test must be longer than that.
    const std::string amr = VoiceConverter::encodeSamples(std::vector<int16_t>(8000 * 2, 900));
    backend.serveFile("/voice/a.amr", amr, "audio/amr");
    backend.serveFile("/voice/b.amr", amr, "audio/amr");
    for (const char* id : {"v1", "v2"}) {
        storeSms({.msgId = id,
                  .chatId = "6001",
                  .chatName = "林海",
                  .seconds = std::string(id) == "v1" ? 0 : 10,
                  .senderId = 6001,
                  .senderName = "林海",
                  .senderType = chatType::kParent,
                  .receiverId = "5001",
                  .groupId = "",
                  .messageType = messageType::kVoice,
                  .voice = backend.baseUrl() + (std::string(id) == "v1" ? "/voice/a.amr" : "/voice/b.amr")});
    }
    ASSERT_TRUE(open("6001", 0));
    ASSERT_EQ(ids(), (std::vector<std::string>{"v2", "v1"}));
    // The list is newest first: v2, at 10 seconds, has index 0 and v1, at 0, has index 1. The
    // names follow the order of playing.
    auto second = history->dataSource()[0];
    auto first = history->dataSource()[1];
    ASSERT_TRUE(tap(*cellOf("v1")->bubbleView()));
    // The clip lies on the test's backend and has to be fetched, so playing is waited for and not
    // expected at once.
    ASSERT_TRUE(WAIT_FOR(first->audioIsPlaying.get()));
    EXPECT_EQ(history->lastPlayAudioMessageInfo(), first);
    // Reads the messages back from the store, so the mark must have been saved and not just set on
    // the object on screen. The order is newest first again, which makes stored[1] v1.
    auto stored = MsgModuleData::getSMSByChatId("6001", MsgModuleData::EarlierThan{}, 0);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1]->audios.at(0)->isReaded.value_or(false)) << "v1 heard";
    EXPECT_FALSE(stored[0]->audios.at(0)->isReaded.value_or(false));
    // Another one stops the first; a second tap stops it.
    ASSERT_TRUE(tap(*cellOf("v2")->bubbleView()));
    ASSERT_TRUE(WAIT_FOR(second->audioIsPlaying.get()));
    // Checked without a wait: by the time the second clip plays, the first must have stopped.
    EXPECT_FALSE(first->audioIsPlaying.get());
    ASSERT_TRUE(tap(*cellOf("v2")->bubbleView()));
    ASSERT_TRUE(WAIT_FOR(!second->audioIsPlaying.get()));
    // Stopping by hand also forgets the last played clip, so nothing is left to be stopped by the
    // next tap.
    EXPECT_EQ(history->lastPlayAudioMessageInfo(), nullptr);
    // A clip that plays to its end clears its flag.
    ASSERT_TRUE(tap(*cellOf("v1")->bubbleView()));
    ASSERT_TRUE(WAIT_FOR(first->audioIsPlaying.get()));
    letTimePass(3000);
    EXPECT_FALSE(first->audioIsPlaying.get());
}

// Edition and role are both set before the screen is opened. The history is a received one, which
// has no right button in the Tarsel test above; here there is one, and a tap on it shows the tip.
TEST_F(GroupHistory, AParentOfKesmarLearnsThatALongPressKeepsAMessage) {
    runAs(edition::kKesmar);
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.roleType = chatType::kParent; });
    storeSms({.msgId = "k1", .senderId = 5002});
    ASSERT_TRUE(open("900", 0));
    auto button = rightBarButton();
    ASSERT_TRUE(button);
    ASSERT_TRUE(tap(*button));
    letTimePass();
    EXPECT_TRUE(showsText(History::kTipMessage));
    EXPECT_TRUE(showsText(History::kTipTitle));
}

// ---- The list of saved receiver groups ----

class GroupList : public GroupMessageTest {
protected:
    std::shared_ptr<GroupMessagesListViewController> openList() {
        list = push(std::make_shared<GroupMessagesListViewController>());
        return list;
    }
    // The prompt is found by its tag in the list's view. It counts as not shown both when it is
    // hidden and when no view has the tag.
    bool showsPrompt() const {
        auto prompt = list->view()->viewWithTag(TzUIViewHelper::kPromptViewTag);
        return prompt && !prompt->isHidden();
    }
    // Sends a group message to the persons through the message data, as the composer does.
    void sendTo(const std::vector<std::shared_ptr<PersonModel>>& persons, const std::string& text) {
        MultiSendMsgParams params;
        params.sendType = sendType::kSmsAndNotice;
        params.messageType = messageType::kGroupMessage;
        params.receivers = persons;
        params.content = text;
        // Both callbacks set this flag, so a failed send ends the wait as well and shows up in the
        // caller's checks. It is shared because a callback may still come after a wait that gave
        // up.
        auto done = std::make_shared<bool>(false);
        MsgModuleData::requestMultiSendMsg(
            params, nullptr, nullptr, [done](const std::shared_ptr<MessageInfo>&) { *done = true; },
            [done](const std::string&, int64_t) { *done = true; });
        // A failing ASSERT leaves this helper but not the test that called it, which goes on to
        // its next check.
        ASSERT_TRUE(WAIT_FOR(*done));
        drain();
    }
    std::shared_ptr<GroupMessagesListViewController> list;
};

// Walks one list screen from empty to one group, back to empty and to one group again, without
// opening it anew. Table and prompt must swap places at each of these steps.
TEST_F(GroupList, ListsTheSavedGroupsDeletesThemWithTheirMessagesAndShowsNewOnes) {
    ASSERT_TRUE(openList());
    EXPECT_EQ(list->title(), GroupMessagesListViewController::kTitle);
    EXPECT_TRUE(showsPrompt());
    EXPECT_TRUE(showsText(GroupMessagesListViewController::kEmptyText));

    // A group message to new receivers makes a group, announced while the list shows.
    sendTo({personOf(6001, "林海")}, "第一条");
    ASSERT_EQ(list->dataSource().size(), 1u);
    EXPECT_FALSE(showsPrompt());
    EXPECT_FALSE(list->table()->isHidden());
    auto cell = list->table()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "(林海）");
    // Copied now, because the group is deleted before the number is used to look for its messages.
    const auto uuid = list->dataSource()[0]->uuid;

    // The row opens the group's history.
    ASSERT_TRUE(tap(*cell));
    drain();
    auto shown = std::dynamic_pointer_cast<History>(top());
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->dataSource().size(), 1u);
    EXPECT_EQ(shown->dataSource()[0]->content.value_or(""), "第一条");
    nav->popViewController(false);
    drain();

    // A swipe deletes the last group: the table hides behind the prompt, and its messages are gone.
    list->commitEditingStyle(*list->table(), ui::TableViewCellEditingStyle::Delete, {0, 0});
    letTimePass();
    EXPECT_TRUE(list->dataSource().empty());
    EXPECT_TRUE(list->table()->isHidden());
    EXPECT_TRUE(showsPrompt());
    // The messages of a saved group are filed under its uuid as text, so this finds what the
    // deleted group left behind.
    EXPECT_TRUE(MsgModuleData::getSMSByChatId(std::to_string(uuid), MsgModuleData::EarlierThan{}, 0).empty());
    EXPECT_TRUE(ContactModuleData::getMultiSendGroup().empty());

    // The next group shows the table again.
    sendTo({personOf(6002, "艾米")}, "第二条");
    // One and not two: the deleted group does not come back with the new one.
    ASSERT_EQ(list->dataSource().size(), 1u);
    EXPECT_FALSE(list->table()->isHidden());
    EXPECT_FALSE(showsPrompt());
}

// The send type is the same 2 as for a resend, but the title is the plain one and isResend() is
// false.
TEST_F(GroupList, ThePlusOpensTheComposerForTheFreeClientMessage) {
    ASSERT_TRUE(openList());
    auto right = list->navigationItem()->rightBarButtonItems();
    ASSERT_FALSE(right.empty());
    ASSERT_TRUE(tap(*right[0]->customView()));
    letTimePass();
    auto composer = std::dynamic_pointer_cast<SendNewMessageViewController>(top());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->messageSendType(), 2);
    EXPECT_EQ(composer->title(), "短信群发");
    EXPECT_FALSE(composer->isResend());
}

}  // namespace
}  // namespace quv::test
