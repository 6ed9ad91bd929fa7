// The Wendaro home's tools: the grid, its rebuilding off the main thread,
// and what each tile opens by its title, behind the login gate and, where
// the tile asks, the app-lock PIN or the level check.
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "desk/MainIndexModuleData.h"
#include "desk/wendaro/WdAppSettingViewController.h"
#include "desk/wendaro/WdHomeLook.h"
#include "desk/wendaro/WdMainViewController.h"
#include "helpers/BaseHelperH5Pages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/UserLevelHelper.h"
#include "platform/foundation/Text.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;

namespace {

// The local pages of BaseHelperH5Pages the tiles open.
constexpr int64_t kWdOnlineServicePage = 1;
constexpr int64_t kWdClassNoticePage = 2;
constexpr int64_t kWdAttendancePage = 4;
// The group-message composer's kind for the tiles that send.
constexpr int64_t kWdGroupMessageKind = 2;

// Encodes a text value for a query string, so that a character such as "&" or "=" inside it cannot
// start another parameter: "a&b" goes out as "a%26b".
std::string wdQuery(const std::string& value) {
    return platform::text::percentEncodeUnreserved(value);
}

// The grid's copy of a tool: its icon as the picture of its file.
std::shared_ptr<TzCollectionCellModel> wdGridItem(const TzCollectionCellModel& tool) {
    // The picture is put into a copy because toolsArray must keep the file paths: the same models
    // are handed to the tool setting later. The path is read from the source model, not the copy,
    // so replacing the copy's iconName leaves it valid. Without a path the copy keeps the iconName
    // it was made with.
    auto item = std::make_shared<TzCollectionCellModel>(tool);
    const std::string* path = tool.iconText();
    if (path && !path->empty()) item->iconName = ui::Image::fromFile(*path);
    return item;
}

}  // namespace

// ---- The grid ----

void WdMainViewController::createMyToolsView() {
    // A second call keeps the existing grid with its items and delegate. The height of 1000 is
    // provisional; showTools replaces it with the height of the content.
    if (contactsView) return;
    contactsView = ui::View::make<TzIconCollectionView>(ui::Rect{0, 0, ui::Screen::main().bounds.width(), 1000},
                                                        TzIconCollectionView::Options{.addIcon = true});
    contactsView->delegate = asDelegate<TzIconCollectionViewDelegate>();
    contactsView->setAddIconTitle(std::string(kAddToolTitle));
}

void WdMainViewController::reloadMyTools() {
    // Numbers this request so that showTools can recognise its answer. After two quick calls the
    // builds are 1 and 2; if the answer to 1 comes last, 1 no longer equals toolBuilds_ and it is
    // dropped.
    const uint64_t build = ++toolBuilds_;
    MainIndexModuleData::loadMyHomeTools(
        whileShown([this, build](MainIndexModuleData::FunctionCells tools) { showTools(std::move(tools), build); }));
}

void WdMainViewController::showTools(std::vector<std::shared_ptr<TzCollectionCellModel>> tools, uint64_t build) {
    // A build asked for before the latest one (a sign-in or sign-out came between) is not shown.
    if (build != toolBuilds_) return;
    // toolsArray and the grid's items are filled from one list in the same order, which keeps grid
    // item n equal to toolsArray[n]. navigationToToolsVC relies on this when it turns a tapped
    // position into a title.
    toolsArray = std::move(tools);
    if (contactsView) {
        auto items = std::make_shared<TzIconCollectionView::ItemList>();
        for (const auto& tool : toolsArray) items->push_back(wdGridItem(*tool));
        contactsView->setDataSource(items);
        auto grid = contactsView->iconCollectionView();
        // The layout is dropped and the items reloaded before contentSize is read below; measured
        // earlier, the height would be that of the previous tools.
        grid->collectionViewLayout()->invalidateLayout();
        grid->reloadData();
        ui::Rect frame = grid->frame();
        frame.size.height = grid->contentSize().height;
        grid->setFrame(frame);
        // The outer view takes the grid's height, so that neither the provisional height nor that
        // of a longer earlier list remains.
        ui::Rect own = contactsView->frame();
        own.size.height = frame.size.height;
        contactsView->setFrame(own);
    }
    // Comes after the frames are set, so the table is laid out again with the new grid size. It
    // also runs when there is no grid yet.
    if (mainTableView) mainTableView->reloadData();
}

void WdMainViewController::collectionViewDidSelectItemAtIndexPath(TzIconCollectionView&, const IndexPath& indexPath) {
    navigationToToolsVC(indexPath);
}

// The trailing "更多" tile arrives here and not in the selection method, as it has no entry in
// toolsArray. It opens the setting without the login gate.
void WdMainViewController::collectionViewAddItemAtIndexPath(ui::CollectionView&, const IndexPath&) {
    navigationToAddToolsVC();
}

void WdMainViewController::navigationToAddToolsVC() {
    auto* nav = navigationController();
    if (!nav) return;
    auto setting = std::make_shared<WdAppSettingViewController>();
    // Hands over the tools as currently shown, with icons still as file paths.
    setting->selectedTools = toolsArray;
    nav->pushViewController(setting, true);
}

// ---- What a tile opens ----

void WdMainViewController::navigationToToolsVC(const IndexPath& indexPath) {
    // Ignores positions outside the list: with 8 tools, items 0 to 7 pass and 8 does nothing.
    if (indexPath.item() < 0 || indexPath.item() >= static_cast<long>(toolsArray.size())) return;
    // The title is copied instead of the index being kept, because the action may run only after a
    // sign-in, and a sign-in rebuilds toolsArray. A tool without a title gives an empty text,
    // which matches no tile in openTool.
    const std::string title = toolsArray[static_cast<size_t>(indexPath.item())]->titleName.value_or("");
    needLoginFunctionWithAction(whileShown([this, title] { openTool(title); }), nullptr, true);
}

void WdMainViewController::behindPin(std::function<void()> action) {
    // A false answer means no PIN is needed, and the action runs at once. Otherwise it is left to
    // the PIN prompt's success block; running it here as well would bypass the prompt. The action
    // is passed as a copy because this line may still need it.
    if (!needEnterPINWithSuccessBlock(action, nullptr)) action();
}

bool WdMainViewController::passesLevelCheck() {
    // The answer decides whether openTool goes on. The callback receives a level and shows the
    // alert for it, so the caller adds no message of its own.
    return UserLevelHelper::haveLevelToDoWithFunctionName(
        kLevelKey, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
}

void WdMainViewController::openByName(const std::string& className) {
    auto* nav = navigationController();
    // A name for which the registry creates no screen opens nothing, as does a controller outside
    // a navigation stack.
    auto screen = ScreenRegistry::create(className);
    if (nav && screen) nav->pushViewController(screen, true);
}

// Compares the title with one tile after another, and the order carries meaning: the tiles above
// the level check are exempt from it, while those below, and unknown titles, must pass it first. A
// new tile's position therefore decides whether it is level-checked.
void WdMainViewController::openTool(const std::string& title) {
    // Shared by two tiles: "发送通知" runs it directly, "群发短信" only behind the PIN.
    auto composer = whileShown([this] {
        RouteHelper::navigationToVCWithSelf(sharedController(), "SendNewMessageViewController",
                                            [](RouteParameters& p) { p["messageSendType"] = kWdGroupMessageKind; });
    });
    if (title == "发送通知") return composer();
    if (title == "布置作业") {
        auto form = whileShown(
            [this] { RouteHelper::navigationToVCWithSelf(sharedController(), "PublishHomeworkViewController"); });
        // Whether homework asks for the PIN depends on the current WdHomeLook; the form opened is
        // the same either way.
        if (WdHomeLook::current().homeworkAsksPin) return behindPin(form);
        return form();
    }
    if (title == "群发短信") return behindPin(composer);
    if (title == "发布公告") return behindPin(whileShown([this] { openByName("PublishSchoolNoticeViewController"); }));
    if (title == "班级公告") return BaseHelperH5Pages::pushH5TempPage(kWdClassNoticePage, sharedController());
    // A refused check ends here, so an unknown title shows the "coming" text only when the check
    // passes.
    if (!passesLevelCheck()) return;
    if (title == "考勤查询" || title == "查考勤")
        return BaseHelperH5Pages::pushH5TempPage(kWdAttendancePage, sharedController());
    if (title == "查询课程") return showWebviewWithUrlString(courseAddress());
    if (title == "查成绩" || title == "查询成绩") return showWebviewWithUrlString(scoreAddress());
    if (title == "校园公告") return openByName("SchoolNoticeViewController");
    if (title == "在线客服--") return BaseHelperH5Pages::pushH5TempPage(kWdOnlineServicePage, sharedController());
    if (title == "成长空间") {
        // A teacher chooses from the list of class albums; another role goes straight to the album
        // of its own class.
        if (QuvGlobal::sharedQuvGlobal()->isTeacher()) return navigationToClassAlbumListVC();
        return navigationToClassAlbumDetailVC();
    }
    showProgressHudWithText(kComingText);
}

void WdMainViewController::showWebviewWithUrlString(const std::string& url) {
    // The block holds url by reference, so it may only run before this method returns.
    RouteHelper::navigationToVCWithSelf(sharedController(), "BaseWebViewController", [&url](RouteParameters& p) {
        p[route::kNavigationType] = static_cast<uint64_t>(route::kPush);
        p["urlString"] = url;
    });
}

void WdMainViewController::navigationToClassAlbumListVC() {
    // The album list asks for the classes' albums when it loads.
    openByName("ClassAlbumListViewController");
}

void WdMainViewController::navigationToClassAlbumDetailVC() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Without a current role the album is opened with an empty title and class id 0.
    const std::string className = role ? role->className : std::string();
    const int64_t classId = role ? role->classId : 0;
    // The album asks for its counts (requestTopCount) when it loads.
    RouteHelper::navigationToVCWithSelf(sharedController(), "ClassAlbumDetailViewController", [&](RouteParameters& p) {
        p["title"] = className;
        p["requestClassId"] = classId;
        p["pusMarkViewControllerType"] = int64_t{1};
    });
}

// Builds the address from the current role; only areaAbb is text and needs encoding. Without a
// role the query reads "areaAbb=&schoolId=0&userId=0&accountType=0".
std::string WdMainViewController::courseAddress() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return DataConfig::GET_BASE_URL() +
           "/mobile/admin/webapp/classcoursev2t/index?areaAbb=" + wdQuery(role ? role->areaAbb : std::string()) +
           "&schoolId=" + std::to_string(role ? role->schoolId : 0) +
           "&userId=" + std::to_string(role ? role->roleId : 0) +
           "&accountType=" + std::to_string(role ? role->roleType : 0);
}

// Identifies the user by role id and account number; a missing account number becomes an empty
// value. The parameter is spelled "userid" here but "userId" in courseAddress, so the two queries
// cannot share one builder unchanged.
std::string WdMainViewController::scoreAddress() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return DataConfig::GET_BASE_URL() +
           "/mobile/pull/webapp/examv2t/list?areaAbb=" + wdQuery(role ? role->areaAbb : std::string()) +
           "&userid=" + std::to_string(role ? role->roleId : 0) +
           "&account=" + wdQuery(UserModuleData::getAccountNo().value_or("")) + "&platform=ios";
}

}  // namespace quv
