// The navigation half of the personal centre: what a row, the head image,
// the login prompt and "修改密码" open, and the edition prompts about
// service subscriptions. Every screen opened is new, at the root of a stack
// of its own, presented (animated) from the drawer or from the key window.
#include <map>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DataConfig.h"
#include "data/TrustedOrigins.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperFolders.h"
#include "helpers/BaseHelperH5Pages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/UserLevelHelper.h"
#include "login/ChangePasswordDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"
#include "session/UserInfoQuery.h"
#include "settings/PersonalCenterLook.h"
#include "settings/PersonalCenterViewController.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

namespace {

constexpr const char* kSorvikHallTitle = "SorvikHaldorn掌厅";
// The query is already begun here, so a further parameter would have to be joined with "&", not
// "?".
constexpr const char* kSorvikHallPath = "/wap/everyonePass.action?menuid=201502261107";
// One level guards three rows in openRow: "业务审核", "我的金豆" and "我要分享".
constexpr const char* kDeskLevel = "LevelFor_DeskMainViewController";

// Keeps a value in one piece inside a query: "a&b" becomes "a%26b", so its "&" cannot start a new
// parameter.
std::string encoded(const std::string& text) {
    return platform::text::percentEncodeUnreserved(text);
}

std::string sorvikHallPage() {
    return platform::Bundle::main().settingString("SorvikCarrierWapURL") + kSorvikHallPath;
}

// The online-service page of "在线客服--" for the edition, with the role's identity.
std::string onlineServicePage(PersonalCenterLook::OnlineService kind, const RoleModel& role) {
    using K = PersonalCenterLook::OnlineService;
    const std::string base = DataConfig::GET_BASE_URL();
    switch (kind) {
        case K::SuggestionPage:
            // The session goes with it, so the query comes only through the one
            // place that knows which hosts may have it.
            return UserInfoQuery::appendToURL(base + "/site/suggestion/index", 4);
        case K::ServiceListPage:
            // The ids are plain digits and go in as they are; the area is text and has to be
            // encoded.
            return base + "/mobile3/activity/onlineService/sendList.html?userId=" + std::to_string(role.roleId) +
                   "&userType=" + std::to_string(role.roleType) + "&area=" + encoded(role.areaAbb) +
                   "&schoolId=" + std::to_string(role.schoolId);
        // Both leave the switch for the forum address below. openRow deals with LocalPage before
        // calling, so of the two it is ForumPage that arrives from there. With no default label, a
        // compiler can warn when a new enumerator is left out.
        case K::ForumPage:
        case K::LocalPage:
            break;
    }
    std::string url = platform::Bundle::main().settingString("PartnerForumURL") +
                      "/quv_login.php?area=" + encoded(role.areaAbb) + "&userid=" + std::to_string(role.roleId) +
                      "&userType=" + std::to_string(role.roleType) + "&province=" + encoded(role.province()) +
                      "&apiVersion=" + encoded(BaseHelperFolders::appVersionNum()) + "&platform=ios";
    auto user = QuvGlobal::sharedQuvGlobal()->userModel();
    // The session is joined last, and only when there is a user model and TrustedOrigins accepts
    // the address built so far. The address is complete without it, so a refusal still opens the
    // forum page, just without a session.
    if (user && TrustedOrigins::isTrusted(url)) url += "&Session=" + encoded(user->session);
    return url;
}

}  // namespace

// ---- What the rows open ----------------------------------------------------------------------

std::optional<std::string> PersonalCenterViewController::rowScreen(const std::string& title) {
    // The answer has three forms: a class name for a row that opens a screen, an empty string for
    // a row that opens a web or local page, and nullopt for a row this edition leaves out. It
    // serves to decide whether a row is listed; openRow chooses the target again by title, so a
    // new row has to be added in both methods.
    const auto& look = PersonalCenterLook::current();
    // These titles map to the same class whatever the look says. The match is on the whole title,
    // so "在线客服" is found here while "在线客服--" goes on to the checks below.
    static const std::map<std::string, std::string, std::less<>> screens = {
        {"分享给好友", "ShareToFriendsViewController"}, {"设置", "SetupViewController"},
        {"会员中心", "PointsCenterMainViewController"}, {"切换角色", "ChangeRoleViewController"},
        {"扫一扫登录网站", "QRCodeViewController"},     {"教师问卷", "TeacherQuestionnairesViewController"},
        {"在线客服", "ProblemListViewController"},      {"我的收藏", "MyCollectionViewController"},
        {"业务协办", "BusinessListViewController"},     {"班圈管理", "BusinessListViewController"},
        {"业务审核", "BusinessCheckViewController"},    {"我的金豆", "Ry_PointMainViewController"},
        {"我要分享", "ShareCpToPersonViewController"},  {"积分中心", "TlPointsMainViewController"},
        {"业务办理", "LvBusinessListViewController"},   {"客服咨询", "ProblemListViewController"},
    };
    if (auto found = screens.find(title); found != screens.end()) return found->second;
    if (title == "扫一扫") return look.scanner;
    // With carrierPages the row leads to a web page, hence the empty string: the row stays listed
    // without a screen class to test.
    if (title == "业务开通" || title == "开通业务")
        return look.carrierPages ? std::string() : std::string("NewBusinessListViewController");
    if (title == "我的订购")
        return look.carrierPages ? "StudentOpenedCPListViewController" : "MyOrderListViewController";
    // Without the flag the title matches nothing further down and ends at nullopt, which removes
    // the row. The two carrierPages rows below work the same way.
    if (title == "资料审核" && look.opensAudit) return std::string("WdInfomationReviewViewController");
    if (title == "已订购" && look.carrierPages) return std::string("StudentOpenedCPListViewController");
    if (title == "客户服务" && look.carrierPages) return std::string("CustomerServiceViewController");
    // Pages of the back end and the local online-service page.
    if (title == "在线客服--" || title == "话费充值") return std::string();
    return std::nullopt;
}

// updatePersonalTable keeps a row only when this is true. An empty name passes at once, since
// there is no class to look up; a named class must also be one that RouteHelper can open.
bool PersonalCenterViewController::rowOpensSomething(const std::string& title) {
    auto screen = rowScreen(title);
    return screen && (screen->empty() || RouteHelper::canOpen(*screen));
}

// ---- Presenting ----------------------------------------------------------------------------

std::shared_ptr<ui::ViewController> PersonalCenterViewController::fromDrawer() {
    // Outside a drawer menuController() is null and the panel presents from itself, so the caller
    // gets a presenter in either case.
    if (auto* drawer = menuController()) return drawer->sharedController();
    return sharedController();
}

// Falls back to this controller when there is no key window or that window has no root yet.
std::shared_ptr<ui::ViewController> PersonalCenterViewController::fromKeyWindow() {
    auto key = ui::Application::shared()->keyWindow();
    if (key && key->rootViewController()) return key->rootViewController();
    return sharedController();
}

// Returns false, with nothing presented, when the class cannot be created or there is no
// presenter. navigationToVCWithIndexPath relies on that result to go on to the login gate instead
// of swallowing the tap. An empty title leaves the screen's title untouched.
bool PersonalCenterViewController::presentNamed(const std::string& className, const std::string& title,
                                                const std::shared_ptr<ui::ViewController>& presenter) {
    auto screen = ScreenRegistry::create(className);
    if (!screen || !presenter) return false;
    if (!title.empty()) screen->setTitle(title);
    // The screen gets a navigation stack of its own here, so a caller passes the bare class name
    // and never a wrapped controller.
    presenter->presentViewController(std::make_shared<BaseNavigationViewController>(screen), true);
    return true;
}

void PersonalCenterViewController::presentPage(const std::string& url, const std::string& title,
                                               const std::shared_ptr<ui::ViewController>& presenter) {
    RouteHelper::navigationToVCWithSelf(presenter, "BaseWebViewController", [&](RouteParameters& p) {
        p["urlString"] = url;
        p["title"] = title;
        p[route::kNavigationType] = uint64_t{route::kPresent};
        p[route::kInStack] = true;
    });
}

void PersonalCenterViewController::closeDrawer() {
    // Does nothing when the panel is not in a drawer.
    if (auto* drawer = menuController()) drawer->closeLeft(true);
}

// ---- Rows ----------------------------------------------------------------------------------

void PersonalCenterViewController::navigationToVCWithIndexPath(const ui::IndexPath& indexPath) {
    // A negative row turns into a huge unsigned number, so the one comparison below rejects it
    // together with an index past the end.
    const size_t index = static_cast<size_t>(indexPath.row);
    if (index >= dataSource_.size()) return;
    // Copied, not referenced: a login or logout notification makes updatePersonalTable clear and
    // refill dataSource_, after which the same index may be another row.
    const std::string title = dataSource_[index].title;
    const auto& look = PersonalCenterLook::current();
    const bool signedIn = QuvGlobal::sharedQuvGlobal()->getIsLogin();

    // Stage one: what opens before the login gate.
    if (title == "分享给好友") {
        // Set before presentNamed, because that call makes the navigation controller whose bar
        // should show the tint.
        if (look.whiteBarButtonsForSharing) ui::NavigationBar::appearance().tintColor = ui::Color::white();
        presentNamed("ShareToFriendsViewController", "", fromKeyWindow());
        return;
    }
    // There is no test of signedIn here, so signed-in users of these editions take this way as
    // well. The method returns only if the screen was really presented; otherwise the tap goes on
    // to the gate.
    if (look.opensSettingsSignedOut) {
        if (title == "设置" && presentNamed("SetupViewController", "设置", fromKeyWindow())) return;
        if (title == "会员中心" && presentNamed("PointsCenterMainViewController", "", fromKeyWindow())) return;
    }
    // Only signed-out users come in here. Signed in, the same titles pass the gate and reach
    // openRow, which can add the role's identity to the address.
    if (look.servicePagesSignedOut && !signedIn) {
        if ((title == "业务开通" || title == "开通业务") &&
            presentNamed("NewBusinessListViewController", "业务详情", fromKeyWindow()))
            return;
        if (title == "在线客服--") {
            // The bare address, without UserInfoQuery, since nobody is signed in. presentPage
            // reports no result, so the return is unconditional, unlike the two named screens.
            presentPage(DataConfig::GET_BASE_URL() + "/site/suggestion/index", title, fromKeyWindow());
            return;
        }
    }
    // Stage two behind the gate; nobody signed in, the gate opens the login
    // screen and the row's screen never follows.
    const bool isNeedOpen = title != "切换角色" && title != "扫一扫";
    // The title is captured by value, so the action has its own copy and does not depend on this
    // call's locals if the gate runs it later. Only "切换角色" and "扫一扫" pass false as the last
    // argument.
    needLoginFunctionWithAction(whileShown([this, title] { openRow(title); }), nullptr, isNeedOpen);
}

void PersonalCenterViewController::openRow(const std::string& title) {
    const auto& look = PersonalCenterLook::current();
    // May be null. onlineServicePage takes a reference, so its branch tests the role first and
    // opens nothing without one.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Two answers to a refused level. This one can offer the carrier's page and serves "我的金豆" and
    // "客户服务"; refusedBase goes straight to the common prompt and serves "业务审核" and "我要分享".
    auto refusedHere = weakly(&PersonalCenterViewController::leftMenuAlertOpenBusinessWithLevel);
    auto refusedBase = whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); });
    // Must come before the chain: "积分中心" also has a branch at the end, which is meant for editions
    // without serviceRows and ignores the role.
    if (look.serviceRows && (title == "积分中心" || title == "业务办理" || title == "客服咨询")) {
        openServiceRow(title);
    } else if (title == "扫一扫") {
        presentNamed(look.scanner, title, fromDrawer());
    } else if (title == "切换角色") {
        closeDrawer();
        presentNamed("ChangeRoleViewController", title, fromDrawer());
    } else if (title == "在线客服--") {
        // The local page is tested before the role, because it opens even when there is no current
        // role.
        if (look.onlineService == PersonalCenterLook::OnlineService::LocalPage) {
            BaseHelperH5Pages::pushH5TempPage(1, fromDrawer(), false);
        } else if (role) {
            presentPage(onlineServicePage(look.onlineService, *role), title, fromDrawer());
        }
    } else if (title == "扫一扫登录网站") {
        presentNamed("QRCodeViewController", title, fromDrawer());
    } else if (title == "教师问卷") {
        presentNamed("TeacherQuestionnairesViewController", title, fromDrawer());
    } else if (title == "资料审核") {
        if (look.opensAudit) presentNamed("WdInfomationReviewViewController", title, fromDrawer());
    } else if (title == "设置") {
        presentNamed("SetupViewController", title, fromDrawer());
    } else if (title == "在线客服") {
        presentNamed("ProblemListViewController", "", fromDrawer());
    } else if (title == "我的收藏") {
        presentNamed("MyCollectionViewController", title, fromDrawer());
    } else if (title == "业务协办" || title == "班圈管理") {
        // An empty title makes presentNamed leave the screen's own title alone, which is what the
        // other editions get.
        presentNamed("BusinessListViewController", look.titlesBusinessList ? title : "", fromDrawer());
    } else if (title == "业务开通" || title == "开通业务") {
        if (look.carrierPages) {
            presentPage(sorvikHallPage(), kSorvikHallTitle, fromDrawer());
        } else {
            presentNamed("NewBusinessListViewController", "业务详情", fromDrawer());
        }
    } else if (title == "话费充值") {
        // The address has to be fetched first. fromDrawer() is called inside the callback, so the
        // presenter is the one current when the answer arrives and not the one at the time of the
        // tap.
        MainIndexModuleData::requestPhoneFeeUrlWithSuccess(
            whileShown([this](const std::string& url) { presentPage(url, "话费充值", fromDrawer()); }),
            whileShown([this](const std::string&, int64_t code) { showProgressHudWithFailText("error", code); }));
    } else if (title == "业务审核") {
        // The screen opens only on true; the handler passed along is there for the refusal.
        if (UserLevelHelper::haveLevelToDoWithFunctionName(kDeskLevel, refusedBase))
            presentNamed("BusinessCheckViewController", "", fromDrawer());
    } else if (title == "我的订购") {
        presentNamed(look.carrierPages ? "StudentOpenedCPListViewController" : "MyOrderListViewController", "",
                     fromDrawer());
    } else if (title == "我的金豆") {
        if (UserLevelHelper::haveLevelToDoWithFunctionName(kDeskLevel, refusedHere))
            presentNamed("Ry_PointMainViewController", "", fromDrawer());
    } else if (title == "我要分享") {
        if (UserLevelHelper::haveLevelToDoWithFunctionName(kDeskLevel, refusedBase))
            presentNamed("ShareCpToPersonViewController", "", fromDrawer());
    } else if (title == "已订购") {
        if (look.carrierPages) presentNamed("StudentOpenedCPListViewController", "", fromDrawer());
    } else if (title == "客户服务") {
        if (UserLevelHelper::haveLevelToDoWithFunctionName("LevelFor_Level_23", refusedHere) && look.carrierPages)
            presentNamed("CustomerServiceViewController", "", fromDrawer());
    } else if (title == "积分中心") {
        // The drawer is told to close before the points centre is presented, as for "切换角色".
        closeDrawer();
        presentNamed("TlPointsMainViewController", "", fromDrawer());
    }
}

void PersonalCenterViewController::openServiceRow(const std::string& title) {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    if (title == "积分中心") {
        // One screen: a teacher's own points (or the phone binding first), everyone else's points centre.
        closeDrawer();
        // Three outcomes: anyone but a teacher gets the common points centre, a teacher whose role
        // is bound and has a phone number gets the teacher's points, and any other teacher is sent
        // to bind a phone. A teacher with isBinding set but an empty phone, or with no current
        // role, therefore lands on the binding screen.
        if (!global->isTeacher()) {
            presentNamed("TlPointsMainViewController", "", fromDrawer());
        } else if (role && role->isBinding && !role->phone.empty()) {
            navigationToPointMainVC();
        } else {
            navigationToBindingVC();
        }
    } else if (title == "业务办理") {
        presentNamed("LvBusinessListViewController", kServiceListTitle, fromKeyWindow());
    } else if (title == "客服咨询") {
        presentNamed("ProblemListViewController", "", fromKeyWindow());
    }
}

// ---- Header and bottom bar -----------------------------------------------------------------

void PersonalCenterViewController::novigationToPersonDetailVC() {
    // With no action to hand over, the gate's return value decides: on false this method stops,
    // and the profile does not open from here.
    if (!needLoginFunctionWithAction(nullptr)) return;
    // Where the look asks for it, the campus level decides whether the profile opens. The refusal
    // handler ignores the level it is given and prompts with 1.
    if (PersonalCenterLook::current().profileLevelCheck) {
        if (UserLevelHelper::haveLevelToDoWithFunctionName(
                "LevelFor_CampusMainViewController", whileShown([this](int64_t) { alertOpenBusinessWithLevel(1); })))
            jumpToEditPersonalView();
        return;
    }
    jumpToEditPersonalView();
}

void PersonalCenterViewController::jumpToEditPersonalView() {
    // Built afresh from the current role, so the profile does not get details of a role used
    // earlier. Without a role it is an empty person, not null.
    auto person = personModel();
    const bool editable = PersonalCenterLook::current().parentEditsProfile && QuvGlobal::sharedQuvGlobal()->isParent();
    RouteHelper::navigationToVCWithSelf(fromKeyWindow(), "PersonDetailViewController", [&](RouteParameters& p) {
        p["person"] = person;
        // The key is left out rather than set to false when the profile is not editable.
        if (editable) p["canEdit"] = true;
        p[route::kNavigationType] = uint64_t{route::kPresent};
        p[route::kInStack] = true;
    });
}

void PersonalCenterViewController::natigationToModifyPwdVC() {
    // Kept as a weak pointer so that handing it to the password screen does not keep the personal
    // centre alive.
    std::weak_ptr<ChangePasswordDelegate> delegate = asDelegate<ChangePasswordDelegate>();
    RouteHelper::navigationToVCWithSelf(fromKeyWindow(), "ChangePasswordViewController", [&](RouteParameters& p) {
        p["delegate"] = delegate;
        p[route::kNavigationType] = uint64_t{route::kPresent};
        p[route::kInStack] = true;
    });
}

void PersonalCenterViewController::navigationToPointMainVC() {
    presentNamed("PointMainViewController", "", fromKeyWindow());
}

void PersonalCenterViewController::navigationToBindingVC() {
    presentNamed("BindingPhoneViewController", "", fromKeyWindow());
}

// ---- Edition prompts -----------------------------------------------------------------------

void PersonalCenterViewController::leftMenuAlertOpenBusinessWithLevel(int64_t level) {
    // Without carrier pages the level is passed on to the common prompt. With them it plays no
    // part: the text is fixed, and accepting opens the same carrier page as the "业务开通" row.
    if (!PersonalCenterLook::current().carrierPages) {
        alertOpenBusinessWithLevel(level);
        return;
    }
    ui::AlertView::showWithActions(
        std::string("提示"), std::string("需要开通“Tessivo”，才能使用此功能"), {.title = "以后再说", .action = nullptr},
        {{.title = "立即开通",
          .action = whileShown([this] { presentPage(sorvikHallPage(), kSorvikHallTitle, fromKeyWindow()); })}});
}

// Also reached from outside the panel, through the custom function registered in
// RouterForPersonalCenterViewController. It has a message but no title, and accepting leads to
// showServiceList.
std::shared_ptr<ui::AlertView> PersonalCenterViewController::LunvarChangeRolesToParentAlert() {
    return ui::AlertView::showWithActions(
        std::nullopt, std::string(kParentServiceMessage), {.title = "取消", .action = nullptr},
        {{.title = "订购", .action = weakly(&PersonalCenterViewController::showServiceList)}});
}

void PersonalCenterViewController::showServiceList() {
    // The same screen and title as the "业务办理" row, but presented from the drawer instead of the
    // key window.
    presentNamed("LvBusinessListViewController", kServiceListTitle, fromDrawer());
}

}  // namespace quv
