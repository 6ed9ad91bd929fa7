/*
 * Computes what the order, sharing and renewal screens display and send, and decides which payment
 * addresses may open. Phone texts are measured in UTF-16 units, prices stay in fen until they are
 * formatted, and a missing price stays missing instead of becoming zero. The renewal date is built
 * in two steps, first the base moment and then the added months. The payment gate combines the
 * address's origin with the deployment's settings through the local helpers.
 */
#include "services/ServiceOrderRules.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/TrustedOrigins.h"
#include "helpers/BaseHelperShortTexts.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text.h"
#include "session/UserModuleModels.h"
#include "utilities/MoneyText.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"

namespace quv::ServiceOrderRules {

namespace {

// An address without a readable origin matches nothing, not even another such address.
bool sameOrigin(const std::optional<TrustedOrigins::Origin>& a, const std::string& url) {
    const auto b = TrustedOrigins::originOf(url);
    return a && b && *a == *b;
}

bool isPaymentHost(const std::string& url) {
    const nlohmann::json hosts = platform::Bundle::main().setting(kPaymentHostsSetting);
    // A setting that is absent or not a list means no extra payment hosts; entries that are not
    // strings are passed over below.
    if (!hosts.is_array()) return false;
    const auto origin = TrustedOrigins::originOf(url);
    for (const auto& entry : hosts) {
        if (entry.is_string() && sameOrigin(origin, entry.get<std::string>())) return true;
    }
    return false;
}

// Whether a plain-http address is on the deployment's own server (the
// configured one, or the local server that stands in for it).
bool isOwnServer(const std::string& url) {
    const auto origin = TrustedOrigins::originOf(url);
    if (sameOrigin(origin, DataConfig::GET_BASE_URL())) return true;
    const auto local = platform::Bundle::serverOverride();
    return local && sameOrigin(origin, *local);
}

}  // namespace

std::string maskedAccountPhone(const std::string& phone) {
    // "12345678901" becomes "123 **** 8901"; a text of 10 or 12 units is returned as it came.
    if (platform::text::utf16Length(phone) != 11) return phone;
    return platform::text::substringUtf16(phone, {0, 3}) + " **** " + platform::text::substringUtf16(phone, {7, 4});
}

std::optional<std::string> orderablePhone(const std::string& typed) {
    // Spaces go before the check, so a number typed in groups is judged and returned as one run of
    // digits.
    std::string cleaned = NSStringCategory::replaceStringWithRegular(typed, " ", "");
    if (NSStringCategory::isEmpty(cleaned) || !BaseHelperShortTexts::isValidateMobile(cleaned)) return std::nullopt;
    return cleaned;
}

std::shared_ptr<ReqOpenCampusService> learningAppOrder(const std::string& phone, const std::string& businessCode,
                                                       const std::string& authCode) {
    auto order = std::make_shared<ReqOpenCampusService>();
    order->phone = phone;
    if (!businessCode.empty()) order->businessCode = businessCode;
    order->authCode = authCode;
    return order;
}

std::string phoneFilter(const std::string& number) {
    // The marks cut at the ends (all in the basic plane, so one UTF-16 unit each).
    static const std::u16string kEndMarks =
        u"\"#$%&'()*+-=@[\\]^_{|}~\u00A5\u2022\u20AC\u3001\u300C\u300D"
        u"\uFF02\uFF08\uFF09\uFF0F\uFF1A\uFF1B\uFF1C\uFF1E";
    // In UTF-16 each listed mark is one unit, so the searches below cannot cut a character in half
    // as a byte search in UTF-8 could.
    std::u16string text = platform::text::toUtf16(platform::text::trimWhitespaceAndNewlines(number));
    const size_t first = text.find_first_not_of(kEndMarks);
    // A text made only of marks, or an empty one, ends here; taking a substring from npos would
    // throw.
    if (first == std::u16string::npos) return std::string();
    text = text.substr(first, text.find_last_not_of(kEndMarks) - first + 1);
    // Traced for "+86-123(4)": the end cuts leave "86-123(4", and this step gives "86123(4". Marks
    // other than "-" stay when they are inside.
    std::erase(text, u'-');
    return platform::text::fromUtf16(text);
}

std::vector<std::string> monthChoices() {
    std::vector<std::string> months;
    for (int64_t n = 1; n <= kMaxMonths; ++n) months.push_back(std::to_string(n) + "月份");
    return months;
}

int64_t monthsAtPosition(int64_t position) {
    // The remainder keeps the sign of the position in C++, so 12 is added and the remainder taken
    // again: -1 gives 11 and then month 12, while 12 gives 0 and then month 1.
    return ((position % kMaxMonths) + kMaxMonths) % kMaxMonths + 1;
}

std::optional<std::string> monthlyPriceText(const std::optional<Fen>& price) {
    return MoneyText::perMonth(price);
}

std::optional<std::string> subtotalText(const std::optional<Fen>& price, int64_t months) {
    if (!price) return std::nullopt;
    // The count is limited before multiplying, so 15 months are priced as 12 and a negative count
    // as 0.
    return "￥" + MoneyText::yuan(price->times(std::clamp<int64_t>(months, 0, kMaxMonths)));
}

platform::Date renewalBase(bool running, int64_t expiredDate, platform::Date now) {
    // For a service that is not running, expiredDate is ignored altogether.
    if (!running) return now;
    const platform::Date expiry =
        NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(static_cast<double>(expiredDate));
    return expiry > now ? expiry : now;
}

std::string renewalExpiryText(bool running, int64_t expiredDate, int64_t months, platform::Date now) {
    const platform::Calendar calendar;
    // A running service that expires on 2031-01-31, still ahead of now, renewed for 1 month gives
    // 2031-02-28.
    const platform::Date expiry =
        calendar.adding(renewalBase(running, expiredDate, now), platform::CalendarUnit::Month, months);
    return platform::DateFormatter("yyyy-MM-dd").format(expiry);
}

std::string maskedBoundPhone(const std::string& phone) {
    // From 9 units on, the middle part is never empty, so the loop below moves forward on each
    // pass.
    if (platform::text::utf16Length(phone) < 9) return phone;
    const std::string middle = platform::text::substringUtf16(phone, {3, 4});
    std::string masked;
    size_t from = 0;
    // Matches are taken left to right without overlap: "12345678901" gives "123****8901", but
    // eleven equal digits give two masked groups followed by the last three digits.
    for (size_t at = phone.find(middle); at != std::string::npos; at = phone.find(middle, from)) {
        masked += phone.substr(from, at - from) + "****";
        from = at + middle.size();
    }
    return masked + phone.substr(from);
}

nlohmann::json onlinePayOrder(const RoleModel* role, const std::string& businessCode, int64_t months) {
    // The month count is sent as text, and the same text fills both the list number and the
    // commodity number.
    const std::string count = std::to_string(months);
    return {{"familyId", role ? role->roleId : 0},
            {"listNum", count},
            {"loginName", role ? role->roleName : std::string()},
            {"msisdn", role ? role->phone : std::string()},
            {"oprCode", "01"},
            {"orderCommodityList",
             nlohmann::json::array({{{"commodityID", businessCode}, {"commodityNum", count}, {"unit", "01"}}})}};
}

int64_t expiryDayCount(int64_t expiredDate, platform::Date now) {
    // The expiry is the starting point, so a service with three days left gives -3.
    return platform::Calendar().daysBetween(platform::Date::fromMillis(expiredDate), now);
}

ExpiryState expiryStateOf(int64_t dayCount) {
    if (dayCount < -7) return ExpiryState::InUse;
    // Counts below -7 have already returned, so this catches only -7 to -1.
    if (dayCount < 0) return ExpiryState::AboutToExpire;
    return ExpiryState::Due;
}

bool isPaymentPageAllowed(const std::string& url) {
    const auto origin = TrustedOrigins::originOf(url);
    if (!origin) return false;
    // Plain http must match the own server's origin; being listed as a payment host does not lift
    // this condition.
    if (origin->scheme != "https" && !isOwnServer(url)) return false;
    return TrustedOrigins::isTrusted(url) || isPaymentHost(url);
}

}  // namespace quv::ServiceOrderRules
