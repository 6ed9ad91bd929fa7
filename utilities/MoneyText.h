#pragma once
// Amounts of money as every screen shows them: exact to the fen, so that
// the price a person reads is the price charged. The server gives an
// amount in fen or in yuan, as a number or as a text, as each command says;
// the amount is counted in whole fen once (a number rounded half away from
// zero, a decimal text read digit by digit, neither through a
// floating-point format) and written as yuan with two decimals: "9.90",
// "0.01".
//
// A value that is no amount is refused: not a number, an infinity, more
// than kMostFen either way, or a text that is no plain decimal number. A
// price (or an amount paid) is also refused below zero. Where a price is
// refused, or the reply gave none, no amount is known: the price forms
// answer nullopt, and a screen then shows no amount and offers nothing at
// that price. A real 0 is a price like any other ("0.00"). A text shown
// as the server wrote it (shown) keeps a text that is no number as it
// came, because such a reply may give its price ready to show ("5元/月").
//
// Pure functions of their arguments; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quv::MoneyText {

// The unit an amount comes in.
enum class Unit { Fen, Yuan };

// The largest amount taken, in fen, either way: ten billion yuan, far above
// any price, and small enough that twelve months of it stay exact.
inline constexpr int64_t kMostFen = 1'000'000'000'000;

// The amount in whole fen; nullopt when it is no amount.
std::optional<int64_t> wholeFen(double amount, Unit unit);
// A plain decimal text (blanks around it, an optional sign, digits with at
// most one decimal point: "9.9", "-0.5", ".5", "10.") in whole fen, the
// digits beyond the fen rounded half away from zero; nullopt for any
// other text ("abc", "1e3", "9.9元", "").
std::optional<int64_t> wholeFen(std::string_view text, Unit unit);

// A price in whole fen: an amount that is known, not below zero and at
// most kMostFen; nullopt otherwise (none given, no amount, negative).
std::optional<int64_t> priceFen(std::optional<double> amount, Unit unit);
// The same for a price the reply gives as text (a plain decimal number).
std::optional<int64_t> priceFen(const std::optional<std::string>& text, Unit unit);

// Whole fen as yuan with two decimals.
std::string yuan(int64_t fen);
// Whole fen as a monthly price: "9.90元/月".
std::string perMonth(int64_t fen);
// A price as yuan with two decimals, or as a monthly price; nullopt where
// no price is known (priceFen).
std::optional<std::string> yuan(std::optional<double> amount, Unit unit);
std::optional<std::string> perMonth(std::optional<double> amount, Unit unit);
// A price the reply gives as text, shown as the server wrote it: a decimal
// number as yuan with two decimals (nothing where it is no price: below
// zero, beyond kMostFen), any other text as it came.
std::string shown(std::string_view text, Unit unit);

}  // namespace quv::MoneyText
