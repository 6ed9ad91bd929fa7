#pragma once
// The base of the feature screens that open back-end pages in the in-app
// browser, open learning apps (an installed app through its URL scheme
// after authorisation, else the app's page), hand URLs to the system and
// check the application's version. It adds no content of its own.
//
// URLs go to the system only for schemes the application can open; any
// other (a "file:" address from the server, an unknown scheme) counts as
// one the system cannot open.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/base/BaseViewController.h"
#include "web/BaseWebViewController.h"

namespace quv {

class CPModel;
class UpgradeModel;

class BaseLogicViewController : public BaseViewController, public BaseWebViewControllerDelegate {
public:
    static constexpr const char* kClassName = "BaseLogicViewController";
    static constexpr const char* kQueueingText = "正在排队，请稍后再试。";
    static constexpr const char* kAuthFailedText = "授权失败，请重试";
    static constexpr const char* kAuthorisingText = "正在授权中...";
    static constexpr const char* kAppExperienceNotification = "cn.nerbo.quv.APPExperience";
    // The deployment setting of the product's introduction page.
    static constexpr const char* kIntroPageSetting = "IntroPageURL";

    // When set, pages opened by this screen show this title.
    std::optional<std::string> forceTitle;

    // ---- Web pages ---------------------------------------------------------------------
    // The browser with the address, title, fixed title and learning app;
    // pushed (isBaseWeb), or presented in a stack of its own. Returns it.
    std::shared_ptr<BaseWebViewController> goToWebviewWithUrlString(const std::string& url, const std::string& title,
                                                                    bool isBaseWeb, std::shared_ptr<CPModel> cpModel,
                                                                    const std::optional<std::string>& forceTitle);
    std::shared_ptr<BaseWebViewController> goToWebviewWithUrlString(const std::string& url, const std::string& title,
                                                                    bool isBaseWeb, std::shared_ptr<CPModel> cpModel);
    std::shared_ptr<BaseWebViewController> goToWebviewWithUrlString(const std::string& url, const std::string& title,
                                                                    bool isBaseWeb);
    std::shared_ptr<BaseWebViewController> goToWebviewWithUrlString(const std::string& url, const std::string& title);

    // A learning app's page by id: "{token}" in the address asks for the
    // role's identity (isGiveSession, appended through UserInfoQuery) or
    // for the app's token (command 10084).
    void goToWebviewWithCpIdOrAppId(const std::string& cpIdOrAppId, const std::optional<std::string>& url,
                                    const std::string& title, bool isGiveSession, bool isBaseWeb);
    void goToWebviewWithCpIdOrAppId(const std::string& cpIdOrAppId, const std::optional<std::string>& url,
                                    const std::string& title, bool isGiveSession);
    void goToWebviewWithCpIdOrAppId(const std::string& cpIdOrAppId, const std::optional<std::string>& url,
                                    const std::string& title);

    // Trying a learning app.
    void openCpTasteWithCpModel(const std::shared_ptr<CPModel>& model, const std::optional<std::string>& forceTitle,
                                bool needLoadingView);
    void openCpTasteWithCpModel(const std::shared_ptr<CPModel>& model);

    // Hands the URL to the system (percent-escaped first with isEncode);
    // when the system cannot open it, the introduction page opens instead.
    void openAppWithUrlScheme(const std::string& url, bool isEncode = false);
    // Whether the system can open the URL: a scheme the application knows.
    static bool systemCanOpen(const std::string& url);
    // Every "{RoleType}" replaced by the current role's type ("0" for nobody).
    static std::string appendRoleType(const std::string& url);

    // Pushes the detail screen of the person of that id and type among the
    // role's contacts; nothing when there is none.
    void openPersonDetailWithPersonId(const std::string& personId, int32_t userType);

    // ---- Version check -----------------------------------------------------------------
    static constexpr const char* kCancelUpdateKey = "kCancelUpdateAPP";
    static constexpr const char* kCancelVersionKey = "kCancelAPPVersion";
    static constexpr const char* kUpToDateText = "当前已经是最新版本！";
    static constexpr const char* kNewVersionTitle = "发现新版本";
    static constexpr const char* kLaterTitle = "以后再说";
    static constexpr const char* kUpdateNowTitle = "立即更新";
    static constexpr const char* kMobileDataText = "当前处于2G/3G/4G网络，继续下载将消耗流量。";
    static constexpr const char* kNoNetworkText = "当前网络不可用，请稍后再试";
    // Asks the server for a newer version (command 50004). The automatic
    // form (isAuto) stays silent when the installed version is current and
    // offers a version the user declined only when a newer one comes; a
    // forced update stays on screen. Nothing while an offer is up.
    static void upGradeAppByNewVersion(bool isAuto, std::function<void(const UpgradeModel&)> updateViewStatusBlock,
                                       std::function<void(const std::string&, int64_t)> failureError);
    // Opens the last reply's download address as the network allows.
    static void openDownloadAPPUrl();
    // The process-wide state of the check (for tests: reset with the shared instances).
    static bool isUpgradePromptShowing();
};

}  // namespace quv
