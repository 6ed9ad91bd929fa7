/*
 * Ends a service order by leading the user to a sign-out, by countdown or by button, and from
 * there to the login screen. createViews lays out the page and starts the count as its last step,
 * since the count rewrites the title of the button built before it. Both ways out meet in
 * requestLoggedOut, which ignores the request's answer; the logout notification is what runs
 * logoutSuccess. timerMaxSeconds_ holds the next number to show and goes back to kSeconds once
 * spent.
 */
#include "services/StudentOpenCPResultViewController.h"

#include <string>

#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "services/BussinessOrderLook.h"
#include "session/UserModuleData.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/ScreenClass.h"
#include "utilities/TzStaticHelper.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(StudentOpenCPResultViewController)

void StudentOpenCPResultViewController::createFields() {
    contentTitleLB_ = View::make<platform::ui::Label>();
    bgImageView_ = View::make<platform::ui::ImageView>();
    bandView_ = View::make<platform::ui::ImageView>();
    commitBtn_ = View::make<platform::ui::Button>(Rect(), platform::ui::ButtonType::Custom);
}

void StudentOpenCPResultViewController::createViews() {
    setTitle(kTitle);
    const double w = screenSize.width;
    contentTitleLB_->setFrame(Rect(20, 70, w - 40, 20));
    contentTitleLB_->setText(kSuccessText);
    contentTitleLB_->setFont(Font::system(16));
    contentTitleLB_->setTextColor(Color::black());
    contentTitleLB_->setTextAlignment(platform::ui::TextAlignment::Center);

    // A missing picture counts as 0 by 0 and the layout still holds: the title ends at 90, the
    // picture starts at 110 and the button follows at 110 plus the picture's height.
    auto picture = BaseHelperTheme::themeImageWithImageName(kPicture);
    const platform::ui::Size size = picture ? picture->size() : platform::ui::Size{0, 0};
    bgImageView_->setFrame(Rect((w - size.width) / 2, contentTitleLB_->frame().maxY() + 20, size.width, size.height));
    bgImageView_->setImage(picture);

    bandView_->setFrame(Rect(0, view()->bounds().height() - 44 - 80, w, 80));
    bandView_->setImage(BaseHelperTheme::themeImageWithImageName(kBandPicture));

    commitBtn_->setFrame(Rect((w - 150) / 2, bgImageView_->frame().maxY(), 150, 40));
    commitBtn_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    commitBtn_->setTitleColor(Color::white());
    commitBtn_->setTitle(kCommitTitle);

    // Added first so that the band lies behind the title, picture and button where they overlap.
    view()->addSubview(bandView_);
    for (const auto& part : std::vector<std::shared_ptr<View>>{contentTitleLB_, bgImageView_, commitBtn_})
        view()->addSubview(part);
    startDurationTimer();
}

void StudentOpenCPResultViewController::createEvents() {
    commitBtn_->addAction(platform::ui::TouchUpInside, weakly(&StudentOpenCPResultViewController::buttonClicked));
    auto center = platform::NotificationCenter::defaultCenter();
    // Dropping an earlier registration first keeps one sign-out from reaching logoutSuccess twice
    // if this runs again.
    center->removeObserver(this, notification::kLogout);
    center->addObserver(this, notification::kLogout, weakly(&StudentOpenCPResultViewController::logoutSuccess));
}

void StudentOpenCPResultViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    stopDurationTimer();
}

StudentOpenCPResultViewController::~StudentOpenCPResultViewController() {
    stopDurationTimer();
}

bool StudentOpenCPResultViewController::isCounting() const {
    return durationTimer_ && durationTimer_->isValid();
}

void StudentOpenCPResultViewController::startDurationTimer() {
    // Draws 5 at once and leaves 4; the timer's ticks then show 4, 3, 2 and 1, and the tick that
    // shows 1 signs out.
    updateCodeButtonForCountBackwards();
    // The two are equal here when the first step already reached 0 and reset the count, as with a
    // kSeconds of 1. Scheduling then would begin a second count after the sign-out.
    if (timerMaxSeconds_ == kSeconds) return;  // the count was spent at once
    durationTimer_ = platform::Timer::scheduled(
        platform::Duration(1000), true, weakly(&StudentOpenCPResultViewController::updateCodeButtonForCountBackwards));
}

void StudentOpenCPResultViewController::stopDurationTimer() {
    if (durationTimer_) durationTimer_->invalidate();
    durationTimer_.reset();
}

void StudentOpenCPResultViewController::updateCodeButtonForCountBackwards() {
    commitBtn_->setTitle(std::string(kCommitTitle) + "(" + std::to_string(timerMaxSeconds_) + ")");
    --timerMaxSeconds_;
    if (timerMaxSeconds_ > 0) return;
    stopDurationTimer();
    requestLoggedOut();
    // Restored for the test in startDurationTimer; the button's title is not redrawn.
    timerMaxSeconds_ = kSeconds;
}

void StudentOpenCPResultViewController::buttonClicked() {
    // Stopped first, so the count can't send a second sign-out after the press.
    stopDurationTimer();
    requestLoggedOut();
}

void StudentOpenCPResultViewController::requestLoggedOut() {
    TzStaticHelper::clearInvokeOnceOverWithKey(kQuestionnairesRecord);
    UserModuleData::requestLogout([] {}, [](const std::shared_ptr<RootModel>&) {}, [](const std::string&, int64_t) {});
}

void StudentOpenCPResultViewController::logoutSuccess(const platform::Notification&) {
    if (!BussinessOrderLook::current().presentsLoginAfterSignOut) return;
    auto* nav = navigationController();
    // The presented stack goes without animation before the root is asked to present, since a
    // controller that is already presenting can't present another.
    if (nav && nav->presentingViewController()) nav->dismissViewController(false);
    auto login = ScreenRegistry::create(BaseNavigationViewController::kFirstLoginClassName);
    auto key = platform::ui::Window::keyWindow();
    auto root = key ? key->rootViewController() : nullptr;
    if (!login || !root) return;
    root->presentViewController(std::make_shared<BaseNavigationViewController>(login), true);
}

}  // namespace quv
