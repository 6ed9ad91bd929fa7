/*
 * Builds one shell line from environment, program and arguments, runs it, and judges the resulting
 * screenshot by its pixels. Strips come in points and are scanned at two pixels to a point until a
 * pixel passes a brightness test.
 */
#include "tests/app/ClientRuns.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "tests/support/TestPaths.h"

namespace quv::test {

using platform::ui::Color;

std::string shellWord(const std::string& word) {
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so the quoting closes, an escaped quote
    // follows and it reopens: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CommandOutcome runClient(const std::vector<std::string>& arguments, const std::string& environment) {
    std::string line = environment + " " + shellWord(appBinary());
    for (const auto& argument : arguments) line += " " + shellWord(argument);
    // The redirection stays unquoted, or the client would get it as an argument.
    return runShellCommand(line + " 2>&1");
}

namespace {
bool anyPixel(const platform::ui::Image& shot, platform::ui::Rect strip, bool (*matches)(const Color&)) {
    for (int y = int(strip.y() * 2); y < int(strip.maxY() * 2); ++y) {
        for (int x = int(strip.x() * 2); x < int(strip.maxX() * 2); ++x) {
            if (matches(shot.pixel(x, y))) return true;
        }
    }
    return false;
}
}  // namespace

bool holdsText(const platform::ui::Image& shot, platform::ui::Rect strip) {
    // The darkest channel decides, so strong colours count as text too.
    return anyPixel(shot, strip, [](const Color& c) { return std::min({c.r, c.g, c.b}) < 0.6; });
}

bool holdsWhite(const platform::ui::Image& shot, platform::ui::Rect strip) {
    return anyPixel(shot, strip, [](const Color& c) { return std::min({c.r, c.g, c.b}) > 0.97; });
}

bool showsTheTabTitles(const platform::ui::Image& shot) {
    for (int tab = 0; tab < 4; ++tab) {
        const platform::ui::Rect title(tab * 80 + 10, 550, 60, 16);
        // Dark letters on the light bar.
        if (!holdsText(shot, title) || !anyPixel(shot, title, [](const Color& c) {
                return std::min({c.r, c.g, c.b}) > 0.9;
            }))
            return false;
    }
    return true;
}

}  // namespace quv::test
