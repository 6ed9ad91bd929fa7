#include "platform/foundation/CurlPolicy.h"

#include <cstdlib>
#include <mutex>

#include "platform/foundation/Text.h"

namespace platform::curlpolicy {

namespace {

constexpr const char* kLoopbackHosts = "localhost,127.0.0.0/8,::1";

// libcurl reads the lower-case name first.
std::string environmentNoProxy() {
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value && *value) return text::trimWhitespaceAndNewlines(value);
    }
    return {};
}

bool limitToWeb(CURL* curl) {
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85: the protocols as text
    return curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
    constexpr long kWeb = CURLPROTO_HTTP | CURLPROTO_HTTPS;
    return curl_easy_setopt(curl, CURLOPT_PROTOCOLS, kWeb) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, kWeb) == CURLE_OK;
#endif
}

}  // namespace

void initialise() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string noProxyHosts() {
    const std::string environment = environmentNoProxy();
    if (environment == "*") return "*";
    std::string hosts = kLoopbackHosts;
    if (!environment.empty()) hosts.append(",").append(environment);
    return hosts;
}

CURL* newEasyHandle(const std::string& url, const Options& options) {
    initialise();
    CURL* curl = curl_easy_init();
    if (!curl) return nullptr;
    if (!applyPolicy(curl, url, options)) {
        curl_easy_cleanup(curl);
        return nullptr;
    }
    return curl;
}

bool applyPolicy(CURL* curl, const std::string& url, const Options& options) {
    const std::string noProxy = noProxyHosts();  // copied by libcurl
    bool held = limitToWeb(curl) && curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str()) == CURLE_OK &&
                curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (options.followRedirects) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    }
    if (options.connectTimeout.count() > 0) {
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.connectTimeout.count()));
    }
    if (options.idleTimeout.count() > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.idleTimeout.count()));
    }
    return held;
}

}  // namespace platform::curlpolicy
