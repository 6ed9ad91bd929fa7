#include "session/LoginReqService.h"

#include <nlohmann/json.hpp>

#include <set>
#include <tuple>

#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"

namespace quv {

namespace {

struct Origin {
    std::string scheme;
    std::string host;
    int port = 0;
    friend bool operator<(const Origin& a, const Origin& b) {
        return std::tie(a.scheme, a.host, a.port) < std::tie(b.scheme, b.host, b.port);
    }
};

// Scheme, host and port of an absolute http(s) address; nullopt for
// anything else, an address with a user part included.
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
        origin.port = std::stoi(match->groups[3].text);
    } else {
        origin.port = origin.scheme == "https" ? 443 : 80;
    }
    if (origin.port < 1 || origin.port > 65535) return std::nullopt;
    return origin;
}

}  // namespace

std::shared_ptr<LoginReqService> LoginReqService::sharedLoginReqService() {
    static platform::SharedSlot<LoginReqService> slot;
    return slot.get();
}

bool LoginReqService::isOwnServerAddress(const std::string& url) {
    auto origin = originOf(url);
    if (!origin) return false;
    std::set<Origin> own;
    for (const char* edition :
         {edition::kTarsel, edition::kKesmar, edition::kPennarollForKm, edition::kOrvin, edition::kLunvar,
          edition::kPomra, edition::kSorvik, edition::kWendaro, edition::kWendaroProvince}) {
        if (auto server = originOf(DataConfig::GET_BASE_URL_With_TargetName(edition))) own.insert(*server);
    }
    return own.count(*origin) > 0;
}

void LoginReqService::requestForPcLoginWithUrl(const std::string& url, const Delegate& delegate,
                                               const std::string& successCallbackName, Failure failure) {
    ExecuteCallback(
        successCallbackName, delegate,
        [this, url, delegate, failure](const std::optional<std::string>& selector) {
            if (url.empty() || !isOwnServerAddress(url)) {
                if (failure) failure(kNoUrlText, kNoUrlCode);
                return;
            }
            getObjectWithcontentType(
                contentFlags::kHtmlTypes, url, nlohmann::json::object(), delegate,
                [delegate, selector](const nlohmann::json& reply) {
                    if (selector && delegate) delegate->performSelector(*selector, reply);
                },
                [failure](const std::string& text, int64_t code) {
                    if (failure) failure(text, code);
                });
        },
        failure);
}

void LoginReqService::requestFor3rdAuthWithAppId(const std::optional<std::string>& appId, const Delegate& delegate,
                                                 const std::string& successCallbackName, Failure failure) {
    ExecuteCallback(
        successCallbackName, delegate,
        [this, appId, delegate, failure](const std::optional<std::string>& selector) {
            nlohmann::json params = {{"id", appId.value_or(std::string())}};
            NetworkHelper::insertUserInfoToDictionary(params, kThirdPartyAuthCmd);
            std::string url = DataConfig::GET_BASE_URL() + DataConfig::GET_BASE_PATH() + "/modules";
            getObjectWithcontentType(
                contentFlags::kDefault, url, params, delegate,
                [delegate, selector](const nlohmann::json& reply) {
                    if (selector && delegate) delegate->performSelector(*selector, reply);
                },
                [failure](const std::string& text, int64_t code) {
                    if (failure) failure(text, code);
                });
        },
        failure);
}

}  // namespace quv
