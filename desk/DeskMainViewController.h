#pragma once
// The desk tab's root screen. The desk's content comes with the desk feature.
#include "shell/TabRootViewController.h"

namespace quv {

class DeskMainViewController : public TabRootViewController {
public:
    static constexpr const char* kClassName = "DeskMainViewController";

    // The number of weeks of the term, as the term-setting screen hands it
    // back.
    double totalWeek() const { return totalWeek_; }
    virtual void setTotalWeek(double weeks) { totalWeek_ = weeks; }

private:
    double totalWeek_ = 0;
};

}  // namespace quv
