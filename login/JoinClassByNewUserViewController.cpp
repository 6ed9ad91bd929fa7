/*
 * Collects a child's name and sex, sends the join request and then refreshes the signed-in
 * session. A tap on the done button passes a lock and a completeness check before the request goes
 * out. On success the flow leaves this screen behind: the later steps are static and carry just a
 * weak reference to the navigation stack, so they can finish after the screen is gone.
 * canSubmitRequest_ is the lock; it is cleared when a join is sent and set again if the join
 * fails. The prompts of the later sign-in live in one shared slot outside the screen.
 */
#include "login/JoinClassByNewUserViewController.h"

#include <string>

#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/UserModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "utilities/NSDictionaryCategory.h"
#include "views/input/TzImageValueView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(JoinClassByNewUserViewController)

namespace {

// The usage event of a join kind: a scanned code counts 3, a typed one 2,
// an application 1; 0 for any other kind (nothing recorded).
int64_t joinUsageType(int64_t type) {
    switch (type) {
        case 1:
            return 3;
        case 2:
            return 2;
        case 3:
            return 1;
        default:
            return 0;
    }
}

// Closes the joining stack: dismissed and back at its root.
void closeJoiningStack(const std::weak_ptr<platform::ui::NavigationController>& stack) {
    // The stack may have been destroyed while a request was running; then there is nothing left to
    // close.
    auto nav = stack.lock();
    if (!nav) return;
    nav->dismissViewController(true);
    nav->popToRootViewController(true);
}

// The end of a failed sign-in after the join: the login screen over a
// dropped local session.
void backToLogin(const std::weak_ptr<platform::ui::NavigationController>& stack) {
    // The steps run in this order: the joining stack closes, the login screen is requested, and
    // the local session is dropped last.
    closeJoiningStack(stack);
    BaseViewController::showLoginVCrWithCompletion(nullptr);
    UserModuleData::logoutLocalAccount();
}

// The prompts of signing in again after a join: they outlive the joining
// screens, so they belong to none of them.
ProgressHudSlot& signInPrompts() {
    // Created on first use and not deleted, so a sign-in callback that arrives late still finds
    // the same slot.
    static auto* prompts = new ProgressHudSlot();
    return *prompts;
}

}  // namespace

void JoinClassByNewUserViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setTitle(kTitle);
    canSubmitRequest_ = true;
    navItemIsLeft(false, std::string(kDoneTitle), weakly(&JoinClassByNewUserViewController::done));
    auto tap =
        std::make_shared<platform::ui::TapGestureRecognizer>(weakly(&JoinClassByNewUserViewController::keyboardHide));
    // Lets a tap that closes the keyboard also reach the control under it. Otherwise the gesture
    // could swallow a tap on one of the sex buttons.
    tap->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tap);
}

void JoinClassByNewUserViewController::createViews() {
    const double w = platform::ui::Screen::main().bounds.width();
    childNameView_ = platform::ui::View::make<TzImageValueView>(Rect(0, 15, w, 44), platform::ui::Size{20, 20});
    auto field = childNameView_->valueTextField();
    field->setPlaceholder("请输入孩子姓名");
    const Rect f = field->frame();
    // Moves just the left edge to 10, in line with the label in the strip below; the field's y,
    // width and height stay as the view set them.
    field->setFrame(Rect(10, f.y(), f.width(), f.height()));
    view()->addSubview(childNameView_);

    // Placed from the bottom of the name row: that row covers y 15 to 59, so the strip starts at
    // 59.
    auto strip = platform::ui::View::make<platform::ui::View>(Rect(0, childNameView_->frame().maxY(), w, 44));
    strip->setBackgroundColor(Color::white());
    view()->addSubview(strip);
    auto label = platform::ui::View::make<platform::ui::Label>(Rect(10, 0, 70, 44));
    label->setTextColor(Color::withRGBA(0.094, 0.067, 0.055));
    label->setFont(Font::system(15));
    label->setText("孩子性别");
    strip->addSubview(label);

    // Each frame is derived from its left neighbour. The label ends at 80, so this button covers x
    // 100 to 160 and the next one 240 to 300, which still fits a screen 320 points wide.
    leftBtn_ = CreateBtnWithRect(Rect(label->frame().maxX() + 20, 7, 60, 30));
    leftBtn_->setTag(kMaleTag);
    leftBtn_->setTitle(std::string("男"));
    strip->addSubview(leftBtn_);
    rightBtn_ = CreateBtnWithRect(Rect(leftBtn_->frame().maxX() + 80, 7, 60, 30));
    rightBtn_->setTag(kFemaleTag);
    rightBtn_->setTitle(std::string("女"));
    strip->addSubview(rightBtn_);
}

std::shared_ptr<platform::ui::Button> JoinClassByNewUserViewController::CreateBtnWithRect(const Rect& frame) {
    auto button = platform::ui::View::make<platform::ui::Button>(frame);
    button->setTitleColor(Color::gray());
    button->setImage(BaseHelperTheme::themeImageWithImageName("role_no_select_icon"));
    button->setImage(BaseHelperTheme::themeImageWithImageName("role_select_icon"), platform::ui::StateSelected);
    button->setImageEdgeInsets({0, 0, 0, 10});
    button->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control& sender) {
                          // The action receives a general Control, while the handler needs a
                          // Button; a sender of another type is ignored.
                          if (auto* tapped = dynamic_cast<platform::ui::Button*>(&sender)) roleBtnClicked(*tapped);
                      }));
    return button;
}

void JoinClassByNewUserViewController::roleBtnClicked(platform::ui::Button& button) {
    // The tapped button toggles, so a second tap on the chosen sex clears it and leaves the form
    // incomplete.
    button.setSelected(!button.isSelected());
    if (!button.isSelected()) return;
    // Choosing one clears the other, which keeps at most one selected. If male is selected and
    // female is tapped, female becomes selected and male is cleared.
    auto other = button.tag() == kMaleTag ? rightBtn_ : leftBtn_;
    if (other) other->setSelected(false);
}

void JoinClassByNewUserViewController::keyboardHide() {
    if (childNameView_) childNameView_->valueTextField()->resignFirstResponder();
}

bool JoinClassByNewUserViewController::checkData() const {
    // A missing name view means createViews has not run. Past this test the two buttons can be
    // used without a check, because createViews makes them together with the name view.
    if (!childNameView_ || childNameView_->valueTextField()->text().empty()) return false;
    return leftBtn_->isSelected() || rightBtn_->isSelected();
}

void JoinClassByNewUserViewController::done() {
    // A join already out answers for this form; a second tap sends nothing.
    if (!canSubmitRequest_) return;
    // Checked after the lock, so a tap during a running join does not show the incomplete prompt
    // either.
    if (!checkData()) {
        showProgressHudWithText(kIncompleteText);
        return;
    }
    requestJoinClassByClassIdOrClassCode();
}

void JoinClassByNewUserViewController::requestJoinClassByClassIdOrClassCode() {
    // The form is not checked here; done() does that first. Another caller has to make sure that
    // checkData() holds.
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // Relies on one sex being selected: male sends 1, and everything else sends 2, including no
    // selection.
    const uint64_t sex = leftBtn_->isSelected() ? 1 : 2;
    if (const int64_t usage = joinUsageType(type); usage != 0)
        StatisticsService::sharedStatisticsService()->moduleJoinClassWithType(usage);
    // Cleared at once, so the tap that sent this join is the only one until it ends.
    canSubmitRequest_ = false;
    // The first callback keeps the lock closed and the success callback does not open it. After a
    // successful join this form therefore sends nothing more.
    UserModuleData::requestJoinClassByClassId(
        classId, accountId, joinId, classCode, childNameView_->valueTextField()->text(), sex, type,
        whileShown([this] { canSubmitRequest_ = false; }), whileShown([this](const std::shared_ptr<RootModel>&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The message goes on the window and not on this screen's view, so it does not depend
            // on the screen staying open. A view without a window shows no message.
            if (auto* shownIn = view()->window())
                BaseHelperPrompts::showProgressHudInView(*shownIn, 1, "icon_complete", kJoinedText, nullptr);
            // Held weakly, so the delay and the requests after it do not keep a closed stack
            // alive.
            std::weak_ptr<platform::ui::NavigationController> stack;
            if (auto* nav = navigationController())
                stack = std::dynamic_pointer_cast<platform::ui::NavigationController>(nav->sharedController());
            // This account does not sign in again. The stack closes at once, the sign-out goes out
            // with empty callbacks, so its result is ignored, and the return skips the delayed
            // sign-in.
            if (QuvGlobal::sharedQuvGlobal()->getIsDelSchoolInfoUser()) {
                closeJoiningStack(stack);
                UserModuleData::requestLogout([] {}, [](const std::shared_ptr<RootModel>&) {},
                                              [](const std::string&, int64_t) {});
                return;
            }
            // Captures the stack and not this screen, and requestLogin is static, so the sign-in
            // still runs if the screen is destroyed during the delay.
            NSObjectTzPerformBlockAfterDelay::performBlock([stack] { requestLogin(stack); }, kSignInAgainDelay);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            // Opens the lock so the same form can be sent again; the entered name and sex are left
            // as they are.
            canSubmitRequest_ = true;
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void JoinClassByNewUserViewController::requestLogin(std::weak_ptr<platform::ui::NavigationController> stack) {
    // Stays up through both the sign-in and the address book request. Each of the three endings
    // below has to hide it.
    signInPrompts().showProgressHudWithText(kInitialisingText);
    // A missing account number or password is sent as empty text, so the request still goes out
    // and its callbacks decide what happens next.
    auto params = LoginParams::initWithAccount(UserModuleData::getAccountNo().value_or(""),
                                               UserModuleData::getPassword().value_or(""));
    UserModuleData::requestLogin(
        params, true, [] {},
        [stack](const std::shared_ptr<UserModel>&) {
            // Starts inside the success callback, so the address book is requested after the
            // sign-in has succeeded. The stack stays open until this second request ends.
            ContactModuleData::requestGetContact(
                1, true, nullptr,
                [stack](const ContactModuleData::GroupList&) {
                    signInPrompts().hideProgressHud();
                    closeJoiningStack(stack);
                },
                [stack](const std::string&, int64_t) {
                    // Ends like a failed sign-in but without showing the error text: the contacts
                    // of all roles are marked for clearing and the login screen opens.
                    signInPrompts().hideProgressHud();
                    ContactModuleData::markAllRolesNeedClearDBContacts();
                    backToLogin(stack);
                });
        },
        [stack](const std::string& text, int64_t code) {
            signInPrompts().hideProgressHud();
            ContactModuleData::markAllRolesNeedClearDBContacts();
            // Shown after the progress prompt is hidden and in the shared slot, so the failure
            // text does not belong to the stack that backToLogin closes next.
            signInPrompts().showProgressHudWithFailText(text, code);
            backToLogin(stack);
        });
}

}  // namespace quv
