#include "data/FileNames.h"

#include <cstdio>

namespace quv::FileNames {

namespace {
void appendEscaped(std::string& out, unsigned char c) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    out += hex;
}
}  // namespace

std::string encodePart(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (c == '/' || c == '\\' || c == '%' || c < 0x20 || c == 0x7f) {
            appendEscaped(out, c);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string safeComponent(std::string_view value) {
    if (value.empty()) return "%";  // no other value encodes to a lone "%"
    if (value == "." || value == "..") {
        std::string out;
        for (unsigned char c : value) appendEscaped(out, c);
        return out;
    }
    return encodePart(value);
}

}  // namespace quv::FileNames
