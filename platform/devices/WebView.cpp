#include "platform/devices/WebView.h"

#include <system_error>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"

namespace platform {

namespace {

// The file of a local address, when it lies inside the resources or the sandbox.
std::optional<std::filesystem::path> localFile(const std::string& url) {
    constexpr std::string_view kFile = "file://";
    if (!url.starts_with(kFile)) return std::nullopt;
    std::string path = url.substr(kFile.size());
    if (auto q = path.find_first_of("?#"); q != std::string::npos) path.resize(q);
    if (!std::filesystem::path(path).is_absolute()) return std::nullopt;
    return sandbox::localFile(path);
}

}  // namespace

WebView::WebView() : WebView(ui::Rect{}) {}

WebView::WebView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::white());
}

bool WebView::begin(const std::string& url, WebNavigationType type) {
    auto d = delegate.lock();
    if (d && !d->shouldStartLoad(*this, url, type)) return false;
    ++generation_;
    loading_ = true;
    url_ = url;
    if (d) d->didStartLoad(*this);
    return true;
}

void WebView::finishLater(std::string error) {
    std::weak_ptr<View> weak = sharedView();
    const uint64_t generation = generation_;
    auto finish = [this, weak, generation, error] {
        auto self = weak.lock();
        if (!self || generation != generation_ || !loading_) return;
        loading_ = false;
        auto d = delegate.lock();
        if (!d) return;
        if (error.empty()) {
            d->didFinishLoad(*this);
        } else {
            d->didFailLoad(*this, error);
        }
    };
    dispatch::main().async(finish);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    if (!begin(baseURL.empty() ? "about:blank" : baseURL, WebNavigationType::Other)) return;
    html_ = html;
    baseURL_ = baseURL;
    finishLater({});
}

void WebView::loadRequest(const std::string& url) {
    if (!begin(url, WebNavigationType::Other)) return;
    baseURL_ = url;
    html_.clear();
    std::string error;
    if (url.starts_with("file://")) {
        auto file = localFile(url);
        auto bytes = file ? sandbox::readFile(*file) : std::nullopt;
        if (bytes) {
            html_ = *bytes;
        } else {
            error = "the page could not be read";
        }
    }
    finishLater(error);
}

bool WebView::navigate(const std::string& url, WebNavigationType type) {
    if (!begin(url, type)) return false;
    baseURL_ = url;
    html_.clear();
    finishLater({});
    return true;
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    scripts_.push_back(script);
    return {};
}

void WebView::stopLoading() {
    loading_ = false;
    ++generation_;
}

}  // namespace platform
