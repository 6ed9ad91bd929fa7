/*
 * Four stateless checks on text: three match the whole string against a pattern, one tests for
 * blankness.
 */
#include "helpers/TzStaticHelper.h"

#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"

namespace quv {

bool TzStaticHelper::isValidateTelNumber(std::string_view text) {
    return platform::Regex::fullMatch("[0-9]{1,20}", text);
}

bool TzStaticHelper::isValidEmail(std::string_view text) {
    return platform::Regex::fullMatch("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", text);
}

bool TzStaticHelper::isValidateHttp(std::string_view text) {
    if (text.empty()) return false;
    return platform::Regex::fullMatch("^http[s]?://.+", platform::text::toLower(text));
}

bool TzStaticHelper::isEmpty(const std::optional<std::string>& text) {
    return !text || platform::text::trimWhitespace(*text).empty();
}

}  // namespace quv
