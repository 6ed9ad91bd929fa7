#pragma once
// The one policy of every libcurl transfer the client makes (the request
// road, picture downloads, file and voice downloads), whatever the address's
// origin: a reply of the server may name any address.
//
// - Only http and https are spoken, also when a redirect points elsewhere:
//   "file:", "ftp:", "gopher:", "dict:" and the rest fail with
//   CURLE_UNSUPPORTED_PROTOCOL before anything is read or sent.
// - Loopback (localhost, 127.0.0.0/8, ::1) never goes through a proxy of the
//   environment; the hosts the environment's no_proxy / NO_PROXY names keep
//   bypassing it too.
// - No signals (transfers run on worker threads), and the time-outs the
//   caller gives.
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
// policy, so no transfer ever runs without it.
CURL* newEasyHandle(const std::string& url, const Options& options);

// Gives a handle just made or reset (curl_easy_reset) the policy and `url`;
// false when libcurl cannot hold them, and the handle must not be used.
bool applyPolicy(CURL* curl, const std::string& url, const Options& options);

// The hosts that never go through a proxy: the loopback ones, then those of
// the environment's no_proxy (or NO_PROXY); "*" alone when the environment
// exempts every host.
std::string noProxyHosts();

}  // namespace platform::curlpolicy
