/*
 * Shows the prompt first, then measures each laid-out panel, lets placeClearOf choose a spot from
 * plain rectangles, and moves the overlay by the difference.
 */
#include "helpers/FieldPrompts.h"

#include <algorithm>

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/View.h"

namespace quv::FieldPrompts {

using platform::ui::Rect;

Rect placeClearOf(const Rect& panel, const Rect& field, double top, double bottom) {
    const Rect around = field.insetBy(-kGap, -kGap);
    auto fits = [&](const Rect& r) { return r.minY() >= top + kGap && r.maxY() <= bottom - kGap; };
    if (!panel.intersects(around) && fits(panel)) return panel;
    // With a field from y 300 to 340 and a panel 60 high, this spans 348 to 408. If bottom is 400
    // the limit is 392, so the panel goes above, at 232.
    const Rect below = {panel.x(), field.maxY() + kGap, panel.width(), panel.height()};
    if (fits(below)) return below;
    const Rect above = {panel.x(), field.minY() - kGap - panel.height(), panel.width(), panel.height()};
    if (fits(above)) return above;
    return panel;
}

void show(ProgressHudSlot& prompts, const std::string& text, const platform::ui::View& field) {
    prompts.showProgressHud(text, false, true);
    // The windows lie over the whole screen, so a window's points are the screen's.
    const Rect fieldRect = field.convertRect(field.bounds(), nullptr);
    const double keyboardTop = platform::ui::Keyboard::shared()->frame().y();
    for (const auto& overlay : prompts.shown().overlays()) {
        auto* window = overlay->superview();
        // The panel must be laid out before its frame is read, or the shift would start from a
        // stale position.
        overlay->layoutIfNeeded();
        const Rect panel = overlay->panelFrame();
        const Rect placed = placeClearOf(panel, fieldRect, platform::ui::Application::shared()->statusBarHeight(),
                                         std::min(window->bounds().maxY(), keyboardTop));
        // Adds to the offset because the panel was measured with the existing one applied.
        overlay->yOffset += placed.y() - panel.y();
        overlay->setNeedsLayout();
        overlay->layoutIfNeeded();
    }
}

}  // namespace quv::FieldPrompts
