/*
 * Sends a link or a picture to other apps through the sharing service and reports the outcome.
 * Callers obtain the shared helper, may probe for WeChat or QQ, and then start a share, which
 * stores a pair of blocks and gives the service a weak reference to the helper. The outcome comes
 * back through didFinishShare(), which credits and counts a success or shows the text for an error
 * code. The helper holds one pair of blocks, so starting a second share replaces those of a share
 * still under way.
 */
#include "web/ShareHelper.h"

#include <optional>

#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperSharing.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "points/CentModuleData.h"
#include "statistics/StatisticsService.h"
#include "web/ShareLook.h"

namespace quv {

namespace {

using platform::SharePlatform;

// The service's target of a client platform name; nullopt for an unknown name.
std::optional<SharePlatform> sharePlatformNamed(const std::string& name) {
    static const std::pair<const char*, SharePlatform> kNames[] = {
        {NbWechat, SharePlatform::WechatSession},
        {NbWechatTimeline, SharePlatform::WechatTimeline},
        {NbWechatFavorite, SharePlatform::WechatFavorite},
        {NbQQ, SharePlatform::QQ},
        {NbQzone, SharePlatform::Qzone},
        {NbSina, SharePlatform::Sina},
        {NbSms, SharePlatform::Sms},
    };
    for (const auto& [text, platform] : kNames) {
        if (name == text) return platform;
    }
    return std::nullopt;
}

// Sets each known platform's link item on the service and lists the targets in order.
std::vector<SharePlatform> prepareTargets(platform::ShareSDK& sdk, const ShareHelperModel& model,
                                          const std::vector<std::string>& names) {
    std::vector<SharePlatform> targets;
    for (const auto& name : names) {
        auto target = sharePlatformNamed(name);
        // Unknown names are dropped, while order and repeats are kept: NbQQ, an unknown name and
        // NbSms give QQ, then Sms. Order matters because a share without the sheet goes to the
        // first target only.
        if (!target) continue;
        targets.push_back(*target);
        switch (*target) {
            case SharePlatform::WechatSession:
            case SharePlatform::WechatTimeline:
            case SharePlatform::WechatFavorite:
                sdk.setTarget(*target, {.url = model.url, .title = model.title});
                // The message kind is a setting of the shared service, which shareResoureMode()
                // leaves at Image; a link share has to set it back to Web.
                sdk.setWechatMessageKind(platform::WechatMessageKind::Web);
                break;
            case SharePlatform::QQ:
                sdk.setTarget(*target, {.url = model.url, .title = model.title});
                sdk.setQQMessageKind(platform::QQMessageKind::Default);
                break;
            case SharePlatform::Qzone:
                sdk.setTarget(*target, {.url = model.url, .title = model.title});
                break;
            case SharePlatform::Sina:
                sdk.setTarget(*target, {.url = model.url, .title = {}});
                break;
            case SharePlatform::Sms:
                break;
        }
    }
    return targets;
}

}  // namespace

std::shared_ptr<ShareHelper> ShareHelper::sharedShareHelper() {
    static platform::SharedSlot<ShareHelper> slot([] {
        // The helper has to be owned by a shared pointer, because weak_from_this() in the share
        // methods would otherwise yield an empty reference. It is configured before it is handed
        // out.
        auto helper = std::make_shared<ShareHelper>();
        helper->configure();
        return helper;
    });
    return slot.get();
}

void ShareHelper::configure() {
    BaseHelperSharing::configureShareSDK();
    auto sdk = platform::ShareSDK::shared();
    // With the service's own toast off, what this class shows the user of a failure is the text
    // from didFinishShare().
    sdk->setShowCompletionToast(false);
    sdk->hideNotInstalledPlatforms({SharePlatform::WechatSession, SharePlatform::WechatTimeline,
                                    SharePlatform::WechatFavorite, SharePlatform::QQ, SharePlatform::Qzone});
}

bool ShareHelper::canBeShareWX() {
    auto app = platform::ui::Application::shared();
    if (app->canOpenURL(kWechatProbeURL)) return true;
    // Whatever the user picks, the answer is false, and installing does not resume the share; it
    // has to be started again.
    platform::ui::AlertView::showWithActions(
        "温馨提醒", "您的客户端还没有安装微信", {.title = "取消", .action = nullptr},
        {{.title = "马上去安装微信", .action = [] {
              const std::string url = platform::Bundle::main().settingString(settings::kWechatInstallURL);
              if (!url.empty()) platform::ui::Application::shared()->openURL(url);
          }}});
    return false;
}

bool ShareHelper::canBeShareQQ() {
    if (platform::ui::Application::shared()->canOpenURL(kQQProbeURL)) return true;
    platform::ui::AlertView::showWithActions("温馨提醒", "您的客户端还没有安装手机QQ",
                                             {.title = "取消", .action = nullptr});
    return false;
}

void ShareHelper::shareMode(const ShareHelperModel& model, bool isShowSheetView,
                            const std::vector<std::string>& shareArray,
                            const std::shared_ptr<platform::ui::ViewController>& /*controller*/,
                            SuccessBlock successBlock, FailureBlock failureBlock) {
    // Stored before the service is called, so that the blocks are in place whenever the answer
    // arrives.
    success_ = std::move(successBlock);
    failure_ = std::move(failureBlock);
    auto sdk = platform::ShareSDK::shared();
    const std::vector<SharePlatform> targets = prepareTargets(*sdk, model, shareArray);
    if (isShowSheetView) {
        sdk->presentSheet(model.content, model.image, targets, weak_from_this());
        return;
    }
    // With no known name there is no target to share to; the method ends here and neither block is
    // called.
    if (targets.empty()) return;
    sdk->share(targets.front(), model.content, model.image, weak_from_this());
}

// Shares the picture with the title as its text. The model's address is not used, and the sheet is
// presented with the two WeChat targets whatever the caller asked for.
void ShareHelper::shareResoureMode(const ShareHelperModel& model, bool /*isShowSheetView*/,
                                   const std::vector<std::string>& /*shareArray*/,
                                   const std::shared_ptr<platform::ui::ViewController>& /*controller*/,
                                   SuccessBlock successBlock, FailureBlock failureBlock) {
    success_ = std::move(successBlock);
    failure_ = std::move(failureBlock);
    auto sdk = platform::ShareSDK::shared();
    sdk->setWechatMessageKind(platform::WechatMessageKind::Image);
    sdk->setQQMessageKind(platform::QQMessageKind::Image);
    sdk->presentSheet(model.title, model.image, {SharePlatform::WechatTimeline, SharePlatform::WechatSession},
                      weak_from_this());
}

void ShareHelper::didFinishShare(const platform::ShareResponse& response) {
    if (response.responseCode == kResponseSuccess) {
        const ShareLook& look = ShareLook::current();
        auto global = QuvGlobal::sharedQuvGlobal();
        // The task is credited to signed-in users who are not students, in editions whose look
        // asks for it. Its result is not looked at here, so the success block does not depend on
        // it.
        if (look.earnsShareTask && global->getIsLogin() && !global->isStudent()) {
            auto task = std::make_shared<CentDailyTaskParams>();
            task->taskId = CentDailyTaskParams::kShareTaskId;
            CentModuleData::sharedCentModuleData()->requestSignInNGetCent(task, nullptr, nullptr, nullptr);
        }
        if (look.countsShares) {
            StatisticsService::sharedStatisticsService()->moduleShareSuccessStatistics();
        }
        if (success_) success_();
        return;
    }
    // Every code but the success code ends here, a cancelled share (5052) included. The blocks
    // stay stored until the next share replaces them.
    if (failure_) failure_(response.responseCode);
    prompts_.showProgressHudWithText(textForResponseCode(response.responseCode));
}

std::string ShareHelper::textForResponseCode(int responseCode) {
    switch (responseCode) {
        case 400:
            return "授权用户token错误";
        case 505:
            return "用户被封禁";
        case 510:
            return "发送失败（由于内容不符合要求或者其他原因）";
        case 5007:
            return "发送内容为空";
        case 5016:
            return "分享内容重复";
        case 5020:
            return "授权之后没有得到用户uid";
        case 5027:
            return "token过期";
        case 5050:
            return "网络错误,请检查网络";
        case 5052:
            return "取消分享成功";
        case 5053:
            return "用户没有登录";
        case platform::ShareSDK::kResponseNotConfigured:
            return kNotConfiguredText;
        // An unlisted code gives empty text; the failure block, if set, still gets the number
        // itself.
        default:
            return "";
    }
}

}  // namespace quv
