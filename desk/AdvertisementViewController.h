#pragma once
// The advertisement screen: the server's pop-up activities (command 100716)
// as full-screen pages over the tab interface, to swipe between, to tap (the
// screen closes and the activity's page opens from the screen that asked
// for it) or to close with the button; it closes itself after the first
// activity's `autoHide` seconds when that is 1 or more. A shared manager
// fetches and presents it, at most once at a time and only in the
// "QuvKesmar" edition: every other edition's showAdv does nothing. An empty
// answer, or a tap on an activity, leaves the manager taken for the run; a
// failed fetch or a close frees it. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
}

namespace quv {

class ADScrollView;
class ADViewModel;
class PopActivityModel;

class AdvertisementViewManager {
public:
    static std::shared_ptr<AdvertisementViewManager> sharedAdvertisementViewManager();

    // From the start of a fetch until it fails or a shown screen is closed.
    bool isShowAdvViewController = false;
    // The screen whose tab bar controller presents the advertisements and
    // which opens a tapped activity's page; set before showAdv.
    std::weak_ptr<BaseLogicViewController> delegateNavigationVC;

    void showAdv();
};

class AdvertisementViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "AdvertisementViewController";
    static constexpr const char* kCloseImage = "close_tips_view";
    static constexpr const char* kPlaceImage = "banner";

    ~AdvertisementViewController() override;

    void setAdvArray(std::vector<std::shared_ptr<PopActivityModel>> activities);
    const std::vector<std::shared_ptr<PopActivityModel>>& advArray() const { return advArray_; }
    const std::vector<std::shared_ptr<ADViewModel>>& picArray() const { return picArray_; }
    std::weak_ptr<BaseLogicViewController> delegateNavigationVC;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    std::shared_ptr<ADScrollView> adScrollView();
    std::shared_ptr<platform::ui::Button> closeBtn();
    // Closes the screen (the automatic close, or the button) and frees the manager.
    void autohinden();
    void colsebtnClicked();
    void tappedActivity(long index);

private:
    std::vector<std::shared_ptr<PopActivityModel>> advArray_;
    std::vector<std::shared_ptr<ADViewModel>> picArray_;
    std::shared_ptr<ADScrollView> adScrollView_;
    std::shared_ptr<platform::ui::Button> closeBtn_;
    std::shared_ptr<platform::Timer> autoHideTimer_;
    bool closing_ = false;
};

}  // namespace quv
