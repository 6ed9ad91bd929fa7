#pragma once
// Address-book tests: a signed-in role with its own SQLCipher database, the
// loopback back end speaking the edition's envelope, address books made in
// the test, and a recording stand-in for the message data.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactTables.h"
#include "contacts/MessageDataForContacts.h"
#include "core-session/RoleFence.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/NetworkOperationQueue.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// The message data as the address book sees it: every call noted, the
// reads answered from what the test put in.
class RecordingMessageData : public MessageDataForContacts {
public:
    std::vector<nlohmann::json> rows;
    std::map<std::string, std::vector<std::shared_ptr<PersonModel>>> personsByReceiverGroup;
    std::map<std::string, std::vector<std::shared_ptr<GroupInfo>>> groupsByReceiverGroup;

    std::vector<std::string> calls() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& call : calls()) n += call.rfind(prefix, 0) == 0;
        return n;
    }

    using MessageDataForContacts::deleteMessageWithSendType;

    std::shared_ptr<BaseModel> recentMessageFromRow(const nlohmann::json& row) override {
        auto message = std::make_shared<RecordedMessage>();
        message->row = row;
        return message;
    }
    void fillMessageInfo(const std::shared_ptr<BaseModel>& recentMessage) override {
        auto message = std::dynamic_pointer_cast<RecordedMessage>(recentMessage);
        if (message) message->filled = true;
        note("fill");
    }
    void markBlockGroupsMessageToReaded() override { note("markBlocked"); }
    void deleteMessageWithSendType(uint64_t sendType, int64_t subSendType, const std::string& chatId) override {
        note("delete:" + std::to_string(sendType) + ":" + std::to_string(subSendType) + ":" + chatId);
        if (!platform::RunLoop::isMainThread()) ++deletesOffMain_;
    }
    // The deletions that ran on another thread than the main one.
    int deletesOffMain() const { return deletesOffMain_; }
    // The form that tells when it is done: noted as the plain one, its block run on the main queue.
    void deleteMessageWithSendType(uint64_t sendType, int64_t subSendType, const std::string& chatId,
                                   std::function<void()> completeBlock) override {
        deleteMessageWithSendType(sendType, subSendType, chatId);
        if (completeBlock) platform::dispatch::main().async(std::move(completeBlock));
    }
    void updateChatName(const std::string& name, uint64_t sendType, int64_t subSendType,
                        const std::string& chatId) override {
        note("rename:" + name + ":" + std::to_string(sendType) + ":" + std::to_string(subSendType) + ":" + chatId);
    }
    std::vector<nlohmann::json> multiSendGroupRows() override { return rows; }
    std::vector<std::shared_ptr<PersonModel>> getPersonsByMultiSendGroupId(const std::string& id) override {
        return personsByReceiverGroup[id];
    }
    std::vector<std::shared_ptr<GroupInfo>> getContactGroupsByMultiSendGroupId(const std::string& id) override {
        return groupsByReceiverGroup[id];
    }

    // What recentMessageFromRow made: the row it was given.
    class RecordedMessage : public BaseModel {
    public:
        nlohmann::json row;
        bool filled = false;
    };

private:
    void note(std::string call) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::atomic<int> deletesOffMain_{0};
};

// ---- Address books made in the test ----

inline nlohmann::json personJson(int64_t id, const std::string& name, const std::optional<std::string>& groupIds,
                                 int32_t type = personType::kParent, const nlohmann::json& extra = {}) {
    nlohmann::json person = {{"id", id}, {"name", name}, {"type", type}, {"quvEnable", true}};
    if (groupIds) person["groupIds"] = *groupIds;
    if (extra.is_object()) person.update(extra);
    return person;
}

inline nlohmann::json groupJson(const std::string& id, const std::string& belong, int32_t type, const std::string& name,
                                const nlohmann::json& extra = {}) {
    nlohmann::json group = {{"id", id},     {"belong", belong}, {"type", type}, {"name", name},
                            {"creater", 0}, {"createrType", 0}, {"count", 0},   {"status", 0}};
    if (extra.is_object()) group.update(extra);
    return group;
}

// A download reply: the envelope with "groups", "contacts" and "disableGroups".
inline nlohmann::json bookJson(const nlohmann::json& groups, const nlohmann::json& contacts,
                               const nlohmann::json& disableGroups = nlohmann::json::array(),
                               const std::string& msg = "ok") {
    nlohmann::json book = envelope(1, msg, ContactModuleData::kGetContactCmd);
    if (!groups.is_null()) book["groups"] = groups;
    if (!contacts.is_null()) book["contacts"] = contacts;
    if (!disableGroups.is_null()) book["disableGroups"] = disableGroups;
    return book;
}

// The school of most tests: teachers at the top; a parents' container
// with two classes; a class group and a discussion group below their
// containers; an orphan and a looping pair that never reach the cache.
// Teacher 5001 is in two leaves, parent 6003 in none.
inline nlohmann::json schoolBook() {
    nlohmann::json groups = {
        groupJson("1", "0", groupType::kTeachers, "老师"),
        groupJson("2", "0", groupType::kParents, "家长"),
        groupJson("21", "2", groupType::kParents, "一班家长"),
        groupJson("22", "2", groupType::kParents, "二班家长"),
        groupJson("3", "0", groupType::kClass, "班级群"),
        groupJson("31", "3", groupType::kClass, "一班群", {{"classId", 4001}}),
        groupJson("4", "0", groupType::kDiscussion, "讨论组"),
        groupJson("41", "4", groupType::kDiscussion, "春游", {{"creater", 5001}, {"createrType", 1}}),
        groupJson("90", "89", groupType::kParents, "孤儿"),
        groupJson("70", "71", groupType::kParents, "环甲"),
        groupJson("71", "70", groupType::kParents, "环乙"),
    };
    nlohmann::json contacts = {
        personJson(6001, "李家长", "21"),
        personJson(5001, "王老师", "1,31,41", personType::kTeacher,
                   {{"avatar", "http://127.0.0.1:1/a.png"}, {"phone", "13900000001"}}),
        personJson(6002, "艾家长", "21,22"),
        personJson(6003, "无组", ""),
        personJson(6004, "孤儿家长", "90"),
        personJson(6005, "环家长", "70"),
        personJson(6006, "张家长", "22", personType::kParent, {{"quvEnable", false}}),
    };
    nlohmann::json disabled = {{{"type", 20}, {"status", 1}}, {{"type", 21}, {"status", 0}}};
    return bookJson(groups, contacts, disabled);
}

// The ids of a group list, in order.
inline std::vector<std::string> idsOf(const ContactModuleData::GroupList& groups) {
    std::vector<std::string> ids;
    for (const auto& group : groups) ids.push_back(group ? group->groupId : "nil");
    return ids;
}

inline std::vector<int64_t> idsOf(const ContactModuleData::PersonList& persons) {
    std::vector<int64_t> ids;
    for (const auto& person : persons) ids.push_back(person ? person->personId : -1);
    return ids;
}

class ContactsTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        messages = std::make_shared<RecordingMessageData>();
        previousMessages_ = MessageDataForContacts::install(messages);
        role = signInAs(7001, personType::kParent);
    }
    void TearDown() override {
        untilDownloadsEnded();
        MessageDataForContacts::install(previousMessages_);
        SessionTest::TearDown();
    }

    // Makes a role current (as the session changes roles) and opens its
    // database with every table; the role as installed.
    std::shared_ptr<const RoleModel> signInAs(int64_t roleId, int32_t roleType, bool isFreeUser = false) {
        return switchToRoleWithDatabase(roleId, roleType, isFreeUser);
    }

    static std::string contactsModule() { return DataConfig::GET_CONTACTS_MODULE(); }
    static Route downloadRoute() { return commandRoute(contactsModule(), ContactModuleData::kGetContactCmd); }

    // Answers every download with the book (compressed as given).
    void replyBook(const nlohmann::json& book, Compression how = Compression::Gzip) {
        backend.on(downloadRoute(), Reply{.body = book.dump(), .compression = how});
    }

    // Downloads with the main road and waits for its end.
    std::shared_ptr<Outcome<ContactModuleData::GroupList>> download(uint64_t type = 1, bool force = true) {
        auto heard = Outcome<ContactModuleData::GroupList>::make();
        ContactModuleData::requestGetContact(type, force, heard->start(), heard->success(), heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        untilDownloadsEnded();
        return heard;
    }

    // Stores the school book through a download.
    void storeSchoolBook() {
        replyBook(schoolBook());
        auto heard = download();
        ASSERT_EQ(heard->successes, 1) << heard->text;
    }

    static int64_t rowCount(const std::string& table) {
        return DBHelper::sharedDBHelper()->imp()->countRowToTable(table);
    }

    // Rows of a table as JSON objects, in table order.
    static std::vector<nlohmann::json> rowsOf(const std::string& table, const std::string& orderBy = "rowid") {
        return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
            SqlStatement("select * from " + quoteIdentifier(table) + " order by " + orderBy), [](sql::ResultSet* rs) {
                std::vector<nlohmann::json> rows;
                while (rs && rs->next()) rows.push_back(rs->resultDictionary());
                return rows;
            });
    }

    std::shared_ptr<RecordingMessageData> messages;
    std::shared_ptr<const RoleModel> role;

private:
    std::shared_ptr<MessageDataForContacts> previousMessages_;
};

}  // namespace quv::test
