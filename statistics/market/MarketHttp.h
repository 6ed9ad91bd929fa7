#pragma once
// One HTTP request of the market statistics library, sent and waited for on
// the calling thread (its time-out runs on the process clock).
#include <string>

#include "data/HttpTransport.h"

namespace quv {

struct MarketReply {
    long status = 0;  // 0: no answer
    std::string body;
};

MarketReply sendAndWait(HttpRequestSettings settings);

}  // namespace quv
