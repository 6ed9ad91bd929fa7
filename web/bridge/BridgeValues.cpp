/*
 * Turns loosely typed JSON values into text or a 64-bit integer, testing the kind before
 * converting, so that a value of the wrong kind gives an empty result instead of an exception.
 */
#include "web/bridge/BridgeValues.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace quv::QuvJSBridge {

std::string textValue(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    if (it == object.end() || it->is_null() || it->is_object() || it->is_array()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

int64_t integerValue(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return 0;
    auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // The bounds sit just inside the int64_t range, as casting a double beyond it is
        // undefined; NaN fails the comparison and gives 0. -2.7 becomes -2.
        return value > -9.2e18 && value < 9.2e18 ? static_cast<int64_t>(value) : 0;
    }
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        size_t start = 0;
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
        int64_t value = 0;
        // Parsing stops at the first non-digit, so " 12px" gives 12; "abc", "+5" and a number too
        // big for int64_t give 0.
        auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
        (void)end;
        return error == std::errc() ? value : 0;
    }
    return 0;
}

}  // namespace quv::QuvJSBridge
