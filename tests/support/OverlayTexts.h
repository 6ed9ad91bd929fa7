#pragma once
// The progress overlays (prompts and spinners) a screen test looks for, and
// their texts, over every window front to back or inside one view.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/EventInjector.h"
#include "platform/ui/ProgressOverlay.h"

namespace quv::test {

using OverlayFilter = std::function<bool(const platform::ui::ProgressOverlay&)>;

// An overlay that shows: not hidden and not faded out.
inline bool overlayIsShown(const platform::ui::ProgressOverlay& overlay) {
    return !overlay.isHidden() && overlay.alpha() > 0.01;
}

// The overlays the filter lets through (every one without a filter), over
// the windows or inside root.
inline std::vector<std::shared_ptr<platform::ui::ProgressOverlay>> progressOverlays(
    const OverlayFilter& filter = {}, platform::ui::View* root = nullptr) {
    std::vector<std::shared_ptr<platform::ui::ProgressOverlay>> overlays;
    for (const auto& view : platform::ui::EventInjector::findAll(
             [&filter](const platform::ui::View& v) {
                 const auto* overlay = dynamic_cast<const platform::ui::ProgressOverlay*>(&v);
                 return overlay != nullptr && (!filter || filter(*overlay));
             },
             root)) {
        if (auto overlay = std::dynamic_pointer_cast<platform::ui::ProgressOverlay>(view)) overlays.push_back(overlay);
    }
    return overlays;
}

// Their texts: each overlay's title, then its details, where not empty.
inline std::vector<std::string> progressOverlayTexts(const OverlayFilter& filter = {},
                                                     platform::ui::View* root = nullptr) {
    std::vector<std::string> texts;
    for (const auto& overlay : progressOverlays(filter, root)) {
        if (!overlay->labelText().empty()) texts.push_back(overlay->labelText());
        if (!overlay->detailsLabelText().empty()) texts.push_back(overlay->detailsLabelText());
    }
    return texts;
}

inline bool textsHold(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace quv::test
