#pragma once
// Null-safe reading of reply dictionaries, writing of request dictionaries,
// JSON text in both directions, a predicate search on arrays and blocks run
// later on the run loop. Dictionaries and arrays are nlohmann::json values.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quv::JsonValue {

// The conversions the typed getters apply to one present value: a number
// converts (truncating, clamped to the target range), a boolean is 1 or 0, a
// text gives its leading number (0 when it has none); anything else is 0.
int32_t intValue(const nlohmann::json& value);
int64_t longLongValue(const nlohmann::json& value);
double doubleValue(const nlohmann::json& value);
// A number is true when not 0; a text when, after white space, an optional
// sign and leading zeros, it starts with Y, y, T, t or a digit 1-9.
bool boolValue(const nlohmann::json& value);
// A text as it is, a number as its decimal text, a boolean as 1 or 0, null
// as an empty text, a container as compact JSON.
std::string description(const nlohmann::json& value);

}  // namespace quv::JsonValue

namespace quv::NSDictionaryCategory {

// Whether the key holds a value that is not null (false for a non-object).
bool ContainsKey(const nlohmann::json& dict, std::string_view key);
// The value under the key converted as JsonValue does; 0, false or an empty
// text when the key is missing or null.
int32_t getIntValueWithKey(const nlohmann::json& dict, std::string_view key);
int64_t getNSIntegerValueWithKey(const nlohmann::json& dict, std::string_view key);
int64_t getLongLongValueWithKey(const nlohmann::json& dict, std::string_view key);
float getFloatValueWithKey(const nlohmann::json& dict, std::string_view key);
double getDoubleValueWithKey(const nlohmann::json& dict, std::string_view key);
std::string getNSStringValueWithKey(const nlohmann::json& dict, std::string_view key);
bool getBoolValueWithKey(const nlohmann::json& dict, std::string_view key);

// Pretty-printed JSON text (two spaces per level, " : " between key and
// value). Always valid JSON: every escape the text needs is kept, only "/"
// is never escaped. nullopt (logged) for a value that is not an object or
// an array, or that holds a number that is not finite.
std::optional<std::string> toJson(const nlohmann::json& value);
// The object or array that the text holds; nullopt for blank text, invalid
// JSON, a top level that is not a container, or nesting deeper than 512.
std::optional<nlohmann::json> DeserializeWithJsonString(std::string_view text);

}  // namespace quv::NSDictionaryCategory

namespace quv::NSArrayTzCategory {

std::optional<std::string> toJson(const nlohmann::json& array);

}  // namespace quv::NSArrayTzCategory

namespace quv::NSMutableArrayTzCategory {

// nullopt for an empty array; otherwise the first element the predicate
// accepts, or the first element when none does (or there is no predicate).
template <class T>
std::optional<T> firstObject(const std::vector<T>& array, const std::function<bool(const T&)>& predicate) {
    if (array.empty()) return std::nullopt;
    if (predicate) {
        for (const T& element : array) {
            if (predicate(element)) return element;
        }
    }
    return array.front();
}

}  // namespace quv::NSMutableArrayTzCategory

namespace quv::NSMutableDictionaryCategory {

// Stores the value unless it is nil or an empty array (the old value stays).
void setKey(nlohmann::json& dict, const std::string& key, const std::optional<nlohmann::json>& value);

}  // namespace quv::NSMutableDictionaryCategory

namespace quv::NSObjectTzPerformBlockAfterDelay {

// Runs the block after `seconds` on the calling thread's run loop.
void performBlock(std::function<void()> block, double afterDelay);
// Runs the block when more than `seconds` have passed since the last run (or
// since the first call); one process-wide last-run date.
void performBlockBetweenDelay(const std::function<void()>& block, double seconds);

}  // namespace quv::NSObjectTzPerformBlockAfterDelay
