#pragma once
// Starting the built client the way a person does, from a shell, and reading
// the screenshot it writes.
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "tests/support/ChildProcess.h"

namespace platform::ui {
class Image;
}

namespace quv::test {

// One word for the shell, quoted so that it stays one.
std::string shellWord(const std::string& word);

// Runs the client with the arguments (each one word) and the environment
// settings ("NAME=value", or an `env` prefix such as "env -u DISPLAY"), its
// error output mixed into what it printed.
CommandOutcome runClient(const std::vector<std::string>& arguments, const std::string& environment = "");

// Whether the strip of the picture (in points) holds text pixels (grey or coloured).
bool holdsText(const platform::ui::Image& shot, platform::ui::Rect strip);
// Whether the strip of the picture (in points) holds white pixels (white text on a bar).
bool holdsWhite(const platform::ui::Image& shot, platform::ui::Rect strip);
// Whether the picture shows the main interface: the four tab titles (dark
// letters on the light tab bar) under their pictures, one per quarter of the
// width.
bool showsTheTabTitles(const platform::ui::Image& shot);

}  // namespace quv::test
