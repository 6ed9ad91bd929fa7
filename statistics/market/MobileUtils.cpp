#include "statistics/market/MobileUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Nesting.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

namespace quv {
namespace {

using nlohmann::ordered_json;

// The whole-number value of the system version ("9.3.5" gives 9).
int64_t systemMajorVersion() {
    const std::string version = platform::Device::current()->systemVersion();
    size_t digits = 0;
    while (digits < version.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(version[digits]))) ++digits;
    return digits == 0 ? 0 : std::stoll(version.substr(0, digits));
}

std::string marketInfoText(const char* key) {
    return platform::Bundle::main().infoString(key);
}

}  // namespace

std::optional<std::string> MobileUtils::getAppKey() {
    nlohmann::json value = platform::Bundle::main().infoValue("MOBILE_APPKEY");
    std::optional<std::string> key;
    if (value.is_string()) key = value.get<std::string>();
    statisticsLog("appKey=" + key.value_or("(null)"));
    return key;
}

std::string MobileUtils::getChannel() {
    std::string channel = marketInfoText("MOBILE_CHANNEL");
    return channel.empty() ? "appstore" : channel;
}

std::string MobileUtils::getPackageName() {
    return platform::Bundle::main().identifier();
}

std::string MobileUtils::getVersionName() {
    return platform::Bundle::main().version();
}

std::string MobileUtils::getVersionCode() {
    std::string code = getVersionName();
    std::erase(code, '.');
    return code;
}

std::string MobileUtils::getDeviceID() {
    return platform::Device::current()->deviceIdentifier();
}

std::string MobileUtils::getMacAddress() {
    for (const auto& address : platform::Device::current()->interfaceAddresses()) {
        if (address.name != "en0" || address.family != platform::InterfaceAddress::Family::Link) continue;
        if (address.linkAddress.size() < 6) return "";
        const auto* b = reinterpret_cast<const unsigned char*>(address.linkAddress.data());
        char text[18];
        std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", b[0], b[1], b[2], b[3], b[4], b[5]);
        return platform::text::toUpper(text);
    }
    return "";
}

std::string MobileUtils::getDeviceDetail() {
    return platform::Device::current()->model();
}

std::string MobileUtils::getPhoneOS() {
    return "IOS" + platform::Device::current()->systemVersion();
}

int64_t MobileUtils::getScreenWidth() {
    auto device = platform::Device::current();
    return static_cast<int64_t>(device->screenSize().width * device->screenScale());
}

int64_t MobileUtils::getScreenHeight() {
    auto device = platform::Device::current();
    return static_cast<int64_t>(device->screenSize().height * device->screenScale());
}

std::string MobileUtils::getScreen() {
    return std::to_string(static_cast<int>(getScreenWidth())) + std::to_string(static_cast<int>(getScreenHeight()));
}

int64_t MobileUtils::getScreenDensity() {
    auto device = platform::Device::current();
    const platform::ScreenSize size = device->screenSize();
    const double scale = device->screenScale();
    if (size == platform::ScreenSize{320, 480}) return scale == 1 ? 163 : scale == 2 ? 326 : 0;
    if (size == platform::ScreenSize{320, 568}) return 326;
    if (size == platform::ScreenSize{768, 1024}) {
        if (scale == 1) return device->model().find("mini") != std::string::npos ? 163 : 132;
        return scale == 2 ? 264 : 0;
    }
    return 0;
}

std::string MobileUtils::getCarrierName() {
    return platform::Device::current()->carrierName();
}

std::string MobileUtils::getCountryCode() {
    return platform::Device::current()->carrierCountryCode();
}

std::string MobileUtils::getLanguageCode() {
    if (auto languages = platform::UserDefaults::standard()->arrayForKey("AppleLanguages");
        languages && !languages->empty() && languages->front().is_string()) {
        return languages->front().get<std::string>();
    }
    return platform::Device::current()->preferredLanguage();
}

std::string MobileUtils::getNetworkInfo() {
    if (isWiFi()) return "wifi";
    if (is3G()) return "3g";
    return "";
}

bool MobileUtils::isWiFi() {
    return platform::NetworkMonitor::shared()->current() == platform::NetworkMonitor::kReachableViaWiFi;
}

bool MobileUtils::is3G() {
    return platform::NetworkMonitor::shared()->current() == platform::NetworkMonitor::kReachableViaMobileData;
}

std::string MobileUtils::getSessionID() {
    const int64_t seconds = platform::Clock::nowMillis() / 1000;
    std::mt19937 random(static_cast<uint32_t>(seconds));
    std::string text = std::to_string(seconds * 1000);
    if (auto key = getAppKey()) text += *key;
    text += getDeviceID();
    text += getMacAddress();
    text += std::to_string(std::uniform_int_distribution<long>(0, 99)(random));
    return platform::text::toLower(MD5(text).substr(8, 16));
}

std::string MobileUtils::getCid() {
    std::string source;
    for (const std::string& candidate : {getDeviceID(), getMacAddress(), getIMSI(), getDeviceDetail()}) {
        if (!candidate.empty()) {
            source = candidate;
            break;
        }
    }
    return platform::text::toLower(MD5(source).substr(7, 18));
}

std::string MobileUtils::MD5(const std::string& text) {
    return platform::digest::md5Hex(text, true);
}

std::string urlEncode(const std::string& text) {
    return platform::text::percentEncodeUnreserved(text);
}

std::optional<ordered_json> jsonObjectFromText(const std::string& text) {
    if (text.empty() || systemMajorVersion() < 5) return std::nullopt;
    if (!platform::nesting::jsonWithinLimit(text)) return std::nullopt;
    ordered_json value = ordered_json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<std::string> jsonTextFromObject(const ordered_json& object) {
    if (systemMajorVersion() < 5) return std::nullopt;
    try {
        return object.dump(2);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void statisticsLog(const std::string& text) {
    platform::console::log("Gx_log:" + text);
}

}  // namespace quv
