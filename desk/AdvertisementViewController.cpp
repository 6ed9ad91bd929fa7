/*
 * Fetches the pop-up activities and presents them on a screen that keeps two lists in step, the
 * activities and the pages shown for them. The manager's flag bars a second run, while the
 * screen's own closing_ makes sure that a tap, the close button and the timer together lead to one
 * dismissal. The list must be set before the view loads, because viewDidLoad reads it once for the
 * pages and for the timer.
 */
#include "desk/AdvertisementViewController.h"

#include "desk/DeskLook.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"
#include "shell/base/ScreenClass.h"
#include "views/pagers/ADScrollView.h"

using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(AdvertisementViewController)

// ---- The manager ----

std::shared_ptr<AdvertisementViewManager> AdvertisementViewManager::sharedAdvertisementViewManager() {
    static platform::SharedSlot<AdvertisementViewManager> slot;
    return slot.get();
}

void AdvertisementViewManager::showAdv() {
    if (!DeskLook::current().popActivities || isShowAdvViewController) return;
    // Taken before the request goes out, so a second call during the fetch returns at the check
    // above.
    isShowAdvViewController = true;
    // The blocks hold the manager weakly, so a pending request does not keep it alive.
    std::weak_ptr<AdvertisementViewManager> weak = sharedAdvertisementViewManager();
    MainIndexModuleData::requestPopActivityList(
        [] {},
        [weak](const std::vector<std::shared_ptr<PopActivityModel>>& activities) {
            auto manager = weak.lock();
            if (!manager || activities.empty()) return;
            // The opener is looked up when the answer arrives, not when the fetch starts; if it
            // has gone by then, nothing is presented.
            auto opener = manager->delegateNavigationVC.lock();
            auto* tabs = opener ? opener->tabBarController() : nullptr;
            if (!tabs) return;
            auto screen = std::make_shared<AdvertisementViewController>();
            screen->setAdvArray(activities);
            screen->delegateNavigationVC = manager->delegateNavigationVC;
            tabs->presentViewController(screen, true);
        },
        [weak](const std::string&, int64_t) {
            if (auto manager = weak.lock()) manager->isShowAdvViewController = false;
        });
}

// ---- The screen ----

AdvertisementViewController::~AdvertisementViewController() {
    if (autoHideTimer_) autoHideTimer_->invalidate();
}

// A null activity still gets a page, so page n stands for activity n. tappedActivity relies on
// this when it uses the page's index on advArray_.
void AdvertisementViewController::setAdvArray(std::vector<std::shared_ptr<PopActivityModel>> activities) {
    advArray_ = std::move(activities);
    picArray_.clear();
    for (const auto& activity : advArray_) {
        auto page = std::make_shared<ADViewModel>();
        page->imageUrl = activity ? activity->image.value_or("") : std::string();
        page->placeImage = BaseHelperTheme::themeImageWithImageName(kPlaceImage);
        picArray_.push_back(std::move(page));
    }
}

void AdvertisementViewController::viewDidLoad() {
    hideLeftNav = true;
    BaseLogicViewController::viewDidLoad();
    view()->addSubview(adScrollView());
    // Added after the pager, which fills the view, so that the button lies on top and receives its
    // own touches.
    view()->addSubview(closeBtn());
    adScrollView()->reloadCollectionViewWithNewList(picArray_);
    // An autoHide of 5 gives a single shot after Duration(5000). An empty list or a null first
    // entry counts as 0 and starts no timer.
    const int64_t autoHide = advArray_.empty() || !advArray_.front() ? 0 : advArray_.front()->autoHide;
    if (autoHide >= 1) {
        autoHideTimer_ = platform::Timer::scheduled(platform::Duration(autoHide * 1000), false,
                                                    weakly(&AdvertisementViewController::autohinden));
    }
}

void AdvertisementViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    adScrollView()->addNotification();
}

void AdvertisementViewController::viewWillDisappear(bool animated) {
    BaseLogicViewController::viewWillDisappear(animated);
    adScrollView()->removeNotification();
}

// Built on the first call with the view's bounds at that moment and with no pages; viewDidLoad
// fills it afterwards.
std::shared_ptr<ADScrollView> AdvertisementViewController::adScrollView() {
    if (!adScrollView_) {
        const Rect bounds = view()->bounds();
        adScrollView_ = View::make<ADScrollView>(Rect{0, 0, bounds.width(), bounds.height()}, 0,
                                                 std::vector<std::shared_ptr<ADViewModel>>{});
        adScrollView_->dotViewStyle = 1;
        adScrollView_->TapActionBlock = weakly(&AdvertisementViewController::tappedActivity);
    }
    return adScrollView_;
}

std::shared_ptr<platform::ui::Button> AdvertisementViewController::closeBtn() {
    if (!closeBtn_) {
        // On a view 375 wide the button runs from x 320 to 365, which leaves 10 at the right edge.
        closeBtn_ = View::make<platform::ui::Button>(Rect{view()->bounds().width() - 55, 20, 45, 45});
        closeBtn_->setImage(BaseHelperTheme::themeImageWithImageName(kCloseImage));
        closeBtn_->addAction(
            platform::ui::TouchUpInside,
            [action = weakly(&AdvertisementViewController::colsebtnClicked)](platform::ui::Control&) { action(); });
    }
    return closeBtn_;
}

void AdvertisementViewController::tappedActivity(long index) {
    if (closing_ || index < 0 || index >= static_cast<long>(advArray_.size())) return;
    // Set before the dismissal starts, so a second tap or a late timer during the animation
    // returns early.
    closing_ = true;
    if (autoHideTimer_) autoHideTimer_->invalidate();
    // The activity and the opener are copied out because the completion runs once this screen is
    // dismissed and must not depend on it. A null activity closes the screen and opens nothing.
    auto activity = advArray_[static_cast<size_t>(index)];
    auto opener = delegateNavigationVC;
    dismissViewController(true, [opener, activity] {
        auto screen = opener.lock();
        if (!screen || !activity) return;
        screen->goToWebviewWithCpIdOrAppId("", activity->url, activity->title.value_or(""), activity->needLogin, false);
    });
}

void AdvertisementViewController::autohinden() {
    // The timer fires on the main thread.
    colsebtnClicked();
}

void AdvertisementViewController::colsebtnClicked() {
    // A close that falls due after the screen went closes nothing.
    if (closing_) return;
    closing_ = true;
    if (autoHideTimer_) autoHideTimer_->invalidate();
    // The manager is freed in the completion, so showAdv keeps refusing until the dismissal has
    // finished.
    dismissViewController(
        true, [] { AdvertisementViewManager::sharedAdvertisementViewManager()->isShowAdvViewController = false; });
}

}  // namespace quv
