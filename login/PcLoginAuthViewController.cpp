/*
 * Asks the user to confirm or refuse a sign-in on a PC. viewDidLoad builds the controls and fills
 * them from the current role. Confirming sends commitUrlString through LoginReqService, so whoever
 * opens the screen has to set that address before the button is tapped. A successful reply pops
 * the screen, a failure shows a prompt and stays, and refusing just pops it.
 */
#include "login/PcLoginAuthViewController.h"
#include "helpers/BaseHelperPrompts.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/UIImageViewCategory.h"
#include "login/LoginForm.h"
#include "login/QRCodeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/LoginReqService.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(PcLoginAuthViewController)

void PcLoginAuthViewController::buildNibViews() {
    const double w = platform::ui::Screen::main().bounds.width();
    // The picture is 80 points square and centred: on a screen 320 wide it starts at (320 - 80) /
    // 2 = 120.
    userPicImageView = View::make<platform::ui::ImageView>();
    userPicImageView->setFrame(Rect((w - 80) / 2, 60, 80, 80));
    userPicImageView->setClipsToBounds(true);
    view()->addSubview(userPicImageView);
    userNameLbl = View::make<platform::ui::Label>(Rect(20, 150, w - 40, 30));
    userNameLbl->setTextAlignment(platform::ui::TextAlignment::Center);
    view()->addSubview(userNameLbl);
    accessBtn = View::make<platform::ui::Button>(Rect(30, 220, w - 60, 44));
    accessBtn->setTitle(kAccessTitle);
    accessBtn->setTitleColor(Color::white());
    denyBtn = View::make<platform::ui::Button>(Rect(30, 280, w - 60, 44));
    denyBtn->setTitle(kDenyTitle);
    denyBtn->setTitleColor(Color::black());
    accessBtn->addAction(platform::ui::TouchUpInside, weakly(&PcLoginAuthViewController::accessAction));
    denyBtn->addAction(platform::ui::TouchUpInside, weakly(&PcLoginAuthViewController::denyAction));
    view()->addSubview(accessBtn);
    view()->addSubview(denyBtn);
}

void PcLoginAuthViewController::viewDidLoad() {
    setTitle(kTitle);
    // The lines below use the views straight away, so they have to be built first.
    buildNibViews();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Without a current role there is no picture address and the name is empty, but both buttons
    // still work.
    UIImageViewCategory::setImageWithURLStr(userPicImageView, role ? role->avatar : std::nullopt);
    // Half of the picture's 80-point side; together with the clipping set in buildNibViews it
    // makes the picture round.
    userPicImageView->layer().setCornerRadius(40);
    userNameLbl->setText(role ? role->roleName : std::string());
    accessBtn->layer().setCornerRadius(3);
    denyBtn->layer().setCornerRadius(3);
    accessBtn->setBackgroundColor(QRCodeViewController::confirmColor());
    denyBtn->setBackgroundColor(Color::withWhite(0.821));
    BaseNibViewController::viewDidLoad();
}

void PcLoginAuthViewController::accessAction() {
    // The failure callback leaves the screen open, so the user can read the prompt and tap again.
    // Only the success callback goes back.
    LoginReqService::sharedLoginReqService()->requestPcSignInCommit(
        commitUrlString, weakly(&PcLoginAuthViewController::pcSignInConfirmed),
        whileShown([this](const std::string& text, int64_t) {
            LoginForm::textPrompt(progressHud(), BaseHelperPrompts::getErrorDefault(text));
        }));
}

void PcLoginAuthViewController::denyAction() {
    if (auto* nav = navigationController()) nav->popViewController(true);
}

void PcLoginAuthViewController::pcSignInConfirmed() {
    // A second reply (the button tapped twice) finds the screen gone already.
    auto* nav = navigationController();
    // Popping is right only while this screen is on top; otherwise the pop would take away
    // whichever screen is there instead.
    if (nav && nav->topViewController().get() == this) nav->popViewController(true);
}

}  // namespace quv
