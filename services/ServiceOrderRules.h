#pragma once
// The rules of the service order screens as plain functions: what the
// learning-app order shows and sends, the renewal form's prices, months,
// expiry and order dictionary, the expiry states of the renewal list and
// the gate in front of the payment page. Nothing here keeps state or
// talks to the server; every function answers from its arguments (and,
// for the gate, the deployment's settings).
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "utilities/Fen.h"

namespace quv {
class ReqOpenCampusService;
class RoleModel;
}  // namespace quv

namespace quv::ServiceOrderRules {

// ---- Ordering a learning app's service ------------------------------------------------------

// What the school's service list and the opening form say when an order of
// a service (command 100012) timed out or ended without an answer:
// BussinessOrderLook::serviceUnknownResultText, naming a place of the edition.
// The same for opening or cancelling a family's service:
// ServiceChangeLook::unknownResultText, naming a place of the edition and role.

// The account's phone as the order screen shows it: a number of exactly 11
// characters as "<first three> **** <last four>", any other text unchanged.
std::string maskedAccountPhone(const std::string& phone);
// A typed number with every space removed when it is eleven digits
// starting with 1; nullopt otherwise (the code is then not asked for).
std::optional<std::string> orderablePhone(const std::string& typed);
// The order of a learning app's service (command 100012): the phone and
// code as given, no pupil and no class; no service code when it is empty.
std::shared_ptr<ReqOpenCampusService> learningAppOrder(const std::string& phone, const std::string& businessCode,
                                                       const std::string& authCode);

// ---- Sharing an ordered service --------------------------------------------------------------

// A number picked from the address book as the sharing form takes it: blanks
// and line breaks cut at both ends, then any run of the punctuation marks a
// number is written with ("+", "(", "-", "#", "＂", "（" and the like) at both
// ends, then every "-" left inside removed; inner spaces stay.
std::string phoneFilter(const std::string& number);

// ---- Renewal with online payment ------------------------------------------------------------

// The name of the order form's month row.
inline constexpr const char* kMonthRowName = "订购周期";
inline constexpr int64_t kMaxMonths = 12;
// The stepper's choices, "1月份" to "12月份".
std::vector<std::string> monthChoices();
// The month count of a stepper position: wraps at both ends, so the count
// is always 1 to 12.
int64_t monthsAtPosition(int64_t position);
// A monthly price as yuan per month to the fen, "5.50元/月"
// (utilities/MoneyText.h); nullopt where no price is known.
std::optional<std::string> monthlyPriceText(const std::optional<Fen>& price);
// The subtotal of `months` months (0 to 12) of a monthly price, counted in
// whole fen, "￥16.50": what the server charges for the order; nullopt
// where no price is known (nothing can be ordered at it).
std::optional<std::string> subtotalText(const std::optional<Fen>& price, int64_t months);
// The moment a renewal counts from: the running service's expiry when it
// lies after now, else now. `expiredDate` is read as milliseconds above
// 1.4e11, seconds below.
platform::Date renewalBase(bool running, int64_t expiredDate, platform::Date now);
// The new expiry after `months` whole calendar months from the base, as
// "yyyy-MM-dd" in the device's zone (a day the month lacks becomes its last).
std::string renewalExpiryText(bool running, int64_t expiredDate, int64_t months, platform::Date now);
// The bound phone as the form shows it: from 9 characters on, every
// occurrence of its 4th to 7th characters is replaced by "****".
std::string maskedBoundPhone(const std::string& phone);
// The order dictionary of a renewal (command 100921) of `months` months
// of the service `businessCode` for the role (an empty role gives empty
// texts and family 0).
nlohmann::json onlinePayOrder(const RoleModel* role, const std::string& businessCode, int64_t months);

// ---- Expiry states of the renewal list ------------------------------------------------------

enum class ExpiryState { InUse, AboutToExpire, Due };
// Whole days from the expiry (milliseconds since 1970) to `now` in the
// Gregorian calendar of the device's zone, positive once it has passed.
int64_t expiryDayCount(int64_t expiredDate, platform::Date now);
// Below -7 in use, -7 to -1 about to expire, 0 or more due.
ExpiryState expiryStateOf(int64_t dayCount);

// ---- The payment page -----------------------------------------------------------------------

// The deployment setting listing the payment service's hosts (addresses
// whose origins may serve the payment page besides the trusted origins).
inline constexpr const char* kPaymentHostsSetting = "PaymentPageHosts";
// Whether an order reply's address may open in the in-app browser: an
// https address, or http on the deployment's own server, whose origin is
// trusted or among the payment hosts. Any other address opens nothing.
bool isPaymentPageAllowed(const std::string& url);

}  // namespace quv::ServiceOrderRules
