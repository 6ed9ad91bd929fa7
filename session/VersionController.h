#pragma once
// Reacting to the client's own updates: a running version newer than the
// one recorded drops the local session at launch, and two once-per-edition
// actions are kept by counters in the user defaults.
#include <functional>
#include <string>

namespace quv {

class VersionController {
public:
    VersionController() = delete;

    static constexpr const char* kPreVersionKey = "preVersion";

    // Compares the running version with the recorded one, component by
    // component as integers (a missing component is 0, a non-numeric one
    // reads as its leading number). Answers whether the running version is
    // newer; a newer or an older running version is recorded.
    static bool isUpgradeByAppVersion();
    // Runs the local logout when isUpgradeByAppVersion answers YES.
    static void requireReloginIfUpdated();
    // Calls the block once per edition (then clears the image cache the
    // first time); answers whether the block's turn came.
    static bool manualUpdateAppWithSameVersion(const std::function<void()>& block);
    // Clears the web-image disk cache once per edition; answers whether it ran.
    static bool clearAllImageCache();

    // -1, 0 or 1 as version text a is older than, equal to or newer than b.
    static int compareVersions(const std::string& a, const std::string& b);
    static std::string preManualVersionKey();
    static std::string clearAllImageCacheKey();
};

}  // namespace quv
