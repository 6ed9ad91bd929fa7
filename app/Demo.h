#pragma once
// What quv shows until the application shell takes over: a tab bar with a
// navigation stack per tab; the first holds a table of conversations whose
// rows open a tour of the view framework (text, a field, buttons, a switch,
// pages, a spinner and progress), the others a grouped table and buttons for
// the system prompts.
#include <memory>

namespace platform::ui {
class Window;
}

namespace quv::app {

// Builds the screen in a new window and makes it the key window.
std::shared_ptr<platform::ui::Window> showDemo();

}  // namespace quv::app
