#pragma once
// Web addresses as the web view's engine and its cookie store read them:
// "scheme://[user@]host[:port]/path?query#fragment" split into its parts,
// and a reference resolved against the address of the page it stands in.
#include <optional>
#include <string>

namespace platform::web {

struct Address {
    std::string scheme;  // lower case
    std::string host;    // lower case; empty for "file:" addresses
    int port = 0;        // 0 when not given
    std::string path;    // "/" at least for addresses with a host
    std::string query;   // without "?"
    std::string fragment;
};

// The parts of an absolute "scheme://..." address; nullopt when it is none.
std::optional<Address> parse(const std::string& url);

// The reference as an absolute address: itself when it has a scheme, else
// read from the base's scheme, host and path ("//host/x", "/x", "x", "?q",
// "#f"), with "." and ".." segments taken out. The reference unchanged when
// the base is no absolute address.
std::string resolve(const std::string& base, const std::string& reference);

}  // namespace platform::web
