#pragma once
// Amounts of money as the models hold them: a count of whole fen, exact.
// Each price model reads its reply's amount into whole fen once, in the
// codec of its field, whatever unit the reply counts in (data/ModelFields.h:
// yuanPrice, fenPrice, readyPrice); the screens take that amount and hand
// it to the money formatter (utilities/MoneyText.h). A Fen is made only
// from a whole number, so a floating-point amount, which could be yuan or
// fen, never becomes one by itself: a screen that passes a raw amount to
// the formatter does not compile.
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace quv {

class Fen {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr explicit Fen(T count) : count_(static_cast<int64_t>(count)) {}

    constexpr int64_t count() const { return count_; }
    // The amount `times` times over (a number of months of a monthly price).
    constexpr Fen times(int64_t times) const { return Fen(count_ * times); }
    friend constexpr auto operator<=>(const Fen&, const Fen&) = default;
    // "990 fen", for logs and test messages.
    friend std::ostream& operator<<(std::ostream& out, const Fen& amount);

private:
    int64_t count_;
};

// A price a reply gives ready to show: an amount when it gives a number (or
// a text that is a plain decimal number), the server's own words when it
// gives a text that is no number ("5元/月"), neither when it gives none or
// one that is no price (negative, absurd, a boolean).
struct ReadyPrice {
    std::optional<Fen> amount;
    std::optional<std::string> words;
    friend bool operator==(const ReadyPrice&, const ReadyPrice&) = default;
};

}  // namespace quv
