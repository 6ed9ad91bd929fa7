/*
 * Takes a typed class code, looks it up and moves on according to the reply. The join action
 * refuses empty text, puts the keyboard away and starts the request. Its success callback pushes
 * the class introduction when the class is in state 1, and its failure callback shows either an
 * error or the closed prompt. The closed prompt hides the input for good, so another code needs a
 * new instance of the screen.
 */
#include "login/JoinClassGroupByNumCodeViewController.h"

#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "login/ClassIntroductionViewController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(JoinClassGroupByNumCodeViewController)

void JoinClassGroupByNumCodeViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setTitle(kTitle);
    navItemIsLeft(false, std::string(kJoinTitle), weakly(&JoinClassGroupByNumCodeViewController::join));
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>(
        weakly(&JoinClassGroupByNumCodeViewController::keyboardHide));
    // Lets touches through to the views below, so the tap that hides the keyboard does not swallow
    // a touch meant for the field.
    tap->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tap);
}

void JoinClassGroupByNumCodeViewController::createViews() {
    const double w = platform::ui::Screen::main().bounds.width();
    // The field sits inside this white strip, so hiding the strip later hides the field with it.
    bgView_ = platform::ui::View::make<platform::ui::View>(Rect(0, 15, w, 45));
    bgView_->setBackgroundColor(Color::white());
    view()->addSubview(bgView_);
    codeTextField_ = platform::ui::View::make<platform::ui::TextField>(Rect(10, 0, w - 10, 45));
    codeTextField_->keyboardType = platform::ui::KeyboardType::NumberPad;
    codeTextField_->setPlaceholder("8位班级码");
    bgView_->addSubview(codeTextField_);
    // The strip ends at 60, which puts this label at 70.
    label_ = platform::ui::View::make<platform::ui::Label>(Rect(10, bgView_->frame().maxY() + 10, w - 20, 17));
    label_->setTextColor(Color::withRGBA(0.325, 0.333, 0.325));
    label_->setFont(Font::system(14));
    label_->setText("请询问班主任获得班级码");
    view()->addSubview(label_);
}

void JoinClassGroupByNumCodeViewController::keyboardHide() {
    if (codeTextField_) codeTextField_->resignFirstResponder();
}

// Empty text is the one case refused here; neither the length nor the characters are checked
// before the lookup.
void JoinClassGroupByNumCodeViewController::join() {
    if (codeTextField_->text().empty()) {
        showProgressHudWithText(kEmptyCodeText);
        return;
    }
    codeTextField_->resignFirstResponder();
    requestClassInfoByClassCode();
}

void JoinClassGroupByNumCodeViewController::requestClassInfoByClassCode() {
    // The code goes as typed; only the introduction gets its integer value.
    const std::string typed = codeTextField_->text();
    // The callbacks go in the order start, success, failure. The start callback shows the loading
    // indicator, and both others hide it first, so it cannot stay behind after a reply. The typed
    // text is captured by value: the introduction gets the code that was looked up, even if the
    // field was edited while the request ran.
    ContactModuleData::requestClassInfoByClassCode(
        typed, kTypedLookup, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this, typed](const std::shared_ptr<ClassInfo4CodeModel>& found) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Stored ahead of the checks, so model() also reflects a reply that is null or has
            // another state.
            model_ = found;
            auto* nav = navigationController();
            // A null reply, a state other than 1 or a missing navigation stack ends here without a
            // message. Past this line the reply can be dereferenced.
            if (!found || found->state != 1 || !nav) return;
            auto introduction = std::make_shared<ClassIntroductionViewController>();
            introduction->setClassInfo4CodeModel(*found);
            introduction->setClassId(found->classId);
            introduction->setClassCode(ClassIntroductionViewController::classCodeValue(typed));
            introduction->setType(ClassIntroductionViewController::kTypedCode);
            nav->pushViewController(introduction, true);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // A closed code arrives as a failure with its own state and is answered with a prompt
            // in place of the form; other codes get the fail text and leave the form usable.
            if (code == ContactModuleData::kInvitationClosedState) {
                ShowClosedViewWhenClassCodeIsClosed();
            } else {
                showProgressHudWithFailText(text, code);
            }
        }));
}

void JoinClassGroupByNumCodeViewController::ShowClosedViewWhenClassCodeIsClosed() {
    bgView_->setHidden(true);
    label_->setHidden(true);
    const double w = platform::ui::Screen::main().bounds.width();
    // The prompt starts at the same height of 15 as the hidden strip and so takes its place.
    TzUIViewHelper::showPromptViewInView(*view(), Rect(10, 15, w - 20, 180),
                                         BaseHelperTheme::themeImageWithImageName("classCodeClosed"), kClosedText,
                                         nullptr);
    // An item without a title whose tap goes back.
    navItemIsLeft(false, std::nullopt, nullptr);
}

}  // namespace quv
