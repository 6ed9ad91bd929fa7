#include "helpers/TzStaticHelper.h"

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

#include "helpers/TextUnits.h"

namespace quv {
namespace {

// "SELF MATCHES pattern": the whole text must match the ICU expression.
bool matchesWhole(const icu::UnicodeString& text, const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(
        new icu::RegexMatcher(icu::UnicodeString::fromUTF8(pattern), text, 0, status));
    if (U_FAILURE(status)) return false;
    bool whole = matcher->matches(status);
    return U_SUCCESS(status) && whole;
}

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

bool TzStaticHelper::isValidateTelNumber(std::string_view text) {
    return matchesWhole(unicode(text), "[0-9]{1,20}");
}

bool TzStaticHelper::isValidEmail(std::string_view text) {
    return matchesWhole(unicode(text), "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
}

bool TzStaticHelper::isValidateHttp(std::string_view text) {
    if (text.empty()) return false;
    icu::UnicodeString lower = unicode(text);
    lower.toLower(icu::Locale::getRoot());
    return matchesWhole(lower, "^http[s]?://.+");
}

bool TzStaticHelper::isEmpty(const std::optional<std::string>& text) {
    return !text || textunits::trim(*text, false).empty();
}

}  // namespace quv
