#pragma once
// A command that orders, pays, binds or exchanges goes out once per
// confirmation. While it is out, the controls it guards take no tap and a
// window spinner of its own (a ProgressHud, which no other screen's prompt
// takes away) covers the windows. Its answer, its failure, the road's
// time-out and the road's end without an answer (a lost connection or a
// cancelled request: the road lets go of both blocks without running
// either) each end it: the spinner goes and the controls take taps again.
//
// After a time-out or an end without an answer nobody knows whether the
// server did it. The command then says so in an alert titled "结果未知"
// with the text it was made with (where the result can be seen, so that
// nobody orders again at random), and the screen's failure block does not
// run. Every other failure goes to the screen's failure block.
//
//   order_ = ConfirmedCommand::make("订单可能已提交，…");
//   order_->guard(commitButton);
//   ...
//   order_->send(whileShown([this](const std::optional<std::string>& url) { ... }),
//                whileShown([this](const std::string& text, int64_t code) { ... }),
//                [&](auto answered, auto failed) {
//                    CPModuleData::requestSubmitOrderWithParameters(order, nullptr, answered, failed);
//                });
//
// The command going away (with its screen) hides its spinner. Main thread
// only.
#include <atomic>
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
    // and `failed`.
    template <class Answered, class Send>
    bool send(Answered answered, FailureBlock failed, Send&& send) {
        if (!begin()) return false;
        auto outcome = std::make_shared<Outcome>(weak_from_this(), generation_);
        std::forward<Send>(send)(
            [outcome, answered = std::move(answered)](auto&&... results) {
                if (outcome->settle()) answered(std::forward<decltype(results)>(results)...);
            },
            failureFor(outcome, std::move(failed)));
        return true;
    }

private:
    // Shared by the two blocks of one sending; the first to run settles it.
    // When both are gone unsettled (on whichever thread lets go of them last),
    // the road ended without an answer.
    class Outcome {
    public:
        Outcome(std::weak_ptr<ConfirmedCommand> command, uint64_t generation);
        ~Outcome();
        Outcome(const Outcome&) = delete;
        Outcome& operator=(const Outcome&) = delete;
        // Ends the command; false when this sending was settled already.
        bool settle();
        // After settle(): the command says that the result is not known.
        void unknown() const;

    private:
        std::weak_ptr<ConfirmedCommand> command_;
        uint64_t generation_;
        std::atomic<bool> settled_{false};
    };

    bool begin();
    void end(uint64_t generation);
    void showUnknown();
    static FailureBlock failureFor(const std::shared_ptr<Outcome>& outcome, FailureBlock failed);

    std::string unknownText_;
    std::optional<std::string> waitingTitle_;
    std::vector<std::weak_ptr<platform::ui::View>> controls_;
    std::vector<bool> tookTaps_;
    ProgressHud hud_;
    bool out_ = false;
    uint64_t generation_ = 0;
};

}  // namespace quv
