/*
 * Keeps the web views' cookies and cached pages in two shared in-memory stores, each a vector
 * behind its own mutex. A "Set-Cookie" field is parsed without the lock and then handed to
 * setCookie or deleteCookie, which take it themselves; std::mutex is not recursive, so a caller
 * must not hold it already. Readers get copies, so nothing they hold points into a vector that
 * another thread may change.
 */
#include "platform/devices/WebStorage.h"

#include <algorithm>

#include "platform/devices/WebAddress.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"

namespace platform {

namespace {

bool domainMatches(const HTTPCookie& cookie, const std::string& host) {
    if (host == cookie.domain) return true;
    return !cookie.hostOnly && host.size() > cookie.domain.size() && host.ends_with("." + cookie.domain);
}

// "/docs" covers "/docs" and "/docs/a" but not "/docsearch". Equal sizes are settled first, so the
// index in the last test stays inside `path`.
bool pathMatches(const std::string& cookiePath, const std::string& path) {
    if (!path.starts_with(cookiePath)) return false;
    return path.size() == cookiePath.size() || cookiePath.ends_with("/") || path[cookiePath.size()] == '/';
}

}  // namespace

std::shared_ptr<HTTPCookieStorage> HTTPCookieStorage::sharedHTTPCookieStorage() {
    static SharedSlot<HTTPCookieStorage> slot;
    return slot.get();
}

void HTTPCookieStorage::setCookieFromHeader(const std::string& field, const std::string& url) {
    auto address = web::parse(url);
    if (!address || address->host.empty()) return;
    std::vector<std::string> parts;
    // The last part has no semicolon after it: substr then takes all that is left, and the loop
    // ends once that part is stored.
    for (std::string_view rest = field;;) {
        const size_t semi = rest.find(';');
        parts.push_back(text::trimWhitespaceAndNewlines(rest.substr(0, semi)));
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    if (parts.empty()) return;
    const std::string_view first = parts[0];
    // Only the first "=" divides name from value, so "a=b=c" gives the value "b=c". A field
    // without a name is dropped.
    const size_t equals = first.find('=');
    if (equals == std::string_view::npos || equals == 0) return;
    HTTPCookie cookie;
    cookie.name = text::trimWhitespaceAndNewlines(first.substr(0, equals));
    cookie.value = text::trimWhitespaceAndNewlines(first.substr(equals + 1));
    cookie.domain = address->host;
    bool expired = false;
    for (size_t i = 1; i < parts.size(); ++i) {
        // For an attribute without "=", such as "Secure", substr up to npos takes the whole part
        // as the key and the value stays empty.
        const size_t eq = parts[i].find('=');
        const std::string key = text::toLower(parts[i].substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : parts[i].substr(eq + 1);
        if (key == "domain" && !value.empty()) {
            std::string domain = text::toLower(value);
            if (domain.starts_with(".")) domain.erase(0, 1);
            if (address->host != domain && !address->host.ends_with("." + domain)) return;
            cookie.domain = domain;
            cookie.hostOnly = false;
        } else if (key == "path" && value.starts_with("/")) {
            cookie.path = value;
        } else if (key == "max-age") {
            // Text that is no integer leaves the cookie unexpired.
            if (auto seconds = text::parseInteger(value); seconds && *seconds <= 0) expired = true;
        }
    }
    // Acted on only after the loop, because a "Domain" may follow "Max-Age" and changes which
    // cookie is deleted.
    if (expired) {
        deleteCookie(cookie.name, cookie.domain);
        return;
    }
    setCookie(cookie);
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Name, domain and path together identify a cookie. A match is overwritten in place, so it
    // keeps its position in the "Cookie" field.
    auto same = std::find_if(cookies_.begin(), cookies_.end(), [&](const HTTPCookie& c) {
        return c.name == cookie.name && c.domain == cookie.domain && c.path == cookie.path;
    });
    if (same != cookies_.end()) {
        *same = cookie;
    } else {
        cookies_.push_back(cookie);
    }
}

std::string HTTPCookieStorage::cookieHeaderForURL(const std::string& url) const {
    auto address = web::parse(url);
    if (!address || address->host.empty()) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    std::string header;
    for (const auto& cookie : cookies_) {
        if (!domainMatches(cookie, address->host) || !pathMatches(cookie.path, address->path)) continue;
        if (!header.empty()) header += "; ";
        header += cookie.name + "=" + cookie.value;
    }
    return header;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cookies_;
}

void HTTPCookieStorage::deleteCookie(const std::string& name, const std::string& domain) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(cookies_, [&](const HTTPCookie& c) { return c.name == name && c.domain == domain; });
}

void HTTPCookieStorage::deleteAllCookies() {
    std::lock_guard<std::mutex> lock(mutex_);
    cookies_.clear();
    // Counted even when the store was empty, and under the same lock as the clearing, so a reader
    // never sees one without the other.
    ++clears_;
}

uint64_t HTTPCookieStorage::clearCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return clears_;
}

std::shared_ptr<URLCache> URLCache::sharedURLCache() {
    static SharedSlot<URLCache> slot;
    return slot.get();
}

void URLCache::storeCachedResponse(const CachedURLResponse& response) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Erasing first leaves at most one answer for an address, the newest.
    std::erase_if(responses_, [&](const CachedURLResponse& r) { return r.url == response.url; });
    responses_.push_back(response);
}

std::optional<CachedURLResponse> URLCache::cachedResponseForURL(const std::string& url) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The address must match as exact text; the answer is a copy that outlasts a later clearing.
    for (const auto& r : responses_) {
        if (r.url == url) return r;
    }
    return std::nullopt;
}

size_t URLCache::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return responses_.size();
}

void URLCache::removeAllCachedResponses() {
    std::lock_guard<std::mutex> lock(mutex_);
    responses_.clear();
}

}  // namespace platform
