#include "messages/MessageViewControllerContainer.h"

#include <algorithm>

#include "helpers/BaseHelperTheme.h"
#include "messages/GroupMessageLook.h"
#include "messages/MessagesTexts.h"
#include "messages/SMSListViewController.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(MessageViewControllerContainer)

void MessageViewControllerContainer::viewDidLoad() {
    auto global = QuvGlobal::sharedQuvGlobal();
    left_ = std::make_shared<SMSListViewController>();
    left_->setSmsType(SMSListViewController::kReceived);
    viewControllers = {left_};
    if (global->isTeacher()) {
        right_ = std::make_shared<SMSListViewController>();
        right_->setSmsType(SMSListViewController::kSent);
        viewControllers.push_back(right_);
    }
    ContainerViewController::viewDidLoad();
    auto role = global->currentRole();
    const int32_t roleType = role ? role->roleType : 0;
    if (roleType == 1) plus_ = navItemType(kPlusItem, false, whileShown([this] { plusAction(); }));
    if (roleType == 1) {
        segments_ = ui::View::make<ui::SegmentedControl>(
            std::vector<std::string>{MessagesTexts::receivedNotifyText(), MessagesTexts::sendedNotifyText()});
        segments_->setTintColor(BaseHelperTheme::segementInticatorColor());
        segments_->setBackgroundColor(BaseHelperTheme::segementBackColor());
        ui::TitleTextAttributes normal;
        normal.font = ui::Font::system(13);
        normal.color = BaseHelperTheme::segementUnselectTitleColor();
        segments_->setTitleTextAttributes(normal, ui::StateNormal);
        ui::TitleTextAttributes selected;
        selected.font = ui::Font::system(13);
        selected.color = Color::white();
        segments_->setTitleTextAttributes(selected, ui::StateSelected);
        segments_->setSelectedSegmentIndex(0);
        const auto size = segments_->sizeThatFits({0, 0});
        segments_->setFrame(Rect{0, 0, std::max(size.width, 140.0), ui::SegmentedControl::kHeight});
        segments_->layer().setCornerRadius(ui::SegmentedControl::kHeight / 2);
        segments_->setClipsToBounds(true);
        segments_->addAction(ui::ValueChanged, whileShown([this](ui::Control&) { segmentChanged(); }));
        navigationItem()->setTitleView(segments_);
    } else if (roleType == 2 || roleType == 3) {
        setTitle(kParentTitle);
    }
}

void MessageViewControllerContainer::viewWillAppear(bool animated) {
    ContainerViewController::viewWillAppear(animated);
    if (observing_) return;
    observing_ = true;
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, kFinishTransitionNotification, weakly(&MessageViewControllerContainer::transitionChanged));
}

void MessageViewControllerContainer::segmentChanged() {
    if (!segments_) return;
    const long index = segments_->selectedSegmentIndex();
    if (index >= 0) selectViewControllerIndex(static_cast<size_t>(index));
}

void MessageViewControllerContainer::transitionChanged(const platform::Notification& notification) {
    const bool* ended = std::any_cast<bool>(&notification.object);
    if (segments_ && ended) segments_->setUserInteractionEnabled(*ended);
}

void MessageViewControllerContainer::plusAction() {
    needLoginFunctionWithAction(whileShown([this] {
        auto go = whileShown([this] { openSendingForm(); });
        auto cancel = whileShown([this] { popViewController(); });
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
