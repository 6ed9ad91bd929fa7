#pragma once
// Static helpers: input validation, the device identifier and version,
// hexadecimal colour texts, user-default shortcuts and run-once guards.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quv {

class TzStaticHelper {
public:
    // Whole-text matches: 1 to 20 digits; an e-mail address; an http(s) link
    // (compared in lower case, never an empty text).
    static bool isValidateTelNumber(std::string_view text);
    static bool isValidEmail(std::string_view text);
    static bool isValidateHttp(std::string_view text);
    // Nothing left after trimming white space (line breaks stay); nil is empty.
    static bool isEmpty(const std::optional<std::string>& text);
};

}  // namespace quv
