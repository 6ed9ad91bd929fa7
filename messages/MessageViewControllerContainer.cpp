/*
 * Fills a page container with SMS lists picked by the signed-in role and ties the navigation bar
 * to it. loadData settles the role and the pages first; the later hooks only read roleType_ and
 * segments_, so they depend on running after it. A change of segment goes straight to the
 * container as a page index, and the container's transition notice in turn decides whether the
 * segments take touches. The plus runs through the login step, then the PIN step, and ends in one
 * of two sending screens.
 */
#include "messages/MessageViewControllerContainer.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/ThemeFollowing.h"
#include "messages/GroupMessageLook.h"
#include "messages/MessagesTexts.h"
#include "messages/SMSListViewController.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(MessageViewControllerContainer)

// The lists it holds: the received SMS, and for a teacher the sent ones;
// the container shows the first once the hooks have run.
void MessageViewControllerContainer::loadData() {
    // With no current role the type stays 0, which matches neither the segments nor the parents'
    // title, so the received page stands under a bar without either.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    roleType_ = role ? role->roleType : 0;
    left_ = std::make_shared<SMSListViewController>();
    left_->setSmsType(SMSListViewController::kReceived);
    viewControllers = {left_};
    // The order here has to match the segment titles: segment 0 is the received list and segment 1
    // the sent one, since segmentChanged passes the index on unchanged.
    if (QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        right_ = std::make_shared<SMSListViewController>();
        right_->setSmsType(SMSListViewController::kSent);
        viewControllers.push_back(right_);
    }
}

void MessageViewControllerContainer::createFields() {
    // For other roles segments_ stays null, and the null pointer is what createViews and the two
    // handlers test.
    if (roleType_ != 1) return;
    segments_ = ui::View::make<ui::SegmentedControl>(
        std::vector<std::string>{MessagesTexts::receivedNotifyText(), MessagesTexts::sendedNotifyText()});
}

void MessageViewControllerContainer::createViews() {
    if (segments_) {
        // The switch's colours follow the theme that a role change sets.
        ThemeFollowing::followInSegments(*segments_);
        ui::TitleTextAttributes selected;
        selected.font = ui::Font::system(13);
        selected.color = Color::white();
        segments_->setTitleTextAttributes(selected, ui::StateSelected);
        segments_->setSelectedSegmentIndex(0);
        // The switch is never narrower than 140: a fitting width of 120 becomes 140, while 180
        // stays 180.
        const auto size = segments_->sizeThatFits({0, 0});
        segments_->setFrame(Rect{0, 0, std::max(size.width, 140.0), ui::SegmentedControl::kHeight});
        segments_->layer().setCornerRadius(ui::SegmentedControl::kHeight / 2);
        segments_->setClipsToBounds(true);
        navigationItem()->setTitleView(segments_);
    } else if (roleType_ == 2 || roleType_ == 3) {
        setTitle(kParentTitle);
    }
}

void MessageViewControllerContainer::createEvents() {
    if (roleType_ != 1) return;
    plus_ = navItemType(kPlusItem, false, whileShown([this] { plusAction(); }));
    segments_->addAction(ui::ValueChanged, whileShown([this](ui::Control&) { segmentChanged(); }));
}

void MessageViewControllerContainer::viewWillAppear(bool animated) {
    ContainerViewController::viewWillAppear(animated);
    // The hook runs at each appearance, so the flag keeps the observer to one registration per
    // screen.
    if (observing_) return;
    observing_ = true;
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, kFinishTransitionNotification, weakly(&MessageViewControllerContainer::transitionChanged));
}

void MessageViewControllerContainer::segmentChanged() {
    if (!segments_) return;
    const long index = segments_->selectedSegmentIndex();
    // A negative index means no segment is selected; cast to size_t, -1 would become a huge page
    // index.
    if (index >= 0) selectViewControllerIndex(static_cast<size_t>(index));
}

void MessageViewControllerContainer::transitionChanged(const platform::Notification& notification) {
    // The pointer form of any_cast gives null for any other content, so a notice without a bool
    // leaves the touches as they were.
    const bool* ended = std::any_cast<bool>(&notification.object);
    if (segments_ && ended) segments_->setUserInteractionEnabled(*ended);
}

void MessageViewControllerContainer::plusAction() {
    needLoginFunctionWithAction(whileShown([this] {
        auto go = whileShown([this] { openSendingForm(); });
        auto cancel = whileShown([this] { popViewController(); });
        // When the PIN step answers true it holds both blocks and go is left to it; calling go
        // here only on false keeps the form from opening twice.
        if (!needEnterPINWithSuccessBlock(go, cancel)) go();
    }));
}

void MessageViewControllerContainer::openSendingForm() {
    if (GroupMessageLook::current().containerOpensComposer) {
        if (auto* nav = navigationController())
            nav->pushViewController(std::make_shared<SendNewMessageViewController>(), true);
        return;
    }
    RouteHelper::navigationToVCWithSelf(sharedController(), "SendNotifyViewController");
}

}  // namespace quv
