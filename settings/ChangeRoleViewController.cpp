#include "settings/ChangeRoleViewController.h"

#include "data/Edition.h"
#include "login/LoginNotifications.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"
#include "session/UserModel.h"
#include "session/UserModuleData.h"
#include "settings/PersonalCenterViewController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(ChangeRoleViewController)

// Makes the chooser with the route's "isShowRefreshRoleButton" (when given),
// then goes as the generic route goes.
class RouterForChangeRoleViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto chooser = std::make_shared<ChangeRoleViewController>();
        if (parameters.count("isShowRefreshRoleButton"))
            chooser->setIsShowRefreshRoleButton(route::boolean(parameters, "isShowRefreshRoleButton"));
        navigationViewController = chooser;
        navigate(chooser);
    }
};

QUV_REGISTER_ROUTE(RouterForChangeRoleViewController)

void ChangeRoleViewController::createViews() {
    setTitle(kTitle);
    table_ = platform::ui::View::make<platform::ui::TableView>(
        platform::ui::Rect(0, 0, screenSize.width, screenSize.height));
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    view()->addSubview(table_);
    if (isShowRefreshRoleButton) {
        navItemIsLeft(false, std::string(kRefreshTitle), [reload = weakly(&ChangeRoleViewController::reloadRoles)] {
            UserModuleData::requestRefreshRolesByPhone(std::nullopt, nullptr, reload, nullptr);
        });
    }
    reloadRoles();
}

void ChangeRoleViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    reloadRoles();
}

void ChangeRoleViewController::reloadRoles() {
    auto user = QuvGlobal::sharedQuvGlobal()->userModel();
    roles_.clear();
    if (user) {
        for (const auto& role : user->roles)
            if (role) roles_.push_back(std::make_shared<RoleModel>(*role));
    }
    if (table_) table_->reloadData();
}

long ChangeRoleViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(roles_.size());
}

std::shared_ptr<platform::ui::TableViewCell> ChangeRoleViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath) {
    auto cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Subtitle);
    const auto& role = roles_.at(static_cast<size_t>(indexPath.row));
    cell->textLabel()->setText(role->roleName);
    cell->detailTextLabel()->setText(role->schoolName + " " + role->className);
    return cell;
}

void ChangeRoleViewController::didSelectRowAtIndexPath(platform::ui::TableView&,
                                                       const platform::ui::IndexPath& indexPath) {
    chooseRoleAtIndex(static_cast<size_t>(indexPath.row));
}

void ChangeRoleViewController::chooseRoleAtIndex(size_t index) {
    if (index >= roles_.size()) return;
    auto role = roles_[index];
    UserModuleData::changeRoleWithSelectedRole(role, nullptr);
    if (edition::is(edition::kLunvar) && role->isParent()) {
        if (auto centre = PersonalCenterViewController::shownIn(menuController()))
            centre->LunvarChangeRolesToParentAlert();
    }
    auto* nav = navigationController();
    if (nav && nav->viewControllers().size() >= 2) {
        dismissLoginVCrWithCompletion(notification::postThirdPartyLoginSuccessIfWaiting);
    } else {
        dismissViewController(true, notification::postThirdPartyLoginSuccessIfWaiting);
    }
}

}  // namespace quv
