// What the message services do at the session's moments: the instant-
// messaging client lets go before another role (or nobody) becomes current
// and asks for its login data once a role settled, the partner site's timer
// starts with a role, and every poll tick sends the message messagesPull.
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "messages/MessageManager.h"
#include "messages/MessageReqService.h"
#include "messages/MsgModuleData.h"
#include "session/SessionEvents.h"

namespace quv {

namespace {

// Before another role becomes current, in the editions that use the client,
// when it reports a connection.
void messagesDisconnectWhenConnected(const SessionEvent&) {
    auto manager = MessageManager::sharedMessageManager();
    if (QuvGlobal::sharedQuvGlobal()->isNeedToUseMQTTIM() && manager->mqttSDKConnectSevertStatus()) {
        manager->disconnectToServer();
    }
}

void messagesStartServices(const SessionEvent& event) {
    if (QuvGlobal::sharedQuvGlobal()->isNeedToUseMQTTIM() && event.role && !event.role->isOnlyAccountId()) {
        MessageManager::sharedMessageManager()->getMqttLoginInfo();
    }
    MessageReqService::sharedMessageReqService()->getQojMessagesByTimer();
}

void messagesPull(const SessionEvent& event) {
    auto answered = event.answered;
    MsgModuleData::requestMsg(
        nullptr, [answered](const nlohmann::json&) { answered(true); },
        [answered](const std::string&, int64_t) { answered(false); });
}

}  // namespace

QUV_SESSION_HOOK(messagesDisconnectWhenLeaving, {.moment = SessionMoment::RoleChanged,
                                                 .stage = RoleStage::Leaving,
                                                 .order = 200,
                                                 .name = "messages: disconnect the instant-messaging client",
                                                 .run = messagesDisconnectWhenConnected})
QUV_SESSION_HOOK(messagesStartServices, {.moment = SessionMoment::RoleChanged,
                                         .stage = RoleStage::Settling,
                                         .order = 300,
                                         .name = "messages: instant-messaging login data and the partner timer",
                                         .run = messagesStartServices})
QUV_SESSION_HOOK(messagesDisconnectAtSignOut,
                 {.moment = SessionMoment::SignedOut,
                  .order = 200,
                  .name = "messages: disconnect the instant-messaging client",
                  .run = [](const SessionEvent&) { MessageManager::sharedMessageManager()->disconnectToServer(); }})
QUV_SESSION_HOOK(messagesPull, {.moment = SessionMoment::PollTick,
                                .order = 100,
                                .name = "messages: messagesPull new messages",
                                .run = messagesPull})

}  // namespace quv
