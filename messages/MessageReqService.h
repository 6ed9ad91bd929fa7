#pragma once
// The partner learning site's messages, polled only in "QuvKesmar": a
// repeating 10-second timer on the main run loop, fired at once, asks the
// partner site ("PartnerShareHostURL") for
//   {"items": [{"msgId", "title", "content", "url", "dt", "isReaded"}], "pushTime": ms}
// and keeps the items in "QojMessageTable" (fenced to the role that asked),
// posts "Qoj_Unread_Message_Notify_key" with YES when any is unread, and
// raises the study hub's red dot when the push time is newer than the one
// stored for the role. Message addresses are kept as text; nothing here
// opens them.
#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>

#include "data/BaseRequest.h"

namespace platform {
class Timer;
}

namespace quv {

class MessageReqService : public BaseRequest, public std::enable_shared_from_this<MessageReqService> {
public:
    static constexpr std::chrono::seconds kInterval{10};
    static constexpr const char* kUnreadNotification = "Qoj_Unread_Message_Notify_key";
    // Role-private user defaults: the newest push time seen (ms) and the
    // flag that the site has newer posts.
    static constexpr const char* kPushTimeKey = "cn.nerbo.qoj.push_time_key";
    static constexpr const char* kPullMessageKey = "cn.nerbo.qoj.pull_message_key";

    static std::shared_ptr<MessageReqService> sharedMessageReqService();
    MessageReqService() = default;
    ~MessageReqService() override;

    // (Re)starts the timer in "QuvKesmar"; nothing in other editions.
    void getQojMessagesByTimer();
    // A reply's push time newer than the role's stored one: stored, the
    // flag set and the red dot raised.
    void requestNewestPushTimeCallback(const nlohmann::json& reply);

    // The running timer, or nullptr.
    std::shared_ptr<platform::Timer> timer() const;

private:
    void requestQojMessages();

    mutable std::mutex mutex_;
    std::shared_ptr<platform::Timer> timer_;
};

}  // namespace quv
