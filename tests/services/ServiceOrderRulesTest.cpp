// The order screens' rules on tables of cases: the masked phones, the typed
// number's check, the renewal form's prices and months to the fen, the
// new expiry across month ends, the renewal list's expiry states and the
// gate in front of the payment page.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "services/ServiceOrderRules.h"
#include "session/BusinessModels.h"
#include "tests/support/RoadFixture.h"

using namespace quv;
using namespace quv::ServiceOrderRules;
using platform::Date;

namespace {

// A local noon of the device's zone, so the cases hold in every zone.
Date orderRulesNoon(int year, int month, int day) {
    return *platform::Calendar().date(year, month, day, 12);
}

// The monthly price of a service record whose reply counts it in fen, as
// the renewal form reads it.
std::optional<Fen> recordPrice(double replyFen) {
    ProjectModel record;
    fillFromItem(record, {{"price", replyFen}});
    return record.price;
}

}  // namespace

TEST(ServiceOrderRules, PhonesAreMaskedAndCheckedAsTheScreensShowThem) {
    struct Case {
        const char* phone;
        const char* account;  // the learning-app order's line
        const char* bound;    // the renewal form's row
        std::optional<std::string> orderable;
    };
    const Case cases[] = {
        {.phone = "13812345678", .account = "138 **** 5678", .bound = "138****5678", .orderable = "13812345678"},
        {.phone = "1381234567", .account = "1381234567", .bound = "138****567", .orderable = std::nullopt},
        {.phone = "138123456789", .account = "138123456789", .bound = "138****56789", .orderable = std::nullopt},
        // The middle four occur twice: both are masked.
        {.phone = "13812341234", .account = "138 **** 1234", .bound = "138********", .orderable = "13812341234"},
        {.phone = "12345678", .account = "12345678", .bound = "12345678", .orderable = std::nullopt},
        {.phone = "", .account = "", .bound = "", .orderable = std::nullopt},
        {.phone = "138 1234 5678", .account = "138 1234 5678", .bound = "138****4 5678", .orderable = "13812345678"},
        {.phone = "23812345678", .account = "238 **** 5678", .bound = "238****5678", .orderable = std::nullopt},
        {.phone = "1381234567a", .account = "138 **** 567a", .bound = "138****567a", .orderable = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        EXPECT_EQ(maskedAccountPhone(c.phone), c.account);
        EXPECT_EQ(maskedBoundPhone(c.phone), c.bound);
        EXPECT_EQ(orderablePhone(c.phone), c.orderable);
    }
}

TEST(ServiceOrderRules, PricesFollowTheMonthsOnTheWrappingStepper) {
    struct Case {
        double priceFen;
        int64_t position;  // the stepper's position after the steps
        const char* month;
        const char* monthly;
        const char* subtotal;
    };
    const Case cases[] = {
        {.priceFen = 500, .position = 0, .month = "1月份", .monthly = "5.00元/月", .subtotal = "￥5.00"},
        {.priceFen = 500, .position = 2, .month = "3月份", .monthly = "5.00元/月", .subtotal = "￥15.00"},
        {.priceFen = 500,
         .position = 12,
         .month = "1月份",
         .monthly = "5.00元/月",
         .subtotal = "￥5.00"},  // up from 12
        {.priceFen = 500,
         .position = -1,
         .month = "12月份",
         .monthly = "5.00元/月",
         .subtotal = "￥60.00"},  // down from 1
        {.priceFen = 0, .position = 5, .month = "6月份", .monthly = "0.00元/月", .subtotal = "￥0.00"},
        {.priceFen = 990, .position = 0, .month = "1月份", .monthly = "9.90元/月", .subtotal = "￥9.90"},
        {.priceFen = 1250, .position = 1, .month = "2月份", .monthly = "12.50元/月", .subtotal = "￥25.00"},
    };
    const auto months = monthChoices();
    ASSERT_EQ(static_cast<int64_t>(months.size()), kMaxMonths);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.priceFen) + " at " + std::to_string(c.position));
        const int64_t n = monthsAtPosition(c.position);
        EXPECT_EQ(months[n - 1], c.month);
        EXPECT_EQ(monthlyPriceText(recordPrice(c.priceFen)), c.monthly);
        EXPECT_EQ(subtotalText(recordPrice(c.priceFen), n), c.subtotal);
    }
}

// What a person confirms is what the server charges: to the fen, counted in
// whole fen, never rounded to the yuan nor cut (the amounts themselves:
// tests/helpers/MoneyTextTest.cpp).
TEST(ServiceOrderRules, AmountsAreShownToTheFen) {
    struct Order {
        double priceFen;
        int64_t months;
        const char* monthly;
        const char* subtotal;
    };
    const Order orders[] = {
        {.priceFen = 550, .months = 3, .monthly = "5.50元/月", .subtotal = "￥16.50"},
        {.priceFen = 990, .months = 1, .monthly = "9.90元/月", .subtotal = "￥9.90"},
        {.priceFen = 1, .months = 1, .monthly = "0.01元/月", .subtotal = "￥0.01"},
        {.priceFen = 1, .months = 12, .monthly = "0.01元/月", .subtotal = "￥0.12"},
        {.priceFen = 10, .months = 7, .monthly = "0.10元/月", .subtotal = "￥0.70"},
        {.priceFen = 9999, .months = 12, .monthly = "99.99元/月", .subtotal = "￥1199.88"},
        {.priceFen = 333, .months = 3, .monthly = "3.33元/月", .subtotal = "￥9.99"},
        {.priceFen = 0, .months = 12, .monthly = "0.00元/月", .subtotal = "￥0.00"},
        // A price the server sends with a fraction of a fen is read to the fen.
        {.priceFen = 549.6, .months = 3, .monthly = "5.50元/月", .subtotal = "￥16.50"},
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(std::to_string(o.priceFen) + " x " + std::to_string(o.months));
        EXPECT_EQ(monthlyPriceText(recordPrice(o.priceFen)), o.monthly);
        EXPECT_EQ(subtotalText(recordPrice(o.priceFen), o.months), o.subtotal);
    }
}

TEST(ServiceOrderRules, TheNewExpiryCountsWholeMonthsFromTheLaterOfNowAndARunningExpiry) {
    const Date now = orderRulesNoon(2026, 12, 28);
    struct Case {
        const char* name;
        bool running;
        Date expiry;
        int64_t months;
        const char* expected;
    };
    const Case cases[] = {
        {.name = "no running service",
         .running = false,
         .expiry = orderRulesNoon(2027, 3, 1),
         .months = 1,
         .expected = "2027-01-28"},
        {.name = "running, expiry ahead",
         .running = true,
         .expiry = orderRulesNoon(2027, 3, 1),
         .months = 6,
         .expected = "2027-09-01"},
        {.name = "running, expiry passed",
         .running = true,
         .expiry = orderRulesNoon(2026, 5, 3),
         .months = 12,
         .expected = "2027-12-28"},
        {.name = "31 January plus one month",
         .running = true,
         .expiry = orderRulesNoon(2027, 1, 31),
         .months = 1,
         .expected = "2027-02-28"},
        {.name = "into a leap February",
         .running = true,
         .expiry = orderRulesNoon(2028, 1, 31),
         .months = 1,
         .expected = "2028-02-29"},
        {.name = "31 March plus one month",
         .running = true,
         .expiry = orderRulesNoon(2027, 3, 31),
         .months = 1,
         .expected = "2027-04-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(renewalExpiryText(c.running, c.expiry.millisSince1970(), c.months, now), c.expected);
    }
    // An expiry in seconds reads as seconds.
    const Date ahead = orderRulesNoon(2027, 3, 1);
    EXPECT_EQ(renewalExpiryText(true, ahead.millisSince1970() / 1000, 1, now), "2027-04-01");
}

TEST(ServiceOrderRules, TheExpiryDayCountGivesTheRenewalState) {
    const Date now = orderRulesNoon(2026, 12, 28);
    struct Case {
        Date expiry;
        int64_t days;
        ExpiryState state;
    };
    const Case cases[] = {
        {.expiry = orderRulesNoon(2027, 1, 5), .days = -8, .state = ExpiryState::InUse},
        {.expiry = orderRulesNoon(2027, 1, 4), .days = -7, .state = ExpiryState::AboutToExpire},
        {.expiry = orderRulesNoon(2026, 12, 29), .days = -1, .state = ExpiryState::AboutToExpire},
        {.expiry = orderRulesNoon(2026, 12, 28), .days = 0, .state = ExpiryState::Due},
        {.expiry = orderRulesNoon(2026, 11, 28), .days = 30, .state = ExpiryState::Due},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const int64_t days = expiryDayCount(c.expiry.millisSince1970(), now);
        EXPECT_EQ(days, c.days);
        EXPECT_EQ(expiryStateOf(days), c.state);
    }
}

class PaymentPageGate : public quv::test::RoadTest {
protected:
    void TearDown() override {
        platform::Bundle::main().clearOverrides();
        RoadTest::TearDown();
    }
};

TEST_F(PaymentPageGate, OnlyTheDeploymentsOwnHostsAndPaymentHostsOpen) {
    auto& bundle = platform::Bundle::main();
    nlohmann::json settings = bundle.infoValue(platform::Bundle::kSettingsKey);
    if (!settings.is_object()) settings = nlohmann::json::object();
    settings[kPaymentHostsSetting] = nlohmann::json::array({"https://pay.example.test"});
    bundle.overrideInfo(platform::Bundle::kSettingsKey, settings);
    struct Case {
        const char* name;
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {.name = "own server (plain http, the local stand-in)",
         .url = backend.baseUrl() + "/pay?order=1",
         .opens = true},
        {.name = "payment host over https", .url = "https://pay.example.test/cashier?id=9", .opens = true},
        {.name = "payment host over http", .url = "http://pay.example.test/cashier", .opens = false},
        {.name = "unknown host", .url = "https://elsewhere.example.test/pay", .opens = false},
        {.name = "plain http to a foreign host", .url = "http://198.51.100.7/pay", .opens = false},
        {.name = "file", .url = "file:///etc/passwd", .opens = false},
        {.name = "script", .url = "javascript:alert(1)", .opens = false},
        {.name = "page bridge", .url = "nbapp://pay", .opens = false},
        {.name = "user part before the host", .url = "https://pay.example.test@evil.test/", .opens = false},
        {.name = "malformed", .url = "https://", .opens = false},
        {.name = "empty", .url = "", .opens = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPaymentPageAllowed(c.url), c.opens);
    }
}
