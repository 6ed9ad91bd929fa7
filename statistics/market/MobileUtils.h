#pragma once
// The market statistics library's facts about the application and the
// device, and its four utility functions: the percent encoding of record
// values, JSON reading and writing, and the tagged console function.
//
// The library stands alone: it uses the platform and nothing of the rest of
// the client. Facts are read anew at every call; a fact that cannot be read
// is an empty text unless said otherwise.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quv {

class MobileUtils {
public:
    MobileUtils() = delete;

    static int64_t getPID() { return 2; }
    static std::string getPV() { return "1.0.0"; }
    static std::string getSV() { return "1.3.1"; }
    // "MOBILE_APPKEY" of the information list; nullopt when missing or not a
    // text (the library then stays silent). Every read is written to the console.
    static std::optional<std::string> getAppKey();
    // "MOBILE_CHANNEL", or "appstore" when missing or empty.
    static std::string getChannel();
    static std::string getPackageName();
    static std::string getVersionName();
    // The bundle version without its full stops ("2.3.1" gives "231").
    static std::string getVersionCode();
    // The device's stable identifier (40 hexadecimal digits).
    static std::string getDeviceID();
    // The hardware address of the interface "en0", "AA:BB:CC:DD:EE:FF";
    // empty when it has none of six bytes.
    static std::string getMacAddress();
    static std::string getIMSI() { return "unknown"; }
    static std::string getDeviceDetail();
    static std::string getManufacturer() { return "Apple"; }
    // "IOS" followed by the system version.
    static std::string getPhoneOS();
    // The screen in pixels (points times the scale, cut to whole numbers).
    static int64_t getScreenWidth();
    static int64_t getScreenHeight();
    // Width and height run together ("%d%d").
    static std::string getScreen();
    // Dots per inch by screen size and scale; 0 for sizes not in the table.
    static int64_t getScreenDensity();
    static std::string getCarrierName();
    static std::string getCountryCode();
    // The first entry of "AppleLanguages" in the user defaults, else the
    // device's preferred language.
    static std::string getLanguageCode();
    // "wifi", "3g" or "" by the network monitor of the configured server.
    static std::string getNetworkInfo();
    static bool isWiFi();
    static bool is3G();
    // A new session id: 16 lower-case hexadecimal digits.
    static std::string getSessionID();
    // The client id: 18 lower-case hexadecimal digits.
    static std::string getCid();
    // 32 upper-case hexadecimal digits of the MD5 of the text's bytes.
    static std::string MD5(const std::string& text);
};

// Percent encoding in which only letters, digits, "-", ".", "_" and "~"
// stay as they are; every other byte is escaped.
std::string urlEncode(const std::string& text);
// The JSON value of the text; nullopt when it is empty, is not JSON, nests
// too deep, or the system version is below 5.
std::optional<nlohmann::ordered_json> jsonObjectFromText(const std::string& text);
// The value as pretty-printed JSON text; nullopt when it cannot be written
// (texts that are not UTF-8) or the system version is below 5.
std::optional<std::string> jsonTextFromObject(const nlohmann::ordered_json& object);
// Writes "Gx_log:" and the text to the console.
void statisticsLog(const std::string& text);

}  // namespace quv
