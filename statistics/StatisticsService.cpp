#include "statistics/StatisticsService.h"

#include "platform/foundation/SharedInstances.h"

namespace quv {

std::shared_ptr<StatisticsService> StatisticsService::sharedStatisticsService() {
    static platform::SharedSlot<StatisticsService> slot;
    return slot.get();
}

}  // namespace quv
