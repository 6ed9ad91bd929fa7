#pragma once
// The shell's screens on a main window (tag 88888) over a virtual clock,
// driven through the event layer, against the loopback back end speaking
// the server's envelope.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/DataConfig.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

class ShellTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window->setTag(UIApplicationAppInfo::kMainWindowTag);
        platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
        speakServerEnvelope(backend);
        prompts = RecordingPrompts::install();
    }
    void TearDown() override {
        letTimePass();
        WAIT_FOR(nothingUnderWay());
        UiTest::TearDown();
    }

    // For a test of the whole client, which makes its own main window: the
    // test's window stands aside.
    void leaveMainWindowToClient() {
        window->setTag(0);
        window->setHidden(true);
    }

    static void runAs(const std::string& edition) { platform::Bundle::main().overrideInfo("CFBundleName", edition); }

    // A successful reply of a command: the envelope plus the given members.
    void reply(const std::string& module, int64_t cmd, const nlohmann::json& members = nlohmann::json::object()) {
        nlohmann::json body = envelope(1, "ok", cmd);
        if (members.is_object()) body.update(members);
        backend.on(commandRoute(module, cmd), Reply{.body = body.dump()});
    }
    void replyFailure(const std::string& module, int64_t cmd, int state, const std::string& msg) {
        backend.on(commandRoute(module, cmd), Reply{.body = envelope(state, msg, cmd).dump()});
    }
    // The bodies the back end received for a command, in order.
    std::vector<nlohmann::json> bodiesFor(const std::string& module, int64_t cmd) {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : backend.requestsFor(commandRoute(module, cmd)))
            bodies.push_back(request.json ? *request.json : nlohmann::json());
        return bodies;
    }

    // Lets `ms` of virtual time pass: what falls due by then (animations,
    // delayed calls) runs. A wait for a state is WAIT_FOR (Waiting.h).
    void letTimePass(int ms = 1000) { input.wait(platform::Duration(ms)); }
    // The windows laid out as the next frame draws them: a list reloaded
    // since has its rows in place (tests draw no frames of their own).
    static void layOutWindows() {
        for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
    }
    // Taps a view as laid out on the screen now.
    bool tap(const platform::ui::View& view) {
        layOutWindows();
        return input.tap(view);
    }
    // The view showing this text on the screen as laid out now.
    static std::shared_ptr<platform::ui::View> byText(const std::string& text) {
        layOutWindows();
        return platform::ui::EventInjector::findByText(text);
    }
    // Whether a tap in the middle of the view's visible part reaches it now
    // (nothing covers it).
    static bool reachable(const platform::ui::View& target) {
        layOutWindows();
        auto p = platform::ui::EventInjector::visibleCenter(target);
        if (!p) return false;
        auto w = platform::ui::Window::windowAtPoint(*p);
        auto hit = w ? w->hitTest(w->convertPointFrom(*p, nullptr), nullptr) : nullptr;
        return hit && hit->isDescendantOf(&target);
    }
    // Taps the view once nothing covers it any more (an overlay of a prompt
    // hides itself on the virtual clock; replies come on real threads); false
    // when it is still covered at the wait's deadline.
    bool tapUncovered(const platform::ui::View& target) {
        return waitFor("nothing over the view", [&] { return reachable(target); }) && tap(target);
    }
    // The same for a view found again at every try (a reply may rebuild the rows).
    bool tapUncovered(const std::function<std::shared_ptr<platform::ui::View>()>& find) {
        std::shared_ptr<platform::ui::View> target;
        const bool shownFree = waitFor("the view shown with nothing over it", [&] {
            target = find();
            return target && reachable(*target);
        });
        return shownFree && tap(*target);
    }
    // Taps the view whose text this is (inside `root` when given).
    bool tapText(const std::string& text, platform::ui::View* root = nullptr) {
        layOutWindows();
        auto view = platform::ui::EventInjector::findByText(text, root);
        return view && tap(*view);
    }
    // Taps the button of the newest visible alert and lets it close; the
    // alert's message, nullopt when no alert shows.
    std::optional<std::string> answerAlert(const std::string& button) {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        if (alerts.empty()) return std::nullopt;
        auto message = alerts.back()->message();
        auto found = platform::ui::EventInjector::findByText(button, alerts.back().get());
        if (found) tap(*found);
        letTimePass(600);
        return message;
    }
    static std::vector<std::shared_ptr<platform::ui::View>> inWindows(
        const std::function<bool(const platform::ui::View&)>& match) {
        return platform::ui::EventInjector::findAll(match);
    }
    // Whether a visible window shows the text somewhere.
    static bool showsText(const std::string& text) {
        auto v = byText(text);
        return v && platform::ui::EventInjector::isVisible(*v);
    }

    // The screen as the root of a base navigation stack on the main window.
    std::shared_ptr<BaseNavigationViewController> host(const std::shared_ptr<platform::ui::ViewController>& screen) {
        auto nav = std::make_shared<BaseNavigationViewController>(screen);
        window->setRootViewController(nav);
        letTimePass();
        return nav;
    }

    // Keeps a rendered PNG of the screen in the sandbox (and in
    // QUV_KEEP_SCREENSHOTS when set) for a look.
    static void keepScreenshot(const std::string& name) {
        auto path = platform::sandbox::tmp() / (name + ".png");
        ASSERT_TRUE(platform::ui::render::writeScreenshot(path));
        if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS"))
            platform::ui::render::writeScreenshot(std::string(dir) + "/" + name + ".png");
    }

    TestBackend backend;
    std::shared_ptr<RecordingPrompts> prompts;
};

}  // namespace quv::test
