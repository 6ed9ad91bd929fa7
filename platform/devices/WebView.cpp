/*
 * Passes loads, history moves and scripts on to the engine, and turns the engine's reports into
 * delegate calls and commit handlers. The reports come through a client object that the view
 * shares with the engine and cuts off in its destructor. The delegate is held weakly and locked
 * anew for each report, which keeps it alive during the call.
 */
#include "platform/devices/WebView.h"

#include "platform/devices/WebEngine.h"
#include "platform/ui/ScrollView.h"

namespace platform {

// Hands the engine's reports to the view while it lives.
class WebViewEngineClient : public WebEngineClient {
public:
    explicit WebViewEngineClient(WebView* view) : view_(view) {}
    void forget() { view_ = nullptr; }

    // Once the view is gone the answer is false, so no navigation is approved on its behalf.
    bool shouldStart(const WebNavigationAction& action) override { return view_ && view_->engineShouldStart(action); }
    void didStart() override {
        if (view_) view_->engineDidStart();
    }
    void didCommit(const std::string& url) override {
        if (view_) view_->engineDidCommit(url);
    }
    void didFinish() override {
        if (view_) view_->engineDidFinish();
    }
    void didFail(const std::string& error) override {
        if (view_) view_->engineDidFail(error);
    }

private:
    // Not owned; null after forget(), which is why each report tests it.
    WebView* view_;
};

WebView::WebView() : WebView(ui::Rect{}) {}

WebView::WebView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::white());
    scrollView_ = ui::View::make<ui::ScrollView>(ui::Rect{{0, 0}, frame.size});
    scrollView_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    addSubview(scrollView_);
    client_ = std::make_shared<WebViewEngineClient>(this);
    engine_ = WebEngine::make();
    // Attached last, when the scroll view and the client exist, since the engine is given the view
    // itself here.
    engine_->attach(client_, *this);
}

WebView::~WebView() {
    // Cut off before stopping, so that a report raised by stopLoading() cannot reach a view being
    // destroyed.
    client_->forget();
    engine_->stopLoading();
}

bool WebView::engineShouldStart(const WebNavigationAction& action) {
    auto d = delegate.lock();
    // Without a living delegate every navigation may go ahead.
    return !d || d->shouldStartLoad(*this, action);
}

void WebView::engineDidStart() {
    if (auto d = delegate.lock()) d->didStartLoad(*this);
}

void WebView::engineDidCommit(const std::string& url) {
    // Copied: a handler may add another.
    const auto handlers = commitHandlers_;
    // A handler added during this round is first called at the next commit.
    for (const auto& handler : handlers) handler(*this, url);
}

void WebView::engineDidFinish() {
    if (auto d = delegate.lock()) d->didFinishLoad(*this);
}

void WebView::engineDidFail(const std::string& error) {
    if (auto d = delegate.lock()) d->didFailLoad(*this, error);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    engine_->loadHTMLString(html, baseURL);
}

void WebView::loadRequest(const std::string& url) {
    engine_->loadRequest({.url = url});
}

void WebView::loadRequest(const WebRequest& request) {
    engine_->loadRequest(request);
}

void WebView::reload() {
    engine_->reload();
}

void WebView::stopLoading() {
    engine_->stopLoading();
}

bool WebView::isLoading() const {
    return engine_->isLoading();
}

void WebView::setPageScriptsEnabled(bool enabled) {
    pageScriptsEnabled_ = enabled;
    engine_->setPageScriptsEnabled(enabled);
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    // Recorded before it runs, so the order holds even if running it leads to another script.
    scripts_.push_back(script);
    return engine_->evaluateScript(script);
}

bool WebView::canGoBack() const {
    return engine_->canGoBack();
}

bool WebView::canGoForward() const {
    return engine_->canGoForward();
}

void WebView::goBack() {
    engine_->goBack();
}

void WebView::goForward() {
    engine_->goForward();
}

std::string WebView::url() const {
    return engine_->url();
}

std::string WebView::title() const {
    return engine_->title();
}

std::string WebView::html() const {
    return engine_->html();
}

std::string WebView::baseURL() const {
    return engine_->baseURL();
}

void WebView::addCommitHandler(CommitHandler handler) {
    // An empty handler is dropped here, as calling one in engineDidCommit would throw
    // std::bad_function_call.
    if (handler) commitHandlers_.push_back(std::move(handler));
}

}  // namespace platform
