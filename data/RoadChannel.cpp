#include "data/RoadChannel.h"

#include <memory>
#include <mutex>

#include "platform/foundation/SharedInstances.h"

namespace quv {
namespace {

std::mutex& providerMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<const RoadChannel::Provider>& installedProvider() {
    static std::shared_ptr<const RoadChannel::Provider> provider;
    return provider;
}

void registerReset() {
    static std::once_flag once;
    std::call_once(once, [] { platform::SharedInstances::registerReset([] { RoadChannel::install(nullptr); }); });
}

}  // namespace

int64_t RoadChannel::downloadChannelType() {
    std::shared_ptr<const Provider> provider;
    {
        std::lock_guard<std::mutex> lock(providerMutex());
        provider = installedProvider();
    }
    return provider && *provider ? (*provider)() : 0;
}

void RoadChannel::install(Provider provider) {
    registerReset();
    auto installed = provider ? std::make_shared<const Provider>(std::move(provider)) : nullptr;
    std::lock_guard<std::mutex> lock(providerMutex());
    installedProvider() = std::move(installed);
}

}  // namespace quv
