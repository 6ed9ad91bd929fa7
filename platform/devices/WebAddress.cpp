/*
 * Splits absolute addresses into parts and resolves references against them. parse peels the text
 * from the right end inwards: fragment, query, path, then user, port and host of the authority.
 * resolve starts from the parsed base, replaces the parts that the reference gives and puts the
 * address together again with joined.
 */
#include "platform/devices/WebAddress.h"

#include <vector>

#include "platform/foundation/Text.h"

namespace platform::web {

namespace {

// The scheme of an absolute address ("http" of "http://..."), else empty.
std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // A scheme begins with a letter, and any other character before the colon rules it out, so
        // the reference "x/y:z" counts as a relative path.
        if (!letter && !(i > 0 && other)) return {};
    }
    return url.substr(0, colon);
}

// "/a/b/../c/./d" as "/a/c/d".
std::string withoutDotSegments(const std::string& path) {
    // Works as a stack: for "/a/b/../c/./d" it holds a, b, then a, then a, c, d. A ".." at the
    // root has nothing to remove and is dropped, and empty segments vanish, so "//" becomes "/".
    std::vector<std::string> kept;
    size_t at = 0;
    const bool trailing = path.ends_with("/") || path.ends_with("/.") || path.ends_with("/..");
    while (at <= path.size()) {
        size_t next = path.find('/', at);
        if (next == std::string::npos) next = path.size();
        const std::string segment = path.substr(at, next - at);
        if (segment == "..") {
            if (!kept.empty()) kept.pop_back();
        } else if (!segment.empty() && segment != ".") {
            kept.push_back(segment);
        }
        at = next + 1;
    }
    std::string out;
    for (const auto& segment : kept) out += "/" + segment;
    // A path that ended in a slash or a dot segment names a folder and keeps its slash: "/a/b/.."
    // gives "/a/".
    if (out.empty() || trailing) out += "/";
    return out;
}

std::string joined(const Address& a) {
    std::string out = a.scheme + "://" + a.host;
    if (a.port) out += ":" + std::to_string(a.port);
    out += a.path;
    if (!a.query.empty()) out += "?" + a.query;
    if (!a.fragment.empty()) out += "#" + a.fragment;
    return out;
}

}  // namespace

std::optional<Address> parse(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (scheme.empty() || url.compare(scheme.size(), 3, "://") != 0) return std::nullopt;
    Address out;
    out.scheme = text::toLower(scheme);
    std::string rest = url.substr(scheme.size() + 3);
    if (auto hash = rest.find('#'); hash != std::string::npos) {
        out.fragment = rest.substr(hash + 1);
        rest.resize(hash);
    }
    if (auto q = rest.find('?'); q != std::string::npos) {
        out.query = rest.substr(q + 1);
        rest.resize(q);
    }
    const size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    out.path = slash == std::string::npos ? "/" : rest.substr(slash);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    // Colons inside the brackets of an IPv6 host are no port separator: "[::1]" has no port,
    // "[::1]:80" has port 80.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        const std::string digits = authority.substr(colon + 1);
        auto port = text::parseInteger(digits);
        // "host:" with nothing after the colon is accepted as no port; a port that is given must
        // lie in 1 to 65535.
        if (!digits.empty() && (!port || *port <= 0 || *port > 65535)) return std::nullopt;
        out.port = port ? static_cast<int>(*port) : 0;
        authority.resize(colon);
    }
    out.host = text::toLower(authority);
    if (out.host.empty() && out.scheme != "file") return std::nullopt;
    return out;
}

std::string resolve(const std::string& base, const std::string& reference) {
    if (!schemeOf(reference).empty()) return reference;
    auto b = parse(base);
    if (!b) return reference;
    Address out = *b;
    out.fragment.clear();
    if (reference.starts_with("//")) return out.scheme + ":" + reference;
    if (reference.empty()) return joined(out);
    // A bare fragment stays on the same page and so keeps the base's query.
    if (reference.front() == '#') {
        out.fragment = reference.substr(1);
        return joined(out);
    }
    std::string path = reference;
    std::string query;
    std::string fragment;
    if (auto hash = path.find('#'); hash != std::string::npos) {
        fragment = path.substr(hash + 1);
        path.resize(hash);
    }
    if (auto q = path.find('?'); q != std::string::npos) {
        query = path.substr(q + 1);
        path.resize(q);
    }
    // A reference such as "?q" keeps the base's path and replaces its query.
    if (path.empty()) {
        out.query = query;
    } else {
        if (path.front() != '/') path = out.path.substr(0, out.path.rfind('/') + 1) + path;
        out.path = withoutDotSegments(path);
        out.query = query;
    }
    out.fragment = fragment;
    return joined(out);
}

}  // namespace platform::web
