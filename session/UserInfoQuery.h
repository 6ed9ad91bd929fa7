#pragma once
// The signed-in role's identity as a query ("CityId=...&UserId=...&RoleType=
// ...&Session=...&classId=...&schoolId=...&phone=...&stuNumber=..."), and the
// one place that joins it to an address. Every page opened with the user's
// identity gets it through appendToURL: the values are percent-encoded, and
// only an http or https address on a trusted origin (TrustedOrigins) gets
// the query at all, because it carries the session.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace quv::UserInfoQuery {

// The keys in their order.
inline constexpr const char* kKeys[] = {"CityId",  "UserId",   "RoleType", "Session",
                                        "classId", "schoolId", "phone",    "stuNumber"};
inline constexpr size_t kAllKeys = sizeof(kKeys) / sizeof(kKeys[0]);

// The current role's values of the leading `keys` keys, in order. A text
// that is missing (every text with nobody signed in, the session without a
// user, a role without student number) reads "(null)", a missing number 0;
// the area and the phone of a role are never missing (empty at most).
std::vector<std::pair<std::string, std::string>> parameters(size_t keys = kAllKeys);
// The query text of those parameters, every value percent-encoded.
std::string query(size_t keys = kAllKeys);
// The address with the query appended: after "&" when the address already
// holds "?", after "?" otherwise, with nothing in between when it already
// ends in "?" or "&"; before a fragment. An address that is not http(s) on a trusted origin
// comes back unchanged.
std::string appendToURL(const std::string& url, size_t keys = kAllKeys);

}  // namespace quv::UserInfoQuery
