#pragma once
// The least of the partner-circle screen that the circles tab of
// "QuvKesmar" shows as its one child: it asks the partner site for the
// role's circles (CircleRequestService) and keeps them; the interest-circle
// screens complete how they are shown.
#include <memory>
#include <vector>

#include "shell/base/BaseViewController.h"

namespace quv {

class QojCircle;
class RequestDelegate;

class VeltraCircleViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "VeltraCircleViewController";

    // Asks the partner site for the role's circles again.
    void getQojCircleList();
    const std::vector<std::shared_ptr<QojCircle>>& circles() const { return circles_; }

    void loadData() override;
    void createEvents() override;

private:
    std::shared_ptr<RequestDelegate> receiver_;
    std::vector<std::shared_ptr<QojCircle>> circles_;
};

}  // namespace quv
