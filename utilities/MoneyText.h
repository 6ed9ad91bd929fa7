#pragma once
// Amounts of money as every screen shows them: exact to the fen, so that
// the price a person reads is the price charged. The server gives an
// amount in fen or in yuan, as a number or as a text, as each command says;
// the amount is counted in whole fen once (a number rounded half away from
// zero, a decimal text read digit by digit, neither through a
// floating-point format) and written as yuan with two decimals: "9.90",
// "0.01", "-0.50".
//
// A value that is no amount is refused: not a number, an infinity, more
// than kMostFen either way, or a text that is no plain decimal number. The
// number forms then show "0.00" (nothing is charged for what cannot be
// read); a text that is no number is shown as it came, because a reply
// that gives a price as text may give it ready to show ("5元/月").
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

// Whole fen as yuan with two decimals.
std::string yuan(int64_t fen);
// An amount as yuan with two decimals; "0.00" when it is no amount.
std::string yuan(double amount, Unit unit);
// A monthly price: "9.90元/月"; "0.00元/月" when it is no amount.
std::string perMonth(double amount, Unit unit);
// A price the reply gives as text: a decimal number as yuan with two
// decimals, any other text as it came.
std::string shown(std::string_view text, Unit unit);

}  // namespace quv::MoneyText
