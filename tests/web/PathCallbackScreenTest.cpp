// The path-callback web screen: its own page loads (also with an address
// that needs escaping), every other navigation of the page hands its path
// to the delegate instead of loading, and the title follows the load.
#include <gtest/gtest.h>

#include "platform/devices/HeadlessWebEngine.h"
#include "platform/foundation/Text.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/WebViewJsBridgeViewController.h"

using namespace quv;
using namespace quv::test;

namespace {

// Keeps the paths in the order they arrive. Comparing the whole list shows a path that was
// reported twice as well as one that was not reported.
class PathRecorder : public WebViewJsBridgeDelegate {
public:
    void getJsCallbackDelegate(const std::string& path) override { paths.push_back(path); }
    std::vector<std::string> paths;
};

}  // namespace

class PathCallbackScreen : public ShellTest {
protected:
    // Address, fallback title and delegate are set before host(), which puts the screen up. The
    // wait ends when loading stops, whether the page came or failed, so callers tell the two apart
    // by title and address. The delegate may be null.
    std::shared_ptr<WebViewJsBridgeViewController> open(const std::string& url, const std::string& navigateTitle,
                                                        const std::shared_ptr<WebViewJsBridgeDelegate>& delegate) {
        auto screen = std::make_shared<WebViewJsBridgeViewController>();
        screen->webViewUrl = url;
        screen->navigateTitle = navigateTitle;
        screen->delegate = delegate;
        host(screen);
        EXPECT_TRUE(WAIT_FOR(!screen->webView()->isLoading()));
        return screen;
    }
};

// The page's own title comes first, the given title stands in when the page has none, and a failed
// load shows the failure title even though a fallback was given.
TEST_F(PathCallbackScreen, TheTitleFollowsTheLoad) {
    backend.serveFile("/pages/titled.html", "<html><head><title>作业帮</title></head><body>x</body></html>");
    backend.serveFile("/pages/plain.html", "<html><body>x</body></html>");
    backend.serveFile("/pages/课 程.html", "<html><head><title>课程</title></head><body>x</body></html>");
    struct Case {
        std::string url;
        std::string navigateTitle;
        std::string title;
    };
    // The third address holds a space and Chinese characters as they are, and its file is served
    // under the same unescaped name. It loads only if the screen escapes the address itself.
    const Case cases[] = {
        {.url = backend.baseUrl() + "/pages/titled.html", .navigateTitle = "备用", .title = "作业帮"},
        {.url = backend.baseUrl() + "/pages/plain.html", .navigateTitle = "备用", .title = "备用"},
        {.url = backend.baseUrl() + "/pages/课 程.html", .navigateTitle = "备用", .title = "课程"},
        {.url = std::string(quv::test::refusingAddress("/pages/unreachable.html")),
         .navigateTitle = "备用",
         .title = "加载失败"},
        // Last: its prompt stays on the window.
        {.url = "", .navigateTitle = "备用", .title = "加载失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto screen = open(c.url, c.navigateTitle, nullptr);
        EXPECT_EQ(screen->title(), c.title);
        if (c.url.empty()) {
            EXPECT_TRUE(showsText(WebViewJsBridgeViewController::kNoAddressText));
            EXPECT_EQ(screen->webView()->url(), "") << "nothing loads";
        } else {
            // This holds for the earlier cases only because the one with the empty address runs
            // last: its prompt would still be on the window.
            EXPECT_FALSE(showsText(WebViewJsBridgeViewController::kNoAddressText));
            // The failure case is recognised by its expected title. A page that did not load
            // leaves the web view without an address, while a loaded one reports the escaped form,
            // in which the space of "课 程.html" is written as %20.
            const bool failed = c.title == WebViewJsBridgeViewController::kFailedTitle;
            EXPECT_EQ(screen->webView()->url(), failed ? "" : platform::text::percentEncodeAddress(c.url));
        }
    }
}

TEST_F(PathCallbackScreen, OtherNavigationsGoToTheDelegateAndDoNotLoad) {
    backend.serveFile("/pages/start.html", "<html><head><title>开始</title></head><body>x</body></html>");
    backend.serveFile("/pages/next.html", "<html><head><title>下一页</title></head><body>x</body></html>");
    struct Case {
        const char* href;
        bool loads;
        const char* path;  // what the delegate hears ("" for nothing)
    };
    // The delegate gets the bare path: "/callback/done?code=1#x" is heard as "/callback/done", and
    // the escaped bytes in the third row are heard as "完成". The last row is the screen's own
    // address, which loads again and is not reported.
    const Case cases[] = {
        {.href = "/pages/next.html", .loads = false, .path = "/pages/next.html"},
        {.href = "/callback/done?code=1#x", .loads = false, .path = "/callback/done"},
        {.href = "/callback/%E5%AE%8C%E6%88%90", .loads = false, .path = "/callback/完成"},
        {.href = "/pages/start.html", .loads = true, .path = ""},
    };
    // Everything runs a second time without a delegate. Other navigations must then still be
    // stopped, with nobody hearing of them.
    for (bool withDelegate : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.href) + (withDelegate ? " heard" : " unheard"));
            // Made even when the screen is not given it, so the final check can compare an empty
            // list in the same way.
            auto recorder = std::make_shared<PathRecorder>();
            auto screen = open(backend.baseUrl() + "/pages/start.html", "备用", withDelegate ? recorder : nullptr);
            ASSERT_EQ(screen->title(), "开始");
            // clickLink answers whether the engine went ahead with the navigation, which is what
            // the loads column expects.
            EXPECT_EQ(platform::HeadlessWebEngine::of(*screen->webView())->clickLink(c.href), c.loads);
            // Matters for the row that loads the start page again: title and address are read only
            // after that load has ended. The refused rows have nothing to wait for.
            ASSERT_TRUE(WAIT_FOR(!screen->webView()->isLoading()));
            EXPECT_EQ(screen->title(), "开始");
            EXPECT_EQ(screen->webView()->url(), backend.baseUrl() + "/pages/start.html");
            // *c.path is the first character of the text, so it is false for "". A path is
            // expected only when there is both a delegate and something to hear.
            const std::vector<std::string> heard =
                withDelegate && *c.path ? std::vector<std::string>{c.path} : std::vector<std::string>{};
            EXPECT_EQ(recorder->paths, heard);
        }
    }
}
