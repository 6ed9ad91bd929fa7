/*
 * Puts the news page and the video page behind a segmented control in the navigation bar. A chosen
 * segment goes through segmentControl, which remembers it in segIndex and passes it to the
 * container's selectViewControllerIndex. Sign-in and sign-out swap only the video page and select
 * the remembered index again. While the screen is visible, the container's transition
 * notifications switch the control's touch on and off. replaceController is a separate path with
 * its own fade, and it works from currentVC, not from segIndex.
 */
#include "desk/orvin/OvMainContainerViewController.h"

#include <any>

#include "desk/orvin/OvMainViewController.h"
#include "desk/orvin/OvVideoViewController.h"
#include "helpers/ThemeFollowing.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Layer.h"
#include "platform/ui/SegmentedControl.h"
#include "session/UserModuleData.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(OvMainContainerViewController)

std::shared_ptr<OvVideoViewController> OvMainContainerViewController::makeVideoPage() const {
    // The address is read once, when the page is made, which is why a change of sign-in state
    // needs a new page.
    auto page = std::make_shared<OvVideoViewController>();
    page->setUrlString(OvVideoViewController::videoAddress());
    return page;
}

void OvMainContainerViewController::viewDidLoad() {
    // The pages must be in viewControllers before the base class's viewDidLoad runs, so that it
    // finds them there.
    setupViewController();
    ContainerViewController::viewDidLoad();
    navItemType(kAvatarItem, true, whileShown([this] {
                    if (auto* drawer = menuController()) drawer->toggleLeft(true);
                }));
    configNavigation();
}

void OvMainContainerViewController::createEvents() {
    auto center = platform::NotificationCenter::defaultCenter();
    auto reset = whileShown([this](const platform::Notification&) { onResetViewController(); });
    center->addObserver(this, notification::kLogin, reset);
    center->addObserver(this, notification::kLogout, reset);
    center->addObserver(this, notification::kUserInfoModified,
                        whileShown([this](const platform::Notification&) { updateSmallHeadImage(); }));
}

// The observer is added here and removed in viewDidDisappear; keep the two paired, or transitions
// would still reach a screen that is not visible.
void OvMainContainerViewController::viewDidAppear(bool animated) {
    ContainerViewController::viewDidAppear(animated);
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, kFinishTransitionNotification, weakly(&OvMainContainerViewController::finishTransition));
}

void OvMainContainerViewController::viewDidDisappear(bool animated) {
    ContainerViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter()->removeObserver(this, kFinishTransitionNotification);
}

void OvMainContainerViewController::setupViewController() {
    newsVC = std::make_shared<OvMainViewController>();
    videoVC = makeVideoPage();
    viewControllers = {newsVC, videoVC};
    currentVC = newsVC;
}

void OvMainContainerViewController::onResetViewController() {
    videoVC = makeVideoPage();
    // Index 1 is the video page's place, as setupViewController orders the list. The check skips
    // the swap while the list is still unfilled. The news page keeps its instance and its rows.
    if (viewControllers.size() > 1) viewControllers[1] = videoVC;
    // With segIndex 0 the news page stays selected and the new video page waits at index 1.
    selectViewControllerIndex(static_cast<size_t>(segIndex));
    updateSmallHeadImage();
}

void OvMainContainerViewController::configNavigation() {
    segmentedControl = ui::View::make<ui::SegmentedControl>(std::vector<std::string>{kNewsSegment, kVideoSegment});
    segmentedControl->drawsOutline = false;
    // The switch's colours follow the theme that a sign-in or a role change sets.
    ThemeFollowing::followInSegments(*segmentedControl);
    ui::TitleTextAttributes selected;
    selected.font = ui::Font::system(13);
    selected.color = ui::Color::white();
    segmentedControl->setTitleTextAttributes(selected, ui::StateSelected);
    segmentedControl->setSelectedSegmentIndex(static_cast<long>(segIndex));
    // The control is measured after its title font is set, so the size allows for it. Half the
    // height as corner radius gives round ends: 28 points high gives a radius of 14. Clipping cuts
    // the segments to that shape.
    const ui::Size size = segmentedControl->sizeThatFits({0, 0});
    segmentedControl->setFrame(ui::Rect{0, 0, size.width, size.height});
    segmentedControl->layer().setCornerRadius(size.height / 2);
    segmentedControl->setClipsToBounds(true);
    // The action reaches the control through the member; capturing the shared pointer would make
    // the control own itself through its own action.
    segmentedControl->addAction(ui::ValueChanged, whileShown([this](ui::Control&) {
                                    segmentControl(*segmentedControl, segmentedControl->selectedSegmentIndex());
                                }));
    navigationItem()->setTitleView(segmentedControl);
}

void OvMainContainerViewController::segmentControl(ui::SegmentedControl&, int64_t index) {
    // An index of -1, no segment, changes neither segIndex nor the page; cast to size_t it would
    // become a huge index.
    if (index == 0 || index == 1) segIndex = index;
    if (index >= 0) selectViewControllerIndex(static_cast<size_t>(index));
}

void OvMainContainerViewController::finishTransition(const platform::Notification& notification) {
    // The pointer form of any_cast gives null instead of throwing when the object is not a bool.
    // Touch is on only for a bool that is true.
    const bool* ended = std::any_cast<bool>(&notification.object);
    if (segmentedControl) segmentedControl->setUserInteractionEnabled(ended && *ended);
}

void OvMainContainerViewController::replaceController(const std::shared_ptr<ui::ViewController>& oldController,
                                                      const std::shared_ptr<ui::ViewController>& newController) {
    auto from = currentVC;
    // Nothing happens without a new controller or a current one, when both are the same, or before
    // this screen's view is loaded.
    if (!newController || !from || from == newController || !isViewLoaded()) return;
    // Asking isViewLoaded first avoids loading the old view just to find that it has no superview
    // to fade in.
    auto area = from->isViewLoaded() ? from->view()->superview() : nullptr;
    if (!area) return;
    auto toView = newController->view();
    // The new view becomes a child of the area, so it takes the area's bounds, not its frame. It
    // is transparent before it is added, so it does not flash up ahead of the fade.
    toView->setFrame(area->bounds());
    toView->setAlpha(0);
    area->addSubview(toView);
    ui::View::animate(
        platform::Duration(kReplaceMillis), platform::Duration(0), ui::AnimationOptions{},
        [from, toView] {
            from->view()->setAlpha(0);
            toView->setAlpha(1);
        },
        whileShown([this, from, oldController, newController](bool finished) {
            // The old view gets its opacity back in both outcomes, or it would be invisible when
            // shown again.
            from->view()->setAlpha(1);
            if (finished) {
                from->view()->removeFromSuperview();
            } else {
                newController->view()->removeFromSuperview();
            }
            // The fade starts from currentVC, while oldController is used only here, for an
            // unfinished fade. Callers must pass the same controller for currentVC to name the
            // page still on screen.
            currentVC = finished ? newController : oldController;
        }));
}

}  // namespace quv
