/*
 * Shows one public-account message, either as a web page or as a native layout. The web page needs
 * its message before createViews and createEvents run, since setMessageInfo there only stores it;
 * the load then ends in didFinishLoad, which takes the overlay away. A parent's choice of a
 * growth-tree tag comes back through favoriteGrowingTreeMutipleBoxData and is sent to the server.
 * The native page instead builds all its views inside setMessageInfo, placing the text below a
 * picture whose size is worked out first.
 */
#include "public-accounts/PublicAccountDetailWebViewController.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "images/BaseImageViewer.h"
#include "messages/MessageModels.h"
#include "platform/devices/ImageCache.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "public-accounts/PublicAccountLook.h"
#include "session/BasicModuleData.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(PublicAccountDetailWebViewController)
QUV_REGISTER_SCREEN(PublicAccountDetailViewController)

PublicAccountDetailWebViewController::PublicAccountDetailWebViewController() : BrowserBase(Pages::Web, false) {}

bool PublicAccountDetailWebViewController::loadsAddress(const std::string& url) {
    return isWebPage(url);
}

void PublicAccountDetailWebViewController::createViews() {
    // A missing message or title gives an empty title rather than an error.
    setTitle(messageInfo && messageInfo->title ? *messageInfo->title : std::string());
    publicAccountWebView =
        std::make_shared<platform::WebView>(ui::Rect{0, 0, ui::Screen::main().bounds.width(), screenSize.height});
    view()->addSubview(publicAccountWebView);
}

void PublicAccountDetailWebViewController::createEvents() {
    // Set before the request starts, so that the end of the load reaches didFinishLoad and the
    // overlay can be hidden.
    publicAccountWebView->delegate = asDelegate<platform::WebViewDelegate>();
    BaseHelperPrompts::showProgressHudInView(*view(), true, false);
    const std::string url = messageInfo && messageInfo->url ? *messageInfo->url : std::string();
    // Anything but a web page stays unloaded, and the overlay with it.
    if (loadsAddress(url)) publicAccountWebView->loadRequest(url);
    // Both conditions must hold: the current look offers collecting, and the user is a parent.
    if (PublicAccountLook::current().collectsIntoGrowthTree && QuvGlobal::sharedQuvGlobal()->isParent()) {
        navItemType(kCollectItem, false, whileShown([this] {
                        const double width = ui::Screen::main().bounds.width();
                        // Leaves 30 at either side: on a screen 375 wide the chooser is 315 wide.
                        // The chosen tag arrives in favoriteGrowingTreeMutipleBoxData, as this
                        // page is the chooser's delegate.
                        auto chooser = ui::View::make<FavoriteGrowingTreeView>(
                            ui::Rect{30, 104, width - 60, 230}, asDelegate<FavoriteGrowingTreeViewDelegate>());
                        chooser->show();
                    }));
    }
}

void PublicAccountDetailWebViewController::didFinishLoad(platform::WebView&) {
    BaseHelperPrompts::hideProgressHudInView(*view());
}

// Sends the message's id with the chosen tag. Success and failure both hide the overlay before
// showing their text, so the result does not appear under a running progress display.
void PublicAccountDetailWebViewController::favoriteGrowingTreeMutipleBoxData(int64_t tagId) {
    BaseHelperPrompts::showProgressHudInView(*view(), true, false);
    auto params = std::make_shared<ShareToGrowTreeParams>();
    params->infoId = messageInfo ? messageInfo->msgId : std::string();
    params->infoType = kGrowTreeInfoType;
    params->tagId = tagId;
    BasicModuleData::sharedBasicModuleData()->requestShareToGrowTree(
        params, [] {}, whileShown([this](const std::string&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(kCollectedText);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// ---- The native page ----

ui::Size PublicAccountDetailViewController::pictureSize(ui::Size picture, ui::Size placeholder) {
    // An unknown size counts as zero and gives the placeholder's size, unscaled; this check also
    // keeps the division below from dividing by zero.
    if (picture.width <= 0 || picture.height <= 0) return placeholder;
    // Short side over long side, so it lies above 0 and at most 1 whichever way the picture is
    // turned.
    double ratio = std::min(picture.width, picture.height) / std::max(picture.width, picture.height);
    // Keeps the factor at 0.5 or more, so a very long picture is not shrunk to a sliver: 100 by
    // 1000 gives 0.1, which becomes 0.9.
    if (ratio < 0.5) ratio = 1 - ratio;
    // The sides are scaled independently, and only the width has an upper bound. A picture of 400
    // by 300 has the factor 0.75: the width 300 is cut to 260 and the height becomes 225. One of
    // 100 by 1000 keeps its width and becomes 900 high.
    if (picture.width > 260) picture.width = std::min(picture.width * ratio, 260.0);
    if (picture.height > 130) picture.height *= ratio;
    return picture;
}

void PublicAccountDetailViewController::setMessageInfo(std::shared_ptr<MessageInfo> message) {
    messageInfo = std::move(message);
    // A null message is still stored, but no views are built for it.
    if (!messageInfo) return;
    setTitle(messageInfo->groupName);
    const ui::Rect bounds = view()->bounds();
    scrollView = ui::View::make<ui::ScrollView>(ui::Rect{{0, 0}, bounds.size});
    view()->addSubview(scrollView);
    titleLabel = ui::View::make<ui::Label>(ui::Rect{20, 0, 250, 40});
    titleLabel->setNumberOfLines(2);
    titleLabel->setFont(ui::Font::system(13));
    titleLabel->setText(messageInfo->title.value_or(""));
    timeLabel = ui::View::make<ui::Label>(ui::Rect{bounds.width() - 60, 60, 50, 20});
    timeLabel->setTextAlignment(ui::TextAlignment::Right);
    timeLabel->setTextColor(ui::Color::lightGray());
    timeLabel->setFont(ui::Font::system(11));
    timeLabel->setText(NSDateCategory::transformDate(messageInfo->dt, "MM月dd日", "MM月dd日"));
    auto placeholder = BaseHelperTheme::themeImageWithImageName(kPlaceholder);
    // Only the memory cache is asked, so the size is known at once without waiting for a download.
    // On a miss the frame takes the placeholder's size, or 120 by 120 without a placeholder.
    auto cached = platform::ImageCache::sharedImageCache()->imageFromMemoryCacheForKey(messageInfo->senderThumb);
    const ui::Size size =
        pictureSize(cached ? cached->size() : ui::Size{}, placeholder ? placeholder->size() : ui::Size{120, 120});
    contentImageView = ui::View::make<ui::ImageView>(ui::Rect{30, 80, size.width, size.height});
    UIImageViewCategory::setImageWithURLStr(contentImageView, messageInfo->senderThumb, placeholder);
    contentImageView->setUserInteractionEnabled(true);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->addTarget(whileShown([this](ui::GestureRecognizer&) {
        ui::View::make<BaseImageViewer>()->showWithImageViews({contentImageView}, contentImageView);
    }));
    contentImageView->addGestureRecognizer(tap);
    // Measured at 240 wide, while the label is 20 narrower than the page. On a page 320 wide the
    // label has 300, so the text needs no more lines than measured.
    const double textHeight =
        NSStringCategory::getHeightWithText(messageInfo->content, 240, ui::Font::system(13)).height;
    // The picture starts at 80, so the text begins 20 below its lower edge: a picture 150 high
    // ends at 230 and the text starts at 250.
    contentLabel = ui::View::make<ui::Label>(ui::Rect{10, size.height + 100, bounds.width() - 20, textHeight + 30});
    contentLabel->setNumberOfLines(0);
    contentLabel->setFont(ui::Font::system(13));
    contentLabel->setText(messageInfo->content.value_or(""));
    for (const auto& part :
         std::vector<std::shared_ptr<ui::View>>{titleLabel, timeLabel, contentImageView, contentLabel})
        scrollView->addSubview(part);
    // The label ends at the picture's height plus the text's plus 130, which leaves 120 free below
    // it. The content is at least 50 higher than the page, so even a short message can be
    // scrolled.
    scrollView->setContentSize({bounds.width(), std::max(bounds.height() + 50, size.height + textHeight + 250)});
}

}  // namespace quv
