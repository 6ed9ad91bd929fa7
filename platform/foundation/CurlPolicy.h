#pragma once
// The one policy of every libcurl transfer the client makes (the request
// road, picture downloads, file and voice downloads), whatever the address's
// origin: a reply of the server may name any address.
//
// - Only http and https are spoken, also when a redirect points elsewhere:
//   "file:", "ftp:", "gopher:", "dict:" and the rest fail with
//   CURLE_UNSUPPORTED_PROTOCOL before anything is read or sent; an address
//   without a scheme ("relative/path") gets no handle, and no host of it is
//   looked up.
// - Loopback (localhost, 127.0.0.0/8, ::1) never goes through a proxy of the
//   environment; the hosts the environment's no_proxy / NO_PROXY names keep
//   bypassing it too.
// - No signals (transfers run on worker threads), and the time-outs the
//   caller gives.
// - Only addresses the outbound guard lets through
//   (platform/foundation/OutboundGuard.h): the transfer's own before the
//   handle is made, each one a redirect leads to before it is looked up, and
//   every socket's.
#include <curl/curl.h>

#include <chrono>
#include <string>

namespace platform::curlpolicy {

// Redirects a transfer that follows them follows at most.
constexpr long kMaxRedirects = 5;

struct Options {
    // Gives up connecting after this long; zero keeps libcurl's default.
    std::chrono::seconds connectTimeout{0};
    // Gives up when less than a byte a second arrived for this long; zero never.
    std::chrono::seconds idleTimeout{0};
    // Follows redirects (to http and https only, at most kMaxRedirects).
    bool followRedirects = false;
};

// Initialises libcurl for the process, once; also before a multi handle.
void initialise();

// A new easy handle for `url` with the policy, owned by the caller
// (curl_easy_cleanup); null when libcurl cannot create one or cannot hold the
// policy, or `url` has no scheme or the guard refuses it, so no transfer
// ever runs without the policy.
CURL* newEasyHandle(const std::string& url, const Options& options);

// Gives a handle just made or reset (curl_easy_reset) the policy and `url`;
// false when libcurl cannot hold them or `url` has no scheme or the guard
// refuses it, and the handle must not be used.
bool applyPolicy(CURL* curl, const std::string& url, const Options& options);

// The hosts that never go through a proxy: the loopback ones, then those of
// the environment's no_proxy (or NO_PROXY); "*" alone when the environment
// exempts every host.
std::string noProxyHosts();

}  // namespace platform::curlpolicy
