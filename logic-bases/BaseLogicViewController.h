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
#include <vector>

#include "contacts/CTDCallingViewDelegate.h"
#include "platform/ui/AlertView.h"
#include "shell/base/BaseViewController.h"
#include "views/alerts/ContentAlertView.h"
#include "views/alerts/CustomActionSheetView.h"
#include "web/BaseWebViewControllerDelegate.h"

namespace quv {

class BaseWebViewController;
class BusinessDetailModel;
class BusinessListModel;
class CPModel;
class ConfirmedCommand;
class PersonModel;
class UpgradeModel;

// The call choices, the call-back and the service orders: see
// BaseLogicViewControllerCalls.cpp and BaseLogicViewControllerServices.cpp.
// The screen is the delegate of its call sheets, its call-back alert, the
// call-back overlay and its service-order alerts.
class BaseLogicViewController : public BaseViewController,
                                public BaseWebViewControllerDelegate,
                                public CustomActionSheetDelegate,
                                public CustomAlertViewDelegate,
                                public CTDCallingViewDelegate,
                                public platform::ui::AlertViewDelegate {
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
    // The browser pushed with the address loaded exactly as given (no
    // percent-escaping) and no title of the caller's; a failed load says
    // `loadFailureText`, when given, with a button that loads it again.
    std::shared_ptr<BaseWebViewController> goToWebviewWithExactUrlString(
        const std::string& url, const std::optional<std::string>& loadFailureText = std::nullopt);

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

    // ---- Call sheets and call choices ------------------------------------------------------
    static constexpr int64_t kPhoneSheetTag = 201;
    static constexpr const char* kDialTitle = "点击拨号";
    static constexpr const char* kOrdinaryCallTitle = "普通电话";
    static constexpr const char* kOrdinaryCallDetail = "按照运营商资费标准收费";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kShortNumberTitle = "校园网短号";
    static constexpr const char* kNoShortNumberDetail = "对方尚未登记校园网短号";
    static constexpr const char* kHasShortNumberDetail = "对方已加入校园网";
    static constexpr const char* kTeachersNoCtdDetail = "教师间不支持拨打CTD电话";
    static constexpr const char* kWdCtdDetail = "CTD享受免费通话时长(限WendaroHaldorn用户)";
    static constexpr const char* kWdCtdOpenedDetail = "享受一定时长免费语音通话";
    static constexpr const char* kMinutesUsedUpDetail = "本月免费通话时长已用完";
    static constexpr const char* kCtdClosedHoursText = "22:00-06:00期间CTD电话不可用，请在其他时间拨打";
    static constexpr const char* kKmMinutesUsedUpText = "您本月的免费通话时间已用完";
    static constexpr const char* kNotPromptKey = "WdNotPromptKey";
    static constexpr const char* kNotPromptTitle = "不再提示";
    static constexpr const char* kConfirmTitle = "确定";

    // The person of the last call sheet (and of the tag-202 dial).
    std::shared_ptr<PersonModel> contactPerson;

    // Offers the edition's call choices for the person.
    void showPhoneActionSheetWithPerson(const std::shared_ptr<PersonModel>& person);
    void showKmPhotoActionSheetWithPerson(const std::shared_ptr<PersonModel>& person);
    void showWdPhotoActionSheetWithPerson(const std::shared_ptr<PersonModel>& person);
    // The custom sheet lets the screen restyle its rows (five controls a row).
    void actionSheetViewWithDetailControls(const std::vector<std::shared_ptr<platform::ui::View>>& controls) override;
    void actionSheetView(CustomActionSheetView& sheet, int64_t didSelectIndex) override;
    // The Wd confirmation alert: "不再提示" and "确定".
    void customerAlertViewCancel(CustomAlertView& alert) override;
    void customerAlertView(CustomAlertView& alert, int64_t clickedButtonAtIndex) override;
    // The system call sheet (tag 201). A subclass with sheets of its own calls this first.
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    // Opens the Wd call-back overlay for the contact on the key window.
    void showCTDCallingView();

    // ---- Free call-back ----------------------------------------------------------------------
    static constexpr const char* kNoPersonsText = "请选择拨打对象";
    static constexpr const char* kOwnPhoneEmptyText = "您的号码为空哦，所以您不能使用该功能啦~";
    static constexpr const char* kUnnamedInvitee = "受邀人";
    static constexpr const char* kCallingTitle = "正在拨打";
    static constexpr const char* kWdPlacedTitle = "拨打成功";
    static constexpr const char* kWdPlacedDetails = "系统正在为你接入，请等候回拨";
    static constexpr const char* kWdFailedTitle = "拨打失败";
    static constexpr const char* kWdRetryDetails = "请稍后再试";
    static constexpr const char* kNoOpenAddressText = "抱歉，服务器没有提供开通地址。";
    static constexpr const char* kTimingText = "拨打成功！请等待系统回拨 ...";
    static constexpr double kTimingViewHeight = 40;
    static constexpr platform::Duration kTimingStay{5000};
    static constexpr platform::Duration kTimingFade{1000};

    // Starts a call-back to the persons after the edition's checks.
    void callCTDWithPersons(const std::vector<std::shared_ptr<PersonModel>>& persons);
    void requestKesmarCTDWithPhone(const std::string& phone, const std::vector<std::shared_ptr<PersonModel>>& persons);
    // Posts to the first person's call-back address (the deployment's own servers only).
    void requestWdCTDWithPersons(const std::vector<std::shared_ptr<PersonModel>>& persons);
    // Pushes the page that opens the call-back service.
    void openWdCTD();
    // The banner that a call was placed; it stays 5 s and fades out in 1 s.
    std::shared_ptr<platform::ui::View> addTimingView();
    // Whether the hour now, in the device's time zone, lies in 06:00-21:59.
    static bool canUseCTDWithTimeNow();
    void removeCTDCallingViewAfterRequestKesmarCTD() override {}

    // ---- Service orders ------------------------------------------------------------------
    static constexpr int64_t kJointOpeningTag = 103;
    static constexpr int64_t kOwnOpeningTag = 104;
    static constexpr int64_t kDialContactTag = 202;
    static constexpr const char* kOpeningText = "正在开通业务，请稍后";
    static constexpr const char* kJointOpenedText = "操作成功，等待家长确认即可开通";
    static constexpr const char* kOwnOpenedText = "操作成功，您将收到一条确认短信，按短信提示回复即可完成开通";

    std::shared_ptr<BusinessDetailModel> businessDetailModel;
    std::shared_ptr<BusinessListModel> businessListModel;
    // Confirms the order in a system alert tagged 103 (teacher) or 104; its
    // "去开通" sends it once (helpers/ConfirmedCommand.h), and an end whose
    // result is not known names the place of the edition and role
    // (ServiceChangeLook) and is remembered for the service
    // (session/UnknownOutcomes.h). While an opening is out, or while one of
    // that service whose result is not known is remembered, no second
    // confirmation is offered (nullptr; the latter says where to look).
    std::shared_ptr<platform::ui::AlertView> openBusinessWithBusinessDetailModel(
        std::shared_ptr<BusinessDetailModel> detail, std::shared_ptr<BusinessListModel> member);
    // Whether an opening confirmed here is out.
    bool isOpeningOut() const;
    // The key of the service's opening (session/UnknownOutcomes.h): for a
    // teacher the member's family's, for anyone else the role's own.
    static std::string openingKeyOf(const BusinessDetailModel* detail, const BusinessListModel* member);
    // The answer of the screen's system alerts (103, 104, 202).
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;

private:
    // What the rows of the custom sheet shown last are.
    enum class SheetRow { CallBack, Ordinary, ShortNumber };
    void showCustomSheet(const std::vector<SheetInfoModel>& rows, std::vector<SheetRow> kinds);
    void chooseKmCallBack();
    void chooseWdCallBack();
    std::vector<SheetRow> sheetRows_;
    // A call-back of requestKesmarCTDWithPhone is out.
    bool callBackOut_ = false;
    // The opening confirmed by "去开通", made on the first.
    std::shared_ptr<ConfirmedCommand> opening_;
};

}  // namespace quv
