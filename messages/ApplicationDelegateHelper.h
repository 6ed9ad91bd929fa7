#pragma once
// Turns command messages into commands: the message data posts every pulled
// message of send type 22 as "cn.nerbo.quv.MessageSendTypeFunctionCmd"
// (object: the message model); once registered, this helper runs the
// command the factory makes of it while somebody is signed in.
#include <memory>

namespace platform {
struct Notification;
}

namespace quv {

class MessageCmd;

class ApplicationDelegateHelper {
public:
    ApplicationDelegateHelper() = delete;

    static constexpr const char* kFunctionCmdNotification = "cn.nerbo.quv.MessageSendTypeFunctionCmd";

    // Observes the command notification (any sender) on the default centre
    // for the rest of the process.
    static void registerNotify();
    // Handles one notification; returns the command it ran (nullptr when
    // nobody is signed in, the object is no message model, or the message
    // is no known command).
    static std::shared_ptr<MessageCmd> functionCmd(const platform::Notification& notification);
};

}  // namespace quv
