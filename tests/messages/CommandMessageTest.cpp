// Command messages with the helper registered: pulled messages of send type
// 22 run their command by sub type and are never stored; the group command's
// alert waits for the address book; a model without the pulled flag does
// nothing.
#include "contacts/ContactModuleData.h"
#include "messages/ApplicationDelegateHelper.h"
#include "messages/MessageCmdFactory.h"
#include "messages/MessageItemModel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "tests/messages/MessageRoadFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// The address book, recording the forced downloads asked of it.
class DownloadRecordingBook : public InMemoryContacts {
public:
    // The types asked for, in order. The override only records them and downloads nothing, so no
    // notice of a finished update follows by itself; a test that needs one posts it.
    std::vector<uint64_t> downloads;
    void forceDownloadAddressBook(uint64_t type) override { downloads.push_back(type); }
};

// One string for each visible alert, "title|message|first button", with an empty part where the
// alert has none. An exact comparison of the list therefore also catches an alert too many.
std::vector<std::string> alertTexts() {
    std::vector<std::string> texts;
    for (const auto& alert : platform::ui::AlertView::visibleAlerts()) {
        texts.push_back(alert->title().value_or("") + "|" + alert->message().value_or("") + "|" +
                        alert->buttonTitleAtIndex(0).value_or(""));
    }
    return texts;
}

}  // namespace

class CommandMessage : public MessageRoadTest {
protected:
    // The base set-up comes first because it fills the contacts copied here. The recording book
    // goes in before the helper registers for its notices, so no command can reach the former
    // lookup. That one is kept to be put back.
    void SetUp() override {
        MessageRoadTest::SetUp();
        window = platform::ui::View::make<platform::ui::Window>();
        window->makeKeyAndVisible();
        book = std::make_shared<DownloadRecordingBook>();
        book->persons = contacts->persons;
        previous_ = MsgContactsLookup::install(book);
        ApplicationDelegateHelper::registerNotify();
    }
    // Visible alerts and the installed lookup are global and would outlive the test, so both are
    // cleared here. The former lookup returns before the base class takes its own things down.
    void TearDown() override {
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        window->setHidden(true);
        MsgContactsLookup::install(previous_);
        MessageRoadTest::TearDown();
    }
    // Queues one message and pulls it. Both the success and the failure block end the wait, so a
    // return from here doesn't prove that the pull succeeded; the tests judge by what the message
    // brought about. The second wait lets work started by the pull finish.
    void pullOne(const PulledItem& item) {
        server.queueItems({MessageServer::item(item)});
        // Shared with the blocks, which may still come after a wait that gave up.
        auto ended = std::make_shared<bool>(false);
        MsgModuleData::requestMsg(
            nullptr, [ended](const json&) { *ended = true; }, [ended](const std::string&, int64_t) { *ended = true; });
        ASSERT_TRUE(WAIT_FOR(*ended));
        WAIT_FOR(nothingUnderWay());
    }

    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<DownloadRecordingBook> book;

private:
    std::shared_ptr<MsgContactsLookup> previous_;
};

TEST_F(CommandMessage, PulledCommandsRunBySubTypeAndAreNeverStored) {
    struct Case {
        int64_t sendType;
        int64_t subSendType;
        std::optional<std::string> content;
        std::vector<uint64_t> downloads;
        std::vector<std::string> alerts;  // shown at once
        int64_t stored;
    };
    // 212 and 214 ask for downloads 1 and 2, and 214 shows no alert yet. 215 shows its own
    // content, while 217 without content and 218 with an empty one fall back to the same standard
    // text. 213 runs nothing and still isn't stored. The last row has sub type 212 under send type
    // 21: it is stored like any message and runs nothing, so the send type decides what is a
    // command.
    const std::vector<Case> cases = {
        {.sendType = 22, .subSendType = 212, .content = "x", .downloads = {1}, .alerts = {}, .stored = 0},
        {.sendType = 22, .subSendType = 214, .content = "群已解散", .downloads = {2}, .alerts = {}, .stored = 0},
        {.sendType = 22,
         .subSendType = 215,
         .content = "已转入新学校",
         .downloads = {},
         .alerts = {"温馨提示|已转入新学校|确定"},
         .stored = 0},
        {.sendType = 22,
         .subSendType = 217,
         .content = std::nullopt,
         .downloads = {},
         .alerts = {"温馨提示|您的转校申请有了新的结果|确定"},
         .stored = 0},
        {.sendType = 22,
         .subSendType = 218,
         .content = "",
         .downloads = {},
         .alerts = {"温馨提示|您的转校申请有了新的结果|确定"},
         .stored = 0},
        {.sendType = 22, .subSendType = 213, .content = "x", .downloads = {}, .alerts = {}, .stored = 0},
        {.sendType = 21, .subSendType = 212, .content = "x", .downloads = {}, .alerts = {}, .stored = 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sendType) + "/" + std::to_string(c.subSendType));
        // The book serves all the cases, so its record is emptied for each one. The message count
        // is compared with the one taken just before, as the last case leaves a row behind.
        book->downloads.clear();
        const int64_t before = count("message");
        // Each case gets an id of its own, c0 to c6, so none can be taken for a repeat of an
        // earlier message.
        pullOne({.msgId = "c" + std::to_string(n++),
                 .sendType = c.sendType,
                 .subSendType = c.subSendType,
                 .content = c.content});
        EXPECT_EQ(book->downloads, c.downloads);
        EXPECT_EQ(alertTexts(), c.alerts);
        EXPECT_EQ(count("message") - before, c.stored);
        // Alerts are dismissed and the run loop emptied between cases, or the next comparison
        // would also find the alert of this one.
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        platform::RunLoop::main().runUntilIdle();
    }
}

TEST_F(CommandMessage, TheGroupCommandsAlertWaitsForTheAddressBook) {
    pullOne({.msgId = "g1", .sendType = 22, .subSendType = 214, .content = std::nullopt});
    EXPECT_EQ(book->downloads, std::vector<uint64_t>{2});
    EXPECT_TRUE(alertTexts().empty());
    // The recording book never finishes a download, so the test posts the notice itself, with the
    // same type 2 that was asked for. Only then does the alert appear, with the standard text
    // because the message had no content.
    platform::NotificationCenter::defaultCenter()->post(notification::kUpdateContactSsuccessPopAlert, int64_t{2});
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|群组信息已更新|确定"});
}

TEST_F(CommandMessage, AModelThatNoPullDeliveredDoesNothing) {
    // The model is filled like a pulled command but posted straight to the helper, with
    // isFromOurServer left as it is by default. 215 would raise an alert and 212 a download, so
    // the two posts cover both kinds of effect.
    auto model = std::make_shared<MessageItemModel>();
    model->msgId = "pushed";
    model->sendType = 22;
    model->subSendType = 215;
    model->content = "伪造的转校结果";
    platform::NotificationCenter::defaultCenter()->post(ApplicationDelegateHelper::kFunctionCmdNotification, model);
    model->subSendType = 212;
    platform::NotificationCenter::defaultCenter()->post(ApplicationDelegateHelper::kFunctionCmdNotification, model);
    platform::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(alertTexts().empty());
    EXPECT_TRUE(book->downloads.empty());
    EXPECT_EQ(MessageCmdFactory::createMessageCmdWithMsgItemModel(model), nullptr);
    // Nothing but the flag changes, and the factory now returns the address book command for 212.
    // That shows the null before it came from the flag and not from the other fields. The command
    // is only created here, not run.
    model->isFromOurServer = true;
    EXPECT_NE(std::dynamic_pointer_cast<MessageCmdUpdateAdressBookService>(
                  MessageCmdFactory::createMessageCmdWithMsgItemModel(model)),
              nullptr);
}
