#pragma once
// The desk tab's root screen. The desk's content comes with the desk feature.
#include "shell/TabRootViewController.h"

namespace quv {

class DeskMainViewController : public TabRootViewController {
public:
    static constexpr const char* kClassName = "DeskMainViewController";
};

}  // namespace quv
