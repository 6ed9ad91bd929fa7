#pragma once
// The one place through which the client shares a link, a text or a picture
// to the social platforms (WeChat conversation, moments and favourites, QQ
// and its zone, Sina Weibo, SMS). It registers the sharing service once,
// turns a share model and a list of the client's own platform names into
// the service's per-platform settings, shows the service's platform sheet
// or shares straight to one platform, and turns the service's answer into
// the caller's success or failure block and a prompt.
//
// Main thread only. A share holds its two blocks until the service answers;
// a second share started before that takes them over, so the first share's
// answer reaches the second caller. The per-platform links and titles and
// the two message kinds stay in the service until the next share sets them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "helpers/BaseHelperPrompts.h"
#include "platform/devices/ShareSDK.h"

namespace platform::ui {
class Image;
class ViewController;
}  // namespace platform::ui

namespace quv {

// The client's platform names; each name's value is its own text.
inline constexpr const char* NbWechat = "NbWechat";
inline constexpr const char* NbWechatTimeline = "NbWechatTimeline";
inline constexpr const char* NbWechatFavorite = "NbWechatFavorite";
inline constexpr const char* NbQQ = "NbQQ";
inline constexpr const char* NbQzone = "NbQzone";
inline constexpr const char* NbSina = "NbSina";
inline constexpr const char* NbSms = "NbSms";

// What is shared: the title (the platforms' link title; the text of a
// picture share), the text, the link and the picture. `defaultImage` is a
// fallback for callers; the helper does not read it.
struct ShareHelperModel {
    std::string title;
    std::string content;
    std::string url;
    std::shared_ptr<platform::ui::Image> image;
    std::shared_ptr<platform::ui::Image> defaultImage;
};

class ShareHelper : public platform::ShareDelegate, public std::enable_shared_from_this<ShareHelper> {
public:
    using SuccessBlock = std::function<void()>;
    using FailureBlock = std::function<void(int responseCode)>;

    static constexpr int kResponseSuccess = platform::ShareSDK::kResponseSuccess;
    // The installed checks ask whether these addresses can be opened.
    static constexpr const char* kWechatProbeURL = "weixin://";
    static constexpr const char* kQQProbeURL = "mqq://";
    // What a share says when the deployment gave the sharing service no key.
    static constexpr const char* kNotConfiguredText = "分享服务尚未开通，暂时无法分享";

    // Created on first use, which registers the sharing service.
    static std::shared_ptr<ShareHelper> sharedShareHelper();

    // Whether WeChat is installed; when not, an alert offers to install it.
    static bool canBeShareWX();
    // Whether QQ is installed; when not, an alert says so.
    static bool canBeShareQQ();

    // Shares a link item. With the sheet the person picks one of the
    // platforms named in `shareArray` (unknown names are skipped); without
    // it the item goes straight to the first known platform, and an empty
    // list shares nothing and calls no block.
    void shareMode(const ShareHelperModel& model, bool isShowSheetView, const std::vector<std::string>& shareArray,
                   const std::shared_ptr<platform::ui::ViewController>& controller, SuccessBlock successBlock,
                   FailureBlock failureBlock);
    // Shares a picture to WeChat moments and conversation through the
    // sheet, with the model's title as its text; the sheet flag and the
    // list are not used.
    void shareResoureMode(const ShareHelperModel& model, bool isShowSheetView,
                          const std::vector<std::string>& shareArray,
                          const std::shared_ptr<platform::ui::ViewController>& controller, SuccessBlock successBlock,
                          FailureBlock failureBlock);

    // The service's answer: 200 reports the share (the points task or the
    // usage event the edition counts) and calls the success block; any
    // other code calls the failure block and shows the code's text.
    void didFinishShare(const platform::ShareResponse& response) override;

    // The prompt for a failure code (kNotConfiguredText for a service
    // without its key); "" for a code without a text.
    static std::string textForResponseCode(int responseCode);

private:
    void configure();
    SuccessBlock success_;
    FailureBlock failure_;
    // What a failed share says: the sharing's own window prompt.
    ProgressHudSlot prompts_;
};

}  // namespace quv
