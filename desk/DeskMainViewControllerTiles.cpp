// What the desk's tiles open, by their titles, and the desk's navigation.
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "desk/DeskLook.h"
#include "desk/DeskMainViewController.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperAppLock.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Text.h"
#include "platform/ui/NavigationController.h"
#include "shell/RouteHelper.h"
#include "study/CPModuleData.h"
#include "utilities/Encryption.h"

namespace quv {

namespace {

// The settings of the child-location service, which the desk signs in to as a page.
constexpr const char* kChildLocationURLSetting = "ChildLocationServiceURL";
constexpr const char* kChildLocationOpenCodeSetting = "ChildLocationOpenCode";
constexpr const char* kChildLocationSignKeySetting = "ChildLocationSignKey";
constexpr const char* kChildLocationLoginPath = "/Home/login?encryptSting=";
constexpr const char* kChildLocationVersion = "V1.0.1001";

// A role's text as a query value.
std::string queryValue(const std::string& text) {
    // Escapes separators too, so a text such as "a&b" becomes "a%26b" and cannot start a new query
    // parameter.
    return platform::text::percentEncodeUnreserved(text);
}

// Can be empty, so the address builders below test it before reading a field.
Snapshot<RoleModel> currentRole() {
    return QuvGlobal::sharedQuvGlobal()->currentRole();
}

}  // namespace

// ---- The pages of the tiles ----

std::string DeskMainViewController::teachingVideoAddress() {
    const std::string page = DataConfig::GET_BASE_URL() + "/mobile3/activity/eduResource/wap1.html";
    auto role = currentRole();
    // A missing login or a missing role alone is enough for the short form, which carries only
    // userId=0. Otherwise role 12 of type 2, area "gz", school 7 gives
    // "?userId=12&userType=2&area=gz&schoolId=7". The area goes under "area" here, but under
    // "areaAbb" in the two addresses that follow.
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin() || !role) return page + "?userId=0";
    return page + "?userId=" + std::to_string(role->roleId) + "&userType=" + std::to_string(role->roleType) +
           "&area=" + queryValue(role->areaAbb) + "&schoolId=" + std::to_string(role->schoolId);
}

// The action part depends on the role: a teacher's id is sent twice, as teacherId and userId,
// while anyone else sends the class id and the role id. Without a role the ids are 0 and the area
// is empty. For a non-teacher with role 12 in class 5 the query ends in
// "scheduleForStudent&classId=5&userId=12&areaAbb=" plus the area.
std::string DeskMainViewController::timetableAddress() {
    auto role = currentRole();
    const int64_t roleId = role ? role->roleId : 0;
    const std::string area = queryValue(role ? role->areaAbb : std::string());
    const std::string page = DataConfig::GET_BASE_URL() + "/mobile3/pull/web/course.do?action=";
    if (QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        return page + "scheduleForTeacher&teacherId=" + std::to_string(roleId) + "&userId=" + std::to_string(roleId) +
               "&areaAbb=" + area;
    }
    return page + "scheduleForStudent&classId=" + std::to_string(role ? role->classId : 0) +
           "&userId=" + std::to_string(roleId) + "&areaAbb=" + area;
}

// The flag is only written into the address; reading and updating the stored value is left to
// navigationToGrowupTree. Without a role the ids and the type are 0.
std::string DeskMainViewController::growTreeAddress(int64_t isShowGrowTree) {
    auto role = currentRole();
    return DataConfig::GET_BASE_URL() +
           "/mobile3/pull/web/growtree.do?action=index&areaAbb=" + queryValue(role ? role->areaAbb : std::string()) +
           "&userId=" + std::to_string(role ? role->roleId : 0) +
           "&userType=" + std::to_string(role ? role->roleType : 0) +
           "&accountId=" + std::to_string(role ? role->accountId : 0) +
           "&isShowGrowTree=" + std::to_string(isShowGrowTree);
}

std::string DeskMainViewController::whereIsChildAddress() {
    const auto& bundle = platform::Bundle::main();
    const std::string openCode = bundle.settingString(kChildLocationOpenCodeSetting);
    const std::string key = bundle.settingString(kChildLocationSignKeySetting);
    auto role = currentRole();
    // Keys in the order the service lists them.
    nlohmann::ordered_json login;
    login["openCode"] = openCode;
    // The digest covers the open code followed directly by the key, so the order matters: "ab" and
    // "cd" are hashed as "abcd". If no digest comes back, the field is sent empty.
    login["sign"] = platform::digest::md5UpperHexText(openCode + key).value_or("");
    // Sent as text, not as a JSON number; "0" stands in when there is no role.
    login["uid"] = std::to_string(role ? role->roleId : 0);
    login["platform"] = "ios";
    login["avatarurl"] = role ? role->avatarThumb.value_or("") : std::string();
    login["version"] = kChildLocationVersion;
    std::string text = login.dump(2);
    // Removes only the line breaks of the layout and keeps the indentation: an object with a = "b"
    // ends up as {  "a": "b"} with two spaces after the brace. Line breaks inside values are
    // untouched, since dump has already escaped them. A compact dump would give a different text
    // to encode.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    // Percent-encoded, so that "+", "/" and "=" of the Base64 text reach the service as they are.
    return bundle.settingString(kChildLocationURLSetting) + kChildLocationLoginPath +
           platform::text::percentEncodeUnreserved(NSStringBase64::encodeBase64String(text));
}

// ---- The dispatch ----

std::vector<std::shared_ptr<Model>> DeskMainViewController::shownTiles() {
    // The tiles that open a screen by name through the edition's look or the role.
    auto opensSomething = [](const std::string& title) {
        if (title == "课程表") {
            // An empty screen name means that the timetable opens as a web page, so the tile
            // stays. A named screen must be one the router can open. openTileWithTitle reads the
            // same setting, so the two have to change together.
            const std::string& screen = DeskLook::current().timetableScreen;
            return screen.empty() || RouteHelper::canOpen(screen);
        }
        if (title == "考勤") {
            // These names must match the ones the attendance tile routes to, otherwise the test
            // would be made for a different screen than the tap opens.
            return RouteHelper::canOpen(QuvGlobal::sharedQuvGlobal()->isTeacher() ? "AttendTeacherMainViewController"
                                                                                  : "AttendanceParentViewController");
        }
        // Every other title is kept untested; a tile whose screen may be absent needs its own
        // branch above.
        return true;
    };
    std::vector<std::shared_ptr<Model>> shown;
    for (auto& element : MainIndexModuleData::tl_loadCurrentRoleDeskFunctionList()) {
        auto tile = std::dynamic_pointer_cast<DCollectionModel>(element);
        // Only elements that are DCollectionModel are tested, so learning apps pass through. A
        // tile without a title is compared as empty text and kept.
        if (tile && !opensSomething(tile->titleName.value_or(""))) continue;
        shown.push_back(std::move(element));
    }
    return shown;
}

void DeskMainViewController::collectionViewDidClicked(platform::ui::CollectionView&, long clickedIndex) {
    // The index counts in functionArray_, so the grid has to show that list in the same order. An
    // index outside it is ignored.
    if (clickedIndex < 0 || clickedIndex >= static_cast<long>(functionArray_.size())) return;
    const auto& element = functionArray_[static_cast<size_t>(clickedIndex)];
    // The type is tested before any title, so a learning app never reaches the title comparisons
    // or the login gate below.
    if (auto app = std::dynamic_pointer_cast<CPModel>(element)) {
        openCpTasteWithCpModel(app);
        return;
    }
    auto tile = std::dynamic_pointer_cast<DCollectionModel>(element);
    if (!tile) return;
    const std::string title = tile->titleName.value_or("");
    // Handled ahead of the gate, so this page opens without a login. Moved into openTileWithTitle,
    // it would require one.
    if (title == "Scivora") {
        openBrowser(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kSciencePage).value_or(""),
                    512, std::string("Scivora"), false);
        return;
    }
    // The title is captured by value because the action may run only after a login, and a login
    // rebuilds functionArray_. An index or a reference into the list could then point at another
    // tile.
    needLoginFunctionWithAction(whileShown([this, title] { openTileWithTitle(title); }));
}

// Runs after the login gate. Titles are matched by exact text and the order of the tests counts:
// the ones above the level check open without it, the ones below need it. A title that matches
// nothing has no effect.
void DeskMainViewController::openTileWithTitle(const std::string& title) {
    if (title == MainIndexModuleData::kMoreTileTitle) return openByName("DeskMoreFunctionVC");
    if (title == "活动") return openByName("DeskActivityVC");
    // The address is built at the tap, so it carries the role current then.
    if (title == "教学视频") return goToWebviewWithCpIdOrAppId("", teachingVideoAddress(), title);
    if (title == "孩子在哪") return navigationToWhereisChildern();
    // Moving a title across this statement changes whether the level check applies to it.
    if (!passesLevelCheck()) return;
    if (title == "成长树") return navigationToGrowupTree();
    if (title == "作业") return navigationToHomeworkMainVC();
    if (title == "通知") return navigationToSMSContainerVC();
    if (title == "课程表") {
        // Same choice as in shownTiles: a named screen is routed to, an empty name leads to the
        // web timetable.
        if (!DeskLook::current().timetableScreen.empty()) return route(DeskLook::current().timetableScreen);
        return openBrowser(timetableAddress(), 0, std::nullopt, false);
    }
    if (title == "成绩查询") {
        return goToWebviewWithCpIdOrAppId(
            "", MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kExamScorePage), title);
    }
    if (title == "班级公告") return navigationToClassNotice(title);
    if (title == "看相册") return navigationToClassAlbumListVC();
    if (title == "班级群") {
        auto groups = ContactModuleData::getAllClass();
        // Only the first class in the contact data is used. Without one the desk stays where it is
        // and shows the hint to load the contacts.
        if (groups.empty() || !groups.front()) return showProgressHudWithText(kNoClassGroupText);
        auto group = groups.front();
        // The group is captured by value, so the model stays alive while the parameters are
        // filled.
        RouteHelper::navigationToVCWithSelf(sharedController(), "YqChatViewController", [group](RouteParameters& p) {
            p["groupInfo"] = group;
            p["chatId"] = group->groupId;
            p["chatType"] = static_cast<uint64_t>(group->type);
            p["chatName"] = group->name.value_or("");
            p["chatThumb"] = group->thumb.value_or("");
            p["navTitle"] = group->name.value_or("");
        });
        return;
    }
    if (title == "每周精选") {
        // Nothing separates the H5 path from "html5", so a path that is not empty has to end in a
        // slash: "v2/" gives "/v2/html5/growtree/mhNoticeList.html".
        return openBrowser(
            DataConfig::GET_BASE_URL() + "/" + DataConfig::GET_H5_PATH() + "html5/growtree/mhNoticeList.html", 1024,
            std::nullopt, false);
    }
    if (title == "考勤") {
        if (QuvGlobal::sharedQuvGlobal()->isTeacher()) return navigationToAttendanceMianViewController();
        if (!passesLevelCheck()) return;
        return RouteHelper::navigationToVCWithSelf(sharedController(), "AttendanceParentViewController", route::kPush);
    }
    // Both titles open the same page; only the title handed along differs.
    if (title == "成长报告" || title == "教学报告") {
        return goToWebviewWithCpIdOrAppId(
            "", MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kBillPage), title);
    }
    if (title == "通迅录") {
        needLoginFunctionWithAction(whileShown([this] {
                                        if (!passesLevelCheck()) return;
                                        RouteHelper::navigationToVCWithSelf(
                                            sharedController(), "AddressBookMainViewController",
                                            [](RouteParameters& p) { p["isMessageListPush"] = false; });
                                    }),
                                    nullptr, true);
    }
}

// ---- Navigation ----

void DeskMainViewController::route(const std::string& name) {
    RouteHelper::navigationToVCWithSelf(sharedController(), name);
}

// Optional parameters are set only when they carry something, so the web screen finds a key absent
// instead of 0 or false. The growth tree passes 0, no title and true, which sets the navigation
// type, urlString and isSaveCookie only. The lambda captures everything by reference and must run
// before this method returns. The keys are plain strings, so the compiler does not catch a
// misspelt one.
void DeskMainViewController::openBrowser(const std::string& url, uint64_t webViewType,
                                         const std::optional<std::string>& forceTitle, bool isSaveCookie) {
    RouteHelper::navigationToVCWithSelf(sharedController(), "BaseWebViewController", [&](RouteParameters& p) {
        p[route::kNavigationType] = static_cast<uint64_t>(route::kPush);
        p["urlString"] = url;
        if (webViewType) p["webViewType"] = webViewType;
        if (forceTitle) p["forceTitle"] = *forceTitle;
        if (isSaveCookie) p["isSaveCookie"] = true;
    });
}

void DeskMainViewController::navigationToHomeworkMainVC() {
    route("HomeworkMainViewController");
}

void DeskMainViewController::navigationToSMSContainerVC() {
    route("MsgNotifyViewControllerContainer");
}

void DeskMainViewController::navigationToClassNotice(const std::string& title) {
    auto* nav = navigationController();
    if (!nav) return;
    openByName("SchoolNoticeViewController");
    // Relies on the notice screen already being the top controller when openByName returns. If the
    // push were delayed, the title would land on the screen beneath it.
    if (auto top = nav->topViewController()) top->setTitle(title);
}

void DeskMainViewController::navigationToClassAlbumListVC() {
    // The album list loads its albums when its view loads.
    openByName("ClassAlbumListViewController");
}

void DeskMainViewController::navigationToAttendanceMianViewController() {
    route("AttendTeacherMainViewController");
}

void DeskMainViewController::navigationToGrowupTree() {
    // Read before 1 is stored below, so this visit sends the earlier value. With 0 stored, the
    // page gets isShowGrowTree=0 now and 1 next time, unless the key is written elsewhere in
    // between. Storing first would send 1 at once.
    const int64_t shown = DataDefault::integerForKey(MainIndexModuleData::kGrowTreeIsShowKey, true);
    openBrowser(growTreeAddress(shown), 0, std::nullopt, true);
    DataDefault::setInteger(1, MainIndexModuleData::kGrowTreeIsShowKey, true);
}

void DeskMainViewController::navigationToWhereisChildern() {
    goToWebviewWithUrlString(whereIsChildAddress(), "孩子去哪");
}

// ---- Actions that no button of this edition reaches ----

void DeskMainViewController::rightBtnAction(int64_t tag) {
    // Two gates in a row: the login first, then the PIN. The tag is copied into both closures
    // because either gate can delay the action beyond this call.
    needLoginFunctionWithAction(whileShown([this, tag] {
        auto action = whileShown([this, tag] {
            switch (tag) {
                case 0:
                    RouteHelper::navigationToVCWithSelf(sharedController(), "PublishHomeworkViewController",
                                                        [](RouteParameters& p) {
                                                            p["title"] = std::string("作业");
                                                            p["isDrafts"] = false;
                                                            p["isHomeJump"] = false;
                                                        });
                    break;
                case 1: {
                    const DeskLook::Notices kind = DeskLook::current().notices;
                    // NoticeForm leads to the notice form whatever the lock key says;
                    // NoticeFormUnlessLocked does so only while the key is not 1. With that kind
                    // and a key of 1, or with any other kind, the message screen opens instead.
                    const bool notices =
                        kind == DeskLook::Notices::NoticeForm || (kind == DeskLook::Notices::NoticeFormUnlessLocked &&
                                                                  BaseHelperAppLock::loadScreenLockKey() != 1);
                    if (notices) {
                        route("SendNotifyViewController");
                    } else {
                        RouteHelper::navigationToVCWithSelf(
                            sharedController(), "SendNewMessageViewController",
                            [](RouteParameters& p) { p["messageSendType"] = int64_t{2}; });
                    }
                    break;
                }
                case 2:
                    openByName("PublishSchoolNoticeViewController");
                    break;
                case 3:
                    navigationToMessageMainVC("聊天");
                    break;
                // An unknown tag opens nothing, but it has passed both gates by then.
                default:
                    break;
            }
        });
        // A true result means that the PIN entry has taken over the action and runs it on success.
        // Running it here regardless would skip the PIN.
        if (!needEnterPINWithSuccessBlock(action, nullptr)) action();
    }));
}

void DeskMainViewController::navigationToMessageMainVC(const std::string&) {
    RouteHelper::navigationToVCWithSelf(sharedController(), "MessageListViewController",
                                        [](RouteParameters& p) { p["type"] = int64_t{1}; });
}

// The tag is an index into cpBannerArray_, which getCPBanners fills. Until its reply arrives the
// list is empty and every tag is ignored.
void DeskMainViewController::studyBtnClicked(long tag) {
    if (tag < 0 || tag >= static_cast<long>(cpBannerArray_.size())) return;
    const auto& type = cpBannerArray_[static_cast<size_t>(tag)];
    RouteHelper::navigationToVCWithSelf(sharedController(), "CPTypeListViewController", [&type](RouteParameters& p) {
        p["typeId"] = type->typeId;
        p["title"] = type->name.value_or("");
    });
}

void DeskMainViewController::kaoQingBtnClicked() {
    if (!passesLevelCheck()) return;
    // The screen that the attendance tile opens for anyone but a teacher; the role is not tested
    // here.
    RouteHelper::navigationToVCWithSelf(sharedController(), "AttendanceParentViewController", route::kPush);
}

void DeskMainViewController::onlineVideoBtnClicked() {
    // The address is built inside the gated action, so after a fresh login it carries the new role
    // and not userId=0.
    needLoginFunctionWithAction(
        whileShown([this] { goToWebviewWithCpIdOrAppId("", teachingVideoAddress(), "教学视频"); }));
}

void DeskMainViewController::getCPBanners() {
    CPModuleData::requestCPRecommandType([] {},
                                         whileShown([this](const std::vector<std::shared_ptr<CPRecommandType>>& types) {
                                             // The reply replaces the whole list, so tags given
                                             // out for an earlier list may then stand for other
                                             // types.
                                             cpBannerArray_ = types;
                                             // The reply does not depend on the table: the types
                                             // are kept even when there is no table to reload.
                                             if (tableView) tableView->reloadData();
                                         }),
                                         nullptr);
}

}  // namespace quv
