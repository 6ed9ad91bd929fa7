// The browser screens' one navigation policy (BrowserBase) through every
// browser screen and the local-page screen, on the real screen and the
// headless engine: a table of addresses, each as the screen's first address
// (where its caller gives one), as a later navigation of its main frame and
// as a frame inside the page navigating; and the bridge's own scheme, which
// reaches the bridge from the main frame of the screens it listens to and
// never from a frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "desk/DeskItemModels.h"
#include "desk/orvin/OvVideoViewController.h"
#include "logic-bases/WebViewController.h"
#include "messages/MessageModels.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "public-accounts/NewsWebViewController.h"
#include "public-accounts/PublicAccountDetailWebViewController.h"
#include "settings/web/QuvWebViewController.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/BaseH5TempViewController.h"
#include "web/BaseWebViewController.h"
#include "web/TzAlertWebView.h"
#include "web/TzWebContainerViewController.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// A browser screen as its callers open it with a first address.
struct Opened {
    std::shared_ptr<ui::ViewController> screen;
    std::function<std::shared_ptr<platform::WebView>()> web;
};
struct BrowserKind {
    const char* name;
    // Its main frame takes the bundled pages too; the bridge hears its web view.
    bool bundled;
    bool bridge;
    std::function<Opened(const std::string& url)> open;
    // It opens on a bundled page of its own, whatever address it is given.
    bool ownPage = false;
};

const std::vector<BrowserKind>& browserKinds() {
    static const std::vector<BrowserKind> kinds = {
        {.name = "in-app browser",
         .bundled = true,
         .bridge = true,
         .open =
             [](const std::string& url) {
                 auto b = std::make_shared<BaseWebViewController>();
                 b->setUrlString(url);
                 b->setNotNeedEnCodeUrl(true);
                 return Opened{b, [b] { return b->webView(); }};
             }},
        {.name = "Orvin video page",
         .bundled = true,
         .bridge = true,
         .open =
             [](const std::string& url) {
                 auto b = std::make_shared<OvVideoViewController>();
                 b->setUrlString(url);
                 b->setNotNeedEnCodeUrl(true);
                 return Opened{b, [b] { return b->webView(); }};
             }},
        {.name = "web container",
         .bundled = true,
         .bridge = true,
         .open =
             [](const std::string& url) {
                 auto b = std::make_shared<TzWebContainerViewController>();
                 b->setUrlString(url);
                 return Opened{b, [b] { return b->alertWebView() ? b->alertWebView()->webview() : nullptr; }};
             }},
        {.name = "general web page",
         .bundled = false,
         .bridge = true,
         .open =
             [](const std::string& url) {
                 auto p = std::make_shared<WebViewController>();
                 p->webViewUrl = url;
                 return Opened{p, [p] { return p->webView(); }};
             }},
        {.name = "news page",
         .bundled = false,
         .bridge = true,
         .open =
             [](const std::string& url) {
                 auto news = std::make_shared<CampusNewsModel>();
                 news->url = url;
                 auto p = NewsWebViewController::forNews(news);
                 return Opened{p, [p] { return p->webView(); }};
             }},
        {.name = "public-account message",
         .bundled = false,
         .bridge = false,
         .open =
             [](const std::string& url) {
                 auto message = std::make_shared<MessageInfo>();
                 message->title = "消息";
                 message->url = url;
                 auto p = std::make_shared<PublicAccountDetailWebViewController>();
                 p->setMessageInfo(message);
                 return Opened{p, [p] { return p->publicAccountWebView; }};
             }},
        {.name = "plain web page",
         .bundled = false,
         .bridge = false,
         .open =
             [](const std::string& url) {
                 auto p = std::make_shared<QuvWebViewController>();
                 p->setUrlString(url);
                 return Opened{p, [p] { return p->webViewController(); }};
             }},
        {.name = "local page",
         .bundled = true,
         .bridge = true,
         .open =
             [](const std::string&) {
                 auto p = std::make_shared<BaseH5TempViewController>();
                 p->directory = "H5/notice";
                 return Opened{p, [p] { return p->webView(); }};
             },
         .ownPage = true},
    };
    return kinds;
}

// An address and where it loads: in a frame inside the page, in the main
// frame of a screen that takes web pages only, and of one that takes the
// bundled pages too.
struct AddressCase {
    std::string name;
    std::string url;
    bool frame;
    bool mainWeb;
    bool mainBundled;
    // Allowed, but nothing answers there: a first load of it fails.
    bool unanswered = false;
};

std::string bridgeTitleCommand() {
    return "nbapp://api/update/" + platform::base64::encode(nlohmann::json{{"navigationTitle", "桥"}}.dump());
}

}  // namespace

class NavigationPolicy : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        runAs("QuvTarsel");
        backend.serveFile("/one.html", "<title>第一页</title>", "text/html");
        backend.serveFile("/two.html", "<title>第二页</title>", "text/html");
        nav = host(std::make_shared<BaseViewController>());
    }
    void TearDown() override {
        for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        ShellTest::TearDown();
    }
    std::string page(const std::string& path) const { return backend.baseUrl() + path; }
    std::vector<AddressCase> addresses() const {
        const std::string bundled =
            "file://" + (platform::Bundle::main().resourcePath() / "H5/notice/index.html").string();
        return {
            {.name = "a web page", .url = page("/two.html"), .frame = true, .mainWeb = true, .mainBundled = true},
            {.name = "capitals",
             .url = "HTTP://" + page("/two.html").substr(7),
             .frame = true,
             .mainWeb = true,
             .mainBundled = true},
            {.name = "https",
             .url = quv::test::refusingAddress("/x", "https"),
             .frame = true,
             .mainWeb = true,
             .mainBundled = true,
             .unanswered = true},
            {.name = "a blank page", .url = "about:blank", .frame = true},
            {.name = "a blank page in capitals", .url = "ABOUT:BLANK", .frame = true},
            {.name = "a frame's inline page", .url = "about:srcdoc"},
            {.name = "another about page", .url = "about:config"},
            {.name = "a script", .url = "javascript:alert(document.cookie)"},
            {.name = "a script in capitals", .url = "JavaScript:alert(1)"},
            {.name = "a local file", .url = "file:///etc/hosts"},
            {.name = "a bundled page", .url = bundled, .mainBundled = true},
            {.name = "a data page", .url = "data:text/html,<b>x</b>"},
            {.name = "the bridge", .url = bridgeTitleCommand()},
            {.name = "an application's scheme", .url = "weixin://dl/chat"},
            {.name = "a telephone number", .url = "tel:10086"},
            {.name = "another network scheme", .url = "ftp://127.0.0.1/x"},
            {.name = "a web scheme without a host", .url = "http:///x"},
        };
    }
    // The screen pushed with its first address; its web view once nothing loads any more,
    // the screen's own too (the web container loads the address under its page as well,
    // and that load names the screen when it ends).
    std::shared_ptr<platform::WebView> show(const Opened& opened) {
        nav->pushViewController(opened.screen, false);
        letTimePass();
        auto web = opened.web();
        EXPECT_TRUE(web);
        if (web) {
            EXPECT_TRUE(WAIT_FOR(!web->isLoading() && nothingUnderWay()));
        }
        letTimePass();
        for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        return web;
    }
    void close() {
        nav->popToRootViewController(false);
        letTimePass();
    }

    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(NavigationPolicy, EveryBrowserScreenLoadsOnlyWhatThePolicyAllows) {
    for (const BrowserKind& kind : browserKinds()) {
        SCOPED_TRACE(kind.name);
        for (const AddressCase& a : addresses()) {
            SCOPED_TRACE(a.name + ": " + a.url);
            const bool main = kind.bundled ? a.mainBundled : a.mainWeb;
            // The screen's first address.
            if (!kind.ownPage) {
                auto web = show(kind.open(a.url));
                ASSERT_TRUE(web);
                if (!a.unanswered) {
                    EXPECT_EQ(!web->url().empty(), main) << "the first address " << (main ? "loads" : "is not loaded");
                }
                close();
            }
            // A later navigation of the main frame, and a frame inside the page.
            auto opened = kind.open(page("/one.html"));
            auto web = show(opened);
            ASSERT_TRUE(web);
            ASSERT_FALSE(web->url().empty());
            if (!kind.ownPage) {
                ASSERT_EQ(web->url(), page("/one.html"));
            }
            auto* engine = platform::HeadlessWebEngine::of(*web);
            ASSERT_TRUE(engine);
            const std::string title = opened.screen->navigationItem()->title();
            EXPECT_EQ(engine->frameNavigate(a.url, page("/one.html")), a.frame) << "in a frame";
            EXPECT_EQ(opened.screen->navigationItem()->title(), title) << "a frame never reaches the bridge";
            EXPECT_EQ(engine->clickLink(a.url), main) << "in the main frame";
            letTimePass();
            close();
        }
    }
}

TEST_F(NavigationPolicy, TheBridgeHearsTheMainFrameOfTheScreensItListensTo) {
    for (const BrowserKind& kind : browserKinds()) {
        SCOPED_TRACE(kind.name);
        auto opened = kind.open(page("/one.html"));
        auto web = show(opened);
        ASSERT_TRUE(web);
        const std::string shown = web->url();
        auto* engine = platform::HeadlessWebEngine::of(*web);
        ASSERT_TRUE(engine);
        const std::string before = opened.screen->navigationItem()->title();
        EXPECT_FALSE(engine->frameNavigate(bridgeTitleCommand(), page("/one.html")));
        EXPECT_EQ(opened.screen->navigationItem()->title(), before);
        EXPECT_FALSE(engine->clickLink(bridgeTitleCommand())) << "never loaded";
        letTimePass();
        EXPECT_EQ(opened.screen->navigationItem()->title() == "桥", kind.bridge)
            << "the title is \"" << opened.screen->navigationItem()->title() << "\" before \"" << before << "\" on "
            << web->url();
        EXPECT_EQ(web->url(), shown) << "the page stays";
        close();
    }
}
