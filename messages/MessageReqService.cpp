/*
 * Polls the partner site for messages in a single edition and stores them for the signed-in role.
 * A repeating timer on the main run loop sends the request; the reply is handled inside a role
 * fence, which stores the rows and then moves the saved push time on. That time goes out with the
 * next request, so it links one round to the next.
 */
#include "messages/MessageReqService.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "data/Edition.h"
#include "data/Model.h"
#include "data/ModelDates.h"
#include "helpers/RedNotifyManager.h"
#include "messages/MessageModels.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

std::shared_ptr<MessageReqService> MessageReqService::sharedMessageReqService() {
    static platform::SharedSlot<MessageReqService> slot;
    return slot.get();
}

MessageReqService::~MessageReqService() {
    if (timer_) timer_->invalidate();
}

std::shared_ptr<platform::Timer> MessageReqService::timer() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return timer_;
}

// May be called from any thread, since the timer is made and added on the main queue. The service
// must be owned by a shared_ptr, or the weak pointer is empty and nothing starts.
void MessageReqService::getQojMessagesByTimer() {
    if (!edition::is(edition::kKesmar)) return;
    std::weak_ptr<MessageReqService> weakSelf = weak_from_this();
    platform::dispatch::main().async([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        auto timer = platform::Timer::make(kInterval, true, [weakSelf](platform::Timer&) {
            if (auto service = weakSelf.lock()) service->requestQojMessages();
        });
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            // A repeated call replaces the running timer, so two never poll side by side.
            if (self->timer_) self->timer_->invalidate();
            self->timer_ = timer;
        }
        platform::RunLoop::main().addTimer(timer);
        // The timer first fires after a full interval, so the first request is sent by hand,
        // outside the lock.
        self->requestQojMessages();
    });
}

void MessageReqService::requestQojMessages() {
    const std::string url = DataConfig::getQojNetHostUrl();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (url.empty() || !role) return;
    nlohmann::json params = {{"userId", role->roleId},
                             {"userType", role->roleType},
                             {"pushTime", DataDefault::integerForKey(kPushTimeKey, true)}};
    // Taken along with the request: a fence made in the reply would stand for whichever role is
    // signed in by then.
    RoleFence fence = RoleFence::current();
    std::weak_ptr<MessageReqService> weakSelf = weak_from_this();
    getObjectWithcontentType(
        contentFlags::kNoEnvelope, url, params, nullptr,
        [weakSelf, fence](const nlohmann::json& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            bool anyUnread = false;
            bool current = fence.run([&] {
                // Missing or null "items" stores no rows, but the push time below is still looked
                // at.
                const nlohmann::json items = reply.contains("items") ? reply.at("items") : nlohmann::json();
                if (items.is_array()) {
                    auto imp = DBHelper::sharedDBHelper()->imp();
                    for (size_t i = 0; i < items.size(); ++i) {
                        const nlohmann::json& item = items.at(i);
                        if (!item.is_object()) continue;
                        auto row = modelFromDictionary<QojMessageTableRow>(item);
                        // A bad item is skipped alone and the rest are kept. An empty id is
                        // refused because msgId is the key column named at the insert.
                        if (!row || row->msgId.empty()) continue;
                        anyUnread = anyUnread || !row->isReaded;
                        imp->insertDataToTable("QojMessageTable", columnValuesOf(*row), {"msgId"}, true);
                    }
                }
                // Comes after the inserts, so the push time moves on only once this reply's rows
                // have been handed to the table.
                self->requestNewestPushTimeCallback(reply);
            });
            // Posted after the fence has returned, so observers do not run inside it.
            if (current && anyUnread) {
                platform::NotificationCenter::defaultCenter()->post(kUnreadNotification, true);
            }
        },
        nullptr);
}

void MessageReqService::requestNewestPushTimeCallback(const nlohmann::json& reply) {
    auto pushTime = reply.find("pushTime");
    if (pushTime == reply.end()) return;
    const auto pushed = ModelDates::dateFromMillis(*pushTime);
    if (!pushed) return;
    const int64_t newest = pushed->millisSince1970();
    // The time only moves forward. With 5000 saved, a reply of 5000 or 4000 ends here without a
    // red mark, while 5001 is saved, sets the pull flag and posts the mark.
    if (newest <= DataDefault::integerForKey(kPushTimeKey, true)) return;
    DataDefault::setInteger(newest, kPushTimeKey, true);
    DataDefault::setBool(true, kPullMessageKey, true);
    RedNotifyManager::sharedRedNotifyManager()->postNotifyWithAreaKey(RedNotifyManager::kFocusKey,
                                                                      RedNotifyManager::kFocusNotifyKey, true);
}

}  // namespace quv
