// Value conversions of the model mechanism, one per supported field type
// (the prices and counts: data/ModelPriceCodecs.cpp).
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "data/ModelDates.h"
#include "data/ModelFields.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TimestampText.h"
#include "utilities/NSDictionaryCategory.h"

using nlohmann::json;

namespace quv {
namespace {

bool isScalar(const json& value) {
    return value.is_number() || value.is_boolean() || value.is_string();
}

bool notConvertible(std::string& error, const char* expected, const json& value) {
    error = std::string("expected ") + expected + ", got " + value.type_name();
    return false;
}

template <class Int>
Int clampedInteger(const json& value) {
    if constexpr (std::is_unsigned_v<Int>) {
        if (value.is_number_unsigned()) {
            uint64_t u = value.get<uint64_t>();
            return u > std::numeric_limits<Int>::max() ? std::numeric_limits<Int>::max() : static_cast<Int>(u);
        }
        int64_t n = JsonValue::longLongValue(value);
        if (n < 0) return 0;
        return static_cast<uint64_t>(n) > std::numeric_limits<Int>::max() ? std::numeric_limits<Int>::max()
                                                                          : static_cast<Int>(n);
    } else if constexpr (sizeof(Int) == 4) {
        return JsonValue::intValue(value);
    } else {
        return JsonValue::longLongValue(value);
    }
}

// What a column holds for an unsigned 64-bit field: the signed integer of
// its bits. Files written before kept a value past the signed range as its
// digits, which an integer column turned into a real: such a real reads as
// the nearest unsigned number (the largest for one past it), and digits as
// their number.
uint64_t unsignedOfColumn(const json& value) {
    constexpr double kPastUnsigned = 18446744073709551616.0;  // 2^64
    switch (value.type()) {
        case json::value_t::number_unsigned:
            return value.get<uint64_t>();
        case json::value_t::number_integer:
            return static_cast<uint64_t>(value.get<int64_t>());
        case json::value_t::number_float: {
            const double d = value.get<double>();
            if (std::isnan(d)) return 0;
            if (d >= kPastUnsigned) return std::numeric_limits<uint64_t>::max();
            if (d >= 0) return static_cast<uint64_t>(d);
            return static_cast<uint64_t>(JsonValue::longLongValue(value));
        }
        case json::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            uint64_t u = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), u);
            if (error == std::errc() && end == text.data() + text.size()) return u;
            return static_cast<uint64_t>(JsonValue::longLongValue(value));
        }
        default:
            return static_cast<uint64_t>(JsonValue::longLongValue(value));
    }
}

template <class Int>
bool integerFromJson(Int& out, const json& value, std::string& error) {
    if (!isScalar(value)) return notConvertible(error, "a number", value);
    out = clampedInteger<Int>(value);
    return true;
}

std::optional<std::string> textOf(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return JsonValue::description(value);
    return std::nullopt;
}

std::string bytesOf(const json& value) {
    if (!value.is_binary()) return {};
    const auto& binary = value.get_binary();
    return std::string(binary.begin(), binary.end());
}

json binaryOf(const std::string& bytes) {
    return json::binary(json::binary_t::container_type(bytes.begin(), bytes.end()));
}

std::optional<std::string> bytesFromBase64(const json& value) {
    platform::base64::DecodeOptions options;
    options.ignoreUnknownCharacters = true;
    return platform::base64::decode(value.get_ref<const std::string&>(), options);
}

std::string base64Lines(const std::string& bytes) {
    platform::base64::EncodeOptions options;
    options.lineLength = 64;
    return platform::base64::encode(bytes, options);
}

}  // namespace

json FieldOps::jsonOfColumn(const json& column) const {
    return column;
}

// --- dates ---

namespace ModelDates {

static_assert(std::string_view(kDatePattern) == platform::TimestampText::kPattern);

std::optional<platform::Date> dateFromText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return platform::TimestampText::parse(text);
}

std::string textFromDate(platform::Date date) {
    return platform::TimestampText::format(date);
}

std::optional<platform::Date> dateFromJson(const json& value, bool* convertible) {
    if (convertible) *convertible = true;
    if (value.is_string()) return dateFromText(value.get_ref<const std::string&>());
    if (value.is_number()) return dateFromMillis(value);
    if (convertible) *convertible = value.is_null();
    return std::nullopt;
}

std::optional<platform::Date> dateFromMillis(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double millis = value.get<double>();
    if (!std::isfinite(millis) || millis < 0 ||
        millis > static_cast<double>(platform::Date::distantFuture().millisSince1970())) {
        return std::nullopt;
    }
    return platform::Date::fromSeconds(millis / 1000.0);
}

json jsonFromDate(const std::optional<platform::Date>& date) {
    return date ? json(textFromDate(*date)) : json();
}

}  // namespace ModelDates

// --- numbers and booleans ---

#define QUV_INTEGER_CODEC(Type, Encode, Decode)                                                     \
    bool Codec<Type>::isSet(const Type&) {                                                          \
        return true;                                                                                \
    }                                                                                               \
    bool Codec<Type>::fromJson(Type& value, const json& j, std::string& error) {                    \
        return integerFromJson(value, j, error);                                                    \
    }                                                                                               \
    json Codec<Type>::toJson(const Type& value) {                                                   \
        return value;                                                                               \
    }                                                                                               \
    void Codec<Type>::encode(const Type& value, platform::Encoder& coder, const std::string& key) { \
        coder.Encode(value, key);                                                                   \
    }                                                                                               \
    void Codec<Type>::decode(Type& value, const platform::Decoder& coder, const std::string& key) { \
        value = static_cast<Type>(coder.Decode(key));                                               \
    }                                                                                               \
    const char* Codec<Type>::sqlType() {                                                            \
        return "INTEGER";                                                                           \
    }                                                                                               \
    json Codec<Type>::toColumn(const Type& value) {                                                 \
        return value;                                                                               \
    }                                                                                               \
    bool Codec<Type>::fromColumn(Type& value, const json& j) {                                      \
        value = j.is_null() ? Type{} : clampedInteger<Type>(j);                                     \
        return true;                                                                                \
    }                                                                                               \
    SqlValue Codec<Type>::toSqlValue(const Type& value) {                                           \
        return SqlValue(static_cast<int64_t>(value));                                               \
    }

QUV_INTEGER_CODEC(int32_t, encodeInt32, decodeInt32)
QUV_INTEGER_CODEC(int64_t, encodeInt64, decodeInt64)
QUV_INTEGER_CODEC(uint32_t, encodeInt64, decodeInt64)
#undef QUV_INTEGER_CODEC

bool Codec<uint64_t>::isSet(const uint64_t&) {
    return true;
}
bool Codec<uint64_t>::fromJson(uint64_t& value, const json& j, std::string& error) {
    return integerFromJson(value, j, error);
}
json Codec<uint64_t>::toJson(const uint64_t& value) {
    return value;
}
void Codec<uint64_t>::encode(const uint64_t& value, platform::Encoder& coder, const std::string& key) {
    coder.encodeInt64(static_cast<int64_t>(value), key);  // the same 64 bits
}
void Codec<uint64_t>::decode(uint64_t& value, const platform::Decoder& coder, const std::string& key) {
    value = static_cast<uint64_t>(coder.decodeInt64(key));
}
const char* Codec<uint64_t>::sqlType() {
    return "INTEGER";
}
json Codec<uint64_t>::toColumn(const uint64_t& value) {
    return static_cast<int64_t>(value);
}
bool Codec<uint64_t>::fromColumn(uint64_t& value, const json& j) {
    value = unsignedOfColumn(j);
    return true;
}
SqlValue Codec<uint64_t>::toSqlValue(const uint64_t& value) {
    return SqlValue(static_cast<int64_t>(value));  // the same 64 bits, as SqlValue::fromJson binds the JSON number
}
json Codec<uint64_t>::jsonOfColumn(const json& column) {
    if (column.is_null()) return column;
    return unsignedOfColumn(column);
}

bool Codec<bool>::isSet(const bool&) {
    return true;
}
bool Codec<bool>::fromJson(bool& value, const json& j, std::string& error) {
    if (!isScalar(j)) return notConvertible(error, "a boolean", j);
    value = JsonValue::boolValue(j);
    return true;
}
json Codec<bool>::toJson(const bool& value) {
    return value;
}
void Codec<bool>::encode(const bool& value, platform::Encoder& coder, const std::string& key) {
    coder.encodeBool(value, key);
}
void Codec<bool>::decode(bool& value, const platform::Decoder& coder, const std::string& key) {
    value = coder.decodeBool(key);
}
const char* Codec<bool>::sqlType() {
    return "INTEGER";
}
json Codec<bool>::toColumn(const bool& value) {
    return value ? 1 : 0;
}
bool Codec<bool>::fromColumn(bool& value, const json& j) {
    value = JsonValue::boolValue(j);
    return true;
}
SqlValue Codec<bool>::toSqlValue(const bool& value) {
    return SqlValue(value);
}

bool Codec<double>::isSet(const double&) {
    return true;
}
bool Codec<double>::fromJson(double& value, const json& j, std::string& error) {
    if (!isScalar(j)) return notConvertible(error, "a number", j);
    value = JsonValue::doubleValue(j);
    return true;
}
json Codec<double>::toJson(const double& value) {
    return value;
}
void Codec<double>::encode(const double& value, platform::Encoder& coder, const std::string& key) {
    coder.encodeDouble(value, key);
}
void Codec<double>::decode(double& value, const platform::Decoder& coder, const std::string& key) {
    value = coder.decodeDouble(key);
}
const char* Codec<double>::sqlType() {
    return "REAL";
}
json Codec<double>::toColumn(const double& value) {
    return value;
}
bool Codec<double>::fromColumn(double& value, const json& j) {
    value = JsonValue::doubleValue(j);
    return true;
}
SqlValue Codec<double>::toSqlValue(const double& value) {
    return SqlValue(value);
}

namespace {
// A number, or a decimal text, as a value; anything else as none.
std::optional<double> optionalDoubleOf(const json& j) {
    if (j.is_number()) {
        const double value = j.get<double>();
        return std::isfinite(value) ? std::optional(value) : std::nullopt;
    }
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        return platform::text::isPlainDecimal(text) ? platform::text::parseDouble(text) : std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

bool Codec<std::optional<double>>::isSet(const std::optional<double>& value) {
    return value.has_value();
}
bool Codec<std::optional<double>>::fromJson(std::optional<double>& value, const json& j, std::string& error) {
    if (!isScalar(j)) return notConvertible(error, "a number", j);
    value = optionalDoubleOf(j);
    return true;
}
json Codec<std::optional<double>>::toJson(const std::optional<double>& value) {
    return value ? json(*value) : json();
}
void Codec<std::optional<double>>::encode(const std::optional<double>& value, platform::Encoder& coder,
                                          const std::string& key) {
    coder.encodeValue(toJson(value), key);
}
void Codec<std::optional<double>>::decode(std::optional<double>& value, const platform::Decoder& coder,
                                          const std::string& key) {
    value = optionalDoubleOf(coder.decodeValue(key));
}
const char* Codec<std::optional<double>>::sqlType() {
    return "REAL";
}
json Codec<std::optional<double>>::toColumn(const std::optional<double>& value) {
    return toJson(value);
}
bool Codec<std::optional<double>>::fromColumn(std::optional<double>& value, const json& j) {
    value = optionalDoubleOf(j);
    return true;
}
SqlValue Codec<std::optional<double>>::toSqlValue(const std::optional<double>& value) {
    return value ? SqlValue(*value) : SqlValue();
}

// --- texts ---

bool Codec<std::string>::isSet(const std::string&) {
    return true;
}
bool Codec<std::string>::fromJson(std::string& value, const json& j, std::string& error) {
    auto text = textOf(j);
    if (!text) return notConvertible(error, "a text", j);
    value = std::move(*text);
    return true;
}
json Codec<std::string>::toJson(const std::string& value) {
    return value;
}
void Codec<std::string>::encode(const std::string& value, platform::Encoder& coder, const std::string& key) {
    coder.encodeString(value, key);
}
void Codec<std::string>::decode(std::string& value, const platform::Decoder& coder, const std::string& key) {
    value = coder.decodeString(key);
}
const char* Codec<std::string>::sqlType() {
    return "TEXT";
}
json Codec<std::string>::toColumn(const std::string& value) {
    return value;
}
bool Codec<std::string>::fromColumn(std::string& value, const json& j) {
    value = textOf(j).value_or(std::string());
    return true;
}
SqlValue Codec<std::string>::toSqlValue(const std::string& value) {
    return SqlValue(value);
}

bool Codec<std::optional<std::string>>::isSet(const std::optional<std::string>& value) {
    return value.has_value();
}
bool Codec<std::optional<std::string>>::fromJson(std::optional<std::string>& value, const json& j, std::string& error) {
    auto text = textOf(j);
    if (!text) return notConvertible(error, "a text", j);
    value = std::move(text);
    return true;
}
json Codec<std::optional<std::string>>::toJson(const std::optional<std::string>& value) {
    return value ? json(*value) : json();
}
void Codec<std::optional<std::string>>::encode(const std::optional<std::string>& value, platform::Encoder& coder,
                                               const std::string& key) {
    coder.encodeString(value, key);
}
void Codec<std::optional<std::string>>::decode(std::optional<std::string>& value, const platform::Decoder& coder,
                                               const std::string& key) {
    value = coder.decodeOptionalString(key);
}
const char* Codec<std::optional<std::string>>::sqlType() {
    return "TEXT";
}
json Codec<std::optional<std::string>>::toColumn(const std::optional<std::string>& value) {
    return toJson(value);
}
bool Codec<std::optional<std::string>>::fromColumn(std::optional<std::string>& value, const json& j) {
    value = textOf(j);
    return true;
}
SqlValue Codec<std::optional<std::string>>::toSqlValue(const std::optional<std::string>& value) {
    return value ? SqlValue(*value) : SqlValue();
}

bool Codec<std::vector<std::string>>::isSet(const std::vector<std::string>&) {
    return true;
}
bool Codec<std::vector<std::string>>::fromJson(std::vector<std::string>& value, const json& j, std::string& error) {
    if (!j.is_array()) return notConvertible(error, "an array of texts", j);
    std::vector<std::string> texts;
    for (const json& element : j) {
        auto text = textOf(element);
        if (!text) return notConvertible(error, "a text in the array", element);
        texts.push_back(std::move(*text));
    }
    value = std::move(texts);
    return true;
}
json Codec<std::vector<std::string>>::toJson(const std::vector<std::string>& value) {
    return value;
}
void Codec<std::vector<std::string>>::encode(const std::vector<std::string>& value, platform::Encoder& coder,
                                             const std::string& key) {
    coder.encodeValue(toJson(value), key);
}
void Codec<std::vector<std::string>>::decode(std::vector<std::string>& value, const platform::Decoder& coder,
                                             const std::string& key) {
    std::string ignored;
    value.clear();
    fromJson(value, coder.decodeValue(key), ignored);
}
const char* Codec<std::vector<std::string>>::sqlType() {
    return "TEXT";
}
json Codec<std::vector<std::string>>::toColumn(const std::vector<std::string>& value) {
    return detail::nestedToColumn(toJson(value));
}
bool Codec<std::vector<std::string>>::fromColumn(std::vector<std::string>& value, const json& j) {
    value.clear();
    auto parsed = detail::nestedFromColumn(j);
    if (!parsed) return j.is_null();
    std::string ignored;
    return fromJson(value, *parsed, ignored);
}
SqlValue Codec<std::vector<std::string>>::toSqlValue(const std::vector<std::string>& value) {
    return SqlValue::fromJson(toJson(value));
}

// --- dates ---

bool Codec<std::optional<platform::Date>>::isSet(const std::optional<platform::Date>& value) {
    return value.has_value();
}
bool Codec<std::optional<platform::Date>>::fromJson(std::optional<platform::Date>& value, const json& j,
                                                    std::string& error) {
    bool convertible = true;
    auto date = ModelDates::dateFromJson(j, &convertible);
    if (!convertible) return notConvertible(error, "a date text or milliseconds", j);
    value = date;
    return true;
}
json Codec<std::optional<platform::Date>>::toJson(const std::optional<platform::Date>& value) {
    return ModelDates::jsonFromDate(value);
}
void Codec<std::optional<platform::Date>>::encode(const std::optional<platform::Date>& value, platform::Encoder& coder,
                                                  const std::string& key) {
    coder.encodeValue(value ? json(value->millisSince1970()) : json(), key);
}
void Codec<std::optional<platform::Date>>::decode(std::optional<platform::Date>& value, const platform::Decoder& coder,
                                                  const std::string& key) {
    json stored = coder.decodeValue(key);
    value =
        stored.is_number_integer() ? std::optional(platform::Date::fromMillis(stored.get<int64_t>())) : std::nullopt;
}
const char* Codec<std::optional<platform::Date>>::sqlType() {
    return "TEXT";
}
json Codec<std::optional<platform::Date>>::toColumn(const std::optional<platform::Date>& value) {
    return ModelDates::jsonFromDate(value);
}
bool Codec<std::optional<platform::Date>>::fromColumn(std::optional<platform::Date>& value, const json& j) {
    value = ModelDates::dateFromJson(j);
    return true;
}
SqlValue Codec<std::optional<platform::Date>>::toSqlValue(const std::optional<platform::Date>& value) {
    // The dictionary's text, not a date value (which SQL binding would write
    // in the connection's own pattern).
    return value ? SqlValue(ModelDates::textFromDate(*value)) : SqlValue();
}

// --- free-form JSON ---

bool Codec<json>::isSet(const json& value) {
    return !value.is_null();
}
bool Codec<json>::fromJson(json& value, const json& j, std::string&) {
    value = j;
    return true;
}
json Codec<json>::toJson(const json& value) {
    return value;
}
void Codec<json>::encode(const json& value, platform::Encoder& coder, const std::string& key) {
    coder.encodeValue(value, key);
}
void Codec<json>::decode(json& value, const platform::Decoder& coder, const std::string& key) {
    value = coder.decodeValue(key);
}
const char* Codec<json>::sqlType() {
    return "TEXT";
}
json Codec<json>::toColumn(const json& value) {
    return value.is_null() ? json() : detail::nestedToColumn(value);
}
bool Codec<json>::fromColumn(json& value, const json& j) {
    value = detail::nestedFromColumn(j).value_or(json());
    return true;
}
SqlValue Codec<json>::toSqlValue(const json& value) {
    return SqlValue::fromJson(value);
}

// --- byte data ---

bool BytesCodec::isSet(const std::string&) {
    return true;
}
bool BytesCodec::fromJson(std::string& value, const json& j, std::string& error) {
    if (!j.is_string()) return notConvertible(error, "Base64 text", j);
    value = bytesFromBase64(j).value_or(std::string());
    return true;
}
json BytesCodec::toJson(const std::string& value) {
    return base64Lines(value);
}
void BytesCodec::encode(const std::string& value, platform::Encoder& coder, const std::string& key) {
    coder.encodeData(value, key);
}
void BytesCodec::decode(std::string& value, const platform::Decoder& coder, const std::string& key) {
    value = coder.decodeData(key);
}
const char* BytesCodec::sqlType() {
    return "BLOB";
}
json BytesCodec::toColumn(const std::string& value) {
    return binaryOf(value);
}
bool BytesCodec::fromColumn(std::string& value, const json& j) {
    value = bytesOf(j);
    return true;
}

bool OptionalBytesCodec::isSet(const std::optional<std::string>& value) {
    return value.has_value();
}
bool OptionalBytesCodec::fromJson(std::optional<std::string>& value, const json& j, std::string& error) {
    if (!j.is_string()) return notConvertible(error, "Base64 text", j);
    value = bytesFromBase64(j);
    return true;
}
json OptionalBytesCodec::toJson(const std::optional<std::string>& value) {
    return value ? json(base64Lines(*value)) : json();
}
void OptionalBytesCodec::encode(const std::optional<std::string>& value, platform::Encoder& coder,
                                const std::string& key) {
    if (value) {
        coder.encodeData(*value, key);
    } else {
        coder.encodeValue(json(), key);
    }
}
void OptionalBytesCodec::decode(std::optional<std::string>& value, const platform::Decoder& coder,
                                const std::string& key) {
    json stored = coder.decodeValue(key);
    value = stored.is_binary() ? std::optional(bytesOf(stored)) : std::nullopt;
}
const char* OptionalBytesCodec::sqlType() {
    return "BLOB";
}
json OptionalBytesCodec::toColumn(const std::optional<std::string>& value) {
    return value ? binaryOf(*value) : json();
}
bool OptionalBytesCodec::fromColumn(std::optional<std::string>& value, const json& j) {
    value = j.is_binary() ? std::optional(bytesOf(j)) : std::nullopt;
    return true;
}

// --- nested models ---

namespace detail {

bool isScalar(const json& value) {
    return quv::isScalar(value);
}
bool notScalar(std::string& error, const json& value) {
    return notConvertible(error, "a number or boolean", value);
}
bool notConvertible(std::string& error, const char* expected, const json& value) {
    return quv::notConvertible(error, expected, value);
}

bool nestedFromJson(Model& model, const json& j, std::string& error) {
    return model.fillFromDictionary(j, &error);
}

json nestedToColumn(const json& dictionaryOrList) {
    return dictionaryOrList.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<json> nestedFromColumn(const json& column) {
    if (!column.is_string()) return std::nullopt;
    auto parsed = NSDictionaryCategory::DeserializeWithJsonString(column.get_ref<const std::string&>());
    return parsed;
}

}  // namespace detail

}  // namespace quv
