#pragma once
// The message server of the tests, over the loopback back end: it answers
// the messages module and the public-account module in the formats the
// client decides on, and the message uploads.
//
//   TestBackend backend;             // speaking the edition's envelope
//   MessageServer server(backend);
//   server.queueItems({MessageServer::item({.msgId = "m1", .senderId = 5001})});
//   ... the pull stores m1; the next pull finds nothing ...
//
// - 10011 (pull): {"dt": the server time, "items": the queued items}; a
//   pull takes the queue (the next one finds it empty unless items are
//   queued again).
// - 10013 (send) and 10012 (group message): {"msgId": "s1", "s2", …, "dt":
//   the server time plus the number}; a reply set with replyNext(cmd, …)
//   answers the next one instead.
// - 10018 and 10019: {"items": what the test set}.
// - Uploads of type 1 ("msgpic" of the role): a picture answers
//   {"thumb", "original"}, a voice clip {"url"} (addresses on this back
//   end); failPictures/failVoices make them answer state 0.
// Every reply can be held or delayed on the virtual clock through the back
// end itself (TestBackend::hold, setDelay here).
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestBackend.h"

namespace quv::test {

// One pulled message, named field by field.
struct PulledItem {
    nlohmann::json msgId = "m1";  // a text or a number
    int64_t senderId = 5001;
    int32_t senderType = 1;
    std::string senderName = "王老师";
    std::string senderThumb;
    std::string receiverId = "7001";
    int32_t receiverType = 2;
    std::string groupId;
    std::string groupName;
    int32_t groupType = 0;
    uint64_t messageType = 1;
    int64_t sendType = 1;
    int64_t subSendType = 0;
    std::optional<std::string> content = "你好";
    std::optional<std::string> url;
    int64_t tid = 0;
    int64_t dt = 1'700'000'000'000;  // ms
    nlohmann::json images = nlohmann::json::array();
    nlohmann::json audios = nlohmann::json::array();
};

class MessageServer {
public:
    explicit MessageServer(TestBackend& backend);

    static nlohmann::json item(const PulledItem& item);

    // Routes of the running edition.
    static Route pullRoute();
    static Route sendRoute();
    static Route multiSendRoute();
    static Route publicListRoute();
    static Route recentPublicRoute();
    // The uploads of type 1 for a role ("msgpic" with area, id and type).
    static std::string uploadPath(const std::string& area, int64_t roleId, int32_t roleType);

    // Serves the uploads of a role.
    void serveUploads(const std::string& area, int64_t roleId, int32_t roleType);

    void queueItems(std::vector<nlohmann::json> items);
    // The "dt" of the replies (ms; the pull's reply carries it as it is).
    void setServerTime(int64_t millis);
    // The next reply to a command (plain body; "state" 1 added unless given).
    void replyNext(int64_t cmd, nlohmann::json body);
    void setList(int64_t cmd, nlohmann::json items);
    void failPictures(bool fail);
    void failVoices(bool fail);
    // Delays every reply of a command by this much on the process clock.
    void setDelay(int64_t cmd, std::chrono::milliseconds delay);

    // The request bodies received for a command, in order.
    std::vector<nlohmann::json> bodies(int64_t cmd) const;

private:
    struct State;
    TestBackend& backend_;
    std::shared_ptr<State> state_;
};

}  // namespace quv::test
