// The chat screen on the event layer against the message server: opening
// by its route with the newest page and its time rows, paging back without
// moving what is seen, new messages from the 10-second poll, sending a
// text, a picture and a voice clip, failures and resends, playing and
// viewing, the banners, the bar, the prompt and the cards' screens.
#include <algorithm>

#include "data/AttachmentModels.h"
#include "data/Edition.h"
#include "images/PhotoPagerOpener.h"
#include "input/ChatToolView.h"
#include "input/QuvMLEmojiLabel.h"
#include "input/RecordView.h"
#include "input/VoiceConverter.h"
#include "messages/YqChatViewController.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/Microphone.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TextView.h"
#include "tests/messages/ChatScreenFixture.h"
#include "tests/support/ComposerSteps.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Waiting.h"
#include "views/badges/NumberCircle.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using Chat = YqChatViewController;

// The values are wrapped as std::string and int64_t because a bare literal would be a char pointer
// or an int, and the parameter would then hold another type. Id 6001 and the name match the
// defaults of ChatMessage, so messages stored without naming a chat land in this conversation.
RouteParameters toParent() {
    return {{"chatId", std::string("6001")},
            {"chatType", int64_t{2}},
            {"chatName", std::string("林海")},
            {"navTitle", std::string("林海")}};
}

// Steps a user takes on one open chat. open() sets chat and the other helpers use it without a
// check, so open() has to come first; opening again replaces the screen they work on.
class ChatScreen : public ChatScreenTest {
protected:
    // Returns null when the screen on top after the route is not a Chat, so the tests assert the
    // result. Messages meant for the first page must be stored before this call, because the page
    // is loaded while it drains.
    std::shared_ptr<Chat> open(const RouteParameters& values = toParent()) {
        chat = openByRoute<Chat>("YqChatViewController", values);
        return chat;
    }
    // The row of a message as the table shows it now.
    std::shared_ptr<YqChatViewCell> cellOf(const std::string& msgId) {
        // The index into the data source is also the table row in section 0, time rows included. A
        // time row holds a string, for which get_if gives null, so it is passed over without
        // losing count.
        for (size_t i = 0; i < chat->dataSource().size(); ++i) {
            const auto* m = std::get_if<std::shared_ptr<MessageInfo>>(&chat->dataSource()[i]);
            if (m && (*m)->msgId == msgId) {
                // The row is brought on screen before its cell is asked for. This moves the list,
                // so check a scroll position before calling cellOf, not after.
                chat->tableView->scrollToRowAtIndexPath({0, static_cast<long>(i)}, ui::TableViewScrollPosition::None,
                                                        false);
                return std::dynamic_pointer_cast<YqChatViewCell>(
                    chat->tableView->cellForRowAtIndexPath({0, static_cast<long>(i)}));
            }
        }
        return nullptr;
    }
    // Searches the messages without their time rows. The result is the screen's own object, not a
    // copy, so a test can keep it and watch its send state or playing flag change.
    std::shared_ptr<MessageInfo> messageNamed(const std::string& msgId) {
        for (const auto& m : chat->messagesArray())
            if (m->msgId == msgId) return m;
        return nullptr;
    }
    // Types a text into the bar and sends it with return.
    void typeAndSend(const std::string& text) {
        // The tap puts the focus in the text view, which is where the typed text and the return
        // key then go. A failed assertion here ends this helper but not the test that called it.
        ASSERT_TRUE(tap(*chat->chatToolView()->growingTextView()));
        ASSERT_TRUE(input.type(text));
        ASSERT_TRUE(input.pressReturn());
        drain();
    }
    // A pull-down at the top of the list.
    void pullDown() {
        // The list has to stand at its top edge when the drag begins; otherwise the same movement
        // would scroll through rows instead of pulling the header down.
        chat->tableView->setContentOffset({0, 0});
        letTimePass();
        // The finger goes 300 points down. The drain afterwards lets the older page be read and
        // inserted before the caller looks at the rows.
        input.pan({160, 150}, {160, 450});
        drain();
    }

    std::shared_ptr<Chat> chat;
};

// Pages hold ten messages, so the 23 stored here come as ten, ten and three, and a further pull
// finds none.
TEST_F(ChatScreen, OpensTheNewestTenWithTimeRowsAndPagesBackKeepingWhatIsSeen) {
    // Seconds of m01..m23: the 300-second rule decides the time rows.
    const std::vector<int64_t> seconds = {0,    100,  200,  300,  400,  500,  600,  700,  800,  900,  1000, 1100,
                                          1200, 1300, 1600, 1901, 2000, 2100, 2200, 2300, 2400, 2500, 2600};
    for (size_t i = 0; i < seconds.size(); ++i) {
        char id[32];
        // Two digits with a leading zero give m01 to m23, so the number in an id is the message's
        // position in the list of seconds, counted from one.
        std::snprintf(id, sizeof id, "m%02zu", i + 1);
        // In the newest ten, m14 is at 1300, m15 at 1600 and m16 at 1901. The first gap is exactly
        // 300 and brings no time row; the second is 301 and brings one.
        store({.msgId = id, .seconds = seconds[i]});
    }
    ASSERT_TRUE(open());
    EXPECT_EQ(chat->title(), "林海");
    // The newest ten, a time row above the first, none 300 s on, one 301 s on.
    EXPECT_EQ(rowsOf(*chat), (std::vector<std::string>{"T", "m14", "m15", "T", "m16", "m17", "m18", "m19", "m20", "m21",
                                                       "m22", "m23"}));
    // Read when shown; the list ends at its last message.
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "6001"), 0);
    // Ten messages and two time rows make twelve rows, so index 11 is the last. Its bottom edge
    // less the scroll offset must equal the height of the table, within a point.
    auto lastRow = chat->tableView->rectForRowAtIndexPath({0, 11});
    EXPECT_NEAR(lastRow.maxY() - chat->tableView->contentOffset().y, chat->tableView->frame().height(), 1);

    // The first message stays where it was while ten older ones come above it (a time row first: m04 is far from m23).
    chat->tableView->setContentOffset({0, 0});
    letTimePass();
    // Row 1 is m14, under the time row at 0. The offset is zero here, so its y is also its
    // distance from the top edge, which is what the later check compares with.
    auto before = chat->tableView->rectForRowAtIndexPath({0, 1});
    pullDown();
    auto rows = rowsOf(*chat);
    // Twenty messages, m04 to m23, and three time rows, one more than the first page showed.
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3), (std::vector<std::string>{"T", "m04", "m05"}));
    // The page inserted above has pushed m14 down from row 1, so its new index is looked up by id.
    auto m14 = std::find(rows.begin(), rows.end(), "m14") - rows.begin();
    // The older rows lie above the top edge: m14 is where it was before the pull.
    auto after = chat->tableView->rectForRowAtIndexPath({0, static_cast<long>(m14)});
    // pullDown itself sets the offset to zero, so this holds only if the chat has since moved the
    // offset down by the height of the rows it put above m14.
    EXPECT_NEAR(after.y() - chat->tableView->contentOffset().y, before.y(), 1);
    // The last three, then nothing more: the header says so and the list stays.
    pullDown();
    // 23 messages and four time rows; the last page added m01 to m03 and one time row.
    EXPECT_EQ(rowsOf(*chat).size(), 27u);
    pullDown();
    EXPECT_EQ(rowsOf(*chat).size(), 27u);
    ASSERT_TRUE(chat->refreshHeader());
    EXPECT_EQ(chat->refreshHeader()->state(), ui::RefreshState::NoMoreData);
}

// Two pulls are compared: one arrives while the list stands at its end, the other while the user
// is at the top. Only the second may raise the counter.
TEST_F(ChatScreen, NewMessagesOfThisConversationComeWithThePollAndCountWhileTheEndIsOutOfSight) {
    // Twelve messages ten seconds apart give the list more rows than fit in view, so its end can
    // be scrolled out of sight later on.
    for (int i = 0; i < 12; ++i) store({.msgId = "old" + std::to_string(i), .seconds = i * 10});
    ASSERT_TRUE(open());
    startPolling();
    const int64_t now = platform::Date::now().millisSince1970();
    // Both items come in the same pull and are addressed to the teacher. They differ in the
    // sender, 6001 against 6002, and that is what has to keep x1 out of this chat.
    server.queueItems({MessageServer::item({.msgId = "n1",
                                            .senderId = 6001,
                                            .senderType = 2,
                                            .senderName = "林海",
                                            .receiverId = "5001",
                                            .receiverType = 1,
                                            .content = "收到[微笑]",
                                            .dt = now}),
                       MessageServer::item({.msgId = "x1",
                                            .senderId = 6002,
                                            .senderType = 2,
                                            .senderName = "周敏",
                                            .receiverId = "5001",
                                            .receiverType = 1,
                                            .content = "别人的",
                                            .dt = now})});
    tick();
    auto rows = rowsOf(*chat);
    // back() on an empty vector is undefined, so the test stops here if nothing is listed.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "n1");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "x1"), 0);
    EXPECT_EQ(chat->unReadNewCount(), 0u);
    EXPECT_TRUE(chat->numberCircle()->isHidden());

    // Reading older messages: the rows come below, the list stays, the counter counts them.
    chat->tableView->setContentOffset({0, 0});
    letTimePass();
    // The time is in milliseconds: 600'000 puts n2 at least 600 seconds after n1. That is over the
    // 300-second limit, so a time row comes with it and two rows are added.
    server.queueItems({MessageServer::item({.msgId = "n2",
                                            .senderId = 6001,
                                            .senderType = 2,
                                            .senderName = "林海",
                                            .receiverId = "5001",
                                            .receiverType = 1,
                                            .content = "还有一件事",
                                            .dt = platform::Date::now().millisSince1970() + 600'000})});
    tick();
    EXPECT_EQ(rowsOf(*chat).back(), "n2");
    // The offset is still exactly zero, so the new rows did not pull the reader to the end.
    EXPECT_EQ(chat->tableView->contentOffset().y, 0);
    EXPECT_EQ(chat->unReadNewCount(), 2u) << "the message and its time row";
    EXPECT_FALSE(chat->numberCircle()->isHidden());
    EXPECT_EQ(chat->numberCircle()->number(), 2);
    // Scrolled to the end by hand: the counter goes.
    input.pan({160, 400}, {160, 50}, platform::Duration(300));
    // The finger travels 350 points up in each of the two drags. The drain then lets the scrolling
    // come to rest before the counter is read.
    input.pan({160, 400}, {160, 50}, platform::Duration(300));
    drain();
    EXPECT_TRUE(chat->numberCircle()->isHidden());
    EXPECT_EQ(chat->unReadNewCount(), 0u);
}

// Follows one message object through the whole send: shown and stored before the answer, then
// changed in place when the answer comes.
TEST_F(ChatScreen, ATextShowsAtOnceSendingAndTurnsSentWhenTheServerAnswers) {
    store({.msgId = "m1", .seconds = -400, .content = "老师好"});
    ASSERT_TRUE(open());
    // The hold must be in place before the text is sent. Without it the answer could arrive during
    // the drain in typeAndSend, and the sending state would be gone before it is checked.
    auto held = backend.hold(MessageServer::sendRoute());
    typeAndSend("明天见[微笑]");
    auto rows = rowsOf(*chat);
    ASSERT_EQ(rows.size(), 4u) << "a time row above: the last message is 400 s older";
    EXPECT_EQ(rows[2], "T");
    // The same object is kept across the answer, so the later wait for kSent sees the chat's own
    // update.
    auto sent = chat->messagesArray().back();
    EXPECT_EQ(sent->sendState, sendState::kSending);
    EXPECT_TRUE(sent->isMe);
    auto cell = cellOf(sent->msgId);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->activityView()->isHidden());
    EXPECT_TRUE(cell->activtiy()->isAnimating());
    auto bubble = std::dynamic_pointer_cast<YqChatTextBubbleView>(cell->bubbleView());
    ASSERT_TRUE(bubble);
    // The label gives back the text with its bracketed emoji code, the same form that goes to the
    // server.
    EXPECT_EQ(bubble->contentLabel()->text(), "明天见[微笑]");
    // The answer is still held here, so the bar is emptied by the send itself and not by its
    // success.
    EXPECT_TRUE(chat->chatToolView()->growingTextView()->text().empty());
    held.release();
    ASSERT_TRUE(WAIT_FOR(sent->sendState == sendState::kSent));
    drain();
    EXPECT_EQ(rowsOf(*chat).back(), sent->msgId) << "it stays where it was";
    // The cell is asked for again because the table may show the row with another cell after the
    // update.
    EXPECT_TRUE(cellOf(sent->msgId)->activityView()->isHidden());
    auto bodies = server.bodies(MsgModuleData::kSendCommand);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["receiverId"], "6001");
    EXPECT_EQ(bodies[0]["receiverType"], 2);
    EXPECT_EQ(bodies[0]["sendType"], 1);
    EXPECT_EQ(bodies[0]["messageType"], 1);
    EXPECT_EQ(bodies[0]["content"], "明天见[微笑]");
    // Reads the database directly, past the screen. Two rows, m1 and the new one, show that the
    // answer updated the stored row under its first id and did not add a second.
    auto stored = MsgModuleData::getMessagesByChatId("6001", sendType::kPerson, MsgModuleData::EarlierThan{}, 0);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.back()->sendState, sendState::kSent);
    EXPECT_EQ(stored.back()->msgId, sent->msgId);
}

// Records what the picture viewer was opened with.
struct RecordingPager : PhotoPagerOpener {
    std::vector<PhotoItem> photos;
    // Stays -1 until the viewer is opened, since 0 is a valid page.
    int64_t page = -1;
    void showPhotos(std::vector<PhotoItem> p, int64_t currentPageIndex) override {
        photos = std::move(p);
        page = currentPageIndex;
    }
};

// Adds a microphone and a camera that read from files, so pictures and clips can be made without
// devices.
class ChatSending : public ChatScreen {
protected:
    // The base set-up signs the teacher in and prepares the server, so it runs first. A failed
    // assertion in SetUp keeps the test body from running.
    void SetUp() override {
        ChatScreen::SetUp();
        auto mic = platform::Microphone::shared();
        mic->setRecordPermission(platform::MediaAuthorization::Authorized);
        ASSERT_TRUE(mic->setInputFile(std::filesystem::path(fixturesDir()) / "voice-1s.wav"));
        picture = platform::sandbox::tmp() / "taken.png";
        ASSERT_TRUE(platform::sandbox::writeFileAtomically(picture, halvesImage({80, 60})->pngData()));
        platform::ImagePickerController::setCameraPictureFile(picture);
    }
    // "+" and then a tool of the panel, by its title.
    void tapTool(const std::string& title) {
        ASSERT_TRUE(tap(*chat->chatToolView()->moreBtn()));
        letTimePass();
        std::shared_ptr<ui::View> tool;
        // The tools are told apart by their accessibility label. If no tool has the title, the
        // pointer stays null and the assertion below stops the step.
        for (const auto& sub : chat->chatToolView()->toolsView()->subviews()) {
            if (sub->accessibilityLabel == title) tool = sub;
        }
        ASSERT_TRUE(tool);
        ASSERT_TRUE(tap(*tool));
        letTimePass();
    }
    void takePhoto() {
        tapTool("拍摄");
        // The camera may be presented by the chat or by its navigation controller, so the chat is
        // asked first and the controller second.
        auto presented =
            chat->presentedViewController() ? chat->presentedViewController() : nav->presentedViewController();
        auto camera = std::dynamic_pointer_cast<platform::ImagePickerController>(presented);
        ASSERT_TRUE(camera) << "the camera is presented";
        camera->takePicture();
        drain();
    }
    // Holds the voice button for that long and lets go inside it.
    void holdToTalk(int ms) {
        // The button toggles, so tapping it while already in voice mode would bring the text field
        // back. The check lets one test record several times in a row.
        if (!chat->chatToolView()->isVoiceMode()) {
            ASSERT_TRUE(tap(*chat->chatToolView()->toggleBtn()));
        }
        letTimePass();
        // The qualified name is needed: inside the class, this member hides the free function of
        // the same name, and an unqualified call would not find it.
        ASSERT_TRUE(quv::test::holdToTalk(input, *chat->chatToolView()->voiceBtn(), platform::Duration(ms)));
        // The recording has to be closed before the drain, which then waits for the conversion and
        // upload that follow it.
        ASSERT_TRUE(WAIT_FOR(!chat->audioRecorder()->isRecording()));
        drain();
    }
    std::filesystem::path picture;
};

TEST_F(ChatSending, APictureAndAVoiceClipUploadFirstAndGoOutWithTheirFields) {
    ASSERT_TRUE(open());
    takePhoto();
    ASSERT_TRUE(WAIT_FOR(server.bodies(MsgModuleData::kSendCommand).size() == 1));
    drain();
    auto photo = chat->messagesArray().back();
    EXPECT_EQ(photo->messageType, messageType::kPicture);
    ASSERT_TRUE(WAIT_FOR(photo->sendState == sendState::kSent));
    auto body = server.bodies(MsgModuleData::kSendCommand)[0];
    // The thumb address can be filled in only once the picture is uploaded, so finding one here
    // shows that the upload came before the send.
    ASSERT_EQ(body["images"].size(), 1u);
    EXPECT_FALSE(body["images"][0]["thumb"].get<std::string>().empty());
    EXPECT_EQ(body["messageType"], 2);
    EXPECT_EQ(chat->imagesArray().size(), 1u);

    holdToTalk(1500);
    ASSERT_TRUE(WAIT_FOR(server.bodies(MsgModuleData::kSendCommand).size() == 2));
    drain();
    auto clip = chat->messagesArray().back();
    EXPECT_EQ(clip->messageType, messageType::kVoice);
    ASSERT_TRUE(WAIT_FOR(clip->sendState == sendState::kSent));
    drain();
    body = server.bodies(MsgModuleData::kSendCommand)[1];
    ASSERT_EQ(body["audios"].size(), 1u);
    EXPECT_NEAR(body["audios"][0]["duration"].get<double>(), 1.5, 0.05) << "seconds, as recorded";
    // Uploads are listed in the order they were made: the picture at 0 and the clip at 1.
    auto uploads = backend.requestsFor(Route(MessageServer::uploadPath("tz", kTeacher, chatType::kTeacher)));
    ASSERT_EQ(uploads.size(), 2u);
    ASSERT_FALSE(uploads[1].parts.empty());
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
    // uploaded bytes start with the AMR header.
    EXPECT_EQ(uploads[1].parts[0].bytes.rfind(std::string(VoiceConverter::kAmrMagic), 0), 0u) << "AMR, converted";
    auto cell = cellOf(clip->msgId);
    ASSERT_TRUE(cell);
    auto bubble = std::dynamic_pointer_cast<YqChatAudioBubbleView>(cell->bubbleView());
    ASSERT_TRUE(bubble);
    // The label shows whole seconds, so the clip of 1.5 seconds reads as 2.
    EXPECT_EQ(bubble->audioTimeLabel()->text(), "2\"");
    EXPECT_EQ(chat->audioArray().size(), 1u);

    // Under a second: dropped with the prompt.
    holdToTalk(500);
    EXPECT_TRUE(showsText(Chat::kTooShortText));
    // Three more seconds pass so that a send that was merely late would still be counted. Both
    // counts stay at two, the picture and the first clip.
    letTimePass(3000);
    EXPECT_EQ(server.bodies(MsgModuleData::kSendCommand).size(), 2u);
    EXPECT_EQ(chat->messagesArray().size(), 2u);
}

// Two kinds of failure are covered: a picture whose upload fails, so that no send is made, and a
// text that is sent and refused. The refused one is then sent again.
TEST_F(ChatSending, FailuresLeaveTheResendButtonAndAResendMovesTheMessageToTheEnd) {
    store({.msgId = "m1", .seconds = -2000, .content = "早"});
    ASSERT_TRUE(open());
    server.failPictures(true);
    takePhoto();
    auto photo = chat->messagesArray().back();
    ASSERT_TRUE(WAIT_FOR(photo->sendState == sendState::kFailed));
    drain();
    EXPECT_FALSE(cellOf(photo->msgId)->retryButton()->isHidden());
    EXPECT_TRUE(server.bodies(MsgModuleData::kSendCommand).empty());

    // This answer serves the next send alone, so the first text is refused while the second text
    // and the resend get the usual reply.
    server.replyNext(MsgModuleData::kSendCommand, {{"state", 0}, {"msg", "发送失败"}});
    // 400 seconds is over the 300-second limit, so the next message gets a time row of its own.
    // The same step is made before the second text.
    clock.advance(std::chrono::seconds(400));
    typeAndSend("第一条");
    auto failed = chat->messagesArray().back();
    ASSERT_TRUE(WAIT_FOR(failed->sendState == sendState::kFailed));
    drain();
    auto retry = cellOf(failed->msgId)->retryButton();
    EXPECT_FALSE(retry->isHidden());
    clock.advance(std::chrono::seconds(400));
    typeAndSend("第二条");
    auto fine = chat->messagesArray().back();
    ASSERT_TRUE(WAIT_FOR(fine->sendState == sendState::kSent));
    drain();
    // Four messages with four time rows: m1 is 2000 seconds before the start, and the others are
    // at least 400 seconds apart.
    EXPECT_EQ(rowsOf(*chat),
              (std::vector<std::string>{"T", "m1", "T", photo->msgId, "T", failed->msgId, "T", fine->msgId}));

    // "是否重发", then the same message goes again and moves to the end with its time row.
    ASSERT_TRUE(tap(*cellOf(failed->msgId)->retryButton()));
    letTimePass();
    ASSERT_TRUE(showsText(YqChatViewCell::kResendQuestion));
    ASSERT_TRUE(tap(*byText("确定")));
    // Checked without a wait: the state goes back to sending as soon as the question is confirmed.
    EXPECT_EQ(failed->sendState, sendState::kSending);
    ASSERT_TRUE(WAIT_FOR(failed->sendState == sendState::kSent));
    drain();
    auto rows = rowsOf(*chat);
    // The time row that stood above the refused message has gone with it, so the second text
    // follows the picture with a single time row between them.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6),
              (std::vector<std::string>{"T", "m1", "T", photo->msgId, "T", fine->msgId}));
    EXPECT_EQ(rows.back(), failed->msgId);
    // Compares pointers: the resend moves the existing object to the end and makes no new message.
    EXPECT_EQ(chat->messagesArray().back(), failed);
    EXPECT_TRUE(cellOf(failed->msgId)->retryButton()->isHidden());
    // Three sends: the refused text, the second text and the resend. The picture is not among them
    // because its upload failed.
    EXPECT_EQ(server.bodies(MsgModuleData::kSendCommand).size(), 3u);
    EXPECT_EQ(server.bodies(MsgModuleData::kSendCommand)[2]["content"], "第一条");
}

TEST_F(ChatSending, SensitiveWordsBlockASendAndTheInstantMessagingEditionsAddNoRow) {
    runAs(edition::kOrvin);
    // The word list is read from the documents folder, so it has to be there before the text is
    // sent.
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(
        platform::sandbox::documents() / "Sensitive.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>SensitiveArray</key>"
        "<array><string>坏词</string></array></dict></plist>"));
    ASSERT_TRUE(open());
    ASSERT_TRUE(tap(*chat->chatToolView()->growingTextView()));
    ASSERT_TRUE(input.type("一个坏词"));
    ASSERT_TRUE(input.pressReturn());
    // typeAndSend is not used here because it drains, which lets at least 800 milliseconds pass.
    // The prompt is looked for right after return instead.
    letTimePass(0);
    EXPECT_TRUE(showsText("您填写的文字包含不合适的内容【坏词】，请修改后提交"));
    drain();
    EXPECT_TRUE(chat->dataSource().empty());
    EXPECT_TRUE(server.bodies(MsgModuleData::kSendCommand).empty());
    letTimePass(3000);
    nav->popViewController(false);
    letTimePass();

    // The word list is still in place, but this text does not contain the listed word. What keeps
    // the row out and the server unasked is therefore the edition and not the word check.
    runAs(edition::kKesmar);
    ASSERT_TRUE(open());
    typeAndSend("你好");
    EXPECT_TRUE(chat->dataSource().empty());
    letTimePass(2000);
    EXPECT_TRUE(server.bodies(MsgModuleData::kSendCommand).empty());
}

TEST_F(ChatSending, ClipsPlayOneAtATimeAndAReceivedOneIsMarkedPlayed) {
    // AMR speech has 8000 samples a second, so 16000 samples make a clip of two seconds, the same
    // as the duration stored with both messages.
    const std::string amr = VoiceConverter::encodeSamples(std::vector<int16_t>(8000 * 2, 900));
    backend.serveFile("/voice/a.amr", amr, "audio/amr");
    backend.serveFile("/voice/b.amr", amr, "audio/amr");
    store({.msgId = "v1",
           .seconds = 0,
           .messageType = messageType::kVoice,
           .voice = backend.baseUrl() + "/voice/a.amr",
           .voiceSeconds = 2});
    store({.msgId = "v2",
           .seconds = 10,
           .messageType = messageType::kVoice,
           .voice = backend.baseUrl() + "/voice/b.amr",
           .voiceSeconds = 2});
    ASSERT_TRUE(open());
    auto first = messageNamed("v1");
    auto second = messageNamed("v2");
    ASSERT_TRUE(first && second);
    // Finds the cell anew at each call, so the dot is read from the row as it is now. The call
    // also scrolls the row into view.
    auto dotOf = [&](const std::string& id) {
        return std::dynamic_pointer_cast<YqChatAudioBubbleView>(cellOf(id)->bubbleView())->redPoint();
    };
    EXPECT_FALSE(dotOf("v1")->isHidden());
    ASSERT_TRUE(tap(*cellOf("v1")->bubbleView()));
    ASSERT_TRUE(WAIT_FOR(first->audioIsPlaying.get()));
    EXPECT_EQ(chat->lastPlayAudioMessageInfo(), first);
    EXPECT_TRUE(dotOf("v1")->isHidden()) << "played once: the dot goes";
    auto stored = MsgModuleData::getMessagesByChatId("6001", sendType::kPerson, MsgModuleData::EarlierThan{}, 0);
    ASSERT_EQ(stored.size(), 2u);
    // The rows come oldest first, so 0 is v1 and 1 is v2. The flag is optional, and an absent one
    // counts as not played.
    EXPECT_TRUE(stored[0]->audios.at(0)->isReaded.value_or(false));
    EXPECT_FALSE(stored[1]->audios.at(0)->isReaded.value_or(false));

    ASSERT_TRUE(tap(*cellOf("v2")->bubbleView()));
    ASSERT_TRUE(WAIT_FOR(second->audioIsPlaying.get()));
    EXPECT_FALSE(first->audioIsPlaying.get()) << "one clip at a time";
    // A second tap stops it; leaving stops a clip too.
    ASSERT_TRUE(tap(*cellOf("v2")->bubbleView()));
    ASSERT_TRUE(WAIT_FOR(!second->audioIsPlaying.get()));
    // A stopped clip is also forgotten as the last one played, so the next tap starts from
    // nothing.
    EXPECT_EQ(chat->lastPlayAudioMessageInfo(), nullptr);
    ASSERT_TRUE(tap(*cellOf("v1")->bubbleView()));
    ASSERT_TRUE(WAIT_FOR(first->audioIsPlaying.get()));
    // The fixture still holds the chat, so popping it does not destroy it. The clip must stop
    // because the screen is left, and not because its player is gone.
    nav->popViewController(false);
    letTimePass();
    EXPECT_FALSE(first->audioIsPlaying.get());
}

TEST_F(ChatSending, APictureOpensTheViewerOnItselfAmongTheConversationsPictures) {
    for (const char* name : {"p1", "p2"}) {
        backend.serveFile(std::string("/pics/") + name + ".png", solidImage({120, 90}, ui::Color::green())->pngData(),
                          "image/png");
    }
    store({.msgId = "p1",
           .seconds = 0,
           .messageType = messageType::kPicture,
           .picture = backend.baseUrl() + "/pics/p1.png"});
    // The text between the pictures makes the two numberings differ: p2 is message 2 of the
    // conversation but picture 1, and the viewer must get the latter.
    store({.msgId = "t1", .seconds = 5});
    store({.msgId = "p2",
           .seconds = 10,
           .messageType = messageType::kPicture,
           .picture = backend.baseUrl() + "/pics/p2.png"});
    auto pager = std::make_shared<RecordingPager>();
    // The opener is installed for the whole program, so it is put in place before the tap and
    // taken out at the end of the test.
    PhotoPagerOpener::install(pager);
    ASSERT_TRUE(open());
    ASSERT_EQ(chat->imagesArray().size(), 2u);
    ASSERT_TRUE(tap(*cellOf("p2")->bubbleView()));
    letTimePass();
    ASSERT_EQ(pager->photos.size(), 2u);
    EXPECT_EQ(pager->page, 1);
    EXPECT_EQ(photoModel(pager->photos[1])->thumb, backend.baseUrl() + "/pics/p2.png");
    PhotoPagerOpener::install(nullptr);
}

TEST_F(ChatScreen, AConversationRendersItsBubblesTimeRowsAndAFailedMessage) {
    backend.serveFile("/pics/garden.png", halvesImage({200, 150})->pngData(), "image/png");
    store({.msgId = "a1", .seconds = -3600, .content = "王老师好[微笑]，小雨今天的作业写完了[鼓掌]"});
    store({.msgId = "a2",
           .seconds = -3590,
           .messageType = messageType::kPicture,
           .picture = backend.baseUrl() + "/pics/garden.png"});
    // With the teacher as sender, store() makes the chat id the receiver, so this is one of the
    // user's own messages. Marked read, it adds nothing to the unread count.
    store({.msgId = "a3",
           .seconds = -600,
           .senderId = kTeacher,
           .senderType = chatType::kTeacher,
           .senderName = "王老师",
           .content = "收到，写得很认真[微笑]",
           .read = true});
    store({.msgId = "a4",
           .seconds = -590,
           .senderId = kTeacher,
           .senderType = chatType::kTeacher,
           .senderName = "王老师",
           .messageType = messageType::kVoice,
           .read = true,
           .voice = backend.baseUrl() + "/voice/none.amr",
           .voiceSeconds = 4});
    store({.msgId = "a5",
           .seconds = -60,
           .messageType = messageType::kVoice,
           .voice = backend.baseUrl() + "/voice/none.amr",
           .voiceSeconds = 12});
    // The failure is stored, not produced by a send, so the resend button below has to come from
    // the saved state alone.
    store({.msgId = "a6",
           .seconds = -30,
           .senderId = kTeacher,
           .senderType = chatType::kTeacher,
           .senderName = "王老师",
           .content = "明天记得带水彩笔",
           .read = true,
           .state = sendState::kFailed});
    ASSERT_TRUE(open());
    // The gaps are 10, 2990, 10, 530 and 30 seconds. Two of them exceed 300, which gives time rows
    // above a3 and a5 besides the one at the top.
    EXPECT_EQ(rowsOf(*chat), (std::vector<std::string>{"T", "a1", "a2", "T", "a3", "a4", "T", "a5", "a6"}));
    // The picture arrives and its row is laid out again.
    ASSERT_TRUE(WAIT_FOR(YqChatViewCell::confirmHeightWithObject(*messageNamed("a2"))));
    drain();
    auto failed = cellOf("a6");
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->retryButton()->isHidden());
    auto picture = std::dynamic_pointer_cast<YqChatImageBubbleView>(cellOf("a2")->bubbleView());
    ASSERT_TRUE(picture);
    EXPECT_LT(picture->frame().width(), 160) << "fitted to the picture, no longer the placeholder box";
    // Looking up a2 has scrolled the list up. Going back to the end puts the failed message on
    // screen for the screenshot and the colour check.
    chat->tableView->setContentOffset(chat->tableView->maximumContentOffset());
    letTimePass();
    keepScreenshot("chat-conversation");
    // The failed mark draws red where it stands.
    auto mark = failed->retryButton()->convertRect(failed->retryButton()->bounds(), nullptr);
    auto shot = screen();
    // The screenshot has two pixels to a point, hence the doubling. The sample lies 4 points in
    // from the left edge at half height: a mark starting at x 100 is read at pixel 208.
    auto colour = shot->pixel(static_cast<int>((mark.x() + 4) * 2), static_cast<int>(mark.midY() * 2));
    EXPECT_GT(colour.r, 0.7) << describe(colour);
    EXPECT_LT(colour.g, 0.5) << describe(colour);
}
}  // namespace
}  // namespace quv::test
