// The chat screen over the sample school: the sample teacher's conversation
// with the sample parent shows its texts with faces, the parent's picture
// from the back end, the teacher's own voice clip and its time rows, and a
// text sent from it reaches the parent's next pull.
#include "data/AttachmentModels.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/YqChatViewController.h"
#include "platform/ui/Label.h"
#include "tests/messages/MessageCentreFixture.h"
#include "tests/support/Waiting.h"
#include "views/input/PlaceholderTextView.h"

namespace quv::test {
namespace {

class ChatSampleSchool : public MessageCentreTest {
protected:
    std::shared_ptr<YqChatViewController> openParentChat() {
        auto chat = std::make_shared<YqChatViewController>();
        chat->chatId = "6001";
        chat->chatType = 2;
        chat->chatName = "林海";
        chat->navTitle = "林海";
        nav = host(std::make_shared<BaseViewController>());
        nav->pushViewController(chat, false);
        drain();
        return chat;
    }
    static std::vector<std::string> idsOf(const YqChatViewController& chat) {
        std::vector<std::string> ids;
        for (const auto& row : chat.dataSource()) {
            if (const auto* m = std::get_if<std::shared_ptr<MessageInfo>>(&row)) ids.push_back((*m)->msgId);
        }
        return ids;
    }
};

TEST_F(ChatSampleSchool, TheTeachersChatWithTheParentShowsItsSampleMessages) {
    signIn(1);
    pull();
    auto chat = openParentChat();
    EXPECT_EQ(idsOf(*chat),
              (std::vector<std::string>{"900201", "900202", "900203", "900204", "900205", "900206", "900207"}));
    std::vector<bool> own;
    for (const auto& m : chat->messagesArray()) own.push_back(m->isMe);
    EXPECT_EQ(own, (std::vector<bool>{false, true, false, false, true, true, false}));
    // Time rows where the sample messages are more than five minutes apart.
    size_t times = 0;
    for (const auto& row : chat->dataSource()) times += std::holds_alternative<std::string>(row);
    EXPECT_EQ(times, 4u);
    const auto& picture = chat->messagesArray()[2];
    ASSERT_EQ(picture->images.size(), 1u);
    EXPECT_EQ(picture->images[0]->thumb, backend.baseUrl() + "/sample-chat/watercolour-t.png");
    ASSERT_TRUE(WAIT_FOR(YqChatViewCell::confirmHeightWithObject(*picture))) << "downloaded";
    const auto& clip = chat->messagesArray()[4];
    ASSERT_EQ(clip->audios.size(), 1u);
    EXPECT_EQ(clip->audios[0]->duration, 6);

    // A text from here reaches the parent.
    ASSERT_TRUE(tap(*chat->chatToolView()->growingTextView()));
    ASSERT_TRUE(input.type("好的，周五家长会见[微笑]"));
    ASSERT_TRUE(input.pressReturn());
    ASSERT_TRUE(WAIT_FOR(chat->messagesArray().back()->sendState == sendState::kSent));
    drain();
    nav->popViewController(false);
    letTimePass();
    signIn(2);
    pull();
    auto received =
        MsgModuleData::getMessagesByChatId(std::string("5001"), sendType::kPerson, MsgModuleData::EarlierThan{}, 0);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back()->content, std::optional<std::string>("好的，周五家长会见[微笑]"));
}

}  // namespace
}  // namespace quv::test
