#pragma once
// The entry of the market statistics library. The host calls onResume with
// its application delegate once it has launched and with each screen that
// comes into view, onPause with each screen that leaves, the onEvent family
// for named events (posted at once on the calling thread; kept when the post
// fails) and onRTEvent for events sent on a thread of their own.
//
// Every operation but getConfigParams does nothing unless the information
// list holds a non-empty "MOBILE_APPKEY". Nothing in the client calls it.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ApplicationDelegate;
class ViewController;
}  // namespace platform::ui

namespace quv {

class GxOnlineConfigureListener;

class MobileAgent {
public:
    MobileAgent() = delete;

    static void onEvent(const std::string& eventId);
    static void onEvent(const std::string& eventId, const std::string& label);
    static void onEvent(const std::string& eventId, const std::string& label, uint64_t count);
    static void onRTEvent(const std::string& eventId, const std::string& label);
    // A launch.
    static void onResume(const platform::ui::ApplicationDelegate& delegate);
    // A screen comes into view.
    static void onResume(const platform::ui::ViewController& screen);
    static void onPause(const platform::ui::ViewController& screen);
    // Lays the feedback panel over the key window (main thread only).
    static void openFeedbackDialog();
    // Fetches the online parameters on a thread of its own.
    static void updateOnlineConfig();
    // A stored online parameter, or nullopt.
    static std::optional<nlohmann::json> getConfigParams(const std::string& key);
    // The listener of updateOnlineConfig (not held).
    static void setUpdateOnlineConfigListen(std::weak_ptr<GxOnlineConfigureListener> listener);
    // Installs or removes the library's crash handler now, without changing
    // the stored setting that every onResume applies.
    static void setAutoListenCrash(bool listen);
    static void listenCrash();
};

}  // namespace quv
