/*
 * Answers the commands for notifications, school notices, documents and votes from one
 * NoticeState, filled once from a JSON section and then changed in memory by the commands.
 * serveSampleNotices loads the state, gives its pictures and files to the back end and registers
 * the handlers module by module. A request first has its caller's role looked up; then the handler
 * runs under the state's mutex with that role's id and the body. The list commands collect dated
 * entries and leave order, cut-off and size to pageOf. Loading takes no lock, so it has to be
 * finished before the first handler is registered.
 */
#include "tests/support/SampleSchoolNotices.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/DocumentModuleData.h"
#include "notifications/VoteModuleData.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv::test {

using nlohmann::json;

namespace {

using Notices = AnnouncementModuleData;
using Documents = DocumentModuleData;

constexpr int64_t kMinute = 60'000;  // ms

// The set drops repeated ids and puts them in ascending order, which is also the order in which
// receivers and viewers are later answered.
std::set<int64_t> idsOf(const json& list) {
    std::set<int64_t> ids;
    for (const auto& id : list) ids.insert(JsonValue::longLongValue(id));
    return ids;
}

// One role's answer to a notification. `from` is a role's id as in the contacts, and `dt` is in
// milliseconds.
struct SampleReply {
    int64_t id = 0;
    int64_t from = 0;
    std::string content;
    int64_t dt = 0;
};

// A notification as stored, independent of who looks at it; NoticeState::itemFor adds what depends
// on the caller. `dt` is the time of creation, and `sendAt`, when set, takes its place in lists
// and details.
struct SampleNotification {
    std::string msgId;
    int64_t from = 0;
    std::set<int64_t> to;
    int64_t dt = 0;
    std::optional<int64_t> sendAt;  // a timed notification still waiting
    json fields = json::object();   // title, content, important, notiType, images, audios
    std::vector<SampleReply> replies;
    // Role ids that confirmed. As a set it counts a role once, however often it confirms.
    std::set<int64_t> confirmed;
};

// The data behind all handlers. The methods take no lock themselves: the wrapper in
// serveSampleNotices already holds `mutex` when a handler runs, and std::mutex must not be locked
// twice by one thread.
struct NoticeState {
    std::mutex mutex;
    SampleRoster roster;
    std::string baseUrl;
    json signs = json::array();
    std::vector<SampleNotification> notifications;
    json schoolNotices = json::array();
    json documents = json::array();
    json votes = json::array();
    // One counter for replies, sent notifications and published notices, so the ids of one kind
    // can have gaps. After three loaded replies (1, 2, 3) the first notification sent is "n-4".
    int64_t nextId = 1;

    // Searches the contacts one by one. An unknown id gives an empty object rather than an error,
    // and callers read its fields without a check of their own.
    json personWithId(int64_t id) const {
        for (const auto& person : roster.contacts()) {
            if (sample::intOf(person, "id") == id) return person;
        }
        return json::object();
    }
    std::string nameOf(int64_t id) const { return sample::textOf(personWithId(id), "name"); }

    // The persons of the address-book groups.
    std::set<int64_t> membersOf(const std::set<std::string>& groupIds) const {
        // "groupIds" is a comma-separated text, and whole entries are compared, so group "1" does
        // not match a person in "12". With "3,12" the first pass reads "3" from position 0, the
        // second "12" from position 2.
        std::set<int64_t> members;
        for (const auto& person : roster.contacts()) {
            std::string ids = sample::textOf(person, "groupIds");
            size_t start = 0;
            while (start <= ids.size()) {
                size_t end = ids.find(',', start);
                if (groupIds.count(ids.substr(start, end == std::string::npos ? std::string::npos : end - start))) {
                    members.insert(sample::intOf(person, "id"));
                }
                // The loop has to end here: npos + 1 wraps round to 0 and would start the text
                // again for ever.
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
        return members;
    }

    // Picture and page paths of the section as addresses of the back end.
    json withAddresses(json images) const {
        // Works on its own copy, so the section keeps the bare paths that picturePathsOf needs for
        // serving the same pictures. A key that is absent stays absent; one that is present gets
        // the base address in front, without a test for a full address.
        for (auto& image : images) {
            for (const char* key : {"thumb", "original"}) {
                if (image.is_object() && image.contains(key)) image[key] = baseUrl + sample::textOf(image, key);
            }
        }
        return images;
    }

    // The pointer leads into the vector and holds only until a notification is added or erased.
    // Handlers use it within one locked call and don't keep it. An unknown id gives null.
    SampleNotification* notificationWithId(const std::string& msgId) {
        for (auto& each : notifications) {
            if (each.msgId == msgId) return &each;
        }
        return nullptr;
    }

    // A notification as the role sees it in lists and details.
    json itemFor(const SampleNotification& n, int64_t roleId, int64_t now) const {
        json item = n.fields;
        item["msgId"] = n.msgId;
        // A timed notification shows the time it was set for, also after that time has passed.
        item["dt"] = n.sendAt.value_or(n.dt);
        item["sender"] = nameOf(n.from);
        item["receiverCount"] = n.to.size();
        item["isResponsed"] = n.confirmed.count(roleId) > 0;
        // Only the sender learns how many have yet to confirm: with five receivers and two
        // confirmations the sender reads 3, while everybody else reads 0.
        item["notResponsed"] = n.from == roleId ? n.to.size() - n.confirmed.size() : 0;
        // The same condition that the cancel command checks, so the two have to change together.
        // At the very millisecond of `sendAt` it is already too late.
        item["canCancelSend"] = n.from == roleId && n.sendAt && *n.sendAt > now;
        if (n.sendAt) item["notifyTimeSpan"] = *n.sendAt;
        // Only the caller's own replies go in here. The replies of all roles come from replyList.
        json own = json::array();
        for (const auto& reply : n.replies) {
            if (reply.from == roleId) own.push_back({{"content", reply.content}, {"dt", reply.dt}});
        }
        item["responsedItems"] = own;
        return item;
    }

    // A receiver missing from the contacts still gets a row with its id, so the rows match the
    // receivers in number.
    json responderOf(int64_t personId) const {
        json person = personWithId(personId);
        return {{"userId", personId},
                {"userType", sample::intOf(person, "type")},
                {"user", sample::textOf(person, "name")},
                {"userThumb", sample::textOf(person, "avatarThumb")},
                {"phone", sample::textOf(person, "phone")}};
    }
};

// A command's handler: the state, the caller's role id and the request body.
using NoticeHandler = std::function<Reply(NoticeState&, int64_t roleId, const json& body)>;
// Registers a command's handler in one module.
using NoticeServe = std::function<void(int64_t cmd, NoticeHandler handler)>;

// Newest first, older than `dt` when it is above 0, at most `size` when it is above 0.
json pageOf(std::vector<std::pair<int64_t, json>> dated, int64_t dt, int64_t size) {
    // A stable sort, so entries of the same time keep the order in which they were collected.
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    json page = json::array();
    for (auto& [when, item] : dated) {
        // `dt` is the cut-off of the previous page, and an entry of exactly that time is left out
        // so it isn't repeated. From times 50, 40, 30 and 20 with `dt` 40 and `size` 1, the page
        // holds just 30. Skipped entries don't count towards `size`.
        if (dt > 0 && when >= dt) continue;
        if (size > 0 && static_cast<int64_t>(page.size()) >= size) break;
        page.push_back(std::move(item));
    }
    return page;
}

// ---- Notifications ----

Reply listNotifications(NoticeState& s, int64_t roleId, const json& body, int64_t now) {
    // The lists by "type": 1 received, 2 sent, 3 a parent's list of one
    // teacher ("teacherId"), 4 waiting to be sent at a set time; "notiDt"
    // narrows a list to the month that begins then.
    const int64_t type = sample::intOf(body, "type");
    // This filter and the month below apply to every type when above 0, not only to a parent's
    // list.
    const int64_t teacherId = sample::intOf(body, "teacherId");
    const int64_t month = sample::intOf(body, "notiDt");
    // The window is always 31 days long, counted in milliseconds from "notiDt", with its end
    // excluded.
    constexpr int64_t kMonthMillis = 31LL * 24 * 3'600'000;
    std::vector<std::pair<int64_t, json>> dated;
    for (const auto& n : s.notifications) {
        // Worked out anew for each listing. No timer moves a timed notification: once the clock
        // reaches `sendAt`, it leaves list 4 and shows up in lists 1 and 2 by itself.
        const bool waiting = n.sendAt && *n.sendAt > now;
        // Stays false for a type outside 1 to 4, which therefore gets an empty list. The filters
        // further down can only take an entry out, so they must follow the type tests.
        bool listed = false;
        if (type == 1 || type == 3) listed = n.to.count(roleId) && !waiting;
        if (type == 2) listed = n.from == roleId && !waiting;
        if (type == 4) listed = n.from == roleId && waiting;
        if (teacherId > 0 && n.from != teacherId) listed = false;
        // Sorting, the month and the paging all use the time that itemFor shows as "dt", so a
        // client can pass the last shown "dt" back to get the next page.
        const int64_t when = n.sendAt.value_or(n.dt);
        if (month > 0 && (when < month || when >= month + kMonthMillis)) listed = false;
        if (listed) dated.emplace_back(when, s.itemFor(n, roleId, now));
    }
    return sample::ok(Notices::kListCmd,
                      {{"items", pageOf(std::move(dated), sample::intOf(body, "dt"), sample::intOf(body, "size"))}});
}

// Hands a notification to its receivers' next pulls as the school's message of the kind
// (send type 4), so each message tab's notification row holds what its list holds.
void deliverNotification(NoticeState& s, const SampleNotification& n) {
    // The roster's deliver hook is optional. Without it the notification is still found through
    // the list command, just not handed to the pulls.
    if (!s.roster.deliver) return;
    json person = s.personWithId(n.from);
    s.roster.deliver(n.to, n.from,
                     {{"senderId", n.from},
                      {"senderType", sample::intOf(person, "type")},
                      {"senderName", sample::textOf(person, "name")},
                      {"messageType", 1},
                      {"sendType", 4},
                      {"subSendType", 1},
                      {"title", sample::textOf(n.fields, "title")},
                      {"content", sample::textOf(n.fields, "content")},
                      {"dt", n.dt}});
}

// Builds the notification from the body, joins its receivers, hands it on if it is due now, and
// stores it. The answer carries the new id, by which the later commands find it.
Reply sendNotification(NoticeState& s, int64_t roleId, const json& body, int64_t now) {
    SampleNotification n;
    n.msgId = "n-" + std::to_string(s.nextId++);
    n.from = roleId;
    n.dt = now;
    // Only a "dt" later than now makes it a timed one; an earlier one means sending at once, with
    // `n.dt` as its time.
    if (sample::intOf(body, "dt") > now) n.sendAt = sample::intOf(body, "dt");
    std::set<std::string> groups;
    for (const auto& group : sample::listOf(body, "groups")) groups.insert(sample::textOf(group, "groupId"));
    // Group members come first and single receivers are added to the same set, so somebody named
    // in both ways is counted and reached once.
    n.to = s.membersOf(groups);
    for (const auto& receiver : sample::listOf(body, "receivers")) n.to.insert(sample::intOf(receiver, "userId"));
    // Must follow both sources, as either may contain the sender, who would otherwise be a
    // receiver of their own notification.
    n.to.erase(roleId);
    const std::string content = sample::textOf(body, "content");
    // The title is taken from the start of the content. "sendType" 3 is stored as "notiType" 2 and
    // any other value as 1. Images are kept as the client sent them, without the base address that
    // loaded ones get.
    n.fields = {{"title", content.substr(0, std::min<size_t>(content.size(), 30))},
                {"content", content},
                {"important", sample::intOf(body, "important")},
                {"notiType", sample::intOf(body, "sendType") == 3 ? 2 : 1},
                {"images", sample::listOf(body, "images")},
                {"audios", sample::listOf(body, "audios")}};
    // A notification sent now reaches its receivers' message tab with their
    // next pull, as the school's own message of the kind (send type 4).
    if (!n.sendAt) deliverNotification(s, n);
    // The move empties `n`, so delivery has to come before it, and the id below is read from the
    // stored element instead.
    s.notifications.push_back(std::move(n));
    return sample::ok(Notices::kSendCmd, {{"msgId", s.notifications.back().msgId}});
}

// Lists the replies of all roles, each with its author's data looked up at the time of the
// request. An unknown notification gives an empty list and still succeeds, unlike the details
// command.
Reply replyList(NoticeState& s, const json& body) {
    const SampleNotification* n = s.notificationWithId(sample::textOf(body, "msgId"));
    std::vector<std::pair<int64_t, json>> dated;
    if (n) {
        for (const auto& reply : n->replies) {
            json person = s.personWithId(reply.from);
            dated.emplace_back(reply.dt, json{{"id", reply.id},
                                              {"user", sample::textOf(person, "name")},
                                              {"userId", reply.from},
                                              {"userType", sample::intOf(person, "type")},
                                              {"content", reply.content},
                                              {"dt", reply.dt},
                                              {"userThumb", sample::textOf(person, "avatarThumb")}});
        }
    }
    return sample::ok(Notices::kReplyListCmd,
                      {{"items", pageOf(std::move(dated), sample::intOf(body, "dt"), sample::intOf(body, "size"))}});
}

Reply responders(NoticeState& s, const json& body) {
    const SampleNotification* n = s.notificationWithId(sample::textOf(body, "msgId"));
    json items = json::array();
    if (n) {
        for (int64_t to : n->to) {
            // Type 2 leaves only those who haven't confirmed; any other type lists every receiver.
            if (sample::intOf(body, "type") == 2 && n->confirmed.count(to)) continue;
            items.push_back(s.responderOf(to));
        }
    }
    const int64_t size = sample::intOf(body, "size");
    // Pages count from 1, and page 0 is treated as the first. Of 25 receivers, page 3 with size 10
    // starts at index 20 and holds five. A size of 0 returns them all, and a page past the end is
    // empty.
    const int64_t first = size > 0 ? std::max<int64_t>(sample::intOf(body, "page") - 1, 0) * size : 0;
    json page = json::array();
    for (int64_t i = first; i < static_cast<int64_t>(items.size()) && (size <= 0 || i < first + size); ++i) {
        page.push_back(items[static_cast<size_t>(i)]);
    }
    return sample::ok(Notices::kResponderCmd, {{"items", page}});
}

// The handlers that depend on time read the clock when a request comes in. Sending and listing get
// it as a parameter, so one request judges all its notifications by the same instant.
void serveNotifications(const NoticeServe& on) {
    on(Notices::kSendCmd, [](NoticeState& s, int64_t role, const json& body) {
        return sendNotification(s, role, body, platform::Clock::nowMillis());
    });
    on(Notices::kListCmd, [](NoticeState& s, int64_t role, const json& body) {
        return listNotifications(s, role, body, platform::Clock::nowMillis());
    });
    on(Notices::kReplyListCmd, [](NoticeState& s, int64_t, const json& body) { return replyList(s, body); });
    on(Notices::kResponderCmd, [](NoticeState& s, int64_t, const json& body) { return responders(s, body); });
    on(Notices::kReplyCmd, [](NoticeState& s, int64_t role, const json& body) {
        SampleNotification* n = s.notificationWithId(sample::textOf(body, "msgId"));
        if (!n) return sample::failure(Notices::kReplyCmd, "通知不存在");
        // Replies are appended in order of arrival and never removed on their own; they go only
        // when their notification is cancelled.
        n->replies.push_back({.id = s.nextId++,
                              .from = role,
                              .content = sample::textOf(body, "content"),
                              .dt = platform::Clock::nowMillis()});
        return sample::ok(Notices::kReplyCmd);
    });
    on(Notices::kConfirmCmd, [](NoticeState& s, int64_t role, const json& body) {
        SampleNotification* n = s.notificationWithId(sample::textOf(body, "msgId"));
        if (!n) return sample::failure(Notices::kConfirmCmd, "通知不存在");
        // Confirming again leaves the set as it was and still succeeds.
        n->confirmed.insert(role);
        return sample::ok(Notices::kConfirmCmd);
    });
    on(Notices::kCancelCmd, [](NoticeState& s, int64_t role, const json& body) {
        const std::string msgId = sample::textOf(body, "msgId");
        SampleNotification* n = s.notificationWithId(msgId);
        // The null test must come first, since the others read through the pointer. A notification
        // sent at once has no `sendAt` and so can't be cancelled, and only its sender may cancel a
        // waiting one. All the refusals share one text.
        if (!n || n->from != role || !n->sendAt || *n->sendAt <= platform::Clock::nowMillis()) {
            return sample::failure(Notices::kCancelCmd, "通知已发出，不能撤销");
        }
        // Erases by id and shifts the later elements, so `n` must not be used after this line.
        std::erase_if(s.notifications, [&](const SampleNotification& each) { return each.msgId == msgId; });
        return sample::ok(Notices::kCancelCmd);
    });
    on(Notices::kDetailsCmd, [](NoticeState& s, int64_t role, const json& body) {
        const SampleNotification* n = s.notificationWithId(sample::textOf(body, "msgId"));
        if (!n) return sample::failure(Notices::kDetailsCmd, "通知不存在");
        return sample::ok(Notices::kDetailsCmd, s.itemFor(*n, role, platform::Clock::nowMillis()));
    });
    on(Notices::kSignsCmd, [](NoticeState& s, int64_t role, const json&) {
        // The caller's own name is the first signature offered, followed by those of the section,
        // which are the same for everybody.
        json signs = json::array({s.nameOf(role)});
        for (const auto& sign : s.signs) signs.push_back(sign);
        return sample::ok(Notices::kSignsCmd, {{"signs", signs}});
    });
}

// ---- School notices, documents and votes ----

void serveSchoolNotices(const NoticeServe& on) {
    on(Notices::kNoticeListCmd, [](NoticeState& s, int64_t, const json& body) {
        std::vector<std::pair<int64_t, json>> dated;
        // Deleted notices are listed too, with "isdel" set to 1, so telling them apart is left to
        // the reader of the list.
        for (const auto& notice : s.schoolNotices) dated.emplace_back(sample::intOf(notice, "dt"), notice);
        return sample::ok(
            Notices::kNoticeListCmd,
            {{"items", pageOf(std::move(dated), sample::intOf(body, "dt"), sample::intOf(body, "size"))}});
    });
    on(Notices::kPublishNoticeCmd, [](NoticeState& s, int64_t role, const json& body) {
        std::set<std::string> gids;
        std::string list = sample::textOf(body, "gids");
        // Cuts "gids" at its commas. `end` has no value until the first statement of the body sets
        // it, and the break keeps the loop's step from adding 1 to npos.
        for (size_t start = 0, end; start <= list.size(); start = end + 1) {
            end = list.find(',', start);
            gids.insert(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
        }
        std::string classNames;
        for (const auto& entry : s.roster.classes()) {
            // Walks the school's classes rather than the ids asked for, so the names come in the
            // roster's order and unknown ids drop out. With classes 3 "A" and 7 "B", "7,3" gives
            // "A,B".
            if (!gids.count(std::to_string(sample::intOf(entry, "id")))) continue;
            classNames += (classNames.empty() ? "" : ",") + sample::textOf(entry, "name");
        }
        json person = s.personWithId(role);
        // The id is 9000 plus the shared counter: with the counter at 4 the notice becomes 9004.
        s.schoolNotices.push_back({{"id", 9000 + s.nextId++},
                                   {"userId", role},
                                   {"userType", sample::intOf(person, "type")},
                                   {"userName", sample::textOf(person, "name")},
                                   {"dt", platform::Clock::nowMillis()},
                                   {"title", sample::textOf(body, "title")},
                                   {"content", sample::textOf(body, "content")},
                                   {"classNames", classNames},
                                   {"images", sample::listOf(body, "images")},
                                   {"isdel", 0}});
        return sample::ok(Notices::kPublishNoticeCmd);
    });
    on(Notices::kDeleteNoticeCmd, [](NoticeState& s, int64_t, const json& body) {
        for (auto& notice : s.schoolNotices) {
            // The notice is only marked and keeps its place in the list. An id that matches
            // nothing changes nothing and is still answered with success.
            if (sample::intOf(notice, "id") == sample::intOf(body, "id")) notice["isdel"] = 1;
        }
        return sample::ok(Notices::kDeleteNoticeCmd);
    });
}

// Points to the stored document itself, so the delete and interaction commands change what later
// lists show. Nothing is added to or removed from `documents` after loading, so the pointer can't
// go stale there.
json* documentWithId(NoticeState& s, int64_t id) {
    for (auto& document : s.documents) {
        if (sample::intOf(document, "id") == id) return &document;
    }
    return nullptr;
}

void serveDocuments(const NoticeServe& on) {
    on(Documents::kListCmd, [](NoticeState& s, int64_t, const json& body) {
        std::vector<std::pair<int64_t, json>> dated;
        for (const auto& document : s.documents) {
            json item = document;
            // The lists of viewers per class are taken out of this copy only; the stored document
            // keeps them for the two detail commands. "count" below is the number of all
            // documents, not of those on the page.
            item.erase("classes");
            dated.emplace_back(sample::intOf(document, "dt"), item);
        }
        return sample::ok(
            Documents::kListCmd,
            {{"count", s.documents.size()},
             {"items", pageOf(std::move(dated), sample::intOf(body, "dt"), sample::intOf(body, "size"))}});
    });
    on(Documents::kDetailsCmd, [](NoticeState& s, int64_t, const json& body) {
        const json* document = documentWithId(s, sample::intOf(body, "id"));
        if (!document) return sample::failure(Documents::kDetailsCmd, "文档不存在");
        // The "classes" with their person ids are replaced in a copy by "items" that hold mere
        // numbers: a class with three viewers and two others answers 3 and 2.
        json details = *document;
        details.erase("classes");
        details["items"] = json::array();
        for (const auto& entry : sample::listOf(*document, "classes")) {
            details["items"].push_back({{"classId", sample::intOf(entry, "classId")},
                                        {"className", sample::textOf(entry, "className")},
                                        {"viewCount", sample::listOf(entry, "viewers").size()},
                                        {"notViewCount", sample::listOf(entry, "notViewers").size()},
                                        {"downloadCount", sample::intOf(entry, "downloadCount")}});
        }
        return sample::ok(Documents::kDetailsCmd, details);
    });
    on(Documents::kViewedDetailsCmd, [](NoticeState& s, int64_t, const json& body) {
        const json* document = documentWithId(s, sample::intOf(body, "id"));
        if (!document) return sample::failure(Documents::kViewedDetailsCmd, "文档不存在");
        // Both arrays exist from the start, so a class that isn't found, or one that everybody has
        // viewed, still answers with arrays rather than with missing keys.
        json viewed = {{"viewItems", json::array()}, {"notViewItems", json::array()}};
        for (const auto& entry : sample::listOf(*document, "classes")) {
            if (sample::intOf(entry, "classId") != sample::intOf(body, "classId")) continue;
            // Pairs the section's list name with the reply's key, so one loop body fills both
            // arrays.
            for (const auto& [list, key] :
                 {std::pair{"viewers", "viewItems"}, std::pair{"notViewers", "notViewItems"}}) {
                for (int64_t id : idsOf(sample::listOf(entry, list))) {
                    json person = s.personWithId(id);
                    viewed[key].push_back({{"userId", id},
                                           {"userType", sample::intOf(person, "type")},
                                           {"username", sample::textOf(person, "name")},
                                           {"userThumb", sample::textOf(person, "avatarThumb")}});
                }
            }
        }
        return sample::ok(Documents::kViewedDetailsCmd, viewed);
    });
    on(Documents::kDeleteCmd, [](NoticeState& s, int64_t, const json& body) {
        json* document = documentWithId(s, sample::intOf(body, "id"));
        if (!document) return sample::failure(Documents::kDeleteCmd, "文档不存在");
        (*document)["status"] = documentStatus::kDeleted;
        return sample::ok(Documents::kDeleteCmd);
    });
    on(Documents::kInteractionCmd, [](NoticeState& s, int64_t, const json& body) {
        json* document = documentWithId(s, sample::intOf(body, "id"));
        if (!document) return sample::failure(Documents::kInteractionCmd, "文档不存在");
        // Type 1 counts a view and every other type a download. These totals belong to the
        // document; the numbers per class in the details stay as loaded.
        const char* counter = sample::intOf(body, "type") == 1 ? "viewCount" : "downloadCount";
        (*document)[counter] = sample::intOf(*document, counter) + 1;
        return sample::ok(Documents::kInteractionCmd);
    });
}

void serveVotes(const NoticeServe& on) {
    // Votes can only be listed here; none of these handlers changes one after loading.
    on(VoteModuleData::kListCmd, [](NoticeState& s, int64_t, const json& body) {
        std::vector<std::pair<int64_t, json>> dated;
        for (const auto& vote : s.votes) dated.emplace_back(sample::intOf(vote, "dt"), vote);
        return sample::ok(
            VoteModuleData::kListCmd,
            {{"items", pageOf(std::move(dated), sample::intOf(body, "dt"), sample::intOf(body, "size"))}});
    });
}

// ---- Reading the section ----

void loadSection(NoticeState& s, const json& section, int64_t now) {
    // Turns an age into a time once, at loading: 90 minutes ago is now minus 5,400,000 ms. Entries
    // therefore grow older while the back end runs.
    auto at = [now](const json& entry) { return now - sample::intOf(entry, "minutesAgo") * kMinute; };
    s.signs = sample::listOf(section, "signs");
    for (const auto& entry : sample::listOf(section, "notifications")) {
        SampleNotification n;
        n.msgId = sample::textOf(entry, "msgId");
        n.from = sample::intOf(entry, "from");
        n.to = idsOf(sample::listOf(entry, "to"));
        n.dt = at(entry);
        n.confirmed = idsOf(sample::listOf(entry, "confirmedBy"));
        n.fields = {{"title", sample::textOf(entry, "title")},
                    {"content", sample::textOf(entry, "content")},
                    {"important", sample::intOf(entry, "important")},
                    {"notiType", sample::intOf(entry, "notiType")},
                    {"images", s.withAddresses(sample::listOf(entry, "images"))},
                    {"audios", json::array()}};
        for (const auto& reply : sample::listOf(entry, "replies")) {
            // Takes ids from the shared counter before any command can, so replies added later get
            // higher ones.
            n.replies.push_back({.id = s.nextId++,
                                 .from = sample::intOf(reply, "from"),
                                 .content = sample::textOf(reply, "content"),
                                 .dt = at(reply)});
        }
        // Every later command finds a notification by its id, so one without an id is neither
        // delivered nor stored.
        if (n.msgId.empty()) continue;
        // Loaded notifications have no `sendAt` and count as sent, so each is delivered right
        // away, and before the move that empties it.
        deliverNotification(s, n);
        s.notifications.push_back(std::move(n));
    }
    for (const auto& entry : sample::listOf(section, "schoolNotices")) {
        json person = s.personWithId(sample::intOf(entry, "from"));
        // The author's name and type are copied from the contacts at this point. "isdel" becomes 1
        // only for the JSON value true; a number 1 or the text "true" leaves it 0.
        json notice = {{"id", sample::intOf(entry, "id")},
                       {"userId", sample::intOf(entry, "from")},
                       {"userType", sample::intOf(person, "type")},
                       {"userName", sample::textOf(person, "name")},
                       {"dt", at(entry)},
                       {"title", sample::textOf(entry, "title")},
                       {"content", sample::textOf(entry, "content")},
                       {"classNames", sample::textOf(entry, "classNames")},
                       {"images", s.withAddresses(sample::listOf(entry, "images"))},
                       {"isdel", entry.contains("deleted") && entry["deleted"] == true ? 1 : 0}};
        // The file's uploader and upload time are those of the notice, so the section only has to
        // describe the file itself. Its path becomes an address here, while filePathsOf reads the
        // bare path.
        if (entry.contains("file") && entry["file"].is_object()) {
            json file = entry["file"];
            file["url"] = s.baseUrl + sample::textOf(file, "url");
            file["uploader"] = sample::textOf(person, "name");
            file["uploaderId"] = sample::intOf(entry, "from");
            file["uploadDateTime"] = at(entry);
            notice["file"] = file;
        }
        s.schoolNotices.push_back(std::move(notice));
    }
    for (const auto& entry : sample::listOf(section, "documents")) {
        // Starts from the whole entry, so fields not named here reach the client unchanged. The
        // age and the author's id are replaced by "dt" and the uploader's fields.
        json document = entry;
        document.erase("minutesAgo");
        document.erase("from");
        document["dt"] = at(entry);
        document["uploaderId"] = sample::intOf(entry, "from");
        document["uploader"] = s.nameOf(sample::intOf(entry, "from"));
        document["url"] = s.baseUrl + sample::textOf(entry, "url");
        // A document without "classes" gets a null there, over which the loop runs zero times. The
        // roster's name for a class replaces any name in the section.
        for (auto& each : document["classes"]) {
            for (const auto& known : s.roster.classes()) {
                if (sample::intOf(known, "id") == sample::intOf(each, "classId"))
                    each["className"] = sample::textOf(known, "name");
            }
        }
        s.documents.push_back(std::move(document));
    }
    for (const auto& entry : sample::listOf(section, "votes")) {
        json person = s.personWithId(sample::intOf(entry, "from"));
        // "voted" starts as false for everybody, and the vote's "page" path becomes its full
        // address.
        s.votes.push_back({{"id", sample::intOf(entry, "id")},
                           {"count", sample::intOf(entry, "count")},
                           {"createdType", sample::intOf(person, "type")},
                           {"status", sample::intOf(entry, "status")},
                           {"voted", false},
                           {"created", sample::textOf(person, "name")},
                           {"createdThumb", sample::textOf(person, "avatarThumb")},
                           {"dt", at(entry)},
                           {"title", sample::textOf(entry, "title")},
                           {"url", s.baseUrl + sample::textOf(entry, "page")}});
    }
}

// Every picture path of the section, drawn in a colour of its own.
std::set<std::string> picturePathsOf(const json& section) {
    // The set serves a path once even if several entries share it. Its sorted order also sets each
    // picture's seed, so moving entries about in the section doesn't change the pictures, but a
    // new path can shift the seeds of those after it.
    std::set<std::string> paths;
    for (const char* list : {"notifications", "schoolNotices"}) {
        for (const auto& entry : sample::listOf(section, list)) {
            for (const auto& image : sample::listOf(entry, "images")) {
                for (const char* key : {"thumb", "original"}) {
                    if (!sample::textOf(image, key).empty()) paths.insert(sample::textOf(image, key));
                }
            }
        }
    }
    return paths;
}

// A notice's picture: a scene of the school grounds under a sky of its own
// colour, with a building, a flag and trees placed by the seed, so no two
// notices look alike.
std::string noticePicturePng(int seed) {
    // Each seed moves the hue on by 0.137, and fmod wraps it into the range 0 to 1: seed 0 gives
    // 0.55, seed 4 gives 1.098 and so 0.098.
    const double hue = std::fmod(seed * 0.137 + 0.55, 1.0);
    auto image = platform::ui::Image::drawn({240, 160}, 2, [seed, hue](cairo_t* cr) {
        auto colour = [cr](const platform::ui::Color& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); };
        colour(platform::ui::Color::withHSB(hue, 0.3, 0.95));
        cairo_paint(cr);
        // The ground.
        colour(platform::ui::Color::withHSB(std::fmod(hue + 0.3, 1.0), 0.45, 0.7));
        // The ground begins at y 112, the line on which the building and the flagpole stand. Later
        // shapes cover earlier ones, so the order of drawing matters.
        cairo_rectangle(cr, 0, 112, 240, 48);
        cairo_fill(cr);
        // The building with its windows and door.
        const double x = 30 + (seed * 37) % 90, w = 90, top = 58 + (seed * 11) % 16;
        colour(platform::ui::Color::withRGB255(238, 232, 220));
        // The height is what remains down to y 112, so the house stands on the ground whatever its
        // top. Seed 5 puts x at 35 and the top at 65, which makes it 47 high.
        cairo_rectangle(cr, x, top, w, 112 - top);
        cairo_fill(cr);
        colour(platform::ui::Color::withHSB(std::fmod(hue + 0.5, 1.0), 0.5, 0.6));
        // A triangle that juts out 6 beyond each wall and peaks 22 above the top.
        cairo_move_to(cr, x - 6, top);
        cairo_line_to(cr, x + w / 2, top - 22);
        cairo_line_to(cr, x + w + 6, top);
        cairo_close_path(cr);
        cairo_fill(cr);
        colour(platform::ui::Color::withRGB255(120, 160, 200));
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 4; ++col) {
                // The two middle windows of the lower row are left out because the door is drawn
                // there. The six others join one path and are filled together after the loops.
                if (row == 1 && (col == 1 || col == 2)) continue;
                cairo_rectangle(cr, x + 8 + col * 20, top + 10 + row * 22, 12, 12);
            }
        }
        cairo_fill(cr);
        colour(platform::ui::Color::withRGB255(150, 100, 70));
        cairo_rectangle(cr, x + w / 2 - 9, 88, 18, 24);
        cairo_fill(cr);
        // The flag on its pole.
        const double pole = x + w + 24 > 220 ? x - 24 : x + w + 24;
        // The pole stands to the right of the house if it fits, otherwise to the left: seed 7 puts
        // the house at x 109, the right side would be 223, above 220, and so the pole goes to 85.
        colour(platform::ui::Color::withRGB255(110, 110, 110));
        cairo_rectangle(cr, pole, 40, 2, 72);
        cairo_fill(cr);
        colour(platform::ui::Color::withRGB255(220, 60, 50));
        cairo_rectangle(cr, pole + 2, 40, 22, 14);
        cairo_fill(cr);
        // Trees.
        for (int t = 0; t < 2 + seed % 3; ++t) {
            // There are two to four trees, spread by fmod over the width. Seed 7 gives three, at x
            // 215, 70 and 153.
            const double tx = std::fmod(12 + t * 83 + seed * 29, 228.0);
            colour(platform::ui::Color::withRGB255(130, 90, 60));
            cairo_rectangle(cr, tx - 2, 100, 4, 14);
            cairo_fill(cr);
            colour(platform::ui::Color::withHSB(0.3 + 0.05 * t, 0.55, 0.55));
            cairo_arc(cr, tx, 96, 10, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    });
    // If no image comes back, the result is an empty string instead of a crash on a null image.
    return image ? image->pngData() : std::string();
}

// The paths of the notices' files and of the documents.
std::set<std::string> filePathsOf(const json& section) {
    std::set<std::string> paths;
    for (const auto& entry : sample::listOf(section, "schoolNotices")) {
        // contains() has to come first: operator[] on a const JSON object must not be used with a
        // key that is missing.
        if (entry.contains("file") && !sample::textOf(entry["file"], "url").empty())
            paths.insert(sample::textOf(entry["file"], "url"));
    }
    for (const auto& entry : sample::listOf(section, "documents")) {
        if (!sample::textOf(entry, "url").empty()) paths.insert(sample::textOf(entry, "url"));
    }
    return paths;
}

}  // namespace

// Sets up everything in one call. The handlers share ownership of the state, which therefore lives
// on after this function returns, while `backend` is only referred to.
void serveSampleNotices(TestBackend& backend, const json& section, const SampleRoster& roster) {
    auto state = std::make_shared<NoticeState>();
    state->roster = roster;
    state->baseUrl = backend.baseUrl();
    // The roster and the base address must be set before this, since loading looks up persons,
    // delivers messages and builds addresses with them. A section that is no object loads as an
    // empty one.
    loadSection(*state, section.is_object() ? section : json::object(), platform::Clock::nowMillis());

    int seed = 0;
    for (const auto& path : picturePathsOf(section)) {
        // Each path gets its own number, starting at 0 in sorted order, which the drawing function
        // uses as its seed.
        const int shown = seed++;
        backend.serveFile(path,
                          sample::pictureOnce(
                              "noticePicture", [shown] { return noticePicturePng(shown); }, shown),
                          "image/png");
    }

    for (const auto& path : filePathsOf(section)) {
        backend.serveFile(path, "示例学校的文件：" + path + "\n", "application/octet-stream");
    }

    // Wraps a handler with what all commands have in common: the session check, a usable body and
    // the lock. The handlers themselves can thus assume a known caller and sole access to the
    // state.
    auto on = [&backend, state](const std::string& module, int64_t cmd, NoticeHandler handler) {
        backend.onRequest(commandRoute(module, cmd), [state, cmd, handler](const RecordedRequest& request) {
            const json role = state->roster.callerRole(request);
            // Without a role the caller is told that the session has expired, under the command's
            // own number, and the handler doesn't run.
            if (!role.is_object()) {
                return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, cmd).dump()};
            }
            // Static, so that `body` can refer to it for the whole call when the request brings no
            // JSON object.
            static const json kNoBody = json::object();
            const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
            // Held until the handler has returned its reply, so pointers into the state stay valid
            // meanwhile. A delivery to the roster also happens under this lock.
            std::lock_guard<std::mutex> lock(state->mutex);
            return handler(*state, sample::intOf(role, "userId"), body);
        });
    };
    // Fixes the module, so the serve functions name only command and handler. The inner function
    // refers to the local `on` and may be used only during this call; what is registered on the
    // back end holds its own copies.
    auto inModule = [&on](const std::string& module) {
        return [&on, module](int64_t cmd, NoticeHandler handler) { on(module, cmd, std::move(handler)); };
    };
    serveNotifications(inModule(DataConfig::GET_ANNOUNCEMENT_MODULE()));
    serveSchoolNotices(inModule(DataConfig::GET_ANNOUNCEMENT_MODULE()));
    serveDocuments(inModule(DataConfig::GET_DOCUMENT_MODULE()));
    serveVotes(inModule(DataConfig::GET_VOTE_MODULE()));
}

}  // namespace quv::test
