#pragma once
// The conversation screens on a main window over a virtual clock, driven
// through the event layer, against the loopback back end with the message
// server on it: a signed-in teacher (5001, "王老师") with the role's
// database, messages stored by the test, the 10-second poll running, and
// the screens a chat opens replaced by stand-ins that record their opening.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageTables.h"
#include "messages/MsgModuleData.h"
#include "messages/YqChatViewController.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/UserDefaults.h"
#include "session/UserManager.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/MessageServer.h"
#include "tests/support/PollingSync.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// One stored message of a conversation, named field by field.
struct ChatMessage {
    std::string msgId;
    std::string chatId = "6001";
    int32_t chatType = chatType::kParent;
    uint64_t sendType = sendType::kPerson;
    int64_t seconds = 0;  // after the fixture's start
    int64_t senderId = 6001;
    int32_t senderType = chatType::kParent;
    std::string senderName = "林海";
    uint64_t messageType = messageType::kText;
    std::string content;
    bool read = false;
    int64_t state = sendState::kSent;
    std::string groupId;
    std::string picture;  // a stored picture's address (thumb and original)
    std::string voice;    // a stored clip's address
    double voiceSeconds = 3;
    int64_t tid = 0;
    std::optional<std::string> url;
};

// What a stand-in screen was opened as.
struct ChatOpened {
    std::string screen;
    RouteParameters parameters;
};

class ChatScreenTest : public ShellTest {
protected:
    static constexpr int64_t kTeacher = 5001;
    // The screens the chat opens, by route or by name.
    static const std::vector<std::string>& standInNames() {
        static const std::vector<std::string> names = {
            "GroupDetailViewController",      "FileInfoViewController", "HomeSchoolDynamicViewController",
            "ClassAlbumDetailViewController", "BaseWebViewController",  "PersonDetailViewController"};
        return names;
    }

    void SetUp() override {
        ShellTest::SetUp();
        start = platform::Date::now();
        switchToRoleWithDatabase(kTeacher, chatType::kTeacher);
        QuvGlobal::sharedQuvGlobal()->updateUserModel([](UserModel& user) { user.session = "a-session"; });
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.roleName = "王老师"; });
        server.serveUploads("tz", kTeacher, chatType::kTeacher);
        server.setServerTime(platform::Date::now().millisSince1970());
        for (const auto& name : standInNames()) {
            const std::string route = std::string(BaseRoute::kRouteClassFormat) + name;
            replaced_.replace(route, [this, name] { return std::make_shared<StandIn>(this, name); });
        }
    }
    void TearDown() override {
        UserManager::sharedUserManager()->stopMessagePolling();
        ShellTest::TearDown();
        replaced_.restore();
    }

    // Stores a message and its conversation (an unread one counts one more).
    void store(const ChatMessage& m) {
        auto row = std::make_shared<MessageTableRow>();
        row->msgId = m.msgId;
        row->chatId = m.chatId;
        row->chatName = "林海";
        row->chatType = m.chatType;
        row->sendType = m.sendType;
        row->senderId = m.senderId;
        row->senderType = m.senderType;
        row->senderName = m.senderName;
        row->receiverId = m.senderId == kTeacher ? m.chatId : std::to_string(kTeacher);
        row->messageType = m.messageType;
        row->groupId = m.groupId;
        row->tid = m.tid;
        row->url = m.url;
        row->content = m.content.empty() ? "消息" + m.msgId : m.content;
        row->dt = at(m.seconds);
        row->sendState = m.state;
        row->isReaded = m.read;
        ASSERT_TRUE(MessageTable::sharedMessageTable()->saveMessage(*row));
        ASSERT_TRUE(RecentChatTable::sharedRecentChatTable()->inserOrUpdateChatByMessageRows({row}, !m.read));
        if (!m.picture.empty()) {
            ImageModel image;
            image.thumb = m.picture;
            image.original = m.picture;
            ASSERT_TRUE(ImageTable::sharedImageTable()->insertImage(image, MasterType::kMessage, m.msgId));
        }
        if (!m.voice.empty()) {
            AudioModel audio;
            audio.url = m.voice;
            audio.duration = m.voiceSeconds;
            audio.isReaded = false;
            ASSERT_TRUE(AudioTable::sharedAudioTable()->insertAudio(audio, MasterType::kMessage, m.msgId));
        }
    }
    platform::Date at(int64_t seconds) const { return start.addingSeconds(static_cast<double>(seconds)); }

    // Opens the chat by its route over a root screen and lets its first page come.
    template <class Screen>
    std::shared_ptr<Screen> openByRoute(const std::string& name, const RouteParameters& values) {
        root = std::make_shared<BaseViewController>();
        nav = host(root);
        RouteHelper::navigationToVCWithSelf(root, name, [&values](RouteParameters& p) {
            for (const auto& [key, value] : values) p[key] = value;
        });
        drain();
        return std::dynamic_pointer_cast<Screen>(nav->topViewController());
    }
    // Lets the private queues finish and their results reach the screen.
    void drain() {
        WAIT_FOR(nothingUnderWay());
        letTimePass(300);
        WAIT_FOR(nothingUnderWay());
        letTimePass(500);
    }
    // Starts the 10-second poll of the signed-in role.
    void startPolling() {
        UserManager::sharedUserManager()->changeUserRole();
        ASSERT_TRUE(WAIT_FOR(UserManager::sharedUserManager()->pollingTimer() != nullptr));
    }
    // One tick of the poll, its pull stored and announced.
    void tick() {
        const size_t pulls = backend.requestsFor(MessageServer::pullRoute()).size();
        clock.advance(std::chrono::seconds(UserManager::kPollingSeconds));
        ASSERT_TRUE(syncWithPollingThread());
        ASSERT_TRUE(WAIT_FOR(backend.requestsFor(MessageServer::pullRoute()).size() > pulls &&
                             platform::UserDefaults::standard()->boolForKey(UserManager::kPullReturnedKey, false)));
        drain();
    }
    // A row of the chat as text: "T" for a time row, else the message's id.
    static std::vector<std::string> rowsOf(const YqChatViewController& chat) {
        std::vector<std::string> rows;
        for (const auto& row : chat.dataSource()) {
            if (std::holds_alternative<std::string>(row)) {
                rows.push_back("T");
            } else {
                rows.push_back(std::get<std::shared_ptr<MessageInfo>>(row)->msgId);
            }
        }
        return rows;
    }
    std::vector<std::string> openedNames() const {
        std::vector<std::string> names;
        for (const auto& each : opened) names.push_back(each.screen);
        return names;
    }

    platform::Date start;
    MessageServer server{backend};
    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::vector<ChatOpened> opened;

private:
    // A route under a screen's name: records the values and pushes a plain screen titled with the name.
    class StandIn : public BaseRoute {
    public:
        StandIn(ChatScreenTest* test, std::string name) : test_(test), name_(std::move(name)) {}
        void navigationToViewControllerAction() override {
            test_->opened.push_back({name_, parameters});
            auto screen = std::make_shared<BaseViewController>();
            screen->setTitle(name_);
            pushTarget(screen);
        }

    private:
        ChatScreenTest* test_;
        std::string name_;
    };
    ReplacedFactories<RouteRegistry> replaced_;
};

}  // namespace quv::test
