#include "helpers/ConfirmedCommand.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "views/alerts/TzAlertView.h"

namespace quv {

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
    if (out_ || unsettled_) return false;
    out_ = true;
    ++generation_;
    before_.clear();
    for (const auto& held : controls_) {
        auto control = held.lock();
        before_.push_back({.tookTaps = control && control->isUserInteractionEnabled()});
        if (!control) continue;
        control->setUserInteractionEnabled(false);
        // The keyboard goes before anything the command says can show.
        if (auto* window = control->window()) window->endEditing(true);
    }
    if (auto key = platform::ui::Window::keyWindow()) key->endEditing(true);
    hud_ = BaseHelperPrompts::showOwnedProgressLoading(waitingTitle_);
    return true;
}

void ConfirmedCommand::restoreControls() {
    for (size_t i = 0; i < controls_.size() && i < before_.size(); ++i) {
        if (auto control = controls_[i].lock()) control->setUserInteractionEnabled(before_[i].tookTaps);
    }
}

void ConfirmedCommand::settle() {
    if (!unsettled_) return;
    unsettled_ = false;
    restoreControls();
    // A control that its screen enabled meanwhile (a countdown that ended) stays so.
    for (size_t i = 0; i < controls_.size() && i < before_.size(); ++i) {
        auto* asControl = dynamic_cast<platform::ui::Control*>(controls_[i].lock().get());
        if (asControl && !asControl->isEnabled()) asControl->setEnabled(before_[i].enabled);
    }
}

bool ConfirmedCommand::endSending(const std::weak_ptr<ConfirmedCommand>& self, uint64_t generation, bool settled) {
    auto alive = self.lock();
    if (!alive) return true;
    if (!alive->out_ || alive->generation_ != generation) return false;
    alive->out_ = false;
    alive->hud_.hide();
    if (settled) {
        alive->restoreControls();
    } else {
        alive->unsettled_ = true;
        for (size_t i = 0; i < alive->controls_.size() && i < alive->before_.size(); ++i) {
            auto* asControl = dynamic_cast<platform::ui::Control*>(alive->controls_[i].lock().get());
            if (!asControl) continue;
            alive->before_[i].enabled = asControl->isEnabled();
            asControl->setEnabled(false);
        }
    }
    return true;
}

void ConfirmedCommand::endUnknown(const std::weak_ptr<ConfirmedCommand>& self, uint64_t generation) {
    auto alive = self.lock();
    if (!alive || !endSending(self, generation, false)) return;
    alive->showUnknown();
    if (auto reread = alive->reread_) reread();
}

void ConfirmedCommand::showUnknown() {
    auto alert = platform::ui::View::make<TzAlertView>(
        std::string(kUnknownTitle), unknownText_, std::weak_ptr<TzAlertViewDelegate>(),
        std::vector<ButtonDescription>{{.keyTitle = "确定", .keyColor = BaseHelperTheme::currentThemeColor()}});
    alert->show();
    BaseHelperPrompts::keepToastsOffWhileShown(alert);
}

WholeFailureBlock ConfirmedCommand::failureFor(std::weak_ptr<ConfirmedCommand> self, uint64_t generation,
                                               RefusedBlock failed) {
    // The whole failure: its origin decides, and the road's own prompt of it
    // is not shown, because the command says its outcome itself.
    return WholeFailureBlock::of(
        [self = std::move(self), generation, failed = std::move(failed)](const response::Failure& failure) {
            if (failure.origin == response::Origin::Unknown) {
                endUnknown(self, generation);
                return;
            }
            if (endSending(self, generation) && failed) failed(failure.text, failure.code);
        });
}

std::function<void()> ConfirmedCommand::endedFor(std::weak_ptr<ConfirmedCommand> self, uint64_t generation) {
    return [self = std::move(self), generation] { endUnknown(self, generation); };
}

}  // namespace quv
