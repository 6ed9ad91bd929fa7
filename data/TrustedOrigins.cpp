/*
 * Decides whether an address belongs to an accepted origin by reducing it, and each configured
 * address, to scheme, host and port with originOf. isTrusted gathers the accepted origins afresh
 * on each call and looks for an exact match.
 */
#include "data/TrustedOrigins.h"

#include <nlohmann/json.hpp>

#include <set>

#include "data/DataConfig.h"
#include "data/Edition.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"

namespace quv::TrustedOrigins {

std::optional<Origin> originOf(const std::string& url) {
    static const platform::Regex pattern = platform::Regex::compile(
        "^([A-Za-z]+)://([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{1,5}))?(?:[/?#][^\\s\\\\]*)?$");
    auto match = pattern.firstMatch(url);
    if (!match || match->groups.size() < 4) return std::nullopt;
    Origin origin;
    origin.scheme = platform::text::toLower(match->groups[1].text);
    origin.host = platform::text::toLower(match->groups[2].text);
    if (origin.scheme != "http" && origin.scheme != "https") return std::nullopt;
    if (match->groups[3].matched) {
        // At most five digits reach stoi, so it cannot overflow; 99999 gets this far and fails the
        // range check below.
        origin.port = std::stoi(match->groups[3].text);
    } else {
        origin.port = origin.scheme == "https" ? 443 : 80;
    }
    if (origin.port < 1 || origin.port > 65535) return std::nullopt;
    return origin;
}

bool isTrusted(const std::string& url) {
    auto origin = originOf(url);
    if (!origin) return false;
    std::set<Origin> trusted;
    const nlohmann::json setting = platform::Bundle::main().setting(kSettingKey);
    // An array replaces the editions' servers altogether, even when it is empty; entries that are
    // not strings or do not parse are skipped.
    if (setting.is_array()) {
        for (const auto& entry : setting) {
            if (!entry.is_string()) continue;
            if (auto o = originOf(entry.get<std::string>())) trusted.insert(*o);
        }
    } else {
        for (const char* edition :
             {edition::kTarsel, edition::kKesmar, edition::kPennarollForKm, edition::kOrvin, edition::kLunvar,
              edition::kPomra, edition::kSorvik, edition::kWendaro, edition::kWendaroProvince}) {
            if (auto server = originOf(DataConfig::GET_BASE_URL_With_TargetName(edition))) trusted.insert(*server);
        }
    }
    // The test or local server stands in for the deployment's own.
    if (auto local = platform::Bundle::serverOverride()) {
        if (auto o = originOf(*local)) trusted.insert(*o);
    }
    return trusted.count(*origin) > 0;
}

}  // namespace quv::TrustedOrigins
