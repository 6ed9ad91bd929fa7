/*
 * Lays out a QR picture and a row of share buttons as the edition's look asks, then turns a tap
 * into one call of ShareHelper. A button's tag is its index in kTargets and travels through the
 * whole path: clickShareButtonAction picks text and address, shareWithPicture fills the model, and
 * sharedTo reports success. Where the look asks for share information, its reply is kept in
 * infoModel_, which later taps read. Pictures and share information arrive in callbacks, after
 * createViews has returned.
 */
#include "settings/web/ShareToFriendsViewController.h"

#include "data/DataConfig.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperSharing.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "settings/web/ShareToFriendsLook.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "statistics/UserBehaviorStatistics.h"
#include "utilities/NSDateCategory.h"
#include "views/buttons/IconCaptionButton.h"
#include "web/ShareHelper.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(ShareToFriendsViewController)

const ShareToFriendsViewController::Target ShareToFriendsViewController::kTargets[3] = {
    {.title = "微信朋友圈",
     .normal = "share_weixin_cirle",
     .pressed = "share_weixin_cirle_press",
     .platform = "NbWechatTimeline"},
    {.title = "微信好友", .normal = "share_weixin_normal", .pressed = "share_weixin_press", .platform = "NbWechat"},
    {.title = "短信", .normal = "share_send_message", .pressed = "share_send_message", .platform = "NbSms"},
};

namespace {

constexpr const char* kShareDefaultText = "我正在使用%@手机版，感觉不错，你也来试试吧，点击这里进行下载吧！";

// Only the first "%@" is replaced, and a format without one comes back unchanged. With the name
// "KesmarSelvane", "把%@分享到：" becomes "把KesmarSelvane分享到："; with an empty name it becomes "把分享到：".
std::string fillName(const std::string& format, const std::string& name) {
    std::string text = format;
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

std::shared_ptr<ui::Image> shareGreySquare() {
    return UIImageCategory::imageWithColor(Color::withWhite(0.853));
}

std::shared_ptr<ui::Label> shareCaption(const Rect& frame, double size, const std::string& text, bool centred) {
    auto label = ui::View::make<ui::Label>(frame);
    label->setFont(ui::Font::system(size));
    label->setText(text);
    label->setBackgroundColor(Color::clear());
    if (centred) label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

}  // namespace

const ShareToFriendsLook& ShareToFriendsViewController::look() const {
    return ShareToFriendsLook::current();
}

std::string ShareToFriendsViewController::siteAddress(const std::string& path) {
    return DataConfig::GET_BASE_URL() + path;
}

void ShareToFriendsViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setTitle(kTitle);
}

void ShareToFriendsViewController::createViews() {
    const double width = ui::Screen::main().bounds.width();
    // Set before the captions below are built, since they read it; the default share text uses it
    // again at each tap.
    appName_ = look().appName;
    topView_ = ui::View::make<ui::View>(Rect(0, 0, width, 180));
    topView_->setBackgroundColor(Color::white());
    view()->addSubview(topView_);
    qrCodeImageView_ = ui::View::make<ui::ImageView>(Rect((width - 120) / 2, 15, 120, 120));
    topView_->addSubview(qrCodeImageView_);
    topView_->addSubview(
        shareCaption(Rect(20, 150, width - 40, 20), 14, fillName("扫描二维码，下载%@客户端", appName_), true));
    if (look().qr == ShareToFriendsLook::Qr::SitePath) {
        showQrPicture(siteAddress(look().qrPath));
    } else {
        // For Qr::ShareInfo the square only holds the place until the reply in shareToInfo brings
        // a picture; for Qr::None it stays.
        qrCodeImageView_->setImage(shareGreySquare());
    }
    // Asked for only once qrCodeImageView_ exists, because the reply may put its picture there.
    if (look().asksShareInfo) shareToInfo();

    middleView_ = ui::View::make<ui::View>(Rect(0, 200, width, 120));
    middleView_->setBackgroundColor(Color::white());
    view()->addSubview(middleView_);
    middleView_->addSubview(shareCaption(Rect(10, 5, width - 20, 20), 13, fillName("把%@分享到：", appName_), false));
    // With two targets the loop stops before the SMS entry, so SMS has to stay last in kTargets.
    const long count = look().threeTargets ? 3 : 2;
    for (long i = 0; i < count; ++i) {
        const Target& target = kTargets[i];
        // Buttons are 45 wide and start 70 apart, at 30, 100 and 170, which leaves 25 between
        // neighbours.
        auto button = IconCaptionButton::shareTarget(
            Rect(30 + 70.0 * static_cast<double>(i), 35, 45, 45),
            BaseHelperTheme::imageFromBundle(std::string("Settings"), target.normal),
            BaseHelperTheme::imageFromBundle(std::string("Settings"), target.pressed), std::string(target.title), 12);
        button->setTag(i);
        button->addAction(ui::TouchUpInside, whileShown([this](ui::Control& sender) {
                              clickShareButtonAction(static_cast<ui::Button&>(sender));
                          }));
        middleView_->addSubview(button);
    }
    if (look().threeTargets) {
        const Rect screen = ui::Screen::main().bounds;
        // The strip keeps its share of the screen height: 36 on a screen 480 high, 42.6 on one 568
        // high. Its top is counted from a view that begins below the status bar and a bar 44 high,
        // so both are taken off for the strip to end at the screen's bottom edge.
        const double height = screen.height() * 36 / 480;
        const double appHeight = screen.height() - ui::Application::kStatusBarHeight;
        auto strip = ui::View::make<ui::ImageView>(Rect(0, appHeight - 44 - height, width, height));
        strip->setImage(BaseHelperTheme::themeImageWithImageName("share_to_friends_bottom_bg"));
        view()->addSubview(strip);
    }
}

void ShareToFriendsViewController::showQrPicture(const std::string& address) {
    platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(
        address, whileShown([this](std::shared_ptr<ui::Image> picture) {
            // A download that brings no picture shows the grey square instead of leaving the view
            // empty.
            qrCodeImageView_->setImage(picture ? picture : shareGreySquare());
        }));
}

void ShareToFriendsViewController::shareToInfo() {
    MainIndexModuleData::requestShareInfo(
        nullptr, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::shared_ptr<ShareInfoModel>& model) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // A reply without an address is dropped whole, even if it has a text or a picture, so
            // a non-null infoModel_ had a non-empty address when it was stored.
            if (!model || model->url.value_or("").empty()) return;
            infoModel_ = model;
            if (look().qr == ShareToFriendsLook::Qr::ShareInfo) {
                UIImageViewCategory::setImageWithLocalOrRemoteURLStr(qrCodeImageView_, model->icon.value_or(""));
            }
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            BaseHelperPrompts::showProgressHudInView(*view(), std::optional<std::string>(text), code);
        }));
}

void ShareToFriendsViewController::clickShareButtonAction(const ui::Button& button) {
    const long tag = static_cast<long>(button.tag());
    // Keeps the tag within the three entries of kTargets, which shareWithPicture indexes without a
    // check of its own.
    if (tag < 0 || tag > 2) return;
    // Tested before any text is chosen or picture downloaded; the two WeChat targets need it, SMS
    // (tag 2) does not.
    if (tag != 2 && !ShareHelper::canBeShareWX()) return;
    std::string text;
    std::string address;
    if (look().shareInfoText) {
        text = infoModel_ ? infoModel_->content.value_or("") : "";
        address = infoModel_ ? infoModel_->url.value_or("") : "";
    } else {
        text = fillName(kShareDefaultText, appName_);
        address = BaseHelperSharing::appURL().value_or("");
    }
    if (look().freshQrPicture) {
        const std::string fresh = siteAddress(look().qrPath) + "?v=" + NSDateCategory::NowShortDateString();
        // The tap's handler has returned by the time the picture arrives, so tag, text and address
        // are captured by value. If the download fails, the share still goes ahead with a null
        // picture.
        platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(
            fresh, whileShown([this, tag, text, address](std::shared_ptr<ui::Image> picture) {
                shareWithPicture(tag, text, address, std::move(picture));
            }));
        return;
    }
    std::shared_ptr<ui::Image> picture;
    if (!look().sharePicture.empty()) picture = BaseHelperTheme::themeImageWithImageName(look().sharePicture);
    shareWithPicture(tag, text, address, picture);
}

void ShareToFriendsViewController::shareWithPicture(long tag, const std::string& text, const std::string& address,
                                                    std::shared_ptr<ui::Image> picture) {
    ShareHelperModel model;
    if (tag == 2) {
        // An SMS gets neither url nor image in the model, so the address has to be part of the
        // text: "T" and "A" give "T A".
        model.content = look().smsTextAlone ? text : text + " " + address;
    } else {
        // Asked again because with freshQrPicture a download lies between the tap and this line,
        // and the answer may have changed meanwhile.
        if (!ShareHelper::canBeShareWX()) return;
        model.url = address;
        model.image = std::move(picture);
        model.content = text;
        // Counted before the share is handed over, so a share that is then cancelled or fails is
        // counted too; sharedTo, in contrast, waits for success.
        if (look().countsBehaviour) {
            auto behaviour = UserBehaviorStatistics::sharedUserBehaviorStatistics();
            if (tag == 0) {
                behaviour->statisticalShareToFriendCircle();
            } else {
                behaviour->statisticalShareToFriend();
            }
        }
    }
    // The last callback is empty, so this screen shows no message of its own when a share fails.
    ShareHelper::sharedShareHelper()->shareMode(model, false, {kTargets[tag].platform}, sharedController(),
                                                whileShown([this, tag] { sharedTo(tag); }), [](int) {});
}

void ShareToFriendsViewController::sharedTo(long tag) {
    showProgressHudWithText(kSharedText);
    if (tag == 2 || !look().reportsSharePlatform) return;
    auto statistics = StatisticsService::sharedStatisticsService();
    // Moments (tag 0) report as 1 and a friend (tag 1) as 2. The type is set on the shared service
    // before the report is made.
    statistics->setSharePlatformType(tag == 0 ? 1 : 2);
    statistics->moduleShareSuccessStatistics();
}

}  // namespace quv
