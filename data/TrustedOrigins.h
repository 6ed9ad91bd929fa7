#pragma once
// The origins (scheme, host and port) that may receive the signed-in user's
// identity and talk to the client's page bridge: the deployment setting
// "TrustedPageOrigins" (a list of addresses whose origins count), by default
// the servers of every edition (the configured base addresses, the test or
// local override included). An address with a user part, or of any scheme
// other than http and https, is never trusted.
#include <optional>
#include <string>

namespace quv::TrustedOrigins {

inline constexpr const char* kSettingKey = "TrustedPageOrigins";

struct Origin {
    std::string scheme;
    std::string host;
    int port = 0;
    friend auto operator<=>(const Origin&, const Origin&) = default;
};

// Scheme, host and port of an absolute http(s) address; nullopt for
// anything else (another scheme, a user part, a malformed address).
std::optional<Origin> originOf(const std::string& url);
// Whether the address is on a trusted origin.
bool isTrusted(const std::string& url);

}  // namespace quv::TrustedOrigins
