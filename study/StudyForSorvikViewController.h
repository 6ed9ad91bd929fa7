#pragma once
// The study tab's root screen. The learning apps come with the study feature.
#include "shell/TabRootViewController.h"

namespace quv {

class StudyForSorvikViewController : public TabRootViewController {
public:
    static constexpr const char* kClassName = "StudyForSorvikViewController";
};

}  // namespace quv
