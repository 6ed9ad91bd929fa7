/*
 * Shows the account's roles as a table of copies, taken from the session's user model by
 * reloadRoles and read by the table callbacks through roles_. Choosing a row hands that copy to
 * UserModuleData and closes the list. Deleting asks the server first, then takes the role out of
 * the session's account, saves the account and reads the copies again. createFields has to run
 * before createViews and createEvents, because whether the refresh bar exists is decided there and
 * the other two only test for it.
 */
#include "settings/ChangeRoleViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/RootModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "login/LoginNotifications.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleData.h"
#include "settings/ChangeRoleLook.h"
#include "settings/PersonalCenterViewController.h"
#include "settings/PlayerView.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(ChangeRoleViewController)

// Makes the chooser with the route's "isShowRefreshRoleButton" (when given),
// then goes as the generic route goes.
class RouterForChangeRoleViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto chooser = std::make_shared<ChangeRoleViewController>();
        // Without the parameter the chooser keeps its own default, which is to show the button.
        if (parameters.count("isShowRefreshRoleButton"))
            chooser->setIsShowRefreshRoleButton(route::boolean(parameters, "isShowRefreshRoleButton"));
        navigationViewController = chooser;
        navigate(chooser);
    }
};

QUV_REGISTER_ROUTE(RouterForChangeRoleViewController)

namespace {

constexpr double kRefreshBarHeight = 44;

void showRoleRefusal(const char* text) {
    BaseHelperPrompts::showAlertViewWithTitle(std::string("温馨提示"), std::string(text))->show();
}

}  // namespace

// The single switch for everything to do with editing: the refresh bar, the edit button, the
// delete icon and the table's editing callbacks all ask it, so they turn on and off together.
bool ChangeRoleViewController::editsHere() const {
    return ChangeRoleLook::current().editsRoles;
}

void ChangeRoleViewController::loadData() {
    isEditTable = false;
    reloadRoles();
}

void ChangeRoleViewController::createFields() {
    table_ = ui::View::make<ui::TableView>(Rect(), ui::TableViewStyle::Plain);
    // Bar and button are made together or not at all, so createViews tests only the bar and
    // createEvents only the button. Setting isShowRefreshRoleButton after this point no longer
    // changes the screen.
    if (editsHere() && isShowRefreshRoleButton) {
        refreshBar_ = ui::View::make<ui::View>();
        refreshButton_ = ui::View::make<ui::Button>();
    }
}

void ChangeRoleViewController::createViews() {
    setTitle(kTitle);
    // The table gives up exactly the bar's height: on a screen 667 high it is 667 - 44 = 623 high
    // and the bar starts at 623. Without a bar it takes the full height.
    const double barHeight = refreshBar_ ? kRefreshBarHeight : 0;
    table_->setFrame(Rect(0, 0, screenSize.width, screenSize.height - barHeight));
    table_->setBackgroundColor(editsHere() ? Color::white() : Color::clear());
    table_->setRowHeight(PlayerView::kHeight);
    table_->setTableFooterView(ui::View::make<ui::View>());
    view()->addSubview(table_);
    if (refreshBar_) {
        refreshBar_->setFrame(Rect(0, table_->frame().maxY(), screenSize.width, kRefreshBarHeight));
        refreshBar_->setBackgroundColor(Color::withRGBA(0.973, 0.976, 0.976));
        // Centred in the bar: on a width of 375 the button starts at (375 - 100) / 2 = 137.5, and
        // its height of 40 leaves 2 points above and below within the 44.
        refreshButton_->setFrame(Rect((screenSize.width - 100) / 2, 2, 100, 40));
        refreshButton_->setImage(BaseHelperTheme::themeImageWithImageName("roleRefresh"));
        refreshButton_->setTitle(std::string(kRefreshTitle));
        refreshButton_->titleLabel()->setFont(ui::Font::system(18));
        refreshButton_->setTitleColor(BaseHelperTheme::currentThemeColor());
        refreshBar_->addSubview(refreshButton_);
        view()->addSubview(refreshBar_);
    }
}

void ChangeRoleViewController::createEvents() {
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
    if (refreshButton_)
        refreshButton_->addAction(ui::TouchUpInside, weakly(&ChangeRoleViewController::refreshButtonClick));
    // Pushed by the first login screen, the list offers no editing.
    if (editsHere() && !findViewControlleName("FirstLoginViewController"))
        navItemIsLeft(false, std::string(kEditTitle), weakly(&ChangeRoleViewController::doEditRoleTableView));
}

// Reads the roles again at each appearance, so changes made to the account while the list was
// covered show up on return.
void ChangeRoleViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    reloadRoles();
}

// Copies each role, so the rows keep their values until the next call even if the session's own
// objects change. Null entries are dropped, which means an index into roles_ need not match an
// index into the account's list; roleDeleted therefore matches by ids. With no user the list
// becomes empty.
void ChangeRoleViewController::reloadRoles() {
    auto user = QuvGlobal::sharedQuvGlobal()->userModel();
    roles_.clear();
    if (user) {
        for (const auto& role : user->roles)
            if (role) roles_.push_back(std::make_shared<RoleModel>(*role));
    }
    // loadData also comes through here, and the roles may be read before createFields has made the
    // table.
    if (table_) table_->reloadData();
}

// ---- Table ---------------------------------------------------------------------------------

long ChangeRoleViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(roles_.size());
}

double ChangeRoleViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return PlayerView::kHeight;
}

std::shared_ptr<ui::TableViewCell> ChangeRoleViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<PlayerView>(table.dequeueReusableCellWithIdentifier(PlayerView::kReuseIdentifier));
    // The queue may have no cell to reuse, or one of another type; the cast gives null in both
    // cases.
    if (!cell) cell = ui::View::make<PlayerView>();
    const auto& role = roles_.at(static_cast<size_t>(indexPath.row));
    // An unset isChecking counts as not checked.
    cell->setAccessoryType(role->isChecking.value_or(false) ? ui::TableViewCellAccessoryType::Checkmark
                                                            : ui::TableViewCellAccessoryType::None);
    cell->setRoleModel(role);
    if (editsHere()) {
        // Cells are reused, so the icon is looked up by its tag before one is made; otherwise each
        // reuse would stack another icon on the cell.
        auto icon = cell->contentView()->viewWithTag(kDeleteIconTag);
        if (!icon && !role->canDelete) {
            icon = ui::View::make<ui::ImageView>(BaseHelperTheme::themeImageWithImageName("icon_delete"));
            // The icon lies outside the content view, ending 5 points left of its edge (-27 + 22 =
            // -5).
            icon->setFrame(Rect(-27, 25, 22, 22));
            icon->setTag(kDeleteIconTag);
            cell->contentView()->addSubview(icon);
        }
        // Set on every pass, since a reused cell may carry an icon from a role that cannot be
        // deleted into a row whose role can. It shows only while editing, on the rows that get the
        // editing style None.
        if (icon) icon->setHidden(role->canDelete || !isEditTable);
    }
    return cell;
}

// Says yes for every row of the editing edition, including roles that cannot be deleted; those are
// told apart by the editing style below.
bool ChangeRoleViewController::canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return editsHere();
}

ui::TableViewCellEditingStyle ChangeRoleViewController::editingStyleForRowAtIndexPath(ui::TableView&,
                                                                                      const ui::IndexPath& indexPath) {
    const size_t index = static_cast<size_t>(indexPath.row);
    if (!editsHere() || index >= roles_.size() || !roles_[index]->canDelete) return ui::TableViewCellEditingStyle::None;
    return ui::TableViewCellEditingStyle::Delete;
}

std::optional<std::string> ChangeRoleViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&) {
    // A title of spaces shows no words, yet is not an empty title.
    return std::string("         ");
}

void ChangeRoleViewController::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                                  const ui::IndexPath& indexPath) {
    if (editsHere() && style == ui::TableViewCellEditingStyle::Delete)
        deleteRoleWithIndex(static_cast<size_t>(indexPath.row));
}

void ChangeRoleViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    chooseRoleAtIndex(static_cast<size_t>(indexPath.row));
}

// ---- Switching -----------------------------------------------------------------------------

void ChangeRoleViewController::chooseRoleAtIndex(size_t index) {
    // The method is public, so the index is checked here and not left to the table.
    if (index >= roles_.size()) return;
    // Holds its own reference to the role: reloadRoles clears roles_, and the role is still needed
    // after the switch has been started.
    auto role = roles_[index];
    StatisticsService::sharedStatisticsService()->changeUserRoleWithMore();
    UserModuleData::changeRoleWithSelectedRole(role, whileShown([this] { showProgressHudWithText(kSwitchingText); }));
    // Comes after the switch has been requested and before leaving, while menuController() can
    // still be asked from this screen. If no personal centre is found, the alert is skipped.
    if (ChangeRoleLook::current().parentServiceAlert && role->isParent()) {
        if (auto centre = PersonalCenterViewController::shownIn(menuController()))
            centre->LunvarChangeRolesToParentAlert();
    }
    // Not tied to a reply of the switch: the list closes as soon as the calls above return, also
    // when the current role was chosen again.
    leave();
}

void ChangeRoleViewController::leave() {
    auto* nav = navigationController();
    // Two or more controllers on the stack mean the list was pushed onto another screen, so the
    // login window is closed. A stack of one, or no navigation controller, means it stands alone
    // and dismisses itself. Both ways pass the same completion.
    if (nav && nav->viewControllers().size() >= 2) {
        dismissLoginVCrWithCompletion(notification::postThirdPartyLoginSuccessIfWaiting);
    } else {
        dismissViewController(true, notification::postThirdPartyLoginSuccessIfWaiting);
    }
}

// ---- Editing -------------------------------------------------------------------------------

void ChangeRoleViewController::doEditRoleTableView() {
    // The flag has to be set before reloadData, because cellForRowAtIndexPath reads it to show or
    // hide the icons. The bar button is then replaced by the one that ends editing, so the two
    // methods take turns.
    isEditTable = true;
    table_->setEditing(true, true);
    table_->reloadData();
    navItemIsLeft(false, std::string(kDoneTitle), weakly(&ChangeRoleViewController::doFinishEditRoleTable));
}

void ChangeRoleViewController::doFinishEditRoleTable() {
    isEditTable = false;
    table_->setEditing(false, true);
    table_->reloadData();
    navItemIsLeft(false, std::string(kEditTitle), weakly(&ChangeRoleViewController::doEditRoleTableView));
}

void ChangeRoleViewController::deleteRoleWithIndex(size_t index) {
    if (index >= roles_.size()) return;
    // Copied by value, because the reply may come after roles_ has been rebuilt.
    const RoleModel role = *roles_[index];
    auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The current role is refused only while others remain; as the sole role it may go, which ends
    // the session in roleDeleted. This test comes first, so a current role that is also
    // undeletable gets the current-role text when there are several.
    if (roles_.size() > 1 && current && current->isSelfWithRole(role)) {
        showRoleRefusal(kCurrentRoleRefusal);
        return;
    }
    if (!role.canDelete) {
        showRoleRefusal(kSystemRoleRefusal);
        return;
    }
    // Counted before the request, so that the reply is judged by the list the user saw and not by
    // a later one.
    const size_t before = roles_.size();
    UserModuleData::requestDeleteRoleByRoleId(
        role.roleId, role.roleType, role.joinId,
        whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this, role, before](const std::shared_ptr<RootModel>& reply) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Only a reply with state 1 counts as deleted; until then neither the account nor the
            // list is touched.
            if (reply && reply->state == 1) roleDeleted(role, before);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            BaseHelperPrompts::showProgressHudInView(*view(), std::optional<std::string>(text), code);
        }));
}

void ChangeRoleViewController::roleDeleted(const RoleModel& deleted, size_t rolesBefore) {
    auto global = QuvGlobal::sharedQuvGlobal();
    bool removed = false;
    // The loop stops right after erase, which makes the iterator invalid, so at most one role is
    // removed even if two share the same ids. The flag is read directly afterwards to learn
    // whether there was a match.
    global->updateUserModel([&](UserModel& user) {
        auto& list = user.roles;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it && (*it)->hasSameIdsAs(deleted)) {
                list.erase(it);
                removed = true;
                break;
            }
        }
    });
    // With no match in the account nothing is saved, and the session goes on even if the count was
    // 1.
    if (!removed) return;
    UserModuleData::saveLoginUserToDisk(global->userModel());
    reloadRoles();
    // With 2 roles before the deletion one is left and the work ends here; with 1 the account has
    // no role left and is signed out.
    if (rolesBefore != 1) return;
    // The empty callbacks mean nobody waits for the logout: the steps below run whether it
    // succeeds or fails. The list is dismissed before the login screen is asked for.
    UserModuleData::requestLogout([] {}, [](const std::shared_ptr<RootModel>&) {}, [](const std::string&, int64_t) {});
    UserModuleData::saveAccountNo(std::nullopt, std::string());
    dismissViewController(false, nullptr);
    showLoginViewControllerWithCompletion(nullptr);
}

void ChangeRoleViewController::refreshButtonClick() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Covers an empty phone as well as one of only spaces or tabs: both give npos, while " 139"
    // gives 1 and goes on.
    if (!role || role->phone.find_first_not_of(" \t") == std::string::npos) return;
    UserModuleData::requestRefreshRolesByPhone(
        role->phone, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<RoleModel>>& added) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The new roles are not taken from the reply but read again from the session, so the
            // request must have stored them there by now. An empty reply leaves the rows as they
            // are.
            if (!added.empty()) reloadRoles();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            BaseHelperPrompts::showProgressHudInView(*view(), std::optional<std::string>(text), code);
        }));
}

}  // namespace quv
