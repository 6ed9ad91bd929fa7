/*
 * Answers group, member and call-back commands from two stores: the address book, reached through
 * book.edit, and a shared SampleCallState with the call records and the next group number. A
 * person's comma-separated "groupIds" text is the record of who belongs where, and a group's
 * "count" is worked out from it again after a change of members. A request first passes the `on`
 * wrapper, which finds the caller's role or replies that the session expired, and then the
 * command's handler, which does its book work inside an edit block. Where both locks are taken,
 * the book's comes first.
 */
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
#include "platform/foundation/Clock.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv::test {

using nlohmann::json;

namespace {

constexpr int64_t kBookMinute = 60'000;  // ms
constexpr const char* kBookDiscussionContainer = "4";

// The group ids a person belongs to, without empty pieces.
std::vector<std::string> bookGroupIdsOf(const json& person) {
    // Without the empty pieces an empty group id matches nobody in inBookGroup, and a text such as
    // "4101,,4102" is written back as "4101,4102".
    std::vector<std::string> ids = splitGroupIds(sample::textOf(person, "groupIds"));
    std::erase_if(ids, [](const std::string& id) { return id.empty(); });
    return ids;
}
// The comma goes in front of an id once something has been written, so 4101 and 4102 give
// "4101,4102" and an empty list gives an empty text.
void setBookGroupIds(json& person, const std::vector<std::string>& ids) {
    std::string joined;
    for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
    person["groupIds"] = joined;
}
// Compares whole ids, so group "410" is not found in a person whose text is "4101".
bool inBookGroup(const json& person, const std::string& groupId) {
    auto ids = bookGroupIdsOf(person);
    return std::find(ids.begin(), ids.end(), groupId) != ids.end();
}
// Joining twice leaves one entry, which lets callers pass lists with duplicates.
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
// The pointer leads into the array itself, so edits through it change the book, and adding or
// erasing a group can make it invalid. Null when no group has the id.
json* bookGroupWithId(json& groups, const std::string& id) {
    for (auto& group : groups)
        if (sample::textOf(group, "id") == id) return &group;
    return nullptr;
}
json* bookPersonWithId(json& contacts, int64_t id) {
    for (auto& person : contacts)
        if (sample::intOf(person, "id") == id) return &person;
    return nullptr;
}
int64_t bookMemberCount(const json& contacts, const std::string& groupId) {
    return std::count_if(contacts.begin(), contacts.end(), [&](const json& p) { return inBookGroup(p, groupId); });
}
// A missing or non-array list gives no ids, so a request may leave out "addUsers" or "delUsers".
std::vector<int64_t> bookUserIds(const json& body, const char* key) {
    std::vector<int64_t> ids;
    auto list = body.find(key);
    if (list != body.end() && list->is_array())
        for (const auto& user : *list) ids.push_back(sample::intOf(user, "id"));
    return ids;
}

// Held by the handlers through a shared pointer, as they outlive the call that registers them. The
// mutex guards the records and the group number, not the address book.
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
        // A record of 30 minutes ago gets now - 1,800,000 ms. One `now` for the whole loop keeps
        // the gaps between records exact.
        stored["dt"] = now - sample::intOf(record, "minutesAgo") * kBookMinute;
        stored.erase("minutesAgo");
        calls->records.push_back(stored);
    }

    using Handler = std::function<Reply(const json& caller, const json& body)>;
    auto on = [&backend, book](const std::string& module, int64_t cmd, Handler handler) {
        // The registered callback holds copies of the book, command and handler, so nothing in it
        // refers to locals of this function.
        backend.onRequest(commandRoute(module, cmd), [book, cmd, handler](const RecordedRequest& request) {
            const json caller = book.callerRole(request);
            if (!caller.is_object()) {
                return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, cmd).dump()};
            }
            static const json kNoBody = json::object();
            // Handlers get an object even when the request has no JSON or holds another kind of
            // value, so they can look up keys without a check.
            return handler(caller, request.json && request.json->is_object() ? *request.json : kNoBody);
        });
    };
    const std::string contacts = DataConfig::GET_CONTACTS_MODULE();
    using Cmd = ContactModuleData;

    on(contacts, Cmd::kCreateGroupCmd, [book, calls](const json& caller, const json& body) {
        return book.edit([&](json& groups, json& persons, const std::set<int64_t>&) {
            std::string id;
            {
                // This mutex is taken inside the edit block and let go before the members join.
                // Code that holds it must not start an edit, or two requests could wait for each
                // other.
                std::lock_guard<std::mutex> lock(calls->mutex);
                id = std::to_string(calls->nextGroupId++);
            }
            std::vector<int64_t> members = bookUserIds(body, "users");
            // The creator becomes a member too. With users 12, 12 and 15 and creator 9, all in the
            // book, the count below comes to 3; ids the book does not know are skipped and not
            // counted.
            members.push_back(sample::intOf(caller, "userId"));
            for (int64_t member : members)
                if (auto* person = bookPersonWithId(persons, member)) joinBookGroup(*person, id);
            // The count is read from the persons, so the joins have to come before this entry is
            // built.
            groups.push_back({{"id", id},
                              {"belong", kBookDiscussionContainer},
                              {"type", groupType::kDiscussion},
                              {"name", sample::textOf(body, "name")},
                              {"creater", sample::intOf(caller, "userId")},
                              {"createrType", sample::intOf(caller, "userType")},
                              {"count", bookMemberCount(persons, id)}});
            return sample::ok(Cmd::kCreateGroupCmd, {{"groupId", id}, {"jid", id + "@sample"}});
        });
    });
    on(contacts, Cmd::kModifyGroupCmd, [book](const json& caller, const json& body) {
        return book.edit([&](json& groups, json& persons, const std::set<int64_t>&) {
            const std::string id = sample::textOf(body, "groupId");
            // The pointer stays good through the block because no group is added or erased here.
            json* group = bookGroupWithId(groups, id);
            if (!group) return sample::failure(Cmd::kModifyGroupCmd, "群组不存在");
            if (sample::intOf(*group, "creater") != sample::intOf(caller, "userId"))
                return sample::failure(Cmd::kModifyGroupCmd, "只有创建者可以修改");
            if (body.contains("groupName")) (*group)["name"] = sample::textOf(body, "groupName");
            // Additions run before removals, so a person in both lists ends up outside the group.
            // The count is taken after both.
            for (int64_t added : bookUserIds(body, "addUsers"))
                if (auto* person = bookPersonWithId(persons, added)) joinBookGroup(*person, id);
            for (int64_t removed : bookUserIds(body, "delUsers"))
                if (auto* person = bookPersonWithId(persons, removed)) leaveBookGroup(*person, id);
            (*group)["count"] = bookMemberCount(persons, id);
            return sample::ok(Cmd::kModifyGroupCmd);
        });
    });
    on(contacts, Cmd::kQuitGroupCmd, [book](const json& caller, const json& body) {
        return book.edit([&](json& groups, json& persons, const std::set<int64_t>&) {
            const std::string id = sample::textOf(body, "groupId");
            json* group = bookGroupWithId(groups, id);
            if (!group) return sample::failure(Cmd::kQuitGroupCmd, "群组不存在");
            // When the creator leaves, the group is dissolved: its id is taken from the persons,
            // since membership is read from there, and then the entry goes. `group` points into
            // the array and must not be used after the erase.
            if (sample::intOf(*group, "creater") == sample::intOf(caller, "userId")) {
                for (auto& person : persons) leaveBookGroup(person, id);
                groups.erase(std::remove_if(groups.begin(), groups.end(),
                                            [&](const json& g) { return sample::textOf(g, "id") == id; }),
                             groups.end());
            } else {
                // Anyone else leaves alone and the group stays.
                if (auto* person = bookPersonWithId(persons, sample::intOf(caller, "userId")))
                    leaveBookGroup(*person, id);
                (*group)["count"] = bookMemberCount(persons, id);
            }
            return sample::ok(Cmd::kQuitGroupCmd);
        });
    });
    on(contacts, Cmd::kGroupMembersCmd, [book](const json&, const json& body) {
        // Goes through edit for the lock although it changes nothing. A group nobody belongs to
        // gives an empty list, not a failure.
        return book.edit([&](json&, json& persons, const std::set<int64_t>&) {
            json users = json::array();
            for (const auto& person : persons)
                if (inBookGroup(person, sample::textOf(body, "groupId"))) users.push_back(person);
            return sample::ok(Cmd::kGroupMembersCmd, {{"users", users}});
        });
    });
    on(contacts, Cmd::kPersonStatusCmd, [book](const json&, const json& body) {
        return book.edit([&](json&, json& persons, const std::set<int64_t>& signedIn) {
            json items = json::array();
            for (const auto& person : persons) {
                if (!inBookGroup(person, sample::textOf(body, "groupId"))) continue;
                const int64_t id = sample::intOf(person, "id");
                items.push_back({{"userId", id},
                                 {"userType", sample::intOf(person, "type")},
                                 {"status", signedIn.count(id) ? 1 : 0}});
            }
            return sample::ok(Cmd::kPersonStatusCmd, {{"items", items}});
        });
    });
    on(contacts, Cmd::kOpenInviteCmd, [](const json&, const json&) { return sample::ok(Cmd::kOpenInviteCmd); });

    const std::string messages = DataConfig::GET_MSG_MODULE();
    // A success leaves the records as they are, so 10016 goes on listing the calls of the section.
    on(messages, 10014, [](const json& caller, const json& body) {
        if (sample::textOf(body, "phone") != sample::textOf(caller, "phone"))
            return sample::failure(10014, "邀请号码与本人号码不符");
        return sample::ok(10014);
    });
    on(messages, 10016, [calls](const json& caller, const json&) {
        std::lock_guard<std::mutex> lock(calls->mutex);
        json items = json::array();
        for (const auto& record : calls->records)
            if (sample::intOf(record, "for") == sample::intOf(caller, "userId")) items.push_back(record);
        return sample::ok(10016, {{"items", items}});
    });
}

}  // namespace quv::test
