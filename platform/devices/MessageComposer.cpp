/*
 * Shows a message's recipients and body with a cancel and a send button, and ends by reporting a
 * result to a delegate. Both buttons lead to finish, which adds the message to a process-wide log
 * when the result is Sent and then calls the delegate. A mutex guards the log, which a reset hook
 * empties.
 */
#include "platform/devices/MessageComposer.h"

#include <mutex>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

struct SentLog {
    std::mutex mutex;
    std::vector<MessageComposeViewController::Sent> sent;
};

SentLog& sentLog() {
    static SentLog log;
    // This static's initializer runs once, on the first call, so the hook is registered a single
    // time.
    static const bool registered = [] {
        SharedInstances::registerReset([] {
            std::lock_guard<std::mutex> lock(sentLog().mutex);
            sentLog().sent.clear();
        });
        return true;
    }();
    (void)registered;
    return log;
}

}  // namespace

bool MessageComposeViewController::canSendText() {
    return ui::Application::shared()->canOpenURL("sms:");
}

std::vector<MessageComposeViewController::Sent> MessageComposeViewController::sentMessages() {
    std::lock_guard<std::mutex> lock(sentLog().mutex);
    return sentLog().sent;
}

void MessageComposeViewController::finish(MessageComposeResult result) {
    // Keeps the controller alive to the end of the call, since the delegate may drop the last
    // other reference to it.
    auto keep = sharedController();
    if (result == MessageComposeResult::Sent) {
        // The lock ends with this block, so the delegate can call sentMessages without a deadlock.
        std::lock_guard<std::mutex> lock(sentLog().mutex);
        sentLog().sent.push_back({recipients, body});
    }
    if (auto d = messageComposeDelegate.lock()) d->messageComposeDidFinish(*this, result);
}

void MessageComposeViewController::loadView() {
    const ui::Rect bounds = ui::Screen::main().bounds;
    auto root = ui::View::make<ui::View>(bounds);
    root->setBackgroundColor(ui::Color::white());
    std::string to;
    for (const auto& r : recipients) to += (to.empty() ? "" : ", ") + r;
    auto head = ui::View::make<ui::Label>(ui::Rect(16, 30, bounds.width() - 32, 24));
    head->setText("收件人: " + to);
    root->addSubview(head);
    auto text = ui::View::make<ui::Label>(ui::Rect(16, 64, bounds.width() - 32, 200));
    text->setNumberOfLines(0);
    text->setText(body);
    root->addSubview(text);
    // The view owns the buttons and their actions; a strong reference here would keep the
    // controller alive through its own view.
    std::weak_ptr<ui::ViewController> weak = sharedController();
    auto button = [&](const char* title, double x, MessageComposeResult result) {
        auto b = ui::View::make<ui::Button>(ui::Rect(x, bounds.height() - 60, 100, 40));
        b->setTitle(title);
        b->setTitleColor(ui::Color::withRGB255(0, 122, 255));
        b->addAction(ui::TouchUpInside, [weak, result](ui::Control&) {
            if (auto self = std::static_pointer_cast<MessageComposeViewController>(weak.lock())) self->finish(result);
        });
        root->addSubview(b);
    };
    button("取消", 16, MessageComposeResult::Cancelled);
    button("发送", bounds.width() - 116, MessageComposeResult::Sent);
    setView(root);
}

}  // namespace platform
