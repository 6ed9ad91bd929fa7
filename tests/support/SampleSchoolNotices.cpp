#include "tests/support/SampleSchoolNotices.h"

#include <algorithm>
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
#include "helpers/NSDictionaryCategory.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/DocumentModuleData.h"
#include "notifications/VoteModuleData.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"

namespace quv::test {

using nlohmann::json;

namespace {

using Notices = AnnouncementModuleData;
using Documents = DocumentModuleData;

constexpr int64_t kMinute = 60'000;  // ms

int64_t intOf(const json& object, const char* key) {
    return NSDictionaryCategory::getLongLongValueWithKey(object, key);
}

std::string textOf(const json& object, const char* key) {
    return NSDictionaryCategory::getNSStringValueWithKey(object, key);
}

json listOf(const json& object, const char* key) {
    auto found = object.is_object() ? object.find(key) : object.end();
    return found != object.end() && found->is_array() ? *found : json::array();
}

std::set<int64_t> idsOf(const json& list) {
    std::set<int64_t> ids;
    for (const auto& id : list) ids.insert(JsonValue::longLongValue(id));
    return ids;
}

Reply noticeOk(int64_t cmd, const json& members = json::object()) {
    json body = envelope(1, "ok", cmd);
    if (members.is_object()) body.update(members);
    return Reply{.body = body.dump()};
}

Reply noticeFailure(int64_t cmd, const std::string& msg) {
    return Reply{.body = envelope(0, msg, cmd).dump()};
}

struct SampleReply {
    int64_t id = 0;
    int64_t from = 0;
    std::string content;
    int64_t dt = 0;
};

struct SampleNotification {
    std::string msgId;
    int64_t from = 0;
    std::set<int64_t> to;
    int64_t dt = 0;
    std::optional<int64_t> sendAt;  // a timed notification still waiting
    json fields = json::object();   // title, content, important, notiType, images, audios
    std::vector<SampleReply> replies;
    std::set<int64_t> confirmed;
};

struct NoticeState {
    std::mutex mutex;
    SampleRoster roster;
    std::string baseUrl;
    json signs = json::array();
    std::vector<SampleNotification> notifications;
    json schoolNotices = json::array();
    json documents = json::array();
    json votes = json::array();
    int64_t nextId = 1;

    json personWithId(int64_t id) const {
        for (const auto& person : roster.contacts()) {
            if (intOf(person, "id") == id) return person;
        }
        return json::object();
    }
    std::string nameOf(int64_t id) const { return textOf(personWithId(id), "name"); }

    // The persons of the address-book groups.
    std::set<int64_t> membersOf(const std::set<std::string>& groupIds) const {
        std::set<int64_t> members;
        for (const auto& person : roster.contacts()) {
            std::string ids = textOf(person, "groupIds");
            size_t start = 0;
            while (start <= ids.size()) {
                size_t end = ids.find(',', start);
                if (groupIds.count(ids.substr(start, end == std::string::npos ? std::string::npos : end - start))) {
                    members.insert(intOf(person, "id"));
                }
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
        return members;
    }

    // Picture and page paths of the section as addresses of the back end.
    json withAddresses(json images) const {
        for (auto& image : images) {
            for (const char* key : {"thumb", "original"}) {
                if (image.is_object() && image.contains(key)) image[key] = baseUrl + textOf(image, key);
            }
        }
        return images;
    }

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
        item["dt"] = n.sendAt.value_or(n.dt);
        item["sender"] = nameOf(n.from);
        item["receiverCount"] = n.to.size();
        item["isResponsed"] = n.confirmed.count(roleId) > 0;
        item["notResponsed"] = n.from == roleId ? n.to.size() - n.confirmed.size() : 0;
        item["canCancelSend"] = n.from == roleId && n.sendAt && *n.sendAt > now;
        if (n.sendAt) item["notifyTimeSpan"] = *n.sendAt;
        json own = json::array();
        for (const auto& reply : n.replies) {
            if (reply.from == roleId) own.push_back({{"content", reply.content}, {"dt", reply.dt}});
        }
        item["responsedItems"] = own;
        return item;
    }

    json responderOf(int64_t personId) const {
        json person = personWithId(personId);
        return {{"userId", personId},
                {"userType", intOf(person, "type")},
                {"user", textOf(person, "name")},
                {"userThumb", textOf(person, "avatarThumb")},
                {"phone", textOf(person, "phone")}};
    }
};

// A command's handler: the state, the caller's role id and the request body.
using NoticeHandler = std::function<Reply(NoticeState&, int64_t roleId, const json& body)>;
// Registers a command's handler in one module.
using NoticeServe = std::function<void(int64_t cmd, NoticeHandler handler)>;

// Newest first, older than `dt` when it is above 0, at most `size` when it is above 0.
json pageOf(std::vector<std::pair<int64_t, json>> dated, int64_t dt, int64_t size) {
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    json page = json::array();
    for (auto& [when, item] : dated) {
        if (dt > 0 && when >= dt) continue;
        if (size > 0 && static_cast<int64_t>(page.size()) >= size) break;
        page.push_back(std::move(item));
    }
    return page;
}

// ---- Notifications ----

Reply listNotifications(NoticeState& s, int64_t roleId, const json& body, int64_t now) {
    const int64_t type = intOf(body, "type");
    const int64_t teacherId = intOf(body, "teacherId");
    std::vector<std::pair<int64_t, json>> dated;
    for (const auto& n : s.notifications) {
        const bool waiting = n.sendAt && *n.sendAt > now;
        bool listed = false;
        if (type == 0) listed = n.to.count(roleId) && !waiting;
        if (type == 1) listed = n.from == roleId && !waiting;
        if (type == 2) listed = n.from == roleId && waiting;
        if (teacherId > 0 && n.from != teacherId) listed = false;
        if (listed) dated.emplace_back(n.sendAt.value_or(n.dt), s.itemFor(n, roleId, now));
    }
    return noticeOk(Notices::kListCmd, {{"items", pageOf(std::move(dated), intOf(body, "dt"), intOf(body, "size"))}});
}

Reply sendNotification(NoticeState& s, int64_t roleId, const json& body, int64_t now) {
    SampleNotification n;
    n.msgId = "n-" + std::to_string(s.nextId++);
    n.from = roleId;
    n.dt = now;
    if (intOf(body, "dt") > now) n.sendAt = intOf(body, "dt");
    std::set<std::string> groups;
    for (const auto& group : listOf(body, "groups")) groups.insert(textOf(group, "groupId"));
    n.to = s.membersOf(groups);
    for (const auto& receiver : listOf(body, "receivers")) n.to.insert(intOf(receiver, "userId"));
    n.to.erase(roleId);
    const std::string content = textOf(body, "content");
    n.fields = {{"title", content.substr(0, std::min<size_t>(content.size(), 30))},
                {"content", content},
                {"important", intOf(body, "important")},
                {"notiType", intOf(body, "sendType") == 3 ? 2 : 1},
                {"images", listOf(body, "images")},
                {"audios", listOf(body, "audios")}};
    s.notifications.push_back(std::move(n));
    return noticeOk(Notices::kSendCmd, {{"msgId", s.notifications.back().msgId}});
}

Reply replyList(NoticeState& s, const json& body) {
    const SampleNotification* n = s.notificationWithId(textOf(body, "msgId"));
    std::vector<std::pair<int64_t, json>> dated;
    if (n) {
        for (const auto& reply : n->replies) {
            json person = s.personWithId(reply.from);
            dated.emplace_back(reply.dt, json{{"id", reply.id},
                                              {"user", textOf(person, "name")},
                                              {"userId", reply.from},
                                              {"userType", intOf(person, "type")},
                                              {"content", reply.content},
                                              {"dt", reply.dt},
                                              {"userThumb", textOf(person, "avatarThumb")}});
        }
    }
    return noticeOk(Notices::kReplyListCmd,
                    {{"items", pageOf(std::move(dated), intOf(body, "dt"), intOf(body, "size"))}});
}

Reply responders(NoticeState& s, const json& body) {
    const SampleNotification* n = s.notificationWithId(textOf(body, "msgId"));
    json items = json::array();
    if (n) {
        for (int64_t to : n->to) {
            if (intOf(body, "type") == 2 && n->confirmed.count(to)) continue;
            items.push_back(s.responderOf(to));
        }
    }
    const int64_t size = intOf(body, "size");
    const int64_t first = size > 0 ? std::max<int64_t>(intOf(body, "page") - 1, 0) * size : 0;
    json page = json::array();
    for (int64_t i = first; i < static_cast<int64_t>(items.size()) && (size <= 0 || i < first + size); ++i) {
        page.push_back(items[static_cast<size_t>(i)]);
    }
    return noticeOk(Notices::kResponderCmd, {{"items", page}});
}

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
        SampleNotification* n = s.notificationWithId(textOf(body, "msgId"));
        if (!n) return noticeFailure(Notices::kReplyCmd, "通知不存在");
        n->replies.push_back(
            {.id = s.nextId++, .from = role, .content = textOf(body, "content"), .dt = platform::Clock::nowMillis()});
        return noticeOk(Notices::kReplyCmd);
    });
    on(Notices::kConfirmCmd, [](NoticeState& s, int64_t role, const json& body) {
        SampleNotification* n = s.notificationWithId(textOf(body, "msgId"));
        if (!n) return noticeFailure(Notices::kConfirmCmd, "通知不存在");
        n->confirmed.insert(role);
        return noticeOk(Notices::kConfirmCmd);
    });
    on(Notices::kCancelCmd, [](NoticeState& s, int64_t role, const json& body) {
        const std::string msgId = textOf(body, "msgId");
        SampleNotification* n = s.notificationWithId(msgId);
        if (!n || n->from != role || !n->sendAt || *n->sendAt <= platform::Clock::nowMillis()) {
            return noticeFailure(Notices::kCancelCmd, "通知已发出，不能撤销");
        }
        std::erase_if(s.notifications, [&](const SampleNotification& each) { return each.msgId == msgId; });
        return noticeOk(Notices::kCancelCmd);
    });
    on(Notices::kDetailsCmd, [](NoticeState& s, int64_t role, const json& body) {
        const SampleNotification* n = s.notificationWithId(textOf(body, "msgId"));
        if (!n) return noticeFailure(Notices::kDetailsCmd, "通知不存在");
        return noticeOk(Notices::kDetailsCmd, s.itemFor(*n, role, platform::Clock::nowMillis()));
    });
    on(Notices::kSignsCmd, [](NoticeState& s, int64_t role, const json&) {
        json signs = json::array({s.nameOf(role)});
        for (const auto& sign : s.signs) signs.push_back(sign);
        return noticeOk(Notices::kSignsCmd, {{"signs", signs}});
    });
}

// ---- School notices, documents and votes ----

void serveSchoolNotices(const NoticeServe& on) {
    on(Notices::kNoticeListCmd, [](NoticeState& s, int64_t, const json& body) {
        std::vector<std::pair<int64_t, json>> dated;
        for (const auto& notice : s.schoolNotices) dated.emplace_back(intOf(notice, "dt"), notice);
        return noticeOk(Notices::kNoticeListCmd,
                        {{"items", pageOf(std::move(dated), intOf(body, "dt"), intOf(body, "size"))}});
    });
    on(Notices::kPublishNoticeCmd, [](NoticeState& s, int64_t role, const json& body) {
        std::set<std::string> gids;
        std::string list = textOf(body, "gids");
        for (size_t start = 0, end; start <= list.size(); start = end + 1) {
            end = list.find(',', start);
            gids.insert(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
        }
        std::string classNames;
        for (const auto& entry : s.roster.classes()) {
            if (!gids.count(std::to_string(intOf(entry, "id")))) continue;
            classNames += (classNames.empty() ? "" : "、") + textOf(entry, "name");
        }
        json person = s.personWithId(role);
        s.schoolNotices.push_back({{"id", 9000 + s.nextId++},
                                   {"userId", role},
                                   {"userType", intOf(person, "type")},
                                   {"userName", textOf(person, "name")},
                                   {"dt", platform::Clock::nowMillis()},
                                   {"title", textOf(body, "title")},
                                   {"content", textOf(body, "content")},
                                   {"classNames", classNames},
                                   {"images", listOf(body, "images")},
                                   {"isdel", 0}});
        return noticeOk(Notices::kPublishNoticeCmd);
    });
    on(Notices::kDeleteNoticeCmd, [](NoticeState& s, int64_t, const json& body) {
        for (auto& notice : s.schoolNotices) {
            if (intOf(notice, "id") == intOf(body, "id")) notice["isdel"] = 1;
        }
        return noticeOk(Notices::kDeleteNoticeCmd);
    });
}

json* documentWithId(NoticeState& s, int64_t id) {
    for (auto& document : s.documents) {
        if (intOf(document, "id") == id) return &document;
    }
    return nullptr;
}

void serveDocuments(const NoticeServe& on) {
    on(Documents::kListCmd, [](NoticeState& s, int64_t, const json& body) {
        std::vector<std::pair<int64_t, json>> dated;
        for (const auto& document : s.documents) {
            json item = document;
            item.erase("classes");
            dated.emplace_back(intOf(document, "dt"), item);
        }
        return noticeOk(Documents::kListCmd,
                        {{"count", s.documents.size()},
                         {"items", pageOf(std::move(dated), intOf(body, "dt"), intOf(body, "size"))}});
    });
    on(Documents::kDetailsCmd, [](NoticeState& s, int64_t, const json& body) {
        const json* document = documentWithId(s, intOf(body, "id"));
        if (!document) return noticeFailure(Documents::kDetailsCmd, "文档不存在");
        json details = *document;
        details.erase("classes");
        details["items"] = json::array();
        for (const auto& entry : listOf(*document, "classes")) {
            details["items"].push_back({{"classId", intOf(entry, "classId")},
                                        {"className", textOf(entry, "className")},
                                        {"viewCount", listOf(entry, "viewers").size()},
                                        {"notViewCount", listOf(entry, "notViewers").size()},
                                        {"downloadCount", intOf(entry, "downloadCount")}});
        }
        return noticeOk(Documents::kDetailsCmd, details);
    });
    on(Documents::kViewedDetailsCmd, [](NoticeState& s, int64_t, const json& body) {
        const json* document = documentWithId(s, intOf(body, "id"));
        if (!document) return noticeFailure(Documents::kViewedDetailsCmd, "文档不存在");
        json viewed = {{"viewItems", json::array()}, {"notViewItems", json::array()}};
        for (const auto& entry : listOf(*document, "classes")) {
            if (intOf(entry, "classId") != intOf(body, "classId")) continue;
            for (const auto& [list, key] :
                 {std::pair{"viewers", "viewItems"}, std::pair{"notViewers", "notViewItems"}}) {
                for (int64_t id : idsOf(listOf(entry, list))) {
                    json person = s.personWithId(id);
                    viewed[key].push_back({{"userId", id},
                                           {"userType", intOf(person, "type")},
                                           {"username", textOf(person, "name")},
                                           {"userThumb", textOf(person, "avatarThumb")}});
                }
            }
        }
        return noticeOk(Documents::kViewedDetailsCmd, viewed);
    });
    on(Documents::kDeleteCmd, [](NoticeState& s, int64_t, const json& body) {
        json* document = documentWithId(s, intOf(body, "id"));
        if (!document) return noticeFailure(Documents::kDeleteCmd, "文档不存在");
        (*document)["status"] = documentStatus::kDeleted;
        return noticeOk(Documents::kDeleteCmd);
    });
    on(Documents::kInteractionCmd, [](NoticeState& s, int64_t, const json& body) {
        json* document = documentWithId(s, intOf(body, "id"));
        if (!document) return noticeFailure(Documents::kInteractionCmd, "文档不存在");
        const char* counter = intOf(body, "type") == 1 ? "viewCount" : "downloadCount";
        (*document)[counter] = intOf(*document, counter) + 1;
        return noticeOk(Documents::kInteractionCmd);
    });
}

void serveVotes(const NoticeServe& on) {
    on(VoteModuleData::kListCmd, [](NoticeState& s, int64_t, const json& body) {
        std::vector<std::pair<int64_t, json>> dated;
        for (const auto& vote : s.votes) dated.emplace_back(intOf(vote, "dt"), vote);
        return noticeOk(VoteModuleData::kListCmd,
                        {{"items", pageOf(std::move(dated), intOf(body, "dt"), intOf(body, "size"))}});
    });
}

// ---- Reading the section ----

void loadSection(NoticeState& s, const json& section, int64_t now) {
    auto at = [now](const json& entry) { return now - intOf(entry, "minutesAgo") * kMinute; };
    s.signs = listOf(section, "signs");
    for (const auto& entry : listOf(section, "notifications")) {
        SampleNotification n;
        n.msgId = textOf(entry, "msgId");
        n.from = intOf(entry, "from");
        n.to = idsOf(listOf(entry, "to"));
        n.dt = at(entry);
        n.confirmed = idsOf(listOf(entry, "confirmedBy"));
        n.fields = {{"title", textOf(entry, "title")},
                    {"content", textOf(entry, "content")},
                    {"important", intOf(entry, "important")},
                    {"notiType", intOf(entry, "notiType")},
                    {"images", s.withAddresses(listOf(entry, "images"))},
                    {"audios", json::array()}};
        for (const auto& reply : listOf(entry, "replies")) {
            n.replies.push_back(
                {.id = s.nextId++, .from = intOf(reply, "from"), .content = textOf(reply, "content"), .dt = at(reply)});
        }
        if (!n.msgId.empty()) s.notifications.push_back(std::move(n));
    }
    for (const auto& entry : listOf(section, "schoolNotices")) {
        json person = s.personWithId(intOf(entry, "from"));
        json notice = {{"id", intOf(entry, "id")},
                       {"userId", intOf(entry, "from")},
                       {"userType", intOf(person, "type")},
                       {"userName", textOf(person, "name")},
                       {"dt", at(entry)},
                       {"title", textOf(entry, "title")},
                       {"content", textOf(entry, "content")},
                       {"classNames", textOf(entry, "classNames")},
                       {"images", s.withAddresses(listOf(entry, "images"))},
                       {"isdel", 0}};
        if (entry.contains("file") && entry["file"].is_object()) {
            json file = entry["file"];
            file["url"] = s.baseUrl + textOf(file, "url");
            file["uploader"] = textOf(person, "name");
            file["uploaderId"] = intOf(entry, "from");
            file["uploadDateTime"] = at(entry);
            notice["file"] = file;
        }
        s.schoolNotices.push_back(std::move(notice));
    }
    for (const auto& entry : listOf(section, "documents")) {
        json document = entry;
        document.erase("minutesAgo");
        document.erase("from");
        document["dt"] = at(entry);
        document["uploaderId"] = intOf(entry, "from");
        document["uploader"] = s.nameOf(intOf(entry, "from"));
        document["url"] = s.baseUrl + textOf(entry, "url");
        for (auto& each : document["classes"]) {
            for (const auto& known : s.roster.classes()) {
                if (intOf(known, "id") == intOf(each, "classId")) each["className"] = textOf(known, "name");
            }
        }
        s.documents.push_back(std::move(document));
    }
    for (const auto& entry : listOf(section, "votes")) {
        json person = s.personWithId(intOf(entry, "from"));
        s.votes.push_back({{"id", intOf(entry, "id")},
                           {"count", intOf(entry, "count")},
                           {"createdType", intOf(person, "type")},
                           {"status", intOf(entry, "status")},
                           {"voted", false},
                           {"created", textOf(person, "name")},
                           {"createdThumb", textOf(person, "avatarThumb")},
                           {"dt", at(entry)},
                           {"title", textOf(entry, "title")},
                           {"url", s.baseUrl + textOf(entry, "page")}});
    }
}

// Every picture path of the section, drawn in a colour of its own.
std::set<std::string> picturePathsOf(const json& section) {
    std::set<std::string> paths;
    for (const char* list : {"notifications", "schoolNotices"}) {
        for (const auto& entry : listOf(section, list)) {
            for (const auto& image : listOf(entry, "images")) {
                for (const char* key : {"thumb", "original"}) {
                    if (!textOf(image, key).empty()) paths.insert(textOf(image, key));
                }
            }
        }
    }
    return paths;
}

// The paths of the notices' files and of the documents.
std::set<std::string> filePathsOf(const json& section) {
    std::set<std::string> paths;
    for (const auto& entry : listOf(section, "schoolNotices")) {
        if (entry.contains("file") && !textOf(entry["file"], "url").empty()) paths.insert(textOf(entry["file"], "url"));
    }
    for (const auto& entry : listOf(section, "documents")) {
        if (!textOf(entry, "url").empty()) paths.insert(textOf(entry, "url"));
    }
    return paths;
}

}  // namespace

void serveSampleNotices(TestBackend& backend, const json& section, const SampleRoster& roster) {
    auto state = std::make_shared<NoticeState>();
    state->roster = roster;
    state->baseUrl = backend.baseUrl();
    loadSection(*state, section.is_object() ? section : json::object(), platform::Clock::nowMillis());

    int hue = 0;
    for (const auto& path : picturePathsOf(section)) {
        auto picture = solidImage({160, 120}, platform::ui::Color::withHSB((hue++ % 12) / 12.0, 0.35, 0.9));
        backend.serveFile(path, picture->pngData(), "image/png");
    }

    for (const auto& path : filePathsOf(section)) {
        backend.serveFile(path, "示例学校的文件：" + path + "\n", "application/octet-stream");
    }

    auto on = [&backend, state](const std::string& module, int64_t cmd, NoticeHandler handler) {
        backend.onRequest(commandRoute(module, cmd), [state, cmd, handler](const RecordedRequest& request) {
            const json role = state->roster.callerRole(request);
            if (!role.is_object()) {
                return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, cmd).dump()};
            }
            static const json kNoBody = json::object();
            const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
            std::lock_guard<std::mutex> lock(state->mutex);
            return handler(*state, intOf(role, "userId"), body);
        });
    };
    auto inModule = [&on](const std::string& module) {
        return [&on, module](int64_t cmd, NoticeHandler handler) { on(module, cmd, std::move(handler)); };
    };
    serveNotifications(inModule(DataConfig::GET_ANNOUNCEMENT_MODULE()));
    serveSchoolNotices(inModule(DataConfig::GET_ANNOUNCEMENT_MODULE()));
    serveDocuments(inModule(DataConfig::GET_DOCUMENT_MODULE()));
    serveVotes(inModule(DataConfig::GET_VOTE_MODULE()));
}

}  // namespace quv::test
