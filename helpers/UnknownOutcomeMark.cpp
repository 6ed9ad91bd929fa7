#include "helpers/UnknownOutcomeMark.h"

#include <memory>
#include <optional>

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "session/UnknownOutcomes.h"

namespace quv {

namespace {

constexpr const char* kMarkSlot = "UnknownOutcomeMark";

// What the control was before the mark, and the tap that says where to look.
struct Marked {
    bool enabled = true;
    bool tookTaps = true;
    std::optional<std::string> disabledTitle;
    std::shared_ptr<platform::ui::GestureRecognizer> tap;
    std::shared_ptr<ProgressHudSlot> prompt;
    std::shared_ptr<std::string> text;
};

}  // namespace

bool UnknownOutcomeMark::isMarked(const platform::ui::View& control) {
    return control.slotAs<Marked>(kMarkSlot) != nullptr;
}

bool UnknownOutcomeMark::apply(platform::ui::View& control, const std::string& key) {
    const auto item = key.empty() ? std::nullopt : UnknownOutcomes::find(key);
    auto* asControl = dynamic_cast<platform::ui::Control*>(&control);
    auto* asButton = dynamic_cast<platform::ui::Button*>(&control);
    const Marked* marked = control.slotAs<Marked>(kMarkSlot);
    if (!item) {
        if (!marked) return false;
        const Marked before = *marked;
        control.removeSlot(kMarkSlot);
        control.removeGestureRecognizer(before.tap.get());
        if (asButton) asButton->setTitle(before.disabledTitle, platform::ui::StateDisabled);
        if (asControl) asControl->setEnabled(before.enabled);
        control.setUserInteractionEnabled(before.tookTaps);
        return false;
    }
    if (marked) {
        *marked->text = item->text;
        // The screen made the control available meanwhile: so it is once the mark goes.
        if (asControl && asControl->isEnabled()) {
            Marked again = *marked;
            again.enabled = true;
            control.setSlot(kMarkSlot, std::move(again));
        }
    } else {
        // The disabled state's own title, if it has one (else it shows the normal one).
        std::optional<std::string> disabledTitle;
        if (asButton &&
            asButton->titleForState(platform::ui::StateDisabled) != asButton->titleForState(platform::ui::StateNormal))
            disabledTitle = asButton->titleForState(platform::ui::StateDisabled);
        Marked mark{.enabled = asControl ? asControl->isEnabled() : true,
                    .tookTaps = control.isUserInteractionEnabled(),
                    .disabledTitle = disabledTitle,
                    .prompt = std::make_shared<ProgressHudSlot>(),
                    .text = std::make_shared<std::string>(item->text)};
        mark.tap = std::make_shared<platform::ui::TapGestureRecognizer>(
            [prompt = std::weak_ptr<ProgressHudSlot>(mark.prompt),
             text = std::weak_ptr<std::string>(mark.text)](platform::ui::GestureRecognizer&) {
                auto shown = prompt.lock();
                auto said = text.lock();
                if (shown && said) shown->showProgressHudWithText(*said);
            });
        control.addGestureRecognizer(mark.tap);
        control.setSlot(kMarkSlot, std::move(mark));
    }
    if (asButton) asButton->setTitle(UnknownOutcomeLook::current().pendingTitle, platform::ui::StateDisabled);
    // Drawn unavailable, yet the tap reaches the mark's recognizer.
    if (asControl) asControl->setEnabled(false);
    control.setUserInteractionEnabled(asControl != nullptr);
    return true;
}

}  // namespace quv
