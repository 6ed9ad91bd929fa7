/*
 * Shows one web view and changes the bar buttons, title and prompts around it as loads, sign-in
 * and network state change. The bits of webViewType are read once in viewDidLoad to set up buttons
 * and observers, and again in the load callbacks and button actions. Loading runs through
 * createEvents, which starts from urlString; shouldLoad then moves lastUrl_ along with each
 * main-frame navigation, so a retry returns to the first address while a refresh reloads the
 * current one. Learning-app pages get their address from openCp, whose reply stores it and then
 * calls createEvents. The web view must exist before the later part of viewDidLoad, which uses it
 * unchecked.
 */
#include "web/BaseWebViewController.h"

#include <algorithm>
#include <regex>

#include "circles/ExpertTopicModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/NetworkHelper.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperSharing.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIViewCategory.h"
#include "platform/devices/WebAddress.h"
#include "platform/devices/WebStorage.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Text.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "study/CPModuleData.h"
#include "views/progress/MJAnimationHeader.h"
#include "web/BrowserLook.h"
#include "web/ShareHelper.h"
#include "web/bridge/QuvJSBridge.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(BaseWebViewController)

// Makes the browser with the route's "title", "urlString", "webViewType",
// "forceTitle", "convertUrl", "isSaveCookie" and "cpId" (the learning app
// whose page it is; each when given), then goes as the generic route goes.
class RouterForBaseWebViewController : public BaseRoute {
public:
    // Properties are set before navigate, because the browser reads them while its view loads. A
    // key that is absent leaves the member's default, so a bare route gives kind 0 with the back
    // and close buttons.
    void navigationToViewControllerAction() override {
        auto browser = std::make_shared<BaseWebViewController>();
        if (parameters.count("title")) browser->setTitle(route::text(parameters, "title"));
        if (parameters.count("urlString")) browser->setUrlString(route::text(parameters, "urlString"));
        if (parameters.count("webViewType"))
            browser->webViewType = static_cast<uint64_t>(route::number(parameters, "webViewType"));
        if (parameters.count("forceTitle")) browser->forceTitle = route::text(parameters, "forceTitle");
        if (parameters.count("convertUrl")) browser->convertUrl = route::text(parameters, "convertUrl");
        if (parameters.count("isSaveCookie")) browser->isSaveCookie = route::boolean(parameters, "isSaveCookie");
        // The model is created only when the id is given; code elsewhere takes a null cpModel as
        // "no learning app" and falls back to id 0. Nothing but the id is filled in here.
        if (parameters.count("cpId")) {
            browser->cpModel = std::make_shared<CPModel>();
            browser->cpModel->cpId = route::number(parameters, "cpId");
        }
        navigationViewController = browser;
        navigate(browser);
    }
};

QUV_REGISTER_ROUTE(RouterForBaseWebViewController)

namespace {

// The base screens' background, which the web view takes too.
const ui::Color kBrowserBackground = ui::Color::withRGBA(0.965, 0.961, 0.956);
// The drawer's normal panning mode, and none while a page locks the swipe.
constexpr int kDrawerPanning = ui::DrawerController::kPanAllViews;
constexpr const char* kNewQuestionnaires = "cn.nerbo.quv.newQuestionnaires";

// True when the two share a bit, so kinds combine: 12 is kBackAfterNavigationFlag (4) plus
// kRefreshFlag (8). The kinds 2, 256, 512 and 1024 are compared with == instead, so adding a flag
// to one of them stops it matching: 256 + 8 = 264 is no longer kCloseOnlyType.
bool hasFlag(uint64_t kind, uint64_t flag) {
    return (kind & flag) != 0;
}

// The format with its one "%@" filled.
std::string fillPlaceholder(std::string format, const std::string& value) {
    // Only the first placeholder is replaced, and a format without one comes back unchanged. The
    // format is taken by value, so the caller's constant stays as it was.
    const auto at = format.find("%@");
    if (at != std::string::npos) format.replace(at, 2, value);
    return format;
}

// The expert topic a link names: its last path component begins with
// "subjectId", and the topic id follows "subjectId=" ("" without it).
std::optional<std::string> expertTopicOf(const std::string& url) {
    // The result has three cases: nullopt means an ordinary link, "" a topic link without an id,
    // and other text the id. A path ending in "/subjectId=42" gives "42"; one ending in
    // "/subjectIdList" gives "", as it has the prefix but no "=" right after it.
    auto address = platform::web::parse(url);
    if (!address) return std::nullopt;
    const std::string& path = address->path;
    // A path without a slash is taken whole, since the start index then becomes 0.
    const std::string last = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (!last.starts_with(BaseWebViewController::kSubjectIdMarker)) return std::nullopt;
    const std::string marker = std::string(BaseWebViewController::kSubjectIdMarker) + "=";
    const auto at = last.find(marker);
    return at == std::string::npos ? std::string() : last.substr(at + marker.size());
}

std::shared_ptr<ui::Button> makeTextButton(const ui::Rect& frame, const std::string& title) {
    auto button = ui::View::make<ui::Button>(frame, ui::ButtonType::Custom);
    button->setTitle(title);
    button->titleLabel()->setFont(ui::Font::system(14));
    return button;
}

}  // namespace

// isLoadableAddress passes the same page set to mainFrameMayLoad; change both together, or the
// check made before a load and the base's policy would differ.
BaseWebViewController::BaseWebViewController() : BrowserBase(Pages::WebAndBundled, true) {}

// The centre was given this object as observer under several names; they are all dropped here so
// that none outlives the browser.
BaseWebViewController::~BaseWebViewController() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Use this rather than assigning urlString: viewWillAppear and webViewRefresh read lastUrl_, which
// a plain assignment would leave at its old value until createEvents runs.
void BaseWebViewController::setUrlString(const std::string& url) {
    urlString = url;
    lastUrl_ = url;
}

bool BaseWebViewController::isLoadableAddress(const std::string& url) {
    return mainFrameMayLoad(url, Pages::WebAndBundled);
}

void BaseWebViewController::setNavigationTitle(const std::string& title) {
    navigationItem()->setTitle(title);
}

// ---- Creating the view -----------------------------------------------------------------------------

void BaseWebViewController::viewDidLoad() {
    // The caller's title, the fallback after loads whose page has none.
    tempTitle_ = navigationItem()->title();
    // Tested before the look may overwrite webViewType below, so a topic page gets its share
    // button in a close-only look as well.
    if (webViewType == kShareTopicType) {
        navItemType(kShareItem, false, weakly(&BaseWebViewController::shareTopic));
    }
    const BrowserLook& look = BrowserLook::current();
    // This replaces the kind instead of adding a bit. 256 shares no bit with the flags 4 to 128,
    // so the refresh button, the head image and the learning-app set-up below are all skipped.
    if (look.closeOnly) webViewType = kCloseOnlyType;
    BaseViewController::viewDidLoad();

    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, platform::NetworkMonitor::kStatusChangedNotification,
                        whileShown([this](const platform::Notification&) {
                            // The flag goes back to false at the first change handled, so a
                            // further delivery to this block does nothing.
                            if (!networkObserved_) return;
                            // Only the first change after the view loaded is followed.
                            networkObserved_ = false;
                            // Removal is by name, which leaves the sign-in and sign-out
                            // registrations of the same observer in place.
                            platform::NotificationCenter::defaultCenter()->removeObserver(
                                this, platform::NetworkMonitor::kStatusChangedNotification);
                            checkNetwork();
                        }));
    networkObserved_ = true;

    // From here on the web view is used without a null check, so createFields must have run by the
    // time the base's viewDidLoad returns.
    webViewController->setBackgroundColor(kBrowserBackground);
    if (look.inlineMedia) {
        webViewController->setAllowsInlineMediaPlayback(true);
        webViewController->setMediaPlaybackRequiresUserAction(false);
    }

    // The first match decides the left side: kind 20 (4 + 16) starts without a left item, although
    // kBackOnlyFlag is set too. kHeadImageFlag counts only together with kNoLeftItemFlag, so 96
    // shows the head image while 64 alone ends in the last branch with back and close.
    if (hasFlag(webViewType, kBackAfterNavigationFlag)) {
        clearLeftNavigationItem();
    } else if (hasFlag(webViewType, kBackOnlyFlag)) {
        initBackNavitionItem();
    } else if (hasFlag(webViewType, kNoLeftItemFlag)) {
        clearLeftNavigationItem();
        if (hasFlag(webViewType, kHeadImageFlag)) {
            updateSmallHeadImage();
            auto update = weakly(&BaseWebViewController::updateSmallHeadImage);
            center->addObserver(this, notification::kLogin, update);
            center->addObserver(this, notification::kLogout, update);
            center->addObserver(this, notification::kUserInfoModified, update);
            if (look.questionnaireFlag) {
                center->addObserver(this, kNewQuestionnaires, weakly(&BaseWebViewController::updateHeadImageRedFlag));
            }
        }
    } else if (webViewType == kCloseOnlyType) {
        initCloseNavitionItem();
    } else {
        initBackAndCloseNavitionItem();
    }
    if (hasFlag(webViewType, kRefreshFlag)) initRefreshRightNavigationButton();

    auto signedIn = weakly(&BaseWebViewController::loginSuccess);
    // A learning-app page starts in one of two states. Signed in, openCp asks for the address;
    // signed out, the sign-out handler is called directly, with no notification to pass, to clear
    // the cookies and put up the sign-in prompt.
    if (hasFlag(webViewType, kLearningAppFlag)) {
        center->addObserver(this, notification::kLogin, signedIn);
        center->addObserver(this, notification::kLogout,
                            whileShown([this](const platform::Notification& note) { logoutSuccess(&note); }));
        if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
            openCp();
        } else {
            logoutSuccess(nullptr);
        }
    }
    // This kind shares the handler with learning apps, but loginSuccess treats it apart and leaves
    // the page loaded.
    if (webViewType == kUserInfoType) center->addObserver(this, notification::kLogin, signedIn);
    if (webViewType == kConvertRecordType) {
        navItemIsLeft(false, std::string(kConvertRecordTitle), weakly(&BaseWebViewController::convertRecordAction));
    }
    UIWebViewTzJsInject::setReqUrl(*webViewController, urlString);
    initWebViewControllerRefreshMethod();
}

// The screen size is used only when both sides are zero; a size such as 320 by 0 is taken as it
// stands. The size chosen is written back to webViewSize for callers to read.
void BaseWebViewController::createFields() {
    ui::Size size = webViewSize;
    if (size.width == 0 && size.height == 0) size = screenSize;
    webViewSize = size;
    webViewController = ui::View::make<platform::WebView>(ui::Rect{0, 0, size.width, size.height});
    webViewController->setScalesPageToFit(true);
    QuvJSBridge::setPersentViewController(*webViewController, sharedController());
}

void BaseWebViewController::createViews() {
    webViewController->delegate = asDelegate<platform::WebViewDelegate>();
    view()->addSubview(webViewController);
}

// The one place that loads from urlString. It runs again for retries, for reFreshWebview and after
// each authorisation, so it must stay repeatable and must not add views or observers.
void BaseWebViewController::createEvents() {
    if (urlString.empty()) {
        setNavigationTitle(forceTitle && !forceTitle->empty() ? *forceTitle : kLoadFailedTitle);
        // A learning-app page normally has no address yet at this point, because openCp supplies
        // it later, so the missing-address text is held back for it.
        if (!hasFlag(webViewType, kLearningAppFlag)) showProgressHudWithText(kNoAddressText);
        // For a signed-out user this replaces the title set just above, even a forced one, with
        // the app's name or the sign-in title.
        if (!QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
            setNavigationTitle(cpModel && !cpModel->name.empty() ? cpModel->name : kLoginTitle);
        }
        return;
    }
    // Encoding starts from urlString, which is left untouched, so calling this again never encodes
    // its own earlier result.
    lastUrl_ = notNeedEnCodeUrl ? urlString : platform::text::percentEncodeAddress(urlString);
    if (!webViewController) return;
    // The check is made on the encoded string, the very one handed to the web view.
    if (!isLoadableAddress(lastUrl_)) {
        setNavigationTitle(kLoadFailedTitle);
        return;
    }
    webViewController->loadRequest(
        platform::WebRequest{.url = lastUrl_, .cachePolicy = platform::WebCachePolicy::ReloadIgnoringLocalCacheData});
}

void BaseWebViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The marker is looked for in lastUrl_, so after in-page navigation the current page counts,
    // not the first one. The lock is decided on appearing only.
    if (lastUrl_.find(kPushBackDisableMarker) != std::string::npos) applySwipeBackLock(true);
}

void BaseWebViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // Unlocks whatever the address was. Otherwise the drawer's panning would stay off after a
    // locking page has gone.
    applySwipeBackLock(false);
}

void BaseWebViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    if (auto d = baseWebViewDelegate.lock()) d->BaseWebViewVCDidDisappear();
}

// Two gestures can take a sideways swipe, the navigation pop and the drawer pan, so both are
// switched together. The drawer may be absent, and then only the pop is changed.
void BaseWebViewController::applySwipeBackLock(bool locked) {
    ui::NavigationController::setInteractivePopDisabled(*view(), locked);
    if (auto* drawer = menuController()) drawer->setPanMode(locked ? ui::DrawerController::kPanNone : kDrawerPanning);
}

// ---- Network -----------------------------------------------------------------------------------------------

void BaseWebViewController::checkNetwork() {
    auto network = NetworkHelper::sharedNetworkHelper();
    if (!network->readyToCheckReach()) return;
    if (network->isNetworkAvailable()) {
        TzUIViewHelper::removePromptViewInView(*view());
        return;
    }
    QuvUIDataPromptHelper::NoNetworkInView(*view(),
                                           [again = weakly(&BaseWebViewController::tryAgain)](ui::Button& button) {
                                               // Actions already on the button are dropped first,
                                               // so that one tap runs tryAgain and nothing else.
                                               button.removeAllActions(ui::TouchUpInside);
                                               button.addAction(ui::TouchUpInside, again);
                                           });
}

// The load is attempted whatever checkNetwork finds: with the network still down the prompt is put
// up again and the load is tried all the same.
void BaseWebViewController::tryAgain(ui::Control&) {
    checkNetwork();
    createEvents();
}

// Takes the prompt away itself, because checkNetwork removes one only when the network state is
// known and the network is up, and this prompt may stand for a different failure.
void BaseWebViewController::loadAgain(ui::Control&) {
    TzUIViewHelper::removePromptViewInView(*view());
    createEvents();
}

// Puts up the refresh button even for kinds without kRefreshFlag, then loads the first address
// again, not the page the user has reached.
void BaseWebViewController::reFreshWebview() {
    if (!webViewController) return;
    initRefreshRightNavigationButton();
    createEvents();
}

// ---- Navigation items ----------------------------------------------------------------------------------------

std::shared_ptr<ui::Button> BaseWebViewController::createBackButton() {
    auto button = makeTextButton(ui::Rect{0, 0, 60, 25}, kBackTitle);
    button->setImage(BaseHelperTheme::themeImageWithImageName("back_icon"));
    button->setBackgroundColor(ui::Color::clear());
    button->addTarget(self<BaseWebViewController>(), &BaseWebViewController::webViewBackAction, ui::TouchUpInside);
    return button;
}

void BaseWebViewController::initBackNavitionItem() {
    // Kept for reuse, since didFinishLoad comes here after each load that leaves a page to go back
    // to. initBackAndCloseNavitionItem makes its own button and does not set this member.
    if (!backButton) backButton = createBackButton();
    navigationItem()->setLeftBarButtonItems(
        {ui::BarButtonItem::fixedSpace(kFixedSpaceWidth), ui::BarButtonItem::withCustomView(backButton)});
}

void BaseWebViewController::initCloseNavitionItem() {
    if (!closeButton) {
        closeButton = makeTextButton(ui::Rect{100, 0, 50, 25}, kCloseTitle);
        closeButton->addTarget(self<BaseWebViewController>(), &BaseWebViewController::webViewCloseAction,
                               ui::TouchUpInside);
    }
    navigationItem()->setLeftBarButtonItems(
        {ui::BarButtonItem::fixedSpace(kFixedSpaceWidth), ui::BarButtonItem::withCustomView(closeButton)});
}

void BaseWebViewController::initBackAndCloseNavitionItem() {
    auto back = createBackButton();
    if (!closeButton) {
        closeButton = makeTextButton(ui::Rect{100, 0, 50, 25}, kCloseTitle);
        closeButton->addTarget(self<BaseWebViewController>(), &BaseWebViewController::webViewCloseAction,
                               ui::TouchUpInside);
    }
    auto container = ui::View::make<ui::View>(ui::Rect{0, 0, 100, 25});
    container->addSubview(back);
    ui::Rect closeFrame = closeButton->frame();
    // The back button spans 0 to 60, so close starts at 60 - 10 = 50 and, being 50 wide, ends at
    // 100, exactly the container's width. Changing one of these widths means adjusting the others.
    closeFrame.origin.x = back->frame().maxX() - 10;
    closeButton->setFrame(closeFrame);
    container->addSubview(closeButton);
    navigationItem()->setLeftBarButtonItems(
        {ui::BarButtonItem::fixedSpace(kFixedSpaceWidth), ui::BarButtonItem::withCustomView(container)});
}

void BaseWebViewController::clearLeftNavigationItem() {
    navigationItem()->setLeftBarButtonItems({});
}

void BaseWebViewController::initRefreshRightNavigationButton() {
    auto refresh = makeTextButton(ui::Rect{100, 0, 50, 25}, kRefreshTitle);
    refresh->addTarget(self<BaseWebViewController>(), &BaseWebViewController::webViewRefreshAction, ui::TouchUpInside);
    navigationItem()->setRightBarButtonItems(
        {ui::BarButtonItem::fixedSpace(kFixedSpaceWidth), ui::BarButtonItem::withCustomView(refresh)});
}

void BaseWebViewController::clearRightNavigationItem() {
    navigationItem()->setRightBarButtonItems({});
}

// Page history comes first: the screen is left only when the web view has nothing to go back to.
void BaseWebViewController::webViewBackAction(ui::Control&) {
    if (webViewController && webViewController->canGoBack()) {
        webViewController->goBack();
        return;
    }
    // Returns the bar to its first-page state before leaving, as didFinishLoad does for a page
    // without history.
    if (hasFlag(webViewType, kBackAfterNavigationFlag)) clearLeftNavigationItem();
    if (hasFlag(webViewType, kRefreshFlag)) initRefreshRightNavigationButton();
    popViewController();
}

void BaseWebViewController::webViewCloseAction(ui::Control&) {
    // A live delegate takes over closing entirely, and this screen does not pop itself. Once the
    // delegate is gone the weak pointer yields null and the plain pop applies.
    if (auto d = baseWebViewDelegate.lock()) {
        d->closeWebview();
        return;
    }
    popViewController();
}

void BaseWebViewController::webViewRefreshAction(ui::Control&) {
    webViewRefresh();
}

void BaseWebViewController::webViewRefresh() {
    // A learning-app page is authorised anew instead of reloaded, so it may continue at a
    // different address from the one shown.
    if (hasFlag(webViewType, kLearningAppFlag)) {
        needLoginFunctionWithAction(whileShown([this] { openCp(); }));
        return;
    }
    if (!webViewController || !isLoadableAddress(lastUrl_)) {
        setNavigationTitle(kLoadFailedTitle);
        return;
    }
    // Loads the page the user is on, not urlString. The address goes in as recorded, without
    // another encoding, and with the request's default cache policy rather than the cache bypass
    // of createEvents.
    webViewController->loadRequest(platform::WebRequest{.url = lastUrl_});
}

void BaseWebViewController::convertRecordAction() {
    if (convertUrl.empty()) {
        showProgressHudWithText(kNoAddressText);
        return;
    }
    // The records open in a second browser of kind 0. Its address passes through the same encoding
    // and address check in createEvents as one from any other caller.
    auto records = std::make_shared<BaseWebViewController>();
    records->forceTitle = std::string(kConvertRecordPageTitle);
    records->setUrlString(convertUrl);
    if (auto* nav = navigationController()) nav->pushViewController(records, true);
}

// ---- Pull-down refresh -------------------------------------------------------------------------------------------

void BaseWebViewController::initDownPullRefresh(std::function<void()> action) {
    if (!webViewController) return;
    ui::refresh::setHeader(*webViewController->scrollView(), MJAnimationHeader::headerWithRefreshingBlock(action));
}

// The load callbacks call this for each page; without a pull-down header it does nothing, so they
// need not ask whether one was installed.
void BaseWebViewController::headerEndRefreshing() {
    if (!webViewController) return;
    if (auto header = ui::refresh::header(*webViewController->scrollView())) header->endRefreshing();
}

// Pull-down refresh is granted per app: the page needs a cpModel whose id is in the look's list.
// It attaches to the web view's scroll view, hence its place at the end of viewDidLoad.
void BaseWebViewController::initWebViewControllerRefreshMethod() {
    if (!cpModel) return;
    const auto& apps = BrowserLook::current().pullRefreshApps;
    if (std::find(apps.begin(), apps.end(), cpModel->cpId) == apps.end()) return;
    initDownPullRefresh(weakly(&BaseWebViewController::webViewRefresh));
}

// ---- Learning-app pages --------------------------------------------------------------------------------------------

bool BaseWebViewController::openCp() {
    if (!hasFlag(webViewType, kLearningAppFlag)) return false;
    BaseHelperPrompts::showProgressHudInView(*view(), std::string(kAuthorisingText), std::nullopt, true, false);
    const int64_t cpId = cpModel ? cpModel->cpId : 0;
    const std::optional<std::string> appId = cpModel ? cpModel->appId : std::nullopt;
    CPModuleData::requestCPHtml5Auth(cpId, appId, nullptr, whileShown([this](const std::string& url) {
                                         BaseHelperPrompts::hideProgressHudInView(*view());
                                         if (url.empty()) {
                                             showProgressHudWithText(kMissingAddressText);
                                             return;
                                         }
                                         // The role is filled in before createEvents encodes the
                                         // address, since percent-encoding escapes braces and the
                                         // marker would no longer be found.
                                         setUrlString(appendRoleType(url));
                                         createEvents();
                                         // createEvents can return without starting a load, for
                                         // instance on a refused address, and then no load
                                         // callback would end the header.
                                         headerEndRefreshing();
                                     }),
                                     whileShown([this](const std::optional<std::string>& text, int64_t code) {
                                         BaseHelperPrompts::hideProgressHudInView(*view());
                                         showProgressHudWithFailText(text, code);
                                         headerEndRefreshing();
                                     }));
    return true;
}

// With role type 3, "role={RoleType}" becomes "role=3". An address without the marker is returned
// before the regular expression is touched.
std::string BaseWebViewController::appendRoleType(const std::string& url) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin() || !role) return url;
    if (url.find(kRoleTypeMarker) == std::string::npos) return url;
    // Built once and reused. The braces are escaped because a regular expression reads bare ones
    // as a repeat count, and the number put in has no "$", which regex_replace would treat
    // specially.
    static const std::regex marker(R"(\{RoleType\})");
    return std::regex_replace(url, marker, std::to_string(role->roleType));
}

void BaseWebViewController::loginSuccess(const platform::Notification& notification) {
    if (!tabBarController()) return;
    // A user-info page is only handed the user's data by script; its cookies stay and it is not
    // loaded again.
    if (webViewType == kUserInfoType) {
        if (webViewController) QuvJSBridge::evaluatingJavaScriptForGetUserInfo(*webViewController, false);
        return;
    }
    // Cookies go before openCp, so the newly authorised page does not start with those of the
    // previous session. For kinds without the learning-app flag openCp returns at once.
    clearCookie();
    BaseViewController::loginSuccess(notification);
    openCp();
}

// The notification is not read, which is why viewDidLoad may pass null for a page opened while
// signed out.
void BaseWebViewController::logoutSuccess(const platform::Notification*) {
    clearCookie();
    std::string appName;
    if (BrowserLook::current().promptNamesApp && cpModel) appName = cpModel->name;
    // An empty name simply removes the placeholder, and the text then begins at "登录后".
    const std::string text = fillPlaceholder(kSignInToBrowseText, appName);
    showLoginPromptViewWithText(text);
}

void BaseWebViewController::clearCookie() {
    if (isSaveCookie) return;
    // Both stores are shared, so pages opened by other browser screens lose their cookies and
    // cached responses too.
    platform::HTTPCookieStorage::sharedHTTPCookieStorage()->deleteAllCookies();
    platform::URLCache::sharedURLCache()->removeAllCachedResponses();
}

// ---- Share topic and expert topics -------------------------------------------------------------------------

void BaseWebViewController::shareTopic() {
    // Without WeChat the helper has offered its installation already.
    if (!ShareHelper::canBeShareWX()) return;
    ShareHelperModel model;
    model.title = kShareTopicTitle;
    // Shares the address the screen was opened with, even if the user has since followed links
    // inside the page.
    model.url = urlString;
    const bool pageTitle = BrowserLook::current().topicSharesPageTitle;
    // Three outcomes: the look's page-title form uses the title on the bar for both title and
    // content; the best-teacher page puts the download address into its texts, or nothing where
    // there is none; other pages send just the fixed title and the address.
    if (pageTitle) {
        model.title = navigationItem()->title();
        model.content = model.title;
        model.image = ui::Image::named("180");
    } else if (forceTitle && *forceTitle == kBestTeacherTitle) {
        const std::string download = BaseHelperSharing::appURL().value_or(std::string());
        model.title = fillPlaceholder(kBestTeacherShareTitle, download);
        model.content = fillPlaceholder(kBestTeacherShareContent, download);
        model.image = ui::Image::named("Icon_120");
    }
    ShareHelper::sharedShareHelper()->shareMode(
        model, true, {NbWechat, NbWechatTimeline}, sharedController(),
        [pageTitle, shared = whileShown([this] { showProgressHudWithText(kShareSucceededText); })] {
            // The success text needs this screen and therefore goes through whileShown. The
            // statistics below use no member of it, and pageTitle is captured by value.
            shared();

            if (!pageTitle) return;
            auto statistics = StatisticsService::sharedStatisticsService();
            // The success call takes no arguments, so the platform type has to be set on the
            // shared service beforehand.
            statistics->setSharePlatformType(kTopicSharePlatformType);
            statistics->moduleShareSuccessStatistics();
        },
        nullptr);
}

// Reached from shouldLoad when a link names a topic. An empty id is sent as no id at all rather
// than as an empty string.
void BaseWebViewController::pushToCircleDetailWithId(const std::string& topicId) {
    BaseHelperPrompts::showProgressHudInView(*view(), std::nullopt, std::nullopt, true, false);
    auto params = std::make_shared<JXQPullProTopicParams>();
    params->size = 10;
    params->type = 2;
    params->pullType = 1;
    MainIndexModuleData::requestExpertSpecialWithParameters(
        params, topicId.empty() ? std::nullopt : std::optional<std::string>(topicId), nullptr,
        whileShown([this](const std::vector<std::shared_ptr<JXQProTopicModel>>& topics) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (topics.empty() || !topics.front()) return;
            auto topic = topics.front();
            // The lambda holds the local topic by reference and relies on being run during this
            // call. The ids come from the topic in the reply, so they are also right when the link
            // named none.
            RouteHelper::navigationToVCWithSelf(sharedController(), kExpertTopicScreen, [&topic](RouteParameters& p) {
                p["proTopicModel"] = topic;
                p["circleId"] = kExpertTopicCircleId;
                p["shareId"] = topic->topicId;
            });
        }),
        whileShown([this](const std::string&, int64_t) { BaseHelperPrompts::hideProgressHudInView(*view()); }));
}

// ---- Web view
// --------------------------------------------------------------------------------------------------------

void BaseWebViewController::mainFrameRefused(platform::WebView&, const platform::WebNavigationAction&) {
    setNavigationTitle(kLoadFailedTitle);
}

bool BaseWebViewController::shouldLoad(platform::WebView&, const platform::WebNavigationAction& action) {
    // Frames inside the page pass without touching lastUrl_; otherwise an embedded frame would
    // become the address that webViewRefresh loads.
    if (!action.mainFrame) return true;
    lastUrl_ = action.url;
    if (BrowserLook::current().expertTopicLinks) {
        // The test is for a value being present, not for non-empty text, so a link with an empty
        // topic id still opens a topic and its load is cancelled.
        if (auto topicId = expertTopicOf(action.url)) {
            pushToCircleDetailWithId(*topicId);
            return false;
        }
    }
    return true;
}

void BaseWebViewController::didStartLoad(platform::WebView&) {
    setNavigationTitle(kLoadingTitle);
    // Runs at the start of each load, so the no-network prompt appears or goes away as the user
    // moves between pages.
    checkNetwork();
}

void BaseWebViewController::didFinishLoad(platform::WebView& webView) {
    headerEndRefreshing();
    // Learning apps on the server's white list keep their frames; every
    // other page is kept on the host it was asked for.
    if (CPModuleData::canInjectedWithCpId(cpModel ? cpModel->cpId : 0)) UIWebViewTzJsInject::Framekiller(webView);
    // Done before the title, because a forced title returns early. For kind 12 the first page
    // shows refresh and no back; after a followed link back appears and refresh goes; returning to
    // the first page swaps them again.
    if (hasFlag(webViewType, kBackAfterNavigationFlag)) {
        if (webView.canGoBack()) {
            initBackNavitionItem();
            clearRightNavigationItem();
        } else {
            clearLeftNavigationItem();
            if (hasFlag(webViewType, kRefreshFlag)) initRefreshRightNavigationButton();
        }
    }
    // The first non-empty title wins: the forced one, the page's own, the caller's from before
    // loading, then kLoadedTitle. With a forced title the page is not asked for its own.
    if (forceTitle && !forceTitle->empty()) {
        setNavigationTitle(*forceTitle);
        return;
    }
    const std::string pageTitle = webView.stringByEvaluatingJavaScriptFromString("document.title");
    if (!pageTitle.empty()) {
        setNavigationTitle(pageTitle);
    } else {
        setNavigationTitle(tempTitle_.empty() ? std::string(kLoadedTitle) : tempTitle_);
    }
}

void BaseWebViewController::didFailLoad(platform::WebView&, const std::string&) {
    headerEndRefreshing();
    setNavigationTitle(kLoadFailedTitle);
    // Without the caller's text the method ends here, and a no-network prompt that checkNetwork
    // put up stays on the page.
    if (!loadFailureText) return;
    // In place of the no-network prompt too: its text does not say what the caller's person must know.
    TzUIViewHelper::removePromptViewInView(*view());
    QuvUIDataPromptHelper::NoNetworkInView(*view(), ui::Rect(), *loadFailureText, nullptr,
                                           [again = weakly(&BaseWebViewController::loadAgain)](ui::Button& button) {
                                               button.addAction(ui::TouchUpInside, again);
                                           });
}

}  // namespace quv
