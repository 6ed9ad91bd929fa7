#include "helpers/ConfirmedCommand.h"

#include "data/RoadTypes.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/View.h"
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

bool ConfirmedCommand::endSending(const std::weak_ptr<ConfirmedCommand>& self, uint64_t generation) {
    auto alive = self.lock();
    if (!alive) return true;
    if (!alive->out_ || alive->generation_ != generation) return false;
    alive->out_ = false;
    alive->hud_.hide();
    for (size_t i = 0; i < alive->controls_.size() && i < alive->tookTaps_.size(); ++i) {
        if (auto control = alive->controls_[i].lock()) control->setUserInteractionEnabled(alive->tookTaps_[i]);
    }
    return true;
}

void ConfirmedCommand::showUnknown() {
    auto alert = platform::ui::View::make<TzAlertView>(
        std::string(kUnknownTitle), unknownText_, std::weak_ptr<TzAlertViewDelegate>(),
        std::vector<ButtonDescription>{{.keyTitle = "确定", .keyColor = BaseHelperTheme::currentThemeColor()}});
    alert->show();
}

ConfirmedCommand::FailureBlock ConfirmedCommand::failureFor(std::weak_ptr<ConfirmedCommand> self, uint64_t generation,
                                                            FailureBlock failed) {
    return [self = std::move(self), generation, failed = std::move(failed)](const std::string& text, int64_t code) {
        // Read while the road's call lasts: the code alone cannot tell a
        // server's state 0 or 5 from the road's own failures.
        const response::Origin origin = response::failureOrigin();
        if (!endSending(self, generation)) return;
        if (origin == response::Origin::Unknown) {
            if (auto alive = self.lock()) alive->showUnknown();
            return;
        }
        if (failed) failed(text, code);
    };
}

std::function<void()> ConfirmedCommand::endedFor(std::weak_ptr<ConfirmedCommand> self, uint64_t generation) {
    return [self = std::move(self), generation] {
        auto alive = self.lock();
        if (alive && endSending(self, generation)) alive->showUnknown();
    };
}

}  // namespace quv
