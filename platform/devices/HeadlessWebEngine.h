#pragma once
// The web engine of every test and of the headless client: it loads pages
// from http(s) addresses of this machine (loopback only: nothing else is in
// reach here), with the shared cookie store and URL cache of WebStorage.h,
// from local files inside the resources or the sandbox, and from HTML texts, keeps the main frame's history, and
// answers the scripts it can read off the page's HTML: "document.title", "document.getElementById(ID).src" (and
// ".href") and "location.href". Other scripts run nowhere and answer nothing; the web view records them all.
//
// A page here does nothing by itself, so a test starts its navigations as a
// person would: a tap on a link, a script of the page setting its location,
// a frame inside the page navigating. Each goes through the web view's
// delegate first, carrying the address of the page that started it.
//
//   auto* page = platform::HeadlessWebEngine::of(*webView);
//   page->clickLink("nbapp://api/close");                    // the main frame's link
//   page->frameNavigate("nbapp://api/close", "http://ads/"); // a frame's own navigation
//   webView->evaluatedScripts();                             // what the client ran, in order
//
// Loads end on the main queue; http(s) pages are fetched on a global queue.
// No page is drawn: once a page is shown, the web view shows its title, its
// address and the line kNotDrawnText in its place. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices/WebEngine.h"

namespace platform {

namespace ui {
class Label;
}

class HeadlessWebEngine : public WebEngine, public std::enable_shared_from_this<HeadlessWebEngine> {
public:
    static constexpr const char* kNotDrawnText = "此版本不绘制网页";

    // The headless engine behind a web view; null when it has another.
    static HeadlessWebEngine* of(const WebView& webView);

    void attach(std::weak_ptr<WebEngineClient> client, ui::View& view) override;
    void loadRequest(const WebRequest& request) override;
    void loadHTMLString(const std::string& html, const std::string& baseURL) override;
    void reload() override;
    void stopLoading() override;
    bool isLoading() const override { return loading_; }
    std::string evaluateScript(const std::string& script) override;
    void setPageScriptsEnabled(bool enabled) override { pageScriptsEnabled_ = enabled; }
    // What the view last asked for; off, scriptNavigate does nothing.
    bool pageScriptsEnabled() const { return pageScriptsEnabled_; }
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    std::string url() const override;
    std::string title() const override;
    std::string html() const override;
    std::string baseURL() const override;

    // Navigations the page starts; each answers whether the web view let it
    // go ahead. Relative addresses resolve against the page's base address.
    // A tap on a link of the main frame's page:
    bool clickLink(const std::string& href);
    // A tap on the page's element of that id (its "href"); false when the
    // page has no such element with an address.
    bool tapElement(const std::string& id);
    // The main frame's page script setting "location.href" (false, and
    // nothing asked, while page scripts are off):
    bool scriptNavigate(const std::string& url);
    // A frame inside the page, showing `frameURL`, navigating itself:
    bool frameNavigate(const std::string& url, const std::string& frameURL);
    // Any other navigation; a main-frame one loads, a frame's is only recorded.
    bool navigate(const WebNavigationAction& action);

    // The addresses frames inside the page were allowed to go to, in order.
    const std::vector<std::string>& frameLoads() const { return frameLoads_; }

private:
    struct Page {
        std::string url;
        std::string baseURL;
        std::string html;
    };
    enum class Placement { Push, Replace, Move };
    struct Fetched {
        std::string error;  // empty on success
        Page page;
    };

    bool begin(const WebNavigationAction& action);
    void fetch(const std::string& url, WebCachePolicy policy, Placement placement, int targetIndex);
    void deliverLater(Fetched fetched, Placement placement, int targetIndex);
    void deliver(const Fetched& fetched, Placement placement, int targetIndex, uint64_t generation);
    const Page* current() const;

    void showNotice();

    std::weak_ptr<WebEngineClient> client_;
    // What stands where the page would be drawn: title, address, the line.
    std::shared_ptr<ui::View> notice_;
    std::shared_ptr<ui::Label> noticeTitle_, noticeAddress_, noticeLine_;
    std::vector<Page> history_;
    int index_ = -1;
    std::vector<std::string> frameLoads_;
    bool loading_ = false;
    bool pageScriptsEnabled_ = true;
    uint64_t generation_ = 0;
};

}  // namespace platform
