#pragma once
// A command that orders, pays, binds or exchanges goes out once per
// confirmation. While it is out, the controls it guards take no tap and a
// window spinner of its own (a ProgressHud, which no other screen's prompt
// takes away) covers the windows. The data core's three outcomes of the
// request each end it (data/ModuleRequest.h): its answer, its failure (the
// road's time-out among them) and its end without an answer (a lost
// connection or a cancelled request, the request's ended block). The
// spinner goes and the controls take taps again.
//
// A failure is one only when it is known that the server did not do it:
// the server's answer said so (its envelope's state with its message, the
// expired session), or the request never left (no network, nobody signed
// in, no connection made); the road says which (response::failureOrigin).
// Those go to the screen's failure block. After any other end (a time-out,
// an end without an answer, a gateway's error status, a reply that cannot
// be read, cut short or too large) nobody knows whether the server did it:
// the command says so in an alert titled "结果未知" with the text it was
// made with (where the result can be seen, so that nobody orders again at
// random), and the screen's failure block does not run.
//
//   order_ = ConfirmedCommand::make("订单可能已提交，…");
//   order_->guard(commitButton);
//   ...
//   order_->send(whileShown([this](const std::optional<std::string>& url) { ... }),
//                whileShown([this](const std::string& text, int64_t code) { ... }),
//                [&](auto answered, auto failed, auto ended) {
//                    CPModuleData::requestSubmitOrderWithParameters(order, nullptr, answered, failed, ended);
//                });
//
// `send` hands the three blocks to one request of the data core, which runs
// exactly one of them. The command going away (with its screen) hides its
// spinner. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "helpers/BaseHelperPrompts.h"

namespace platform::ui {
class View;
}

namespace quv {

class ConfirmedCommand : public std::enable_shared_from_this<ConfirmedCommand> {
public:
    static constexpr const char* kUnknownTitle = "结果未知";
    using FailureBlock = std::function<void(const std::string& text, int64_t code)>;

    // `unknownText`: what the alert says when the result is not known;
    // `waitingTitle`: the spinner's title, when it has one.
    static std::shared_ptr<ConfirmedCommand> make(std::string unknownText,
                                                  std::optional<std::string> waitingTitle = std::nullopt);
    ConfirmedCommand(std::string unknownText, std::optional<std::string> waitingTitle);
    ~ConfirmedCommand();
    ConfirmedCommand(const ConfirmedCommand&) = delete;
    ConfirmedCommand& operator=(const ConfirmedCommand&) = delete;

    // A control that sends the command: it takes no tap while the command is out.
    void guard(const std::shared_ptr<platform::ui::View>& control);
    bool isOut() const { return out_; }
    const std::string& unknownText() const { return unknownText_; }

    // Sends the command unless one is out (then nothing happens and the
    // answer is false): the controls stop taking taps, the spinner shows and
    // `send` receives the blocks to hand to the road, in place of `answered`
    // and `failed`, with the ended block of the request's third outcome.
    template <class Answered, class Send>
    bool send(Answered answered, FailureBlock failed, Send&& send) {
        if (!begin()) return false;
        const std::weak_ptr<ConfirmedCommand> self = weak_from_this();
        const uint64_t generation = generation_;
        std::forward<Send>(send)(
            [self, generation, answered = std::move(answered)](auto&&... results) {
                if (endSending(self, generation)) answered(std::forward<decltype(results)>(results)...);
            },
            failureFor(self, generation, std::move(failed)), endedFor(self, generation));
        return true;
    }

private:
    // Ends the sending of that generation (the spinner goes, the controls take
    // taps again) and answers whether it was still out: false when it ended
    // already. With the command gone there is nothing left to end: true, so
    // the caller's block (which guards its own screen) still hears the outcome.
    static bool endSending(const std::weak_ptr<ConfirmedCommand>& self, uint64_t generation);
    static FailureBlock failureFor(std::weak_ptr<ConfirmedCommand> self, uint64_t generation, FailureBlock failed);
    static std::function<void()> endedFor(std::weak_ptr<ConfirmedCommand> self, uint64_t generation);

    bool begin();
    void showUnknown();

    std::string unknownText_;
    std::optional<std::string> waitingTitle_;
    std::vector<std::weak_ptr<platform::ui::View>> controls_;
    std::vector<bool> tookTaps_;
    ProgressHud hud_;
    bool out_ = false;
    uint64_t generation_ = 0;
};

}  // namespace quv
