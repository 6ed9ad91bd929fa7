// Starts the quv binary the way a person would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

using namespace platform::ui;
using quv::test::near;

namespace {

using Outcome = quv::test::CommandOutcome;

Outcome run(const std::string& arguments, const std::string& environment = "") {
    return quv::test::runShellCommand(environment + " '" + quv::test::appBinary() + "' " + arguments + " 2>&1");
}

}  // namespace

TEST(App, HeadlessScreenshotShowsTheDemonstrationScreen) {
    auto file = platform::sandbox::tmp() / "screen.png";
    Outcome r = run("--headless --screenshot '" + file.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto shot = Image::fromFile(file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->pixelSize(), (Size{640, 1136}));
    const Color theme = Color::withHex(0x2BA3F2), page = Color::withWhite(0.96);
    struct Probe {
        Point at;  // points
        Color expected;
    } probes[] = {// The themed navigation bar, rows of the table, the tab bar.
                  {{60, 40}, theme},
                  {{310, 60}, theme},
                  {{250, 140}, Color::white()},
                  {{300, 540}, page},
                  {{10, 250}, Color::white()}};
    for (const auto& p : probes) {
        Color c = shot->pixel(int(p.at.x * 2), int(p.at.y * 2));
        EXPECT_TRUE(near(c, p.expected)) << p.at.x << "," << p.at.y << " " << quv::test::describe(c);
    }
}

TEST(App, RefusesBadOptionsAndExplainsAMissingDisplay) {
    struct Case {
        const char* arguments;
        const char* environment;
        int status;
        const char* says;
    } cases[] = {
        {"--help", "", 0, "usage: quv"},
        {"--frobnicate", "", 2, "usage: quv"},
        {"--headless", "", 2, "usage: quv"},  // headless needs a screenshot file
        {"--headless --screenshot x.png --after soon", "", 2, "usage: quv"},
        {"", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 1, "--headless --screenshot"},
        {"", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987", 1, "cannot open a window"},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.arguments, c.environment);
        EXPECT_EQ(r.status, c.status) << c.arguments << " " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.arguments << " " << r.output;
    }
}
