#pragma once
// A command that orders, pays, binds or exchanges goes out once per
// confirmation. While it is out, the controls it guards take no tap and a
// window spinner of its own (a ProgressHud, which no other screen's prompt
// takes away) covers the windows; a field being edited ends its editing
// first, so that no keyboard stands over what the command says. The data
// core's three outcomes of the request each end it (data/ModuleRequest.h):
// its answer, its failure (the road's time-out among them) and its end
// without an answer (a lost connection or a cancelled request, the
// request's ended block). The spinner goes.
//
// A failure is one only when it is known that the server did not do it:
// the server's answer said so (its envelope's state with its message, the
// expired session), or the request never left (no network, nobody signed
// in, no connection made); the failure says which (response::Failure's
// origin, which travels with it). Those go to the screen's failure block,
// and the controls take taps again. After any other end (a time-out, an end
// without an answer, a gateway's error status, a reply that cannot be read,
// cut short or too large) nobody knows whether the server did it: the
// command says so in an alert titled "结果未知" with the text it was made
// with (where the result can be seen), and that is all that is said: the
// screen's failure block does not run and the road's own prompt of the
// failure (its "请求超时，请稍后再试") does not show, nor does any window
// toast while the alert is up (a list that fails to read itself again
// meanwhile, BaseHelperPrompts::keepToastsOffWhileShown).
//
// After such an end the command is unsettled: its controls stay
// unavailable (no tap, and drawn disabled) and it sends nothing, so that
// nothing invites the same order again at once. A command made for an item
// (`forItem`: an order, opening, cancelling, renewal, payment, binding or
// exchange of one service, app or goods) writes the item in the role's store
// (session/UnknownOutcomes.h) as under way BEFORE it sends it, so that a
// client that ends while the command is out (quit, killed, crashed, switched
// off) finds the item not known when it starts again, and no screen of the
// item offers it meanwhile. The sending's end reaches the store whether or
// not the command (its screen) is still there: a known answer takes the
// item away (it took effect, or it was refused and is offered again at
// once), an unknown end keeps it, waiting from then on, beyond its screen,
// a reopening and a restart. While the item is remembered, its controls
// show the edition's word for an outcome not yet known (helpers/
// UnknownOutcomeMark.h) and a tap on them says where to look, whichever
// screen and command guards them; the item ends on a read of its state that
// says the command took effect, or on one sent at least the command's own
// time-out after the unknown end that says it did not (the data classes of
// the reads hand their answers to the store). A command without an item
// stays unsettled until the screen reads the state again (its own request,
// which `whenUnknown` starts) and calls `settle()`, or until it is opened
// again.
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
// exactly one of them. The failure block it hands is a WholeFailureBlock
// (data/RoadTypes.h): the data class function takes it as one and passes it
// on whole, so the origin reaches the command and the road's prompt stays
// out. The command going away (with its screen) hides its spinner. Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/RoadTypes.h"
#include "helpers/BaseHelperPrompts.h"
#include "session/UnknownOutcomes.h"

namespace platform::ui {
class View;
}

namespace quv {

class ConfirmedCommand : public std::enable_shared_from_this<ConfirmedCommand> {
public:
    static constexpr const char* kUnknownTitle = "结果未知";
    // The screen's block of a known failure: its text and code.
    using RefusedBlock = std::function<void(const std::string& text, int64_t code)>;

    // `unknownText`: what the alert says when the result is not known;
    // `waitingTitle`: the spinner's title, when it has one.
    static std::shared_ptr<ConfirmedCommand> make(std::string unknownText,
                                                  std::optional<std::string> waitingTitle = std::nullopt);
    ConfirmedCommand(std::string unknownText, std::optional<std::string> waitingTitle);
    ~ConfirmedCommand();
    ConfirmedCommand(const ConfirmedCommand&) = delete;
    ConfirmedCommand& operator=(const ConfirmedCommand&) = delete;

    // A control that sends the command: it takes no tap while the command is
    // out or unsettled, and shows its item's outcome not yet known while the
    // item is remembered.
    void guard(const std::shared_ptr<platform::ui::View>& control);
    // The item the command is sent for (its key in UnknownOutcomes), the
    // command's number (whose time-out the item waits) and what it does to
    // the item; set before the sending (again for another item).
    void forItem(std::string key, int64_t cmd, OutcomeEffect effect = OutcomeEffect::TurnsOn);
    // For a form that cannot show its item done (it reads no state of its
    // own): once a read says the command took effect, its controls stay
    // unavailable until the form is opened again, as after an unknown end
    // without an item.
    void keepsUnavailableOnceDone() { keepsUnavailableOnceDone_ = true; }
    const std::string& item() const { return item_; }
    bool isOut() const { return out_; }
    // Whether the last sending ended with its result unknown, and the state
    // has not been read again since; for a command with an item, whether the
    // item is remembered.
    bool isUnsettled() const;
    // The item's state, read again from the server, says that the command was
    // not done: the controls take taps again as before the sending (a command
    // without an item).
    void settle();
    // Draws the guarded controls by what the store remembers of the item.
    void refresh();
    // Runs each time a sending ends with its result unknown, after its alert
    // shows: where the screen reads the state again.
    void whenUnknown(std::function<void()> reread) { reread_ = std::move(reread); }
    // For a screen that reads no state of the item of its own, and whose
    // reads the services notice does not start: the read (of another
    // screen's data) that may end the item. While the item is remembered it
    // runs when the item's wait ends, and at once (as the screen opens)
    // where that wait is over already; set after forItem.
    void readsItemWith(std::function<void()> read);
    const std::string& unknownText() const { return unknownText_; }

    // Sends the command unless one is out or the command is unsettled (then
    // nothing happens and the answer is false): the controls stop taking
    // taps, the spinner shows and `send` receives the blocks to hand to the
    // road, in place of `answered` and `failed`, with the ended block of the
    // request's third outcome.
    template <class Answered, class Send>
    bool send(Answered answered, RefusedBlock failed, Send&& send) {
        auto sending = begin();
        if (!sending) return false;
        std::forward<Send>(send)(
            [sending = *sending, answered = std::move(answered)](auto&&... results) {
                if (endKnown(sending, true)) answered(std::forward<decltype(results)>(results)...);
            },
            failureFor(*sending, std::move(failed)), endedFor(*sending));
        return true;
    }

private:
    // One sending: its command, while that is still there, and the store's
    // record of its item, which its end reaches in any case.
    struct Sending {
        std::weak_ptr<ConfirmedCommand> command;
        uint64_t generation = 0;
        std::optional<OutcomeSending> item;
    };
    // Ends the sending of that generation (the spinner goes, the controls take
    // taps again) and answers whether it was still out: false when it ended
    // already. With the command gone there is nothing left to end: true, so
    // the caller's block (which guards its own screen) still hears the outcome.
    // `settled` false: the result is not known, and the controls stay
    // unavailable.
    static bool endSending(const std::weak_ptr<ConfirmedCommand>& self, uint64_t generation, bool settled = true);
    // A known end: the command took effect (`tookEffect`) or was refused; the
    // item goes from the store first. Whether the sending was still out (endSending).
    static bool endKnown(const Sending& sending, bool tookEffect);
    static WholeFailureBlock failureFor(Sending sending, RefusedBlock failed);
    static std::function<void()> endedFor(Sending sending);
    static void endUnknown(const Sending& sending);

    // The sending that starts, or nullopt when the command sends nothing now.
    std::optional<Sending> begin();
    void restoreControls();
    void markControl(platform::ui::View& control) const;
    void outcomeChanged(const std::string& key, bool tookEffect, bool waitEnded);
    void holdControlsUnavailable();
    void showUnknown();

    std::string unknownText_;
    std::optional<std::string> waitingTitle_;
    std::vector<std::weak_ptr<platform::ui::View>> controls_;
    // What each control was before the sending: whether it took taps and,
    // for a control, whether it was enabled.
    struct Before {
        bool tookTaps = false;
        // For a control: whether it was enabled when the command became
        // unsettled (and so drew it disabled).
        bool enabled = true;
    };
    std::vector<Before> before_;
    std::function<void()> reread_;
    std::function<void()> itemRead_;
    std::string item_;
    int64_t cmd_ = 0;
    OutcomeEffect effect_ = OutcomeEffect::TurnsOn;
    bool observing_ = false;
    bool keepsUnavailableOnceDone_ = false;
    ProgressHud hud_;
    bool out_ = false;
    bool unsettled_ = false;
    uint64_t generation_ = 0;
};

}  // namespace quv
