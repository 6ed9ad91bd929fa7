#include "utilities/MoneyReading.h"

#include <cmath>

#include "platform/foundation/Text.h"

namespace quv::MoneyReading {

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
    if (!std::isfinite(fen) || std::fabs(fen) > static_cast<double>(MoneyText::kMostFen)) return std::nullopt;
    return std::llround(fen);
}

std::optional<int64_t> wholeFen(std::string_view text, Unit unit) {
    // The shape is the one plain decimal text of the client; only its digits are read here.
    if (!platform::text::isPlainDecimal(text)) return std::nullopt;
    text = trimmed(text);
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const int places = fenPlaces(unit);
    int64_t fen = 0;
    int kept = 0;  // decimals counted into fen
    bool point = false, roundsUp = false, beyond = false;
    for (const char c : text) {
        if (c == '.') {
            point = true;
            continue;
        }
        const int digit = c - '0';
        if (!point || kept < places) {
            fen = fen * 10 + digit;
            if (point) ++kept;
            // Growing only from here on: refused before it could overflow.
            if (fen > MoneyText::kMostFen) return std::nullopt;
        } else if (!beyond) {
            // The first digit beyond the fen decides, half away from zero.
            roundsUp = digit >= 5;
            beyond = true;
        }
    }
    for (; kept < places; ++kept) fen *= 10;
    if (roundsUp) ++fen;
    if (fen > MoneyText::kMostFen) return std::nullopt;
    return negative ? -fen : fen;
}

std::optional<Fen> priceFen(double amount, Unit unit) {
    const auto fen = wholeFen(amount, unit);
    if (!fen || *fen < 0 || amount < 0) return std::nullopt;
    return Fen(*fen);
}

std::optional<Fen> priceFen(std::string_view text, Unit unit) {
    const auto fen = wholeFen(text, unit);
    if (!fen || *fen < 0 || trimmed(text).starts_with('-')) return std::nullopt;
    return Fen(*fen);
}

}  // namespace quv::MoneyReading
