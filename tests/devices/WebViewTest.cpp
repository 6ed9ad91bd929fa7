#include <gtest/gtest.h>

#include <filesystem>

#include "platform/devices/WebView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"

using namespace platform;

namespace {

struct Recorder : WebViewDelegate {
    std::vector<std::string> events;
    std::string refusePrefix = "nbapp://";
    bool shouldStartLoad(WebView&, const std::string& url, WebNavigationType type) override {
        events.push_back("should " + url + (type == WebNavigationType::Other ? " other" : " link"));
        return !url.starts_with(refusePrefix);
    }
    void didStartLoad(WebView&) override { events.push_back("start"); }
    void didFinishLoad(WebView& view) override { events.push_back("finish " + view.url()); }
    void didFailLoad(WebView&, const std::string&) override { events.push_back("fail"); }
};

class WebViewTest : public ::testing::Test {
protected:
    std::shared_ptr<WebView> web = std::make_shared<WebView>(ui::Rect{0, 0, 320, 480});
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    void SetUp() override { web->delegate = recorder; }
    void settle() {
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return !web->isLoading(); }, std::chrono::seconds(10)));
    }
};

}  // namespace

TEST_F(WebViewTest, LoadsAPageReportsItAndRecordsScripts) {
    web->loadHTMLString("<html><body>hi</body></html>", "file:///app/");
    EXPECT_TRUE(web->isLoading());
    settle();
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"should file:///app/ other", "start", "finish file:///app/"}));
    EXPECT_EQ(web->html(), "<html><body>hi</body></html>");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("callback('a')"), "");
    web->stringByEvaluatingJavaScriptFromString("callback('b')");
    EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"callback('a')", "callback('b')"}));
}

TEST_F(WebViewTest, TheDelegateDecidesEveryNavigation) {
    web->loadHTMLString("<p>page</p>", "file:///app/");
    settle();
    recorder->events.clear();
    EXPECT_FALSE(web->navigate("nbapp://api/close"));
    EXPECT_EQ(web->html(), "<p>page</p>") << "a refused navigation leaves the page";
    EXPECT_TRUE(web->navigate("http://127.0.0.1/next"));
    settle();
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"should nbapp://api/close link", "should http://127.0.0.1/next link", "start",
                                        "finish http://127.0.0.1/next"}));
    // A load replaced before it finished reports only the later one.
    recorder->events.clear();
    web->loadHTMLString("a", "file:///1");
    web->loadHTMLString("b", "file:///2");
    settle();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "finish file:///2"), 1);
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "finish file:///1"), 0);
}

TEST_F(WebViewTest, LocalPagesAreReadOnlyFromTheResourcesOrTheSandbox) {
    const auto inside = sandbox::documents() / "page.html";
    ASSERT_TRUE(sandbox::writeFileAtomically(inside, "<p>ours</p>"));
    web->loadRequest("file://" + inside.string() + "?x=1");
    settle();
    EXPECT_EQ(web->html(), "<p>ours</p>");
    EXPECT_EQ(recorder->events.back(), "finish file://" + inside.string() + "?x=1");

    const auto outsideDir = std::filesystem::temp_directory_path() / ("webview-outside-" + std::to_string(::getpid()));
    std::filesystem::create_directories(outsideDir);
    ASSERT_TRUE(sandbox::writeFileAtomically(outsideDir / "secret.html", "secret"));
    for (const std::string& url : {"file://" + (outsideDir / "secret.html").string(),
                                   "file://" + (sandbox::documents() / "../../../../../../../../../../.." /
                                                outsideDir.relative_path() / "secret.html")
                                                   .string(),
                                   "file://" + (Bundle::main().resourcePath() / "missing.html").string()}) {
        recorder->events.clear();
        web->loadRequest(url);
        settle();
        EXPECT_EQ(web->html(), "") << url;
        EXPECT_EQ(recorder->events.back(), "fail") << url;
    }
    std::filesystem::remove_all(outsideDir);
}
