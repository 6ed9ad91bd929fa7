/*
 * Fills a bundled page with the current role's data, shows it in a web view and keeps the
 * navigation bar in step with what the page does. createFields must run before createViews and
 * createEvents, which use the web view; createEvents then loads the page and can be called again
 * to reload it. Page navigations pass through shouldStartLoad, which turns certain paths into
 * screen actions. There isSubView_ is set, and popViewController reads it to choose between
 * stepping back inside the page and leaving the screen.
 */
#include "web/BaseH5TempViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelper.h"
#include "logic-bases/BrowserBase.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "shell/PromptViews.h"
#include "web/BaseWebViewController.h"
#include "web/bridge/QuvJSBridge.h"

namespace quv {

namespace {

// Runs during static initialization, so the screen can be made by name without its maker including
// this class.
const bool registered = platform::ClassRegistry<platform::ui::ViewController>::add(
    BaseH5TempViewController::kClassName, [] { return std::make_shared<BaseH5TempViewController>(); });

constexpr int64_t kClassNoticePage = 2;
constexpr int64_t kCustomerServicePage = 1;

// The search resumes behind the inserted text, so a replacement that itself contains the
// placeholder is not expanded again. The text searched for must not be empty: it would match at
// every position and the loop would not end.
void replaceAllH5(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The path of an address: what follows the scheme and the host, up to the
// query or the fragment ("file:///Main/return" gives "/Main/return").
std::string pathOfH5Address(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return {};
    start = url.find('/', start + 3);
    if (start == std::string::npos) return {};
    const size_t end = url.find_first_of("?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail. The comparison is case-sensitive.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string BaseH5TempViewController::getUserInfo() {
    (void)registered;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Stands in when no role is signed in, so the page still gets a complete object with the
    // model's default values.
    const RoleModel empty;
    const RoleModel& r = role ? *role : empty;
    const std::string ctx = DataConfig::GET_BASE_URL() + "/" + DataConfig::GET_H5_PATH();
    using platform::text::scriptStringLiteral;
    return "<script type='text/javascript'> var global = {ctx:" + scriptStringLiteral(ctx) +
           ",schoolId:" + std::to_string(r.schoolId) + ",userId:" + std::to_string(r.roleId) +
           ",areaAbb:" + scriptStringLiteral(r.areaAbb) + ",userType:" + std::to_string(r.roleType) +
           ",accountType:" + std::to_string(r.roleType) + ",userName:" + scriptStringLiteral(r.roleName) +
           ",device:'ios'};</script>";
}

void BaseH5TempViewController::viewDidLoad() {
    // The opener's title, kept before the load's titles replace it.
    tempTitle_ = title();
    BaseViewController::viewDidLoad();
    createNavRightButton();
}

void BaseH5TempViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // createEvents sets this flag, so the appearance that follows a load just clears it instead of
    // loading the page a second time.
    if (isClassNoticeFirstLoad_) {
        isClassNoticeFirstLoad_ = false;
        return;
    }
    // Only these two page types reload on coming back into view. A page in its second level is
    // left as it is, since a reload would lose the user's place.
    if (!isSubView_ && (h5TempPageType == kCustomerServicePage || h5TempPageType == kClassNoticePage)) createEvents();
}

void BaseH5TempViewController::createFields() {
    webView_ = std::make_shared<platform::WebView>(platform::ui::Rect{{0, 0}, screenSize});
    webView_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    QuvJSBridge::setPersentViewController(*webView_, sharedController());
}

void BaseH5TempViewController::createViews() {
    webView_->delegate = asDelegate<platform::WebViewDelegate>();
    view()->addSubview(webView_);
}

void BaseH5TempViewController::createEvents() {
    isClassNoticeFirstLoad_ = true;
    platform::Bundle& bundle = platform::Bundle::main();
    // With directory "help" and no index this looks up "help/index.html". If the file can't be
    // found or read, the web view keeps what it shows.
    auto path = bundle.pathForResource(directory + "/" + index.value_or("index"), "html");
    auto page = path ? platform::sandbox::readFile(*path) : std::nullopt;
    if (!page) {
        platform::console::log("local page not found in " + directory);
        return;
    }
    // The data has to be in the text before the load, so that the page's own scripts find "global"
    // already defined.
    replaceAllH5(*page, kUserInfoPlaceholder, getUserInfo());
    // Relative links resolve against the resources folder, not the page's own directory. The
    // closing slash matters: without it the folder's last name would be dropped when links are
    // resolved.
    webView_->loadHTMLString(*page, "file://" + bundle.resourcePath().string() + "/");
}

void BaseH5TempViewController::createNavRightButton() {
    auto global = QuvGlobal::sharedQuvGlobal();
    std::string buttonTitle;
    if (h5TempPageType == kClassNoticePage && global->isTeacher()) {
        auto role = global->currentRole();
        const RoleModel empty;
        const RoleModel& r = role ? *role : empty;
        // Nothing is put between the H5 path and "activity", so the path has to end in a slash
        // itself. The area text is percent-encoded so that a character such as "&" in it can't
        // start a new parameter.
        url_ = DataConfig::GET_BASE_URL() + "/" + DataConfig::GET_H5_PATH() +
               "activity/notice/classNotice.html?teacherId=" + std::to_string(r.roleId) +
               "&schoolId=" + std::to_string(r.schoolId) +
               "&area=" + platform::text::percentEncodeUnreserved(r.areaAbb) +
               "&areaAbb=" + platform::text::percentEncodeUnreserved(r.areaAbb) +
               "&accountType=" + std::to_string(r.roleType);
        buttonTitle = "添加";
    } else if (h5TempPageType == kCustomerServicePage) {
        auto address =
            MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kOnlineCustomerServicePage);
        // Without an address there is nothing to open, so no button is made. Teachers' class
        // notices and customer service are the only cases that reach the button code below.
        if (!address || address->empty()) return;
        url_ = *address;
        buttonTitle = "留言";
    } else {
        return;
    }
    auto button = std::make_shared<platform::ui::Button>(platform::ui::Rect{{0, 0}, {80, 25}});
    button->setTitle(buttonTitle);
    button->titleLabel()->setFont(platform::ui::Font::system(14));
    button->addTarget(self<BaseH5TempViewController>(), &BaseH5TempViewController::gotoWebview,
                      platform::ui::TouchUpInside);
    navigationItem()->setRightBarButtonItems(
        {platform::ui::BarButtonItem::fixedSpace(-30), platform::ui::BarButtonItem::withCustomView(button)});
}

void BaseH5TempViewController::removeNavRightButton() {
    navigationItem()->setRightBarButtonItems({});
}

void BaseH5TempViewController::gotoWebview() {
    auto browser = std::make_shared<BaseWebViewController>();
    browser->urlString = url_;
    if (auto* nav = navigationController()) nav->pushViewController(browser, true);
}

void BaseH5TempViewController::popViewController() {
    // The first back in the second level runs the page's script, restores the right button removed
    // on entry and clears the flag; the next one leaves the screen.
    if (isSubView_) {
        webView_->stringByEvaluatingJavaScriptFromString(kBackToFirstViewScript);
        createNavRightButton();
        isSubView_ = false;
        return;
    }
    BaseViewController::popViewController();
}

void BaseH5TempViewController::checkNetwork() {
    if (NetworkHelper::sharedNetworkHelper()->isNetworkAvailable()) {
        if (noNetworkView_) noNetworkView_->removeFromSuperview();
        noNetworkView_.reset();
        return;
    }
    // didStartLoad calls this at each load, so a view already on show is kept rather than covered
    // by a second one.
    if (noNetworkView_) return;
    noNetworkView_ = QuvUIDataPromptHelper::NoNetworkInView(*view(), weakly(&BaseH5TempViewController::tryAgain));
}

void BaseH5TempViewController::tryAgain() {
    // The old view goes first, because checkNetwork would otherwise keep it; still offline, it
    // builds a new one. The page is loaded either way, as its file is local.
    if (noNetworkView_) noNetworkView_->removeFromSuperview();
    noNetworkView_.reset();
    checkNetwork();
    createEvents();
}

std::shared_ptr<platform::ui::Button> BaseH5TempViewController::createBackButton() {
    auto button = std::make_shared<platform::ui::Button>(platform::ui::Rect{{0, 0}, {60, 25}});
    button->setImage(BaseHelper::themeImageWithImageName("back_icon"));
    button->setTitle(std::string("返回"));
    button->titleLabel()->setFont(platform::ui::Font::system(14));
    button->addTarget(self<BaseH5TempViewController>(), &BaseH5TempViewController::webViewBackAction,
                      platform::ui::TouchUpInside);
    return button;
}

void BaseH5TempViewController::initBackNavitionItem() {
    navigationItem()->setLeftBarButtonItems({platform::ui::BarButtonItem::fixedSpace(-10),
                                             platform::ui::BarButtonItem::withCustomView(createBackButton())});
}

void BaseH5TempViewController::initBackAndCloseNavitionItem() {
    auto box = std::make_shared<platform::ui::View>(platform::ui::Rect{{0, 0}, {100, 25}});
    auto back = createBackButton();
    box->addSubview(back);
    // The back button is 60 wide, so this one starts at 50, overlaps it by 10 and ends at 100, the
    // width of the box.
    auto close = std::make_shared<platform::ui::Button>(platform::ui::Rect{{back->frame().maxX() - 10, 0}, {50, 25}});
    close->setTitle(std::string("关闭"));
    close->titleLabel()->setFont(platform::ui::Font::system(14));
    close->addTarget(self<BaseH5TempViewController>(), &BaseH5TempViewController::webViewCloseAction,
                     platform::ui::TouchUpInside);
    box->addSubview(close);
    navigationItem()->setLeftBarButtonItems(
        {platform::ui::BarButtonItem::fixedSpace(-10), platform::ui::BarButtonItem::withCustomView(box)});
}

void BaseH5TempViewController::webViewBackAction() {
    // The web view's own history is used up first; only then does back mean the page's first level
    // or leaving the screen.
    if (webView_->canGoBack()) {
        webView_->goBack();
    } else {
        popViewController();
    }
}

void BaseH5TempViewController::webViewCloseAction() {
    popViewController();
}

bool BaseH5TempViewController::shouldStartLoad(platform::WebView& webView,
                                               const platform::WebNavigationAction& action) {
    // The browser screens' policy first: what the bridge takes is never loaded.
    const BrowserBase::Verdict verdict =
        BrowserBase::verdictOn(webView, action, BrowserBase::Pages::WebAndBundled, true);
    if (verdict == BrowserBase::Verdict::Bridged) return false;
    // Frames inside the page get just the load verdict, so the special paths below work from the
    // main frame alone.
    if (!action.mainFrame) return verdict == BrowserBase::Verdict::Allowed;
    // The page's own addresses are acted on and never loaded.
    const std::string path = pathOfH5Address(action.url);
    // These paths are tested before the verdict is applied, because an address that may not load
    // must still be able to carry its command.
    if (path == kReturnPath) {
        // At least two controllers are required, so the root screen is never popped. The call goes
        // straight to the navigation controller and leaves from the second level too.
        if (auto* nav = navigationController(); nav && nav->viewControllers().size() >= 2) nav->popViewController(true);
        return false;
    }
    if (path == kHomeworkSecondViewPath || path == kCommonSecondViewPath) {
        // The right button belongs to the first level; popViewController puts it back.
        isSubView_ = true;
        removeNavRightButton();
        return false;
    }
    if (verdict != BrowserBase::Verdict::Allowed) return false;
    // The path has no query, so "/detail.html?id=3" counts as a second level as well.
    if (endsWith(path, ".html") || endsWith(path, ".htm")) isSubView_ = true;
    return true;
}

void BaseH5TempViewController::didStartLoad(platform::WebView&) {
    setTitle(kLoadingTitle);
    checkNetwork();
}

void BaseH5TempViewController::didFinishLoad(platform::WebView&) {
    // Puts back the title saved in viewDidLoad, which didStartLoad had replaced with the loading
    // text.
    setTitle(tempTitle_);
}

void BaseH5TempViewController::didFailLoad(platform::WebView&, const std::string&) {
    setTitle(kFailedTitle);
}

}  // namespace quv
