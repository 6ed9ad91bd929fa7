#pragma once
// Confirming a web sign-in on a PC: after the back end accepted a scanned
// PC sign-in code, the scanner opens this screen with the commit address it
// returned. It shows who will be signed in (the current role's avatar and
// name); authorising opens the commit address (on the same allow list as
// the sign-in address: our own servers and the product's web site),
// refusing leaves without sending anything. A reply leaves the screen
// whatever it says. Main thread only.
#include <memory>
#include <string>

#include "shell/base/BaseNibViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class PcLoginAuthViewController : public BaseNibViewController {
public:
    static constexpr const char* kClassName = "PcLoginAuthViewController";
    static constexpr const char* kTitle = "授权登录";
    static constexpr const char* kAccessTitle = "确认登录";
    static constexpr const char* kDenyTitle = "取消登录";

    std::string commitUrlString;
    void setCommitUrlString(const std::string& url) { commitUrlString = url; }

    // The screen's parts, laid out in code.
    std::shared_ptr<platform::ui::ImageView> userPicImageView;
    std::shared_ptr<platform::ui::Label> userNameLbl;
    std::shared_ptr<platform::ui::Button> accessBtn;
    std::shared_ptr<platform::ui::Button> denyBtn;

    void viewDidLoad() override;
    // Sends the commit address.
    void accessAction();
    // Leaves the screen, sending nothing.
    void denyAction();
    // The commit answered, whatever it holds: back to the scanner.
    void pcSignInConfirmed();

private:
    void buildNibViews();
};

}  // namespace quv
