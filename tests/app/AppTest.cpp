// Starts the quv binary the way a person would.
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "tests/app/ClientRuns.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;
using quv::test::holdsText;
using quv::test::holdsWhite;
using quv::test::near;
using quv::test::runClient;
using ClientOutcome = quv::test::CommandOutcome;

TEST(App, HeadlessStartsShowTheGuideFirstAndThenTheMainInterfaceOnTheDesk) {
    const std::string environment = "QUV_HOME=" + quv::test::shellWord(platform::sandbox::root().string());
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        auto file = platform::sandbox::tmp() / ("start" + std::to_string(start) + ".png");
        // Once the launch is over and the desk's first requests have ended.
        ClientOutcome r = runClient({"--headless", "--screenshot", file.string(), "--until-idle"}, environment);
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
        double buttonY;  // a line through the middle of the login button, in points
    } cases[] = {
        // The button below the "找回密码" link, the form resting where the
        // keyboard will leave it clear.
        {.edition = "QuvOrvin", .bar = Color::withRGB255(24, 177, 130), .buttonY = 327},
        // The button right under the password, the link below it.
        {.edition = "QuvKesmar", .bar = Color::withRGB255(50, 135, 206), .buttonY = 327},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        auto home = platform::sandbox::tmp() / c.edition;
        const std::string environment = "QUV_HOME=" + quv::test::shellWord(home.string()) + " QUV_EDITION=" + c.edition;
        auto file = platform::sandbox::tmp() / (std::string(c.edition) + ".png");
        // The first start shows the guide; the second the desk, whose tiles
        // open the login screen once the road's no-network prompt of the
        // desk's first requests has gone.
        ASSERT_EQ(runClient({"--headless", "--until-idle"}, environment).status, 0);
        ClientOutcome r = runClient({"--headless", "--until-idle", "--tap", "作业", "--until-screen",
                                     "FirstLoginViewController", "--until-idle", "--screenshot", file.string()},
                                    environment);
        ASSERT_EQ(r.status, 0) << r.output;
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
        std::vector<std::string> arguments;
        const char* environment;
        int status;
        const char* says;
    } cases[] = {
        {.arguments = {"--help"}, .environment = "", .status = 0, .says = "usage: quv"},
        {.arguments = {"--frobnicate"}, .environment = "", .status = 2, .says = "unknown option --frobnicate"},
        {.arguments = {"--frobnicate"}, .environment = "", .status = 2, .says = "usage: quv"},
        {.arguments = {"--headless", "--after", "soon"},
         .environment = "",
         .status = 2,
         .says = "--after takes a number of seconds"},
        {.arguments = {"--tap", "10,10"}, .environment = "", .status = 2, .says = "--tap is a step of a headless run"},
        {.arguments = {"--screenshot", "x.png"},
         .environment = "",
         .status = 2,
         .says = "--screenshot needs --headless"},
        {.arguments = {"--headless", "--type"}, .environment = "", .status = 2, .says = "--type needs a value"},
        {.arguments = {"--headless", "--swipe", "sideways"},
         .environment = "",
         .status = 2,
         .says = "--swipe takes left, right, up or down"},
        {.arguments = {"--headless", "--swipe", "left@10"},
         .environment = "",
         .status = 2,
         .says = "--swipe takes left, right, up or down"},
        {.arguments = {"--headless", "--key", "Escape"}, .environment = "", .status = 2, .says = "--key takes Return"},
        {.arguments = {"--headless", "--deadline", "0", "--until-idle"},
         .environment = "",
         .status = 2,
         .says = "--deadline takes a number of seconds above 0"},
        {.arguments = {"--headless", "--screenshot", "x.png"},
         .environment = "QUV_EDITION=QuvNowhere",
         .status = 2,
         .says = "QUV_EDITION names no edition"},
        {.arguments = {},
         .environment = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
         .status = 1,
         .says = "--headless --screenshot"},
        {.arguments = {},
         .environment = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987",
         .status = 1,
         .says = "cannot open a window"},
    };
    for (const auto& c : cases) {
        ClientOutcome r = runClient(c.arguments, c.environment);
        const std::string line = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(r.status, c.status) << line << " " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << line << " " << r.output;
    }
}
