#pragma once
// What a list shows when its load failed: the network-broken or load-failed
// prompt with "再试一次" as the table's footer, its text and its retry whole
// inside what the table shows now and nothing over the retry.
#include <memory>
#include <string>

#include "platform/ui/EventInjector.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/PromptViews.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// Whether the view lies whole inside what the table shows, in the screen's points.
inline bool wholeInTable(const platform::ui::View& view, const platform::ui::TableView& table) {
    const auto shown = table.convertRect(table.bounds(), nullptr);
    return platform::ui::EventInjector::isVisible(view) && shown.contains(view.convertRect(view.bounds(), nullptr));
}

// The retry of the failure prompt in the table's footer when the prompt
// shows the text and the retry whole in sight and a tap reaches the retry;
// nullptr otherwise.
inline std::shared_ptr<platform::ui::View> shownFailureRetry(platform::ui::TableView& table, const std::string& text) {
    for (const auto& window : platform::ui::Window::windows()) window->layoutIfNeeded();
    auto footer = table.tableFooterView();
    if (!footer) return nullptr;
    auto label = platform::ui::EventInjector::findByText(text, footer.get());
    auto retry = platform::ui::EventInjector::findByText(QuvUIDataPromptHelper::kRetryTitle, footer.get());
    if (!label || !retry || !wholeInTable(*label, table) || !wholeInTable(*retry, table)) return nullptr;
    auto point = platform::ui::EventInjector::visibleCenter(*retry);
    auto window = point ? platform::ui::Window::windowAtPoint(*point) : nullptr;
    auto hit = window ? window->hitTest(window->convertPointFrom(*point, nullptr), nullptr) : nullptr;
    return hit && hit->isDescendantOf(retry.get()) ? retry : nullptr;
}

// Waits until the screen shows no loading prompt and the table's failure
// prompt with the text and its retry is in sight; the retry, or nullptr.
inline std::shared_ptr<platform::ui::View> waitForShownFailureRetry(platform::ui::View& screen,
                                                                    platform::ui::TableView& table,
                                                                    const std::string& text) {
    std::shared_ptr<platform::ui::View> retry;
    waitFor("the failure and its retry in sight", [&] {
        retry = progressOverlays(overlayIsShown, &screen).empty() ? shownFailureRetry(table, text) : nullptr;
        return retry != nullptr;
    });
    return retry;
}

}  // namespace quv::test
