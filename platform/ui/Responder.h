#pragma once
// The responder chain: views, windows and (later) screens answer touches,
// text input and scroll steps, and pass on what they do not handle to their
// next responder.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class Touch;
class Event;
class View;
using TouchSet = std::vector<std::shared_ptr<Touch>>;

class Responder : public std::enable_shared_from_this<Responder> {
public:
    virtual ~Responder() = default;

    virtual Responder* nextResponder() const { return nullptr; }

    // Touches. By default each passes the call to the next responder.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

    // A wheel or two-finger scroll step, in points. Returns whether someone
    // along the chain used it.
    virtual bool scrollWheel(Point delta);

    // First responder. A responder becomes first responder of its window.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    // Keyboard input for the first responder. "\n" is the return key.
    virtual void insertText(const std::string& text);
    virtual void deleteBackward();
    virtual bool hasText() const { return false; }
    // An input method's composition: the marked text replaces the one marked
    // before (or the selection) and stays marked; unmarkText commits it as
    // it stands. Responders that take no composition ignore both.
    virtual void setMarkedText(const std::string& /*text*/) {}
    virtual void unmarkText() {}
    virtual bool hasMarkedText() const { return false; }

    // What the keyboard shows while this responder takes typed text: a view
    // in place of its keys, and a bar above it. None by default.
    virtual std::shared_ptr<View> inputView() const { return nullptr; }
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }

    // The responder that gets typed text now (of the key window), if any.
    static std::shared_ptr<Responder> currentFirstResponder();

protected:
    // Where this responder's first-responder status is kept: its window.
    virtual class Window* responderWindow() const { return nullptr; }
    // Hooks around a change of first responder.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
    friend class Window;
};

}  // namespace platform::ui
