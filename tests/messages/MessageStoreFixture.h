/*
 * Gives message tests a known starting point: an address book held in maps, a signed-in role with
 * its database, and helpers that fill the message tables. SetUp installs and fills the address
 * book before it signs in the parent role, and TearDown puts the previous lookup back. Message
 * times are counted in minutes from one start read off the virtual clock, so their order does not
 * depend on how fast a test runs. Query results are reduced to strings and counts that tests can
 * compare directly.
 */
#pragma once
// Message-store tests: two roles, each with its own SQLCipher database in
// the test's sandbox, a virtual clock, an in-memory address book behind the
// message data's lookup, and a generated store.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/DBHelper.h"
#include "data/DataResCache.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageTables.h"
#include "messages/MsgContactsLookup.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestSession.h"

namespace quv::test {

// The address book as the message data sees it, held in memory.
class InMemoryContacts : public MsgContactsLookup {
public:
    // Keyed by id and type together, so the same id under two types makes two separate entries.
    std::map<std::pair<std::string, int32_t>, std::shared_ptr<GroupInfo>> groups;
    std::map<std::pair<int64_t, int32_t>, std::shared_ptr<PersonModel>> persons;
    // Empty at the start, so no group type counts as blocked until a test adds one.
    std::set<int32_t> blockedTypes;

    // Adding the same id and type again replaces the earlier group. The map then holds a new
    // object, and pointers handed out before keep the old one.
    void addGroup(const std::string& id, int32_t type, const std::string& name) {
        auto group = std::make_shared<GroupInfo>();
        group->groupId = id;
        group->type = type;
        group->name = name;
        groups[{id, type}] = group;
    }
    void addPerson(int64_t id, int32_t type, const std::string& name) {
        auto person = std::make_shared<PersonModel>();
        person->personId = id;
        person->type = type;
        person->name = name;
        persons[{id, type}] = person;
    }

    // The type has to match as well: 5001 is found as a teacher, while asking for it as a parent
    // gives null.
    std::shared_ptr<PersonModel> personById(int64_t id, int32_t type) override {
        auto found = persons.find({id, type});
        return found == persons.end() ? nullptr : found->second;
    }
    std::shared_ptr<GroupInfo> groupById(const std::string& id, int32_t type) override {
        auto found = groups.find({id, type});
        return found == groups.end() ? nullptr : found->second;
    }
    // Unknown ids are left out, so the result can be shorter than the request, and an id asked for
    // twice appears twice. The order is by name and not as asked; people with equal names keep the
    // order of the request.
    PersonList personsByIds(const std::vector<std::pair<int64_t, int32_t>>& ids) override {
        PersonList found;
        for (const auto& [id, type] : ids) {
            if (auto person = personById(id, type)) found.push_back(person);
        }
        // Names in the tests sort by their initials as by their bytes.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
        return found;
    }
    // The caller gives no type, so the first entry with the id wins. The map sorts by id and then
    // type, which makes that the lowest type. Results keep the order of the request, and unknown
    // ids are skipped.
    GroupList groupsByIds(const std::vector<std::string>& ids) override {
        GroupList found;
        for (const auto& id : ids) {
            for (const auto& [key, group] : groups) {
                if (key.first == id) {
                    found.push_back(group);
                    break;
                }
            }
        }
        return found;
    }
    GroupList teacherAndParentGroups() override { return {}; }
    bool isGroupTypeBlocked(int32_t type) override { return blockedTypes.count(type) > 0; }
    // Keeps just the id, type and name, and turns an absent name into an empty one. It reports
    // success in every case, so a failing store cannot be played through here.
    bool storeGroupBelowTop(const GroupModel& group) override {
        addGroup(group.groupId, group.type, group.name.value_or(""));
        return true;
    }
    // Does nothing, so a requested download leaves the maps as they are.
    void forceDownloadAddressBook(uint64_t) override {}
};

// One message of a generated store, named field by field.
struct StoredMessage {
    // The defaults describe an unread, sent text from teacher 5001 in a personal chat, so a test
    // names only what differs. Designated initialisers must follow the declaration order, so
    // moving a field can break the lists that use it.
    std::string msgId;
    std::string chatId;
    // The member shares its name with the scope of its constants. A name before :: is not looked
    // up among members like this one, so the initialiser still finds the constant.
    uint64_t sendType = sendType::kPerson;
    int64_t subSendType = 0;
    int minute = 0;  // minutes after the clock's start
    bool read = false;
    int64_t state = sendState::kSent;
    uint64_t messageType = messageType::kText;
    int32_t chatType = chatType::kTeacher;
    int64_t senderId = 5001;
    int32_t senderType = chatType::kTeacher;
    std::string senderName = "王老师";
    std::string receiverId;
    // When left empty, store() writes a text made from the message id, so p2 gets "内容p2". A
    // message with truly empty content cannot be stored this way.
    std::string content;
};

// A derived fixture that overrides SetUp or TearDown has to call these versions itself, as
// GoogleTest runs just the overriding one.
class MessageStoreTest : public ::testing::Test {
protected:
    static constexpr int64_t kRoleA = 7001;  // a parent
    static constexpr int64_t kRoleB = 7002;  // a teacher

    void SetUp() override {
        contacts = std::make_shared<InMemoryContacts>();
        // install() hands back the lookup it replaced. Keeping it lets TearDown restore it, so the
        // next test does not inherit this address book.
        previousContacts_ = MsgContactsLookup::install(contacts);
        contacts->addGroup("31", chatType::kClassGroup, "一班群");
        contacts->addPerson(5001, chatType::kTeacher, "王老师");
        contacts->addPerson(6001, chatType::kParent, "李家长");
        // Comes after the address book is filled, so sign-in already meets the test's contacts.
        // Tests therefore begin as role A.
        signInAs(kRoleA, chatType::kParent);
    }
    void TearDown() override { MsgContactsLookup::install(previousContacts_); }

    // Makes a role current and opens its database with every table.
    static void signInAs(int64_t roleId, int32_t roleType) { switchToRoleWithDatabase(roleId, roleType); }

    // The offset is in seconds, so at(2) lies 120 seconds after the start, and later moves of the
    // clock do not shift it.
    platform::Date at(int minute) const { return start_.addingSeconds(minute * 60.0); }

    // Stores a message and its conversation (an unread one counts one more).
    void store(const StoredMessage& m) {
        auto row = std::make_shared<MessageTableRow>();
        row->msgId = m.msgId;
        row->chatId = m.chatId;
        // Deliberately unlike the address book: chat 5001 is stored as "chat 5001" while the
        // contact is 王老师, so a test can tell which source a name came from.
        row->chatName = "chat " + m.chatId;
        row->chatType = m.chatType;
        row->sendType = m.sendType;
        row->subSendType = m.subSendType;
        row->senderId = m.senderId;
        row->senderType = m.senderType;
        row->senderName = m.senderName;
        row->receiverId = m.receiverId;
        row->messageType = m.messageType;
        row->content = m.content.empty() ? "内容" + m.msgId : m.content;
        row->dt = at(m.minute);
        row->sendState = m.state;
        row->isReaded = m.read;
        // A failed ASSERT leaves just this function, so the conversation is not touched for a
        // message that was not saved, but the caller carries on with its next line.
        ASSERT_TRUE(MessageTable::sharedMessageTable()->saveMessage(*row));
        ASSERT_TRUE(RecentChatTable::sharedRecentChatTable()->inserOrUpdateChatByMessageRows({row}, !m.read));
    }

    // A fixed conversation row with unread messages.
    static void storeFixedRow(const std::string& chatId, uint64_t type, int64_t subType) {
        // Written straight into the conversation table, so the three unread messages it claims
        // have no rows in the message table.
        ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->insertDataToTable("recentChat",
                                                                         {{"chatId", chatId},
                                                                          {"sendType", type},
                                                                          {"subSendType", subType},
                                                                          {"recentChatType", recentChatType::kFixed},
                                                                          {"unReadCount", 3},
                                                                          {"dt", "2099-01-01 00:00:00.000"}},
                                                                         {}, false));
    }

    // The store of most tests, in role A.
    void storeRoleA() {
        // The minutes run from 1 to 15 without a repeat, so sorting by date has one right answer.
        // Chat 5001 mixes read and unread: p2, p3 and p4 add to its count while p1 and tmp-5001 do
        // not, which makes three. Changing a row here shifts the results of the tests built on
        // this store.
        for (const StoredMessage& m : std::vector<StoredMessage>{
                 {.msgId = "p1", .chatId = "5001", .minute = 1, .read = true},
                 {.msgId = "p2", .chatId = "5001", .minute = 2},
                 {.msgId = "p3", .chatId = "5001", .minute = 3, .messageType = messageType::kVoice},
                 {.msgId = "p4", .chatId = "5001", .minute = 4, .messageType = messageType::kPicture},
                 {.msgId = "q1",
                 .chatId = "6001",
                 .minute = 5,
                 .chatType = chatType::kParent,
                 .senderId = 6001,
                 .senderType = chatType::kParent,
                 .senderName = "李家长"},
                 {.msgId = "g1",
                 .chatId = "31",
                 .sendType = sendType::kGroup,
                 .minute = 6,
                 .chatType = chatType::kClassGroup},
                 {.msgId = "g2",
                 .chatId = "31",
                 .sendType = sendType::kGroup,
                 .minute = 7,
                 .chatType = chatType::kClassGroup},
                 // Group 41 is no longer in the address book.
                 {.msgId = "h1",
                 .chatId = "41",
                 .sendType = sendType::kGroup,
                 .minute = 8,
                 .chatType = chatType::kDiscussionGroup},
                 {.msgId = "s1",
                 .chatId = "8001",
                 .sendType = sendType::kSmsAndNotice,
                 .minute = 9,
                 .receiverId = "7001"},
                 {.msgId = "n1",
                 .chatId = "8002",
                 .sendType = sendType::kSmsAndNotice,
                 .subSendType = 1,
                 .minute = 10,
                 .read = true,
                 .senderId = kRoleA,
                 .senderType = chatType::kParent,
                 .senderName = "我",
                 .receiverId = "8002"},
                 {.msgId = "w1", .chatId = "hw1", .sendType = sendType::kHomework, .minute = 11},
                 {.msgId = "w2", .chatId = "hw1", .sendType = sendType::kHomework, .minute = 12, .read = true},
                 {.msgId = "pa1",
                 .chatId = "600",
                 .sendType = sendType::kPublicAccount,
                 .minute = 13,
                 .senderType = senderType::kPublicAccount},
                 {.msgId = "a1", .chatId = "act1", .sendType = sendType::kActivity, .minute = 14},
                 {.msgId = "tmp-5001",
                 .chatId = "5001",
                 .minute = 15,
                 .read = true,
                 .state = sendState::kSending,
                 .messageType = messageType::kPicture,
                 .senderId = kRoleA},
             }) {
            store(m);
        }
        storeFixedRow("fixed", sendType::kSmsAndNotice, 0);
        // Attachments live in tables of their own, tied to a message by the master type and its
        // id. This one belongs to p4, the received picture message.
        ImageModel image;
        image.thumb = "http://127.0.0.1:1/p4-small.png";
        image.original = "http://127.0.0.1:1/p4.png";
        ImageTable::sharedImageTable()->insertImage(image, MasterType::kMessage, "p4");
        AudioModel audio;
        audio.url = "http://127.0.0.1:1/p3.amr";
        audio.duration = 4;
        // The voice clip has a read mark of its own, separate from the one on message p3.
        audio.isReaded = false;
        AudioTable::sharedAudioTable()->insertAudio(audio, MasterType::kMessage, "p3");
        // The message tmp-5001 is still being sent, so its clip goes into the resource cache under
        // the temporary id and not into the audio table.
        auto clip = std::make_shared<AudioParams>();
        clip->data = "RIFF-bytes";
        clip->duration = 2;
        DataResCache::sharedDataResCache()->setAudios(DataResCache::Audios{clip}, "tmp-5001");
    }

    // A null entry becomes "nil", so it shows up in a failed comparison instead of crashing the
    // test.
    static std::vector<std::string> idsOf(const MsgModuleData::MessageList& messages) {
        std::vector<std::string> ids;
        for (const auto& m : messages) ids.push_back(m ? m->msgId : "nil");
        return ids;
    }
    // Gives the chat id and the id of its message joined by a slash: chat 31 holding g2 reads
    // "31/g2", and with no message "31/-".
    static std::vector<std::string> chatsOf(const MsgModuleData::RecentList& chats) {
        std::vector<std::string> ids;
        for (const auto& chat : chats) ids.push_back(chat->chatId + "/" + (chat->data ? chat->data->msgId : "-"));
        return ids;
    }
    // Works on the signed-in role's database, and without a condition it counts the whole table.
    static int64_t count(const std::string& table, const SqlStatement& where = {}) {
        return DBHelper::sharedDBHelper()->imp()->countRowToTable(table, where);
    }

    // Must stay declared before start_, whose initialiser calls Date::now(). Members are built in
    // declaration order, so this puts the virtual clock in place before the start is read.
    platform::ScopedVirtualClock clock;
    std::shared_ptr<InMemoryContacts> contacts;

private:
    platform::Date start_ = platform::Date::now();
    std::shared_ptr<MsgContactsLookup> previousContacts_;
};

}  // namespace quv::test
