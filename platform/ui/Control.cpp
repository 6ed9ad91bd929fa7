/*
 * Turns touches into a bitmask of control events and runs the stored actions whose mask overlaps
 * it. The touch handlers update touchInside_, tracking_ and highlighted_, calling the tracking
 * hooks on the way, before they send the events, so actions read the new state. While the control
 * is disabled the handlers return at once.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/Event.h"

namespace platform::ui {

Control::Control() : Control(Rect{}) {}
Control::Control(const Rect& frame) : View(frame) {}

uint64_t Control::addAction(unsigned events, Action action) {
    // Incrementing first makes the first token 1, so a caller can use 0 for "nothing registered".
    uint64_t token = ++nextToken_;
    actions_.push_back({token, events, std::move(action)});
    return token;
}

void Control::removeAction(uint64_t token) {
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [&](const Entry& e) { return e.token == token; }),
                   actions_.end());
}

void Control::removeAllActions(unsigned events) {
    // Clears bits rather than whole entries: an action added for TouchDown | TouchUpInside (0x41)
    // survives removeAllActions(TouchUpInside) with mask 0x01. It is erased once no bit is left.
    for (auto& e : actions_) e.events &= ~events;
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [](const Entry& e) { return e.events == 0; }),
                   actions_.end());
}

size_t Control::actionCount(unsigned events) const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(), [&](const Entry& e) { return (e.events & events) != 0; }));
}

void Control::sendActionsForControlEvents(unsigned events) {
    auto keep = weak_from_this().lock();  // an action may remove this control
    // The due actions are copied first because an action may add or remove entries, which would
    // invalidate a loop over actions_. So an action removed by an earlier one still runs in this
    // round, and a new one waits for the next send.
    std::vector<Action> due;
    for (const auto& e : actions_) {
        if (e.events & events) due.push_back(e.action);
    }
    for (auto& a : due) {
        if (a) a(*this);
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) {
        // Written directly, not through setHighlighted, so that stateDidChange runs once for the
        // whole change.
        highlighted_ = false;
        tracking_ = false;
    }
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateDidChange();
}

unsigned Control::state() const {
    unsigned s = StateNormal;
    if (highlighted_) s |= StateHighlighted;
    if (!enabled_) s |= StateDisabled;
    if (selected_) s |= StateSelected;
    return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
    hAlign_ = a;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment a) {
    vAlign_ = a;
    setNeedsLayout();
}

bool Control::insideForTracking(Point p) const {
    return bounds().insetBy(-kTrackingMargin, -kTrackingMargin).contains(p);
}

bool Control::beginTracking(const Touch&, const Event&) {
    return true;
}
bool Control::continueTracking(const Touch&, const Event&) {
    return true;
}
void Control::endTracking(const Touch&, const Event&) {}
void Control::cancelTracking(const Event&) {}

void Control::touchesBegan(const TouchSet& touches, const Event& event) {
    if (!enabled_ || touches.empty()) return;
    const Touch& t = *touches.front();
    touchInside_ = true;
    // A false result only turns off the later hooks. Highlighting and touch events go on for this
    // touch.
    tracking_ = beginTracking(t, event);
    setHighlighted(true);
    sendActionsForControlEvents(t.tapCount() > 1 ? (TouchDown | TouchDownRepeat) : TouchDown);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event) {
    if (!enabled_ || touches.empty()) return;
    const Touch& t = *touches.front();
    // The previous side is needed to find crossings. The first move outside sends TouchDragOutside
    // | TouchDragExit (0x28); further moves outside send TouchDragOutside alone.
    bool wasInside = touchInside_;
    touchInside_ = insideForTracking(t.locationInView(this));
    setHighlighted(touchInside_);
    if (tracking_) tracking_ = continueTracking(t, event);
    unsigned events = touchInside_ ? TouchDragInside : TouchDragOutside;
    if (touchInside_ && !wasInside) events |= TouchDragEnter;
    if (!touchInside_ && wasInside) events |= TouchDragExit;
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchSet& touches, const Event& event) {
    if (!enabled_ || touches.empty()) return;
    const Touch& t = *touches.front();
    touchInside_ = insideForTracking(t.locationInView(this));
    // Runs before the touch-up event, so a ValueChanged sent from an override arrives ahead of
    // TouchUpInside.
    if (tracking_) endTracking(t, event);
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(touchInside_ ? TouchUpInside : TouchUpOutside);
    touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet&, const Event& event) {
    if (!enabled_) return;
    if (tracking_) cancelTracking(event);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(TouchCancel);
}

}  // namespace platform::ui
