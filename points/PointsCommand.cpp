/*
 * Sends one points command and reports its end even when neither reply block runs. send hands
 * sendParams two blocks that share one SilentEnd, and whichever runs marks it answered. If both
 * are let go unanswered, its destructor posts ended to the main queue.
 */
#include "points/PointsCommand.h"

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Dispatch.h"

namespace quv::PointsCommand {

namespace {

// Shared by the command's two blocks: when the road lets go of both without
// having run either, the command ended in silence.
class SilentEnd {
public:
    explicit SilentEnd(std::function<void()> ended) : ended_(std::move(ended)) {}
    ~SilentEnd() {
        if (answered_ || !ended_) return;
        // Posted because this destructor runs on whichever thread drops the last block; ended_ is
        // moved out since the object is gone by the time the call runs.
        platform::dispatch::main().async(std::move(ended_));
    }
    // A copy would have a destructor of its own and could run ended twice.
    SilentEnd(const SilentEnd&) = delete;
    SilentEnd& operator=(const SilentEnd&) = delete;
    void answered() { answered_ = true; }

private:
    std::atomic<bool> answered_{false};
    std::function<void()> ended_;
};

}  // namespace

void send(int64_t cmd, const nlohmann::json& fields, ReplyBlock success, FailureBlock failure,
          std::function<void()> ended) {
    // Anything but an object, null included, becomes an empty one, so the common parameters have
    // keys to join.
    nlohmann::json params = fields.is_object() ? fields : nlohmann::json::object();
    NetworkHelper::insertUserInfoToDictionary(params, cmd);
    auto end = std::make_shared<SilentEnd>(std::move(ended));
    request::sendParams<nlohmann::json>(
        DataConfig::GET_CENTS_MODULE(), params,
        [](const nlohmann::json& reply) -> std::optional<nlohmann::json> { return reply; },
        [end, success = std::move(success)](const nlohmann::json& reply) {
            end->answered();
            if (success) success(reply);
        },
        [end, failure = std::move(failure)](const std::string& text, int64_t code) {
            end->answered();
            if (failure) failure(text, code);
        });
}

}  // namespace quv::PointsCommand
