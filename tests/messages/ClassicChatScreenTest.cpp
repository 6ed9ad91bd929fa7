// The classic chat screen on the event layer against the message server:
// opened by its route from the discussion groups with its newest page, time
// labels and group button; paging back; a conversation of type 24 read as
// one to one; new messages through the poll (one more older page on every
// announcement, a drag deferring this conversation's); sending and resending
// through the notices; group-message mode with "群发" and its resend through
// 10012; a deletion; voice clips and pictures.
#include "contacts/ContactModels.h"
#include "data/AttachmentModels.h"
#include "data/Edition.h"
#include "data/HttpTransport.h"
#include "input/ChatToolView.h"
#include "input/VoiceConverter.h"
#include "messages/MessageChatCell.h"
#include "messages/MessageFrame.h"
#include "messages/MessagesDetailViewController.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/Microphone.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshControl.h"
#include "tests/messages/ChatScreenFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Waiting.h"
#include "views/input/PlaceholderTextView.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using Classic = MessagesDetailViewController;

// Builds a message of the discussion group "31", by default a text from 5002. Its time is an
// offset in seconds, so the gaps that decide on time labels can be read off the calls. Sender 5001
// is the signed-in user; a message from that id counts as the user's own.
ChatMessage inDiscussion(const std::string& id, int64_t seconds, int64_t sender = 5002,
                         uint64_t type = messageType::kText) {
    return {.msgId = id,
            .chatId = "31",
            .chatType = chatType::kDiscussionGroup,
            .sendType = sendType::kGroup,
            .seconds = seconds,
            .senderId = sender,
            .senderType = chatType::kTeacher,
            .senderName = sender == 5001 ? "王老师" : "陈立",
            .messageType = type,
            .groupId = "31"};
}

// The id must equal the chatId that openGroup() passes, as the screen gets the group and the
// conversation as separate route parameters.
std::shared_ptr<GroupInfo> readingGroup() {
    auto group = std::make_shared<GroupInfo>();
    group->groupId = "31";
    group->type = chatType::kDiscussionGroup;
    group->name = "读书会";
    return group;
}

class ClassicChatScreen : public ChatScreenTest {
protected:
    // Keeps the screen in chat as well as returning it. rows(), cellAt() and typeAndSend() read
    // chat without a null check, so a test has to open the screen, and assert that it opened,
    // before it calls them.
    std::shared_ptr<Classic> open(const RouteParameters& values) {
        chat = openByRoute<Classic>("MessagesDetailViewController", values);
        return chat;
    }
    // Passes all the group route needs: a title, the group itself for the detail button, and the
    // chat's id and type. The type goes in as a signed 64-bit number.
    std::shared_ptr<Classic> openGroup() {
        auto group = readingGroup();
        return open({{"navTitle", std::string("读书会")},
                     {"groupInfo", group},
                     {"chatId", std::string("31")},
                     {"chatType", int64_t{21}}});
    }
    // The rows as "id" with "+" in front of those that show their time.
    std::vector<std::string> rows() const {
        // Reads the screen's row models and not its cells, so rows scrolled out of sight are
        // listed too, oldest first.
        std::vector<std::string> out;
        for (const auto& row : chat->allMessagesFrame()) {
            out.push_back((row->showTime ? "+" : "") + row->messageInfo()->msgId);
        }
        return out;
    }
    // Scrolls the row into view before asking for its cell, because a table view holds cells just
    // for rows on screen. The result is null when there is no cell or it is of another class, so
    // callers assert it before use.
    std::shared_ptr<MessageChatCell> cellAt(size_t row) {
        chat->tableView->scrollToRowAtIndexPath({0, static_cast<long>(row)}, ui::TableViewScrollPosition::Middle,
                                                false);
        letTimePass();
        return std::dynamic_pointer_cast<MessageChatCell>(
            chat->tableView->cellForRowAtIndexPath({0, static_cast<long>(row)}));
    }
    // Focuses the input, types and sends with the return key, then drains the work this starts. A
    // failed ASSERT leaves this helper but not the test that called it, so callers still check the
    // row or the request they expect.
    void typeAndSend(const std::string& text) {
        ASSERT_TRUE(tap(*chat->chatToolView()->growingTextView()));
        ASSERT_TRUE(input.type(text));
        ASSERT_TRUE(input.pressReturn());
        drain();
    }
    std::shared_ptr<Classic> chat;
};

TEST_F(ClassicChatScreen, OpensTheNewestTenWithTheirTimeLabelsAndPagesBack) {
    // Twelve messages g10 to g21, of which the newest ten, g12 to g21, make the first page. A
    // label depends on the gap to the message before: g12 is first in the list and has one, g13
    // comes 299 s after g12 and has none, g14 comes 301 s after g13 and has one. It isn't counted
    // from the last label, or g18, 400 s after g14, would show its time as well.
    const std::vector<int64_t> seconds = {0, 100, 1000, 1299, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300};
    for (size_t i = 0; i < seconds.size(); ++i) store(inDiscussion("g" + std::to_string(i + 10), seconds[i]));
    ASSERT_TRUE(openGroup());
    EXPECT_EQ(chat->title(), "读书会");
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"+g12", "g13", "+g14", "g15", "g16", "g17", "g18", "g19", "g20", "g21"}));
    // Opening the conversation is enough to mark it read; no row has been touched yet.
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kGroup, subSendType::kAny, "31"), 0);
    EXPECT_FALSE(chat->isFirstLoad());
    // "群信息" opens the group's detail.
    auto right = chat->navigationItem()->rightBarButtonItems();
    ASSERT_FALSE(right.empty());
    auto button = std::dynamic_pointer_cast<ui::Button>(right[0]->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), Classic::kGroupInfoTitle);
    ASSERT_TRUE(tap(*button));
    letTimePass();
    ASSERT_EQ(openedNames(), std::vector<std::string>{"GroupDetailViewController"});
    EXPECT_EQ(route::text(opened[0].parameters, "groupId"), "31");
    // The detail screen was pushed over the chat, so it has to go before the drags below can reach
    // the list.
    nav->popViewController(false);
    letTimePass();

    // The two older ones come above; the rule goes on from the message built last.
    chat->tableView->setContentOffset({0, 0});
    letTimePass();
    input.pan({160, 150}, {160, 450});
    drain();
    EXPECT_EQ(rows().size(), 12u);
    EXPECT_EQ(rows()[0], "+g10");
    // Nothing older: the header ends after 1.5 s and the rows stay.
    chat->tableView->setContentOffset({0, 0});
    letTimePass();
    input.pan({160, 150}, {160, 450});
    WAIT_FOR(nothingUnderWay());
    // Looks at the header on both sides of its 1.5 s: after about 500 ms it must still be
    // refreshing, and after 2000 ms in all it must have stopped. The first check keeps a header
    // that ends at once from passing.
    letTimePass(500);
    ASSERT_TRUE(chat->refreshHeader());
    EXPECT_EQ(chat->refreshHeader()->state(), ui::RefreshState::Refreshing);
    letTimePass(1500);
    EXPECT_NE(chat->refreshHeader()->state(), ui::RefreshState::Refreshing);
    EXPECT_EQ(rows().size(), 12u);
}

TEST_F(ClassicChatScreen, ACommitteeConversationIsReadAsOneToOne) {
    // Both messages carry chat id "51" and the same chat type and differ in send type, so the rows
    // show which send type the screen reads with. k2, sent as a group message, must stay out.
    store({.msgId = "k1", .chatId = "51", .chatType = chatType::kCommitteeGroup, .seconds = 0});
    store({.msgId = "k2",
           .chatId = "51",
           .chatType = chatType::kCommitteeGroup,
           .sendType = sendType::kGroup,
           .seconds = 10,
           .groupId = "51"});
    ASSERT_TRUE(open({{"chatId", std::string("51")}, {"chatType", int64_t{24}}}));
    EXPECT_EQ(rows(), std::vector<std::string>{"+k1"}) << "send type 1, not 3";
    // This route passes neither a title nor a group, so the title is empty and there is no group
    // button.
    EXPECT_TRUE(chat->navigationItem()->rightBarButtonItems().empty());
    EXPECT_EQ(chat->title(), "");
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "51"), 0);
}

TEST_F(ClassicChatScreen, NewMessagesComeWithThePollAndWaitForADragToEnd) {
    // Fourteen messages, h10 to h23, a minute apart. The first page takes ten and leaves four
    // older ones for the poll to bring in.
    for (int i = 0; i < 14; ++i) store(inDiscussion("h" + std::to_string(10 + i), i * 60));
    ASSERT_TRUE(openGroup());
    ASSERT_EQ(rows().size(), 10u);
    startPolling();
    const int64_t now = platform::Date::now().millisSince1970();
    // Another conversation's message: one more older page of this one all the same.
    server.queueItems(
        {MessageServer::item({.msgId = "x1", .senderId = 6002, .receiverId = "5001", .content = "别的", .dt = now})});
    tick();
    // 10 rows plus the 4 older ones. x1 itself isn't among them, so the last row is still h23,
    // without a label because it follows h22 by 60 s.
    EXPECT_EQ(rows().size(), 14u);
    EXPECT_EQ(rows().back(), "h23");
    server.queueItems({MessageServer::item({.msgId = "n1",
                                            .senderId = 5002,
                                            .senderName = "陈立",
                                            .receiverId = "31",
                                            .receiverType = 21,
                                            .groupId = "31",
                                            .groupName = "读书会",
                                            .groupType = 21,
                                            .sendType = 3,
                                            .content = "周五见",
                                            .dt = at(2000).millisSince1970()})});
    tick();
    // n1 is dated 2000 s and h23 stands at 13 * 60 = 780 s, a gap of 1220 s, hence the time label.
    // The message was read as it arrived, so the unread count stays at zero.
    EXPECT_EQ(rows().back(), "+n1");
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kGroup, subSendType::kAny, "31"), 0);

    // While the list is dragged the new message waits; the end of the drag brings it.
    input.touchDown(1, {160, 200});
    input.touchMove(1, {160, 260});
    input.touchMove(1, {160, 300});
    // The deferral depends on the list really being dragged. Without this check a touch that never
    // became a drag would make the rest of the test meaningless.
    ASSERT_TRUE(chat->tableView->isDragging());
    server.queueItems({MessageServer::item({.msgId = "n2",
                                            .senderId = 5002,
                                            .senderName = "陈立",
                                            .receiverId = "31",
                                            .receiverType = 21,
                                            .groupId = "31",
                                            .groupName = "读书会",
                                            .groupType = 21,
                                            .sendType = 3,
                                            .content = "好的",
                                            .dt = at(2100).millisSince1970()})});
    // The count is taken before the clock moves, so the wait below ends on the request of this
    // poll and not on an earlier one. The finger stays down all the while.
    const size_t pulls = backend.requestsFor(MessageServer::pullRoute()).size();
    clock.advance(std::chrono::seconds(UserManager::kPollingSeconds));
    ASSERT_TRUE(syncWithPollingThread());
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(MessageServer::pullRoute()).size() > pulls));
    // hasNew() is how the screen remembers that something waits. It has to be set before the rows
    // are checked, or n2 could be missing simply because it had not arrived yet.
    ASSERT_TRUE(WAIT_FOR(chat->hasNew()));
    EXPECT_NE(rows().back(), "n2");
    input.touchUp(1, {160, 300});
    drain();
    // n2 comes 100 s after n1, too close for a time label, so its id has no "+".
    EXPECT_EQ(rows().back(), "n2");
}

TEST_F(ClassicChatScreen, SendsFollowTheNoticesAndAResentMessageMovesToTheEnd) {
    store(inDiscussion("o1", -1000));
    store(inDiscussion("o2", -900));
    ASSERT_TRUE(openGroup());
    // Holds the server's answer back, so the message can be seen in its sending state. Otherwise
    // the answer might come before the checks below.
    auto held = backend.hold(MessageServer::sendRoute());
    typeAndSend("明天的活动取消");
    auto all = chat->allMessagesFrame();
    ASSERT_EQ(all.size(), 3u);
    // The same MessageInfo is kept through the whole exchange: the waits below watch its state
    // change in place, and the later comparisons are by pointer, not by id.
    auto sent = all.back()->messageInfo();
    EXPECT_EQ(sent->sendState, sendState::kSending);
    EXPECT_TRUE(all.back()->isMe);
    held.release();
    ASSERT_TRUE(WAIT_FOR(sent->sendState == sendState::kSent));
    drain();
    EXPECT_EQ(chat->allMessagesFrame().back()->messageInfo(), sent) << "a first send stays in place";
    auto body = server.bodies(MsgModuleData::kSendCommand).at(0);
    EXPECT_EQ(body["receiverId"], "31");
    EXPECT_EQ(body["sendType"], 3);

    // An answer with state 0 counts as a failure, though the request itself went through. The user
    // is shown the msg that came with it.
    server.replyNext(MsgModuleData::kSendCommand, {{"state", 0}, {"msg", "发送失败"}});
    typeAndSend("再说一次");
    auto failed = chat->allMessagesFrame().back()->messageInfo();
    ASSERT_TRUE(WAIT_FOR(failed->sendState == sendState::kFailed));
    letTimePass(0);
    EXPECT_TRUE(showsText("发送失败")) << "the server's words";
    drain();
    letTimePass(3000);
    // A third message has to follow the failed one. If the failed one were already last, its move
    // to the end after the resend could not be seen.
    typeAndSend("第三句");
    ASSERT_TRUE(WAIT_FOR(chat->allMessagesFrame().back()->messageInfo()->sendState == sendState::kSent));
    drain();
    // The rows are now o1, o2, the first send, the failed one and the third, so the failed one is
    // row 3. The pointer check makes sure the flag tapped below belongs to it.
    auto cell = cellAt(3);
    ASSERT_TRUE(cell && cell->messageInfo() == failed);
    ASSERT_TRUE(cell->bubbleView()->flagBtn());
    ASSERT_TRUE(tap(*cell->bubbleView()->flagBtn()));
    letTimePass();
    ASSERT_TRUE(showsText(MessageChatCell::kResendQuestion));
    ASSERT_TRUE(tap(*byText("确定")));
    ASSERT_TRUE(WAIT_FOR(failed->sendState == sendState::kSent));
    drain();
    // The resend moves the existing row instead of adding one, so there are still five rows: two
    // stored and three typed. The server has four requests, since the failed message went out
    // twice.
    EXPECT_EQ(chat->allMessagesFrame().back()->messageInfo(), failed);
    EXPECT_EQ(chat->allMessagesFrame().size(), 5u);
    EXPECT_EQ(server.bodies(MsgModuleData::kSendCommand).size(), 4u);
    keepScreenshot("classic-chat");
}

TEST_F(ClassicChatScreen, TheUsersOwnGroupMessageTurnsTheScreenIntoItsHistory) {
    store(inDiscussion("q1", -100));
    // Two things make this message turn the screen: it is from the user's own id 5001 and of the
    // group-message type. Its failed state is there for the resend further down.
    auto own = inDiscussion("q2", -50, 5001, messageType::kGroupMessage);
    own.state = sendState::kFailed;
    own.content = "全体家长：周五开会";
    store(own);
    ASSERT_TRUE(openGroup());
    EXPECT_TRUE(chat->isGroupMessage());
    EXPECT_EQ(chat->chatToolView()->superview(), nullptr) << "no input bar";
    EXPECT_DOUBLE_EQ(chat->tableView->frame().height(), 548 - 44);
    auto right = chat->navigationItem()->rightBarButtonItems();
    ASSERT_FALSE(right.empty());
    auto send = std::dynamic_pointer_cast<ui::Button>(right[0]->customView());
    ASSERT_TRUE(send);
    // The same place in the bar that holds the group button in an ordinary discussion now holds
    // the group-send button.
    EXPECT_EQ(send->currentTitle(), Classic::kGroupSendTitle);
    ASSERT_TRUE(chat->messageContainerVC());
    EXPECT_EQ(chat->messageContainerVC()->messageSendType(), 3);
    ASSERT_TRUE(tap(*send));
    letTimePass();
    // The button shows the very controller the chat already holds, not a new one. It is popped
    // again so that the list can be reached.
    EXPECT_EQ(nav->topViewController(), chat->messageContainerVC());
    nav->popViewController(false);
    letTimePass();

    // The failed group message goes again as a group message (10012) and the list is built again.
    auto cell = cellAt(1);
    ASSERT_TRUE(cell && cell->bubbleView()->flagBtn());
    ASSERT_TRUE(tap(*cell->bubbleView()->flagBtn()));
    letTimePass();
    ASSERT_TRUE(tap(*byText("确定")));
    ASSERT_TRUE(WAIT_FOR(server.bodies(MsgModuleData::kMultiSendCommand).size() == 1));
    // The server has the request; the list is built again once its answer is back.
    ASSERT_TRUE(WAIT_FOR(HttpTransport::shared()->transfersUnderWay() == 0));
    drain();
    EXPECT_EQ(server.bodies(MsgModuleData::kMultiSendCommand)[0]["content"], "全体家长：周五开会");
    // The ordinary send command must stay unused, or members would get the text as a plain chat
    // message. Two rows remain, so building the list again doesn't add a second copy of q2.
    EXPECT_TRUE(server.bodies(MsgModuleData::kSendCommand).empty());
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(ClassicChatScreen, ADeletionEmptiesItAndVoiceAndPicturesGoOut) {
    store(inDiscussion("r1", -100));
    ASSERT_TRUE(openGroup());
    // Just the notice is posted; the test deletes nothing from the store. The screen has to empty
    // itself on the notice and show the prompt of an empty conversation.
    platform::NotificationCenter::defaultCenter()->post(notification::kDeletedMsg);
    drain();
    EXPECT_TRUE(chat->allMessagesFrame().empty());
    EXPECT_TRUE(showsText("您输入的信息将以“消息”的形式发送给对方"));

    // The microphone plays from a WAV file and has its permission set beforehand, so recording can
    // start without anyone answering a prompt.
    auto mic = platform::Microphone::shared();
    mic->setRecordPermission(platform::MediaAuthorization::Authorized);
    ASSERT_TRUE(mic->setInputFile(std::filesystem::path(fixturesDir()) / "voice-1s.wav"));
    ASSERT_TRUE(tap(*chat->chatToolView()->toggleBtn()));
    auto button = chat->chatToolView()->voiceBtn();
    // Touches are given in window coordinates, so the button's centre is converted with a null
    // target view.
    const auto centre = button->convertPoint(button->bounds().center(), nullptr);
    // Holds the voice button for two lengths of time. 600 ms is too short and brings only the
    // hint; 1500 ms is sent. The single request expected after the loop shows that the short clip
    // never left.
    for (int ms : {600, 1500}) {
        input.touchDown(1, centre);
        letTimePass(ms);
        input.touchUp(1, centre);
        ASSERT_TRUE(WAIT_FOR(!chat->audioRecorder()->isRecording()));
        WAIT_FOR(nothingUnderWay());
        drain();
        if (ms == 600) {
            EXPECT_TRUE(showsText(Classic::kTooShortText));
            letTimePass(3000);
        }
    }
    ASSERT_TRUE(WAIT_FOR(server.bodies(MsgModuleData::kSendCommand).size() == 1));
    auto body = server.bodies(MsgModuleData::kSendCommand)[0];
    EXPECT_EQ(body["messageType"], 3);
    // The duration has to go out in seconds: a press of 1500 ms gives about 1.5, and 0.05 allows
    // for where the recording starts and stops.
    EXPECT_NEAR(body["audios"][0]["duration"].get<double>(), 1.5, 0.05) << "seconds, as recorded";

    // The camera takes its picture from this file, which therefore has to be written before the
    // picker is opened.
    auto picture = platform::sandbox::tmp() / "classic.png";
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(picture, halvesImage({60, 40})->pngData()));
    platform::ImagePickerController::setCameraPictureFile(picture);
    chat->capturePhotoFromCamera();
    letTimePass();
    // The picker may hang on the chat or on its navigation controller, so either is accepted.
    auto presented = chat->presentedViewController() ? chat->presentedViewController() : nav->presentedViewController();
    auto camera = std::dynamic_pointer_cast<platform::ImagePickerController>(presented);
    ASSERT_TRUE(camera);
    camera->takePicture();
    ASSERT_TRUE(WAIT_FOR(server.bodies(MsgModuleData::kSendCommand).size() == 2));
    EXPECT_EQ(server.bodies(MsgModuleData::kSendCommand)[1]["images"].size(), 1u);
    drain();
    // One voice clip and one picture. r1 has not come back with the sends.
    EXPECT_EQ(chat->allMessagesFrame().size(), 2u);
}

// The edition is chosen before the screen opens. In this one a typed text makes no row and no
// request. As that is something not happening, two seconds are let pass before the checks, so a
// late send would still be caught.
TEST_F(ClassicChatScreen, TheInstantMessagingEditionReachesNoClient) {
    runAs(edition::kKesmar);
    ASSERT_TRUE(openGroup());
    typeAndSend("你好");
    letTimePass(2000);
    EXPECT_TRUE(chat->allMessagesFrame().empty());
    EXPECT_TRUE(server.bodies(MsgModuleData::kSendCommand).empty());
    EXPECT_TRUE(showsText("对方将在APP内收到您的聊天消息"));
}

}  // namespace
}  // namespace quv::test
