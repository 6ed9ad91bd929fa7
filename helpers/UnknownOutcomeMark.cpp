#include "helpers/UnknownOutcomeMark.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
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

// The width of the word on one line at the font, in whole points as a label measures it.
double wordWidth(const std::string& word, const platform::ui::Font& font) {
    return std::ceil(platform::ui::singleLineSize(word, font).width - 1e-9);
}

}  // namespace

double UnknownOutcomeMark::titleRoom(const platform::ui::Button& button) {
    const platform::ui::Rect content = button.contentRectForBounds(button.bounds());
    const platform::ui::EdgeInsets insets = button.titleEdgeInsets();
    // A marked button is disabled: the image beside the title is that state's.
    const auto image = button.imageForState(platform::ui::StateDisabled);
    return std::max(0.0, content.width() - insets.left - insets.right - (image ? image->size().width : 0));
}

const std::string& UnknownOutcomeMark::pendingTitleFor(const platform::ui::Button& button) {
    const UnknownOutcomeLook& look = UnknownOutcomeLook::current();
    const bool fits = wordWidth(look.pendingTitle, button.titleLabel()->font()) <= titleRoom(button);
    return fits ? look.pendingTitle : look.shortPendingTitle;
}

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
    if (asButton) asButton->setTitle(pendingTitleFor(*asButton), platform::ui::StateDisabled);
    // Drawn unavailable, yet the tap reaches the mark's recognizer.
    if (asControl) asControl->setEnabled(false);
    control.setUserInteractionEnabled(asControl != nullptr);
    return true;
}

}  // namespace quv
