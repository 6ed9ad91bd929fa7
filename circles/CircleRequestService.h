#pragma once
// The two circle requests of the older request road, each carrying the
// signed-in role's identity to a configured host only:
//
// - the partner learning site's circle list: a GET of the partner site's
//   page "circle/myCircleListQuvPro.do" (the home data's web address 97,
//   under the deployment setting "PartnerShareHostURL") with "roleScope",
//   "cityCode", "quvId" and "grades" of the signed-in role (none when nobody
//   is signed in); the reply's "myCircleList" as circles of type 5;
// - the outside circle service: a JSON POST to the page "api/access/quvCycle.do"
//   under the deployment setting "OutsideCircleServiceURL" with the role's
//   "area", "userId", "userType", "province" and "gradeBank"; a reply with
//   circles replaces the stored outside covers (type 4), and the newest
//   three stored ones are handed on.
//
// An outside circle's page gets the user's app token only on the outside
// service's origin (its host and port, over https or the setting's own
// scheme): outsideCircleAddressWithToken.
//
// A host that is not configured sends nothing; the road itself sends only
// http and https and follows no redirect. Results reach the delegate's
// method named by the caller (nothing at all when it has none of that name),
// failures the failure block, on the main thread. Process-wide; one shared
// instance.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseRequest.h"

namespace quv {

class QojCircle;

namespace settings {
// The outside circle service's address, with a trailing slash.
constexpr const char* kOutsideCircleServiceURL = "OutsideCircleServiceURL";
}  // namespace settings

class CircleRequestService : public BaseRequest {
public:
    static constexpr const char* kPartnerCirclePage = "circle/myCircleListQuvPro.do";
    static constexpr const char* kOutsideCirclePage = "api/access/quvCycle.do";
    // The outside circles handed on: the newest three stored.
    static constexpr int64_t kOutsideCircleLimit = 3;

    static std::shared_ptr<CircleRequestService> sharedCircleRequestService();
    CircleRequestService() = default;
    CircleRequestService(const CircleRequestService&) = delete;
    CircleRequestService& operator=(const CircleRequestService&) = delete;

    using Circles = std::vector<std::shared_ptr<QojCircle>>;
    using CirclesBlock = std::function<void(const Circles& circles)>;

    // The two lists for a screen: the circles of each reply handed to
    // `success` (through the delegate requests below). While the network-
    // state monitor knows there is no network, nothing is sent and `failure`
    // hears "当前网络不可用" with -99 on the main queue.
    void requestPartnerCircles(CirclesBlock success, Failure failure);
    void requestOutsideCircles(CirclesBlock success, Failure failure);

    // The delegate's method receives the circles as a JSON list of their dictionaries.
    void requestQojCircleWithDelegate(const Delegate& delegate, const std::string& successCallbackName,
                                      Failure failure);
    void requestGrownUpCircleWithDelegate(const Delegate& delegate, const std::string& successCallbackName,
                                          Failure failure);
    // The stored outside circles, newest first, at most n (all for 0 or less).
    std::vector<std::shared_ptr<QojCircle>> getLocalGrownUpCircleListWithPageSize(int64_t pageSize);
    // One built-in sample circle.
    static std::vector<std::shared_ptr<QojCircle>> getDefaultCircle();

    // The circles of a delegate's list (the dictionaries handed to its
    // method); entries that do not read are left out.
    static std::vector<std::shared_ptr<QojCircle>> circlesOfList(const nlohmann::json& list);
    // Whether the address lies on the outside circle service's origin: its
    // host and port, over https or the scheme the setting names.
    static bool isOutsideCircleAddress(const std::string& url);
    // The address with "token" added as an encoded query value (after "&"
    // when it has a query, else "?"); nullopt off that origin.
    static std::optional<std::string> outsideCircleAddressWithToken(const std::string& url, const std::string& token);

    // The configured addresses; empty when not configured.
    static std::string partnerCircleListUrl();
    static std::string outsideCircleUrl();
};

}  // namespace quv
