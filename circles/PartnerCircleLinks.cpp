/*
 * Joins the addresses that a tap on a partner circle leads to. Both launch addresses go through
 * partnerLaunch, which gives one only with a grant and an app that can be opened; the page
 * addresses are plain joins and carry no grant.
 */
#include "circles/PartnerCircleLinks.h"

#include "data/DataConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"
#include "study/CPModuleData.h"

namespace quv::PartnerCircleLinks {

namespace {

// The launch address with the leading pairs and the grant's encoded pairs.
std::optional<std::string> partnerLaunch(const std::string& leading, const std::shared_ptr<CPAppGrantModel>& grant) {
    if (!grant || !canOpenPartnerApp()) return std::nullopt;
    const std::string launch = partnerAppLaunchURL();
    return launch + (launch.find('?') == std::string::npos ? "?" : "&") + leading + "&" + grant->query;
}

}  // namespace

std::string partnerAppLaunchURL() {
    return platform::Bundle::main().settingString(settings::kPartnerAppLaunchURL);
}

bool canOpenPartnerApp() {
    const std::string launch = partnerAppLaunchURL();
    return !launch.empty() && CPModuleData::isTokenReceiver(launch);
}

std::optional<std::string> circleLaunchAddress(const std::string& circleId,
                                               const std::shared_ptr<CPAppGrantModel>& grant) {
    // Encoding keeps the id one value: "a&b" goes out as "a%26b" and cannot start a new pair.
    return partnerLaunch("type=8&circleId=" + platform::text::percentEncodeUnreserved(circleId), grant);
}

std::optional<std::string> moreCirclesLaunchAddress(const std::shared_ptr<CPAppGrantModel>& grant) {
    return partnerLaunch("type=101&back=1", grant);
}

std::string circlePageAddress(const std::string& minisite) {
    return minisite + kCircleMessageSuffix;
}

std::string trustPromptAddress() {
    const std::string partner = DataConfig::getQojNetHostUrl();
    return partner.empty() ? std::string() : partner + kTrustPromptPage;
}

}  // namespace quv::PartnerCircleLinks
