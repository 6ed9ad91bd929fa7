/*
 * Keeps a list of actions, each with a token and an event mask, next to the flags from which
 * state() is built. The touch overrides move the flags, call the tracking hooks and finish in
 * sendActionsForControlEvents. Subclasses join in through the hooks, the virtual setters and
 * stateDidChange. Sending can keep the control alive only if a shared_ptr owns it.
 */
#pragma once
// Controls: views that track a touch and send actions for control events
// (touch down, drag enter/exit, touch up inside, value changed, editing...).
// Actions are blocks; addTarget binds a member function of an object that
// is held weakly.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

// One bit per event, so a mask can name several, and a send with two matching bits still runs an
// action once. AllTouchEvents covers bits 0 to 11 and therefore leaves out ValueChanged at bit 12.
enum ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllTouchEvents = 0x0FFFu,
    AllEditingEvents = 0xF0000u,
    AllEvents = 0xFFFFFFFFu,
};

// Flags that combine: disabled and selected together give 6. StateNormal has no bit, so test it
// with == and not with &.
enum ControlState : unsigned {
    StateNormal = 0,
    StateHighlighted = 1u << 0,
    StateDisabled = 1u << 1,
    StateSelected = 1u << 2,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    Control();
    explicit Control(const Rect& frame);

    // Runs `action` for any of `events`; returns a token for removeAction.
    uint64_t addAction(unsigned events, Action action);
    // The action holds the target weakly, so a target that owns the control makes no reference
    // cycle. Once the target is gone the action does nothing, but its entry still counts in
    // actionCount until it is removed. The locked pointer keeps the target alive during the call.
    template <class T>
    uint64_t addTarget(const std::shared_ptr<T>& target, void (T::*method)(Control&), unsigned events) {
        std::weak_ptr<T> weak = target;
        return addAction(events, [weak, method](Control& sender) {
            if (auto t = weak.lock()) ((*t).*method)(sender);
        });
    }
    // Same binding for methods that do not want the sender; the type of the member pointer picks
    // the overload.
    template <class T>
    uint64_t addTarget(const std::shared_ptr<T>& target, void (T::*method)(), unsigned events) {
        std::weak_ptr<T> weak = target;
        return addAction(events, [weak, method](Control&) {
            if (auto t = weak.lock()) ((*t).*method)();
        });
    }
    void removeAction(uint64_t token);
    void removeAllActions(unsigned events = AllEvents);
    // Number of actions registered for any of `events`.
    size_t actionCount(unsigned events) const;
    void sendActionsForControlEvents(unsigned events);

    bool isEnabled() const { return enabled_; }
    // An override must call the base version, since enabled_ is private and is written there. The
    // same holds for the two setters below.
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;

    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment a);
    ContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(ContentVerticalAlignment a);

    // Tracking hooks: return false to stop tracking.
    virtual bool beginTracking(const Touch& touch, const Event& event);
    // Called for each move while tracking is on. After a false result neither this hook nor
    // endTracking or cancelTracking runs again for the touch.
    virtual bool continueTracking(const Touch& touch, const Event& event);
    virtual void endTracking(const Touch& touch, const Event& event);
    virtual void cancelTracking(const Event& event);

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    bool blocksAncestorTaps() const override { return enabled_; }

    // How far outside its bounds a dragged finger still counts as inside.
    static constexpr double kTrackingMargin = 70;

protected:
    // Called after the enabled, selected or highlighted flag has really changed, not when a setter
    // gets the value it already has. An override that drops the base call also drops the redraw.
    virtual void stateDidChange() { setNeedsDisplay(); }

private:
    bool insideForTracking(Point p) const;
    struct Entry {
        uint64_t token;
        // The bits still wanted; removeAllActions can shrink this after registration.
        unsigned events;
        Action action;
    };
    std::vector<Entry> actions_;
    uint64_t nextToken_ = 0;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    // Side of the touch at the last touch callback; touchesMoved compares against it to detect
    // enter and exit.
    bool touchInside_ = false;
    ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment vAlign_ = ContentVerticalAlignment::Center;
};

}  // namespace platform::ui
