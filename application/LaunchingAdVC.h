#pragma once
// The launch screen: it continues the launch picture, asks for the launch
// advertisement (command 100728) and shows its picture when one comes,
// counts down on a one-second timer with a round "跳过" button, and posts
// "KLaunchADFinished" once when it is done (after 3 seconds without an
// advertisement; three ticks after the picture came with one). A tap on the
// picture opens the advertisement's page in the in-app browser.
#include <cstdint>
#include <memory>

#include "logic-bases/BaseLogicViewController.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class ADLunchModel;

class LaunchingAdVC : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "LaunchingAdVC";
    static constexpr const char* kFinishedNotification = "KLaunchADFinished";
    static constexpr const char* kSkipText = "跳过";

    ~LaunchingAdVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void setTimeLableAttributeStringWithCount(int32_t count);
    void timerFired();
    void tapTimeLableAction() { timerFired(); }
    void tapImageAction();

    std::shared_ptr<platform::ui::ImageView> imageView() const { return imageView_; }
    std::shared_ptr<platform::ui::Label> timeLabel() const { return timeLabel_; }
    // The launch picture's name from the information list's "UILaunchImages"
    // (the last entry at least 480 points high); "" for none.
    static std::string launchImageName();

private:
    void setupUI();
    void getADAction();
    void timer1Begin();

    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<ADLunchModel> adModel_;
    std::shared_ptr<platform::Timer> timer1_;
    int32_t time1Count_ = 4;
    int32_t time2Count_ = 3;
    bool finishLoadImage_ = false;
};

}  // namespace quv
