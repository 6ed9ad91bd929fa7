#pragma once
// Reading an amount of money that a reply gives into whole fen: for the
// price codecs of the model mechanism (data/ModelPriceCodecs.cpp) only, which
// read each price model's amount once, in the unit its field declares. No
// screen reads a unit of its own (scripts/check-layering keeps this header
// to the data core).
//
// An amount is counted in whole fen once: a number rounded half away from
// zero, a decimal text read digit by digit, neither through a
// floating-point format. A value that is no amount is refused: not a
// number, an infinity, more than MoneyText::kMostFen either way, or a text
// that is no plain decimal number. A price (or an amount paid) is also
// refused below zero.
//
// Pure functions of their arguments; any thread.
#include <cstdint>
#include <optional>
#include <string_view>

#include "utilities/Fen.h"
#include "utilities/MoneyText.h"

namespace quv::MoneyReading {

// The unit an amount comes in.
enum class Unit { Fen, Yuan };

// The amount in whole fen; nullopt when it is no amount.
std::optional<int64_t> wholeFen(double amount, Unit unit);
// A plain decimal text (blanks around it, an optional sign, digits with at
// most one decimal point: "9.9", "-0.5", ".5", "10.") in whole fen, the
// digits beyond the fen rounded half away from zero; nullopt for any
// other text ("abc", "1e3", "9.9元", "").
std::optional<int64_t> wholeFen(std::string_view text, Unit unit);

// A price in whole fen: an amount that is known, not below zero and at
// most MoneyText::kMostFen; nullopt otherwise (no amount, negative).
std::optional<Fen> priceFen(double amount, Unit unit);
// The same for a price the reply gives as text (a plain decimal number).
std::optional<Fen> priceFen(std::string_view text, Unit unit);

}  // namespace quv::MoneyReading
