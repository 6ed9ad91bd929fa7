/*
 * Converts loosely typed JSON values to C++ numbers, booleans and text, and writes and reads JSON
 * text, without throwing on a wrong type or unparsable input. The keyed getters share one path:
 * present finds the member, then a JsonValue conversion turns whatever type it holds into the
 * wanted one, with 0, false or empty text as the fallback. Writing goes through toJson, which must
 * check the whole tree with finiteNumbers before writePretty recurses into it. Nothing here keeps
 * state between calls.
 */
#include "utilities/NSDictionaryCategory.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/foundation/Console.h"
#include "platform/foundation/Nesting.h"
#include "platform/foundation/Text.h"
#include "utilities/NSStringCategory.h"

using nlohmann::json;

namespace quv::JsonValue {
namespace {

// Converts toward zero and saturates at the limits of Int, because casting a double outside the
// target range is undefined in C++. NaN compares false with both limits, so it needs its own test
// and becomes 0.
template <class Int>
Int clampedFromDouble(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    // For int64_t the maximum is not representable as a double and rounds up to 2^63. The test
    // against it therefore has to be >=, or exactly 2^63 would reach the cast and overflow.
    constexpr double high = static_cast<double>(std::numeric_limits<Int>::max());
    if (value <= low) return std::numeric_limits<Int>::min();
    if (value >= high) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

// Returns the index of the first character that is not white space, or text.size() when there is
// none. ASCII space and 0x09 to 0x0D are stepped over one by one; other white space is left to the
// platform's trim.
size_t skipSpace(std::string_view text, size_t i) {
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || (c >= 0x09 && c <= 0x0D)) {
            ++i;
            continue;
        }
        // Non-ASCII white space at the front: skip up to where content
        // starts. White space only at the end leaves the start where it is.
        std::string_view rest = text.substr(i);
        std::string trimmed = platform::text::trimWhitespaceAndNewlines(rest);
        // Equal sizes mean nothing was trimmed at either end, so content already starts at i.
        if (trimmed.size() == rest.size()) break;
        // Only white space at the front moves on: a text trimmed at its end
        // alone starts with its content and would never move.
        const size_t contentStart = trimmed.empty() ? rest.size() : rest.find(trimmed);
        if (contentStart == 0) break;
        i += contentStart;
    }
    return i;
}

// The leading integer of a text, saturating at the 64-bit limits.
int64_t leadingInteger(std::string_view text) {
    size_t i = skipSpace(text, 0);
    bool negative = false;
    // One sign at most is consumed, so "+-5" stops at the second sign and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint64_t magnitude = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        // Tests before multiplying, so magnitude never wraps around. Digits after the point of
        // saturation are ignored.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
            saturated = true;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    constexpr uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        // The magnitude of the minimum, 2^63, is one above maxPositive and takes this branch too,
        // so "-9223372036854775808" still gives its exact value and the negation below cannot
        // overflow.
        if (saturated || magnitude > maxPositive) return std::numeric_limits<int64_t>::min();
        return -static_cast<int64_t>(magnitude);
    }
    if (saturated || magnitude > maxPositive) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(magnitude);
}

// The leading decimal number of a text ("12abc" is 12, ".5" is 0.5, "1e3" is 1000).
double leadingDouble(std::string_view text) {
    size_t i = skipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The number handed to from_chars begins after the sign, since from_chars rejects a leading
    // plus; the sign is applied to the result at the end.
    size_t start = i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t mark = i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        bool exponent = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, exponent = true;
        // An exponent mark without digits is not part of the number: "2e+x" goes back to the 'e'
        // and reads as 2.
        if (!exponent) i = mark;
    }
    double value = 0;
    auto result = std::from_chars(text.data() + start, text.data() + i, value);
    // from_chars leaves value unchanged when out of range, so the result is chosen from the sign
    // of the exponent: "1e-400" gives 0 and "1e400" infinity. The test e < i ignores an 'e' in the
    // text after the number and also covers npos.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives 0.
        size_t e = text.find_first_of("eE", start);
        bool tiny = e < i && text[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

}  // namespace

// Null, objects and arrays give 0, and fractions are cut, so 3.9 gives 3. Text is read as an
// integer only: "1e3" gives 1 here but 1000 in doubleValue.
int64_t longLongValue(const json& value) {
    switch (value.type()) {
        case json::value_t::number_integer:
            return value.get<int64_t>();
        case json::value_t::number_unsigned: {
            uint64_t u = value.get<uint64_t>();
            // Unsigned values above the int64_t maximum saturate instead of turning negative in
            // the cast.
            return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                                  : static_cast<int64_t>(u);
        }
        case json::value_t::number_float:
            return clampedFromDouble<int64_t>(value.get<double>());
        case json::value_t::boolean:
            return value.get<bool>() ? 1 : 0;
        case json::value_t::string:
            return leadingInteger(value.get_ref<const std::string&>());
        default:
            return 0;
    }
}

// Saturates rather than keeping the low 32 bits: 3000000000 gives 2147483647, as a number or as
// text.
int32_t intValue(const json& value) {
    if (value.is_number_float()) return clampedFromDouble<int32_t>(value.get<double>());
    int64_t wide = longLongValue(value);
    if (wide > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (wide < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(wide);
}

// Integers beyond 2^53 may be rounded, as a double cannot hold them all.
double doubleValue(const json& value) {
    switch (value.type()) {
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return value.get<double>();
        case json::value_t::boolean:
            return value.get<bool>() ? 1.0 : 0.0;
        case json::value_t::string:
            return leadingDouble(value.get_ref<const std::string&>());
        default:
            return 0;
    }
}

// Numbers are true when not zero, so 0.5 is true. Text is judged by one character after white
// space, a sign and leading zeros: "yes", "T" and "007" are true, while "no", "000" and "0.5" are
// false, the last because it stops at the point.
bool boolValue(const json& value) {
    switch (value.type()) {
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return value.get<double>() != 0;
        case json::value_t::boolean:
            return value.get<bool>();
        case json::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            size_t i = skipSpace(text, 0);
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
            while (i < text.size() && text[i] == '0') ++i;
            if (i >= text.size()) return false;
            char c = text[i];
            return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
        }
        default:
            return false;
    }
}

std::string description(const json& value) {
    switch (value.type()) {
        case json::value_t::string:
            return value.get<std::string>();
        case json::value_t::boolean:
            return value.get<bool>() ? "1" : "0";
        case json::value_t::null:
            return {};
        case json::value_t::number_float: {
            double d = value.get<double>();
            // Whole numbers read as such ("3", not "3.0").
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
                return std::to_string(static_cast<int64_t>(d));
            }
            return value.dump();
        }
        default:
            // The replace handler puts a replacement character in place of invalid UTF-8, where
            // the default handler would throw.
            return value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

}  // namespace quv::JsonValue

namespace quv::NSDictionaryCategory {
namespace {

// Bounds the recursion of finiteNumbers, and through it that of writePretty, which has no check of
// its own.
constexpr int kMaxDepth = platform::nesting::kMaxDepth;

// Treats a JSON null like a missing key, so the getters give their fallback for both. The pointer
// refers into dict and is valid only while that member stays in place.
const json* present(const json& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    // The object's own map, so the lookup needs no json iterator.
    const auto& members = dict.get_ref<const json::object_t&>();
    auto it = members.find(key);
    if (it == members.end() || it->second.is_null()) return nullptr;
    return &it->second;
}

// False for NaN, infinity or nesting beyond kMaxDepth, with the top value at depth 0. dump would
// write a non-finite number as null, silently losing it, so toJson refuses such trees up front.
bool finiteNumbers(const json& value, int depth) {
    if (depth > kMaxDepth) return false;
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (!finiteNumbers(element, depth + 1)) return false;
        }
    }
    return true;
}

std::string scalar(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Appends value to out, indenting two spaces per level; the opening bracket goes where the caller
// stopped, so it follows "key : " on the same line. {"a":[1]} has "a" after two spaces, 1 after
// four, and the inner closing bracket after two.
void writePretty(const json& value, int depth, std::string& out) {
    if (!value.is_structured()) {
        out += scalar(value);
        return;
    }
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    // An empty container gets a blank line between its brackets, since the loop adds nothing.
    if (value.empty()) out += '\n';
    const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
    size_t remaining = value.size();
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += indent;
        if (object) {
            // Keys pass through scalar as JSON strings to get their quotes and escapes. it.key()
            // is valid for objects only and throws on arrays.
            out += scalar(json(it.key()));
            out += " : ";
        }
        writePretty(it.value(), depth + 1, out);
        // Counting down puts a comma after each element except the last, which JSON requires.
        if (--remaining > 0) out += ',';
        out += '\n';
    }
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += object ? '}' : ']';
}

}  // namespace

// False also for a key whose value is null, and for a dict that is not an object.
bool ContainsKey(const json& dict, std::string_view key) {
    return present(dict, key) != nullptr;
}

int32_t getIntValueWithKey(const json& dict, std::string_view key) {
    const json* v = present(dict, key);
    return v ? JsonValue::intValue(*v) : 0;
}

int64_t getNSIntegerValueWithKey(const json& dict, std::string_view key) {
    const json* v = present(dict, key);
    return v ? JsonValue::longLongValue(*v) : 0;
}

int64_t getLongLongValueWithKey(const json& dict, std::string_view key) {
    return getNSIntegerValueWithKey(dict, key);
}

// Narrows the double result, so whole numbers above 2^24 can change: 16777217 becomes 16777216.
float getFloatValueWithKey(const json& dict, std::string_view key) {
    return static_cast<float>(getDoubleValueWithKey(dict, key));
}

double getDoubleValueWithKey(const json& dict, std::string_view key) {
    const json* v = present(dict, key);
    return v ? JsonValue::doubleValue(*v) : 0;
}

std::string getNSStringValueWithKey(const json& dict, std::string_view key) {
    const json* v = present(dict, key);
    return v ? JsonValue::description(*v) : std::string();
}

bool getBoolValueWithKey(const json& dict, std::string_view key) {
    const json* v = present(dict, key);
    return v && JsonValue::boolValue(*v);
}

// Gives nullopt, after logging, for a scalar at the top or a tree that finiteNumbers rejects.
// Members come out sorted by key, the order in which json stores them.
std::optional<std::string> toJson(const json& value) {
    if (!value.is_structured()) {
        platform::console::log("Got an error: the top level of JSON text must be an object or an array");
        return std::nullopt;
    }
    if (!finiteNumbers(value, 0)) {
        platform::console::log("Got an error: invalid number value or nesting too deep in JSON write");
        return std::nullopt;
    }
    std::string out;
    writePretty(value, 0, out);
    return out;
}

std::optional<json> DeserializeWithJsonString(std::string_view text) {
    // The nesting limit is checked on the raw text, before parse builds a tree from it.
    if (NSStringCategory::isNullOrEmpty(text) || !platform::nesting::jsonWithinLimit(text)) return std::nullopt;
    // With exceptions turned off, a syntax error yields a discarded value, which must be tested
    // before use. Valid text holding only a scalar, such as "42", is refused as well.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_structured()) return std::nullopt;
    return parsed;
}

}  // namespace quv::NSDictionaryCategory

namespace quv::NSArrayTzCategory {

// Objects are accepted too, as the shared writer checks only for a structured value.
std::optional<std::string> toJson(const json& array) {
    return NSDictionaryCategory::toJson(array);
}

}  // namespace quv::NSArrayTzCategory

namespace quv::NSMutableDictionaryCategory {

// A missing value or an empty array changes nothing: an existing entry under the key stays, and a
// null dict stays null. An empty object or a JSON null is stored, though ContainsKey then reports
// the null as absent.
void setKey(json& dict, const std::string& key, const std::optional<json>& value) {
    if (!value || (value->is_array() && value->empty())) return;
    if (!dict.is_object()) {
        // A null dict becomes an object on first use; any other non-object is left untouched,
        // since indexing it by key would throw.
        if (!dict.is_null()) return;
        dict = json::object();
    }
    dict[key] = *value;
}

}  // namespace quv::NSMutableDictionaryCategory
