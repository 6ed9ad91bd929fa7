// Starts the quv binary the way a person would.
#include <gtest/gtest.h>

#include <algorithm>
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

// Whether the strip of the picture (in points) holds text pixels (grey or coloured).
bool holdsText(const Image& shot, Rect strip) {
    for (int y = int(strip.y() * 2); y < int(strip.maxY() * 2); ++y) {
        for (int x = int(strip.x() * 2); x < int(strip.maxX() * 2); ++x) {
            Color c = shot.pixel(x, y);
            if (std::min({c.r, c.g, c.b}) < 0.6) return true;
        }
    }
    return false;
}

// Whether the strip of the picture (in points) holds white pixels (white text on a bar).
bool holdsWhite(const Image& shot, Rect strip) {
    for (int y = int(strip.y() * 2); y < int(strip.maxY() * 2); ++y) {
        for (int x = int(strip.x() * 2); x < int(strip.maxX() * 2); ++x) {
            Color c = shot.pixel(x, y);
            if (std::min({c.r, c.g, c.b}) > 0.97) return true;
        }
    }
    return false;
}

TEST(App, HeadlessStartsShowTheGuideFirstAndThenTheMainInterfaceOnTheDesk) {
    const std::string environment = "QUV_HOME='" + platform::sandbox::root().string() + "'";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        auto file = platform::sandbox::tmp() / ("start" + std::to_string(start) + ".png");
        Outcome r = run("--headless --screenshot '" + file.string() + "' --after 4", environment);
        ASSERT_EQ(r.status, 0) << r.output;
        auto shot = Image::fromFile(file);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->pixelSize(), (Size{640, 1136}));
        // The four tab titles under their pictures, one per quarter of the
        // width; the first start's guide covers them.
        for (int tab = 0; tab < 4; ++tab) {
            EXPECT_EQ(holdsText(*shot, Rect(tab * 80 + 10, 550, 60, 16)), start == 2) << "tab " << tab;
        }
        if (start == 2) {
            // The desk's bar in the edition's colour (not white, not the page).
            Color bar = shot->pixel(20, 80);
            EXPECT_FALSE(near(bar, Color::white()) || near(bar, Color::withWhite(0.96))) << quv::test::describe(bar);
        }
    }
}

TEST(App, HeadlessStepsWalkToTheLoginScreenOfTheEditionNamed) {
    // Two editions whose login screens draw their own bar: the title sits in
    // it below the status bar, in the edition's colour.
    struct Case {
        const char* edition;
        Color bar;
        double buttonY;  // a line through the login button, in points
    } cases[] = {
        // The button below the "找回密码" link.
        {.edition = "QuvOrvin", .bar = Color::withRGB255(24, 177, 130), .buttonY = 340},
        // The button right under the password, the link below it (the form
        // 64 points down, below the bar, on the system version of the settings).
        {.edition = "QuvKesmar", .bar = Color::withRGB255(50, 135, 206), .buttonY = 320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        auto home = platform::sandbox::tmp() / c.edition;
        const std::string environment = "QUV_HOME='" + home.string() + "' QUV_EDITION=" + c.edition;
        auto file = platform::sandbox::tmp() / (std::string(c.edition) + ".png");
        // The first start shows the guide; the second the desk, whose tiles open the login screen
        // (once the road's no-network prompt of the desk's first requests has gone).
        ASSERT_EQ(run("--headless --after 4 --screenshot '" + file.string() + "'", environment).status, 0);
        Outcome r = run("--headless --after 6 --tap 作业 --after 1 --screenshot '" + file.string() + "'", environment);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("nothing on the screen"), std::string::npos) << r.output;
        auto shot = Image::fromFile(file);
        ASSERT_NE(shot, nullptr);
        // The bar's colour beside the title, and the title's white letters in
        // the bar: none right under the status bar, where a title at the top
        // of the screen would reach.
        EXPECT_TRUE(near(shot->pixel(120, 60), c.bar, 0.08)) << quv::test::describe(shot->pixel(120, 60));
        EXPECT_FALSE(holdsWhite(*shot, Rect(145, 21, 30, 7)));
        EXPECT_TRUE(holdsWhite(*shot, Rect(145, 34, 30, 14)));
        // The edition's layout: its login button where the edition puts it.
        EXPECT_TRUE(near(shot->pixel(60, int(c.buttonY * 2)), c.bar, 0.08))
            << quv::test::describe(shot->pixel(60, int(c.buttonY * 2)));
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
        {"--tap 10,10", "", 2, "usage: quv"},  // steps only headless
        {"--headless --screenshot x.png --type", "", 2, "usage: quv"},
        {"--headless --screenshot x.png", "QUV_EDITION=QuvNowhere", 2, "QUV_EDITION names no edition"},
        {"", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 1, "--headless --screenshot"},
        {"", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987", 1, "cannot open a window"},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.arguments, c.environment);
        EXPECT_EQ(r.status, c.status) << c.arguments << " " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.arguments << " " << r.output;
    }
}
