// The general web page: titles by purpose code and edition, back and close
// per edition, the retry alert, the addresses it refuses, and a bridge
// address of a foreign advertisement page that loads but does nothing.
#include <gtest/gtest.h>

#include "desk/DeskItemModels.h"
#include "logic-bases/WebViewController.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/bridge/QuvJSBridgeCommand.h"

using namespace quv;
using namespace quv::test;
namespace bridge = quv::QuvJSBridge;

// Each test goes through a real navigation stack and a headless web engine; push() is the common
// way in, and the route test builds the same stack by hand.
class GeneralWebPage : public ShellTest {
protected:
    // Pushes the page over a root screen and lets its load start and end.
    std::shared_ptr<WebViewController> push(const std::function<void(WebViewController&)>& configure) {
        // Every call builds a new root and stack, so pages pushed by earlier loop cases cannot
        // affect what is on top or where back leads.
        root = std::make_shared<BaseViewController>();
        nav = host(root);
        auto page = std::make_shared<WebViewController>();
        // Type, title and address are set before the push, so they are in place when the page
        // comes up and starts its load.
        configure(*page);
        nav->pushViewController(page, true);
        // A load that has not begun also reports "not loading"; time has to pass first or the wait
        // below could end before the load starts.
        letTimePass();
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be
        // used in a function that returns the page.
        EXPECT_TRUE(WAIT_FOR(!page->webView()->isLoading()));
        letTimePass();
        return page;
    }
    // The left items' buttons by title.
    static std::vector<std::string> leftTitles(WebViewController& page) {
        std::vector<std::string> titles;
        const auto& items = page.navigationItem()->leftBarButtonItems();
        for (const auto& item : items) {
            if (!item->customView()) continue;
            // The custom view may be a button itself or a container of buttons, so the view and
            // its direct subviews are examined; deeper ones are not.
            std::vector<std::shared_ptr<platform::ui::View>> views{item->customView()};
            for (const auto& sub : item->customView()->subviews()) views.push_back(sub);
            for (const auto& v : views) {
                auto button = std::dynamic_pointer_cast<platform::ui::Button>(v);
                if (button && button->titleLabel()) titles.push_back(button->titleLabel()->text());
            }
        }
        return titles;
    }
    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(GeneralWebPage, TitlesFollowThePurposeCodeTheOpenersTitleAndTheEdition) {
    backend.serveFile("/intro.html", "<html><head><title>页</title></head><body>x</body></html>");
    struct Case {
        const char* edition;
        int32_t type;
        const char* webViewTitle;
        const char* title;
    };
    // A title from the opener wins over the purpose code: type 0 gives "功能介绍页", but "教育资讯" when
    // that is set. Types 3 and 4 take the item's title, type 5 depends on the edition, and type 9
    // stays empty unless the opener gives a title. The document's own title "页" is expected in no
    // row.
    const Case cases[] = {
        {.edition = "QuvTarsel", .type = 0, .webViewTitle = "", .title = "功能介绍页"},
        {.edition = "QuvTarsel", .type = 0, .webViewTitle = "教育资讯", .title = "教育资讯"},
        {.edition = "QuvTarsel", .type = 1, .webViewTitle = "", .title = "在线客服--"},
        {.edition = "QuvTarsel", .type = 2, .webViewTitle = "", .title = "欢迎页"},
        {.edition = "QuvOrvin", .type = 3, .webViewTitle = "", .title = "助学文章"},
        {.edition = "QuvOrvin", .type = 4, .webViewTitle = "", .title = "助学文章"},
        {.edition = "QuvTarsel", .type = 5, .webViewTitle = "", .title = "Corvale新闻"},
        {.edition = "QuvKesmar", .type = 5, .webViewTitle = "", .title = "KesmarSelvane新闻"},
        {.edition = "QuvPomra", .type = 5, .webViewTitle = "", .title = "Selvane新闻"},
        {.edition = "QuvSorvik", .type = 5, .webViewTitle = "", .title = "Tessivo新闻"},
        {.edition = "QuvWendaro", .type = 5, .webViewTitle = "", .title = "Maroset新闻"},
        {.edition = "PennarollForKm", .type = 5, .webViewTitle = "", .title = "Pyxlin新闻"},
        {.edition = "QuvWendaroProvince", .type = 6, .webViewTitle = "", .title = "更新记录"},
        {.edition = "QuvTarsel", .type = 6, .webViewTitle = "", .title = ""},
        {.edition = "QuvTarsel", .type = 9, .webViewTitle = "", .title = ""},
        {.edition = "QuvTarsel", .type = 9, .webViewTitle = "广告", .title = "广告"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.type) + " " + c.webViewTitle);
        runAs(c.edition);
        auto page = push([&](WebViewController& p) {
            // The item is supplied for all types, so a row without "助学文章" also shows that its
            // title does not leak into other purposes.
            p.webViewType = c.type;
            p.educationAidModel = std::make_shared<EducationAidModel>();
            p.educationAidModel->title = "助学文章";
            p.educationAidModel->url = backend.baseUrl() + "/intro.html";
            // An empty string in the table means the setter is not called, not that an empty title
            // is set.
            if (*c.webViewTitle) p.setWebViewTitle(c.webViewTitle);
        });
        EXPECT_EQ(page->title(), c.title);
        EXPECT_EQ(page->webView()->url(), backend.baseUrl() + "/intro.html") << "the item's address loads";
        EXPECT_FALSE(page->indicator()) << "the overlay is gone once the load started";
    }
}

TEST_F(GeneralWebPage, BackWalksThePagesHistoryThenLeavesAndCloseAlwaysLeaves) {
    backend.serveFile("/a.html", "<html><head><title>A</title></head><body><a href=\"/b.html\">b</a></body></html>");
    backend.serveFile("/b.html", "<html><head><title>B</title></head><body>b</body></html>");
    struct Case {
        const char* edition;
        std::vector<std::string> buttons;
        bool followLink;
        const char* tapped;
        bool leaves;
    };
    // Back leaves the page when there is no history and otherwise steps back once; close leaves
    // even after a link was followed. The last edition offers no back button at all.
    const Case cases[] = {
        {.edition = "QuvTarsel", .buttons = {"返回", "关闭"}, .followLink = true, .tapped = "返回", .leaves = false},
        {.edition = "QuvTarsel", .buttons = {"返回", "关闭"}, .followLink = false, .tapped = "返回", .leaves = true},
        {.edition = "QuvTarsel", .buttons = {"返回", "关闭"}, .followLink = true, .tapped = "关闭", .leaves = true},
        {.edition = "QuvOrvin", .buttons = {"关闭"}, .followLink = true, .tapped = "关闭", .leaves = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.tapped + (c.followLink ? " after a link" : ""));
        runAs(c.edition);
        auto page = push([&](WebViewController& p) { p.webViewUrl = backend.baseUrl() + "/a.html"; });
        EXPECT_EQ(leftTitles(*page), c.buttons);
        if (c.followLink) {
            // Moving from /a.html to /b.html creates the one history entry that "返回" can consume.
            ASSERT_TRUE(platform::HeadlessWebEngine::of(*page->webView())->clickLink("/b.html"));
            ASSERT_TRUE(WAIT_FOR(!page->webView()->isLoading()));
        }
        auto button = std::string(c.tapped) == "返回" ? page->backButton() : page->closeButton();
        ASSERT_TRUE(tap(*button));
        letTimePass();
        // Going back loads /a.html again, so the title is read after that load has ended. `page`
        // is still held here even if it has left the stack.
        ASSERT_TRUE(WAIT_FOR(!page->webView()->isLoading()));
        EXPECT_EQ(nav->topViewController() == root, c.leaves);
        if (!c.leaves) {
            // Title "A" proves that back really returned to the first document instead of merely
            // staying on the page at "B".
            EXPECT_EQ(page->webView()->title(), "A");
        }
    }
}

TEST_F(GeneralWebPage, AFailedLoadOffersARetryAndOnlyWebAddressesLoad) {
    runAs("QuvTarsel");
    struct Case {
        std::string url;
        bool fails;
    };
    // The first row is the counterpart that loads; the second is a web address whose connection is
    // refused; the remaining ones have no web scheme and must end in the same alert without being
    // loaded.
    const Case cases[] = {
        {.url = backend.baseUrl() + "/late.html", .fails = false},
        {.url = quv::test::refusingAddress("/down.html"), .fails = true},
        {.url = "file:///etc/passwd", .fails = true},
        {.url = "javascript:alert(1)", .fails = true},
        {.url = "data:text/html,<b>x</b>", .fails = true},
        {.url = "", .fails = true},
    };
    // Served after the table is built, which is fine because the rows hold just the address and
    // the first load comes later.
    backend.serveFile("/late.html", "<html><head><title>后来</title></head><body>x</body></html>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto page = push([&](WebViewController& p) { p.webViewUrl = c.url; });
        auto alert = page->failAlert();
        // ASSERT, because the lines below dereference the alert in the failing cases.
        ASSERT_EQ(alert != nullptr, c.fails);
        if (!c.fails) {
            EXPECT_EQ(page->webView()->title(), "后来");
            continue;
        }
        EXPECT_EQ(alert->title(), std::optional<std::string>(WebViewController::kFailTitle));
        EXPECT_EQ(alert->message(), std::optional<std::string>(WebViewController::kFailMessage));
        EXPECT_EQ(page->webView()->html(), "") << "nothing of the address was shown";
        EXPECT_EQ(page->webView()->url(), "");
        // "重试" asks again and fails again; "取消" only closes the alert.
        ASSERT_TRUE(tap(*byText("重试")));
        letTimePass();
        ASSERT_TRUE(WAIT_FOR(!page->webView()->isLoading()));
        letTimePass();
        auto again = page->failAlert();
        ASSERT_TRUE(again);
        // A different alert object shows that the retry ran and failed anew, rather than the first
        // alert having stayed up.
        EXPECT_NE(again, alert);
        ASSERT_TRUE(tap(*byText("取消")));
        letTimePass();
        // Cancelling does not navigate: the page remains on top, empty.
        EXPECT_EQ(nav->topViewController(), page);
    }
}

TEST_F(GeneralWebPage, BridgeAddressesAreNeverLoadedAndAForeignAdvertisementGetsNoAnswer) {
    runAs("QuvTarsel");
    int alerts = 0;
    // The exchange returns the handler that was registered before; it is kept so that the real
    // command can be put back at the end.
    const auto saved = bridge::exchangeCommand(bridge::kAlert, [&](const bridge::Invocation&) { ++alerts; });
    backend.serveFile("/ad.html", "<html><head><title>广告</title></head><body>x</body></html>");
    struct Case {
        const char* name;
        std::string adUrl;
        int alerts;
    };
    // Both addresses lead to the same test server and document. The second names the host
    // "localhost", so the differing counts come from the host alone, not from the content.
    const Case cases[] = {
        {.name = "the edition's own server", .adUrl = backend.baseUrl() + "/ad.html", .alerts = 1},
        {.name = "another host",
         .adUrl = "http://localhost:" + std::to_string(backend.port()) + "/ad.html",
         .alerts = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, since one handler and one counter serve the whole loop.
        alerts = 0;
        auto page = push([&](WebViewController& p) {
            p.setWebViewTitle("广告");
            p.webViewUrl = c.adUrl;
        });
        ASSERT_EQ(page->webView()->url(), c.adUrl) << "the advertisement page loads";
        const std::string command = "nbapp://api/alert/eyJ0aXRsZSI6IngiLCJtZXNzYWdlIjoieSJ9";
        // clickLink reports false in both cases: even a command that is carried out never becomes
        // a navigation, so running it and loading it are judged separately.
        EXPECT_FALSE(platform::HeadlessWebEngine::of(*page->webView())->clickLink(command));
        letTimePass();
        // One call for the edition's own server, none for the other host, although both pages
        // tapped the identical command.
        EXPECT_EQ(alerts, c.alerts);
        EXPECT_EQ(page->webView()->url(), c.adUrl) << "the command address is never loaded";
        EXPECT_EQ(page->title(), "广告");
    }
    bridge::exchangeCommand(bridge::kAlert, saved);
}

TEST_F(GeneralWebPage, ItsRouteOpensTheAddressUnderTheTitleGiven) {
    backend.serveFile("/ad.html", "<html><head><title>页</title></head><body>x</body></html>");
    root = std::make_shared<BaseViewController>();
    nav = host(root);
    // The screen is found by its class name and gets its values as route parameters, the path
    // other screens use instead of setting the fields directly.
    RouteHelper::navigationToVCWithSelf(root, "WebViewController", [&](RouteParameters& p) {
        p["title"] = std::string("春季招生");
        p["url"] = backend.baseUrl() + "/ad.html";
    });
    letTimePass();
    // The cast fails if the route pushed nothing or another kind of screen, so the ASSERT guards
    // the reads below.
    auto page = std::dynamic_pointer_cast<WebViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(WAIT_FOR(!page->webView()->isLoading()));
    EXPECT_EQ(page->webViewTitle(), "春季招生");
    EXPECT_EQ(page->title(), "春季招生");
    EXPECT_EQ(page->webViewUrl, backend.baseUrl() + "/ad.html");
    // The document's title "页" did arrive in the web view, so the page's "春季招生" is a choice in
    // favour of the given title and not the result of a load without one.
    EXPECT_EQ(page->webView()->title(), "页");
}
