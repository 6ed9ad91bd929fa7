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
std::shared_ptr<const Check>& current() {
    static std::shared_ptr<const Check> check;
    return check;
}

std::shared_ptr<const Check> copied() {
    std::lock_guard<std::mutex> lock(checkMutex());
    return current();
}

}  // namespace

void install(Check check) {
    auto made = check ? std::make_shared<const Check>(std::move(check)) : nullptr;
    std::lock_guard<std::mutex> lock(checkMutex());
    current() = std::move(made);
}

Check installed() {
    auto check = copied();
    return check ? *check : Check();
}

bool mayReach(const std::string& address) {
    auto check = copied();
    return !check || (*check)(address);
}

}  // namespace platform::outbound
