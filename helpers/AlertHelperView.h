#pragma once
// Whether the device takes remote notifications, with a one-time hint on
// how to switch them on.
#include <string>

#include "platform/ui/View.h"

namespace quv {

class AlertHelperView : public platform::ui::View {
public:
    // The standard defaults' flag that asks for the hint once.
    static constexpr const char* kHintKey = "isNotFirstOpenAppForNotity";
    static constexpr const char* kHintMessage =
        "为了显示通知，您需要在【系统设置】->【通知】->【包括】中启用通知才能接收到相应的通知。";

    // True when the device is registered for remote notifications. When it
    // is not: the hint alert (titled with the edition's brand) shows if the
    // flag is set, the flag is cleared, and the answer is false.
    static bool showNotNotifyAlerView();
    // The hint's title for the running edition: its brand (BrandLook).
    static std::string brandTitle();
};

}  // namespace quv
