#pragma once
// A web view: it loads a request or an HTML text with a base address, asks
// its delegate before every navigation (telling whether the main frame or a
// frame inside the page navigates, and which page started it), reports the
// start and the end of each load, runs scripts in the page and records every
// one in order, keeps the history of its main frame and the page's title.
//
// What loads the pages is an engine behind the view (WebEngine.h). Unless
// the application installs another, every web view gets the headless engine
// (HeadlessWebEngine.h): pages from http(s) addresses and bundled files,
// titles and element sources read from the page's HTML, and navigations a
// test starts as a person would. Local pages (file addresses) are read only
// from the application's resources or the sandbox. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

namespace ui {
class ScrollView;
}

class WebEngine;

enum class WebNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// How a load treats the URL cache (URLCache.h).
enum class WebCachePolicy {
    UseProtocol,                   // fetch; the fresh answer is cached
    ReloadIgnoringLocalCacheData,  // fetch; the fresh answer is cached
    ReturnCacheDataElseLoad,       // a cached answer if there is one, else fetch
};

struct WebRequest {
    std::string url;
    WebCachePolicy cachePolicy = WebCachePolicy::UseProtocol;
};

// One navigation as the delegate is asked about it.
struct WebNavigationAction {
    // Where it goes, as absolute text.
    std::string url;
    WebNavigationType type = WebNavigationType::Other;
    // Whether the page's main frame navigates; false for a frame inside the
    // page (an engine that cannot tell says false).
    bool mainFrame = true;
    // The address of the page that started the navigation (for a frame, the
    // frame's own page); empty when the application started it (a load).
    std::string sourceURL;
};

class WebView;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Whether the view may go ahead; true by default.
    virtual bool shouldStartLoad(WebView& /*webView*/, const WebNavigationAction& /*action*/) { return true; }
    virtual void didStartLoad(WebView& /*webView*/) {}
    virtual void didFinishLoad(WebView& /*webView*/) {}
    virtual void didFailLoad(WebView& /*webView*/, const std::string& /*error*/) {}
};

class WebView : public ui::View {
public:
    WebView();
    explicit WebView(const ui::Rect& frame);
    ~WebView() override;

    std::weak_ptr<WebViewDelegate> delegate;

    // Loads a page given as text; relative references resolve from `baseURL`.
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    // Loads the page at an address (the default cache policy) or a request.
    void loadRequest(const std::string& url);
    void loadRequest(const WebRequest& request);
    void reload();
    void stopLoading();
    bool isLoading() const;

    // Runs a script in the page and answers its result as text (empty when
    // it has none). Every script is recorded, in order.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }

    // The main frame's history.
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();

    // The page the main frame shows: its address, its title ("document.title")
    // and, where the engine keeps it, its text and base address.
    std::string url() const;
    std::string title() const;
    std::string html() const;
    std::string baseURL() const;

    // The scroll view the page is shown in (pull-to-refresh headers go on it).
    std::shared_ptr<ui::ScrollView> scrollView() const { return scrollView_; }

    // Switches.
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }
    bool allowsInlineMediaPlayback() const { return allowsInlineMediaPlayback_; }
    void setAllowsInlineMediaPlayback(bool allows) { allowsInlineMediaPlayback_ = allows; }
    bool mediaPlaybackRequiresUserAction() const { return mediaPlaybackRequiresUserAction_; }
    void setMediaPlaybackRequiresUserAction(bool required) { mediaPlaybackRequiresUserAction_ = required; }
    // Whether the pages' own scripts run (on by default); off, only the
    // scripts given to stringByEvaluatingJavaScriptFromString run. Set it
    // before loading.
    bool pageScriptsEnabled() const { return pageScriptsEnabled_; }
    void setPageScriptsEnabled(bool enabled);

    // Called each time the main frame commits a page, with its address,
    // before the load finishes; for those beside the delegate that keep state
    // per page. Handlers live as long as the view.
    using CommitHandler = std::function<void(WebView& webView, const std::string& url)>;
    void addCommitHandler(CommitHandler handler);

    // The engine behind the view (tests reach the headless one through
    // HeadlessWebEngine::of).
    WebEngine& engine() const { return *engine_; }

private:
    friend class WebViewEngineClient;
    bool engineShouldStart(const WebNavigationAction& action);
    void engineDidStart();
    void engineDidCommit(const std::string& url);
    void engineDidFinish();
    void engineDidFail(const std::string& error);

    std::shared_ptr<WebEngine> engine_;
    std::shared_ptr<class WebViewEngineClient> client_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::vector<std::string> scripts_;
    std::vector<CommitHandler> commitHandlers_;
    bool scalesPageToFit_ = false;
    bool allowsInlineMediaPlayback_ = false;
    bool mediaPlaybackRequiresUserAction_ = true;
    bool pageScriptsEnabled_ = true;
};

}  // namespace platform
