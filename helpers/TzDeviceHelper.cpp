/*
 * Answers questions about the app and device by reading the platform's main bundle and current
 * device, then mapping raw values to display text. UIApplicationAppInfo forwards its version,
 * identifier and system calls to TzDeviceHelper but looks models up in its own tablet table, so
 * the two can name one device differently. The NSTimerAddition functions stand apart and work
 * purely by moving a timer's fire date.
 */
#include "helpers/TzDeviceHelper.h"

#include <utility>

#include "platform/devices/RemoteNotifications.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"

namespace quv {
namespace {

using ModelTable = std::initializer_list<std::pair<const char*, const char*>>;

// Rows both tables share: phones, music players and the simulator.
constexpr ModelTable kCommonRows = {
    {"iPhone1,1", "iPhone 2G"},
    {"iPhone1,2", "iPhone 3G"},
    {"iPhone2,1", "iPhone 3GS"},
    {"iPhone3,1", "iPhone 4"},
    {"iPhone3,2", "iPhone 4"},
    {"iPhone3,3", "iPhone 4 (CDMA)"},
    {"iPhone4,1", "iPhone 4S"},
    {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
    {"iPhone5,3", "iPhone 5c (GSM+CDMA)"},
    {"iPhone5,4", "iPhone 5c (UK+Europe+Asis+China)"},
    {"iPhone6,1", "iPhone 5s (GSM+CDMA)"},
    {"iPhone6,2", "iPhone 5s (UK+Europe+Asis+China)"},
    {"iPhone7,1", "iPhone 6"},
    {"iPhone7,2", "iPhone 6 Plus"},
    {"iPhone8,1", "iPhone 6s"},
    {"iPhone8,2", "iPhone 6s Plus"},
    {"iPod1,1", "iPod Touch (1 Gen)"},
    {"iPod2,1", "iPod Touch (2 Gen)"},
    {"iPod3,1", "iPod Touch (3 Gen)"},
    {"iPod4,1", "iPod Touch (4 Gen)"},
    {"iPod5,1", "iPod Touch (5 Gen)"},
    {"i386", "Simulator"},
    {"x86_64", "Simulator"},
};

// Tablet and Apple TV rows for TzDeviceHelper only. It has no "iPad1,1" row, so that identifier
// comes back unchanged here, while the other table turns it into "iPad".
constexpr ModelTable kDeviceHelperTablets = {
    {"iPad2,1", "iPad 2 (WiFi)"},          {"iPad2,2", "iPad 2 (GSM)"},
    {"iPad2,3", "iPad 2 (CDMA)"},          {"iPad2,4", "iPad 2 (WiFi)"},
    {"iPad2,5", "iPad Mini (WiFi)"},       {"iPad2,6", "iPad Mini (GSM)"},
    {"iPad2,7", "iPad Mini (GSM+CDMA)"},   {"iPad3,1", "iPad 3 (WiFi)"},
    {"iPad3,2", "iPad 3 (GSM+CDMA)"},      {"iPad3,3", "iPad 3 (GSM)"},
    {"iPad3,4", "iPad 4 (WiFi)"},          {"iPad3,5", "iPad 4 (GSM)"},
    {"iPad3,6", "iPad 4 (GSM+CDMA)"},      {"iPad4,1", "iPad Air (WiFi)"},
    {"iPad4,2", "iPad Air (Cellular)"},    {"iPad4,3", "iPad Air"},
    {"iPad4,4", "iPad Mini 2G (WiFi)"},    {"iPad4,5", "iPad Mini 2G (Cellular)"},
    {"iPad4,6", "iPad Mini 2G"},           {"iPad4,7", "iPad Mini 3 (WiFi)"},
    {"iPad4,8", "iPad Mini 3 (Cellular)"}, {"iPad4,9", "iPad Mini 3 (China)"},
    {"iPad5,3", "iPad Air 2 (WiFi)"},      {"iPad5,4", "iPad Air 2 (Cellular)"},
    {"AppleTV2,1", "Apple TV 2G"},         {"AppleTV3,1", "Apple TV 3"},
    {"AppleTV3,2", "Apple TV 3 (2013)"},
};

// Tablet rows for UIApplicationAppInfo only, ending at "iPad3,6". "iPad2,2" reads "iPad 2" here
// but "iPad 2 (GSM)" in the table above, so an edit to one table does not carry over to the other.
constexpr ModelTable kAppInfoTablets = {
    {"iPad1,1", "iPad"},
    {"iPad1,2", "iPad 3G"},
    {"iPad2,1", "iPad 2 (WiFi)"},
    {"iPad2,2", "iPad 2"},
    {"iPad2,3", "iPad 2 (CDMA)"},
    {"iPad2,4", "iPad 2"},
    {"iPad2,5", "iPad Mini (WiFi)"},
    {"iPad2,6", "iPad Mini"},
    {"iPad2,7", "iPad Mini (GSM+CDMA)"},
    {"iPad3,1", "iPad 3 (WiFi)"},
    {"iPad3,2", "iPad 3 (GSM+CDMA)"},
    {"iPad3,3", "iPad 3"},
    {"iPad3,4", "iPad 4 (WiFi)"},
    {"iPad3,5", "iPad 4"},
    {"iPad3,6", "iPad 4 (GSM+CDMA)"},
};

// Exact, case-sensitive search, shared rows first, so a tablet row can't override an identifier
// already in kCommonRows. With no match the identifier itself is returned, so a new model shows as
// its raw text until a row is added.
std::string lookUp(const std::string& machine, ModelTable tablets) {
    for (const ModelTable& table : {kCommonRows, tablets}) {
        for (const auto& [id, name] : table) {
            if (machine == id) return name;
        }
    }
    return machine;
}

// The two are compared as text, not as numbers: "2.3" with build "2.3" gives "v2.3", but with
// build "2.3.0" it gives "v2.3(2.3.0)".
std::string versionBuildOf(const std::string& version, const std::string& build) {
    std::string text = "v" + version;
    if (version != build) text += "(" + build + ")";
    return text;
}

}  // namespace

std::string TzDeviceHelper::appVersion() {
    return platform::Bundle::main().shortVersion();
}
std::string TzDeviceHelper::build() {
    return platform::Bundle::main().version();
}
std::string TzDeviceHelper::versionBuild() {
    return versionBuildOf(appVersion(), build());
}
std::string TzDeviceHelper::appId() {
    return platform::Bundle::main().identifier();
}
std::string TzDeviceHelper::sysVersion() {
    return platform::Device::current()->systemVersion();
}
std::string TzDeviceHelper::deviceType() {
    return deviceTypeFor(platform::Device::current()->machineIdentifier());
}
std::string TzDeviceHelper::deviceTypeFor(const std::string& machine) {
    return lookUp(machine, kDeviceHelperTablets);
}

// Codes 3 and 4 share one label. Zero, negative and higher codes fall to the default, so the
// result is never empty.
std::string TzDeviceHelper::networkTypeForCode(int code) {
    switch (code) {
        case 1:
            return "2G";
        case 2:
            return "3G";
        case 3:
        case 4:
            return "4G";
        case 5:
            return "Wifi";
        default:
            return "无";
    }
}

std::string TzDeviceHelper::networkType() {
    return networkTypeForCode(platform::Device::current()->dataNetworkType());
}

bool TzDeviceHelper::isRegisteredForRemoteNotifications() {
    return platform::RemoteNotifications::isRegistered();
}

namespace UIApplicationAppInfo {
std::string appVersion() {
    return TzDeviceHelper::appVersion();
}
std::string build() {
    return TzDeviceHelper::build();
}
std::string versionBuild() {
    return TzDeviceHelper::versionBuild();
}
std::string appId() {
    return TzDeviceHelper::appId();
}
std::string sysVersion() {
    return TzDeviceHelper::sysVersion();
}
std::string deviceType() {
    // The unqualified call finds the deviceTypeFor of this namespace, and with it kAppInfoTablets.
    // Forwarding to TzDeviceHelper, as the functions above do, would change the names of some
    // tablets.
    return deviceTypeFor(platform::Device::current()->machineIdentifier());
}
std::string deviceTypeFor(const std::string& machine) {
    return lookUp(machine, kAppInfoTablets);
}
}  // namespace UIApplicationAppInfo

namespace NSTimerAddition {
// The timer is not invalidated, only postponed, which is why setting a nearer date later can
// resume it.
void pauseTimer(platform::Timer& timer) {
    timer.setFireDate(platform::Timer::distantFuture());
}
void resumeTimer(platform::Timer& timer) {
    timer.setFireDate(platform::Date::distantPast().timePoint());
}
// Counts from the moment of this call; the time that was left when the timer was paused is not
// remembered. Zero seconds makes it due at once.
void resumeTimerAfterTimeInterval(platform::Timer& timer, double seconds) {
    timer.setFireDate(platform::Date::now().addingSeconds(seconds).timePoint());
}
}  // namespace NSTimerAddition

}  // namespace quv
