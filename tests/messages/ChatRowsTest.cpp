// The chat rows, their bubbles and the reminder card: heights and sizes from
// the message alone (kept on it while final), the reuse identifiers, the
// link table, the voice bubble's widths and duration text, the picture
// bubble's placeholder and reload, the send-state controls with the resend
// question, the long-press menu, and the card's kinds and heights.
#include <cmath>

#include "data/AttachmentModels.h"
#include "data/Edition.h"
#include "images/PhotosGridView.h"
#include "input/QuvMLEmojiLabel.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/YqChatViewCell.h"
#include "messages/YqMessageRemindBaseCell.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/buttons/CellButton.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Checks the chat rows one at a time, without a chat screen around them. Messages are built in
// memory and go either straight to the static measuring functions or through rowOn, which makes a
// row, measures it and puts it on the window. What a row tells its screen ends up in a shared
// RowListener as short strings. A row shows a changed message after setMessageInfo is called
// again, so the tests change the message first and refill the row next. The last test does the
// same for the reminder card, which has its own measuring functions.
std::shared_ptr<MessageInfo> messageOf(uint64_t type, bool own = false, const std::string& content = "好") {
    auto m = std::make_shared<MessageInfo>();
    m->msgId = "m-" + std::to_string(type);
    m->messageType = type;
    m->isMe = own;
    m->senderId = own ? 7001 : 5001;
    m->senderName = "王老师";
    m->senderType = 1;
    m->content = content;
    m->dt = platform::Date::fromMillis(1'700'000'000'000);
    return m;
}

// The clip starts unplayed, which is what makes a received row show its red dot. Tests that need a
// played clip set isReaded before they build the row.
std::shared_ptr<MessageInfo> voiceOf(double duration, bool own = false) {
    auto m = messageOf(messageType::kVoice, own);
    auto clip = std::make_shared<AudioModel>();
    clip->url = quv::test::refusingAddress("/v.amr");
    clip->duration = duration;
    clip->isReaded = false;
    m->audios.push_back(clip);
    return m;
}

// Records what a row tells the screen.
struct RowListener : YqChatBaseViewCellDelegate, YqChatViewCellDelegate {
    // One entry for each call, in the order heard, as the kind of call and the message's id. Tests
    // compare the whole list, so a call too many fails as well as a missing one.
    std::vector<std::string> heard;
    void reloadChatViewCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>& m) override {
        heard.push_back("reload:" + m->msgId);
    }
    void routeChatViewCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>& m) override {
        heard.push_back("route:" + m->msgId);
    }
    void routeToUserDetailWithCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>& m) override {
        heard.push_back("avatar:" + m->msgId);
    }
    void chatViewCell(YqChatViewCell&, const std::shared_ptr<MessageInfo>& m) override {
        heard.push_back("resend:" + m->msgId);
    }
};

}  // namespace

class ChatRows : public ShellTest {
protected:
    // 7001 is also the sender id messageOf gives to the user's own messages, so they belong to the
    // signed-in role.
    void SetUp() override {
        ShellTest::SetUp();
        signInTestRole(7001);
    }
    // A row for the message, laid out and put on the window at y 100.
    std::shared_ptr<YqChatViewCell> rowOn(const std::shared_ptr<MessageInfo>& m) {
        auto cell = YqChatViewCell::initWithMessageInfo(m, YqChatViewCell::cellIdentifierForMessageModel(*m));
        // The row reports over two delegates: reload, route and avatar go to the first, the
        // confirmed resend to the second. One listener takes both.
        cell->delegate = listener;
        cell->resendDelegate = listener;
        cell->setMessageInfo(m);
        // Measuring needs no table view. The call also leaves the height on the message, so a
        // message that has been through here is already measured.
        cell->setFrame({0, 100, 320, YqChatViewCell::heightForRowAtIndexPath(nullptr, *m)});
        // Taps and long presses need the row on the window, and the frames the tests read are set
        // by the layout pass that follows.
        window->addSubview(cell);
        cell->layoutIfNeeded();
        return cell;
    }
    // All rows of a test share this listener, so entries of an earlier row are still there when a
    // later one is tapped.
    std::shared_ptr<RowListener> listener = std::make_shared<RowListener>();
};

TEST_F(ChatRows, HeightsComeFromTheMessageAloneAndAreKeptWhileFinal) {
    // Measured with the real label instead of a fixed number, so the expected heights below follow
    // the font's own metrics.
    const ui::Size longText = QuvMLEmojiLabel::sizeForLabelWidth(
        200, "这是一段很长的文字，一行放不下，所以会换到第二行第三行，直到全部写完为止。", ui::Font::system(15), 3, {});
    // Makes sure the text really wraps; 19 is the height of one line, and a text that fits in it
    // would test nothing new.
    ASSERT_GT(longText.height, 19);
    struct Case {
        const char* name;
        std::shared_ptr<MessageInfo> message;
        bool hasName = false;
        double bubble;
        double row;
    };
    // A one-line text gives 19 + 30 = 49 for the bubble and 49 + 13 = 62 for the row; the sender's
    // name adds 20, so 82. A voice bubble of 35 would give 48, but an unnamed row does not go
    // below 40 + 13 = 53, while the named one is 35 + 20 + 13 = 68. A picture not at hand counts
    // as its box, 160 + 13 = 173.
    const std::vector<Case> cases = {
        {.name = "one line", .message = messageOf(messageType::kText), .bubble = 49, .row = 62},
        {.name = "one line, named", .message = messageOf(messageType::kText), .hasName = true, .bubble = 49, .row = 82},
        {.name = "group message", .message = messageOf(messageType::kGroupMessage), .bubble = 49, .row = 62},
        {.name = "lines",
         .message = messageOf(messageType::kText, false,
                              "这是一段很长的文字，一行放不下，所以会换到第二行第三行，直到全部写完为止。"),
         .bubble = longText.height + 30,
         .row = std::trunc(longText.height + 30) + 13},
        {.name = "voice", .message = voiceOf(3), .bubble = 35, .row = 53},
        {.name = "voice, named", .message = voiceOf(3), .hasName = true, .bubble = 35, .row = 68},
        {.name = "type 7", .message = messageOf(7), .bubble = 40, .row = 53},
        {.name = "type 0", .message = messageOf(0), .bubble = 40, .row = 53},
        {.name = "picture not at hand", .message = messageOf(messageType::kPicture), .bubble = 160, .row = 173},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before measuring, because the name above the bubble is part of the row's height.
        c.message->hasName = c.hasName;
        EXPECT_DOUBLE_EQ(YqChatViewCell::bubbleViewHeightForMessageInfo(*c.message), c.bubble);
        EXPECT_DOUBLE_EQ(YqChatViewCell::heightForRowAtIndexPath(nullptr, *c.message), c.row);
        EXPECT_DOUBLE_EQ(c.message->height, c.row);
        // The height of a picture still to come is not final, since the real picture may have
        // another size than the box. Such a message has to be measured again.
        EXPECT_EQ(c.message->confirmHeight, c.message->messageType != messageType::kPicture);
    }
    // A final height is kept: the row does not measure the message again.
    auto kept = messageOf(messageType::kText);
    YqChatViewCell::heightForRowAtIndexPath(nullptr, *kept);
    // These 300 letters would need more than one line, yet the row stays at 62. Changing the
    // content of a measured message does not by itself change its height.
    kept->content = std::string(300, 'x');
    EXPECT_DOUBLE_EQ(YqChatViewCell::heightForRowAtIndexPath(nullptr, *kept), 62);
    // A short text is still 30 wide, its bubble 50 by 39.
    auto row = rowOn(messageOf(messageType::kText));
    // The width is the content's 30 plus 20. The view is 39 high, 10 less than the 49 that
    // bubbleViewHeightForMessageInfo counts for the same message.
    EXPECT_EQ(row->bubbleView()->frame().size, (ui::Size{50, 39}));
    EXPECT_EQ(YqChatTextBubbleView::contentSizeForMessage(*messageOf(messageType::kText)).width, 30);
}

TEST_F(ChatRows, ReuseIdentifiersSeparateDirectionAndKind) {
    struct Case {
        uint64_t type;
        bool own;
        const char* id;
    };
    // Rows with different bubbles must not be reused for one another, so direction and kind are
    // both in the identifier. Type 0 shares the text row, and a type without a bubble of its own,
    // such as 7, gets the bare prefix.
    for (const auto& c : std::vector<Case>{{1, true, "MessageCellSenderText"},
                                           {0, false, "MessageCellReceiverText"},
                                           {2, false, "MessageCellReceiverImage"},
                                           {3, false, "MessageCellReceiverAudio"},
                                           {4, true, "MessageCellSenderGroup"},
                                           {5, false, "MessageCellReceiverurl"},
                                           {7, false, "MessageCellReceiver"},
                                           {7, true, "MessageCellSender"}}) {
        EXPECT_EQ(YqChatViewCell::cellIdentifierForMessageModel(*messageOf(c.type, c.own)), c.id);
    }
}

TEST_F(ChatRows, AWebLinkOpensWithItsSchemeOrWithHttpInFront) {
    struct Case {
        const char* link;
        const char* opened;
    };
    const std::vector<Case> cases = {{"https://a", "https://a"},
                                     {"HTTP://a", "HTTP://a"},
                                     {"http://a.cn/x", "http://a.cn/x"},
                                     {"www.a", "http://www.a"},
                                     {"javascript:x//http://y", "http://javascript:x//http://y"},
                                     {"ftp://a", "http://ftp://a"}};
    for (const auto& c : cases) EXPECT_EQ(YqChatTextBubbleView::addressToOpen(c.link), c.opened) << c.link;

    // Through the label: the question first, the address on "确定".
    auto row = rowOn(messageOf(messageType::kText, false, "看 www.a.cn 和 13800000002"));
    auto bubble = std::dynamic_pointer_cast<YqChatTextBubbleView>(row->bubbleView());
    ASSERT_TRUE(bubble);
    auto label = bubble->contentLabel();
    // Both the web address and the number must be found as links. The calls below then go straight
    // to the label's delegate method, so no tap has to hit the right characters.
    ASSERT_EQ(label->links().size(), 2u);
    bubble->mlEmojiLabel(*label, "www.a.cn", MLEmojiLabelLinkType::URL);
    letTimePass();
    EXPECT_TRUE(showsText(YqChatTextBubbleView::kLinkMessage));
    ASSERT_TRUE(tap(*byText("确定")));
    letTimePass();
    bubble->mlEmojiLabel(*label, "13800000002", MLEmojiLabelLinkType::PhoneNumber);
    letTimePass();
    EXPECT_TRUE(showsText(YqChatTextBubbleView::kCallTitle));
    ASSERT_TRUE(tap(*byText("确定")));
    letTimePass();
    // A number that is no mobile number asks nothing.
    bubble->mlEmojiLabel(*label, "12345", MLEmojiLabelLinkType::PhoneNumber);
    letTimePass();
    EXPECT_FALSE(showsText(YqChatTextBubbleView::kCallTitle));
    // The whole list is compared, so it also shows that an address was opened once for each
    // confirmed question, in that order, and that 12345 opened nothing.
    EXPECT_EQ(ui::Application::shared()->openedURLs(),
              (std::vector<std::string>{"http://www.a.cn", "tel://13800000002"}));
}

TEST_F(ChatRows, VoiceBubblesGrowWithTheClipAndShowItsSeconds) {
    struct Case {
        double duration;
        double w;
        const char* text;
    };
    // The width is 30 plus 2 for each second, rounded up and never above 120: 3 s gives 36, 1.001
    // s counts as 2 and gives 34, 50 s would give 130 and is held at 120. Large values are taken
    // as milliseconds, so 3000 shows as 3 and 1001 as 2, while 900 is still read as seconds.
    const std::vector<Case> cases = {{3, 36, "3\""},    {1.0, 32, "1\""},    {1.001, 34, "2\""}, {50, 120, "50\""},
                                     {3000, 36, "3\""}, {900, 120, "900\""}, {1001, 34, "2\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        auto row = rowOn(voiceOf(c.duration));
        auto bubble = std::dynamic_pointer_cast<YqChatAudioBubbleView>(row->bubbleView());
        ASSERT_TRUE(bubble);
        // For 3 s the button is 36 + 35 = 71 wide and the whole bubble 36 + 70 = 106. The last 35
        // hold the time label, which starts at 71, where the button ends.
        EXPECT_EQ(bubble->backImageView()->frame(), (ui::Rect{0, 0, c.w + 35, 35}));
        EXPECT_EQ(bubble->frame().size, (ui::Size{c.w + 70, 35}));
        EXPECT_EQ(bubble->audioTimeLabel()->text(), c.text);
        EXPECT_EQ(bubble->audioTimeLabel()->frame().x(), c.w + 35);
        EXPECT_FALSE(bubble->redPoint()->isHidden());
        // The rows all lie at y 100, so each is taken off before the next is put there.
        row->removeFromSuperview();
    }
    // The user's own clip: the label on the left, no dot; a played clip hides the dot.
    auto own = rowOn(voiceOf(3, true));
    auto ownBubble = std::dynamic_pointer_cast<YqChatAudioBubbleView>(own->bubbleView());
    // The mirror image of a received clip: the label runs from 5 to 35 and the button begins at
    // 35.
    EXPECT_EQ(ownBubble->audioTimeLabel()->frame(), (ui::Rect{5, 5, 30, 25}));
    EXPECT_EQ(ownBubble->backImageView()->frame().x(), 35);
    // The clip is still marked unplayed, but the dot is for received clips only.
    EXPECT_TRUE(ownBubble->redPoint()->isHidden());
    auto heard = voiceOf(3);
    heard->audios[0]->isReaded = true;
    auto heardRow = rowOn(heard);
    EXPECT_TRUE(std::dynamic_pointer_cast<YqChatAudioBubbleView>(heardRow->bubbleView())->redPoint()->isHidden());
    // Playing animates the button.
    heard->audioIsPlaying.set(true);
    heardRow->setMessageInfo(heard);
    EXPECT_TRUE(std::dynamic_pointer_cast<YqChatAudioBubbleView>(heardRow->bubbleView())
                    ->audioBtn()
                    ->imageView()
                    ->isAnimating());
}

TEST_F(ChatRows, APictureNotYetHereShowsTheBoxAndAsksForAReloadWhenItArrives) {
    auto png = solidImage({400, 200}, ui::Color::blue())->pngData();
    backend.serveFile("/chat/p1-small.png", png, "image/png");
    // Not here until the row has been looked at.
    auto arrival = backend.hold("/chat/p1-small.png");
    auto m = messageOf(messageType::kPicture);
    auto picture = std::make_shared<ImageModel>();
    picture->thumb = backend.baseUrl() + "/chat/p1-small.png";
    m->images.push_back(picture);
    EXPECT_FALSE(YqChatViewCell::confirmHeightWithObject(*m));
    auto row = rowOn(m);
    auto bubble = std::dynamic_pointer_cast<YqChatImageBubbleView>(row->bubbleView());
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->imageBubble()->frame().size, (ui::Size{160, 160}));
    EXPECT_TRUE(bubble->isDownloading());
    // Long-pressed before it arrives: nothing to save.
    EXPECT_TRUE(row->menuItemsForMessage().empty());
    arrival.release();
    ASSERT_TRUE(WAIT_FOR(!listener->heard.empty()));
    // Exactly one reload, although the row was measured and laid out in between. The id ends in 2
    // because messageOf builds it from the message type.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"reload:m-2"});
    // Now at hand: fitted into the box and final.
    EXPECT_TRUE(YqChatViewCell::confirmHeightWithObject(*m));
    const ui::Size fitted = YqChatImageBubbleView::sizeForBubbleWithObject(*m);
    EXPECT_LE(fitted.width, 160);
    // The source is 400 by 200, so the fitted size keeps two to one, such as 160 by 80. The
    // tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(fitted.height * 2, fitted.width, 1);
    // The row reports the arrival and leaves the rest to its screen. The test takes the screen's
    // part here and hands the message over again, which gives the bubble its new size.
    row->setMessageInfo(m);
    EXPECT_EQ(bubble->frame().size, YqChatImageBubbleView::sizeForBubbleWithObject(*m));
    ASSERT_EQ(row->menuItemsForMessage().size(), 1u);
    EXPECT_EQ(row->menuItemsForMessage()[0].title, YqChatViewCell::kSaveTitle);
    // A local picture of a message being sent is at hand at once.
    auto sending = messageOf(messageType::kPicture, true);
    // Smaller than the box in both directions, so it keeps its own size and is not enlarged.
    sending->imagesCaching.push_back(solidImage({50, 100}, ui::Color::red()));
    EXPECT_TRUE(YqChatViewCell::confirmHeightWithObject(*sending));
    EXPECT_EQ(YqChatImageBubbleView::sizeForBubbleWithObject(*sending), (ui::Size{50, 100}));
}

TEST_F(ChatRows, OwnRowsShowTheSendStateAndAskBeforeAResend) {
    auto m = messageOf(messageType::kText, true);
    m->sendState = sendState::kSending;
    auto row = rowOn(m);
    // activityView is the holder of both controls. It shows while sending, with the spinner, and
    // after a failure, with the retry button; once the message is sent the holder itself is
    // hidden.
    EXPECT_FALSE(row->activityView()->isHidden());
    EXPECT_TRUE(row->activtiy()->isAnimating());
    EXPECT_TRUE(row->retryButton()->isHidden());
    m->sendState = sendState::kSent;
    row->setMessageInfo(m);
    EXPECT_TRUE(row->activityView()->isHidden());
    m->sendState = sendState::kFailed;
    row->setMessageInfo(m);
    EXPECT_FALSE(row->activityView()->isHidden());
    EXPECT_FALSE(row->retryButton()->isHidden());
    // Left of the bubble, avatar at the right edge.
    EXPECT_EQ(row->activityView()->frame().maxX(), row->bubbleView()->frame().x() - 5);
    EXPECT_EQ(row->headImageView()->frame().x(), 275);
    ASSERT_TRUE(tap(*row->retryButton()));
    letTimePass();
    EXPECT_TRUE(showsText(YqChatViewCell::kResendQuestion));
    ASSERT_TRUE(tap(*byText("取消")));
    letTimePass();
    // Cancelling must leave the listener untouched. The same button then has to ask again, which
    // the second tap checks.
    EXPECT_TRUE(listener->heard.empty());
    ASSERT_TRUE(tap(*row->retryButton()));
    letTimePass();
    ASSERT_TRUE(tap(*byText("确定")));
    letTimePass();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"resend:m-1"});
    // A received row has no send-state controls; its avatar asks for the sender.
    auto received = rowOn(messageOf(messageType::kText));
    // A received row has no such view at all, not a hidden one, so code working on both directions
    // has to expect null here.
    EXPECT_EQ(received->activityView(), nullptr);
    ASSERT_TRUE(tap(*received->headImageView()));
    // Only the last entry is compared, because the resend from the other row is still in the
    // shared listener. Both messages are texts and so have the same id; the prefix tells them
    // apart.
    EXPECT_EQ(listener->heard.back(), "avatar:m-1");
}

TEST_F(ChatRows, ALongPressOffersWhatTheMessageAllows) {
    auto text = rowOn(messageOf(messageType::kText, false, "抄下来"));
    ASSERT_TRUE(input.longPress(*text->bubbleView()));
    EXPECT_TRUE(ui::MenuController::sharedMenuController()->isMenuVisible());
    // The bubble is marked while its menu is open, and choosing an item must clear the mark again,
    // as checked below.
    EXPECT_TRUE(text->bubbleView()->selectedToShowCopyMenu);
    ASSERT_TRUE(tap(*byText(YqChatViewCell::kCopyTitle)));
    letTimePass();
    EXPECT_EQ(ui::Pasteboard::general()->string(), "抄下来");
    EXPECT_FALSE(text->bubbleView()->selectedToShowCopyMenu);
    // A voice clip has no long press at all.
    auto voice = rowOn(voiceOf(3));
    EXPECT_TRUE(voice->gestureRecognizers().empty());
    // In "QuvOrvin" the copy pop-up opens at once and the menu offers no copy.
    runAs(edition::kOrvin);
    // This row was built before the edition changed, so the answer must come from the edition in
    // force when the menu asks.
    EXPECT_FALSE(text->canPerformAction(YqChatViewCell::kCopyAction));
}

TEST_F(ChatRows, ReminderCardsNameTheirKindAndKnowTheirHeight) {
    struct Case {
        uint64_t type;
        size_t pictures;
        std::string content;
        const char* kind;
        double height;
        const char* id;
    };
    // One line at the card's text width of 280, with 19 as the least height.
    const double oneLine =
        std::max(QuvMLEmojiLabel::sizeForLabelWidth(280, "下周三春游", ui::Font::system(14), 0, {}).height, 19.0);
    // A card without text is 119 high. With text it is the text's height plus 110, so 129 for a
    // line of 19. Pictures add 70 however many there are: two without text give 119 + 70 = 189,
    // seven with that line of text 19 + 110 + 70 = 199.
    const std::vector<Case> cases = {
        {.type = 13, .kind = "活动", .height = 119, .id = ""},
        {.type = 14, .content = "下周三春游", .kind = "共享资料", .height = oneLine + 110, .id = "RemindCellText"},
        {.type = 15, .pictures = 2, .kind = "班级动态", .height = 119 + 70, .id = "RemindCellImage"},
        {.type = 16, .kind = "投票", .height = 119},
        {.type = 17, .kind = "食谱", .height = 119},
        {.type = 18,
         .pictures = 7,
         .content = "下周三春游",
         .kind = "新照片(7)",
         .height = oneLine + 110 + 70,
         .id = "RemindCellTextAndImage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto m = messageOf(c.type, false, c.content);
        // A card without text has no content at all here, as opposed to an empty string.
        if (c.content.empty()) m->content.reset();
        for (size_t i = 0; i < c.pictures; ++i) {
            auto picture = std::make_shared<ImageModel>();
            picture->thumb = quv::test::refusingAddress("/t") + std::to_string(i) + ".png";
            m->images.push_back(picture);
        }
        EXPECT_DOUBLE_EQ(YqMessageRemindBaseCell::tableCellHeightForMessageInfo(*m), c.height);
        // Cases that name no identifier leave this pointer null and skip the comparison.
        if (c.id) {
            EXPECT_EQ(YqMessageRemindBaseCell::cellIdentifierForMessageModel(*m), c.id);
        }
        // The cards share one reuse identifier whatever their kind, so a reused card must show or
        // hide its text and its grid anew for each message. The two isHidden checks below cover
        // that.
        auto card = YqMessageRemindBaseCell::initWithMessageInfo(m, YqMessageRemindBaseCell::kReuseIdentifier);
        EXPECT_EQ(card->reuseIdentifier(), "RemindCell");
        EXPECT_EQ(card->remindLabel()->text(), c.kind);
        EXPECT_EQ(card->actionButton()->titleForState(ui::StateNormal), std::optional<std::string>("查看"));
        EXPECT_EQ(card->sourceLabel()->text(), "来自王老师(老师)");
        EXPECT_EQ(card->contentLabel()->isHidden(), c.content.empty());
        EXPECT_EQ(card->photoGridView()->isHidden(), c.pictures == 0);
        if (c.pictures) {
            // The grid takes at most four pictures, while the kind label of type 18 still counts
            // all seven.
            EXPECT_EQ(card->photoGridView()->array().size(), std::min<size_t>(c.pictures, 4));
        }
    }
    // Another type keeps the kind it showed; the button does nothing without a delegate.
    auto card = YqMessageRemindBaseCell::initWithMessageInfo(messageOf(16), "RemindCell");
    // Type 9 has no kind of its own, so the label keeps the text of type 16, while the source line
    // is filled from the new message.
    card->setMessageInfo(messageOf(9));
    EXPECT_EQ(card->remindLabel()->text(), "投票");
    EXPECT_EQ(card->sourceLabel()->text(), "来自王老师(老师)");
    card->actionBtn();
    EXPECT_EQ(YqMessageRemindBaseCell::interfaceFileName(YqMessageRemindBaseCell::kBundleName),
              "Message_2.3.bundle/YqMessageRemindBaseCell");
}
