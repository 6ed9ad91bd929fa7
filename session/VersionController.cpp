#include "session/VersionController.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "data/DataDefault.h"
#include "platform/devices/ImageCache.h"
#include "platform/foundation/Bundle.h"
#include "session/UserModuleData.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

namespace {

std::vector<int64_t> componentsOf(const std::string& version) {
    std::vector<int64_t> components;
    size_t begin = 0;
    for (;;) {
        size_t dot = version.find('.', begin);
        std::string part = version.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
        components.push_back(JsonValue::longLongValue(nlohmann::json(part)));
        if (dot == std::string::npos) break;
        begin = dot + 1;
    }
    return components;
}

}  // namespace

int VersionController::compareVersions(const std::string& a, const std::string& b) {
    std::vector<int64_t> left = componentsOf(a);
    std::vector<int64_t> right = componentsOf(b);
    size_t n = std::max(left.size(), right.size());
    for (size_t i = 0; i < n; ++i) {
        int64_t l = i < left.size() ? left[i] : 0;
        int64_t r = i < right.size() ? right[i] : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

std::string VersionController::preManualVersionKey() {
    return "cn.nerbo.quv.preManualVersion_" + platform::Bundle::main().bundleName();
}

std::string VersionController::clearAllImageCacheKey() {
    return "cn.nerbo.quv.clearAllImageCache_" + platform::Bundle::main().bundleName();
}

bool VersionController::isUpgradeByAppVersion() {
    const std::string running = platform::Bundle::main().shortVersion();
    auto recorded = DataDefault::stringForKey(kPreVersionKey, false);
    if (!recorded || recorded->empty()) {
        DataDefault::setString(running, kPreVersionKey, false);
        return true;
    }
    int order = compareVersions(running, *recorded);
    // An older running version is recorded too, so the next real update is
    // measured against it; only a newer one is an upgrade.
    if (order != 0) DataDefault::setString(running, kPreVersionKey, false);
    return order > 0;
}

void VersionController::requireReloginIfUpdated() {
    if (isUpgradeByAppVersion()) UserModuleData::logoutLocalAccount();
}

bool VersionController::manualUpdateAppWithSameVersion(const std::function<void()>& block) {
    const std::string key = preManualVersionKey();
    int64_t number = DataDefault::integerForKey(key, false);
    bool turn = number < 10;
    if (number <= 9) {
        DataDefault::setInteger(10, key, false);
        if (block) block();
    }
    clearAllImageCache();
    return turn;
}

bool VersionController::clearAllImageCache() {
    const std::string key = clearAllImageCacheKey();
    if (DataDefault::integerForKey(key, false) > 0) return false;
    DataDefault::setInteger(1, key, false);
    platform::ImageCache::sharedImageCache()->clearDisk();
    return true;
}

}  // namespace quv
