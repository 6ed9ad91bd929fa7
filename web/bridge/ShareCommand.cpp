// share: the page's title, text, link and picture to one social destination
// (0 to 4 and 6; 5, 7, 8 and 9 share nothing), through the sharing helper.
#include <nlohmann/json.hpp>

#include <vector>

#include "platform/devices/ImageDownloader.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ViewController.h"
#include "web/ShareHelper.h"
#include "web/bridge/BridgeValues.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

constexpr const char* kSharedText = "分享成功";

// How one destination shares: the model's fields, the platforms, the sheet,
// and whether the page hears the outcome (else a prompt on success).
struct ShareDestination {
    bool title;
    bool link;
    std::vector<std::string> platforms;
    bool sheet;
    bool answersPage;
};

std::optional<ShareDestination> destinationOf(int destination) {
    switch (destination) {
        case 0:
            return ShareDestination{true, true, {NbWechat, NbWechatTimeline, NbWechatFavorite}, true, false};
        case 1:
            return ShareDestination{false, false, {NbQQ}, false, true};
        case 2:
            return ShareDestination{true, true, {NbWechat}, false, true};
        case 3:
            return ShareDestination{false, true, {NbWechatTimeline}, false, true};
        case 4:
            return ShareDestination{false, false, {NbSina}, false, true};
        case 6:
            return ShareDestination{true, true, {NbWechat, NbWechatTimeline, NbQQ, NbSina, NbSms}, true, false};
        default:
            return std::nullopt;
    }
}

struct ShareItem {
    std::string title;
    std::string text;
    std::string link;
};

void share(int destination, const ShareDestination& how, const ShareItem& item,
           const std::shared_ptr<platform::ui::Image>& picture, const std::weak_ptr<platform::WebView>& web,
           const std::shared_ptr<platform::ui::ViewController>& screen) {
    ShareHelperModel model;
    model.image = picture;
    model.content = item.text;
    if (how.title) model.title = item.title;
    if (how.link && !item.link.empty()) model.url = item.link;
    if (destination == 4) model.content = item.text + "\n" + item.link;
    if (destination == 6 && !item.link.empty()) model.content = item.text + item.link;
    const bool answersPage = how.answersPage;
    ShareHelper::sharedShareHelper()->shareMode(
        model, how.sheet, how.platforms, screen,
        [web, answersPage] {
            auto view = web.lock();
            if (!view) return;
            if (!answersPage) {
                prompt(*stateOf(*view), kSharedText);
            } else {
                answer(*view, "shareSuccessed(1)");
            }
        },
        [web, answersPage](int) {
            if (!answersPage) return;
            if (auto view = web.lock()) answer(*view, "shareSuccessed(0)");
        });
}

void shareCommand(const Invocation& call) {
    const int destination = call.address.destination;
    // Without WeChat the helper has offered its installation already.
    if (destination == 0 && !ShareHelper::canBeShareWX()) return;
    if (!call.json) {
        prompt(*call.state, kFormatErrorText);

        return;
    }
    auto how = destinationOf(destination);
    if (!how) return;
    ShareItem item{.title = textValue(*call.json, "title"),
                   .text = textValue(*call.json, "text"),
                   .link = textValue(*call.json, "link")};
    if (platform::text::isBlank(item.title)) item.title = item.text;
    const std::string image = textValue(*call.json, "image");
    std::weak_ptr<platform::WebView> web = call.webView;
    std::weak_ptr<platform::ui::ViewController> weakScreen = call.presenter();
    auto go = [destination, how = *how, item, web, weakScreen](std::shared_ptr<platform::ui::Image> picture) {
        share(destination, how, item, picture, web, weakScreen.lock());
    };
    if (image.empty()) {
        go(nullptr);
        return;
    }
    platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(image, go);
}

}  // namespace

QUV_BRIDGE_COMMAND(kShare, shareCommand)

}  // namespace quv::QuvJSBridge
