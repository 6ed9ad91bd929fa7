/*
 * Hands each call to the client installed at that moment. The pointer is copied under the mutex
 * and used after the lock is released, so a client may call back in here without a deadlock.
 */
#include "messages/MessageManager.h"

#include "platform/foundation/SharedInstances.h"

namespace quv {

std::shared_ptr<MessageManager> MessageManager::sharedMessageManager() {
    static platform::SharedSlot<MessageManager> slot;
    return slot.get();
}

std::shared_ptr<MqttMessageClient> MessageManager::mqttMessageManage() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return client_;
}

std::shared_ptr<MqttMessageClient> MessageManager::installClient(std::shared_ptr<MqttMessageClient> client) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The previous client leaves as the return value, so its last reference is not dropped while
    // the mutex is held.
    return std::exchange(client_, std::move(client));
}

bool MessageManager::mqttSDKConnectSevertStatus() const {
    auto client = mqttMessageManage();
    return client && client->mqttSDKConnectSevertStatus();
}

void MessageManager::disconnectToServer() {
    if (auto client = mqttMessageManage()) client->disconnectToServer();
}

void MessageManager::getMqttLoginInfo() {
    if (auto client = mqttMessageManage()) client->getMqttLoginInfo();
}

}  // namespace quv
