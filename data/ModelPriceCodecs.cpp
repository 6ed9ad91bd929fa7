// Value conversions of the model mechanism for prices and counts: each
// read once from what the reply gives, the same in replies, archives and
// columns.
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "data/ModelFields.h"
#include "platform/foundation/Text.h"
#include "utilities/MoneyReading.h"
#include "utilities/NSDictionaryCategory.h"

using nlohmann::json;

namespace quv {

namespace {

// A price in the unit from a number or a plain decimal text; none from
// anything else.
std::optional<Fen> priceOf(const json& j, MoneyReading::Unit unit) {
    if (j.is_number()) return MoneyReading::priceFen(j.get<double>(), unit);
    if (j.is_string()) return MoneyReading::priceFen(std::string_view(j.get_ref<const std::string&>()), unit);
    return std::nullopt;
}
std::optional<Fen> yuanPriceOf(const json& j) {
    return priceOf(j, MoneyReading::Unit::Yuan);
}
std::optional<Fen> fenPriceOf(const json& j) {
    return priceOf(j, MoneyReading::Unit::Fen);
}

// The price as a number of its unit: whole fen as an integer, yuan as the
// nearest double (which reads back as the same fen); null for none.
json yuanJson(const std::optional<Fen>& price) {
    return price ? json(static_cast<double>(price->count()) / 100) : json();
}
json fenJson(const std::optional<Fen>& price) {
    return price ? json(price->count()) : json();
}

// A ready price: a number or a decimal text as a yuan price (nothing where
// that is no price), any other text as the server's words.
ReadyPrice readyPriceOf(const json& j) {
    if (j.is_string() && !platform::text::isPlainDecimal(j.get_ref<const std::string&>()))
        return {.amount = std::nullopt, .words = j.get<std::string>()};
    return {.amount = yuanPriceOf(j), .words = std::nullopt};
}
json readyPriceJson(const ReadyPrice& price) {
    if (price.amount) return yuanJson(price.amount);
    return price.words ? json(*price.words) : json();
}

// The largest count taken.
constexpr int64_t kMostCount = std::numeric_limits<int32_t>::max();

// A count from a number, or from a text that begins with digits (after
// blanks and a sign); none from anything else, below zero or beyond
// kMostCount.
std::optional<int64_t> countOf(const json& j) {
    std::optional<int64_t> count;
    if (j.is_number_float()) {
        const double value = j.get<double>();
        if (std::isfinite(value) && std::fabs(value) <= static_cast<double>(kMostCount))
            count = static_cast<int64_t>(value);
    } else if (j.is_number()) {
        count = JsonValue::longLongValue(j);
    } else if (j.is_string()) {
        std::string_view text = j.get_ref<const std::string&>();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
        if (!text.empty() && text.front() >= '0' && text.front() <= '9') count = JsonValue::longLongValue(j);
    }
    if (!count || *count < 0 || *count > kMostCount) return std::nullopt;
    return count;
}
json countJson(const std::optional<int64_t>& count) {
    return count ? json(*count) : json();
}

}  // namespace

// A codec of the value's reading and writing: the same in replies,
// archives and columns.
#define QUV_DEFINE_READ_CODEC(Name, Type, Read, Write, SqlType)                                  \
    bool Name::isSet(const Type& value) {                                                        \
        return !Write(value).is_null();                                                          \
    }                                                                                            \
    bool Name::fromJson(Type& value, const json& j, std::string& error) {                        \
        if (!detail::isScalar(j)) return detail::notConvertible(error, "a number or a text", j); \
        value = Read(j);                                                                         \
        return true;                                                                             \
    }                                                                                            \
    json Name::toJson(const Type& value) {                                                       \
        return Write(value);                                                                     \
    }                                                                                            \
    void Name::encode(const Type& value, platform::Encoder& coder, const std::string& key) {     \
        coder.encodeValue(Write(value), key);                                                    \
    }                                                                                            \
    void Name::decode(Type& value, const platform::Decoder& coder, const std::string& key) {     \
        value = Read(coder.decodeValue(key));                                                    \
    }                                                                                            \
    const char* Name::sqlType() {                                                                \
        return SqlType;                                                                          \
    }                                                                                            \
    json Name::toColumn(const Type& value) {                                                     \
        return Write(value);                                                                     \
    }                                                                                            \
    bool Name::fromColumn(Type& value, const json& j) {                                          \
        value = Read(j);                                                                         \
        return true;                                                                             \
    }                                                                                            \
    SqlValue Name::toSqlValue(const Type& value) {                                               \
        return SqlValue::fromJson(Write(value));                                                 \
    }

QUV_DEFINE_READ_CODEC(YuanPriceCodec, std::optional<Fen>, yuanPriceOf, yuanJson, "REAL")
QUV_DEFINE_READ_CODEC(FenPriceCodec, std::optional<Fen>, fenPriceOf, fenJson, "INTEGER")
QUV_DEFINE_READ_CODEC(ReadyPriceCodec, ReadyPrice, readyPriceOf, readyPriceJson, "TEXT")
QUV_DEFINE_READ_CODEC(CountCodec, std::optional<int64_t>, countOf, countJson, "INTEGER")
#undef QUV_DEFINE_READ_CODEC

}  // namespace quv
