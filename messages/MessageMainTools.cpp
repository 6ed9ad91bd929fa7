// The messages tab's tools grid: the tools of the edition and role, their
// layout, and what a tap on each opens.
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperH5Pages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIViewCategory.h"
#include "helpers/UserLevelHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MessageMainViewController.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Text.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserInfoQuery.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "settings/functions/CPCollectionHandle.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/TzStaticHelper.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

namespace {

using Tools = MessageMainLook::Tools;
// Side of a square tool cell in points, and also the unit from which reloadToolView works out the
// width of a short grid.
constexpr double kToolSize = 75;
// The sub send type of the hot-activity messages (send type 4).
constexpr int64_t kHotActivitySubSendType = 44;

// Compares whole strings, so spacing counts: "发通知 (短信)" matches only with its space and brackets.
bool titleIsOneOf(const std::string& title, std::initializer_list<const char*> titles) {
    for (const char* each : titles)
        if (title == each) return true;
    return false;
}

// Escapes a value for a query string, so that a character such as "&" inside it cannot start a new
// parameter: "a&b" becomes "a%26b".
std::string encoded(const std::string& value) {
    return platform::text::percentEncodeUnreserved(value);
}

// The role's fixed tools as grid items.
std::vector<std::shared_ptr<TzCollectionCellModel>> fixedTools(const MessageMainLook& look) {
    // Without a current role the tools of user type 0 are asked for.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    std::vector<std::shared_ptr<TzCollectionCellModel>> tools;
    for (const auto& item : CPModuleData::getAllToolsWithUserType(role ? role->roleType : 0)) {
        if (!item) continue;
        auto tool = std::make_shared<TzCollectionCellModel>();
        tool->modleId = item->modelId;
        auto icon = BaseHelperTheme::themeImageWithImageName(item->name);
        const std::string title = item->val.value_or(std::string());
        // The special cases go by the displayed title, while the icon is looked up by the item's
        // name. A changed title therefore loses its tint or red dot but keeps its icon.
        if (title == "扫描登录") {
            icon = UIImageCategory::changeImageColor(icon, Color::withRGB255(209, 144, 200));
        } else if ((look.tools == Tools::Kesmar || look.tools == Tools::Lunvar) && title == "查成绩") {
            icon = UIImageCategory::changeImageColor(icon, Color::withRGB255(226, 156, 69));
        } else if (look.tools == Tools::Orvin && title == "热门活动") {
            // The dot is worked out once, as the item is built. A later change in the unread count
            // shows only after the tools are built again.
            tool->badge = MsgModuleData::getMessageUnreadCountWithSendType(sendType::kSmsAndNotice,
                                                                           kHotActivitySubSendType, std::nullopt) > 0;
        }
        tool->iconName = icon;
        tool->titleName = title;
        tools.push_back(std::move(tool));
    }
    return tools;
}

// Keeps the order but drops null entries and those of another type, so the result can be shorter
// than the list.
std::vector<std::shared_ptr<TzCollectionCellModel>> cellsOf(const MainIndexModuleData::FunctionList& list) {
    std::vector<std::shared_ptr<TzCollectionCellModel>> cells;
    for (const auto& each : list)
        if (auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(each)) cells.push_back(cell);
    return cells;
}

}  // namespace

void MessageMainViewController::createMyToolsView() {
    // Makes repeated calls harmless: the first grid is kept, with its delegate and contents.
    if (toolsView_) return;
    const bool horizontal = look().horizontalTools;
    const double width = ui::Screen::main().bounds.width();
    toolsView_ = ui::View::make<TzIconCollectionView>(
        Rect(0, 0, width, horizontal ? 100 : 1000),
        TzIconCollectionOptions{.horizontal = horizontal, .cellSize = {kToolSize, kToolSize}});
    // Stays hidden until reloadToolView has given it a width and its tools. The height set above
    // is provisional: that method carries it over for the outer view and fits only the inner
    // collection to its content.
    toolsView_->setHidden(true);
    toolsView_->isLocalIcon = true;
    toolsView_->delegate = asDelegate<TzIconCollectionViewDelegate>();
}

// Chooses the source of the tools by family, then always ends in reloadToolView, which puts them
// on screen. Safe to call again at any time, as each pass replaces the list instead of adding to
// it.
void MessageMainViewController::getMyToolsDataSource() {
    switch (look().tools) {
        case Tools::Wendaro: {
            // A role's first use fills its learning tools from the recommended
            // apps; the reply builds the tools again.
            CPCollectionHandle::sharedCPCollectionHandle().initFirstFunctionForWd(
                [] {}, whileShown([this] { getMyToolsDataSource(); }), [](const std::string&, int64_t) {});
            // The first-login functions of the role take the place of the tools at the next layout.
            dispatchToolsArray_ = cellsOf(MainIndexModuleData::getFirstLoginFunctionListForWd());
            // toolsArray_ is left alone in this case; reloadToolView copies the new list into it.
            // The grid is thus drawn from the list at hand without waiting for the reply.
            break;
        }
        case Tools::Lunvar: {
            auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
            // Reads the role's saved tools; no role gives an empty list, which leads into the
            // fallback below.
            auto load = [&role] {
                return role ? cellsOf(MainIndexModuleData::loadMySettingFunctionListFromDiskForRole(*role))
                            : std::vector<std::shared_ptr<TzCollectionCellModel>>{};
            };
            *toolsArray_ = load();
            // An empty saved list counts as a first use: the fixed tools are saved for the role
            // and read back, so the grid shows what storage returns. Without a role there is
            // nothing to save under, and the fixed tools are used directly.
            if (toolsArray_->empty()) {
                auto fixed = fixedTools(look());
                if (role) {
                    MainIndexModuleData::saveMySettingFunctionListToDisk(
                        MainIndexModuleData::FunctionList(fixed.begin(), fixed.end()), *role);
                    *toolsArray_ = load();
                } else {
                    *toolsArray_ = fixed;
                }
            }
            break;
        }
        default:
            *toolsArray_ = fixedTools(look());
            break;
    }
    reloadToolView();
}

void MessageMainViewController::refreshToolsOnceADay() {
    // Only the second callback rebuilds the grid; the first and third do nothing, so the present
    // tools stay until it comes.
    TzStaticHelper::invokeEveryDayWithKey(CPCollectionHandle::kDailyRefreshKey, [this](bool&) {
        CPCollectionHandle::sharedCPCollectionHandle().clearFunctionForWdWithCP(
            [] {}, whileShown([this] { getMyToolsDataSource(); }), [](const std::string&, int64_t) {});
    });
}

void MessageMainViewController::reloadToolView() {
    // Without a grid nothing is laid out, and a Wendaro list stays in dispatchToolsArray_ until a
    // later call finds one.
    if (!toolsView_) return;
    // Assigns through the pointer, so the contents change while the array object stays the same.
    // Taps are looked up in toolsArray_, so it has to hold the tools being drawn.
    if (look().tools == Tools::Wendaro) *toolsArray_ = dispatchToolsArray_;
    const double screenWidth = ui::Screen::main().bounds.width();
    const Rect frame = toolsView_->frame();
    const size_t count = toolsArray_->size();
    // Four or more tools take the full screen width. Fewer get exactly their own width and are
    // centred: two tools on a 375 wide screen make a 150 wide grid from x 112.5 to 262.5.
    if (count > 3) {
        toolsView_->setFrame(Rect(0, 0, screenWidth, frame.height()));
    } else {
        toolsView_->setFrame(Rect(0, 0, kToolSize * static_cast<double>(count), frame.height()));
        // Comes after setFrame, which moves the centre; only x is changed here.
        toolsView_->setCenter({screenWidth / 2, toolsView_->center().y});
    }
    toolsView_->setHidden(false);
    toolsView_->setDataSource(toolsArray_);
    auto collection = toolsView_->iconCollectionView();
    // The layout is invalidated, the data reloaded and the layout forced before the content size
    // is read. Read any earlier, the height could still be that of the previous tools.
    collection->collectionViewLayout()->invalidateLayout();
    collection->reloadData();
    collection->layoutIfNeeded();
    toolsCellHeight_ = collection->collectionViewLayout()->collectionViewContentSize().height;
    UIViewCategory::setFrameHeight(*collection, toolsCellHeight_);
    // Last, once toolsCellHeight_ holds the new height, so the table does not lay itself out on
    // the old one.
    if (table_) table_->reloadData();
}

void MessageMainViewController::collectionViewDidSelectItemAtIndexPath(TzIconCollectionView& grid,
                                                                       const ui::IndexPath& indexPath) {
    // The campus-apps grid (tag 10) is never made: only the tools answer here.
    if (grid.tag() == 10) return;
    // The tap passes the login check first, then for Wendaro the level check, and only then opens
    // the tool. The index path is captured by value because the action may run after this call has
    // returned.
    needLoginFunctionWithAction(whileShown([this, indexPath] {
                                    if (look().tools == Tools::Wendaro) {
                                        const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
                                            kLevelKey,
                                            whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
                                        if (!allowed) return;
                                    }
                                    navigationToSysToolsVC(indexPath);
                                }),
                                nullptr, true);
}

// Gives the web address behind a grades, growth or timetable title, or nullopt when the title has
// none in this edition, which lets the caller go on to its later branches. Without a role the
// Wendaro addresses carry an empty area and zero ids.
std::optional<std::string> MessageMainViewController::toolPageAddress(const std::string& title) {
    const auto tools = MessageMainLook::current().tools;
    const std::string base = DataConfig::GET_BASE_URL();
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    const std::string area = role ? role->areaAbb : std::string();
    const int64_t roleId = role ? role->roleId : 0;
    if (titleIsOneOf(title, {"查成绩", "查询成绩"})) {
        // Lunvar takes its grades and timetable address from a function model in
        // navigationToSysToolsVC, so none is built here.
        if (tools == Tools::Lunvar) return std::nullopt;
        if (tools == Tools::Wendaro) {
            // With area "bj" and role id 12 the query starts "areaAbb=bj&userid=12". The key is
            // "userid" here but "userId" in the timetable address below; the two are not
            // interchangeable.
            return base + "/mobile/pull/webapp/examv2t/list?areaAbb=" + encoded(area) +
                   "&userid=" + std::to_string(roleId) +
                   "&account=" + encoded(UserModuleData::getAccountNo().value_or(std::string())) + "&platform=ios";
        }
        // CityId, UserId, RoleType and Session: the session goes only to trusted pages.
        return UserInfoQuery::appendToURL(base + "/site/checkresults/index", 4);
    }
    if (title == "成长树") return UserInfoQuery::appendToURL(base + "/site/growtree/index", 7);
    if (titleIsOneOf(title, {"查课程", "查询课程"})) {
        if (tools == Tools::Lunvar) return std::nullopt;
        if (tools == Tools::Wendaro) {
            return base + "/mobile/admin/webapp/classcoursev2t/index?areaAbb=" + encoded(area) +
                   "&schoolId=" + std::to_string(role ? role->schoolId : 0) + "&userId=" + std::to_string(roleId) +
                   "&accountType=" + std::to_string(role ? role->roleType : 0);
        }
        return UserInfoQuery::appendToURL(base + "/site/courseschedule/index", 4);
    }
    return std::nullopt;
}

// Opens the tool at the row: first as a learning app if it carries one, otherwise by its title.
// The title tests form one chain, so the first match wins and their order matters.
void MessageMainViewController::navigationToSysToolsVC(const ui::IndexPath& indexPath) {
    const long index = indexPath.row;
    // The tools may have been rebuilt between the tap and this call, for instance during a login,
    // so the row is checked against the present array.
    if (index < 0 || index >= static_cast<long>(toolsArray_->size()) || !(*toolsArray_)[index]) return;
    // Holds its own reference to the tool. The hot-activity branch rebuilds toolsArray_, which
    // could otherwise release the item while it is in use.
    auto tool = (*toolsArray_)[index];
    // Data with an "id" marks a learning app, and its title is then not looked at. If no model can
    // be made from the data, the tool falls through to the titles.
    if (const nlohmann::json* data = tool->data.dictionary();
        data && data->is_object() && NSDictionaryCategory::ContainsKey(*data, "id")) {
        if (auto app = modelFromDictionary<CPModel>(*data)) {
            openCpTasteWithCpModel(app);
            return;
        }
    }
    const auto tools = look().tools;
    const bool wendaro = tools == Tools::Wendaro;
    const bool teacher = QuvGlobal::sharedQuvGlobal()->isTeacher();
    const std::string title = tool->titleName.value_or(std::string());
    if (title == kClassBulletinTitle) {
        BaseHelperH5Pages::pushH5TempPage(2, sharedController());
    } else if (title == "布置作业") {
        // Only Lunvar asks for the PIN before homework; the other editions go straight in.
        if (tools == Tools::Lunvar) {
            askPinThen([this] { navigationToHomeworkMainVC(false); });
        } else {
            navigationToHomeworkMainVC(false);
        }
    } else if (titleIsOneOf(title, {"发短信", "发通知", "发通知 (短信)", "发送通知", "群发短信"})) {
        // Sending is behind the PIN in both cases; the tool family decides which screen follows
        // it.
        if (tools == Tools::General) {
            askPinThen([this] {
                RouteHelper::navigationToVCWithSelf(sharedController(), "SendNewMessageViewController",
                                                    [](RouteParameters& p) { p["messageSendType"] = int64_t{2}; });
            });
        } else {
            askPinThen([this] { route("SendNotifyViewController"); });
        }
    } else if (title == "发起群聊") {
        navigationToGroupChatVC();
    } else if (titleIsOneOf(title, {"看相册", "成长空间", "班级相册"})) {
        // A teacher starts from the list of class albums; any other role goes directly to an
        // album's detail.
        if (teacher) {
            navigationToClassAlbumListVC();
        } else {
            navigationToClassAlbumDetailVC();
        }
    } else if (titleIsOneOf(title, {"找老师", "找家长"})) {
        // The condition above admits just two titles, so whatever is not "找老师" is "找家长" and gets
        // type 3.
        const int64_t contactType = title == "找老师" ? 2 : 3;
        RouteHelper::navigationToVCWithSelf(sharedController(), "AddressBookViewController",
                                            [contactType](RouteParameters& p) {
                                                p["contactType"] = contactType;
                                                p["isEdit"] = false;
                                            });
    } else if (title == "扫描登录") {
        openScreen("QRCodeViewController", [](ui::ViewController& scanner) { scanner.setTitle("扫一扫登录平台"); });
    } else if (titleIsOneOf(title, {"查考勤", "考勤", "考勤查询"})) {
        // The attendance screens of this client: the teacher's class
        // attendance, the parent's look at the child's punches.
        if (tools == Tools::Orvin || tools == Tools::Wendaro || tools == Tools::Kesmar) {
            if (teacher) {
                navigationToAttendanceMianViewController();
            } else {
                navigationToCheckupAttendanceViewController();
            }
        }
    } else if (title == "学校公告") {
        if (tools == Tools::Lunvar) {
            openScreen("SchoolNoticeViewController");
        } else {
            BaseHelperH5Pages::pushH5TempPage(3, sharedController());
        }
    } else if (tools == Tools::Lunvar && titleIsOneOf(title, {"查成绩", "查询成绩", "查课程", "查询课程"})) {
        // Grades and timetable share this one address and differ only in the screen's title, which
        // is shortened: "查询成绩" opens as "查成绩". A missing model and an empty address end in the
        // same message.
        auto function = UserModuleData::getFunctionModelWithId(2);
        const std::string url = function && function->url ? *function->url : std::string();
        if (url.empty()) {
            showProgressHudWithText(kNoFunctionAddressText);
        } else {
            goToWebviewWithCpIdOrAppId("", url, titleIsOneOf(title, {"查成绩", "查询成绩"}) ? "查成绩" : "查课程");
        }
    } else if (auto page = toolPageAddress(title)) {
        // Reached only when no earlier title matched; "成长树", for example, gets its page here in
        // every edition.
        showWebviewWithUrlString(*page);
    } else if (titleIsOneOf(title, {"发公告", "发布公告"})) {
        askPinThen([this] { openScreen("PublishSchoolNoticeViewController"); });
    } else if (title == "点击拨号") {
        openScreen("DialListViewController");
    } else if (title == "热门活动") {
        navigationToHotActivityVCWithModel(*tool);
    } else {
        // Any title that no branch knows ends here, so a new tool shows this text until it has a
        // branch or an address.
        showProgressHudWithText(wendaro ? kWendaroComingSoonText : kComingSoonText);
    }
}

// Opens the activity list, then clears its unread messages and rebuilds the tools.
void MessageMainViewController::navigationToHotActivityVCWithModel(const TzCollectionCellModel& tool) {
    const std::string page = DataConfig::GET_BASE_URL() + "/mobile3/activity/hotActivity/activityList.html";
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    // Used as it stands when signed out or without a role. Otherwise it is replaced as a whole:
    // role 12 of type 2 in area "bj" and school 5 gives
    // "?userId=12&userType=2&area=bj&schoolId=5".
    std::string url = page + "?userId=0";
    if (global->getIsLogin() && role) {
        url = page + "?userId=" + std::to_string(role->roleId) + "&userType=" + std::to_string(role->roleType) +
              "&area=" + encoded(role->areaAbb) + "&schoolId=" + std::to_string(role->schoolId);
    }
    goToWebviewWithUrlString(url, tool.titleName.value_or(std::string()), true);
    // Has to come before the rebuild: fixedTools counts the unread messages again, and in the
    // other order the red dot would remain.
    MsgModuleData::markMessageReadedWithSendType(sendType::kSmsAndNotice, kHotActivitySubSendType, std::nullopt);
    getMyToolsDataSource();
}

}  // namespace quv
