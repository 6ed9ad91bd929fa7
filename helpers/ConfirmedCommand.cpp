#include "helpers/ConfirmedCommand.h"

#include <nlohmann/json.hpp>
#include "helpers/BaseHelperTheme.h"
#include "helpers/UnknownOutcomeMark.h"

#include "platform/foundation/NotificationCenter.h"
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
    if (observing_) platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void ConfirmedCommand::guard(const std::shared_ptr<platform::ui::View>& control) {
    if (!control) return;
    controls_.push_back(control);
    if (!item_.empty() && !out_) markControl(*control);
}

void ConfirmedCommand::markControl(platform::ui::View& control) const {
    // A control shows its item's outcome not known; a view that holds several
    // items' controls (a list) is left to mark each row's.
    UnknownOutcomeMark::apply(control, dynamic_cast<platform::ui::Control*>(&control) ? item_ : std::string());
}

void ConfirmedCommand::forItem(std::string key, int64_t cmd, OutcomeEffect effect) {
    cmd_ = cmd;
    effect_ = effect;
    item_ = std::move(key);
    refresh();
    if (observing_) return;
    observing_ = true;
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, UnknownOutcomes::kChangedNotification,
        [self = weak_from_this()](const platform::Notification& notification) {
            auto alive = self.lock();
            if (!alive) return;
            const auto& info = notification.userInfo();
            const auto changed = info.find("key");
            auto flag = [&info](const char* name) {
                const auto found = info.find(name);
                return found != info.end() && found->is_boolean() && found->get<bool>();
            };
            alive->outcomeChanged(
                changed != info.end() && changed->is_string() ? changed->get<std::string>() : std::string(),
                flag("tookEffect"), flag("waitEnded"));
        });
}

void ConfirmedCommand::readsItemWith(std::function<void()> read) {
    itemRead_ = std::move(read);
    if (!itemRead_ || out_ || item_.empty()) return;
    const auto item = UnknownOutcomes::find(item_);
    if (item && item->settlesAt() <= UnknownOutcomes::readStart()) itemRead_();
}

void ConfirmedCommand::outcomeChanged(const std::string& key, bool tookEffect, bool waitEnded) {
    // The wait is over: a read may end the item now.
    if (waitEnded) {
        if (!out_ && !item_.empty() && key == item_ && itemRead_) itemRead_();
        return;
    }
    refresh();
    if (out_ || item_.empty() || key != item_ || !tookEffect || !keepsUnavailableOnceDone_) return;
    // Done after all: this form, which cannot show it so, offers it no more.
    unsettled_ = true;
    holdControlsUnavailable();
}

bool ConfirmedCommand::isUnsettled() const {
    if (item_.empty() || unsettled_) return unsettled_;
    return UnknownOutcomes::isRemembered(item_);
}

void ConfirmedCommand::refresh() {
    // While the command is out its controls take no tap; its end draws them.
    if (out_) return;
    for (const auto& held : controls_) {
        if (auto control = held.lock()) markControl(*control);
    }
}

std::optional<ConfirmedCommand::Sending> ConfirmedCommand::begin() {
    if (out_ || isUnsettled()) return std::nullopt;
    out_ = true;
    Sending sending{.command = weak_from_this(), .generation = ++generation_};
    // Under way in the store before it goes: every other screen of the item
    // marks its controls now, and a client that ends before the answer still
    // knows of it. (This command's own controls are held by its being out.)
    if (!item_.empty()) sending.item = UnknownOutcomes::sending(item_, cmd_, effect_, unknownText_);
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
    return sending;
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
    if (settled || !alive->item_.empty()) {
        alive->restoreControls();
        // The item remembered meanwhile (by another screen's command) shows so.
        if (settled) alive->refresh();
    } else {
        alive->unsettled_ = true;
        alive->holdControlsUnavailable();
    }
    return true;
}

void ConfirmedCommand::holdControlsUnavailable() {
    if (before_.size() < controls_.size()) before_.resize(controls_.size());
    for (size_t i = 0; i < controls_.size(); ++i) {
        auto* asControl = dynamic_cast<platform::ui::Control*>(controls_[i].lock().get());
        if (!asControl) continue;
        before_[i].enabled = asControl->isEnabled();
        asControl->setEnabled(false);
    }
}

bool ConfirmedCommand::endKnown(const Sending& sending, bool tookEffect) {
    if (sending.item) UnknownOutcomes::answered(*sending.item, tookEffect);
    return endSending(sending.command, sending.generation);
}

void ConfirmedCommand::endUnknown(const Sending& sending) {
    auto alive = sending.command.lock();
    const bool ended = alive && endSending(sending.command, sending.generation, false);
    // The item waits from now: every control of it shows so (this one's too).
    if (sending.item) UnknownOutcomes::endedUnknown(*sending.item);
    if (!ended) return;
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

WholeFailureBlock ConfirmedCommand::failureFor(Sending sending, RefusedBlock failed) {
    // The whole failure: its origin decides, and the road's own prompt of it
    // is not shown, because the command says its outcome itself.
    return WholeFailureBlock::of(
        [sending = std::move(sending), failed = std::move(failed)](const response::Failure& failure) {
            if (failure.origin == response::Origin::Unknown) {
                endUnknown(sending);
                return;
            }
            if (endKnown(sending, false) && failed) failed(failure.text, failure.code);
        });
}

std::function<void()> ConfirmedCommand::endedFor(Sending sending) {
    return [sending = std::move(sending)] { endUnknown(sending); };
}

}  // namespace quv
