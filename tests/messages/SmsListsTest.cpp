// The SMS lists on the event layer: their rows (who a message went to or
// came from, the summary with its marks, the badge, the time's right edge,
// the avatar), the received and sent pages with their empty prompts, the
// row that marks read and opens the parent's notices or the history, the
// swipe that deletes, the notifications that reload them, and the
// container of the two pages by role and edition.
#include "data/Edition.h"
#include "helpers/BaseHelperAppLock.h"
#include "messages/ChatLayout.h"
#include "messages/MessageTableViewCell.h"
#include "messages/MessageViewControllerContainer.h"
#include "messages/MessagesGroupHistoryViewController.h"
#include "messages/MsgModuleData.h"
#include "messages/SMSListViewController.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PinViewController.h"
#include "platform/ui/SegmentedControl.h"
#include "shell/PromptViews.h"
#include "tests/messages/GroupMessageFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/badges/NumberCircle.h"
#include "views/buttons/NbButton.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;

// A conversation as the store hands it out, named field by field.
struct SmsRowValues {
    int64_t senderId = 6001;
    std::string senderName = "林海";
    uint64_t messageType = messageType::kGroupMessage;
    std::string content = "明天带伞";
    int64_t state = sendState::kSent;
    int64_t subSendType = subSendType::kSms;
    int32_t chatType = 0;
    int32_t groupType = 0;
    bool read = false;
    int64_t unread = 0;
    std::string senderThumb;
    std::string chatThumb;
};

std::shared_ptr<RecentMessageInfo> smsConversation(const SmsRowValues& v) {
    auto message = std::make_shared<MessageInfo>();
    message->msgId = "m1";
    message->chatId = "900";
    message->senderId = v.senderId;
    message->senderName = v.senderName;
    message->messageType = v.messageType;
    message->content = v.content;
    message->sendState = v.state;
    message->isReaded = v.read;
    message->groupType = v.groupType;
    message->chatType = v.chatType;
    message->senderThumb = v.senderThumb;
    auto info = std::make_shared<RecentMessageInfo>();
    info->chatId = "900";
    info->chatName = "一班家长";
    info->chatType = v.chatType;
    info->chatThumb = v.chatThumb;
    info->sendType = sendType::kSmsAndNotice;
    info->subSendType = v.subSendType;
    info->unReadCount = v.unread;
    info->dt = platform::Date::now();
    info->data = message;
    return info;
}

class SmsLists : public GroupMessageTest {
protected:
    std::shared_ptr<SMSListViewController> openList(int32_t kind) {
        auto screen = std::make_shared<SMSListViewController>();
        screen->setSmsType(kind);
        list = push(screen);
        return list;
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> ids;
        for (const auto& row : list->rows()) ids.push_back(row->chatId);
        return ids;
    }
    std::shared_ptr<ui::View> tablePrompt() const { return list->table()->viewWithTag(TzUIViewHelper::kPromptViewTag); }
    std::shared_ptr<ui::View> screenPrompt() const { return list->view()->viewWithTag(TzUIViewHelper::kPromptViewTag); }
    // The texts of the labels in the view, depth first.
    static std::vector<std::string> labelTexts(const ui::View& view) {
        std::vector<std::string> texts;
        if (const auto* label = dynamic_cast<const ui::Label*>(&view)) texts.push_back(label->text());
        for (const auto& sub : view.subviews()) {
            auto more = labelTexts(*sub);
            texts.insert(texts.end(), more.begin(), more.end());
        }
        return texts;
    }
    static bool holdsPicture(const ui::View& view, const std::string& name) {
        if (const auto* image = dynamic_cast<const ui::ImageView*>(&view)) {
            if (isPicture(image->image(), name)) return true;
        }
        for (const auto& sub : view.subviews()) {
            if (holdsPicture(*sub, name)) return true;
        }
        return false;
    }
    std::shared_ptr<MessageTableViewCell> cellAt(long row) {
        list->table()->layoutIfNeeded();
        return std::dynamic_pointer_cast<MessageTableViewCell>(
            list->table()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    void swipeDelete(long row) {
        auto cell = cellAt(row);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(input.swipe(*cell, ui::SwipeLeft));
        letTimePass();
        ASSERT_TRUE(list->table()->deleteButton());
        ASSERT_TRUE(tap(*list->table()->deleteButton()));
        letTimePass();
    }
    int64_t unreadOf(const std::string& chatId) {
        for (const auto& row : MsgModuleData::getRecentMessagesWithSendType(sendType::kSmsAndNotice, subSendType::kAny))
            if (row->chatId == chatId) return row->unReadCount;
        return -1;
    }

    std::shared_ptr<SMSListViewController> list;
};

TEST_F(SmsLists, TheRowNamesWhoItWentToOrCameFromAndSumsUpTheNewestMessage) {
    struct Case {
        const char* name;
        const char* edition;
        SmsRowValues values;
        std::string nameLine;
        std::string summary;
        std::string groupSummary;  // the summary that names the sender in a group
    } cases[] = {
        {.name = "sent by the role",
         .edition = edition::kTarsel,
         .values = {.senderId = kTeacher, .senderName = "王老师"},
         .nameLine = "发给：一班家长",
         .summary = "明天带伞",
         .groupSummary = "明天带伞"},
        {.name = "received",
         .edition = edition::kTarsel,
         .values = {},
         .nameLine = "来自:林海",
         .summary = "明天带伞",
         .groupSummary = "明天带伞"},
        {.name = "a failed picture",
         .edition = edition::kTarsel,
         .values = {.messageType = messageType::kPicture, .state = sendState::kFailed},
         .nameLine = "来自:林海",
         .summary = "[发送失败][图片]",
         .groupSummary = "[发送失败][图片]"},
        {.name = "a text being sent in a discussion group",
         .edition = edition::kTarsel,
         .values = {.state = sendState::kSending, .groupType = chatType::kDiscussionGroup},
         .nameLine = "来自:林海",
         .summary = "[发送中]明天带伞",
         .groupSummary = "[发送中]林海:明天带伞"},
        {.name = "a voice clip in a discussion conversation",
         .edition = edition::kTarsel,
         .values = {.messageType = messageType::kVoice, .chatType = chatType::kDiscussionGroup},
         .nameLine = "来自:林海",
         .summary = "[音频]",
         .groupSummary = "林海:[音频]"},
        {.name = "a platform SMS where the kind is named",
         .edition = edition::kKesmar,
         .values = {.subSendType = subSendType::kSms},
         .nameLine = "来自:林海 (平台短信)",
         .summary = "明天带伞",
         .groupSummary = "明天带伞"},
        {.name = "a client notice where the kind is named",
         .edition = edition::kKesmar,
         .values = {.subSendType = subSendType::kNotice},
         .nameLine = "来自:林海 (客户端通知)",
         .summary = "明天带伞",
         .groupSummary = "明天带伞"},
        {.name = "own message where the kind is named",
         .edition = edition::kKesmar,
         .values = {.senderId = kTeacher, .subSendType = subSendType::kNotice},
         .nameLine = "发给：一班家长",
         .summary = "明天带伞",
         .groupSummary = "明天带伞"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        auto info = smsConversation(c.values);
        auto cell = ui::View::make<MessageTableViewCell>();
        cell->setMessageInfo(info);
        EXPECT_EQ(cell->nameLabel->text(), c.nameLine);
        EXPECT_EQ(cell->contentLable->text(), c.summary);
        EXPECT_EQ(cell->combineContentString(), c.summary);
        EXPECT_EQ(MessageTableViewCell::combineContentString(*info), c.groupSummary);
    }
}

TEST_F(SmsLists, AReusedRowRedrawsBadgeColourTimeAndAvatar) {
    const std::string thumb = backend.baseUrl() + "/face/6001.png";
    backend.serveFile("/face/6001.png", solidImage({40, 40}, ui::Color::blue())->pngData());
    auto cell = ui::View::make<MessageTableViewCell>();
    const double right = ChatLayout::screenWidth() - 5;

    // Unread, with a count past the badge's cap, today's time and an avatar.
    auto unread = smsConversation({.read = false, .unread = 120, .senderThumb = thumb});
    cell->setMessageInfo(unread);
    EXPECT_FALSE(cell->numberCircle->isHidden());
    EXPECT_EQ(cell->numberCircle->number(), 120);
    EXPECT_EQ(NumberCircle::textFor(120), "99+");
    EXPECT_EQ(cell->contentLable->textColor(), ui::Color::black());
    EXPECT_DOUBLE_EQ(cell->timeLabel->frame().maxX(), right);
    const double shortWidth = cell->timeLabel->frame().width();
    ASSERT_TRUE(WAIT_FOR(cell->headImageView->image() && !isPicture(cell->headImageView->image(), "person_chat")));

    // Read, no unread, an old date and no avatar: nothing of the first stays.
    auto read = smsConversation({.read = true, .unread = 0});
    read->dt = platform::Date::now().addingSeconds(-400.0 * 24 * 3600);
    cell->setMessageInfo(read);
    EXPECT_TRUE(cell->numberCircle->isHidden());
    EXPECT_EQ(cell->contentLable->textColor(), ui::Color::lightGray());
    EXPECT_DOUBLE_EQ(cell->timeLabel->frame().maxX(), right);
    EXPECT_GT(cell->timeLabel->frame().width(), shortWidth) << "a date is longer than a time";
    EXPECT_TRUE(isPicture(cell->headImageView->image(), "person_chat"));
}

TEST_F(SmsLists, TheReceiversTextAndTheGroupRowHeight) {
    struct Case {
        std::vector<std::string> names;
        std::string text;
    } cases[] = {
        {.names = {}, .text = ""},
        {.names = {"林海"}, .text = "发给:林海"},
        {.names = {"林海", "艾米"}, .text = "发给:林海、艾米...等2人"},
        {.names = {"林海", "艾米", "周舟"}, .text = "发给:林海、艾米...等3人"},
    };
    for (const auto& c : cases) {
        std::vector<std::shared_ptr<PersonModel>> persons;
        for (const auto& name : c.names) persons.push_back(personOf(1, name));
        EXPECT_EQ(MessageTableViewCell::nameStringWithArray(persons), c.text);
    }
    // A short summary keeps the least height; a long one grows with its lines.
    const double one = MessageTableViewCell::cellHeigthForInfo(*smsConversation({.content = "好"}));
    EXPECT_GE(one, 55);
    EXPECT_LT(one, 65);
    const std::string longText(600, 'a');
    const double tall = MessageTableViewCell::cellHeigthForInfo(*smsConversation({.content = longText}));
    EXPECT_GT(tall, one + 50);
}

TEST_F(SmsLists, EmptyPagesShowTheirPromptAndAnOtherKindShowsNone) {
    struct Case {
        int32_t kind;
        const char* icon;  // nullptr: no prompt at all
        std::string text;
    } cases[] = {
        {.kind = SMSListViewController::kReceived, .icon = "empty_sms_receive", .text = "还没有收到过短信哦~"},
        {.kind = SMSListViewController::kSent,
         .icon = "empty_sms_send",
         .text = "还没有发过短信哦！\n请点击右上角加号去尝试吧"},
        {.kind = 2, .icon = nullptr, .text = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        openList(c.kind);
        EXPECT_TRUE(list->rows().empty());
        auto prompt = tablePrompt();
        if (!c.icon) {
            EXPECT_FALSE(prompt);
        } else {
            ASSERT_TRUE(prompt);
            EXPECT_TRUE(holdsPicture(*prompt, c.icon));
            EXPECT_EQ(labelTexts(*prompt), (std::vector<std::string>{c.text}));
        }
        nav->popViewController(false);
        drain();
    }
}

TEST_F(SmsLists, TheReceivedPageHoldsSmsAndNoticesAndATapOpensTheParentsNotices) {
    runAs(edition::kTarsel);
    storeSms({.msgId = "a",
              .chatId = "7001",
              .subSendType = subSendType::kSms,
              .seconds = 10,
              .senderId = 7001,
              .senderName = "李校长",
              .groupId = "",
              .read = false});
    storeSms({.msgId = "b",
              .chatId = "7002",
              .subSendType = subSendType::kNotice,
              .seconds = 20,
              .senderId = 7002,
              .senderName = "张老师",
              .groupId = "",
              .read = false});
    // A group message to a class is kept under its group.
    storeSms({.msgId = "c",
              .chatId = "31",
              .subSendType = subSendType::kSms,
              .seconds = 30,
              .senderId = 7003,
              .senderName = "陈老师",
              .groupId = "31",
              .read = false});
    // Sent by the role without a saved group: left out.
    storeSms({.msgId = "d", .chatId = "6001", .seconds = 40, .groupId = ""});
    // Another sub type: not an SMS.
    storeSms({.msgId = "e", .chatId = "7005", .subSendType = 44, .seconds = 50, .senderId = 7005, .groupId = ""});
    openList(SMSListViewController::kReceived);
    EXPECT_EQ(listed(), (std::vector<std::string>{"31", "7002", "7001"}));
    EXPECT_FALSE(tablePrompt());

    // The class's message: marked read under its own conversation, badge zeroed, notices opened with it.
    auto cell = cellAt(0);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->numberCircle->isHidden());
    // Every row's badge rides on the avatar's corner, clear of the sender's line.
    for (long row = 0; row < 3; ++row) {
        auto shown = cellAt(row);
        ASSERT_TRUE(shown);
        const auto badge = shown->numberCircle->frame();
        EXPECT_FALSE(badge.intersects(shown->nameLabel->frame())) << row;
        EXPECT_TRUE(badge.intersects(shown->headImageView->frame())) << row;
    }
    ASSERT_TRUE(tap(*cell));
    drain();
    EXPECT_EQ(unreadOf("31"), 0);
    EXPECT_EQ(unreadOf("7001"), 1) << "only the tapped conversation";
    EXPECT_TRUE(MsgModuleData::getSMSByChatId("31", MsgModuleData::EarlierThan{}, 0).front()->isReaded);
    EXPECT_TRUE(cellAt(0)->numberCircle->isHidden());
    ASSERT_EQ(groupOpenedNames(), (std::vector<std::string>{"MsgNotifyList_ParentViewController"}));
    const auto* given = std::any_cast<std::shared_ptr<RecentMessageInfo>>(&groupOpened[0].parameters.at("info"));
    ASSERT_TRUE(given && *given);
    EXPECT_EQ((*given)->chatId, "31");
}

TEST_F(SmsLists, ElsewhereATapOpensTheHistoryOfTheConversation) {
    struct Case {
        const char* edition;
        int64_t subSendType;
        int32_t kind;
        std::string opened;  // "" : the history
    } cases[] = {
        {.edition = "QuvOther",
         .subSendType = subSendType::kSms,
         .kind = SMSListViewController::kReceived,
         .opened = ""},
        {.edition = edition::kKesmar,
         .subSendType = subSendType::kSms,
         .kind = SMSListViewController::kReceived,
         .opened = ""},
        {.edition = edition::kKesmar,
         .subSendType = subSendType::kNotice,
         .kind = SMSListViewController::kReceived,
         .opened = "MsgNotifyList_ParentViewController"},
        {.edition = "QuvOther", .subSendType = subSendType::kSms, .kind = SMSListViewController::kSent, .opened = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.subSendType) + " " + std::to_string(c.kind));
        runAs(c.edition);
        groupOpened.clear();
        const bool sent = c.kind == SMSListViewController::kSent;
        storeSms({.msgId = "m" + std::to_string(c.subSendType) + std::to_string(c.kind),
                  .chatId = sent ? "900" : "7001",
                  .subSendType = c.subSendType,
                  .senderId = sent ? kTeacher : 7001,
                  .senderName = sent ? "王老师" : "李校长",
                  .receiverId = sent ? "900" : std::to_string(kTeacher),
                  .groupId = sent ? "900" : "",
                  .read = sent});
        openList(c.kind);
        ASSERT_EQ(list->rows().size(), 1u);
        ASSERT_TRUE(tap(*cellAt(0)));
        drain();
        EXPECT_EQ(unreadOf(list->rows()[0]->chatId), 0);
        if (c.opened.empty()) {
            auto history = std::dynamic_pointer_cast<MessagesGroupHistoryViewController>(top());
            ASSERT_TRUE(history);
            EXPECT_EQ(history->recentMessageInfo(), list->rows()[0]);
            EXPECT_EQ(history->historyType(), sent ? 1 : 0);
        } else {
            EXPECT_EQ(groupOpenedNames(), (std::vector<std::string>{c.opened}));
        }
        nav->popToRootViewController(false);
        drain();
        MsgModuleData::deleteMessageWithSendType(sendType::kSmsAndNotice, subSendType::kAny, list->rows()[0]->chatId);
    }
}

TEST_F(SmsLists, ASwipeDeletesTheConversationForGoodAndTheLastLeavesTheText) {
    runAs(edition::kTarsel);
    storeSms({.msgId = "a", .chatId = "7001", .seconds = 10, .senderId = 7001, .groupId = ""});
    storeSms({.msgId = "b",
              .chatId = "7002",
              .subSendType = subSendType::kNotice,
              .seconds = 20,
              .senderId = 7002,
              .groupId = ""});
    openList(SMSListViewController::kReceived);
    ASSERT_EQ(listed(), (std::vector<std::string>{"7002", "7001"}));

    swipeDelete(0);
    EXPECT_EQ(listed(), (std::vector<std::string>{"7001"}));
    EXPECT_EQ(list->table()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(screenPrompt());
    swipeDelete(0);
    EXPECT_TRUE(list->rows().empty());
    auto prompt = screenPrompt();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(labelTexts(*prompt), (std::vector<std::string>{"还没有收到过短信哦~"}));
    EXPECT_FALSE(holdsPicture(*prompt, "empty_sms_receive"));
    // Gone from the store: a load brings neither back.
    EXPECT_TRUE(MsgModuleData::getSMSByChatId("7001", MsgModuleData::EarlierThan{}, 0).empty());
    list->loadSMSData();
    drain();
    EXPECT_TRUE(list->rows().empty());
    // A new conversation takes the text away again.
    storeSms({.msgId = "c", .chatId = "7003", .seconds = 30, .senderId = 7003, .groupId = ""});
    list->loadSMSData();
    drain();
    EXPECT_EQ(listed(), (std::vector<std::string>{"7003"}));
    EXPECT_FALSE(screenPrompt());
    EXPECT_FALSE(tablePrompt());
}

TEST_F(SmsLists, GroupSendsReloadAHiddenPageAndNewMessagesOnlyAShownOne) {
    runAs(edition::kTarsel);
    storeSms({.msgId = "a", .chatId = "7001", .seconds = 10, .senderId = 7001, .groupId = ""});
    openList(SMSListViewController::kReceived);
    ASSERT_EQ(listed(), (std::vector<std::string>{"7001"}));
    auto center = platform::NotificationCenter::defaultCenter();

    // Hidden under another screen.
    nav->pushViewController(std::make_shared<BaseViewController>(), false);
    drain();
    storeSms({.msgId = "b", .chatId = "7002", .seconds = 20, .senderId = 7002, .groupId = ""});
    center->post(MsgModuleData::kReceivedNewMsgNotification);
    drain();
    EXPECT_EQ(listed(), (std::vector<std::string>{"7001"})) << "a new message does not reach a hidden page";
    center->post(MsgModuleData::kGroupSendedMsgNotification);
    drain();
    EXPECT_EQ(listed(), (std::vector<std::string>{"7002", "7001"}));

    // Shown again with rows: no reload of its own, but a new message reloads it.
    nav->popViewController(false);
    drain();
    storeSms({.msgId = "c", .chatId = "7003", .seconds = 30, .senderId = 7003, .groupId = ""});
    nav->pushViewController(std::make_shared<BaseViewController>(), false);
    nav->popViewController(false);
    drain();
    EXPECT_EQ(listed(), (std::vector<std::string>{"7002", "7001"}));
    center->post(MsgModuleData::kReceivedNewMsgNotification);
    drain();
    EXPECT_EQ(listed(), (std::vector<std::string>{"7003", "7002", "7001"}));
    EXPECT_EQ(list->table()->numberOfRowsInSection(0), 3);
}

// ---- The container ----

class SmsContainer : public SmsLists {
protected:
    std::shared_ptr<MessageViewControllerContainer> openContainer() {
        container = push(std::make_shared<MessageViewControllerContainer>());
        return container;
    }
    void becomeParent() {
        switchToRoleWithDatabase(6001, chatType::kParent);
        QuvGlobal::sharedQuvGlobal()->updateUserModel([](UserModel& user) { user.session = "a-session"; });
    }
    void tapSegment(long index) {
        auto segments = container->segmentedControl();
        auto* window = segments->window();
        ASSERT_TRUE(window);
        const ui::Rect frame = segments->superview()->convertRect(segments->frame(), window);
        const double step = frame.width() / static_cast<double>(segments->numberOfSegments());
        input.tap({frame.x() + step * (static_cast<double>(index) + 0.5), frame.y() + frame.height() / 2});
        letTimePass();
    }
    std::shared_ptr<MessageViewControllerContainer> container;
};

TEST_F(SmsContainer, AParentSeesTheTeachersSayAloneAndATeacherBothSegments) {
    becomeParent();
    openContainer();
    EXPECT_EQ(container->title(), "老师说");
    EXPECT_EQ(container->viewControllers.size(), 1u);
    EXPECT_EQ(container->leftListViewController()->smsType(), SMSListViewController::kReceived);
    EXPECT_FALSE(container->rightListViewController());
    EXPECT_FALSE(container->segmentedControl());
    EXPECT_FALSE(container->plusButton());
    nav->popViewController(false);
    drain();

    switchToRoleWithDatabase(kTeacher, chatType::kTeacher);
    openContainer();
    ASSERT_EQ(container->viewControllers.size(), 2u);
    EXPECT_EQ(container->rightListViewController()->smsType(), SMSListViewController::kSent);
    auto segments = container->segmentedControl();
    ASSERT_TRUE(segments);
    EXPECT_EQ(container->navigationItem()->titleView(), segments);
    EXPECT_EQ(segments->titleForSegmentAtIndex(0).value_or(""), "已收短信");
    EXPECT_EQ(segments->titleForSegmentAtIndex(1).value_or(""), "已发短信");
    EXPECT_TRUE(container->plusButton());
    EXPECT_EQ(container->selectedViewController(), container->leftListViewController());

    // A touch while a slide runs does nothing; after it ends the segment switches the page.
    platform::NotificationCenter::defaultCenter()->post(ContainerViewController::kFinishTransitionNotification, false);
    tapSegment(1);
    EXPECT_EQ(segments->selectedSegmentIndex(), 0);
    EXPECT_EQ(container->selectedViewController(), container->leftListViewController());
    platform::NotificationCenter::defaultCenter()->post(ContainerViewController::kFinishTransitionNotification, true);
    tapSegment(1);
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    EXPECT_EQ(container->selectedViewController(), container->rightListViewController());
}

TEST_F(SmsContainer, ThePlusOpensTheSendingFormByEditionBehindThePin) {
    struct Case {
        const char* edition;
        bool composer;
    } cases[] = {{.edition = edition::kTarsel, .composer = false}, {.edition = edition::kLunvar, .composer = true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        groupOpened.clear();
        openContainer();
        ASSERT_TRUE(tap(*container->plusButton()));
        drain();
        if (c.composer) {
            EXPECT_TRUE(std::dynamic_pointer_cast<SendNewMessageViewController>(top()));
            EXPECT_TRUE(groupOpened.empty());
        } else {
            EXPECT_EQ(groupOpenedNames(), (std::vector<std::string>{"SendNotifyViewController"}));
        }
        nav->popToRootViewController(false);
        drain();
    }

    // With the app lock on, cancelling the pad leaves the container as well.
    runAs(edition::kTarsel);
    groupOpened.clear();
    BaseHelperAppLock::saveScreenPSWAction("2580");
    BaseHelperAppLock::saveScreenLockKey(1);
    openContainer();
    ASSERT_TRUE(tap(*container->plusButton()));
    letTimePass();
    auto pad = std::dynamic_pointer_cast<ui::PinViewController>(nav->presentedViewController());
    ASSERT_TRUE(pad);
    ASSERT_TRUE(tap(*pad->keyWithTitle(ui::PinViewController::kCancelTitle)));
    drain();
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_EQ(top(), root);
    EXPECT_TRUE(groupOpened.empty());

    // The right PIN goes on to the form.
    openContainer();
    ASSERT_TRUE(tap(*container->plusButton()));
    letTimePass();
    pad = std::dynamic_pointer_cast<ui::PinViewController>(nav->presentedViewController());
    ASSERT_TRUE(pad);
    for (const char* digit : {"2", "5", "8", "0"}) ASSERT_TRUE(tap(*pad->keyWithTitle(digit)));
    drain();
    EXPECT_EQ(groupOpenedNames(), (std::vector<std::string>{"SendNotifyViewController"}));
}

}  // namespace
}  // namespace quv::test
