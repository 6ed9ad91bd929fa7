#pragma once
// The received and sent group messages in one container: the received SMS
// page for every role, the sent one for teachers with the two segments
// ("已收短信", "已发短信") as the bar's title, which take no touch while a
// page switch runs, and the plus that leads, through the login and app-lock
// gates, to the sending form (the group-message composer in one edition).
// Parents and students see "老师说" and the received page alone. Main thread.
#include <memory>

#include "shell/ContainerViewController.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class SegmentedControl;
}

namespace quv {

class NbButton;
class SMSListViewController;

class MessageViewControllerContainer : public ContainerViewController {
public:
    static constexpr const char* kClassName = "MessageViewControllerContainer";
    static constexpr const char* kParentTitle = "老师说";
    static constexpr int64_t kPlusItem = 9;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<SMSListViewController> leftListViewController() const { return left_; }
    std::shared_ptr<SMSListViewController> rightListViewController() const { return right_; }
    std::shared_ptr<platform::ui::SegmentedControl> segmentedControl() const { return segments_; }
    std::shared_ptr<NbButton> plusButton() const { return plus_; }

    void plusAction();

private:
    void segmentChanged();
    void transitionChanged(const platform::Notification& notification);
    void openSendingForm();

    std::shared_ptr<SMSListViewController> left_;
    std::shared_ptr<SMSListViewController> right_;
    std::shared_ptr<platform::ui::SegmentedControl> segments_;
    int32_t roleType_ = 0;
    std::shared_ptr<NbButton> plus_;
    bool observing_ = false;
};

}  // namespace quv
