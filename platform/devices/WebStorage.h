#pragma once
// The web views' one cookie store and one URL cache, shared by every web
// view of the application. The headless engine sends the store's cookies
// with each page it fetches and keeps the "Set-Cookie" fields of the answers;
// it keeps every page it fetched in the cache. Both can be cleared at once
// (a sign-out does). Thread-safe; forgotten between test cases.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HTTPCookie {
    std::string name;
    std::string value;
    std::string domain;  // the host it was set by, or the "Domain" it named (lower case, no leading dot)
    std::string path = "/";
    bool hostOnly = true;  // false when "Domain" was given: sub-domains get it too
};

class HTTPCookieStorage {
public:
    static std::shared_ptr<HTTPCookieStorage> sharedHTTPCookieStorage();

    // Keeps the cookie of one "Set-Cookie" field the page at `url` answered
    // with; one with "Max-Age" of 0 or less removes its namesake. A "Domain"
    // that the page's host does not end with is ignored with its cookie.
    void setCookieFromHeader(const std::string& field, const std::string& url);
    void setCookie(const HTTPCookie& cookie);
    // The "Cookie" field for a request to the address: "a=1; b=2", empty when none.
    std::string cookieHeaderForURL(const std::string& url) const;
    std::vector<HTTPCookie> cookies() const;
    void deleteCookie(const std::string& name, const std::string& domain);
    void deleteAllCookies();
    // How often deleteAllCookies() ran: an engine that keeps cookies of its
    // own clears them when this moved.
    uint64_t clearCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<HTTPCookie> cookies_;
    uint64_t clears_ = 0;
};

struct CachedURLResponse {
    std::string url;
    std::string contentType;
    std::string body;
};

class URLCache {
public:
    static std::shared_ptr<URLCache> sharedURLCache();

    void storeCachedResponse(const CachedURLResponse& response);
    std::optional<CachedURLResponse> cachedResponseForURL(const std::string& url) const;
    size_t count() const;
    void removeAllCachedResponses();

private:
    mutable std::mutex mutex_;
    std::vector<CachedURLResponse> responses_;
};

}  // namespace platform
