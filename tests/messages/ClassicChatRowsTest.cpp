// The classic chat's row pieces: the message frame's layout, the bubble
// view's sizes and marks, the row's heights, menu and resend question, and
// the dictionary item and its simple row.
#include <cmath>
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "data/Edition.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "images/PhotosGridView.h"
#include "input/QuvAudioPlayer.h"
#include "input/RecordCustomView.h"
#include "messages/MessageCell.h"
#include "messages/MessageChatCell.h"
#include "messages/MessageConstants.h"
#include "messages/MessageFrame.h"
#include "messages/MessageModels.h"
#include "messages/NYBubbleView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestSession.h"
#include "utilities/NSDateCategory.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// The id comes from the type alone, so two texts are both "c-1". The fixed time gives separately
// built messages the same `dt`, which the time label check relies on when it builds its message
// twice.
std::shared_ptr<MessageInfo> classicMessage(uint64_t type, const std::string& content = "好", int64_t state = 1) {
    auto m = std::make_shared<MessageInfo>();
    m->msgId = "c-" + std::to_string(type);
    m->messageType = type;
    m->content = content;
    m->sendState = state;
    m->senderName = "陈立";
    m->dt = platform::Date::fromMillis(1'700'000'000'000);
    return m;
}

// A local clip goes into `audiosCaching` with its bytes, a received one into `audios` with an
// address. Only one of the lists is filled, so each test knows which of them the row read.
std::shared_ptr<MessageInfo> classicVoice(double seconds, int64_t state = 1, bool local = false) {
    auto m = classicMessage(messageType::kVoice, "", state);
    if (local) {
        auto clip = std::make_shared<AudioParams>();
        // The file header of an AMR clip with no sound after it: not empty, but without a single
        // frame.
        clip->data = "#!AMR\n";
        clip->duration = seconds;
        m->audiosCaching.push_back(clip);
    } else {
        auto clip = std::make_shared<AudioModel>();
        clip->url = quv::test::refusingAddress("/v.amr");
        clip->duration = seconds;
        m->audios.push_back(clip);
    }
    return m;
}

// Listens to both steps of a resend: the bubble reports the tap on its mark, and the row reports
// only after the user has agreed. Separate counters show which step was reached.
struct ResendHeard : NYBubbleResendDelegate, MessageChatCellDelegate {
    int bubbleResends = 0;
    int rowResends = 0;
    int details = 0;
    void bubble(NYBubbleView&, const std::shared_ptr<MessageInfo>&) override { ++bubbleResends; }
    void messageChatCell(MessageChatCell&, const std::shared_ptr<MessageInfo>&) override { ++rowResends; }
    void imageLoadedWithCellRow(uint64_t) override {}
    void openPersonDetailVC(MessageChatCell&, const std::shared_ptr<MessageInfo>&) override { ++details; }
};

}  // namespace

class ClassicChatRows : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        signInTestRole(7001);
    }
    // The bubble joins the window so that taps can reach it, and has its delegate before the
    // message is laid out. Each one gets the same frame, so a test that makes several in a row
    // removes the earlier ones.
    std::shared_ptr<NYBubbleView> bubbleOn(int32_t side, int32_t media, const std::shared_ptr<MessageInfo>& m) {
        auto bubble = ui::View::make<NYBubbleView>(ui::Rect{0, 100, 240, 100}, side, media);
        window->addSubview(bubble);
        bubble->delegate = heard;
        bubble->setMessageInfo(m);
        return bubble;
    }
    // Shared by the bubbles and rows of one test, so its counts add up over all of them.
    std::shared_ptr<ResendHeard> heard = std::make_shared<ResendHeard>();
};

TEST_F(ClassicChatRows, TheMessageFrameLaysOutTheSimpleRowForTheScreenWidth) {
    auto text = classicMessage(messageType::kText, "今天的作业是第三页");
    // The expected sizes are built on the same measuring call: font size 15, at most 180 wide, any
    // height. The test then holds whatever the font's real metrics are.
    const ui::Size measured = BaseHelperText::getSizeWithString("今天的作业是第三页", ui::Font::system(15), 180,
                                                                std::numeric_limits<double>::max());
    struct Case {
        const char* name;
        std::shared_ptr<MessageInfo> message;
        bool own;
        ui::Rect icon;
        ui::Rect content;
        double height;
    };
    // On a width of 320 an own avatar starts at 320 - 10 - 40 = 270 and a received content at 10 +
    // 40 + 10 = 60. The content adds 40 to the width and 25 to the height, so an unknown type with
    // nothing to show is 40 by 25. The row is the taller of avatar and content plus 10: 55 + 10 =
    // 65 for a picture, but 40 + 10 = 50 for a voice clip.
    const std::vector<Case> cases = {
        {.name = "own text",
         .message = text,
         .own = true,
         .icon = {270, 0, 40, 40},
         .content = {270 - 10 - measured.width - 40, 0, measured.width + 40, measured.height + 25},
         .height = std::max(measured.height + 25, 40.0) + 10},
        {.name = "received text",
         .message = text,
         .own = false,
         .icon = {10, 0, 40, 40},
         .content = {60, 0, measured.width + 40, measured.height + 25},
         .height = std::max(measured.height + 25, 40.0) + 10},
        {.name = "picture",
         .message = classicMessage(2),
         .icon = {10, 0, 40, 40},
         .content = {60, 0, 70, 55},
         .height = 65},
        {.name = "voice",
         .message = classicMessage(3),
         .icon = {10, 0, 40, 40},
         .content = {60, 0, 70, 35},
         .height = 50},
        {.name = "group message",
         .message = classicMessage(4),
         .icon = {10, 0, 40, 40},
         .content = {60, 0, 40, 25},
         .height = 50},
        {.name = "type 9",
         .message = classicMessage(9),
         .icon = {10, 0, 40, 40},
         .content = {60, 0, 40, 25},
         .height = 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageFrame frame;
        // Has to be set before the message, because `setMessageInfo` computes the whole layout at
        // once from the flags it finds.
        frame.isMe = c.own;
        frame.setMessageInfo(c.message);
        EXPECT_EQ(frame.iconF(), c.icon);
        EXPECT_EQ(frame.contentF(), c.content);
        EXPECT_DOUBLE_EQ(frame.cellHeight(), c.height);
        EXPECT_EQ(frame.timeF(), ui::Rect{});
    }
    // With the time: the avatar and the content start 10 below its label.
    MessageFrame timed;
    timed.showTime = true;
    timed.setMessageInfo(classicMessage(3));
    const ui::Size label =
        BaseHelperText::sizeOfString(NSDateCategory::formatDate(classicMessage(3)->dt, 1), ui::Font::system(12));
    // The x value centres the bare text; the extra 15 of width is added afterwards on the right.
    // Downwards it is 10 above the label, its height + 10, and 10 below, so the avatar starts at
    // the height + 30.
    EXPECT_EQ(timed.timeF(), (ui::Rect{(320 - label.width) / 2, 10, label.width + 15, label.height + 10}));
    EXPECT_DOUBLE_EQ(timed.iconF().y(), label.height + 30);
    // A flag set after the message moves nothing.
    MessageFrame late;
    late.setMessageInfo(classicMessage(1));
    late.showTime = true;
    EXPECT_EQ(late.timeF(), ui::Rect{});

    const auto now = platform::Date::now();
    // Without an earlier time the label is shown. Otherwise the gap must be more than 300 seconds:
    // exactly 300 shows none, 301 does.
    EXPECT_TRUE(MessageFrame::curtTimeCompareLastTimeWith(now, std::nullopt));
    EXPECT_FALSE(MessageFrame::curtTimeCompareLastTimeWith(now, now.addingSeconds(-300)));
    EXPECT_TRUE(MessageFrame::curtTimeCompareLastTimeWith(now, now.addingSeconds(-301)));
    // Takes no second time, so it reads the clock itself, a moment after `now` was taken. The 300
    // seconds are then at least reached, and the 299 case has a second to spare.
    EXPECT_TRUE(MessageFrame::compareWithNow(now.addingSeconds(-300)));
    EXPECT_FALSE(MessageFrame::compareWithNow(now.addingSeconds(-299)));
}

TEST_F(ClassicChatRows, BubbleSizesComeFromTheContentAlone) {
    // The row adds 12 to the bubble's height: 32 + 12 = 44.
    EXPECT_EQ(NYBubbleView::bubbleSizeForText("好"), (ui::Size{45, 32}));
    EXPECT_DOUBLE_EQ(NYBubbleView::cellHeightForText("好"), 44);
    struct Case {
        ui::Size picture;
        ui::Size shown;
    };
    // A picture of 165 by 155 stays as it is, and one more point of width scales it by 155 / 166.
    // The squares match repeated steps of 0.9 until the side is below 155: 200, 180, 162, 145.8.
    // The tall one matches steps of 0.75: 400, 300, 225, 168.75, 126.563. The wide one comes out
    // at a quarter.
    const std::vector<Case> cases = {{{165, 155}, {165, 155}},        {{166, 155}, {155, 144.728}},
                                     {{200, 200}, {145.8, 145.8}},    {{1000, 1000}, {150.095, 150.095}},
                                     {{100, 400}, {31.641, 126.563}}, {{400, 100}, {100, 25}}};
    for (const auto& c : cases) {
        const auto size = NYBubbleView::imageSizeForImage(solidImage(c.picture, ui::Color::red()));
        // The expected values are rounded to three decimals, so an exact comparison would fail.
        EXPECT_NEAR(size.width, c.shown.width, 0.01) << c.picture.width << "x" << c.picture.height;
        EXPECT_NEAR(size.height, c.shown.height, 0.01) << c.picture.width << "x" << c.picture.height;
    }
    // Without a picture there is still a height, so a row can be measured before its picture is
    // there.
    EXPECT_DOUBLE_EQ(NYBubbleView::cellHeightForImage(nullptr), 155);
    EXPECT_DOUBLE_EQ(NYBubbleView::cellHeightForAudio(), 37);
    auto group = classicMessage(messageType::kGroupMessage, "周五开家长会");
    // The attachments are blank models with no address. Their number alone has to be enough for
    // the height and the width, with nothing loaded.
    group->images.push_back(std::make_shared<ImageModel>());
    group->audios.push_back(std::make_shared<AudioModel>());
    EXPECT_DOUBLE_EQ(NYBubbleView::cellHeightForGroup(*group),
                     NYBubbleView::textSizeForText("周五开家长会").height + 70 + 38 + 12);
    EXPECT_DOUBLE_EQ(NYBubbleView::bubbleSizeForGroup(*group).width, 25 + 120);
    // This message has text that could be measured, yet the answer is 0, because the method
    // measures group messages only.
    EXPECT_DOUBLE_EQ(NYBubbleView::cellHeightForGroup(*classicMessage(1)), 0);
}

TEST_F(ClassicChatRows, VoiceBubblesShowTheirSecondsAndTheSendStateMarks) {
    struct Case {
        double duration;
        const char* text;
    };
    // Seconds are rounded up, so 1.001 shows as 2. A value as large as 3000 is taken as
    // milliseconds: 3000 / 1000 = 3.
    for (const auto& c : std::vector<Case>{{1.0, "1\""}, {1.001, "2\""}, {3000, "3\""}}) {
        auto bubble = bubbleOn(NYBubbleView::kReceived, NYBubbleView::kVoice, classicVoice(c.duration));
        ASSERT_TRUE(bubble->audioDuration());
        EXPECT_EQ(bubble->audioDuration()->text(), c.text);
        EXPECT_EQ(bubble->audioDuration()->frame().x(), bubble->backImageView()->frame().maxX() + 5) << "right of it";
        // The next bubble gets the same frame, so this one makes room for it.
        bubble->removeFromSuperview();
    }
    // The user's own clip while it is sent: the spinner on its left and no seconds; once sent, the seconds there.
    auto own = bubbleOn(NYBubbleView::kOwn, NYBubbleView::kVoice, classicVoice(3, sendState::kSending, true));
    // A copy taken while the clip is being sent. The later checks measure from it, so they also
    // need the bubble to stay put when its state changes.
    const ui::Rect back = own->backImageView()->frame();
    ASSERT_TRUE(own->activityIndicator());
    EXPECT_EQ(own->activityIndicator()->superview(), own.get());
    EXPECT_EQ(own->activityIndicator()->frame(), (ui::Rect{back.x() - 20, 12, 20, 20}));
    // The label already exists while the clip is sent and is merely not in the view tree. That is
    // why it can be asked for its superview here and appears later without being built again.
    EXPECT_EQ(own->audioDuration()->superview(), nullptr);
    // The state alone is changed, without setting the message again. It has to exchange the marks
    // itself: the spinner goes, the seconds come.
    own->setState(sendState::kSent);
    EXPECT_EQ(own->activityIndicator()->superview(), nullptr);
    EXPECT_EQ(own->audioDuration()->superview(), own.get());
    EXPECT_LT(own->audioDuration()->frame().x(), back.x());
    // Failed: the mark 25 left of an own bubble, 5 right of a received one; each tap reaches the delegate once.
    own->setState(sendState::kFailed);
    ASSERT_TRUE(own->flagBtn());
    // The mark is 20 wide, so starting 25 to the left leaves a gap of 5, the same as on the right
    // of a received bubble.
    EXPECT_EQ(own->flagBtn()->frame(), (ui::Rect{back.x() - 25, 12, 20, 20}));
    ASSERT_TRUE(tap(*own->flagBtn()));
    EXPECT_EQ(heard->bubbleResends, 1);
    // This bubble is failed from the start, so its mark has to come from setting the message and
    // not from a later `setState`.
    auto received = bubbleOn(NYBubbleView::kReceived, NYBubbleView::kText, classicMessage(1, "好", sendState::kFailed));
    EXPECT_EQ(received->flagBtn()->frame().x(), received->backImageView()->frame().maxX() + 5);
}

TEST_F(ClassicChatRows, AGroupBubbleLaidOutTwiceKeepsOneGridAndOneClip) {
    auto group = classicMessage(messageType::kGroupMessage, "周五开家长会");
    for (int i = 0; i < 2; ++i) {
        auto picture = std::make_shared<ImageModel>();
        picture->thumb = quv::test::refusingAddress("/p") + std::to_string(i) + ".png";
        group->images.push_back(picture);
    }
    auto clip = std::make_shared<AudioModel>();
    clip->duration = 4;
    group->audios.push_back(clip);
    auto bubble = bubbleOn(NYBubbleView::kReceived, NYBubbleView::kGroup, group);
    // `bubbleOn` has set the same message already, so this is the second layout. Subviews added
    // without removing the old ones would be counted twice below.
    bubble->setMessageInfo(group);
    size_t grids = 0, clips = 0;
    for (const auto& sub : bubble->subviews()) {
        // The comparison yields a bool, which adds 1 for each subview of that class.
        grids += dynamic_cast<PhotosGridView*>(sub.get()) != nullptr;
        clips += dynamic_cast<RecordCustomView*>(sub.get()) != nullptr;
    }
    EXPECT_EQ(grids, 1u);
    EXPECT_EQ(clips, 1u);
    // The clip sits directly below the grid: 8 at the top, then the text, then the height of a
    // grid for two pictures.
    EXPECT_DOUBLE_EQ(bubble->customView()->frame().y(), 8 + NYBubbleView::textSizeForText("周五开家长会").height +
                                                            PhotosGridView::getGridViewSizeForCount(2, 3).height);
}

TEST_F(ClassicChatRows, RowHeightsMenusAndTheResendQuestion) {
    EXPECT_DOUBLE_EQ(MessageChatCell::neededHeightForMessageInfo(*classicMessage(1), true, true, true), 86.5);
    EXPECT_DOUBLE_EQ(MessageChatCell::neededHeightForMessageInfo(*classicVoice(3), false, true, false), 58);
    // A sent picture message with nothing to show takes no room at all. The one still being sent
    // below has no picture either, but is measured with the placeholder so that its row is
    // visible.
    EXPECT_DOUBLE_EQ(MessageChatCell::neededHeightForMessageInfo(*classicMessage(2), false, true, false), 0)
        << "a sent picture message without pictures";
    auto sending = classicMessage(2, "", sendState::kSending);
    // Loaded by the same name as the row uses, so the expected height follows the theme's picture.
    // The 50 keeps a low picture from making the row smaller than that.
    auto placeholder = BaseHelperTheme::themeImageWithImageName(MessageChatCell::kPlaceholder);
    EXPECT_DOUBLE_EQ(MessageChatCell::neededHeightForMessageInfo(*sending, true, true, false),
                     std::max(50.0, NYBubbleView::cellHeightForImage(placeholder)) + 14.5 + 20);

    // The identifier repeats the arguments: 1 for the type, then 1 and 1 for the two flags. The
    // picture row below passes 2, false and true and accordingly starts with 2, 0, 1.
    auto cell = MessageChatCell::initBubbleType(0, 0, 1, true, true, "MessageCell_1_1_1_0_1");
    cell->delegate = heard;
    cell->setFrame({0, 100, 320, 100});
    window->addSubview(cell);
    cell->setMessageInfo(classicMessage(1, "抄这句"));
    ASSERT_EQ(cell->menuItemsForMessage().size(), 1u);
    EXPECT_EQ(cell->menuItemsForMessage()[0].action, MessageChatCell::kCopyAction);
    EXPECT_FALSE(cell->canPerformAction(MessageChatCell::kSaveAction));
    // A picture row offers only "保存"; a later text row no "保存".
    auto pictureRow = MessageChatCell::initBubbleType(0, 0, 2, false, true, "MessageCell_2_0_1_0_1");
    auto picture = classicMessage(2, "", sendState::kFailed);
    // The row needs a picture at hand to offer saving, and the cached one is enough. That the
    // message failed to send does not take the item away.
    picture->imagesCaching.push_back(solidImage({40, 40}, ui::Color::green()));
    pictureRow->setMessageInfo(picture);
    ASSERT_EQ(pictureRow->menuItemsForMessage().size(), 1u);
    EXPECT_EQ(pictureRow->menuItemsForMessage()[0].title, "保存");
    EXPECT_FALSE(pictureRow->canPerformAction(MessageChatCell::kCopyAction));
    // In "QuvKesmar" a parent's notice also offers the growth tree; a teacher's does not.
    runAs(edition::kKesmar);
    auto notice = classicMessage(1, "通知");
    notice->sendType = sendType::kSmsAndNotice;
    cell->setMessageInfo(notice);
    // Only the role changes between the two questions; the row is not given its message again. The
    // answer must therefore be worked out when it is asked for, not kept from `setMessageInfo`.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.roleType = 1; });
    EXPECT_FALSE(cell->canPerformAction(MessageChatCell::kFavoriteAction));
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.roleType = 2; });
    EXPECT_TRUE(cell->canPerformAction(MessageChatCell::kFavoriteAction));
    // Copying stays on offer beside the growth tree, since the notice is still a text.
    EXPECT_EQ(cell->menuItemsForMessage().size(), 2u);
    runAs(edition::kTarsel);

    // The avatar opens nothing outside "QuvOrvin"; the resend asks first and tells the screen once.
    ASSERT_TRUE(tap(*cell->avatarImageView()));
    EXPECT_EQ(heard->details, 0);
    // Calls what the bubble calls when its mark is tapped, since this sent message shows no mark
    // to tap. The question needs a moment to appear, hence the wait before looking for it.
    cell->bubble(*cell->bubbleView(), cell->messageInfo());
    letTimePass();
    ASSERT_TRUE(showsText(MessageChatCell::kResendQuestion));
    ASSERT_TRUE(tap(*byText("取消")));
    letTimePass();
    EXPECT_EQ(heard->rowResends, 0);
    // Refusing once is not remembered: the same message asks again, and only the agreement is
    // passed on to the screen.
    cell->bubble(*cell->bubbleView(), cell->messageInfo());
    letTimePass();
    ASSERT_TRUE(tap(*byText("确定")));
    letTimePass();
    EXPECT_EQ(heard->rowResends, 1);
}

TEST_F(ClassicChatRows, TheDictionaryItemAndItsSimpleRow) {
    Message item;
    // The type is given as a string and the content type as a number, and both have to end up as
    // integers. The icon is left out on purpose.
    item.setDict({{"type", "3"}, {"contentType", 2}, {"content", "你好"}, {"time", "09:30"}});
    EXPECT_EQ(item.type, 3);
    EXPECT_EQ(item.contentType, 2);
    EXPECT_EQ(item.content, std::optional<std::string>("你好"));
    EXPECT_EQ(item.time, std::optional<std::string>("09:30"));
    EXPECT_EQ(item.icon, std::nullopt);
    Message empty;
    empty.setDict(nlohmann::json::object());
    // A missing number becomes 0, while a missing text stays without a value, so it can be told
    // from an empty one.
    EXPECT_EQ(empty.type, 0);
    EXPECT_EQ(empty.content, std::nullopt);

    auto cell = ui::View::make<MessageCell>("MessageCell");
    auto picture = std::make_shared<MessageFrame>();
    auto withPicture = classicMessage(2);
    picture->setMessageInfo(withPicture);
    cell->setMessageFrame(picture);
    // The message has no picture of its own, so one is put on the button by hand. It plays the
    // leftover of an earlier row that the next `setMessageFrame` must clear.
    cell->contentBtn()->setImage(solidImage({30, 30}, ui::Color::red()));
    auto text = std::make_shared<MessageFrame>();
    text->showTime = true;
    text->setMessageInfo(classicMessage(1, "换成文字"));
    cell->setMessageFrame(text);
    EXPECT_EQ(cell->contentBtn()->currentImage(), nullptr) << "a reused row shows no picture of the one before";
    EXPECT_EQ(cell->contentBtn()->currentTitle(), "换成文字");
    EXPECT_FALSE(cell->timeBtn()->isHidden());
    // The insets are the space that `MessageFrame` adds around the content: 10 + 15 = 25 in height
    // and 25 + 15 = 40 in width. A change to one needs the same change to the other.
    EXPECT_EQ(cell->contentBtn()->contentEdgeInsets(), (ui::EdgeInsets{10, 25, 15, 15}));
    auto quiet = std::make_shared<MessageFrame>();
    quiet->setMessageInfo(classicMessage(1));
    // The row showed a time just before, so the label has to be hidden again and not only left
    // untouched.
    cell->setMessageFrame(quiet);
    EXPECT_TRUE(cell->timeBtn()->isHidden());
    // A clip whose data is empty plays nothing.
    auto silent = std::make_shared<MessageFrame>();
    auto voice = classicVoice(2, sendState::kSent, true);
    // The clip keeps its duration of 2 seconds, so the missing data alone must stop the player
    // from starting.
    voice->audiosCaching.front()->data.clear();
    silent->setMessageInfo(voice);
    cell->setMessageFrame(silent);
    cell->contentBtnAction();
    EXPECT_FALSE(QuvAudioPlayer::sharedQuvAudioPlayer()->isPlaying());
}
