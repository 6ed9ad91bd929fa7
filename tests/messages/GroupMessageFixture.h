#pragma once
// The group-message screens on the conversation screens' fixture: the
// signed-in teacher 5001 with the role's database and the message server on
// the loopback back end, group messages (send type 4) stored by the test,
// an address book installed through the download's own handler, and the
// screens of other features (the pickers of the address book, the
// notification form, the parent's notification list) replaced by stand-ins
// that record their opening and stand on the stack as a screen.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "helpers/UIImageCategory.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageTables.h"
#include "platform/ui/NavigationController.h"
#include "shell/RouteHelper.h"
#include "tests/messages/ChatScreenFixture.h"

namespace quv::test {

// One stored group message, named field by field.
struct SmsMessage {
    std::string msgId;
    std::string chatId = "900";
    std::string chatName = "一班家长";
    int64_t subSendType = subSendType::kSms;
    int64_t seconds = 0;  // after the fixture's start
    int64_t senderId = 5001;
    std::string senderName = "王老师";
    int32_t senderType = chatType::kTeacher;
    std::string receiverId = "900";
    std::string groupId = "900";
    uint64_t messageType = messageType::kGroupMessage;
    std::string content;
    int64_t state = sendState::kSent;
    bool read = true;
    std::string voice;  // a stored clip's address
    double voiceSeconds = 2;
};

// What a stand-in was opened as.
struct GroupOpened {
    std::string screen;
    RouteParameters parameters;
};

class GroupMessageTest : public ChatScreenTest {
protected:
    // The screens replaced by stand-ins (a test of one of them leaves it out).
    virtual std::vector<std::string> groupStandIns() const {
        return {"AddressBookViewController", "OvReceiverViewController", "SendNotifyViewController",
                "MsgNotifyList_ParentViewController"};
    }
    void SetUp() override {
        ChatScreenTest::SetUp();
        for (const auto& name : groupStandIns()) {
            const std::string route = std::string(BaseRoute::kRouteClassFormat) + name;
            replacedGroupRoutes_.replace(route, [this, name] { return std::make_shared<GroupStandIn>(this, name); });
        }
    }
    void TearDown() override {
        ChatScreenTest::TearDown();
        replacedGroupRoutes_.restore();
    }

    // Stores a group message and its conversation (an unread one counts one more).
    void storeSms(const SmsMessage& m) {
        auto row = std::make_shared<MessageTableRow>();
        row->msgId = m.msgId;
        row->chatId = m.chatId;
        row->chatName = m.chatName;
        row->chatType = 0;
        row->sendType = sendType::kSmsAndNotice;
        row->subSendType = m.subSendType;
        row->senderId = m.senderId;
        row->senderType = m.senderType;
        row->senderName = m.senderName;
        row->receiverId = m.receiverId;
        row->groupId = m.groupId;
        row->messageType = m.messageType;
        row->content = m.content.empty() ? "短信" + m.msgId : m.content;
        row->dt = at(m.seconds);
        row->sendState = m.state;
        row->isReaded = m.read;
        ASSERT_TRUE(MessageTable::sharedMessageTable()->saveMessage(*row));
        ASSERT_TRUE(RecentChatTable::sharedRecentChatTable()->inserOrUpdateChatByMessageRows({row}, !m.read));
        if (!m.voice.empty()) {
            AudioModel audio;
            audio.url = m.voice;
            audio.duration = m.voiceSeconds;
            audio.isReaded = false;
            ASSERT_TRUE(AudioTable::sharedAudioTable()->insertAudio(audio, MasterType::kMessage, m.msgId));
        }
    }

    // The school's address book through the download's handler: the
    // teachers (group "1"), the parents' container "2" with two classes,
    // the class groups "3" / "31"; the signed-in teacher 5001 is one of them.
    void installBook() {
        auto group = [](const std::string& id, const std::string& belong, int type, const std::string& name,
                        int count) {
            return nlohmann::json{{"id", id},     {"belong", belong}, {"type", type},   {"name", name},
                                  {"creater", 0}, {"createrType", 0}, {"count", count}, {"status", 0}};
        };
        auto person = [](int64_t id, const std::string& name, const std::string& groups, int type) {
            return nlohmann::json{
                {"id", id}, {"name", name}, {"type", type}, {"quvEnable", true}, {"groupIds", groups}};
        };
        nlohmann::json book = envelope(1, "ok", ContactModuleData::kGetContactCmd);
        book["groups"] = {group("1", "0", 1, "老师", 2),      group("2", "0", 2, "家长", 3),
                          group("21", "2", 2, "一班家长", 2), group("22", "2", 2, "二班家长", 1),
                          group("3", "0", 20, "班级群", 1),   group("31", "3", 20, "一班群", 1)};
        book["contacts"] = {person(5001, "王老师", "1,31", 1), person(5002, "陈立", "1", 1),
                            person(6001, "林海", "21", 2), person(6002, "艾米", "21", 2),
                            person(6003, "周舟", "22", 2)};
        book["disableGroups"] = nlohmann::json::array();
        ASSERT_TRUE(ContactModuleData::handleRequestWithContact(1, book));
    }

    // A person as the address book would hand it out.
    static std::shared_ptr<PersonModel> personOf(int64_t id, const std::string& name, const std::string& groups = "",
                                                 int32_t type = chatType::kParent) {
        auto person = std::make_shared<PersonModel>();
        person->personId = id;
        person->name = name;
        person->type = type;
        person->groupIds = groups;
        person->quvEnable = true;
        return person;
    }
    static std::shared_ptr<GroupInfo> groupOf(const std::string& id, const std::string& name,
                                              std::vector<std::shared_ptr<PersonModel>> persons, int32_t type = 2) {
        auto group = std::make_shared<GroupInfo>();
        group->groupId = id;
        group->name = name;
        group->type = type;
        group->persons = std::move(persons);
        group->count = static_cast<int64_t>(group->persons.size());
        return group;
    }

    // Pushes the screen over a root screen and lets it come into view.
    template <class Screen>
    std::shared_ptr<Screen> push(const std::shared_ptr<Screen>& screen) {
        if (!nav) {
            root = std::make_shared<BaseViewController>();
            nav = host(root);
        }
        nav->pushViewController(screen, false);
        drain();
        return screen;
    }
    // Whether the picture is the theme picture of that name.
    static bool isPicture(const std::shared_ptr<platform::ui::Image>& image, const std::string& name) {
        return image && UIImageCategory::pathForResource(image).find("/" + name + "@") != std::string::npos;
    }
    std::shared_ptr<platform::ui::ViewController> top() const { return nav ? nav->topViewController() : nullptr; }
    std::vector<std::string> groupOpenedNames() const {
        std::vector<std::string> names;
        for (const auto& each : groupOpened) names.push_back(each.screen);
        return names;
    }

    std::vector<GroupOpened> groupOpened;

private:
    class GroupStandIn : public BaseRoute {
    public:
        GroupStandIn(GroupMessageTest* test, std::string name) : test_(test), name_(std::move(name)) {}
        void navigationToViewControllerAction() override {
            test_->groupOpened.push_back({name_, parameters});
            auto screen = std::make_shared<BaseViewController>();
            screen->setTitle(name_);
            pushTarget(screen);
        }

    private:
        GroupMessageTest* test_;
        std::string name_;
    };
    ReplacedFactories<RouteRegistry> replacedGroupRoutes_;
};

}  // namespace quv::test
