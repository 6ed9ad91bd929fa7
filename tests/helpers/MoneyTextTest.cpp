// The money reading of the price codecs and the money formatter, on one
// table of amounts in both units, as numbers and as texts: to the fen,
// rounded once half away from zero; refused values, and amounts below
// zero, are no price and show nothing. The formatter takes whole fen only.
#include "utilities/MoneyText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "utilities/MoneyReading.h"

using namespace quv;
using MoneyReading::Unit;

TEST(MoneyText, NumbersAreShownToTheFen) {
    // `fen`: the amount counted in fen; `price`: what a price of it shows,
    // none for what is no price (no amount, below zero).
    struct Case {
        double amount;
        Unit unit;
        std::optional<int64_t> fen;
        std::optional<std::string> price;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {.amount = 9.9, .unit = Unit::Yuan, .fen = 990, .price = "9.90"},
        {.amount = 9.90, .unit = Unit::Yuan, .fen = 990, .price = "9.90"},
        {.amount = 990, .unit = Unit::Fen, .fen = 990, .price = "9.90"},
        {.amount = 10, .unit = Unit::Yuan, .fen = 1000, .price = "10.00"},
        {.amount = 30, .unit = Unit::Yuan, .fen = 3000, .price = "30.00"},
        {.amount = 10, .unit = Unit::Fen, .fen = 10, .price = "0.10"},
        {.amount = 0, .unit = Unit::Yuan, .fen = 0, .price = "0.00"},
        {.amount = 0, .unit = Unit::Fen, .fen = 0, .price = "0.00"},
        {.amount = 0.01, .unit = Unit::Yuan, .fen = 1, .price = "0.01"},
        {.amount = 1, .unit = Unit::Fen, .fen = 1, .price = "0.01"},
        {.amount = 0.07, .unit = Unit::Yuan, .fen = 7, .price = "0.07"},
        {.amount = 0.1, .unit = Unit::Yuan, .fen = 10, .price = "0.10"},
        {.amount = 0.29, .unit = Unit::Yuan, .fen = 29, .price = "0.29"},
        {.amount = 8.88, .unit = Unit::Yuan, .fen = 888, .price = "8.88"},
        {.amount = 9.99, .unit = Unit::Yuan, .fen = 999, .price = "9.99"},
        {.amount = 19.99, .unit = Unit::Yuan, .fen = 1999, .price = "19.99"},
        {.amount = 99.99, .unit = Unit::Yuan, .fen = 9999, .price = "99.99"},
        {.amount = 1234.5, .unit = Unit::Yuan, .fen = 123450, .price = "1234.50"},
        // Half a fen goes away from zero, less than half stays.
        {.amount = 0.005, .unit = Unit::Yuan, .fen = 1, .price = "0.01"},
        {.amount = 0.004, .unit = Unit::Yuan, .fen = 0, .price = "0.00"},
        {.amount = 549.5, .unit = Unit::Fen, .fen = 550, .price = "5.50"},
        {.amount = 549.4, .unit = Unit::Fen, .fen = 549, .price = "5.49"},
        // Below zero: an amount, but no price.
        {.amount = -549.5, .unit = Unit::Fen, .fen = -550, .price = std::nullopt},
        {.amount = -0.5, .unit = Unit::Yuan, .fen = -50, .price = std::nullopt},
        {.amount = -0.01, .unit = Unit::Yuan, .fen = -1, .price = std::nullopt},
        {.amount = -0.004, .unit = Unit::Yuan, .fen = 0, .price = std::nullopt},
        // Up to ten billion yuan; beyond it, and what is no number, no amount.
        {.amount = 1e10, .unit = Unit::Yuan, .fen = MoneyText::kMostFen, .price = "10000000000.00"},
        {.amount = -1e10, .unit = Unit::Yuan, .fen = -MoneyText::kMostFen, .price = std::nullopt},
        {.amount = 1.0001e10, .unit = Unit::Yuan, .fen = std::nullopt, .price = std::nullopt},
        {.amount = 2e12, .unit = Unit::Fen, .fen = std::nullopt, .price = std::nullopt},
        {.amount = 1e300, .unit = Unit::Yuan, .fen = std::nullopt, .price = std::nullopt},
        {.amount = nan, .unit = Unit::Yuan, .fen = std::nullopt, .price = std::nullopt},
        {.amount = inf, .unit = Unit::Fen, .fen = std::nullopt, .price = std::nullopt},
        {.amount = -inf, .unit = Unit::Yuan, .fen = std::nullopt, .price = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + (c.unit == Unit::Yuan ? " yuan" : " fen"));
        EXPECT_EQ(MoneyReading::wholeFen(c.amount, c.unit), c.fen);
        const std::optional<Fen> price = MoneyReading::priceFen(c.amount, c.unit);
        EXPECT_EQ(MoneyText::yuan(price), c.price);
        EXPECT_EQ(MoneyText::perMonth(price),
                  c.price ? std::optional(*c.price + "元/月") : std::optional<std::string>());
    }
    // A price the model does not know is no price either.
    EXPECT_EQ(MoneyText::yuan(std::optional<Fen>()), std::nullopt);
    EXPECT_EQ(MoneyText::perMonth(std::optional<Fen>()), std::nullopt);
}

TEST(MoneyText, TextsAreReadDigitByDigit) {
    // `shown`: the price it gives ("" for none); `price`: false for an
    // amount below zero, which is no price.
    struct Case {
        const char* text;
        Unit unit;
        std::optional<int64_t> fen;
        const char* shown;
        bool price = true;
    };
    const Case cases[] = {
        {.text = "9.9", .unit = Unit::Yuan, .fen = 990, .shown = "9.90"},
        {.text = "9.90", .unit = Unit::Yuan, .fen = 990, .shown = "9.90"},
        {.text = "10", .unit = Unit::Yuan, .fen = 1000, .shown = "10.00"},
        {.text = "0", .unit = Unit::Yuan, .fen = 0, .shown = "0.00"},
        {.text = "0.01", .unit = Unit::Yuan, .fen = 1, .shown = "0.01"},
        {.text = "990", .unit = Unit::Fen, .fen = 990, .shown = "9.90"},
        {.text = "1", .unit = Unit::Fen, .fen = 1, .shown = "0.01"},
        {.text = " 5 ", .unit = Unit::Yuan, .fen = 500, .shown = "5.00"},
        {.text = ".5", .unit = Unit::Yuan, .fen = 50, .shown = "0.50"},
        {.text = "10.", .unit = Unit::Yuan, .fen = 1000, .shown = "10.00"},
        {.text = "+3", .unit = Unit::Yuan, .fen = 300, .shown = "3.00"},
        {.text = "-0.5", .unit = Unit::Yuan, .fen = -50, .shown = "", .price = false},
        {.text = "-0.001", .unit = Unit::Yuan, .fen = 0, .shown = "", .price = false},
        // Half a fen away from zero, decided by the first digit beyond the fen alone.
        {.text = "0.005", .unit = Unit::Yuan, .fen = 1, .shown = "0.01"},
        {.text = "0.0049999", .unit = Unit::Yuan, .fen = 0, .shown = "0.00"},
        {.text = "1.005", .unit = Unit::Yuan, .fen = 101, .shown = "1.01"},
        {.text = "-1.005", .unit = Unit::Yuan, .fen = -101, .shown = "", .price = false},
        {.text = "2.675", .unit = Unit::Yuan, .fen = 268, .shown = "2.68"},
        {.text = "549.5", .unit = Unit::Fen, .fen = 550, .shown = "5.50"},
        {.text = "10000000000", .unit = Unit::Yuan, .fen = MoneyText::kMostFen, .shown = "10000000000.00"},
        {.text = "0000000000000000000000009.9", .unit = Unit::Yuan, .fen = 990, .shown = "9.90"},
        // A number beyond the most taken: refused, and no price is shown.
        {.text = "10000000000.01", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
        {.text = "99999999999999999999999", .unit = Unit::Fen, .fen = std::nullopt, .shown = ""},
        // No plain decimal number: refused.
        {.text = "abc", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
        {.text = "5元/月", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
        {.text = "", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
        {.text = "-", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
        {.text = ".", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
        {.text = "1.2.3", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
        {.text = "1e3", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
        {.text = "1e+20", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
        {.text = "--5", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
        {.text = "nan", .unit = Unit::Yuan, .fen = std::nullopt, .shown = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"" + (c.unit == Unit::Yuan ? " yuan" : " fen"));
        EXPECT_EQ(MoneyReading::wholeFen(std::string_view(c.text), c.unit), c.fen);
        const std::optional<Fen> price = MoneyReading::priceFen(std::string_view(c.text), c.unit);
        EXPECT_EQ(price ? std::optional(price->count()) : std::nullopt, c.price ? c.fen : std::nullopt);
        EXPECT_EQ(MoneyText::yuan(price).value_or(""), c.shown);
    }
}

TEST(MoneyText, WholeFenAreWrittenWithTwoDecimalsWithoutOverflow) {
    struct Case {
        int64_t fen;
        const char* shown;
    };
    const Case cases[] = {
        {.fen = 0, .shown = "0.00"},
        {.fen = 1, .shown = "0.01"},
        {.fen = -1, .shown = "-0.01"},
        {.fen = 100, .shown = "1.00"},
        {.fen = 990, .shown = "9.90"},
        {.fen = 123456, .shown = "1234.56"},
        {.fen = std::numeric_limits<int64_t>::max(), .shown = "92233720368547758.07"},
        {.fen = std::numeric_limits<int64_t>::min(), .shown = "-92233720368547758.08"},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyText::yuan(Fen(c.fen)), c.shown) << c.fen;
}

namespace {
template <class Amount>
constexpr bool formats = requires(Amount amount) {
    MoneyText::yuan(amount);
};
template <class Amount>
constexpr bool formatsPerMonth = requires(Amount amount) {
    MoneyText::perMonth(amount);
};
}  // namespace

// The formatter takes whole fen that a model read, never a raw amount
// whose unit a screen would have to name: a double or an integer is no Fen.
TEST(MoneyText, TakesOnlyWholeFen) {
    static_assert(formats<Fen> && formats<std::optional<Fen>> && formatsPerMonth<ReadyPrice>);
    static_assert(!formats<double> && !formats<std::optional<double>> && !formats<int64_t> && !formats<float>);
    static_assert(!formatsPerMonth<double> && !formatsPerMonth<std::optional<double>> && !formatsPerMonth<int>);
    static_assert(!std::is_constructible_v<Fen, double> && !std::is_constructible_v<Fen, bool>);
    static_assert(!std::is_convertible_v<int64_t, Fen>);
    EXPECT_EQ(MoneyText::perMonth(Fen(550)), "5.50元/月");
    EXPECT_EQ(MoneyText::yuan(Fen(550).times(3)), "16.50");
}
