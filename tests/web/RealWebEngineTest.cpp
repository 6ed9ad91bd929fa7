// The real web engine of the window, when the build has it (QUV_WEBKIT): a
// local page on the resources' base address, as the local pages load, asks
// the bridge for the Wi-Fi network from its main frame and from a frame
// inside it; the page's answer function runs with the answer once, for the
// main frame only. Without the engine, or without a display (a virtual one
// is started when Xvfb is installed), the test is skipped with the reason.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/devices/CaptiveNetwork.h"
#include "platform/devices/WebEngine.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Waiting.h"
#include "web/bridge/QuvJSBridge.h"

#if QUV_WEBKIT
#include <unistd.h>

#include "platform/devices/WebKitWebEngine.h"
#endif

namespace {

#if QUV_WEBKIT
// A host that hands every navigation to the bridge first, as the screens do.
struct EngineBridgeHost : platform::WebViewDelegate {
    bool shouldStartLoad(platform::WebView& web, const platform::WebNavigationAction& action) override {
        return quv::QuvJSBridge::webView(web, action) == quv::QuvJSBridge::kNoCommand;
    }
};

// The display the engine opens: the session's, else a virtual one on a
// display number of this process. The reason when there is none.
class RealDisplay {
public:
    ~RealDisplay() {
        if (server_ > 0) quv::test::stopChildProcess(server_);
    }
    std::string open() {
        if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return "";
        const char* found = nullptr;
        for (const char* path : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
            if (std::filesystem::exists(path)) found = path;
        }
        if (!found) return "no display, and no virtual display (Xvfb) is installed";
        const std::string number = std::to_string(100 + getpid() % 800);
        server_ = quv::test::startProgram({found, ":" + number, "-nolisten", "tcp", "-screen", "0", "640x960x24"});
        if (server_ <= 0) return "the virtual display did not start";
        const std::filesystem::path socket = "/tmp/.X11-unix/X" + number;
        if (!WAIT_FOR(std::filesystem::exists(socket))) {
            return "the virtual display did not come up";
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return "";
    }

private:
    int server_ = -1;
};
#endif

TEST(RealWebEngine, ALocalPagesMainFrameHearsTheBridgesAnswerAndItsFrameDoesNot) {
#if !QUV_WEBKIT
    GTEST_SKIP() << "built without the real web engine (CMake option QUV_WEBKIT)";
#else
    static RealDisplay display;
    static const std::string noDisplay = display.open();
    if (!noDisplay.empty()) GTEST_SKIP() << noDisplay;
    if (!platform::webkit::install({"nbapp"})) GTEST_SKIP() << "the real web engine cannot open the display";
    // The other tests of this process keep the headless engine.
    struct HeadlessAgain {
        ~HeadlessAgain() { platform::WebEngine::setFactory(nullptr); }
    } headlessAgain;

    platform::CaptiveNetwork::setInterfaces({{.name = "en0", .network = {{"SSID", "教室<'\"\\"}, {"BSSID", "aa:bb"}}}});
    auto web = std::make_shared<platform::WebView>(platform::ui::Rect{0, 0, 320, 480});
    auto host = std::make_shared<EngineBridgeHost>();
    web->delegate = host;
    const std::string base = "file://" + platform::Bundle::main().resourcePath().string() + "/";
    web->loadHTMLString(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>等待</title><script>"
        "var heard = 0, asked = false;"
        "function getWifiAd(list) { heard++; document.title = (asked ? 'main ' : 'frame ') + heard + ':' + "
        "list[0].SSID; }"
        "</script></head><body>"
        "<iframe srcdoc=\"<script>location.href='nbapp://api/getWifiSSID'</script>\"></iframe>"
        "<script>setTimeout(function () { asked = true; location.href = 'nbapp://api/getWifiSSID'; }, 500);</script>"
        "</body></html>",
        base);
    // The frame asks first; the main frame half a second later.
    ASSERT_TRUE(WAIT_FOR(web->title().starts_with("main "))) << web->title();
    EXPECT_EQ(web->title(), "main 1:教室<'\"\\");
    size_t answers = 0;
    for (const auto& script : web->evaluatedScripts()) {
        if (script.starts_with("getWifiAd(")) ++answers;
    }
    EXPECT_EQ(answers, 1u);
    // The page is still the local page: the bridge's address never loaded.
    EXPECT_EQ(web->url(), base);
#endif
}

}  // namespace
