#pragma once
// The school notice form. The form comes with the notifications feature.
// Opened by the route "RouterForSendNotifyViewController".
#include <any>
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class SendNotifyViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "SendNotifyViewController";
    // Held as given until the feature's own type exists.
    std::any personModelArray;
};

}  // namespace quv
