/*
 * Loads pages without drawing them: it keeps a history of page sources, fetches over HTTP from
 * this machine alone, and reads titles, links and a few script expressions straight from the HTML.
 * A load passes through begin(), which asks the client and raises a generation counter, then
 * through fetch() or deliverLater(), and ends in deliver() on the main queue. Transfers run on a
 * global queue and carry the generation they started with, so deliver() can drop results that a
 * newer load or a stop has overtaken. The history and its index change in deliver() and not when a
 * load is asked for, so the current page stays in place until its successor arrives.
 */
#include "platform/devices/HeadlessWebEngine.h"

#include <nlohmann/json.hpp>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/devices/HtmlReader.h"
#include "platform/devices/WebAddress.h"
#include "platform/devices/WebStorage.h"
#include "platform/foundation/CurlPolicy.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

// Guards the installed factory, which make() and setFactory() may reach from different threads.
std::mutex& factoryMutex() {
    static std::mutex mutex;
    return mutex;
}

WebEngine::Factory& installedFactory() {
    static WebEngine::Factory factory;
    return factory;
}

// Whether the host is this machine (the only hosts the headless engine
// fetches from: tests and the sample back end live there).
bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    return std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Pages larger than this are cut off and fail.
constexpr size_t kMaxPageBytes = 16 * 1024 * 1024;

struct HttpAnswer {
    std::string error;
    std::string url;  // after redirects
    std::string contentType;
    std::string body;
    std::vector<std::string> setCookies;
    long status = 0;
    std::string location;  // of a redirect
};

size_t onPageBytes(char* data, size_t size, size_t count, void* user) {
    auto* answer = static_cast<HttpAnswer*>(user);
    const size_t bytes = size * count;
    // Returning fewer bytes than were offered makes libcurl end the transfer with a write error,
    // which getPage() reports as a failure. A page of exactly kMaxPageBytes still passes.
    if (answer->body.size() + bytes > kMaxPageBytes) return 0;
    answer->body.append(data, bytes);
    return bytes;
}

size_t onPageHeader(char* data, size_t size, size_t count, void* user) {
    auto* answer = static_cast<HttpAnswer*>(user);
    const std::string line(data, size * count);
    if (line.starts_with("HTTP/")) answer->setCookies.clear();  // a redirect's answer came before
    const size_t colon = line.find(':');
    // The status line and the blank line that ends the headers usually hold no colon. They are
    // still reported as consumed, since any other count would abort the transfer.
    if (colon == std::string::npos) return size * count;
    const std::string name = text::toLower(line.substr(0, colon));
    if (name == "set-cookie") answer->setCookies.push_back(text::trimWhitespaceAndNewlines(line.substr(colon + 1)));
    if (name == "location") answer->location = text::trimWhitespaceAndNewlines(line.substr(colon + 1));
    return size * count;
}

// One GET of a page with the shared cookies; any answer of the server counts
// (an error page is a page), only a failed transfer fails.
HttpAnswer getPage(const std::string& url) {
    HttpAnswer answer;
    // Redirects are left to getFollowingRedirects(), which checks the host of each hop. It also
    // means the cookies of each hop are looked up and stored for that hop's own address.
    CURL* curl = curlpolicy::newEasyHandle(url, {.connectTimeout = std::chrono::seconds(30),
                                                 .idleTimeout = std::chrono::seconds(60),
                                                 .followRedirects = false});
    if (!curl) {
        answer.error = "the address cannot be loaded";
        return answer;
    }
    const std::string cookies = HTTPCookieStorage::sharedHTTPCookieStorage()->cookieHeaderForURL(url);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (!cookies.empty()) curl_easy_setopt(curl, CURLOPT_COOKIE, cookies.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onPageBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &onPageHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer);
    const CURLcode rc = curl_easy_perform(curl);
    char* effective = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
    // The strings that curl_easy_getinfo returns belong to the handle, so the address and the
    // content type are copied before the cleanup below.
    answer.url = effective ? effective : url;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    if (type) answer.contentType = type;
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        answer.error = curl_easy_strerror(rc);
        return answer;
    }
    // Runs after a completed transfer, whatever the status, so an error page or a redirect can set
    // cookies too. The next hop's getPage() then already sends them.
    for (const auto& field : answer.setCookies) {
        HTTPCookieStorage::sharedHTTPCookieStorage()->setCookieFromHeader(field, answer.url);
    }
    return answer;
}

// The page at the address, following up to five redirects within this machine.
HttpAnswer getFollowingRedirects(const std::string& url) {
    HttpAnswer answer = getPage(url);
    // The counter holds the hops already followed: with 0 to 4 another is fetched, and at 5 a
    // sixth redirect turns into an error. A 3xx answer without a Location ends the loop and is
    // delivered as a page.
    for (int redirects = 0;
         answer.error.empty() && answer.status >= 300 && answer.status < 400 && !answer.location.empty(); ++redirects) {
        const std::string next = web::resolve(answer.url, answer.location);
        auto address = web::parse(next);
        if (redirects == 5 || !address || (address->scheme != "http" && address->scheme != "https") ||
            !isLoopbackHost(address->host)) {
            answer.error = "the page moved out of reach";
            break;
        }
        answer = getPage(next);
    }
    return answer;
}

// The text of a script string literal ('x' or "x", the latter read as JSON).
std::optional<std::string> literalText(const std::string& literal) {
    // A lone quote character is its own first and last character, so the length test must come
    // first to keep it from passing as a literal.
    if (literal.size() < 2 || literal.front() != literal.back()) return std::nullopt;
    // Single-quoted text is taken as it stands, with no escapes decoded, because JSON has no such
    // strings.
    if (literal.front() == '\'') return literal.substr(1, literal.size() - 2);
    if (literal.front() != '"') return std::nullopt;
    // With exceptions turned off, a malformed literal gives a discarded value, which is not a
    // string and so ends as nullopt.
    auto parsed = nlohmann::json::parse(literal, nullptr, false);
    if (!parsed.is_string()) return std::nullopt;
    return parsed.get<std::string>();
}

}  // namespace

std::shared_ptr<WebEngine> WebEngine::make() {
    Factory factory;
    {
        // The factory is copied under the lock and called after its release, so a factory may
        // itself call setFactory() or make() without a deadlock.
        std::lock_guard<std::mutex> lock(factoryMutex());
        factory = installedFactory();
    }
    if (factory) {
        // A factory may decline by returning null; the headless engine then steps in, so the
        // result is never null.
        if (auto engine = factory()) return engine;
    }
    return std::make_shared<HeadlessWebEngine>();
}

void WebEngine::setFactory(Factory factory) {
    std::lock_guard<std::mutex> lock(factoryMutex());
    installedFactory() = std::move(factory);
}

// Null when the view runs on another kind of engine, so callers must check the result.
HeadlessWebEngine* HeadlessWebEngine::of(const WebView& webView) {
    return dynamic_cast<HeadlessWebEngine*>(&webView.engine());
}

// Builds the notice hidden, with empty title and address labels; showNotice() fills and reveals it
// once a page has been committed. The client is held weakly, so the engine does not keep it alive.
void HeadlessWebEngine::attach(std::weak_ptr<WebEngineClient> client, ui::View& view) {
    client_ = std::move(client);
    const double width = view.bounds().width();
    notice_ = ui::View::make<ui::View>(ui::Rect(0, 0, width, 140));
    notice_->setAutoresizingMask(ui::FlexibleWidth);
    notice_->setUserInteractionEnabled(false);
    notice_->setHidden(true);
    auto label = [&](double y, double height, double size, ui::Color color) {
        auto made = ui::View::make<ui::Label>(ui::Rect(20, y, width - 40, height));
        made->setAutoresizingMask(ui::FlexibleWidth);
        made->setFont(ui::Font::system(size));
        made->setTextColor(color);
        made->setNumberOfLines(0);
        notice_->addSubview(made);
        return made;
    };
    noticeTitle_ = label(24, 24, 17, ui::Color::black());
    noticeAddress_ = label(52, 48, 12, ui::Color::darkGray());
    noticeLine_ = label(104, 20, 13, ui::Color::gray());
    noticeLine_->setText(kNotDrawnText);
    // Index 0 puts the notice beneath the view's other subviews, so it covers none of them.
    view.insertSubview(notice_, 0);
}

namespace {

// The address a person is shown: its query and fragment carry the session
// and the user's ids, which never go on the screen.
std::string headlessNoticeAddress(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace

// Does nothing before attach() has made the notice or while there is no current page. A page
// without a title shows its shortened address in both labels.
void HeadlessWebEngine::showNotice() {
    const Page* page = current();
    if (!notice_ || !page) return;
    const std::string address = headlessNoticeAddress(page->url);
    noticeTitle_->setText(title().empty() ? address : title());
    noticeAddress_->setText(address);
    notice_->setHidden(false);
}

// Null when the index lies outside the history, as with -1 for no page. The pointer leads into the
// history vector and holds only until that vector changes, so a caller that needs the page beyond
// that must copy it.
const HeadlessWebEngine::Page* HeadlessWebEngine::current() const {
    if (index_ < 0 || index_ >= static_cast<int>(history_.size())) return nullptr;
    return &history_[static_cast<size_t>(index_)];
}

bool HeadlessWebEngine::begin(const WebNavigationAction& action) {
    auto client = client_.lock();
    // A refusal returns before the counter moves, so a load already under way goes on undisturbed.
    // Without a client nothing is asked and the load starts.
    if (client && !client->shouldStart(action)) return false;
    // Makes the results of earlier loads stale. This has to happen before fetch() or
    // deliverLater(), which capture the new number.
    ++generation_;
    loading_ = true;
    if (client) client->didStart();
    return true;
}

void HeadlessWebEngine::loadRequest(const WebRequest& request) {
    if (!begin({.url = request.url, .type = WebNavigationType::Other, .mainFrame = true})) return;
    // The target index of -1 is a filler here: deliver() reads it for Placement::Move alone.
    fetch(request.url, request.cachePolicy, Placement::Push, -1);
}

void HeadlessWebEngine::loadHTMLString(const std::string& html, const std::string& baseURL) {
    const std::string url = baseURL.empty() ? "about:blank" : baseURL;
    if (!begin({.url = url, .type = WebNavigationType::Other, .mainFrame = true})) return;
    deliverLater({.page = {.url = url, .baseURL = baseURL, .html = html}}, Placement::Push, -1);
}

void HeadlessWebEngine::reload() {
    const Page* page = current();
    if (!page) return;
    // Copied because begin() calls out to the client, and a pointer into the history would not
    // outlast a change to it.
    const Page again = *page;
    if (!begin({.url = again.url, .type = WebNavigationType::Reload, .mainFrame = true, .sourceURL = again.url}))
        return;
    auto address = web::parse(again.url);
    // Pages with these schemes are read again from their source. For others, such as about:blank,
    // the stored copy is delivered once more.
    const bool fetched =
        address && (address->scheme == "http" || address->scheme == "https" || address->scheme == "file");
    if (fetched) {
        fetch(again.url, WebCachePolicy::ReloadIgnoringLocalCacheData, Placement::Replace, -1);
    } else {
        deliverLater({.page = again}, Placement::Replace, -1);
    }
}

// Does not cancel a transfer in progress; the raised generation makes deliver() discard its
// result. The client gets no call.
void HeadlessWebEngine::stopLoading() {
    loading_ = false;
    ++generation_;
}

// Picks the source by scheme. Local results and refusals go through deliverLater() as well, so the
// client hears of success or failure from a later main-queue task and not from inside the call
// that asked for the load.
void HeadlessWebEngine::fetch(const std::string& url, WebCachePolicy policy, Placement placement, int targetIndex) {
    auto address = web::parse(url);
    const std::string scheme = address ? address->scheme : "";
    if (url == "about:blank") {
        deliverLater({.page = {.url = url}}, placement, targetIndex);
        return;
    }
    if (scheme == "file") {
        std::string path = address->path;
        auto file = path.empty() ? std::nullopt : sandbox::localFile(path);
        auto bytes = file ? sandbox::readFile(*file) : std::nullopt;
        if (!bytes) {
            deliverLater({.error = "the page could not be read"}, placement, targetIndex);
        } else {
            deliverLater({.page = {.url = url, .baseURL = url, .html = *bytes}}, placement, targetIndex);
        }
        return;
    }
    // An address that failed to parse has an empty scheme and stops here, which is why address may
    // be dereferenced below.
    if (scheme != "http" && scheme != "https") {
        deliverLater({.error = "unsupported address"}, placement, targetIndex);
        return;
    }
    if (!isLoopbackHost(address->host)) {
        deliverLater({.error = "only pages of this machine are fetched"}, placement, targetIndex);
        return;
    }
    if (policy == WebCachePolicy::ReturnCacheDataElseLoad) {
        if (auto cached = URLCache::sharedURLCache()->cachedResponseForURL(url)) {
            deliverLater({.page = {.url = url, .baseURL = url, .html = cached->body}}, placement, targetIndex);
            return;
        }
    }
    std::weak_ptr<HeadlessWebEngine> weak = weak_from_this();
    // Taken before the work leaves for the other queue. Read inside the task, it could already be
    // the number of a later load, and the old answer would pass for the new one.
    const uint64_t generation = generation_;
    dispatch::global().async([weak, url, placement, targetIndex, generation] {
        HttpAnswer answer = getFollowingRedirects(url);
        Fetched fetched;
        if (answer.error.empty()) {
            // The cache entry gets its copy of the body first, because the page below moves the
            // body out of the answer.
            URLCache::sharedURLCache()->storeCachedResponse(
                {.url = answer.url, .contentType = answer.contentType, .body = answer.body});
            fetched.page = {.url = answer.url, .baseURL = answer.url, .html = std::move(answer.body)};
        } else {
            fetched.error = answer.error;
        }
        // Goes back to the main queue, where deliver() changes the history and calls the client.
        // The weak pointer lets the engine die during a transfer; the result is then dropped.
        dispatch::main().async([weak, fetched = std::move(fetched), placement, targetIndex, generation] {
            if (auto self = weak.lock()) self->deliver(fetched, placement, targetIndex, generation);
        });
    });
}

void HeadlessWebEngine::deliverLater(Fetched fetched, Placement placement, int targetIndex) {
    std::weak_ptr<HeadlessWebEngine> weak = weak_from_this();
    const uint64_t generation = generation_;
    dispatch::main().async([weak, fetched = std::move(fetched), placement, targetIndex, generation] {
        if (auto self = weak.lock()) self->deliver(fetched, placement, targetIndex, generation);
    });
}

void HeadlessWebEngine::deliver(const Fetched& fetched, Placement placement, int targetIndex, uint64_t generation) {
    // If load A starts as generation 1 and load B raises it to 2, A's answer arrives carrying 1
    // and is ignored, however late it comes.
    if (generation != generation_ || !loading_) return;
    auto keep = shared_from_this();  // a client may let its view (and this engine) go
    if (!fetched.error.empty()) {
        // Cleared before the client hears of the failure, so a load the client starts from
        // didFail() sets the flag again and keeps it. The history is untouched, and the previous
        // page stays current.
        loading_ = false;
        if (auto client = client_.lock()) client->didFail(fetched.error);
        return;
    }
    switch (placement) {
        case Placement::Push:
            // Drops the pages ahead of the current one, as a browser does. With A, B, C and the
            // index at 0, loading D resizes to one entry and leaves A, D with the index at 1. An
            // index of -1 resizes to nothing.
            history_.resize(static_cast<size_t>(index_ + 1));
            history_.push_back(fetched.page);
            index_ = static_cast<int>(history_.size()) - 1;
            break;
        case Placement::Replace:
            // A reload keeps its place and the pages ahead of it. Should there be no current page,
            // the result becomes a new last entry instead.
            if (current()) {
                history_[static_cast<size_t>(index_)] = fetched.page;
            } else {
                history_.push_back(fetched.page);
                index_ = static_cast<int>(history_.size()) - 1;
            }
            break;
        case Placement::Move:
            if (targetIndex < 0 || targetIndex >= static_cast<int>(history_.size())) return;
            // Moving back or forward keeps the stored entry as it is; the page carried in fetched
            // is not written to the history.
            index_ = targetIndex;
            break;
    }
    showNotice();
    if (auto client = client_.lock()) client->didCommit(current()->url);
    if (generation != generation_) return;  // the commit started another load
    // Cleared before didFinish(), so a load started from that call is not marked as ended. The
    // client is locked anew because it may have gone away during didCommit().
    loading_ = false;
    if (auto client = client_.lock()) client->didFinish();
}

// Runs no script: it recognises the title, three spellings of the address, and the src or href of
// an element found by id. Any other statement, a missing element or a missing attribute gives an
// empty string.
std::string HeadlessWebEngine::evaluateScript(const std::string& script) {
    const std::string trimmed = text::trimWhitespaceAndNewlines(script);
    std::string statement = trimmed;
    if (statement.ends_with(";")) statement.pop_back();
    if (statement == "document.title") return title();
    if (statement == "location.href" || statement == "window.location.href" || statement == "document.location.href") {
        return url();
    }
    static const Regex byId =
        Regex::compile(R"(^document\.getElementById\(\s*('[^']*'|"(?:[^"\\]|\\.)*")\s*\)\.(src|href)$)");
    if (auto match = byId.firstMatch(statement)) {
        auto id = literalText(match->groups[1].text);
        const Page* page = current();
        if (!id || !page) return {};
        auto element = html::elementById(page->html, *id);
        if (!element) return {};
        auto it = element->attributes.find(match->groups[2].text);
        if (it == element->attributes.end()) return {};
        return web::resolve(page->baseURL.empty() ? page->url : page->baseURL, it->second);
    }
    return {};
}

bool HeadlessWebEngine::canGoBack() const {
    return index_ > 0;
}

bool HeadlessWebEngine::canGoForward() const {
    // With two pages and the index at 0, 1 < 2 allows a step. With no pages and the index at -1, 0
    // < 0 does not.
    return index_ + 1 < static_cast<int>(history_.size());
}

// The index moves in deliver(), not here, so a refusal by the client or a newer load leaves the
// current page in place. The page comes from the history without a new fetch.
void HeadlessWebEngine::goBack() {
    if (!canGoBack()) return;
    const int target = index_ - 1;
    const Page page = history_[static_cast<size_t>(target)];
    // url() still names the page being left, since the index has not moved yet.
    if (!begin({.url = page.url, .type = WebNavigationType::BackForward, .mainFrame = true, .sourceURL = url()}))
        return;
    deliverLater({.page = page}, Placement::Move, target);
}

void HeadlessWebEngine::goForward() {
    if (!canGoForward()) return;
    const int target = index_ + 1;
    const Page page = history_[static_cast<size_t>(target)];
    if (!begin({.url = page.url, .type = WebNavigationType::BackForward, .mainFrame = true, .sourceURL = url()}))
        return;
    deliverLater({.page = page}, Placement::Move, target);
}

std::string HeadlessWebEngine::url() const {
    const Page* page = current();
    return page ? page->url : std::string();
}

std::string HeadlessWebEngine::title() const {
    const Page* page = current();
    if (!page) return {};
    return html::title(page->html).value_or(std::string());
}

std::string HeadlessWebEngine::html() const {
    const Page* page = current();
    return page ? page->html : std::string();
}

std::string HeadlessWebEngine::baseURL() const {
    const Page* page = current();
    return page ? page->baseURL : std::string();
}

// Resolves the link against the page's base address, or its own address when it has none. The
// result tells whether the load was allowed to start, not whether it succeeded.
bool HeadlessWebEngine::clickLink(const std::string& href) {
    return navigate({.url = web::resolve(baseURL().empty() ? url() : baseURL(), href),
                     .type = WebNavigationType::LinkClicked,
                     .mainFrame = true,
                     .sourceURL = url()});
}

// Acts on the element's own href attribute; an unknown id, or an element without one, gives false
// and starts nothing.
bool HeadlessWebEngine::tapElement(const std::string& id) {
    const Page* page = current();
    if (!page) return false;
    auto element = html::elementById(page->html, id);
    if (!element) return false;
    auto href = element->attributes.find("href");
    if (href == element->attributes.end()) return false;
    return clickLink(href->second);
}

// Stands in for a page script that sets the location: it is reported as Other and not as a clicked
// link, and does nothing while page scripts are disabled.
bool HeadlessWebEngine::scriptNavigate(const std::string& target) {
    if (!pageScriptsEnabled_) return false;
    return navigate({.url = web::resolve(baseURL().empty() ? url() : baseURL(), target),
                     .type = WebNavigationType::Other,
                     .mainFrame = true,
                     .sourceURL = url()});
}

// Relative targets resolve against the frame's address, not the page's, and the action is marked
// as outside the main frame.
bool HeadlessWebEngine::frameNavigate(const std::string& target, const std::string& frameURL) {
    return navigate({.url = web::resolve(frameURL, target),
                     .type = WebNavigationType::LinkClicked,
                     .mainFrame = false,
                     .sourceURL = frameURL});
}

bool HeadlessWebEngine::navigate(const WebNavigationAction& action) {
    // A frame load needs the client's consent but is merely recorded. It skips begin(), so it
    // neither overtakes a main-frame load nor touches the history.
    if (!action.mainFrame) {
        auto client = client_.lock();
        if (client && !client->shouldStart(action)) return false;
        frameLoads_.push_back(action.url);
        return true;
    }
    if (!begin(action)) return false;
    fetch(action.url, WebCachePolicy::UseProtocol, Placement::Push, -1);
    return true;
}

}  // namespace platform
