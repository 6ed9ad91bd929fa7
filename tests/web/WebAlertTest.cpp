// The web alert and the web container with pages from the test back end:
// one alert per view that loads each new address, where its web view and
// close button sit, what the close button does in each, the addresses it
// refuses, and bridge addresses that are performed and never loaded.
#include <gtest/gtest.h>

#include "platform/devices/HeadlessWebEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"
#include "shell/base/BaseViewController.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/TzAlertWebView.h"
#include "web/TzWebContainerViewController.h"
#include "web/bridge/QuvJSBridge.h"
#include "web/bridge/QuvJSBridgeCommand.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;
namespace bridge = quv::QuvJSBridge;

namespace {

// What an alert's delegate heard.
struct LoadEvents : platform::WebViewDelegate {
    // The counts start when the delegate is set, so a load that ended earlier is not among them.
    int starts = 0;
    int finishes = 0;
    int failures = 0;
    void didStartLoad(platform::WebView&) override { ++starts; }
    void didFinishLoad(platform::WebView&) override { ++finishes; }
    void didFailLoad(platform::WebView&, const std::string&) override { ++failures; }
};

// Looks at the direct subviews only and knows an alert by its tag, so an alert nested deeper would
// not be counted.
size_t alertsIn(ui::View& view) {
    size_t count = 0;
    for (const auto& sub : view.subviews()) count += sub->tag() == TzAlertWebView::kTag ? 1 : 0;
    return count;
}

// A command address of the alert command ({"title":"x","message":"y"}).
constexpr const char* kAlertCommand = "nbapp://api/alert/eyJ0aXRsZSI6IngiLCJtZXNzYWdlIjoieSJ9";

}  // namespace

// Each test gets a fresh root screen inside a navigation controller and two small pages, where
// /a.html links to /b.html. The tests put alerts into the root's view, into views of their own,
// into the key window, or inside a pushed container.
class WebAlert : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        backend.serveFile("/a.html", "<title>A</title><a href='/b.html'>b</a>", "text/html");
        backend.serveFile("/b.html", "<title>B</title>", "text/html");
        root = std::make_shared<BaseViewController>();
        nav = host(root);
    }
    std::string page(const std::string& path) const { return backend.baseUrl() + path; }
    // True once the alert has a web view that is no longer loading. The first half guards the
    // second, as an alert shown with an empty address has no web view to ask. A load that failed
    // counts as well, so callers still check the address or the content afterwards.
    static bool loaded(TzAlertWebView& alert) { return WAIT_FOR(alert.hasWebview() && !alert.webview()->isLoading()); }
    // The text of the window's prompt, which is taken away.
    std::string windowPrompt() {
        // Prefers an overlay's main label and takes the details label when the main one is empty.
        // With several overlays the last one's text is returned, with none an empty string. Since
        // reading removes them, a second call does not see the same prompt again.
        std::string text;
        for (const auto& overlay : ui::ProgressOverlay::allForView(*window)) {
            text = overlay->labelText().empty() ? overlay->detailsLabelText() : overlay->labelText();
            overlay->removeFromSuperview();
        }
        return text;
    }

    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(WebAlert, ShowingTwiceInOneViewKeepsOneAlertThatLoadsTheNewAddress) {
    auto events = std::make_shared<LoadEvents>();
    // This is the frame of the web view inside the alert; the alert itself takes the bounds of the
    // whole screen.
    const ui::Rect frame{0, 0, 320, 400};
    auto alert = TzAlertWebView::showWebViewInView(root->view(), frame, page("/a.html"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), TzAlertWebView::kTag);
    EXPECT_EQ(alert->frame(), ui::Screen::main().bounds);
    EXPECT_EQ(alert->backgroundColor(), std::optional<ui::Color>(ui::Color::white()));
    ASSERT_TRUE(alert->hasWebview());
    EXPECT_EQ(alert->webview()->frame(), frame);
    // The close button keeps its 60 points and sits at the lower left, partly outside.
    EXPECT_EQ(alert->closeButton()->frame(), (ui::Rect{-10, 568 - 60 + 17, 60, 60}));
    EXPECT_EQ(alert->subviews().back(), alert->closeButton()) << "in front of the page";
    // Checked straight after showing and before any waiting, while the page is still loading. Once
    // the load is over, time is given to pass before the spinner is expected to be gone.
    EXPECT_FALSE(ui::ProgressOverlay::allForView(*alert->webview()).empty()) << "a spinner while the page loads";
    ASSERT_TRUE(loaded(*alert));
    letTimePass();
    EXPECT_EQ(alert->webview()->url(), page("/a.html"));
    EXPECT_TRUE(ui::ProgressOverlay::allForView(*alert->webview()).empty()) << "gone once it loaded";
    // Set only after /a.html has loaded, so the single start and finish expected below belong to
    // /b.html alone.
    alert->delegate = events;

    // A different frame is passed on purpose: the second call must hand back the same alert, load
    // the new address in it and ignore the 100 by 100 frame.
    auto again = TzAlertWebView::showWebViewInView(root->view(), ui::Rect{0, 0, 100, 100}, page("/b.html"));
    EXPECT_EQ(again, alert);
    EXPECT_EQ(alertsIn(*root->view()), 1u);
    ASSERT_TRUE(loaded(*alert));
    EXPECT_EQ(alert->webview()->url(), page("/b.html"));
    EXPECT_EQ(alert->webview()->frame(), frame) << "the frame of the first showing stays";
    EXPECT_EQ(events->starts, 1);
    EXPECT_EQ(events->finishes, 1);
    EXPECT_EQ(events->failures, 0);
}

TEST_F(WebAlert, AddressesItCannotLoadSaySoAndShowNothing) {
    // An empty address is refused before a web view is made. The others get as far as a web view,
    // whose load then fails and leaves it without content or address.
    struct Case {
        std::string url;
        const char* prompt;
        bool webviewMade;
    };
    const Case cases[] = {
        {.url = "", .prompt = TzAlertWebView::kNoAddressText, .webviewMade = false},
        {.url = quv::test::refusingAddress("/down.html"),
         .prompt = TzAlertWebView::kLoadFailedText,
         .webviewMade = true},
        {.url = "javascript:alert(1)", .prompt = TzAlertWebView::kLoadFailedText, .webviewMade = true},
        {.url = "file:///etc/passwd", .prompt = TzAlertWebView::kLoadFailedText, .webviewMade = true},
        {.url = "data:text/html,<b>x</b>", .prompt = TzAlertWebView::kLoadFailedText, .webviewMade = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new host view for each case gives each address its own alert. In a shared view the
        // alert of the case before would be used again, and hasWebview would tell nothing about
        // the current address.
        auto host = ui::View::make<ui::View>(ui::Rect{0, 0, 320, 568});
        root->view()->addSubview(host);
        auto alert = TzAlertWebView::showWebViewInView(host, ui::Rect{0, 0, 320, 543}, c.url);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alertsIn(*host), 1u);
        EXPECT_EQ(alert->hasWebview(), c.webviewMade);
        if (c.webviewMade) {
            ASSERT_TRUE(loaded(*alert));
            EXPECT_EQ(alert->webview()->html(), "") << "nothing of the address was shown";
            EXPECT_EQ(alert->webview()->url(), "");
        }
        // Gives the prompt time to come up and the spinner time to go before both are looked at.
        letTimePass();
        if (c.webviewMade) {
            EXPECT_TRUE(ui::ProgressOverlay::allForView(*alert->webview()).empty()) << "no spinner stays";
        }
        // Reading the prompt also takes it off the window, so the next case cannot pass on the
        // text of this one.
        EXPECT_EQ(windowPrompt(), c.prompt);
        host->removeFromSuperview();
    }
}

// Without a view to go into, the alert lands in the key window. Its close button calls closeBlock
// and leaves the alert in place, and with no callback set a tap changes nothing.
TEST_F(WebAlert, APlainAlertsCloseButtonOnlyRunsItsCallback) {
    auto alert = TzAlertWebView::showWebViewWithFrame(ui::Rect{0, 0, 320, 543}, page("/a.html"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->superview(), window.get()) << "shown in the key window";
    ASSERT_TRUE(loaded(*alert));
    int closes = 0;
    alert->closeBlock = [&] { ++closes; };
    ASSERT_TRUE(tap(*alert->closeButton()));
    letTimePass();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(alert->superview(), window.get()) << "the alert stays where it is";
    alert->closeBlock = nullptr;
    ASSERT_TRUE(tap(*alert->closeButton()));
    EXPECT_EQ(alert->superview(), window.get());
    // A button kept after its sheet went reaches nothing.
    alert->closeBlock = [&] { ++closes; };
    // The button is held beyond the life of its alert. The callback was set again just before, so
    // a call that still got through would raise closes to 2.
    auto button = alert->closeButton();
    alert->removeFromSuperview();
    alert.reset();
    // Sent to the button directly, as it is no longer on the screen to be tapped.
    button->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(closes, 1);
}

TEST_F(WebAlert, BridgeAddressesArePerformedFromTheGivenScreenAndNeverLoaded) {
    std::vector<std::shared_ptr<ui::ViewController>> presenters;
    const auto saved = bridge::exchangeCommand(
        bridge::kAlert, [&](const bridge::Invocation& call) { presenters.push_back(call.presenter()); });
    // A screen handed over before the first load reaches the web view once it is made.
    auto alert = TzAlertWebView::showWebViewInView(root->view(), ui::Rect{0, 0, 320, 543}, "");
    ASSERT_TRUE(alert);
    // Set while there is no web view yet. The load below makes one, and the bridge must then name
    // root as the screen of that web view.
    alert->setViewControllerDelegate(root);
    EXPECT_FALSE(alert->hasWebview());
    TzAlertWebView::loadWebviewWithSelf(*alert, page("/a.html"));
    ASSERT_TRUE(loaded(*alert));
    EXPECT_EQ(bridge::persentViewController(*alert->webview()), root);

    // clickLink tells whether the navigation went ahead: false for a command address, which the
    // bridge performs instead, and true for the ordinary link further down.
    EXPECT_FALSE(platform::HeadlessWebEngine::of(*alert->webview())->clickLink(kAlertCommand));
    letTimePass();
    ASSERT_EQ(presenters.size(), 1u);
    EXPECT_EQ(presenters[0], root);
    EXPECT_EQ(alert->webview()->url(), page("/a.html")) << "the command address is never loaded";
    EXPECT_TRUE(platform::HeadlessWebEngine::of(*alert->webview())->clickLink("/b.html")) << "links still go";
    ASSERT_TRUE(loaded(*alert));
    EXPECT_EQ(alert->webview()->url(), page("/b.html"));
    bridge::exchangeCommand(bridge::kAlert, saved);
}

TEST_F(WebAlert, TheContainersPageFillsTheScreenAndItsCloseButtonLeaves) {
    std::vector<std::shared_ptr<ui::ViewController>> presenters;
    const auto saved = bridge::exchangeCommand(
        bridge::kAlert, [&](const bridge::Invocation& call) { presenters.push_back(call.presenter()); });
    auto container = std::make_shared<TzWebContainerViewController>();
    // The address is set before the push, so the container already has it when its view appears.
    container->setUrlString(page("/a.html"));
    nav->pushViewController(container, true);
    letTimePass();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    auto alert = container->alertWebView();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(loaded(*alert));
    EXPECT_EQ(alert->superview(), container->view().get());
    EXPECT_EQ(alertsIn(*container->view()), 1u);
    // The page takes the full width and leaves 25 points of the 568 free at the bottom, which
    // makes it 543 high.
    EXPECT_EQ(alert->webview()->frame(), (ui::Rect{0, 0, 320, 568 - 25}));
    // The top edge is at 568 - 60 + 17 = 525, so a button 60 points high reaches to 585, 17 points
    // below the screen.
    EXPECT_EQ(alert->closeButton()->frame().origin, (ui::Point{-10, 568 - 60 + 17}));
    EXPECT_EQ(alert->webview()->url(), page("/a.html"));

    EXPECT_FALSE(platform::HeadlessWebEngine::of(*alert->webview())->clickLink(kAlertCommand));
    letTimePass();
    ASSERT_EQ(presenters.size(), 1u);
    EXPECT_EQ(presenters[0], container) << "the page's commands present from the container";

    // Unlike the button of a plain alert, this one leaves the screen: the container is popped,
    // root is on top again and the navigation bar comes back.
    ASSERT_TRUE(tap(*alert->closeButton()));
    letTimePass();
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_FALSE(nav->isNavigationBarHidden()) << "the screen below has its bar again";
    bridge::exchangeCommand(bridge::kAlert, saved);
}
