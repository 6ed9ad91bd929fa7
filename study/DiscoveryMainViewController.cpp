/*
 * Lists the tools of the current role and carries a tap through to the tool's screen. loadToolData
 * fills infoArray_, and the table callbacks read it by row index. A row's title is at once its
 * text, the key of its flag and the value that navigation compares. A tap passes the sign-in step,
 * opens the tool, stores false under the title and posts the hub's state again. The table itself
 * is redrawn when the screen appears.
 */
#include "study/DiscoveryMainViewController.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/BundleTexts.h"
#include "platform/foundation/NotificationCenter.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(DiscoveryMainViewController)

DiscoveryMainViewController::DiscoveryMainViewController() {
    hideLeftNav = true;
}

// Asked for anew on each call, both when the row is built and when openTool compares the tapped
// title, so the text must stay the same in between. As it is the flag's key too, another text
// means another flag.
std::string DiscoveryMainViewController::attendanceTitle() {
    return BundleTexts::text("TeachingAids", "attendanceTitle", "Pellory");
}

void DiscoveryMainViewController::createViews() {
    setTitle(kTitle);
}

void DiscoveryMainViewController::createEvents() {
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, notification::kLogin,
                        whileShown([this](const platform::Notification&) { loadToolData(); }));
    // The rows are loaded before the table exists, so the table finds them at its first question.
    loadToolData();
    configTableView();
}

// This is where a mark goes away: the tap only stores the flag, and on return to the hub the
// reload builds the cells from the stored flags. The table is tested because it is made in
// createEvents and may not be there yet.
void DiscoveryMainViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    if (tabelView) tabelView->reloadData();
}

void DiscoveryMainViewController::configTableView() {
    tabelView = DiscoveryHubKit::addTable(*this);
}

// Clears first, so a repeated load does not double the rows. A parent gets scores, attendance,
// courses, market and bureau; a teacher gets points, attendance, market and bureau; a role that is
// neither gets attendance, market and bureau.
void DiscoveryMainViewController::loadToolData() {
    infoArray_.clear();
    auto global = QuvGlobal::sharedQuvGlobal();
    const bool parent = global->isParent();
    const bool teacher = global->isTeacher();
    if (parent)
        infoArray_.push_back(
            DiscoveryHubKit::row(kScoresTitle, BaseHelperTheme::bundleFullPathName("score").value_or("")));
    if (teacher) {
        infoArray_.push_back(
            DiscoveryHubKit::row(kPointsTitle, BaseHelperTheme::bundleFullPathName("point").value_or("")));
        // Written only while nothing is stored. A stored false counts as a value, so a later
        // rebuild does not bring back a mark that a tap has cleared.
        if (!DataDefault::objectForKey(kPointsTitle, true)) DataDefault::setBool(true, kPointsTitle, true);
    }
    infoArray_.push_back(
        DiscoveryHubKit::row(attendanceTitle(), BaseHelperTheme::bundleFullPathName("pellory").value_or("")));
    if (parent)
        infoArray_.push_back(
            DiscoveryHubKit::row(kCoursesTitle, BaseHelperTheme::bundleFullPathName("course_select").value_or("")));
    infoArray_.push_back(
        DiscoveryHubKit::row(kMarketTitle, BaseHelperTheme::bundleFullPathName("application").value_or("")));
    infoArray_.push_back(
        DiscoveryHubKit::row(kBureauTitle, BaseHelperTheme::bundleFullPathName("education").value_or("")));
    notifyIfNewFunction();
}

std::shared_ptr<ui::TableViewCell> DiscoveryMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath& path) {
    const auto row = static_cast<size_t>(path.row);
    // A row past the end yields a null row, for which the kit returns a cell without setting a
    // model.
    return DiscoveryHubKit::cell(table, kNewMarkTag, row < infoArray_.size() ? infoArray_[row] : nullptr);
}

void DiscoveryMainViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    const auto row = static_cast<size_t>(path.row);
    if (row >= infoArray_.size()) return;
    // The model itself is captured, not the index: rows may be rebuilt at sign-in before the
    // action runs, and the index could then mean another tool.
    auto model = infoArray_[row];
    needLoginFunctionWithAction(whileShown([this, model] {
        navigationVCWithModel(*model);
        // Must precede the post, which reads the flags back. It runs whatever the navigation came
        // to, since openTool's result is not used.
        DataDefault::setBool(false, model->titleText, true);
        notifyIfNewFunction();
    }));
}

// Points is the one row with a condition of its own: it needs a role that is bound and has a
// mobile number. Without a role, or with one of the two missing, the binding screen opens instead.
void DiscoveryMainViewController::navigationVCWithModel(const TzIconTextCellModel& model) {
    if (model.titleText != kPointsTitle) {
        DiscoveryHubKit::openTool(*this, model.titleText, kMarketTitle);
        return;
    }
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (role && role->isBinding && role->isMobileNumber) {
        navigationToPointMainVC();
    } else {
        navigationToBindingVC();
    }
}

void DiscoveryMainViewController::navigationToPointMainVC() {
    RouteHelper::navigationToVCWithSelf(sharedController(), kPointsScreen);
}

void DiscoveryMainViewController::navigationToBindingVC() {
    RouteHelper::navigationToVCWithSelf(sharedController(), kBindingScreen);
}

void DiscoveryMainViewController::notifyIfNewFunction() {
    DiscoveryHubKit::postUnread(infoArray_);
}

}  // namespace quv
