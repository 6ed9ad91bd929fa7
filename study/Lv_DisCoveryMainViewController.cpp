/*
 * Fills up to three table sections: tools chosen by role, recommended apps fetched by request, and
 * the role's web functions. reloadToolData rebuilds them at creation, at login and logout, and
 * when the application becomes active; the table reads the lists through rowsOf. A tap passes the
 * login gate first, and the type held in the row's obj then decides what opens. The mark of a new
 * app is a stored boolean under the app's name, set when the app is first met and cleared by a
 * tap.
 */
#include "study/Lv_DisCoveryMainViewController.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "study/DiscoveryMainViewController.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(Lv_DisCoveryMainViewController)

namespace {

using Discovery = DiscoveryMainViewController;

// The icon address of the role's web function, "" without one.
std::string lvFunctionIcon(uint64_t funcId) {
    auto function = UserModuleData::getFunctionModelWithId(funcId);
    return function ? function->icon.value_or("") : "";
}

}  // namespace

// kLunvar turns the points row off. The switch is read twice, when the row is built and again when
// it is opened.
const EditionTable<LvDiscoveryLook>& LvDiscoveryLook::table() {
    static const EditionTable<LvDiscoveryLook> looks = EditionTable<LvDiscoveryLook>::derived(
        {}, {{edition::kLunvar, [](LvDiscoveryLook& l) { l.pointsRow = false; }}});
    return looks;
}

Lv_DisCoveryMainViewController::Lv_DisCoveryMainViewController() {
    hideLeftNav = true;
}

Lv_DisCoveryMainViewController::~Lv_DisCoveryMainViewController() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void Lv_DisCoveryMainViewController::createViews() {
    setTitle(kTitle);
}

void Lv_DisCoveryMainViewController::createEvents() {
    auto center = platform::NotificationCenter::defaultCenter();
    auto reload = whileShown([this](const platform::Notification&) { reloadToolData(); });
    for (const char* name : {notification::kLogin, notification::kLogout}) {
        // Removed first so that an earlier registration of this object under the same name is
        // replaced and one login does not run two handlers.
        center->removeObserver(this, name);
        center->addObserver(this, name, reload);
    }
    center->addObserver(this, ui::Application::kDidBecomeActiveNotification, reload);
    // The table has to be in place before the first load, because the answer of the app request
    // uses it without a null check.
    tabelView = DiscoveryHubKit::addTable(*this);
    reloadToolData();
}

void Lv_DisCoveryMainViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    // Only repaints; the lists themselves are rebuilt in reloadToolData.
    if (tabelView) tabelView->reloadData();
}

void Lv_DisCoveryMainViewController::reloadToolData() {
    loadSectionOneArrayData();
    loadDataFromServer();
    sectionTwoArray_.clear();
    // The scan follows the rebuild: it sees section two emptied, the
    // recommended apps answer later.
    notifyIfNewFunction();
    // Logged out, no request is sent and section two stays empty after the clear above.
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) loadCPDataFromServer();
    if (tabelView) tabelView->reloadData();
}

// The order of the pushes is the order on screen. A parent gets scores, attendance, courses; a
// teacher gets points, where the look allows it, then attendance; any other role gets attendance
// alone.
void Lv_DisCoveryMainViewController::loadSectionOneArrayData() {
    sectionOneArray_.clear();
    auto global = QuvGlobal::sharedQuvGlobal();
    const bool parent = global->isParent();
    if (parent) {
        auto row = DiscoveryHubKit::row(Discovery::kScoresTitle, lvFunctionIcon(3));
        row->placeImage = BaseHelperTheme::themeImageWithImageName("score");
        sectionOneArray_.push_back(row);
    }
    if (global->isTeacher() && LvDiscoveryLook::current().pointsRow)
        sectionOneArray_.push_back(
            DiscoveryHubKit::row(Discovery::kPointsTitle, BaseHelperTheme::bundleFullPathName("point").value_or("")));
    sectionOneArray_.push_back(DiscoveryHubKit::row(Discovery::attendanceTitle(),
                                                    BaseHelperTheme::bundleFullPathName("pellory").value_or("")));
    if (parent) {
        auto row = DiscoveryHubKit::row(Discovery::kCoursesTitle, lvFunctionIcon(2));
        row->placeImage = BaseHelperTheme::themeImageWithImageName("course_select");
        sectionOneArray_.push_back(row);
    }
}

// Sends no request: the rows come from the function list the current role already holds.
void Lv_DisCoveryMainViewController::loadDataFromServer() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Returns ahead of the clear, so with no role or an empty list the rows of the previous load
    // are kept.
    if (!role || role->functionUrlList.empty()) return;
    sectionThreeArray_.clear();
    for (const auto& function : role->functionUrlList) {
        if (!function || function->funcId != kWebFunctionKind) continue;
        auto row = DiscoveryHubKit::row(function->name.value_or(""), function->icon.value_or(""));
        row->modelId = static_cast<int64_t>(function->funcId);
        // Must be stored as a std::string: didSelectCellModelItem recognises a web function by
        // that exact type, together with a modelId above 0.
        row->obj = function->url.value_or("");
        sectionThreeArray_.push_back(std::move(row));
    }
}

void Lv_DisCoveryMainViewController::loadCPDataFromServer() {
    CPModuleData::requestCPRecommanded(
        0, nullptr, whileShown([this](const std::vector<std::shared_ptr<CPModel>>& apps) {
            // An empty answer leaves section two as reloadToolData left it, without even the
            // market row.
            if (apps.empty()) return;
            Rows rows;
            for (const auto& app : apps) {
                if (!app) continue;
                auto row = DiscoveryHubKit::row(app->name, app->thumb);
                row->modelId = app->cpId;
                row->obj = app;
                // Marks an app as new only when its name has no entry yet. First met, it gets
                // true; a tap stores false; the next load finds that entry and leaves it, so the
                // mark does not return.
                if (!DataDefault::objectForKey(app->name, true)) DataDefault::setBool(true, app->name, true);
                rows.push_back(std::move(row));
            }
            // Added last and given no obj here, so a tap on it is routed by its title.
            rows.push_back(
                DiscoveryHubKit::row(kMarketTitle, BaseHelperTheme::bundleFullPathName("application").value_or("")));
            // The rows are gathered aside and swapped in whole, right before the table is told to
            // reload.
            sectionTwoArray_ = std::move(rows);
            tabelView->reloadData();
        }),
        [](const std::string&, int64_t) {});
}

const Lv_DisCoveryMainViewController::Rows* Lv_DisCoveryMainViewController::rowsOf(long section) const {
    switch (section) {
        case 0:
            return &sectionOneArray_;
        case 1:
            return &sectionTwoArray_;
        case 2:
            return &sectionThreeArray_;
        default:
            return nullptr;
    }
}

long Lv_DisCoveryMainViewController::numberOfSectionsInTableView(ui::TableView&) {
    // Sections are numbered by position, so the third can show only when the second has rows. With
    // section two empty the count is 1, even if section three holds four rows.
    if (!sectionTwoArray_.empty() && !sectionThreeArray_.empty()) return 3;
    return sectionTwoArray_.empty() ? 1 : 2;
}

long Lv_DisCoveryMainViewController::numberOfRowsInSection(ui::TableView&, long section) {
    const Rows* rows = rowsOf(section);
    return rows ? static_cast<long>(rows->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> Lv_DisCoveryMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                         const ui::IndexPath& path) {
    const Rows* rows = rowsOf(path.section);
    const bool inside = rows && path.row >= 0 && static_cast<size_t>(path.row) < rows->size();
    // A path outside the lists still yields a cell, made with a null model.
    return DiscoveryHubKit::cell(table, kNewMarkTag, inside ? (*rows)[static_cast<size_t>(path.row)] : nullptr);
}

void Lv_DisCoveryMainViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    const Rows* rows = rowsOf(path.section);
    if (!rows || path.row < 0 || static_cast<size_t>(path.row) >= rows->size()) return;
    auto model = (*rows)[static_cast<size_t>(path.row)];
    // The action holds its own reference to the row, because a login on the way triggers
    // reloadToolData, which clears the lists.
    needLoginFunctionWithAction(whileShown([this, model] {
        didSelectCellModelItem(*model);
        // Cleared after the row has opened and before the scan, so that the scan no longer counts
        // this row as new.
        DataDefault::setBool(false, model->titleText, true);
        notifyIfNewFunction();
    }));
}

void Lv_DisCoveryMainViewController::didSelectCellModelItem(const TzIconTextCellModel& model) {
    // The pointer form of any_cast gives null on another type instead of throwing, so the cases
    // can be tried in turn. An address whose modelId is 0 falls through to the routing by title.
    if (const auto* address = std::any_cast<std::string>(&model.obj); address && model.modelId > 0) {
        goToWebviewWithCpIdOrAppId(std::to_string(model.modelId), *address, model.titleText, true, true);
        return;
    }
    if (const auto* app = std::any_cast<std::shared_ptr<CPModel>>(&model.obj); app && *app) {
        openCpTasteWithCpModel(*app);
        return;
    }
    navigationVCWithModel(model);
}

void Lv_DisCoveryMainViewController::navigationVCWithModel(const TzIconTextCellModel& model) {
    if (model.titleText != Discovery::kPointsTitle) {
        DiscoveryHubKit::openTool(*this, model.titleText, kMarketTitle);
        return;
    }
    if (!LvDiscoveryLook::current().pointsRow) return;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The points screen needs a role that is bound and has a phone number. No role, an unbound
    // one, or a bound one with an empty phone leads to the binding screen.
    RouteHelper::navigationToVCWithSelf(sharedController(), role && role->isBinding && !role->phone.empty()
                                                                ? Discovery::kPointsScreen
                                                                : Discovery::kBindingScreen);
}

// Only the recommended apps are scanned; the rows of sections one and three do not count towards
// the unread state.
void Lv_DisCoveryMainViewController::notifyIfNewFunction() {
    DiscoveryHubKit::postUnread(sectionTwoArray_);
}

}  // namespace quv
