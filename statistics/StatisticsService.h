#pragma once
// The usage-statistics service, as far as the request road needs it: the
// download channel sent with every command.
#include <cstdint>
#include <memory>

namespace quv {

class StatisticsService {
public:
    static std::shared_ptr<StatisticsService> sharedStatisticsService();

    // The download channel the request road sends as "channel". Nothing in
    // this version sets the channel, so it stays 0.
    int64_t downloadChannelType() const { return downloadChannelType_; }

private:
    int64_t downloadChannelType_ = 0;
};

}  // namespace quv
