// The chats' editions as data: every row of ChatLook on the real chat
// screens, their rows and the conversation list of its edition, the default
// row on an edition the table does not name.
#include "contacts/ContactModels.h"
#include "messages/ChatLayout.h"
#include "messages/ChatLook.h"
#include "messages/MessageChatCell.h"
#include "messages/MessageListViewController.h"
#include "messages/MessagesDetailViewController.h"
#include "messages/YqChatViewController.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "shell/PromptViews.h"
#include "tests/messages/ChatScreenFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;

// Runs one long test that takes the rows of ChatLook::table() one edition at a time and compares
// the look's fields with what the real screens show. A pass switches the edition, signs in the
// teacher, opens the chat, the class group's chat, its filtered view and the classic chat in turn,
// then builds single rows and a conversation list by hand. The passes share one window, one
// navigation stack and conversation 6001, so a pass has to leave them empty for the next. The
// delegate here counts avatar taps and ignores the row's other calls.
struct AvatarHeard : MessageChatCellDelegate {
    int details = 0;
    void messageChatCell(MessageChatCell&, const std::shared_ptr<MessageInfo>&) override {}
    void imageLoadedWithCellRow(uint64_t) override {}
    void openPersonDetailVC(MessageChatCell&, const std::shared_ptr<MessageInfo>&) override { ++details; }
};

// The id comes from the type alone, so two messages of one type share an id. A picture message
// carries its image in memory, so its row has a picture at hand without a download.
std::shared_ptr<MessageInfo> rowMessage(uint64_t type, uint64_t send = sendType::kPerson) {
    auto m = std::make_shared<MessageInfo>();
    m->msgId = "look-" + std::to_string(type);
    m->messageType = type;
    m->sendType = send;
    m->content = "好";
    m->senderId = 6001;
    m->senderName = "林海";
    m->sendState = sendState::kSent;
    m->dt = platform::Date::fromMillis(1'700'000'000'000);
    if (type == messageType::kPicture) m->imagesCaching.push_back(solidImage({40, 30}, ui::Color::gray()));
    return m;
}

class ChatLooks : public ChatScreenTest {
protected:
    RouteParameters toParent() const {
        return {{"chatId", std::string("6001")}, {"chatType", int64_t{2}}, {"navTitle", std::string("林海")}};
    }
    RouteParameters toClassGroup() const {
        auto group = std::make_shared<GroupInfo>();
        group->groupId = "31";
        group->type = chatType::kClassGroup;
        group->name = "一班";
        group->classId = 4001;
        return {{"groupInfo", group},
                {"chatId", std::string("31")},
                {"chatType", int64_t{chatType::kClassGroup}},
                {"navTitle", std::string("一班")}};
    }
    // Pops whatever was pushed, without animation, so the next screen is opened from the root
    // again.
    void back() {
        nav->popToRootViewController(false);
        letTimePass();
    }
    // Gives -1 when there is no prompt. A missing prompt then fails the height comparison instead
    // of crashing on a null view.
    static double promptHeightIn(ui::View& view) {
        auto prompt = view.viewWithTag(TzUIViewHelper::kPromptViewTag);
        return prompt ? prompt->frame().height() : -1;
    }
};

}  // namespace

// An ASSERT that fails leaves the whole test, so the editions after it are not run; a failed
// EXPECT lets the pass go on. The trace names the edition in either case.
TEST_F(ChatLooks, EveryChatLookShowsOnItsEditionsChatsRowsAndList) {
    for (const auto& [edition, look] : editionRows(ChatLook::table())) {
        SCOPED_TRACE(edition);
        runAs(edition);
        switchToRoleWithDatabase(kTeacher, chatType::kTeacher);
        const double frameHeight = ChatLayout::applicationFrameHeight();

        // The chat: an empty conversation's prompt.
        auto chat = openByRoute<YqChatViewController>("YqChatViewController", toParent());
        ASSERT_TRUE(chat);
        EXPECT_EQ(chat->emptyPromptText(), look->emptyPrompt);
        EXPECT_TRUE(showsText(look->emptyPrompt));
        EXPECT_DOUBLE_EQ(promptHeightIn(*chat->tableView), frameHeight - look->promptInset);
        back();

        // A class group's chat: its prompt or welcome, its bar and the teacher's tools.
        chat = openByRoute<YqChatViewController>("YqChatViewController", toClassGroup());
        ASSERT_TRUE(chat);
        // With the welcome the prompt text is empty and the greeting, which starts with the
        // group's name, takes its place. Without it the group shows the same prompt as a chat with
        // one person.
        EXPECT_EQ(chat->emptyPromptText(), look->classChatWelcome ? std::string() : look->emptyPrompt);
        EXPECT_EQ(showsText("一班班群欢迎您!"), look->classChatWelcome);
        EXPECT_EQ(chat->navigationItem()->rightBarButtonItems().size(), look->classGroupFilterButton ? 2u : 1u);
        EXPECT_EQ(chat->chatToolTypeForConversation(), look->classGroupToolsByRole ? 1 : 3);
        // The input bar must have been built with the very type the screen works out for the
        // conversation.
        EXPECT_EQ(chat->chatToolView()->toolType(), chat->chatToolTypeForConversation());

        // Its filtered view of pictures, empty.
        auto filtered = std::make_shared<YqChatViewController>();
        // This screen is built by hand, not by route, so its fields are filled before the push
        // puts it up.
        filtered->chatId = "31";
        filtered->chatType = chatType::kClassGroup;
        filtered->navTitle = "一班";
        filtered->messageFilterType = 2;
        nav->pushViewController(filtered, false);
        drain();
        // An edition that leaves filteredEmptyPrompt empty falls back to its ordinary prompt.
        const std::string filteredPrompt =
            look->filteredEmptyPrompt.empty() ? look->emptyPrompt : look->filteredEmptyPrompt;
        EXPECT_EQ(filtered->emptyPromptText(), filteredPrompt);
        EXPECT_TRUE(showsText(filteredPrompt));
        back();

        // The classic chat: its prompt, and a failed message sent again over the road or not at all.
        auto classic = openByRoute<MessagesDetailViewController>("MessagesDetailViewController", toParent());
        ASSERT_TRUE(classic);
        EXPECT_TRUE(showsText(look->emptyPrompt));
        EXPECT_DOUBLE_EQ(promptHeightIn(*classic->view()), frameHeight - look->classicPromptInset);
        // Stored only after the prompt was checked, because the prompt needs an empty
        // conversation.
        store({.msgId = "f1",
               .seconds = -30,
               .senderId = kTeacher,
               .senderType = chatType::kTeacher,
               .senderName = "王老师",
               .state = sendState::kFailed});
        // The server keeps the bodies of earlier passes, so the resend is measured as a difference
        // from this count.
        const size_t sent = server.bodies(MsgModuleData::kSendCommand).size();
        auto failed = MsgModuleData::getMessagesByChatId("6001", sendType::kPerson, MsgModuleData::EarlierThan{}, 1);
        ASSERT_EQ(failed.size(), 1u);
        classic->resendSingleChatMessageByMessageInfo(failed[0]);
        // Waiting makes sense only where a request is due. In the other editions the drain below
        // gives an unwanted request the time to show up before the count is compared.
        if (!look->resendsThroughClient) {
            ASSERT_TRUE(WAIT_FOR(server.bodies(MsgModuleData::kSendCommand).size() == sent + 1));
        }
        drain();
        EXPECT_EQ(server.bodies(MsgModuleData::kSendCommand).size(), sent + (look->resendsThroughClient ? 0 : 1));
        back();
        // Empties conversation 6001 again, since the next edition's pass expects to find its
        // prompts there.
        MsgModuleData::deleteMessageWithSendType(sendType::kPerson, subSendType::kAny, std::string("6001"));
        drain();

        // The classic row's avatar.
        auto heard = std::make_shared<AvatarHeard>();
        auto classicRow = MessageChatCell::initBubbleType(0, 0, 1, true, true, "MessageCell_1_1_1_0_1");
        classicRow->delegate = heard;
        classicRow->setFrame({0, 100, 320, 100});
        window->addSubview(classicRow);
        classicRow->setMessageInfo(rowMessage(messageType::kText));
        ASSERT_TRUE(tap(*classicRow->avatarImageView()));
        EXPECT_EQ(heard->details, look->avatarOpensPerson ? 1 : 0);

        // The rows' menus: a text's copy, a parent's favourites.
        auto text = YqChatViewCell::initWithMessageInfo(rowMessage(messageType::kText), "TextRow");
        text->setMessageInfo(rowMessage(messageType::kText));
        EXPECT_EQ(text->canPerformAction(YqChatViewCell::kCopyAction), look->copyMenu);
        auto picture = YqChatViewCell::initWithMessageInfo(rowMessage(messageType::kPicture), "PictureRow");
        picture->setMessageInfo(rowMessage(messageType::kPicture));
        classicRow->setMessageInfo(rowMessage(messageType::kText, sendType::kSmsAndNotice));
        // The rows were filled while the teacher was signed in and are asked as a parent, so the
        // menu must follow the role at the time of the question.
        switchToRoleWithDatabase(6001, chatType::kParent);
        EXPECT_EQ(picture->canPerformAction(YqChatViewCell::kFavoriteAction), look->parentFavorites);
        EXPECT_EQ(classicRow->canPerformAction(MessageChatCell::kFavoriteAction), look->parentFavorites);
        classicRow->removeFromSuperview();

        // The conversation list of public accounts.
        MessageListViewController list;
        // The list is never put on screen; its type is enough for it to answer.
        list.messageListVCType = 8;
        EXPECT_EQ(list.listsServerAccounts(), look->serverAccounts);
    }
}

}  // namespace quv::test
