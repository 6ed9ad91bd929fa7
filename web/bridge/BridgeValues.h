#pragma once
// How command handlers read the keys of a page's JSON payload: a missing key
// is the empty text (or 0), a present one its text form (a number as its
// digits).
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace quv::QuvJSBridge {

// The key's value as text: a string as it is, a number or boolean as written
// in JSON, "" for a missing key, null, an object or an array.
std::string textValue(const nlohmann::json& object, const char* key);
// The key's value as an integer: a number (a fraction cut), a string of
// digits, else 0.
int64_t integerValue(const nlohmann::json& object, const char* key);

}  // namespace quv::QuvJSBridge
