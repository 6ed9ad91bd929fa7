#include "platform/foundation/OutboundGuard.h"

#include <memory>
#include <mutex>

namespace platform::outbound {
namespace {

std::mutex& checkMutex() {
    static std::mutex m;
    return m;
}

// Copied out under the lock, asked outside it: a check may take its time.
std::shared_ptr<const Check>& installed() {
    static std::shared_ptr<const Check> check;
    return check;
}

}  // namespace

void install(Check check) {
    auto made = check ? std::make_shared<const Check>(std::move(check)) : nullptr;
    std::lock_guard<std::mutex> lock(checkMutex());
    installed() = std::move(made);
}

bool mayReach(const std::string& address) {
    std::shared_ptr<const Check> check;
    {
        std::lock_guard<std::mutex> lock(checkMutex());
        check = installed();
    }
    return !check || (*check)(address);
}

}  // namespace platform::outbound
