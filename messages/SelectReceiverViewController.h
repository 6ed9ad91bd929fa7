#pragma once
// The receiver picker. Its list comes with the messages feature.
// Opened by the route "RouterForSelectReceiverViewController".
#include <any>
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class SelectReceiverViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "SelectReceiverViewController";
    int64_t contactType = 0;
    // Held as given until the feature's own type exists.
    std::any parentsModelArray;
    // Held as given until the feature's own type exists.
    std::any groupArray;
    // Held as given until the feature's own type exists.
    std::any classInfoArray;
    int64_t conteactSendType = 0;
};

}  // namespace quv
