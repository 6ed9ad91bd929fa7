#pragma once
// Hands replies to the request road's reply path without a socket
// (NetworkHelper::receiveReply) and reads what the command's blocks heard.
// Shared by the replay tests and the fuzzing entry points.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/HttpTransport.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Outcome.h"

namespace quv::test {

// What one reply's blocks heard: the untyped results of the success block,
// or the failure's text and code.
using ReplyOutcome = Outcome<std::vector<std::any>>;

class ReplyProbe {
public:
    // By default the executor runs the background and main-thread steps at
    // once, so a reply ends within receive(); pass a NetworkHandle for the
    // queues a sent command uses.
    explicit ReplyProbe(std::shared_ptr<INetworkHandle> executor = std::make_shared<INetworkHandle>())
        : road_(std::make_shared<NetworkHelper>(std::make_shared<HttpTransport>(), std::move(executor))) {}

    // The reply to `cmd`, in the running edition, as its blocks hear it once
    // the queues are idle.
    std::shared_ptr<ReplyOutcome> receive(int64_t cmd, long status, const std::string& contentType, std::string body,
                                          const HandleBlock& handle) const {
        auto outcome = ReplyOutcome::make();
        road_->receiveReply(cmd, status, contentType, std::move(body), handle, outcome->success(), outcome->failure());
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
        return outcome;
    }

    NetworkHelper& road() const { return *road_; }

private:
    std::shared_ptr<NetworkHelper> road_;
};

}  // namespace quv::test
