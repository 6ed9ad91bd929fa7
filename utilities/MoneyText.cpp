/*
 * Turns whole fen into display text with integer arithmetic alone; the monthly and optional forms
 * hand their amount to yuan(Fen), so its layout is decided once.
 */
#include "utilities/MoneyText.h"

#include <ostream>

namespace quv {

std::ostream& operator<<(std::ostream& out, const Fen& amount) {
    return out << amount.count() << " fen";
}

}  // namespace quv

namespace quv::MoneyText {

std::string yuan(Fen amount) {
    // The magnitude unsigned, so that no value overflows on the way.
    const int64_t fen = amount.count();
    const uint64_t whole = fen < 0 ? 0 - static_cast<uint64_t>(fen) : static_cast<uint64_t>(fen);
    const uint64_t cents = whole % 100;
    // The sign is written apart from the digits: -5 fen gives whole 5, quotient 0 and cents 5, so
    // "-0.05", where a signed quotient of 0 would lose the minus.
    return (fen < 0 ? "-" : "") + std::to_string(whole / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

std::string perMonth(Fen amount) {
    return yuan(amount) + "元/月";
}

std::optional<std::string> yuan(const std::optional<Fen>& price) {
    if (!price) return std::nullopt;
    return yuan(*price);
}

std::optional<std::string> perMonth(const std::optional<Fen>& price) {
    if (!price) return std::nullopt;
    return perMonth(*price);
}

std::string perMonth(const ReadyPrice& price) {
    if (price.amount) return perMonth(*price.amount);
    return price.words.value_or("");
}

}  // namespace quv::MoneyText
