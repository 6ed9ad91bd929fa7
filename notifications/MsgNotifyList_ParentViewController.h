#pragma once
// A parent's notice list. Its rows come with the notifications feature.
// Opened by the route "RouterForMsgNotifyList_ParentViewController".
#include <any>
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class MsgNotifyList_ParentViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "MsgNotifyList_ParentViewController";
    // Held as given until the feature's own type exists.
    std::any info;
};

}  // namespace quv
