// The in-app browser with pages from the test back end, driven through the
// event layer: the navigation items of each page kind and their taps, the
// titles, the no-network view, percent-encoding, the swipe-back lock, the
// addresses it refuses, and learning-app pages with their authorisation,
// sign-in and sign-out and cookies.
#include <gtest/gtest.h>

#include "core-session/QuvGlobal.h"
#include "data/NetworkHelper.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/devices/WebStorage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TabBarController.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "study/CPModuleData.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// The button titles of bar items, the container of back and close included.
std::vector<std::string> browserItemTitles(const std::vector<std::shared_ptr<ui::BarButtonItem>>& items) {
    std::vector<std::string> titles;
    // The search stops at a button, so each button gives one title, in the order the views are
    // nested.
    std::function<void(const ui::View&)> collect = [&](const ui::View& view) {
        if (auto* button = dynamic_cast<const ui::Button*>(&view)) {
            titles.push_back(button->currentTitle());
            return;
        }
        for (const auto& sub : view.subviews()) collect(*sub);
    };
    // An item without a custom view adds no title. An empty result therefore means no buttons in
    // custom views, not necessarily no items.
    for (const auto& item : items)
        if (item->customView()) collect(*item->customView());
    return titles;
}

// Searches the same views as browserItemTitles and returns the button itself, or null when no
// title matches. If several match, the last one visited wins, as the search does not stop at a
// hit.
std::shared_ptr<ui::Button> browserItemButton(const std::vector<std::shared_ptr<ui::BarButtonItem>>& items,
                                              const std::string& title) {
    std::shared_ptr<ui::Button> found;
    std::function<void(const std::shared_ptr<ui::View>&)> find = [&](const std::shared_ptr<ui::View>& view) {
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == title)
            found = button;
        for (const auto& sub : view->subviews()) find(sub);
    };
    for (const auto& item : items)
        if (item->customView()) find(item->customView());
    return found;
}

using PageTitles = std::vector<std::string>;

}  // namespace

// Fixture for browser screens on a navigation stack whose root is a plain screen. A test opens a
// page with open, waits with loaded, and may pop to the root to start afresh.
class BrowserScreen : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The served pages have different titles, so a title check also tells which page has
        // loaded. The link's id is what tapElement looks for.
        backend.serveFile("/one.html", "<title>第一页</title><a id='next' href='/two.html'>next</a>", "text/html");
        backend.serveFile("/two.html", "<title>第二页</title>", "text/html");
        backend.serveFile("/untitled.html", "<title></title>", "text/html");
        root = std::make_shared<BaseViewController>();
        nav = host(root);
    }
    // Pushes a new browser and returns it, perhaps before its page has loaded, so callers wait
    // with loaded or on the title. The configure hook runs after the address and kind are set, and
    // before the push, so its settings are in place when the screen appears.
    std::shared_ptr<BaseWebViewController> open(const std::string& url, uint64_t kind,
                                                const std::function<void(BaseWebViewController&)>& configure = {}) {
        auto browser = std::make_shared<BaseWebViewController>();
        browser->setUrlString(url);
        browser->webViewType = kind;
        if (configure) configure(*browser);
        nav->pushViewController(browser, false);
        letTimePass();
        return browser;
    }
    // True once a web view exists and is idle. That includes a failed or refused load, so it does
    // not show that the page arrived; the title or the address must be checked as well.
    bool loaded(const BaseWebViewController& browser) {
        return WAIT_FOR(browser.webView() && !browser.webView()->isLoading());
    }
    std::string title(BaseWebViewController& browser) { return browser.navigationItem()->title(); }
    // Takes the prompt text and clears the overlays, so a later check does not meet an old prompt.
    // The details label is preferred and the plain label is the fallback. With several overlays
    // the last one counts, and with none the result is empty.
    std::string overlayText() {
        std::string text;
        for (const auto& overlay : ui::ProgressOverlay::allForView(*window)) {
            text = overlay->detailsLabelText().empty() ? overlay->labelText() : overlay->detailsLabelText();
            overlay->removeFromSuperview();
        }
        return text;
    }
    // Leaves the overlays in place, so it can be polled inside WAIT_FOR. It reads the details
    // label alone, so a prompt that has just a plain label comes back as empty text.
    std::string overlayPeek() {
        std::string text;
        for (const auto& overlay : ui::ProgressOverlay::allForView(*window)) text = overlay->detailsLabelText();
        return text;
    }
    std::string page(const std::string& path) const { return backend.baseUrl() + path; }

    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(BrowserScreen, EachPageKindShowsItsNavigationItems) {
    // The kinds are bit sets and the rows include combinations: 4 takes away back and close, 8
    // adds refresh, and 12 = 4 + 8 does both. Likewise 168 = 128 + 32 + 8 shows refresh and
    // nothing on the left.
    struct Case {
        uint64_t kind;
        PageTitles left;
        PageTitles right;
    } cases[] = {
        {.kind = 0, .left = {"返回", "关闭"}, .right = {}},
        {.kind = 16, .left = {"返回"}, .right = {}},
        {.kind = 256, .left = {"关闭"}, .right = {}},
        {.kind = 4, .left = {}, .right = {}},
        {.kind = 12, .left = {}, .right = {"刷新"}},
        {.kind = 8, .left = {"返回", "关闭"}, .right = {"刷新"}},
        {.kind = 32, .left = {}, .right = {}},
        {.kind = 2, .left = {"返回", "关闭"}, .right = {"兑换记录"}},
        {.kind = 168, .left = {}, .right = {"刷新"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto browser = open(page("/one.html"), c.kind);
        ASSERT_TRUE(loaded(*browser));
        EXPECT_EQ(browserItemTitles(browser->navigationItem()->leftBarButtonItems()), c.left);
        EXPECT_EQ(browserItemTitles(browser->navigationItem()->rightBarButtonItems()), c.right);
        nav->popToRootViewController(false);
        letTimePass();
    }
    // A tab page with the head image has it on the left, no back or close.
    signInTestRole();
    // The one left item must be neither back nor close. The role is signed in before the page
    // opens.
    auto tabPage = open(page("/one.html"), 32 | 64);
    ASSERT_TRUE(loaded(*tabPage));
    ASSERT_EQ(tabPage->navigationItem()->leftBarButtonItems().size(), 1u);
    EXPECT_FALSE(browserItemButton(tabPage->navigationItem()->leftBarButtonItems(), "返回"));
    EXPECT_FALSE(browserItemButton(tabPage->navigationItem()->leftBarButtonItems(), "关闭"));
    nav->popToRootViewController(false);
    // One edition shows every page with the close button only.
    runAs("QuvOrvin");
    // The table above gives kind 16 the back button. Here the same kind must end up as the
    // close-only type, so the edition overrides what the caller set.
    auto closeOnly = open(page("/one.html"), 16);
    ASSERT_TRUE(loaded(*closeOnly));
    EXPECT_EQ(closeOnly->webViewType, BaseWebViewController::kCloseOnlyType);
    EXPECT_EQ(browserItemTitles(closeOnly->navigationItem()->leftBarButtonItems()), PageTitles{"关闭"});
    EXPECT_FALSE(closeOnly->webView()->mediaPlaybackRequiresUserAction());
}

TEST_F(BrowserScreen, BackGoesBackInThePageThenClosesTheScreen) {
    // Kind 4 with refresh: no back until the page can go back.
    auto browser = open(page("/one.html"), 4 | 8);
    ASSERT_TRUE(loaded(*browser));
    EXPECT_TRUE(browser->navigationItem()->leftBarButtonItems().empty());
    // The tap follows the link inside the page, which gives the web view a history to go back
    // through.
    ASSERT_TRUE(platform::HeadlessWebEngine::of(*browser->webView())->tapElement("next"));
    ASSERT_TRUE(WAIT_FOR(title(*browser) == "第二页"));
    // Once the page can go back, the back item appears and refresh goes away. Returning to the
    // first page swaps them again, as checked below.
    EXPECT_EQ(browserItemTitles(browser->navigationItem()->leftBarButtonItems()), PageTitles{"返回"});
    EXPECT_TRUE(browser->navigationItem()->rightBarButtonItems().empty());

    // Kept for the direct call to the back action further down, when the bar no longer holds this
    // button to tap.
    auto back = browserItemButton(browser->navigationItem()->leftBarButtonItems(), "返回");
    ASSERT_TRUE(back);
    ASSERT_TRUE(tap(*back));
    ASSERT_TRUE(WAIT_FOR(title(*browser) == "第一页"));
    EXPECT_EQ(browser->webView()->url(), page("/one.html"));
    EXPECT_TRUE(browser->navigationItem()->leftBarButtonItems().empty());
    EXPECT_EQ(browserItemTitles(browser->navigationItem()->rightBarButtonItems()), PageTitles{"刷新"});

    // On the first page back closes the screen.
    browser->webViewBackAction(*back);
    letTimePass();
    // With no page left to go back to, the same action pops the browser off the stack.
    EXPECT_EQ(nav->topViewController(), root);

    // Close pops, unless the delegate takes it.
    struct Closer : BaseWebViewControllerDelegate {
        int closed = 0;
        void closeWebview() override { ++closed; }
    };
    // Both rounds share this delegate. The round without it runs first and must leave the count at
    // 0; the second brings it to 1.
    auto closer = std::make_shared<Closer>();
    for (bool withDelegate : {false, true}) {
        SCOPED_TRACE(withDelegate);
        auto other = open(page("/one.html"), 0, [&](BaseWebViewController& b) {
            if (withDelegate) b.baseWebViewDelegate = closer;
        });
        ASSERT_TRUE(loaded(*other));
        auto close = browserItemButton(other->navigationItem()->leftBarButtonItems(), "关闭");
        ASSERT_TRUE(close);
        ASSERT_TRUE(tap(*close));
        letTimePass();
        // With a delegate the browser stays on top, since closing is then the delegate's task.
        EXPECT_EQ(nav->topViewController() == other, withDelegate);
        EXPECT_EQ(closer->closed, withDelegate ? 1 : 0);
    }
}

TEST_F(BrowserScreen, TitlesFollowTheLoad) {
    // From strongest to weakest: a failed load beats the forced title, that beats the page's own
    // title, and then comes the caller's title. When all of these are empty, "加载完成" is shown. A
    // forced title that is set but empty gives the same result as none.
    struct Case {
        std::string path;
        std::optional<std::string> forceTitle;
        const char* callerTitle;
        const char* expected;
    } cases[] = {
        {.path = "/one.html", .forceTitle = std::nullopt, .callerTitle = "来者", .expected = "第一页"},
        {.path = "/one.html", .forceTitle = std::string("固定"), .callerTitle = "来者", .expected = "固定"},
        {.path = "/untitled.html", .forceTitle = std::nullopt, .callerTitle = "来者", .expected = "来者"},
        {.path = "/untitled.html", .forceTitle = std::nullopt, .callerTitle = "", .expected = "加载完成"},
        {.path = "/untitled.html", .forceTitle = std::string(""), .callerTitle = "", .expected = "加载完成"},
        {.path = quv::test::refusingAddress("/missing.html"),
         .forceTitle = std::string("固定"),
         .callerTitle = "来者",
         .expected = "加载失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Paths starting with a slash are on the test back end. The refusing address is already
        // complete and must not get the base address in front.
        const std::string url = c.path.starts_with("/") ? page(c.path) : c.path;
        // Both titles are set before the push, so the load can still replace the caller's one.
        auto browser = open(url, 0, [&](BaseWebViewController& b) {
            b.forceTitle = c.forceTitle;
            b.setTitle(c.callerTitle);
        });
        ASSERT_TRUE(loaded(*browser));
        EXPECT_EQ(title(*browser), c.expected);
        nav->popToRootViewController(false);
        letTimePass();
    }
    // No address: the fixed title or "加载失败" and the prompt; signed out the login title.
    signInTestRole();
    // There is nothing to load, so the title is checked without waiting for a page.
    auto empty = open("", 0);
    EXPECT_EQ(title(*empty), "加载失败");
    EXPECT_EQ(overlayText(), BaseWebViewController::kNoAddressText);
}

TEST_F(BrowserScreen, AddressesArePercentEncodedUnlessAskedNotTo) {
    backend.serveFile("/a b/中.html", "<title>编码</title>", "text/html");
    // Holds a space and non-ASCII letters in both path and query, along with the separators that
    // must survive.
    const std::string raw = page("/a b/中.html?q=一 二&x=1#top");
    auto encoded = open(raw, 0);
    ASSERT_TRUE(loaded(*encoded));
    // Each UTF-8 byte is written as a percent escape: "中" is the bytes E4 B8 AD and becomes
    // %E4%B8%AD, and a space becomes %20. The characters / ? = & and # stay, or the address would
    // lose its structure.
    EXPECT_EQ(encoded->lastUrl(), page("/a%20b/%E4%B8%AD.html?q=%E4%B8%80%20%E4%BA%8C&x=1#top"));
    EXPECT_EQ(title(*encoded), "编码");
    // Compares just the address handed on, so it does not wait for this load to end.
    auto asGiven = open(raw, 0, [](BaseWebViewController& b) { b.setNotNeedEnCodeUrl(true); });
    EXPECT_EQ(asGiven->lastUrl(), raw);
    // An address already encoded stays as it is.
    auto again = open(page("/a%20b/%E4%B8%AD.html"), 0);
    ASSERT_TRUE(loaded(*again));
    // Encoding it a second time would turn %20 into %2520 and ask for another path.
    EXPECT_EQ(again->lastUrl(), page("/a%20b/%E4%B8%AD.html"));
    EXPECT_EQ(title(*again), "编码");
}

TEST_F(BrowserScreen, OnlyWebAddressesAndBundledPagesLoad) {
    // A page inside the app's resource folder. It shares the file scheme with /etc/hosts below, so
    // the scheme alone cannot decide which one loads.
    const std::string bundled = "file://" + (platform::Bundle::main().resourcePath() / "H5/notice/index.html").string();
    struct Case {
        std::string url;
        bool loads;
    } cases[] = {
        {.url = page("/one.html"), .loads = true},      {.url = bundled, .loads = true},
        {.url = "file:///etc/hosts", .loads = false},   {.url = "javascript:alert(document.cookie)", .loads = false},
        {.url = "JavaScript:alert(1)", .loads = false}, {.url = "data:text/html,<b>x</b>", .loads = false},
        {.url = "ftp://127.0.0.1/x", .loads = false},
    };
    // From the caller.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Encoding is switched off so that each address reaches the check exactly as written.
        auto browser = open(c.url, 0, [](BaseWebViewController& b) { b.setNotNeedEnCodeUrl(true); });
        ASSERT_TRUE(loaded(*browser));
        // A refused address never gets into the web view, so its url stays empty.
        EXPECT_EQ(!browser->webView()->url().empty(), c.loads);
        if (!c.loads) {
            EXPECT_EQ(title(*browser), "加载失败");
        }
        nav->popToRootViewController(false);
        letTimePass();
    }
    // From a page: the navigation is refused and the page stays.
    auto browser = open(page("/one.html"), 0);
    ASSERT_TRUE(loaded(*browser));
    auto* engine = platform::HeadlessWebEngine::of(*browser->webView());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // clickLink tells whether the navigation was let through, so it must match the same column
        // as for the caller's addresses.
        EXPECT_EQ(engine->clickLink(c.url), c.loads);
        if (!c.loads) {
            // The title reports the refusal even though the page itself stays loaded.
            EXPECT_EQ(title(*browser), "加载失败");
        }
        ASSERT_TRUE(loaded(*browser));
        // An allowed link has left the start page. Loading it again gives the next case the same
        // starting point and makes the address check after this block hold for both outcomes.
        if (c.loads) {
            browser->webView()->loadRequest(page("/one.html"));
            ASSERT_TRUE(WAIT_FOR(title(*browser) == "第一页"));
        }
        EXPECT_EQ(browser->webView()->url(), page("/one.html"));
    }
}

TEST_F(BrowserScreen, NoNetworkViewCoversThePageAndItsButtonRetries) {
    // The helper is fetched before the status changes, so it is in place when the change is
    // announced.
    NetworkHelper::sharedNetworkHelper();
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
    // Lets the status change be delivered before the browser opens, so the screen starts out
    // without a network.
    platform::RunLoop::main().runUntilIdle();
    auto browser = open(page("/one.html"), 0);
    ASSERT_TRUE(loaded(*browser));
    ASSERT_TRUE(showsText(QuvUIDataPromptHelper::kNoNetworkText));

    // The first change after the view loaded is followed...
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
    letTimePass();
    EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kNoNetworkText));
    // ...later ones are not.
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
    letTimePass();
    EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kNoNetworkText));

    // The next load start shows it; its button retries once the network is back.
    browser->webView()->reload();
    ASSERT_TRUE(WAIT_FOR(showsText(QuvUIDataPromptHelper::kNoNetworkText)));
    // The page has been requested before, so the retry is proven by a count above this one and not
    // by a request merely being there.
    const size_t fetched = backend.requestsFor(Route("/one.html")).size();
    // The view stays up although the network is back, because this later change is not followed.
    // That is why the retry button can still be found.
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
    letTimePass();
    auto retry = byText(QuvUIDataPromptHelper::kRetryTitle);
    ASSERT_TRUE(retry);
    ASSERT_TRUE(tap(*retry));
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(Route("/one.html")).size() > fetched));
    ASSERT_TRUE(loaded(*browser));
    EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kNoNetworkText));
    EXPECT_EQ(title(*browser), "第一页");
}

TEST_F(BrowserScreen, PushBackDisableLocksTheSwipeAndTheDrawerOnlyWhileOnTop) {
    // The drawer wraps the navigation stack, so the test can watch both gestures: the swipe back
    // on the page and the pan that opens the drawer.
    auto drawer = std::make_shared<ui::DrawerController>(nav, std::make_shared<BaseViewController>());
    window->setRootViewController(drawer);
    // Starts from a mode other than none, so that both locking and restoring can be seen.
    drawer->setPanMode(ui::DrawerController::kPanAllViews);
    letTimePass();
    // The lock is asked for by the page address itself, through its query.
    auto locked = open(page("/one.html?pushBackDisable=1"), 0);
    ASSERT_TRUE(loaded(*locked));
    EXPECT_TRUE(ui::NavigationController::isInteractivePopDisabled(*locked->view()));
    EXPECT_EQ(drawer->panMode(), ui::DrawerController::kPanNone);
    // Another screen covers it: lifted; back on top: locked again.
    auto cover = std::make_shared<BaseViewController>();
    nav->pushViewController(cover, false);
    letTimePass();
    // The lock belongs to the visible screen. If it outlasted the cover, the covering screen would
    // lose its drawer pan as well.
    EXPECT_FALSE(ui::NavigationController::isInteractivePopDisabled(*locked->view()));
    EXPECT_EQ(drawer->panMode(), ui::DrawerController::kPanAllViews);
    nav->popViewController(false);
    letTimePass();
    EXPECT_TRUE(ui::NavigationController::isInteractivePopDisabled(*locked->view()));
    EXPECT_EQ(drawer->panMode(), ui::DrawerController::kPanNone);
    nav->popViewController(false);
    letTimePass();
    // Popping the locked page for good must also give the drawer its earlier mode back, or it
    // would stay locked with no page left to release it.
    EXPECT_EQ(drawer->panMode(), ui::DrawerController::kPanAllViews);
    // Without the marker nothing is locked.
    auto plain = open(page("/one.html?pushBackDisable=0"), 0);
    ASSERT_TRUE(loaded(*plain));
    EXPECT_FALSE(ui::NavigationController::isInteractivePopDisabled(*plain->view()));
    EXPECT_EQ(drawer->panMode(), ui::DrawerController::kPanAllViews);
}

TEST_F(BrowserScreen, ExchangeRecordsOpenTheirPageOrSayThereIsNone) {
    // The same tap is tried without and with a records address. The empty string must lead to the
    // prompt and not to a blank page.
    for (const std::string& convert : {std::string(), page("/two.html")}) {
        SCOPED_TRACE(convert);
        auto browser = open(page("/one.html"), BaseWebViewController::kConvertRecordType,
                            [&](BaseWebViewController& b) { b.convertUrl = convert; });
        ASSERT_TRUE(loaded(*browser));
        auto records = browserItemButton(browser->navigationItem()->rightBarButtonItems(), "兑换记录");
        ASSERT_TRUE(records);
        ASSERT_TRUE(tap(*records));
        letTimePass();
        if (convert.empty()) {
            // Nothing is pushed without an address; the prompt appears over the current page.
            EXPECT_EQ(nav->topViewController(), browser);
            EXPECT_EQ(overlayText(), BaseWebViewController::kNoAddressText);
        } else {
            // The records open in a second browser on top of the first, so it is the new one that
            // has to be waited for and checked.
            auto* shown = dynamic_cast<BaseWebViewController*>(nav->topViewController().get());
            ASSERT_TRUE(shown);
            ASSERT_TRUE(loaded(*shown));
            // The title is fixed: the loaded page calls itself "第二页", and that must not replace
            // it.
            EXPECT_EQ(title(*shown), "积分兑换记录");
            EXPECT_EQ(shown->webView()->url(), convert);
        }
        nav->popToRootViewController(false);
        letTimePass();
    }
}

// Learning-app pages live in a tab of the main interface.
class LearningAppBrowser : public BrowserScreen {
protected:
    // Moves the navigation stack into a tab bar on top of the base set-up, then prepares a
    // learning app, its page and one cookie. The cookie is there so that clearing can be noticed.
    void SetUp() override {
        BrowserScreen::SetUp();
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers({nav});
        window->setRootViewController(tabs);
        letTimePass();
        app = std::make_shared<CPModel>();
        app->cpId = 31;
        app->appId = "app-31";
        app->name = "口算乐园";
        backend.serveFile("/cp.html", "<title>乐园</title>", "text/html");
        platform::HTTPCookieStorage::sharedHTTPCookieStorage()->setCookieFromHeader("sid=1; Path=/", page("/"));
    }
    // Opens the app's page without an address, because that comes from the authorisation reply.
    // The model and the cookie flag are set before the push, since the screen needs them from the
    // start.
    std::shared_ptr<BaseWebViewController> openApp(uint64_t kind = 168, bool saveCookie = false) {
        return open("", kind, [&](BaseWebViewController& b) {
            b.cpModel = app;
            b.isSaveCookie = saveCookie;
        });
    }
    // Counts the shared cookie store and not that of one browser, so cookies set directly by a
    // test are included.
    static size_t cookieCount() { return platform::HTTPCookieStorage::sharedHTTPCookieStorage()->cookies().size(); }
    static void post(const char* name) { platform::NotificationCenter::defaultCenter()->post(name); }

    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<CPModel> app;
};

TEST_F(LearningAppBrowser, SignedOutShowsThePromptThenSigningInAuthorisesAndFillsTheRoleType) {
    auto browser = openApp();
    EXPECT_TRUE(showsText("口算乐园登录后才可以浏览哦~"));
    EXPECT_EQ(title(*browser), "口算乐园");
    // The cookie from the set-up is gone: opening the app's page signed out clears the store.
    EXPECT_EQ(cookieCount(), 0u);
    // No authorisation is asked for while nobody is signed in.
    EXPECT_TRUE(bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kHtml5AuthCmd).empty());

    // The placeholder appears twice on purpose. Replacing just the first one would leave
    // {RoleType} in the address expected below.
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kHtml5AuthCmd,
          {{"url", page("/cp.html?r={RoleType}&again={RoleType}")}});
    // The role must be in place before the sign-in is announced, since the browser authorises in
    // answer to that notification.
    signInTestRole();
    platform::HTTPCookieStorage::sharedHTTPCookieStorage()->setCookieFromHeader("sid=2; Path=/", page("/"));
    post(notification::kLogin);
    ASSERT_TRUE(WAIT_FOR(title(*browser) == "乐园"));
    EXPECT_FALSE(showsText("口算乐园登录后才可以浏览哦~"));
    // Both placeholders are filled with the signed-in role's type, here 2.
    EXPECT_EQ(browser->urlString, page("/cp.html?r=2&again=2"));
    auto sent = bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kHtml5AuthCmd);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["id"], 31);
    EXPECT_EQ(sent[0]["appId"], "app-31");
    // One sign-in leads to one authorisation and one fetch of the page, with no second load.
    EXPECT_EQ(backend.requestsFor(Route("/cp.html")).size(), 1u);

    // Signing out clears the cookies and brings the prompt back over the page.
    platform::HTTPCookieStorage::sharedHTTPCookieStorage()->setCookieFromHeader("sid=3; Path=/", page("/"));
    // Makes sure there is something to clear; otherwise the zero below would prove nothing.
    ASSERT_GT(cookieCount(), 0u);
    // The role goes first and the notification second, so whoever hears the sign-out already finds
    // nobody signed in.
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    post(notification::kLogout);
    letTimePass();
    EXPECT_EQ(cookieCount(), 0u);
    EXPECT_TRUE(showsText("口算乐园登录后才可以浏览哦~"));
}

// The pages of a learning app on the signed-in role's white list keep their
// frames: the page-unwrapping script never runs there; every other page,
// another app's or none, gets it after each load.
TEST_F(LearningAppBrowser, WhiteListedAppPagesNeverRunTheUnwrappingScript) {
    // The list names app 31 alone. The reply is prepared before the refresh is registered, so the
    // request has an answer waiting.
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kWhiteNamesCmd,
          {{"items", nlohmann::json::array({{{"cpId", 31}, {"cpName", "口算乐园"}}})}});
    backend.serveFile("/cp-linked.html", "<title>乐园</title><a href='/two.html'>next</a>", "text/html");
    signInTestRole();
    CPModuleData::registerWhiteNamesRefresh();
    // Waits for the list to take effect. A page opened earlier could still be treated as not
    // listed.
    ASSERT_TRUE(WAIT_FOR(!CPModuleData::canInjectedWithCpId(31)));
    // Counts the runs by how the script begins, because the web view records other evaluated
    // scripts too.
    auto unwrapped = [](const BaseWebViewController& b) {
        size_t runs = 0;
        for (const auto& script : b.webView()->evaluatedScripts())
            if (script.starts_with("var currentHost=")) ++runs;
        return runs;
    };
    struct Case {
        const char* name;
        int64_t cpId;  // 0: no learning app
        bool unwraps;
    } cases[] = {
        {.name = "the white-listed app", .cpId = 31, .unwraps = false},
        {.name = "another app", .cpId = 32, .unwraps = true},
        {.name = "a page without app", .cpId = 0, .unwraps = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one model, so its id is set before the browser that uses it opens. With
        // id 0 the model is not passed on at all.
        app->cpId = c.cpId;
        auto browser = open(page("/cp-linked.html"), 0, [&](BaseWebViewController& b) {
            if (c.cpId) b.cpModel = app;
        });
        ASSERT_TRUE(WAIT_FOR(title(*browser) == "乐园"));
        // The script runs once per load: 1 after the first page and 2 after the link. For the
        // listed app the count stays 0 both times.
        EXPECT_EQ(unwrapped(*browser), c.unwraps ? 1u : 0u);
        // Each further load in the page is treated alike.
        ASSERT_TRUE(platform::HeadlessWebEngine::of(*browser->webView())->clickLink("/two.html"));
        ASSERT_TRUE(WAIT_FOR(title(*browser) == "第二页"));
        EXPECT_EQ(unwrapped(*browser), c.unwraps ? 2u : 0u);
        nav->popToRootViewController(false);
        letTimePass();
    }
}

TEST_F(LearningAppBrowser, AuthorisationFailuresAndKeptCookies) {
    signInTestRole();
    // Three ways to end without a page: the service refuses and its message is shown, it agrees
    // but sends no address, or it sends an address the browser will not load. An empty text in
    // shown means the title tells of the failure instead of a prompt.
    struct Case {
        int state;
        const char* url;
        const char* shown;
    } cases[] = {
        {.state = 0, .url = "", .shown = "服务忙"},
        {.state = 1, .url = "", .shown = CPModuleData::kEmptyAddressText},
        {.state = 1, .url = "javascript:alert(1)", .shown = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        if (c.state == 1) {
            reply(DataConfig::GET_CP_MODULE(), CPModuleData::kHtml5AuthCmd, {{"url", c.url}});
        } else {
            replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kHtml5AuthCmd, c.state, c.shown);
        }
        auto browser = openApp(128);
        const std::string shown = c.shown;
        // Polls with overlayPeek because overlayText would remove the prompt on the first look.
        ASSERT_TRUE(WAIT_FOR(shown.empty() ? title(*browser) == "加载失败" : overlayPeek() == shown)) << overlayPeek();
        // Whatever the reason, nothing may have reached the web view.
        EXPECT_TRUE(browser->webView()->url().empty());
        nav->popToRootViewController(false);
        letTimePass();
    }
    // A page that keeps its cookies keeps them over a sign-out.
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kHtml5AuthCmd, {{"url", page("/cp.html")}});
    // The same kind as in the sign-out test above, so the cookie flag is what makes the
    // difference.
    auto keeper = openApp(168, true);
    ASSERT_TRUE(WAIT_FOR(title(*keeper) == "乐园"));
    const size_t before = cookieCount();
    // Without a cookie to begin with, an unchanged count would also hold if the store had been
    // cleared.
    ASSERT_GT(before, 0u);
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    post(notification::kLogout);
    letTimePass();
    EXPECT_EQ(cookieCount(), before);
}

TEST_F(LearningAppBrowser, UserInfoPagesHearTheSignInOnlyInsideTheTabs) {
    auto inTab = open(page("/one.html"), BaseWebViewController::kUserInfoType);
    ASSERT_TRUE(loaded(*inTab));
    // The same kind outside the tab interface.
    auto outsideNav = std::make_shared<BaseNavigationViewController>(std::make_shared<BaseViewController>());
    auto outside = std::make_shared<BaseWebViewController>();
    outside->webViewType = BaseWebViewController::kUserInfoType;
    outside->setUrlString(page("/one.html"));
    outsideNav->pushViewController(outside, false);
    root->presentViewController(outsideNav, false);
    letTimePass();
    // Both pages have loaded before the sign-in, so neither can miss the notification for want of
    // a page.
    ASSERT_TRUE(loaded(*outside));

    // Collects the calls made into the page's own function, with their arguments, from the scripts
    // the web view has run.
    auto calls = [](const BaseWebViewController& b) {
        std::vector<std::string> found;
        for (const auto& s : b.webView()->evaluatedScripts())
            if (s.starts_with("getAppUserInfo(")) found.push_back(s);
        return found;
    };
    signInTestRole();
    post(notification::kLogin);
    letTimePass();
    auto heard = calls(*inTab);
    // One sign-in gives one call. The checks below match the argument text literally, including
    // the space after each colon, so a change in how it is formatted would fail them too.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("\"isInstalledApp\": false"), std::string::npos) << heard[0];
    EXPECT_NE(heard[0].find("\"userId\": 7001"), std::string::npos) << heard[0];
    EXPECT_TRUE(calls(*outside).empty());
}
