#pragma once
// A web view as far as this machine has one: it takes a page (an HTML text
// with its base address, or a request for an address), asks its delegate
// before every navigation, reports the start and the end of each load, and
// records every script it is asked to run. There is no page engine behind
// it: scripts are not run and web addresses are not fetched. Local pages
// (file addresses) are read only from the application's resources or the
// sandbox. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

enum class WebNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebView;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Whether the view may go to the address; true by default.
    virtual bool shouldStartLoad(WebView& /*webView*/, const std::string& /*url*/, WebNavigationType /*type*/) {
        return true;
    }
    virtual void didStartLoad(WebView& /*webView*/) {}
    virtual void didFinishLoad(WebView& /*webView*/) {}
    virtual void didFailLoad(WebView& /*webView*/, const std::string& /*error*/) {}
};

class WebView : public ui::View {
public:
    WebView();
    explicit WebView(const ui::Rect& frame);

    std::weak_ptr<WebViewDelegate> delegate;

    // Loads a page given as text; relative references resolve from `baseURL`.
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    // Loads the page at an address.
    void loadRequest(const std::string& url);
    // A navigation the page itself starts (a link, a form, a script setting
    // its location); the delegate may stop it. Whether it went ahead.
    bool navigate(const std::string& url, WebNavigationType type = WebNavigationType::LinkClicked);
    // Records the script; without an engine the result is empty.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);

    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
    // The page's text (for a loaded HTML text or a local page) and address.
    const std::string& html() const { return html_; }
    const std::string& baseURL() const { return baseURL_; }
    const std::string& url() const { return url_; }
    bool isLoading() const { return loading_; }
    void stopLoading();

private:
    bool begin(const std::string& url, WebNavigationType type);
    void finishLater(std::string error);
    std::string html_;
    std::string baseURL_;
    std::string url_;
    std::vector<std::string> scripts_;
    bool loading_ = false;
    uint64_t generation_ = 0;
};

}  // namespace platform
