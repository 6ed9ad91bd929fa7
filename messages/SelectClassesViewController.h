#pragma once
// The class picker. Its list comes with the messages feature; it hands its choice to its delegate.
// Opened by the route "RouterForSelectClassesViewController".
#include <any>
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class SelectClassesViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "SelectClassesViewController";
    // The picker's delegate as given (held weakly by the feature's type).
    std::any delegate;
    int64_t selectedClassesType = 0;
    bool isPublicNotice = false;
    // Held as given until the feature's own type exists.
    std::any selectedIdsDic;

    // Hands the chosen classes to the delegate (the feature fills it in).
    virtual void navigationControllerPushToTargetVC() {}
};

}  // namespace quv
