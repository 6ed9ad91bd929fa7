#pragma once
// The screen quv shows until the application shell takes over: a small
// tour of the view framework (text, a field, buttons, a switch, pages, a
// spinner and progress) in the key window.
#include <memory>

namespace platform::ui {
class Window;
}

namespace quv::app {

// Builds the screen in a new window and makes it the key window.
std::shared_ptr<platform::ui::Window> showDemo();

}  // namespace quv::app
