#include "helpers/ConfirmedCommand.h"

#include "data/RoadTypes.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/View.h"
#include "views/alerts/TzAlertView.h"

namespace quv {

ConfirmedCommand::Outcome::Outcome(std::weak_ptr<ConfirmedCommand> command, uint64_t generation)
    : command_(std::move(command)), generation_(generation) {}

ConfirmedCommand::Outcome::~Outcome() {
    if (settled_.exchange(true)) return;
    platform::dispatch::main().async([command = command_, generation = generation_] {
        auto alive = command.lock();
        if (!alive || !alive->out_ || alive->generation_ != generation) return;
        alive->end(generation);
        alive->showUnknown();
    });
}

bool ConfirmedCommand::Outcome::settle() {
    if (settled_.exchange(true)) return false;
    if (auto alive = command_.lock()) alive->end(generation_);
    return true;
}

void ConfirmedCommand::Outcome::unknown() const {
    if (auto alive = command_.lock()) alive->showUnknown();
}

std::shared_ptr<ConfirmedCommand> ConfirmedCommand::make(std::string unknownText,
                                                         std::optional<std::string> waitingTitle) {
    return std::make_shared<ConfirmedCommand>(std::move(unknownText), std::move(waitingTitle));
}

ConfirmedCommand::ConfirmedCommand(std::string unknownText, std::optional<std::string> waitingTitle)
    : unknownText_(std::move(unknownText)), waitingTitle_(std::move(waitingTitle)) {}

ConfirmedCommand::~ConfirmedCommand() {
    hud_.hide();
}

void ConfirmedCommand::guard(const std::shared_ptr<platform::ui::View>& control) {
    if (control) controls_.push_back(control);
}

bool ConfirmedCommand::begin() {
    if (out_) return false;
    out_ = true;
    ++generation_;
    tookTaps_.clear();
    for (const auto& held : controls_) {
        auto control = held.lock();
        tookTaps_.push_back(control && control->isUserInteractionEnabled());
        if (control) control->setUserInteractionEnabled(false);
    }
    hud_ = BaseHelperPrompts::showOwnedProgressLoading(waitingTitle_);
    return true;
}

void ConfirmedCommand::end(uint64_t generation) {
    if (!out_ || generation != generation_) return;
    out_ = false;
    hud_.hide();
    for (size_t i = 0; i < controls_.size() && i < tookTaps_.size(); ++i) {
        if (auto control = controls_[i].lock()) control->setUserInteractionEnabled(tookTaps_[i]);
    }
}

void ConfirmedCommand::showUnknown() {
    auto alert = platform::ui::View::make<TzAlertView>(
        std::string(kUnknownTitle), unknownText_, std::weak_ptr<TzAlertViewDelegate>(),
        std::vector<ButtonDescription>{{.keyTitle = "确定", .keyColor = BaseHelperTheme::currentThemeColor()}});
    alert->show();
}

ConfirmedCommand::FailureBlock ConfirmedCommand::failureFor(const std::shared_ptr<Outcome>& outcome,
                                                            FailureBlock failed) {
    return [outcome, failed = std::move(failed)](const std::string& text, int64_t code) {
        if (!outcome->settle()) return;
        if (code == response::kTimedOut) {
            outcome->unknown();
            return;
        }
        if (failed) failed(text, code);
    };
}

}  // namespace quv
