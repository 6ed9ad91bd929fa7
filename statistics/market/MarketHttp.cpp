#include "statistics/market/MarketHttp.h"

#include <future>
#include <memory>

namespace quv {

MarketReply sendAndWait(HttpRequestSettings settings) {
    // Only the completion holds the promise: a transfer that ends without
    // completion breaks it, which reads as no answer.
    auto answered = std::make_shared<std::promise<MarketReply>>();
    std::future<MarketReply> reply = answered->get_future();
    HttpTransport::shared()->start(std::move(settings), [answered](const HttpResponse& response) {
        answered->set_value({response.status, response.body});
    });
    answered.reset();
    try {
        return reply.get();
    } catch (const std::future_error&) {
        return {};
    }
}

}  // namespace quv
