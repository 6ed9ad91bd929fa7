#pragma once
// A pane of application icons on cyan: one AppView per element, each at the
// same place (5, 30, 50, 72), the last on top; an AppView is a round
// button of a random hue with the element's name below it. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

// An element a pane shows: its name.
struct AppsPaneItem {
    std::string appName;
};

class AppView : public platform::ui::View {
public:
    AppView(const platform::ui::Rect& frame, const AppsPaneItem& item);
    std::shared_ptr<platform::ui::Button> iconButton;
    std::shared_ptr<platform::ui::Label> nameLabel;
};

class AppsPaneView : public platform::ui::View {
public:
    // Where every app view goes.
    static platform::ui::Rect appFrame() { return {5, 30, 50, 72}; }

    using View::View;
    // A pane with the elements; no pane (nullptr) for no list.
    static std::shared_ptr<AppsPaneView> make(const platform::ui::Rect& frame,
                                              const std::optional<std::vector<AppsPaneItem>>& apps);

    std::vector<AppsPaneItem> appsArray;
    void configContentWithArray(const std::vector<AppsPaneItem>& apps);
};

}  // namespace quv
