#include "tests/support/SampleSchoolContacts.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "helpers/NSDictionaryCategory.h"
#include "platform/foundation/Clock.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

constexpr int64_t kBookMinute = 60'000;  // ms
constexpr const char* kBookDiscussionContainer = "4";

int64_t bookInt(const json& object, const char* key) {
    return NSDictionaryCategory::getLongLongValueWithKey(object, key);
}
std::string bookText(const json& object, const char* key) {
    return NSDictionaryCategory::getNSStringValueWithKey(object, key);
}

Reply bookOk(int64_t cmd, const json& members = json::object()) {
    json body = envelope(1, "ok", cmd);
    if (members.is_object()) body.update(members);
    return Reply{.body = body.dump()};
}
Reply bookRefused(int64_t cmd, const std::string& msg) {
    return Reply{.body = envelope(0, msg, cmd).dump()};
}

// The group ids a person belongs to, without empty pieces.
std::vector<std::string> bookGroupIdsOf(const json& person) {
    std::vector<std::string> ids = splitGroupIds(bookText(person, "groupIds"));
    std::erase_if(ids, [](const std::string& id) { return id.empty(); });
    return ids;
}
void setBookGroupIds(json& person, const std::vector<std::string>& ids) {
    std::string joined;
    for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
    person["groupIds"] = joined;
}
bool inBookGroup(const json& person, const std::string& groupId) {
    auto ids = bookGroupIdsOf(person);
    return std::find(ids.begin(), ids.end(), groupId) != ids.end();
}
void joinBookGroup(json& person, const std::string& groupId) {
    auto ids = bookGroupIdsOf(person);
    if (std::find(ids.begin(), ids.end(), groupId) == ids.end()) ids.push_back(groupId);
    setBookGroupIds(person, ids);
}
void leaveBookGroup(json& person, const std::string& groupId) {
    auto ids = bookGroupIdsOf(person);
    std::erase(ids, groupId);
    setBookGroupIds(person, ids);
}
json* bookGroupWithId(json& groups, const std::string& id) {
    for (auto& group : groups)
        if (bookText(group, "id") == id) return &group;
    return nullptr;
}
json* bookPersonWithId(json& contacts, int64_t id) {
    for (auto& person : contacts)
        if (bookInt(person, "id") == id) return &person;
    return nullptr;
}
int64_t bookMemberCount(const json& contacts, const std::string& groupId) {
    return std::count_if(contacts.begin(), contacts.end(), [&](const json& p) { return inBookGroup(p, groupId); });
}
std::vector<int64_t> bookUserIds(const json& body, const char* key) {
    std::vector<int64_t> ids;
    auto list = body.find(key);
    if (list != body.end() && list->is_array())
        for (const auto& user : *list) ids.push_back(bookInt(user, "id"));
    return ids;
}

struct SampleCallState {
    std::mutex mutex;
    json records = json::array();
    int64_t nextGroupId = 4101;
};

}  // namespace

void serveSampleContacts(TestBackend& backend, const json& callBacks, const SampleAddressBook& book) {
    auto calls = std::make_shared<SampleCallState>();
    const int64_t now = platform::Clock::nowMillis();
    for (const auto& record : callBacks.is_array() ? callBacks : json::array()) {
        json stored = record;
        stored["dt"] = now - bookInt(record, "minutesAgo") * kBookMinute;
        stored.erase("minutesAgo");
        calls->records.push_back(stored);
    }

    using Handler = std::function<Reply(const json& caller, const json& body)>;
    auto on = [&backend, book](const std::string& module, int64_t cmd, Handler handler) {
        backend.onRequest(commandRoute(module, cmd), [book, cmd, handler](const RecordedRequest& request) {
            const json caller = book.callerRole(request);
            if (!caller.is_object()) {
                return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, cmd).dump()};
            }
            static const json kNoBody = json::object();
            return handler(caller, request.json && request.json->is_object() ? *request.json : kNoBody);
        });
    };
    const std::string contacts = DataConfig::GET_CONTACTS_MODULE();
    using Cmd = ContactModuleData;

    on(contacts, Cmd::kCreateGroupCmd, [book, calls](const json& caller, const json& body) {
        return book.edit([&](json& groups, json& persons, const std::set<int64_t>&) {
            std::string id;
            {
                std::lock_guard<std::mutex> lock(calls->mutex);
                id = std::to_string(calls->nextGroupId++);
            }
            std::vector<int64_t> members = bookUserIds(body, "users");
            members.push_back(bookInt(caller, "userId"));
            for (int64_t member : members)
                if (auto* person = bookPersonWithId(persons, member)) joinBookGroup(*person, id);
            groups.push_back({{"id", id},
                              {"belong", kBookDiscussionContainer},
                              {"type", groupType::kDiscussion},
                              {"name", bookText(body, "name")},
                              {"creater", bookInt(caller, "userId")},
                              {"createrType", bookInt(caller, "userType")},
                              {"count", bookMemberCount(persons, id)}});
            return bookOk(Cmd::kCreateGroupCmd, {{"groupId", id}, {"jid", id + "@sample"}});
        });
    });
    on(contacts, Cmd::kModifyGroupCmd, [book](const json& caller, const json& body) {
        return book.edit([&](json& groups, json& persons, const std::set<int64_t>&) {
            const std::string id = bookText(body, "groupId");
            json* group = bookGroupWithId(groups, id);
            if (!group) return bookRefused(Cmd::kModifyGroupCmd, "群组不存在");
            if (bookInt(*group, "creater") != bookInt(caller, "userId")) return bookRefused(Cmd::kModifyGroupCmd, "只有创建者可以修改");
            if (body.contains("groupName")) (*group)["name"] = bookText(body, "groupName");
            for (int64_t added : bookUserIds(body, "addUsers"))
                if (auto* person = bookPersonWithId(persons, added)) joinBookGroup(*person, id);
            for (int64_t removed : bookUserIds(body, "delUsers"))
                if (auto* person = bookPersonWithId(persons, removed)) leaveBookGroup(*person, id);
            (*group)["count"] = bookMemberCount(persons, id);
            return bookOk(Cmd::kModifyGroupCmd);
        });
    });
    on(contacts, Cmd::kQuitGroupCmd, [book](const json& caller, const json& body) {
        return book.edit([&](json& groups, json& persons, const std::set<int64_t>&) {
            const std::string id = bookText(body, "groupId");
            json* group = bookGroupWithId(groups, id);
            if (!group) return bookRefused(Cmd::kQuitGroupCmd, "群组不存在");
            if (bookInt(*group, "creater") == bookInt(caller, "userId")) {
                for (auto& person : persons) leaveBookGroup(person, id);
                groups.erase(std::remove_if(groups.begin(), groups.end(),
                                            [&](const json& g) { return bookText(g, "id") == id; }),
                             groups.end());
            } else {
                if (auto* person = bookPersonWithId(persons, bookInt(caller, "userId"))) leaveBookGroup(*person, id);
                (*group)["count"] = bookMemberCount(persons, id);
            }
            return bookOk(Cmd::kQuitGroupCmd);
        });
    });
    on(contacts, Cmd::kGroupMembersCmd, [book](const json&, const json& body) {
        return book.edit([&](json&, json& persons, const std::set<int64_t>&) {
            json users = json::array();
            for (const auto& person : persons)
                if (inBookGroup(person, bookText(body, "groupId"))) users.push_back(person);
            return bookOk(Cmd::kGroupMembersCmd, {{"users", users}});
        });
    });
    on(contacts, Cmd::kPersonStatusCmd, [book](const json&, const json& body) {
        return book.edit([&](json&, json& persons, const std::set<int64_t>& signedIn) {
            json items = json::array();
            for (const auto& person : persons) {
                if (!inBookGroup(person, bookText(body, "groupId"))) continue;
                const int64_t id = bookInt(person, "id");
                items.push_back({{"userId", id}, {"userType", bookInt(person, "type")}, {"status", signedIn.count(id) ? 1 : 0}});
            }
            return bookOk(Cmd::kPersonStatusCmd, {{"items", items}});
        });
    });
    on(contacts, Cmd::kOpenInviteCmd, [](const json&, const json&) { return bookOk(Cmd::kOpenInviteCmd); });

    const std::string messages = DataConfig::GET_MSG_MODULE();
    on(messages, 10014, [](const json& caller, const json& body) {
        if (bookText(body, "phone") != bookText(caller, "phone")) return bookRefused(10014, "邀请号码与本人号码不符");
        return bookOk(10014);
    });
    on(messages, 10016, [calls](const json& caller, const json&) {
        std::lock_guard<std::mutex> lock(calls->mutex);
        json items = json::array();
        for (const auto& record : calls->records)
            if (bookInt(record, "for") == bookInt(caller, "userId")) items.push_back(record);
        return bookOk(10016, {{"items", items}});
    });
}

}  // namespace quv::test
