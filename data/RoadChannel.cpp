/*
 * Keeps one process-wide slot for the provider and asks it afresh on each read, so no channel
 * number is cached here.
 */
#include "data/RoadChannel.h"

#include <memory>

#include "platform/foundation/SharedInstances.h"

namespace quv {
namespace {

platform::InstalledSlot<const RoadChannel::Provider>& installedProvider() {
    static platform::InstalledSlot<const RoadChannel::Provider> slot;
    return slot;
}

}  // namespace

int64_t RoadChannel::downloadChannelType() {
    // This reference keeps the provider alive through the call, even if another thread replaces it
    // meanwhile.
    std::shared_ptr<const Provider> provider = installedProvider().get();
    return provider && *provider ? (*provider)() : 0;
}

void RoadChannel::install(Provider provider) {
    installedProvider().install(provider ? std::make_shared<const Provider>(std::move(provider)) : nullptr);
}

}  // namespace quv
