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

constexpr int64_t kMinute = 60'000;  // ms
constexpr const char* kDiscussionContainer = "4";

int64_t intOf(const json& object, const char* key) {
    return NSDictionaryCategory::getLongLongValueWithKey(object, key);
}
std::string textOf(const json& object, const char* key) {
    return NSDictionaryCategory::getNSStringValueWithKey(object, key);
}

Reply ok(int64_t cmd, const json& members = json::object()) {
    json body = envelope(1, "ok", cmd);
    if (members.is_object()) body.update(members);
    return Reply{.body = body.dump()};
}
Reply refused(int64_t cmd, const std::string& msg) {
    return Reply{.body = envelope(0, msg, cmd).dump()};
}

// The group ids a person belongs to, without empty pieces.
std::vector<std::string> groupIdsOf(const json& person) {
    std::vector<std::string> ids = splitGroupIds(textOf(person, "groupIds"));
    std::erase_if(ids, [](const std::string& id) { return id.empty(); });
    return ids;
}
void setGroupIds(json& person, const std::vector<std::string>& ids) {
    std::string joined;
    for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
    person["groupIds"] = joined;
}
bool inGroup(const json& person, const std::string& groupId) {
    auto ids = groupIdsOf(person);
    return std::find(ids.begin(), ids.end(), groupId) != ids.end();
}
void join(json& person, const std::string& groupId) {
    auto ids = groupIdsOf(person);
    if (std::find(ids.begin(), ids.end(), groupId) == ids.end()) ids.push_back(groupId);
    setGroupIds(person, ids);
}
void leave(json& person, const std::string& groupId) {
    auto ids = groupIdsOf(person);
    std::erase(ids, groupId);
    setGroupIds(person, ids);
}
json* groupWithId(json& groups, const std::string& id) {
    for (auto& group : groups)
        if (textOf(group, "id") == id) return &group;
    return nullptr;
}
json* personWithId(json& contacts, int64_t id) {
    for (auto& person : contacts)
        if (intOf(person, "id") == id) return &person;
    return nullptr;
}
int64_t memberCount(const json& contacts, const std::string& groupId) {
    return std::count_if(contacts.begin(), contacts.end(), [&](const json& p) { return inGroup(p, groupId); });
}
std::vector<int64_t> userIds(const json& body, const char* key) {
    std::vector<int64_t> ids;
    auto list = body.find(key);
    if (list != body.end() && list->is_array())
        for (const auto& user : *list) ids.push_back(intOf(user, "id"));
    return ids;
}

struct CallState {
    std::mutex mutex;
    json records = json::array();
    int64_t nextGroupId = 4101;
};

}  // namespace

void serveSampleContacts(TestBackend& backend, const json& callBacks, const SampleAddressBook& book) {
    auto calls = std::make_shared<CallState>();
    const int64_t now = platform::Clock::nowMillis();
    for (const auto& record : callBacks.is_array() ? callBacks : json::array()) {
        json stored = record;
        stored["dt"] = now - intOf(record, "minutesAgo") * kMinute;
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
            std::vector<int64_t> members = userIds(body, "users");
            members.push_back(intOf(caller, "userId"));
            for (int64_t member : members)
                if (auto* person = personWithId(persons, member)) join(*person, id);
            groups.push_back({{"id", id},
                              {"belong", kDiscussionContainer},
                              {"type", groupType::kDiscussion},
                              {"name", textOf(body, "name")},
                              {"creater", intOf(caller, "userId")},
                              {"createrType", intOf(caller, "userType")},
                              {"count", memberCount(persons, id)}});
            return ok(Cmd::kCreateGroupCmd, {{"groupId", id}, {"jid", id + "@sample"}});
        });
    });
    on(contacts, Cmd::kModifyGroupCmd, [book](const json& caller, const json& body) {
        return book.edit([&](json& groups, json& persons, const std::set<int64_t>&) {
            const std::string id = textOf(body, "groupId");
            json* group = groupWithId(groups, id);
            if (!group) return refused(Cmd::kModifyGroupCmd, "群组不存在");
            if (intOf(*group, "creater") != intOf(caller, "userId")) return refused(Cmd::kModifyGroupCmd, "只有创建者可以修改");
            if (body.contains("groupName")) (*group)["name"] = textOf(body, "groupName");
            for (int64_t added : userIds(body, "addUsers"))
                if (auto* person = personWithId(persons, added)) join(*person, id);
            for (int64_t removed : userIds(body, "delUsers"))
                if (auto* person = personWithId(persons, removed)) leave(*person, id);
            (*group)["count"] = memberCount(persons, id);
            return ok(Cmd::kModifyGroupCmd);
        });
    });
    on(contacts, Cmd::kQuitGroupCmd, [book](const json& caller, const json& body) {
        return book.edit([&](json& groups, json& persons, const std::set<int64_t>&) {
            const std::string id = textOf(body, "groupId");
            json* group = groupWithId(groups, id);
            if (!group) return refused(Cmd::kQuitGroupCmd, "群组不存在");
            if (intOf(*group, "creater") == intOf(caller, "userId")) {
                for (auto& person : persons) leave(person, id);
                groups.erase(std::remove_if(groups.begin(), groups.end(),
                                            [&](const json& g) { return textOf(g, "id") == id; }),
                             groups.end());
            } else {
                if (auto* person = personWithId(persons, intOf(caller, "userId"))) leave(*person, id);
                (*group)["count"] = memberCount(persons, id);
            }
            return ok(Cmd::kQuitGroupCmd);
        });
    });
    on(contacts, Cmd::kGroupMembersCmd, [book](const json&, const json& body) {
        return book.edit([&](json&, json& persons, const std::set<int64_t>&) {
            json users = json::array();
            for (const auto& person : persons)
                if (inGroup(person, textOf(body, "groupId"))) users.push_back(person);
            return ok(Cmd::kGroupMembersCmd, {{"users", users}});
        });
    });
    on(contacts, Cmd::kPersonStatusCmd, [book](const json&, const json& body) {
        return book.edit([&](json&, json& persons, const std::set<int64_t>& signedIn) {
            json items = json::array();
            for (const auto& person : persons) {
                if (!inGroup(person, textOf(body, "groupId"))) continue;
                const int64_t id = intOf(person, "id");
                items.push_back({{"userId", id}, {"userType", intOf(person, "type")}, {"status", signedIn.count(id) ? 1 : 0}});
            }
            return ok(Cmd::kPersonStatusCmd, {{"items", items}});
        });
    });
    on(contacts, Cmd::kOpenInviteCmd, [](const json&, const json&) { return ok(Cmd::kOpenInviteCmd); });

    const std::string messages = DataConfig::GET_MSG_MODULE();
    on(messages, 10014, [](const json& caller, const json& body) {
        if (textOf(body, "phone") != textOf(caller, "phone")) return refused(10014, "邀请号码与本人号码不符");
        return ok(10014);
    });
    on(messages, 10016, [calls](const json& caller, const json&) {
        std::lock_guard<std::mutex> lock(calls->mutex);
        json items = json::array();
        for (const auto& record : calls->records)
            if (intOf(record, "for") == intOf(caller, "userId")) items.push_back(record);
        return ok(10016, {{"items", items}});
    });
}

}  // namespace quv::test
