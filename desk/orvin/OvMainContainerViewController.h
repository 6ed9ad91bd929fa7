#pragma once
// The Orvin home: two segments in the navigation bar, "教育资讯" (the news
// list, OvMainViewController) and "教学视频" (the video page,
// OvVideoViewController), shown one at a time in the container. The
// segments take no touch while a switch runs. Each sign-in and sign-out
// replaces the video page by one with the address of the new state, on the
// segment shown before. The left item is the user's head picture, which
// toggles the side drawer. No screen of the shipped edition opens it; it is
// known by name. Main thread only.
#include <cstdint>
#include <memory>

#include "shell/ContainerViewController.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class SegmentedControl;
}

namespace quv {

class OvMainViewController;
class OvVideoViewController;

class OvMainContainerViewController : public ContainerViewController {
public:
    static constexpr const char* kClassName = "OvMainContainerViewController";
    static constexpr const char* kNewsSegment = "教育资讯";
    static constexpr const char* kVideoSegment = "教学视频";
    // The duration of replaceController's cross-dissolve, in milliseconds.
    static constexpr int64_t kReplaceMillis = 400;

    std::shared_ptr<platform::ui::SegmentedControl> segmentedControl;
    int64_t segIndex = 0;
    // The child shown after the last replaceController.
    std::shared_ptr<platform::ui::ViewController> currentVC;
    std::shared_ptr<OvMainViewController> newsVC;
    std::shared_ptr<OvVideoViewController> videoVC;

    void viewDidLoad() override;
    void createEvents() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void setupViewController();
    // Sign-in or sign-out: a new video page for the new state.
    void onResetViewController();
    void configNavigation();
    void segmentControl(platform::ui::SegmentedControl& control, int64_t index);
    void finishTransition(const platform::Notification& notification);
    // Cross-dissolves from currentVC to the new child (0.4 s); currentVC
    // becomes the new child when the switch finished, else `oldController`.
    void replaceController(const std::shared_ptr<platform::ui::ViewController>& oldController,
                           const std::shared_ptr<platform::ui::ViewController>& newController);

private:
    std::shared_ptr<OvVideoViewController> makeVideoPage() const;
};

}  // namespace quv
