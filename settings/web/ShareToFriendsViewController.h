#pragma once
// The screen "分享给好友": the QR picture for downloading the edition's
// application with its caption, and a row of share targets (WeChat moments,
// a WeChat friend and, in three-target editions, SMS) that hand a text, an
// address and a picture to ShareHelper. Some editions ask for the share
// information (100720) first; how editions differ is ShareToFriendsLook.
// Opened by name from the personal centre, signed in or not. Main thread only.
#include <memory>
#include <string>

#include "logic-bases/BaseLogicViewController.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
class Label;
class View;
}  // namespace platform::ui

namespace quv {

class ShareInfoModel;
struct ShareToFriendsLook;

class ShareToFriendsViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "ShareToFriendsViewController";
    static constexpr const char* kTitle = "分享给好友";
    static constexpr const char* kSharedText = "分享成功";
    // The three targets by tag: title, picture, pressed picture, platform name.
    struct Target {
        const char* title;
        const char* normal;
        const char* pressed;
        const char* platform;
    };
    static const Target kTargets[3];

    void viewDidLoad() override;
    void createViews() override;

    // Asks for the share information (100720).
    void shareToInfo();
    // Shares to the target of the button's tag.
    void clickShareButtonAction(const platform::ui::Button& button);

    const std::string& appName() const { return appName_; }
    std::shared_ptr<ShareInfoModel> infoModel() const { return infoModel_; }
    std::shared_ptr<platform::ui::ImageView> qrCodeImageView() const { return qrCodeImageView_; }
    std::shared_ptr<platform::ui::View> middleView() const { return middleView_; }

    // The address of a picture on the edition's web server.
    static std::string siteAddress(const std::string& path);

private:
    const ShareToFriendsLook& look() const;
    void showQrPicture(const std::string& address);
    void shareWithPicture(long tag, const std::string& text, const std::string& address,
                          std::shared_ptr<platform::ui::Image> picture);
    void sharedTo(long tag);

    std::string appName_;
    std::shared_ptr<ShareInfoModel> infoModel_;
    std::shared_ptr<platform::ui::View> topView_;
    std::shared_ptr<platform::ui::ImageView> qrCodeImageView_;
    std::shared_ptr<platform::ui::View> middleView_;
};

}  // namespace quv
