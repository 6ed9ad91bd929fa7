#pragma once
// The one question the client asks before it connects anywhere: may it
// reach this address? Every libcurl transfer asks through the network policy
// (platform/foundation/CurlPolicy.h: the request road, uploads, downloads,
// pictures, the web view's pages, the statistics libraries) with its address
// before anything is resolved or sent, again with each address a redirect
// leads to, and with every socket it opens ("tcp://127.0.0.1:8080",
// "tcp://[::1]:80"); the network monitor asks before its probe. A refused
// address fails at once, as one where nothing listens.
//
// The client installs no check: every address may be reached. Tests install
// one that lets only their own ports through and fails the test, naming the
// address, on any other. Thread-safe: asked on the transfers' threads.
#include <functional>
#include <string>

namespace platform::outbound {

// True when `address` may be reached.
using Check = std::function<bool(const std::string& address)>;

// Installs the check for the rest of the process; nullptr lets every address through.
void install(Check check);
// The check installed now (nullptr: none), for a test that lays one of its
// own over it for a while.
Check installed();

bool mayReach(const std::string& address);

}  // namespace platform::outbound
