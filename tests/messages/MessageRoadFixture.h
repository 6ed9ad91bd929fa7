/*
 * Puts a loopback server behind the message code and keeps a list of the notifications it posts.
 * SetUp points the app at the server before the base class signs a role in, and registers its
 * observers last, so nothing posted during sign-in gets into the list. TearDown removes the
 * observers first, waits for running work, and then lets the base class put the address book back.
 */
#pragma once
// Message-data tests over the road: the message store's two roles and
// in-memory address book, plus the loopback back end speaking the edition's
// envelope with the message server on it, the road's prompts recorded and
// the message events recorded in order.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/AttachmentModels.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/messages/MessageStoreFixture.h"
#include "tests/support/MessageServer.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// One message event as an observer heard it.
struct HeardEvent {
    std::string name;
    std::shared_ptr<MessageInfo> message;
    // Taken from the notification itself, so two events about the same message object can differ
    // here.
    bool resend = false;
    bool onMain = false;
    std::any object;
};

class MessageRoadTest : public MessageStoreTest {
protected:
    void SetUp() override {
        platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
        speakServerEnvelope(backend);
        prompts = RecordingPrompts::install();
        MessageStoreTest::SetUp();
        server.serveUploads("tz", kRoleA, chatType::kParent);
        for (const char* name :
             {MsgModuleData::kSendingMsgNotification, MsgModuleData::kSendedMsgNotification,
              MsgModuleData::kSendFailMsgNotification, MsgModuleData::kGroupSendedMsgNotification,
              MsgModuleData::kGroupSendFailMsgNotification, MsgModuleData::kNewMultiSendingGroupNotification,
              MsgModuleData::kReceivedNewMsgNotification, "cn.nerbo.quv.groupSendingMsg"}) {
            // Passing this as the observer lets the single removeObserver call in TearDown drop
            // all the registrations.
            platform::NotificationCenter::defaultCenter()->addObserver(
                this, name, [this](const platform::Notification& n) {
                    HeardEvent event{.name = n.name,
                                     .resend = MsgModuleData::isResendMessage(n),
                                     .onMain = platform::RunLoop::isMainThread(),
                                     .object = n.object};
                    // The pointer form of any_cast gives null on another payload type instead of
                    // throwing, so such an event is still recorded, with a null message.
                    if (auto* message = std::any_cast<std::shared_ptr<MessageInfo>>(&n.object)) {
                        event.message = *message;
                    }
                    events.push_back(std::move(event));
                });
        }
    }
    void TearDown() override {
        // The callbacks capture this and write to events, so they have to be gone before the
        // members are destroyed.
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        WAIT_FOR(nothingUnderWay());
        MessageStoreTest::TearDown();
    }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto& event : events) names.push_back(event.name);
        return names;
    }
    TestBackend backend;
    // Built from backend, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    MessageServer server{backend};
    std::shared_ptr<RecordingPrompts> prompts;
    std::vector<HeardEvent> events;
};

}  // namespace quv::test
