/*
 * Passes events along the nextResponder() links until an override handles them or the chain ends,
 * and moves first-responder status between responders. The status is kept by the window from
 * responderWindow(), so a responder without a window can't hold it. A newcomer makes the present
 * holder resign, then is stored, then hears of it through its hook.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/Window.h"

namespace platform::ui {

void Responder::touchesBegan(const TouchSet& t, const Event& e) {
    if (auto* n = nextResponder()) n->touchesBegan(t, e);
}
void Responder::touchesMoved(const TouchSet& t, const Event& e) {
    if (auto* n = nextResponder()) n->touchesMoved(t, e);
}
void Responder::touchesEnded(const TouchSet& t, const Event& e) {
    if (auto* n = nextResponder()) n->touchesEnded(t, e);
}
void Responder::touchesCancelled(const TouchSet& t, const Event& e) {
    if (auto* n = nextResponder()) n->touchesCancelled(t, e);
}

bool Responder::scrollWheel(Point delta) {
    auto* n = nextResponder();
    return n && n->scrollWheel(delta);
}

void Responder::insertText(const std::string& text) {
    if (auto* n = nextResponder()) n->insertText(text);
}

void Responder::deleteBackward() {
    if (auto* n = nextResponder()) n->deleteBackward();
}

bool Responder::isFirstResponder() const {
    Window* w = responderWindow();
    return w && w->firstResponder().get() == this;
}

// The present holder's own resign method runs first, so its refusal ends the attempt with the
// status unchanged.
bool Responder::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    Window* w = responderWindow();
    if (!w) return false;
    auto current = w->firstResponder();
    if (current.get() == this) return true;
    if (current && !current->resignFirstResponder()) return false;
    // The window is handed a shared pointer, so a responder that no shared_ptr owns stops here.
    auto self = weak_from_this().lock();
    if (!self) return false;
    w->setFirstResponder(self);
    didBecomeFirstResponder();
    return true;
}

// A responder that doesn't hold the status answers true, so false always means a refusal.
bool Responder::resignFirstResponder() {
    Window* w = responderWindow();
    if (!w || w->firstResponder().get() != this) return true;
    if (!canResignFirstResponder()) return false;
    w->setFirstResponder(nullptr);
    didResignFirstResponder();
    return true;
}

std::shared_ptr<Responder> Responder::currentFirstResponder() {
    auto key = Window::keyWindow();
    return key ? key->firstResponder() : nullptr;
}

}  // namespace platform::ui
