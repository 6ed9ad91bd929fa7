#pragma once
// The system's text-message composer, as a screen: the recipients and the
// body it was given, and a send and a cancel button that end it with a
// result to its delegate (which dismisses it). On this machine nothing is
// sent: the composer records what it would have sent.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform {

class MessageComposeViewController;

enum class MessageComposeResult { Cancelled, Sent, Failed };

class MessageComposeDelegate {
public:
    virtual ~MessageComposeDelegate() = default;
    virtual void messageComposeDidFinish(MessageComposeViewController& /*composer*/, MessageComposeResult /*result*/) {}
};

class MessageComposeViewController : public ui::ViewController {
public:
    // Whether this device can send text messages: the application can open "sms:".
    static bool canSendText();

    std::vector<std::string> recipients;
    std::string body;
    std::weak_ptr<MessageComposeDelegate> messageComposeDelegate;

    // Ends the composer as the person's tap would.
    void finish(MessageComposeResult result);
    // What was sent, over every composer of the process (reset between tests).
    struct Sent {
        std::vector<std::string> recipients;
        std::string body;
    };
    static std::vector<Sent> sentMessages();

    void loadView() override;
};

}  // namespace platform
