#pragma once
// The messages tab's root screen. Its rows come with the messages feature.
#include "shell/TabRootViewController.h"

namespace quv {

class MessageMainViewController : public TabRootViewController {
public:
    static constexpr const char* kClassName = "MessageMainViewController";
};

}  // namespace quv
