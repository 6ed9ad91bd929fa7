#pragma once
// Amounts of money as every screen shows them: exact to the fen, so that
// the price a person reads is the price charged. A screen takes the amount
// its model read (utilities/Fen.h: whole fen, whatever unit the reply
// counted in) and shows it as yuan with two decimals: "9.90", "0.01", or
// as a monthly price "9.90元/月". Where no price is known (the model holds
// none), no amount shows, and a screen offers nothing at that price. A real
// 0 is a price like any other ("0.00").
//
// The text layout keeps an amount on one line with its currency sign and
// its unit (platform/ui/Text.h), so "5.50元/月" never breaks inside.
//
// Pure functions of their arguments; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "utilities/Fen.h"

namespace quv::MoneyText {

// The largest amount a price model takes, in fen, either way: ten billion
// yuan, far above any price, and small enough that twelve months of it stay
// exact.
inline constexpr int64_t kMostFen = 1'000'000'000'000;

// The amount as yuan with two decimals.
std::string yuan(Fen amount);
// The amount as a monthly price: "9.90元/月".
std::string perMonth(Fen amount);
// A price as yuan with two decimals, or as a monthly price; nullopt where
// no price is known.
std::optional<std::string> yuan(const std::optional<Fen>& price);
std::optional<std::string> perMonth(const std::optional<Fen>& price);
// A price given ready to show, as a monthly price: its amount as "9.90元/月",
// else the server's own words as they came, else nothing ("").
std::string perMonth(const ReadyPrice& price);

}  // namespace quv::MoneyText
