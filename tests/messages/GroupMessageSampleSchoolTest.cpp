// The group messages over the sample school: the sample teacher pulls her
// own group messages to her class's parents into her sent SMS page, whose
// row opens their history with the recorded clip; the sample parent pulls
// an SMS and a notice into his received page; and a group message the
// teacher writes in the composer reaches the parent's next pull.
#include "contacts/AddressBookViewControllerDelegate.h"
#include "contacts/ContactModels.h"
#include "data/AttachmentModels.h"
#include "data/Edition.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessagesGroupHistoryViewController.h"
#include "messages/MsgModuleData.h"
#include "messages/SMSListViewController.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/ui/Label.h"
#include "tests/messages/MessageCentreFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;

class GroupMessageSampleSchool : public MessageCentreTest {
protected:
    std::shared_ptr<SMSListViewController> openList(int32_t kind) {
        auto list = std::make_shared<SMSListViewController>();
        list->setSmsType(kind);
        nav = host(std::make_shared<BaseViewController>());
        nav->pushViewController(list, false);
        drain();
        return list;
    }
    static std::vector<std::string> chatIdsOf(const SMSListViewController& list) {
        std::vector<std::string> ids;
        for (const auto& row : list.rows()) ids.push_back(row->chatId);
        return ids;
    }
};

TEST_F(GroupMessageSampleSchool, TheTeachersSentGroupMessagesOpenTheirHistoryWithTheClip) {
    serveAs(edition::kOrvin);  // an edition whose SMS rows open the history
    signIn(1);
    pull();
    auto list = openList(SMSListViewController::kSent);
    ASSERT_EQ(chatIdsOf(*list), (std::vector<std::string>{"21"}));
    EXPECT_EQ(list->rows()[0]->chatName, "三年级一班家长");
    list->table()->layoutIfNeeded();
    auto cell = list->table()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell));
    drain();
    auto history = std::dynamic_pointer_cast<MessagesGroupHistoryViewController>(nav->topViewController());
    ASSERT_TRUE(history);
    std::vector<std::string> ids;
    for (const auto& message : history->dataSource()) ids.push_back(message->msgId);
    EXPECT_EQ(ids, (std::vector<std::string>{"900303", "900302", "900301"}));
    const auto& clip = history->dataSource()[1];
    ASSERT_EQ(clip->audios.size(), 1u);
    EXPECT_EQ(clip->audios[0]->url, backend.baseUrl() + "/sample-group/reminder.amr");
    EXPECT_EQ(clip->audios[0]->duration, 8);
    history->tableView->layoutIfNeeded();
    ASSERT_TRUE(history->label());
    EXPECT_EQ(history->label()->text(), "  发给:三年级一班家长");
}

TEST_F(GroupMessageSampleSchool, TheParentReceivesAnSmsAndANoticeAndTheComposersMessage) {
    signIn(2);
    pull();
    auto received = MsgModuleData::getRecentNotiNSMS();
    std::vector<std::pair<std::string, int64_t>> kinds;
    for (const auto& row : received) kinds.emplace_back(row->chatId, row->subSendType);
    // The teacher's notice and SMS, and the notification her colleague sent the parents.
    EXPECT_EQ(kinds, (std::vector<std::pair<std::string, int64_t>>{
                         {"5001", subSendType::kNotice}, {"5001", subSendType::kSms}, {"5002", subSendType::kNotice}}));
    auto list = openList(SMSListViewController::kReceived);
    EXPECT_EQ(list->rows().size(), 3u);
    list->table()->layoutIfNeeded();
    EXPECT_TRUE(showsText("来自:王晓岚"));

    // The teacher writes to the parent from the composer; his next pull brings it.
    nav->popViewController(false);
    letTimePass();
    signIn(1);
    auto composer = std::make_shared<SendNewMessageViewController>();
    nav->pushViewController(composer, false);
    drain();
    auto lin = std::make_shared<PersonModel>();
    lin->personId = 6001;
    lin->name = "林海";
    lin->type = 2;
    composer->selectPersons({lin});
    ASSERT_TRUE(tap(*composer->textView()));
    ASSERT_TRUE(input.type("小雨今天的朗读很棒"));
    ASSERT_TRUE(tap(*composer->sendButton()));
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() != composer));
    drain();
    letTimePass(3000);
    signIn(2);
    pull();
    auto fromTeacher =
        MsgModuleData::getMessagesByChatId(std::string("5001"), sendType::kPerson, MsgModuleData::EarlierThan{}, 0);
    ASSERT_FALSE(fromTeacher.empty());
    EXPECT_EQ(fromTeacher.back()->content, std::optional<std::string>("小雨今天的朗读很棒"));
}

}  // namespace
}  // namespace quv::test
