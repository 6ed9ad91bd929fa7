#pragma once
// Red-dot flags of a few screen areas, kept in memory only. Data classes post
// a flag from any thread; the one block registered for an area hears, on the
// main queue, whether the area as a whole shows its dot (any flag set).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::dispatch {
class Queue;
}

namespace quv {

class RedNotifyManager : public std::enable_shared_from_this<RedNotifyManager> {
public:
    // The two areas (no other can be added) and the flags posted into them.
    static constexpr const char* kCampusNotifyKey = "cn.nerbo.kesmar.CampusNotifyKey";
    static constexpr const char* kCampusFunctionNotifyKey = "cn.nerbo.kesmar.CampusNotifyKey.function";
    static constexpr const char* kCampusToolsNotifyKey = "cn.nerbo.kesmar.CampusNotifyKey.tools";
    static constexpr const char* kFocusKey = "cn.nerbo.kesmar.FocusKey";
    static constexpr const char* kFocusNotifyKey = "cn.nerbo.kesmar.FocusKey.Focus";

    using AreaBlock = std::function<void(bool isShow)>;

    static std::shared_ptr<RedNotifyManager> sharedRedNotifyManager();

    RedNotifyManager();
    RedNotifyManager(const RedNotifyManager&) = delete;
    RedNotifyManager& operator=(const RedNotifyManager&) = delete;

    // Stores the area's one block (replacing an earlier one); ignored for a
    // missing block or an unknown area. Ordered with the posts.
    void registerCallbackWithAreaKey(const std::string& areaKey, AreaBlock block);
    // Later, on the manager's queue in posting order: records the flag and
    // tells the area's block the area's new state on the main queue. An
    // unknown area changes nothing.
    void postNotifyWithAreaKey(const std::string& areaKey, const std::string& notifyKey, bool isShow);
    // Whether any flag of the area is set (false for an unknown area).
    bool isShowRedWithAreaKey(const std::string& areaKey) const;

private:
    std::shared_ptr<platform::dispatch::Queue> messageQueue_;
    mutable std::mutex mutex_;  // guards the two tables
    std::map<std::string, std::map<std::string, bool>> areaDictory_;
    std::map<std::string, AreaBlock> blockDictory_;
};

}  // namespace quv
