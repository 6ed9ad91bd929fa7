#include "circles/PartnerCircleLinks.h"

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"
#include "study/CPModuleData.h"

namespace quv::PartnerCircleLinks {

namespace {

// The launch address with the leading pairs and the reply's encoded pairs.
std::optional<std::string> partnerLaunch(const std::string& leading, const nlohmann::json& reply) {
    if (!reply.is_object() || !canOpenPartnerApp()) return std::nullopt;
    const std::string launch = partnerAppLaunchURL();
    return launch + (launch.find('?') == std::string::npos ? "?" : "&") + leading + "&" +
           CPModuleData::getEncodeCpUrlSchemeParameterWithoutTokenByResponse(reply);
}

}  // namespace

std::string partnerAppLaunchURL() {
    return platform::Bundle::main().settingString(settings::kPartnerAppLaunchURL);
}

bool canOpenPartnerApp() {
    const std::string launch = partnerAppLaunchURL();
    return !launch.empty() && CPModuleData::isTokenReceiver(launch);
}

std::optional<std::string> circleLaunchAddress(const std::string& circleId, const nlohmann::json& reply) {
    return partnerLaunch("type=8&circleId=" + platform::text::percentEncodeUnreserved(circleId), reply);
}

std::optional<std::string> moreCirclesLaunchAddress(const nlohmann::json& reply) {
    return partnerLaunch("type=101&back=1", reply);
}

std::string circlePageAddress(const std::string& minisite) {
    return minisite + kCircleMessageSuffix;
}

std::string trustPromptAddress() {
    const std::string partner = DataConfig::getQojNetHostUrl();
    return partner.empty() ? std::string() : partner + kTrustPromptPage;
}

}  // namespace quv::PartnerCircleLinks
