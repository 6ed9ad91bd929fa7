#pragma once
// Static helpers: input validation, the device identifier and version,
// hexadecimal colour texts, user-default shortcuts and run-once guards.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Device.h"

namespace platform::ui {
struct Font;
enum class LineBreakMode;
}  // namespace platform::ui

namespace quv {

class TzStaticHelper {
public:
    // Whole-text matches: 1 to 20 digits; an e-mail address; an http(s) link
    // (compared in lower case, never an empty text).
    static bool isValidateTelNumber(std::string_view text);
    static bool isValidEmail(std::string_view text);
    static bool isValidateHttp(std::string_view text);
    // Nothing left after trimming white space (line breaks stay); nil is empty.
    static bool isEmpty(const std::optional<std::string>& text);

    // The device's vendor identifier, cached after the first non-blank read.
    static std::string getUDID();
    static std::string getAppVersion();
    // "#RRGGBB" (or any hexadecimal text, "0x" allowed) as a number; reading
    // stops at the first character that is not hexadecimal; 0 when nothing is read.
    static uint32_t stringToHex(std::string_view text);
    // Text measured in a font and line-break mode within a width (or a
    // height) and a limit of 9,999 points in the other direction.
    static double heightOfText(const std::string& text, const platform::ui::Font& font,
                               platform::ui::LineBreakMode mode, double width);
    static double widthOfText(const std::string& text, const platform::ui::Font& font, platform::ui::LineBreakMode mode,
                              double height);
    // Ends editing in the key window (the keyboard goes away).
    static void hideKeyboard();
    // The main screen's size in points, and its centre.
    static platform::ScreenSize winSize();
    static platform::ScreenSize screenCenter();
    // The standard user defaults' value for the key, and storing one (saved at once).
    static std::optional<nlohmann::json> userDefaultWithKey(const std::string& key);
    static void saveValue(const nlohmann::json& value, const std::string& key);

    // Runs the block when the previous call with this key lies more than
    // `seconds` back (or there was none); every call records now.
    static void invokeOnceOverWithKey(const std::string& key, int seconds, const std::function<void()>& block);
    // Runs the block once a day per key. The block gets a flag set to true;
    // clearing it keeps the day unrecorded, so the next call asks again.
    static void invokeEveryDayWithKey(const std::string& key, const std::function<void(bool&)>& block);
    static void clearInvokeOnceOverWithKey(const std::string& key);
    static constexpr const char* kInvokeOnceKeyPrefix = "com.tolvane.invokeOnceOverTimeWithSeconds_";
};

}  // namespace quv
