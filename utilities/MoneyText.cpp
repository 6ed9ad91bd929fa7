#include "utilities/MoneyText.h"

#include <cmath>

#include "platform/foundation/Text.h"

namespace quv::MoneyText {

namespace {

// The decimals an amount of the unit keeps when counted in fen.
int fenPlaces(Unit unit) {
    return unit == Unit::Yuan ? 2 : 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int64_t> wholeFen(double amount, Unit unit) {
    const double fen = unit == Unit::Yuan ? amount * 100 : amount;
    if (!std::isfinite(fen) || std::fabs(fen) > static_cast<double>(kMostFen)) return std::nullopt;
    return std::llround(fen);
}

std::optional<int64_t> wholeFen(std::string_view text, Unit unit) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const int places = fenPlaces(unit);
    int64_t fen = 0;
    int kept = 0;  // decimals counted into fen
    bool point = false, digits = false, roundsUp = false, beyond = false;
    for (const char c : text) {
        if (c == '.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        const int digit = c - '0';
        if (!point || kept < places) {
            fen = fen * 10 + digit;
            if (point) ++kept;
            // Growing only from here on: refused before it could overflow.
            if (fen > kMostFen) return std::nullopt;
        } else if (!beyond) {
            // The first digit beyond the fen decides, half away from zero.
            roundsUp = digit >= 5;
            beyond = true;
        }
    }
    if (!digits) return std::nullopt;
    for (; kept < places; ++kept) fen *= 10;
    if (roundsUp) ++fen;
    if (fen > kMostFen) return std::nullopt;
    return negative ? -fen : fen;
}

std::optional<int64_t> priceFen(std::optional<double> amount, Unit unit) {
    if (!amount) return std::nullopt;
    const auto fen = wholeFen(*amount, unit);
    if (!fen || *fen < 0 || *amount < 0) return std::nullopt;
    return fen;
}

std::optional<int64_t> priceFen(const std::optional<std::string>& text, Unit unit) {
    if (!text) return std::nullopt;
    const auto fen = wholeFen(std::string_view(*text), unit);
    if (!fen || *fen < 0 || trimmed(*text).starts_with('-')) return std::nullopt;
    return fen;
}

std::string yuan(int64_t fen) {
    // The magnitude unsigned, so that no value overflows on the way.
    const uint64_t whole = fen < 0 ? 0 - static_cast<uint64_t>(fen) : static_cast<uint64_t>(fen);
    const uint64_t cents = whole % 100;
    return (fen < 0 ? "-" : "") + std::to_string(whole / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

std::string perMonth(int64_t fen) {
    return yuan(fen) + "元/月";
}

std::optional<std::string> yuan(std::optional<double> amount, Unit unit) {
    const auto fen = priceFen(amount, unit);
    if (!fen) return std::nullopt;
    return yuan(*fen);
}

std::optional<std::string> perMonth(std::optional<double> amount, Unit unit) {
    const auto fen = priceFen(amount, unit);
    if (!fen) return std::nullopt;
    return perMonth(*fen);
}

std::string shown(std::string_view text, Unit unit) {
    // A number is a price or nothing; any other text is the server's own.
    if (!platform::text::isPlainDecimal(text)) return std::string(text);
    const auto fen = priceFen(std::optional<std::string>(text), unit);
    return fen ? yuan(*fen) : std::string();
}

}  // namespace quv::MoneyText
