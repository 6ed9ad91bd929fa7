// The headless walk of the real client, against the sample school on the
// loopback back end: steps that wait for a text, for a screen in front or
// for nothing to be under way (each ends the run naming itself when its
// deadline passes), a key, and swipes through the first-start guide.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "albums/AlbumModuleData.h"
#include "data/DataConfig.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "session/UserModuleData.h"
#include "tests/app/ClientRuns.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace fs = std::filesystem;
using Steps = std::vector<std::string>;

// A sample account signs in from the desk's login gate (the sample teacher's by default).
Steps signIn(const std::string& account = "13800000001", const std::string& password = "teach2026") {
    return {"--until-idle", "--tap",  "作业",  "--tap", "请输入手机号/账号", "--type", account, "--tap", "请输入密码",
            "--type",       password, "--tap", "登 录"};
}

// Through the four pages of the first-start guide, page by page, and as
// many swipes short of its end.
Steps guidePages(int swipes) {
    Steps steps = {"--until-idle"};
    for (int i = 0; i < swipes; ++i) steps.insert(steps.end(), {"--swipe", "left", "--until-idle"});
    return steps;
}

Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct WalkCase {
    const char* name;
    Steps steps;
    // The home has never run the client: the first-start guide shows.
    bool firstStart = false;
    // The sign-in's reply waits until the back end has the request (and the
    // walk is waiting on what it brings).
    bool holdsSignIn = false;
    int status = 0;
    // What the run says (its output holds each line).
    std::vector<std::string> says;
    // What it never says.
    std::vector<std::string> neverSays;
    // The screenshot shows the main interface (its tab titles).
    bool mainInterface = true;
    // A command the back end received before the walk ended.
    std::optional<Route> received;
};

class HeadlessWalk : public ::testing::Test {
protected:
    void SetUp() override {
        school = SampleSchool::serveDefaultOn(backend);
        ASSERT_TRUE(school);
    }

    // A fresh home for the case, or a copy of one whose first start (the guide's) is over.
    fs::path homeFor(const WalkCase& c, int index) {
        const fs::path home = platform::sandbox::tmp() / ("home" + std::to_string(index));
        if (c.firstStart) return home;
        const fs::path started = platform::sandbox::tmp() / "started";
        if (!fs::exists(started)) {
            CommandOutcome first = runClient({"--headless", "--until-idle"}, environmentOf(started));
            EXPECT_EQ(first.status, 0) << first.output;
        }
        fs::copy(started, home, fs::copy_options::recursive);
        return home;
    }
    std::string environmentOf(const fs::path& home) const {
        return "QUV_HOME=" + shellWord(home.string()) + " QUV_SERVER_URL=" + shellWord(backend.baseUrl());
    }

    // Walks a fresh client through the case's steps and checks how it ended.
    void walk(const WalkCase& c) {
        SCOPED_TRACE(c.name);
        const Route signInRoute = commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd);
        backend.clearRequests();
        const int index = cases_++;
        const fs::path home = homeFor(c, index);
        const fs::path shot = platform::sandbox::tmp() / ("walk" + std::to_string(index) + ".png");
        std::optional<Hold> held;
        if (c.holdsSignIn) held = backend.hold(signInRoute);
        const Steps arguments = Steps{"--headless"} + c.steps + Steps{"--screenshot", shot.string()};
        auto run = std::async(std::launch::async, [&] { return runClient(arguments, environmentOf(home)); });
        if (held) {
            // The reply goes through only once the walk waits for it.
            EXPECT_TRUE(backend.waitForRequests(signInRoute, 1, std::chrono::minutes(2)));
            held->release();
        }
        const CommandOutcome r = run.get();
        EXPECT_EQ(r.status, c.status) << r.output;
        for (const auto& line : c.says) EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
        for (const auto& text : c.neverSays)
            EXPECT_EQ(r.output.find(text), std::string::npos) << text << "\n" << r.output;
        // A failed walk still shows where it stopped.
        auto picture = platform::ui::Image::fromFile(shot);
        ASSERT_NE(picture, nullptr) << r.output;
        EXPECT_EQ(showsTheTabTitles(*picture), c.mainInterface);
        if (c.received) {
            EXPECT_FALSE(backend.requestsFor(*c.received).empty()) << r.output;
        }
    }

    TestBackend backend;
    std::shared_ptr<SampleSchool> school;

private:
    int cases_ = 0;
};

TEST_F(HeadlessWalk, StepsWaitForTheStateTheyNameAndFailNamingTheStepWhenItNeverComes) {
    const Route photoList = commandRoute(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kMorePhotoListCmd);
    const std::vector<WalkCase> cases = {
        // The role chooser of the account with two roles comes with the held sign-in's answer.
        {.name = "a text that appears late",
         .steps = signIn("13800000012", "both2026") + Steps{"--until", "切换角色"},
         .holdsSignIn = true,
         .says = {"steps done; in front: ChangeRoleViewController"},
         .mainInterface = false},
        {.name = "a text that never appears",
         .steps = {"--until-screen", "DeskMainViewController", "--deadline", "2", "--until", "无此文字"},
         .status = 1,
         .says = {"quv: step 2 of 2 (--until 无此文字) failed: nothing showed \"无此文字\" within 2 s",
                  "quv:   in front: DeskMainViewController", "quv:   shown: ", "\"书桌\""}},
        // A secure field is named by its mask, never by what was typed into it.
        {.name = "a failed step over a typed password",
         .steps = Steps{"--until-idle", "--tap", "作业", "--tap", "请输入手机号/账号", "--type", "13800000001", "--tap",
                        "请输入密码", "--type", "teach2026", "--deadline", "2", "--until", "无此文字"},
         .status = 1,
         .says = {"quv:   in front: FirstLoginViewController", "\"13800000001\"", "\"●●●●●●●●●\""},
         .neverSays = {"teach2026"},
         .mainInterface = false},
        {.name = "a screen class in front",
         .steps = {"--until-screen", "DeskMainViewController"},
         .says = {"quv: 1 step done; in front: DeskMainViewController"}},
        {.name = "a screen class nobody knows",
         .steps = {"--until-screen", "NoSuchViewController"},
         .status = 1,
         .says = {"(--until-screen NoSuchViewController) failed: no screen class is named \"NoSuchViewController\""},
         .mainInterface = false},
        // Idle once the held sign-in has answered and the desk has asked for what it shows a teacher.
        {.name = "idle after a sign-in",
         .steps = signIn() + Steps{"--until-idle"},
         .holdsSignIn = true,
         .says = {"steps done; in front: DeskMainViewController"},
         .received = photoList},
        {.name = "a key with no field to take it",
         .steps = {"--until-idle", "--key", "Return"},
         .status = 1,
         .says = {"(--key Return) failed: nothing takes the Return key"}},
    };
    for (const auto& c : cases) walk(c);
}

TEST_F(HeadlessWalk, SwipesPageThroughTheFirstStartGuideToItsEnterButton) {
    const std::vector<WalkCase> cases = {
        // The enter button of the guide's last page.
        {.name = "a swipe through the guide",
         .steps = guidePages(3) + Steps{"--tap", "160,483", "--until", "书桌"},
         .firstStart = true},
        {.name = "swipes short of the guide's end",
         .steps = guidePages(2) + Steps{"--tap", "160,483", "--deadline", "3", "--until", "书桌"},
         .firstStart = true,
         .status = 1,
         .says = {"nothing showed \"书桌\" within 3 s"},
         .mainInterface = false},
    };
    for (const auto& c : cases) walk(c);
}

// A sample back end of the edition, started alone; its process id (0 when
// it did not start) and its port.
struct EditionBackend {
    int pid = 0;
    int port = 0;
};
EditionBackend startEditionBackend(const std::string& edition) {
    const fs::path portFile = platform::sandbox::tmp() / (edition + ".port");
    fs::remove(portFile);
    EditionBackend started;
    started.pid = startProgram({sampleBackendBinary(), "--port-file", portFile.string(), "--edition", edition});
    if (started.pid <= 0 || !WAIT_FOR(fs::exists(portFile) && fs::file_size(portFile) > 0)) return started;
    std::ifstream(portFile) >> started.port;
    markPortOpened(started.port);
    return started;
}

// "立即登录" in the drawer of nobody signed in opens the login in a window
// of its own over the drawer, whose list the tap went through and whose desk
// turns its banner behind the login: the client is idle there all the same.
TEST_F(HeadlessWalk, TheDrawersLoginIsIdleOnceItShows) {
    int index = 0;
    for (const char* edition : {"QuvTarsel", "PennarollForKm"}) {
        SCOPED_TRACE(edition);
        const EditionBackend started = startEditionBackend(edition);
        ASSERT_GT(started.pid, 0);
        ASSERT_GT(started.port, 0);
        const fs::path home = platform::sandbox::tmp() / ("drawer" + std::to_string(index));
        const fs::path shot = platform::sandbox::tmp() / ("drawer" + std::to_string(index++) + ".png");
        const CommandOutcome r =
            runClient(Steps{"--headless", "--pass-guides", "--until-idle", "--tap", "20,42", "--until-idle", "--tap",
                            "立即登录", "--until-screen", "FirstLoginViewController", "--until-idle", "--tap",
                            "请输入手机号/账号", "--type", "13800000001", "--screenshot", shot.string()},
                      "QUV_HOME=" + shellWord(home.string()) + " QUV_EDITION=" + edition +
                          " QUV_SERVER_URL=http://127.0.0.1:" + std::to_string(started.port));
        EXPECT_EQ(stopChildProcess(started.pid), 0);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("steps done; in front: FirstLoginViewController"), std::string::npos) << r.output;
    }
}

// One step passes the first-start guide whatever its pages and wherever its
// enter button lies, and the login's guide overlay: the same sign-in walk
// ends signed in on the main interface in each edition, against a sample
// back end of that edition.
TEST_F(HeadlessWalk, PassingTheGuidesCarriesTheSameSignInThroughEveryEdition) {
    struct Case {
        const char* edition;
        const char* why;
    };
    const Case cases[] = {
        {.edition = "QuvTarsel", .why = "four guide pages"},
        {.edition = "QuvKesmar", .why = "five guide pages, the button lower down"},
        {.edition = "PennarollForKm", .why = "the last page's button lower down"},
        {.edition = "QuvWendaroProvince", .why = "a guide overlay over the login"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + ": " + c.why);
        const EditionBackend started = startEditionBackend(c.edition);
        const int pid = started.pid;
        const int port = started.port;
        ASSERT_GT(pid, 0);
        ASSERT_GT(port, 0);
        const fs::path home = platform::sandbox::tmp() / ("guides" + std::to_string(index));
        const fs::path shot = platform::sandbox::tmp() / ("guides" + std::to_string(index++) + ".png");
        const CommandOutcome r = runClient(
            Steps{"--headless", "--pass-guides"} + signIn() + Steps{"--until-idle", "--screenshot", shot.string()},
            "QUV_HOME=" + shellWord(home.string()) + " QUV_EDITION=" + c.edition +
                " QUV_SERVER_URL=http://127.0.0.1:" + std::to_string(port));
        EXPECT_EQ(stopChildProcess(pid), 0);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("steps done; in front: DeskMainViewController"), std::string::npos) << r.output;
        auto picture = platform::ui::Image::fromFile(shot);
        ASSERT_NE(picture, nullptr) << r.output;
        EXPECT_TRUE(showsTheTabTitles(*picture)) << r.output;
    }
}

}  // namespace
}  // namespace quv::test
