/*
 * Turns single flags posted into an area into one yes-or-no state for the area's block. Posts and
 * registrations share a serial queue that fixes their order, while the mutex lets other threads
 * read the state directly. Blocks are called on the main queue, outside the lock.
 */
#include "helpers/RedNotifyManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

std::shared_ptr<RedNotifyManager> RedNotifyManager::sharedRedNotifyManager() {
    static platform::SharedSlot<RedNotifyManager> slot;
    return slot.get();
}

RedNotifyManager::RedNotifyManager() : messageQueue_(platform::dispatch::serial("cn.quvnerbo.com.RedNotifyManager")) {
    // Indexing creates the empty area. The other methods look areas up without inserting, so the
    // set stays as built here.
    areaDictory_[kCampusNotifyKey];
    areaDictory_[kFocusKey];
}

// The block and key can be captured by reference because sync returns only after the lambda ran.
// For the same reason this must not be called from messageQueue_ itself.
void RedNotifyManager::registerCallbackWithAreaKey(const std::string& areaKey, AreaBlock block) {
    if (!block) return;
    // Through the queue, so a registration lands between posts, never inside one.
    messageQueue_->sync([this, &areaKey, &block] {
        std::lock_guard<std::mutex> lock(mutex_);
        if (areaDictory_.count(areaKey) == 0) return;
        blockDictory_[areaKey] = std::move(block);
    });
}

void RedNotifyManager::postNotifyWithAreaKey(const std::string& areaKey, const std::string& notifyKey, bool isShow) {
    // The post keeps the manager alive until it ran.
    messageQueue_->async([this, self = shared_from_this(), areaKey, notifyKey, isShow] {
        AreaBlock block;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto area = areaDictory_.find(areaKey);
            if (area == areaDictory_.end()) return;
            area->second[notifyKey] = isShow;
            auto registered = blockDictory_.find(areaKey);
            // The flag is already recorded, but a block registered later hears nothing until the
            // next post.
            if (registered == blockDictory_.end()) return;
            // Copied so that the lock can end here; isShowRedWithAreaKey takes the same
            // non-recursive mutex.
            block = registered->second;
        }
        bool show = isShowRedWithAreaKey(areaKey);
        platform::dispatch::main().async([block, show] { block(show); });
    });
}

bool RedNotifyManager::isShowRedWithAreaKey(const std::string& areaKey) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto area = areaDictory_.find(areaKey);
    if (area == areaDictory_.end()) return false;
    for (const auto& [notifyKey, shown] : area->second) {
        if (shown) return true;
    }
    return false;
}

}  // namespace quv
