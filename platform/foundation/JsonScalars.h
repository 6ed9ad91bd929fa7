#pragma once
// Reading numbers, booleans and data out of JSON values the lenient way the
// user defaults and keyed archives both use: numbers convert into each
// other, booleans read as 0/1. For .cpp files only (it includes the full
// JSON header).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform::json_scalars {

inline std::optional<bool> boolOf(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int64_t>() != 0;
    if (v.is_number_float()) return v.get<double>() != 0.0;
    return std::nullopt;
}

// A float out of the 64-bit range (or NaN) gives nullopt, never undefined behaviour.
inline std::optional<int64_t> int64Of(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

inline std::optional<double> doubleOf(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    return std::nullopt;
}

// Binary values as a byte string.
inline std::optional<std::string> bytesOf(const nlohmann::json& v) {
    if (!v.is_binary()) return std::nullopt;
    const auto& bin = v.get_binary();
    return std::string(bin.begin(), bin.end());
}

inline nlohmann::json binaryOf(const std::string& bytes) {
    return nlohmann::json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace platform::json_scalars
