#pragma once
// The in-app browser: back-end pages, learning-app pages and other addresses
// open in its web view, which hands every navigation to the page bridge
// first. Around the page it keeps the navigation buttons of its page kind
// (back, close, refresh, exchange records, share), the title ("加载中..."
// while loading, then the fixed title, the page's title, the caller's title
// or "加载完成"; "加载失败" after a failure), the no-network prompt, the
// sign-in state of learning-app pages and the web cookies.
//
// The caller sets the properties between creation and the first display.
// The browser appends no identity of its own: callers that need it join it
// to the address through UserInfoQuery::appendToURL. It percent-encodes the
// address (unless notNeedEnCodeUrl) and, after its own learning-app
// authorisation, fills "{RoleType}". It loads only http and https addresses
// and the pages bundled in the resources; any other address ("file:" outside
// them, "javascript:", "data:", ...) from the caller, a page or a reply is
// not loaded and the title says "加载失败"; a frame inside the page loads
// web pages and about:blank only (the browser screens' policy,
// logic-bases/BrowserBase.h). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "logic-bases/BrowserBase.h"
#include "platform/devices/WebView.h"
#include "platform/ui/Geometry.h"
#include "shell/base/BaseViewController.h"
#include "web/BaseWebViewControllerDelegate.h"

namespace platform {
struct Notification;
namespace ui {
class Button;
class Control;
}  // namespace ui
}  // namespace platform

namespace quv {

class CPModel;

class BaseWebViewController : public BaseViewController, public BrowserBase {
public:
    static constexpr const char* kClassName = "BaseWebViewController";

    // Page kinds: a set of flags, with four values tested for equality.
    static constexpr uint64_t kBackAfterNavigationFlag = 4;  // no left item until the page can go back
    static constexpr uint64_t kRefreshFlag = 8;              // "刷新" on the right
    static constexpr uint64_t kBackOnlyFlag = 16;
    static constexpr uint64_t kNoLeftItemFlag = 32;
    static constexpr uint64_t kHeadImageFlag = 64;     // with kNoLeftItemFlag: the role's head image
    static constexpr uint64_t kLearningAppFlag = 128;  // authorised page that follows sign-in and sign-out
    static constexpr uint64_t kConvertRecordType = 2;  // "兑换记录" on the right
    static constexpr uint64_t kCloseOnlyType = 256;
    static constexpr uint64_t kUserInfoType = 512;  // the page gets the user's data on sign-in
    static constexpr uint64_t kShareTopicType = 1024;

    static constexpr const char* kLoadingTitle = "加载中...";
    static constexpr const char* kLoadedTitle = "加载完成";
    static constexpr const char* kLoadFailedTitle = "加载失败";
    static constexpr const char* kNoAddressText = "请提供相关连接地址";
    static constexpr const char* kBackTitle = "返回";
    static constexpr const char* kCloseTitle = "关闭";
    static constexpr const char* kRefreshTitle = "刷新";
    static constexpr const char* kConvertRecordTitle = "兑换记录";
    static constexpr const char* kConvertRecordPageTitle = "积分兑换记录";
    static constexpr const char* kAuthorisingText = "正在授权中...";
    static constexpr const char* kMissingAddressText = "地址缺失，无法打开内容";
    static constexpr const char* kSignInToBrowseText = "%@登录后才可以浏览哦~";
    static constexpr const char* kPushBackDisableMarker = "pushBackDisable=1";
    static constexpr const char* kRoleTypeMarker = "{RoleType}";
    // The share topic of kind 1024.
    static constexpr const char* kShareTopicTitle = "专家专题合集";
    static constexpr const char* kShareSucceededText = "分享成功";
    static constexpr const char* kBestTeacherTitle = "最美老师活动";
    static constexpr const char* kBestTeacherShareTitle =
        "我参加SorvikCorvale“最美教师”评选活动获奖啦！点击%@下载客户端";
    static constexpr const char* kBestTeacherShareContent =
        "我参加SorvikCorvale“最美教师”评选活动获奖啦点击%@下载客户端";
    // The share platform the usage event of a topic share names (where the
    // look counts topic shares).
    static constexpr int32_t kTopicSharePlatformType = 45;
    // Where the look has expert-topic links, a link whose last path component begins with this opens
    // the expert topic named after "subjectId=" instead of loading.
    static constexpr const char* kSubjectIdMarker = "subjectId";
    // The circle screen of an expert topic, opened by name with
    // "proTopicModel", "circleId" (kExpertTopicCircleId) and "shareId".
    static constexpr const char* kExpertTopicScreen = "ExpertSpecialDetailNewViewController";
    static constexpr int64_t kExpertTopicCircleId = 8;
    // The width of the fixed space put before a left or right button.
    static constexpr double kFixedSpaceWidth = -10;

    BaseWebViewController();
    ~BaseWebViewController() override;

    // The address to load; setting it also sets the last loaded address.
    std::string urlString;
    void setUrlString(const std::string& url);
    uint64_t webViewType = 0;
    // When not empty, the title after every finished load.
    std::optional<std::string> forceTitle;
    // The exchange-records page of kind 2.
    std::string convertUrl;
    // YES: cookies and the URL cache are never cleared.
    bool isSaveCookie = false;
    // YES: the address is loaded as it stands, without percent-encoding.
    bool notNeedEnCodeUrl = false;
    // When given, a failed load of the page says it over the page (what
    // failed, and what the caller's person must know, such as that an order
    // stands) with the button "再试一次", which loads the address again.
    // Without it a failed load only titles the screen "加载失败".
    std::optional<std::string> loadFailureText;
    void setNotNeedEnCodeUrl(bool value) { notNeedEnCodeUrl = value; }
    std::shared_ptr<CPModel> cpModel;
    std::weak_ptr<BaseWebViewControllerDelegate> baseWebViewDelegate;
    // The web view, made by createFields.
    std::shared_ptr<platform::WebView> webViewController;
    std::shared_ptr<platform::WebView> webView() const { return webViewController; }
    // Zero: the base screen's screenSize; after creation the size used.
    platform::ui::Size webViewSize;
    std::shared_ptr<platform::ui::Button> backButton;
    std::shared_ptr<platform::ui::Button> closeButton;

    // The address last loaded or navigated to.
    const std::string& lastUrl() const { return lastUrl_; }

    // ---- Hooks and life cycle ----------------------------------------------------------------
    void viewDidLoad() override;
    void createFields() override;
    void createViews() override;
    // Loads the address (percent-encoded unless notNeedEnCodeUrl, bypassing
    // the cache); without one the title says so.
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // ---- Network ---------------------------------------------------------------------------------
    // Once the network state is known: the no-network prompt while the
    // network is down (its button retries), none while it is up.
    void checkNetwork();
    void tryAgain(platform::ui::Control& button);
    void reFreshWebview();
    // The failure prompt's "再试一次": the prompt goes and the address loads again.
    void loadAgain(platform::ui::Control& button);

    // ---- Navigation items -------------------------------------------------------------------------
    void initBackNavitionItem();
    void initCloseNavitionItem();
    void initBackAndCloseNavitionItem();
    void clearLeftNavigationItem();
    void initRefreshRightNavigationButton();
    void clearRightNavigationItem();
    std::shared_ptr<platform::ui::Button> createBackButton();
    void webViewBackAction(platform::ui::Control& sender);
    void webViewCloseAction(platform::ui::Control& sender);
    void webViewRefreshAction(platform::ui::Control& sender);
    void webViewRefresh();
    void convertRecordAction();

    // ---- Pull-down refresh --------------------------------------------------------------------------
    void initDownPullRefresh(std::function<void()> action);
    void headerEndRefreshing();
    void initWebViewControllerRefreshMethod();

    // ---- Learning-app pages ----------------------------------------------------------------------------
    // Starts the authorisation of the learning app's page (command 10082);
    // NO, doing nothing, without the learning-app flag.
    bool openCp();
    // Every "{RoleType}" filled with the signed-in role's type; unchanged
    // when nobody is signed in.
    static std::string appendRoleType(const std::string& url);
    void loginSuccess(const platform::Notification& notification) override;
    void logoutSuccess(const platform::Notification* notification);
    // Unless isSaveCookie: every web cookie and every cached response go.
    void clearCookie();

    // ---- Share topic and expert topics -------------------------------------------------------------------
    // The share icon's action (kind 1024): the page's address through the
    // WeChat sheet (conversation and moments), titled by edition; nothing
    // without WeChat.
    void shareTopic();
    // Asks for the expert topic (command 100419) behind a progress prompt
    // and opens its circle screen with the first topic; nothing opens on a
    // failure or an empty answer.
    void pushToCircleDetailWithId(const std::string& topicId);

    // ---- Web view --------------------------------------------------------------------------------------
    void didStartLoad(platform::WebView& webView) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, const std::string& error) override;

    // Whether the browser loads an address at all: http, https, and "file:"
    // pages bundled in the resources.
    static bool isLoadableAddress(const std::string& url);

protected:
    // A main-frame navigation is the last address; an expert-topic link opens its topic instead.
    bool shouldLoad(platform::WebView& webView, const platform::WebNavigationAction& action) override;
    // "加载失败".
    void mainFrameRefused(platform::WebView& webView, const platform::WebNavigationAction& action) override;

private:
    void setNavigationTitle(const std::string& title);
    void applySwipeBackLock(bool locked);
    std::string tempTitle_;
    std::string lastUrl_;
    bool networkObserved_ = false;
};

}  // namespace quv
