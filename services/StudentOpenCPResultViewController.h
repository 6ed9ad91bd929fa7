#pragma once
// The end of a school service order ("开通业务"): "恭喜您，订购业务成功" over
// its picture and a button that counts "重新登录(5)" down a second a step
// and signs out when pressed or when the count is spent (4 seconds after
// the screen was built, while it shows 1), so that the next sign-in brings
// the role's new services. Leaving the screen stops the count; the button
// still signs out. Every sign-out while the screen exists ("cn.nerbo.quv.logout")
// presents the login screen in a navigation stack of its own in the
// editions whose look says so; elsewhere the screen stays.
#include <cstdint>
#include <memory>

#include "shell/base/BaseViewController.h"

namespace platform {
struct Notification;
class Timer;
}  // namespace platform
namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class StudentOpenCPResultViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "StudentOpenCPResultViewController";
    static constexpr const char* kTitle = "开通业务";
    static constexpr const char* kSuccessText = "恭喜您，订购业务成功";
    static constexpr const char* kPicture = "icon_tell_teacher";
    static constexpr const char* kBandPicture = "tell_teacher_bg";
    static constexpr const char* kCommitTitle = "重新登录";
    static constexpr const char* kQuestionnairesRecord = "questionnairesStatus";
    static constexpr int64_t kSeconds = 5;

    ~StudentOpenCPResultViewController() override;

    int64_t timerMaxSeconds() const { return timerMaxSeconds_; }
    bool isCounting() const;
    std::shared_ptr<platform::ui::Label> contentTitleLB() const { return contentTitleLB_; }
    std::shared_ptr<platform::ui::ImageView> bgImageView() const { return bgImageView_; }
    std::shared_ptr<platform::ui::Button> commitBtn() const { return commitBtn_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillDisappear(bool animated) override;

    void buttonClicked();
    void logoutSuccess(const platform::Notification& notification);

private:
    void startDurationTimer();
    void stopDurationTimer();
    void updateCodeButtonForCountBackwards();
    void requestLoggedOut();

    int64_t timerMaxSeconds_ = kSeconds;
    std::shared_ptr<platform::Timer> durationTimer_;
    std::shared_ptr<platform::ui::Label> contentTitleLB_;
    std::shared_ptr<platform::ui::ImageView> bgImageView_, bandView_;
    std::shared_ptr<platform::ui::Button> commitBtn_;
};

}  // namespace quv
