/*
 * Answers the client's message, public-account and upload requests in tests from one shared,
 * mutex-guarded state. The constructor registers a handler per command with the back end, while
 * upload handlers are added only by serveUploads. Test code changes the state through the setters,
 * and a handler reads it when its request arrives, so a setter must run before the request it is
 * meant to affect.
 */
#include "tests/support/MessageServer.h"

#include "data/DataConfig.h"
#include "tests/support/ServerEnvelope.h"

namespace quv::test {

using nlohmann::json;

namespace {

// Replies, lists and delays are keyed by these numbers alone, without the module, so a number must
// stay unique across both modules.
constexpr int64_t kPull = 10011;
constexpr int64_t kMultiSend = 10012;
constexpr int64_t kSend = 10013;
constexpr int64_t kPublicList = 10018;
constexpr int64_t kRecentPublic = 10019;

}  // namespace

// Held by shared_ptr in the server and in each handler. Whatever changes after construction is
// touched under the mutex; base is set before the first handler is registered.
struct MessageServer::State {
    std::mutex mutex;
    std::deque<json> queued;
    int64_t serverTime = 1'700'000'100'000;
    int64_t nextId = 1;
    std::map<int64_t, std::deque<json>> nextReplies;
    std::map<int64_t, json> lists;
    std::map<int64_t, std::chrono::milliseconds> delays;
    bool failPictures = false;
    bool failVoices = false;
    int64_t uploads = 0;
    std::string base;

    // Lays the body's keys over a state 1 envelope, so a body with its own "state" wins. Reads
    // delays, so the caller must already hold the mutex.
    Reply answer(int64_t cmd, json body) {
        json plain = envelope(1, "", cmd);
        for (auto& [key, value] : body.items()) plain[key] = value;
        Reply reply{.body = plain.dump()};
        if (auto found = delays.find(cmd); found != delays.end()) reply.delay = found->second;
        return reply;
    }

    Reply respond(int64_t cmd) {
        std::lock_guard<std::mutex> lock(mutex);
        auto next = nextReplies.find(cmd);
        // A scripted reply goes out before the normal one is built: a scripted pull leaves the
        // queued items in place, and a scripted send uses up no id. The deque stays in the map
        // once drained, hence the empty check.
        if (next != nextReplies.end() && !next->second.empty()) {
            json body = next->second.front();
            next->second.pop_front();
            return answer(cmd, std::move(body));
        }
        switch (cmd) {
            case kPull: {
                json items = json::array();
                for (auto& each : queued) items.push_back(std::move(each));
                // The loop moved the items out and left empty shells, which the next pull would
                // deliver without this clear.
                queued.clear();
                json body = {{"items", items}};
                body["dt"] = serverTime;
                return answer(cmd, std::move(body));
            }
            case kSend:
            case kMultiSend: {
                // Both send commands share one counter: with the default time, the first send
                // gives "s1" and dt 1700000100001, a group message after it "s2" and
                // 1700000100002.
                int64_t n = nextId++;
                return answer(cmd, {{"msgId", "s" + std::to_string(n)}, {"dt", serverTime + n}});
            }
            default: {
                auto list = lists.find(cmd);
                // The list is copied, not taken, so it answers each later request too; a command
                // with no list set gets an empty array.
                return answer(cmd, {{"items", list == lists.end() ? json::array() : list->second}});
            }
        }
    }
};

MessageServer::MessageServer(TestBackend& backend) : backend_(backend), state_(std::make_shared<State>()) {
    state_->base = backend.baseUrl();
    for (int64_t cmd : {kPull, kMultiSend, kSend}) {
        // The handler captures the state, not the server, so it stays valid if the server is
        // destroyed before the back end.
        backend_.onRequest(commandRoute(DataConfig::GET_MSG_MODULE(), cmd),
                           [state = state_, cmd](const RecordedRequest&) { return state->respond(cmd); });
    }
    for (int64_t cmd : {kPublicList, kRecentPublic}) {
        backend_.onRequest(commandRoute(DataConfig::GET_PUBLIC_MODULE(), cmd),
                           [state = state_, cmd](const RecordedRequest&) { return state->respond(cmd); });
    }
}

json MessageServer::item(const PulledItem& i) {
    json item = {{"msgId", i.msgId},
                 {"senderId", i.senderId},
                 {"senderType", i.senderType},
                 {"senderName", i.senderName},
                 {"senderThumb", i.senderThumb},
                 {"receiverId", i.receiverId},
                 {"receiverType", i.receiverType},
                 {"groupId", i.groupId},
                 {"groupName", i.groupName},
                 {"groupType", i.groupType},
                 {"groupThumb", ""},
                 {"messageType", i.messageType},
                 {"sendType", i.sendType},
                 {"subSendType", i.subSendType},
                 {"title", ""},
                 {"tid", i.tid},
                 {"dt", i.dt},
                 {"images", i.images},
                 {"audios", i.audios}};
    // An unset optional leaves its key out altogether instead of sending null.
    if (i.content) item["content"] = *i.content;
    if (i.url) item["url"] = *i.url;
    return item;
}

Route MessageServer::pullRoute() {
    return commandRoute(DataConfig::GET_MSG_MODULE(), kPull);
}
Route MessageServer::sendRoute() {
    return commandRoute(DataConfig::GET_MSG_MODULE(), kSend);
}
Route MessageServer::multiSendRoute() {
    return commandRoute(DataConfig::GET_MSG_MODULE(), kMultiSend);
}
Route MessageServer::publicListRoute() {
    return commandRoute(DataConfig::GET_PUBLIC_MODULE(), kPublicList);
}
Route MessageServer::recentPublicRoute() {
    return commandRoute(DataConfig::GET_PUBLIC_MODULE(), kRecentPublic);
}

std::string MessageServer::uploadPath(const std::string& area, int64_t roleId, int32_t roleType) {
    return DataConfig::GET_UPLOAD_PATH() + "msgpic/" + area + "/" + std::to_string(roleId) + "/" +
           std::to_string(roleType);
}

// The path is worked out once, here. Delays set with setDelay are not applied to uploads.
void MessageServer::serveUploads(const std::string& area, int64_t roleId, int32_t roleType) {
    backend_.onRequest(uploadPath(area, roleId, roleType), [state = state_](const RecordedRequest& request) {
        std::lock_guard<std::mutex> lock(state->mutex);
        // Only the first part decides: a type starting with "audio/" is a voice clip, and anything
        // else, even a request without parts, counts as a picture.
        bool voice = !request.parts.empty() && request.parts.front().contentType.rfind("audio/", 0) == 0;
        // Pictures, voices and refused uploads share this count: a picture, a refused voice and
        // another picture end in 1.jpg and 3.jpg.
        int64_t n = ++state->uploads;
        json body;
        if (voice ? state->failVoices : state->failPictures) {
            body = {{"state", 0}, {"msg", "upload refused"}};
        } else if (voice) {
            body = {{"state", 1}, {"url", state->base + "/voice/" + std::to_string(n) + ".amr"}};
        } else {
            body = {{"state", 1},
                    {"thumb", state->base + "/pic/" + std::to_string(n) + "-small.jpg"},
                    {"original", state->base + "/pic/" + std::to_string(n) + ".jpg"}};
        }
        return Reply{.contentType = "text/plain", .body = body.dump()};
    });
}

void MessageServer::queueItems(std::vector<json> items) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    for (auto& each : items) state_->queued.push_back(std::move(each));
}

void MessageServer::setServerTime(int64_t millis) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->serverTime = millis;
}

void MessageServer::replyNext(int64_t cmd, json body) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->nextReplies[cmd].push_back(std::move(body));
}

// Has no effect for the pull and send commands, which never look at lists.
void MessageServer::setList(int64_t cmd, json items) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->lists[cmd] = std::move(items);
}

void MessageServer::failPictures(bool fail) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->failPictures = fail;
}

void MessageServer::failVoices(bool fail) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->failVoices = fail;
}

void MessageServer::setDelay(int64_t cmd, std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->delays[cmd] = delay;
}

// Reads the back end's own record, and skips requests that carry no JSON body.
std::vector<json> MessageServer::bodies(int64_t cmd) const {
    std::vector<json> found;
    for (const auto& request : backend_.requests()) {
        if (request.cmd == cmd && request.json) found.push_back(*request.json);
    }
    return found;
}

}  // namespace quv::test
