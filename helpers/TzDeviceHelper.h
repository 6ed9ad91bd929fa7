#pragma once
// The application's version, build and identifier, the device's model name
// and data network, and pausing and resuming timers.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Timer;
}
namespace platform::ui {
class Window;
}

namespace quv {

class TzDeviceHelper {
public:
    static std::string appVersion();  // "CFBundleShortVersionString"
    static std::string build();       // "CFBundleVersion"
    // "v2.3", or "v2.3(104)" when the build differs from the version.
    static std::string versionBuild();
    static std::string appId();
    static std::string sysVersion();
    // The model name of the hardware machine identifier; an unknown identifier as it is.
    static std::string deviceType();
    static std::string deviceTypeFor(const std::string& machine);
    // "2G", "3G", "4G", "Wifi" or "无" for the data network the device uses.
    static std::string networkType();
    static std::string networkTypeForCode(int code);
    // Whether the device is registered for remote notifications; this client
    // registers for none, so the answer is no unless the device says otherwise.
    static bool isRegisteredForRemoteNotifications();
};

// The same application facts with the older, shorter model table.
namespace UIApplicationAppInfo {
std::string appVersion();
std::string build();
std::string versionBuild();
std::string appId();
std::string sysVersion();
std::string deviceType();
std::string deviceTypeFor(const std::string& machine);
constexpr int64_t kMainWindowTag = 88888;
constexpr int64_t kLoginWindowTag = 77777;
// The first window tagged 88888 (77777 for the sign-in window), else the key window.
std::shared_ptr<platform::ui::Window> mainWindow();
std::shared_ptr<platform::ui::Window> loginWindow();
}  // namespace UIApplicationAppInfo

namespace NSTimerAddition {
// The fire date in the distant future (paused), in the past (fires at the
// next pass) or the given seconds from now.
void pauseTimer(platform::Timer& timer);
void resumeTimer(platform::Timer& timer);
void resumeTimerAfterTimeInterval(platform::Timer& timer, double seconds);
}  // namespace NSTimerAddition

}  // namespace quv
