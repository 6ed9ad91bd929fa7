#include "platform/foundation/CurlPolicy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/foundation/OutboundGuard.h"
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

// "tcp://127.0.0.1:8080" or "tcp://[::1]:80"; empty for another family.
std::string socketAddress(const curl_sockaddr& address) {
    char host[INET6_ADDRSTRLEN] = {};
    if (address.family == AF_INET && address.addrlen >= sizeof(sockaddr_in)) {
        sockaddr_in in{};
        std::memcpy(&in, &address.addr, sizeof in);
        if (!inet_ntop(AF_INET, &in.sin_addr, host, sizeof host)) return {};
        return "tcp://" + std::string(host) + ":" + std::to_string(ntohs(in.sin_port));
    }
    if (address.family == AF_INET6 && address.addrlen >= sizeof(sockaddr_in6)) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, &address.addr, sizeof in6);
        if (!inet_ntop(AF_INET6, &in6.sin6_addr, host, sizeof host)) return {};
        return "tcp://[" + std::string(host) + "]:" + std::to_string(ntohs(in6.sin6_port));
    }
    return {};
}

// Every socket a transfer opens, also after a redirect or through a proxy,
// goes to an address the outbound guard lets through.
curl_socket_t openSocket(void*, curlsocktype, curl_sockaddr* address) {
    if (!outbound::mayReach(socketAddress(*address))) return CURL_SOCKET_BAD;
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// Before a host name is looked up: the address the transfer goes to now,
// which after a redirect is no longer the one it started with.
int startResolving(void*, void*, void* easy) {
    char* current = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_EFFECTIVE_URL, &current);
    return current && !outbound::mayReach(current) ? 1 : 0;
}

bool guardConnections(CURL* curl) {
    return curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &openSocket) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_RESOLVER_START_FUNCTION, &startResolving) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_RESOLVER_START_DATA, curl) == CURLE_OK;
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
    // libcurl would take an address without a scheme for http and look its
    // first part up as a host name.
    if (url.find("://") == std::string::npos || !outbound::mayReach(url)) return false;
    const std::string noProxy = noProxyHosts();  // copied by libcurl
    bool held = limitToWeb(curl) && guardConnections(curl) &&
                curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str()) == CURLE_OK &&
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
