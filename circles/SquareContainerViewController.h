#pragma once
// The least of the circle square screen that the circle feeds need: the
// feed it shows now (currentVC) and the count of people who posted today in
// its header ("今天有%ld+位老师、家长发表话题", the number in the theme
// colour). The interest-circle screens complete it.
#include <cstdint>
#include <memory>

#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Label;
}

namespace quv {

class CircleModel;

class SquareContainerViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "SquareContainerViewController";
    static constexpr const char* kOnlineFormat = "今天有%ld+位老师、家长发表话题";

    std::shared_ptr<CircleModel> circleModel;
    std::weak_ptr<BaseViewController> currentVC;
    int64_t onlineUserCount() const { return onlineUserCount_; }
    void setOnlineUserCount(int64_t count);
    std::shared_ptr<platform::ui::Label> onlineLabel() const { return onlineLabel_; }

    void createFields() override;
    void createViews() override;

private:
    int64_t onlineUserCount_ = 0;
    std::shared_ptr<platform::ui::Label> onlineLabel_;
};

}  // namespace quv
