#pragma once
// Where the partner-circle tab sends a tapped circle, and what it hands over.
// App tokens go only to verified receivers and always percent-encoded:
//
// - the partner app is opened only at its launch address, the deployment
//   setting "PartnerAppLaunchURL" (an address of the partner app's own
//   scheme), and only when that scheme is another installed app's
//   (CPModuleData::isTokenReceiver); the launch query is built by the
//   learning apps' launch-address builder, every key and value encoded as a
//   query component;
// - an outside circle gets its token only on the outside circle service's
//   origin (CircleRequestService::outsideCircleAddressWithToken).
//
// The partner site's own pages (a circle's page, the trust prompt) get no
// token. Stateless.
#include <memory>
#include <optional>
#include <string>

namespace quv {

class CPAppGrantModel;

namespace settings {
// The partner app's launch address ("<its scheme>://<partner host>/<path>").
constexpr const char* kPartnerAppLaunchURL = "PartnerAppLaunchURL";
}  // namespace settings

namespace PartnerCircleLinks {

// The partner application's identifier, asked for its token.
constexpr const char* kPartnerAppId = "5f2d07e1-b6a3-4c58-9e01-c73b8d4a6e25";
// The partner site's page that asks the user to trust the partner app.
constexpr const char* kTrustPromptPage = "webviewH5/km/trust-prompt.html";
// What a circle's partner page gets appended.
constexpr const char* kCircleMessageSuffix = "&msgType=circle";

// The configured launch address; "" when none.
std::string partnerAppLaunchURL();
// Whether the partner app can be opened: its launch address is configured
// and belongs to another installed app.
bool canOpenPartnerApp();
// "<launch>?type=8&circleId=<id>&<the grant's query>", the token first
// among its pairs; nullopt when the partner app cannot be opened or there is
// no grant.
std::optional<std::string> circleLaunchAddress(const std::string& circleId,
                                               const std::shared_ptr<CPAppGrantModel>& grant);
// "<launch>?type=101&back=1&<the grant's query>"; nullopt as above.
std::optional<std::string> moreCirclesLaunchAddress(const std::shared_ptr<CPAppGrantModel>& grant);
// The circle's partner page with "&msgType=circle".
std::string circlePageAddress(const std::string& minisite);
// The trust prompt on the partner site; "" when the partner site is not configured.
std::string trustPromptAddress();

}  // namespace PartnerCircleLinks

}  // namespace quv
