// The conversation list of kind 1 on screen: its order and icons, opening
// a chat by its route, following a send, and deleting a conversation.
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "input/QuvMLEmojiLabel.h"
#include "messages/MessageListViewController.h"
#include "messages/MessageModels.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/messages/MessageCentreFixture.h"
#include "views/badges/NumberCircle.h"
#include "views/rows/TzIconTextCell.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;

class ConversationList : public MessageCentreTest {
protected:
    // The kind is set before the controller is hosted, so its first load already works with it.
    // Each call builds a new controller and replaces the one in list.
    void openKind(int64_t kind) {
        list = std::make_shared<MessageListViewController>();
        list->messageListVCType = kind;
        nav = host(list);
        drain();
    }
    // Null when the row has no cell on screen or one of another class.
    std::shared_ptr<TzIconTextCell2> cell(long row) {
        return std::dynamic_pointer_cast<TzIconTextCell2>(
            list->mainTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    // Reads the order from the controller's data, so it doesn't depend on which rows are visible.
    std::vector<std::string> chatIds() const {
        std::vector<std::string> ids;
        for (const auto& row : list->recentMessageInfoList()) ids.push_back(row->chatId);
        return ids;
    }

    std::shared_ptr<MessageListViewController> list;
};

TEST_F(ConversationList, OneToOneChatsStandAboveGroupChatsWithTheirIcons) {
    // Signing in and pulling come before the list opens, because the list shows the conversations
    // that the pull has stored.
    signIn(1);
    pull();
    openKind(1);
    EXPECT_EQ(list->title(), "聊天");
    // The parents' chats are older than the class group's, and still above it; 林海's (the chat
    // screens' sample conversation) is older than 周敏's.
    ASSERT_EQ(chatIds(), (std::vector<std::string>{"6002", "6001", "31"}));
    auto person = cell(0);
    auto group = cell(2);
    ASSERT_TRUE(person && group);
    EXPECT_EQ(person->titleLabel()->text(), "周敏");
    EXPECT_EQ(person->subTitleLabel()->text(), "王老师您好，子航今天有点咳嗽，请帮忙留意一下。");
    EXPECT_FALSE(person->numberCircle()->isHidden());
    EXPECT_EQ(group->titleLabel()->text(), "三年级一班");
    // Compares the resources the two images come from, so the check doesn't need both to be the
    // same image object.
    EXPECT_EQ(UIImageCategory::pathForResource(group->iconImgView()->image()),
              UIImageCategory::pathForResource(BaseHelperTheme::themeImageWithImageName("classgroup_chat")))
        << "a class group shows its picture, not an avatar";
}

TEST_F(ConversationList, ATapClearsTheBadgeAndOpensTheChatByRoute) {
    signIn(1);
    pull();
    openKind(1);
    auto row = cell(0);
    ASSERT_TRUE(row);
    ASSERT_TRUE(tap(*row));
    letTimePass();
    // The count is cleared on the row's own data, without reading the list again. Row 0 is 6002,
    // the conversation whose id and name the route must carry.
    EXPECT_EQ(list->recentMessageInfoList()[0]->unReadCount, 0);
    ASSERT_EQ(openedNames(), std::vector<std::string>{"YqChatViewController"});
    const auto& p = opened().front().parameters;
    EXPECT_EQ(route::text(p, "chatId"), "6002");
    EXPECT_EQ(route::number(p, "chatType"), 2);
    EXPECT_EQ(route::text(p, "chatName"), "周敏");
    EXPECT_EQ(route::text(p, "navTitle"), "周敏");
    // The check of the value above doesn't settle which C++ type the parameter holds; this one
    // does.
    ASSERT_TRUE(route::valueOf<uint64_t>(p, "chatType")) << "the type as an unsigned number";
}

TEST_F(ConversationList, ARowFollowsTheSendStateOfItsConversation) {
    signIn(1);
    pull();
    openKind(1);
    // Apart from the send state only the chat id is set, so that is what the list has to find the
    // row by. The one message goes through all three steps, as a real send would change its state.
    auto message = std::make_shared<MessageInfo>();
    message->chatId = "6002";
    struct Step {
        const char* notice;
        int64_t state;
        const char* prefix;
    };
    for (const Step& step :
         {Step{.notice = MsgModuleData::kSendingMsgNotification, .state = 0, .prefix = "[发送中]"},
          Step{.notice = MsgModuleData::kSendFailMsgNotification, .state = -1, .prefix = "[发送失败]"},
          Step{.notice = MsgModuleData::kSendedMsgNotification, .state = 1, .prefix = ""}}) {
        SCOPED_TRACE(step.notice);
        message->sendState = step.state;
        platform::NotificationCenter::defaultCenter()->post(step.notice, message);
        letTimePass();
        auto text = cell(0)->subTitleLabel()->text();
        EXPECT_EQ(text.rfind(step.prefix, 0), 0u) << text;
        // For the sent step the prefix is empty and the check above passes with any text. This one
        // does the work there: no "[发送" may be left, so the mark of the failed step must be gone.
        // For the other steps it must stand at position 0.
        EXPECT_EQ(text.find("[发送"), std::string(step.prefix).empty() ? std::string::npos : 0u);
        EXPECT_EQ(cell(1)->subTitleLabel()->text().find("[发送"), std::string::npos) << "no other row changes";
    }
}

TEST_F(ConversationList, ASwipeDeletesTheConversationAndItsMessages) {
    signIn(1);
    pull();
    openKind(1);
    int deletedNotices = 0;
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, "cn.nerbo.quv.DeleteGroupMsg", [&deletedNotices](const platform::Notification&) { ++deletedNotices; });
    // Row 0 is swiped each time, since the next conversation moves up after a deletion: first
    // 6002, then 6001, then the group 31.
    for (int i = 0; i < 3; ++i) {
        auto row = cell(0);
        ASSERT_TRUE(row);
        ASSERT_TRUE(input.swipe(*row, ui::SwipeLeft));
        letTimePass();
        // The delete button exists only once the swipe has opened the row, so it is fetched anew
        // in each round.
        auto button = list->mainTableView()->deleteButton();
        ASSERT_TRUE(button);
        ASSERT_TRUE(tap(*button));
        letTimePass();
    }
    EXPECT_TRUE(list->recentMessageInfoList().empty());
    // An empty list on screen doesn't show that the store is empty too, so the store is asked
    // directly, for a one-to-one chat's messages and for the group conversations.
    EXPECT_TRUE(MsgModuleData::getMessagesByChatId(std::string("6002"), 1, MsgModuleData::EarlierThan{}, 0).empty());
    EXPECT_TRUE(MsgModuleData::getRecentMessagesWithSendType(3, -1).empty());
    EXPECT_EQ(deletedNotices, 3) << "an open chat screen empties on it";
    EXPECT_TRUE(showsText("现在还没人找你聊天，找人聊聊呗~"));
    // Nothing comes back when the list is read again.
    list->loadNewestData();
    drain();
    EXPECT_TRUE(list->recentMessageInfoList().empty());
}

// Nobody signs in and nothing is pulled, so every list is empty and its prompt applies. Kind 5 has
// neither title nor prompt but keeps the button on the right; of these four only kind 8 goes
// without it.
TEST_F(ConversationList, KindsTitleTheirListsAndShowTheirEmptyPrompt) {
    struct Case {
        int64_t kind;
        const char* title;
        const char* empty;
    };
    for (const Case& c : {Case{.kind = 1, .title = "聊天", .empty = "现在还没人找你聊天，找人聊聊呗~"},
                          Case{.kind = 16, .title = "作业", .empty = "暂时没有新的作业消息~"},
                          Case{.kind = 8, .title = "每周精选", .empty = "精彩内容，稍后为你呈现~"},
                          Case{.kind = 5, .title = "", .empty = ""}}) {
        SCOPED_TRACE(c.kind);
        openKind(c.kind);
        EXPECT_EQ(list->title(), c.title);
        EXPECT_EQ(list->emptyDataText(), c.empty);
        EXPECT_TRUE(list->recentMessageInfoList().empty());
        EXPECT_EQ(list->navigationItem()->rightBarButtonItem() != nullptr, c.kind != 8);
    }
}

}  // namespace
}  // namespace quv::test
