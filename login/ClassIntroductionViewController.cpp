/*
 * Shows one class and leads on to joining it. The class information is either handed over before
 * viewDidLoad or fetched by classId, and both ways end in updateUI, which writes it into the
 * labels. The three view getters build a column, each placing its view by the frame of the one
 * above. The join button then passes the code and join kind to the next screen, chosen by whether
 * a user is signed in.
 */
#include "login/ClassIntroductionViewController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "images/BaseGroupImageView.h"
#include "login/JoinClassByNewUserViewController.h"
#include "login/QuickRegisterViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDictionaryCategory.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(ClassIntroductionViewController)

namespace {

double introScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// A missing value leaves the bare label on the screen instead of an empty line.
std::string labelled(const char* label, const std::optional<std::string>& value) {
    return std::string(label) + value.value_or("");
}

}  // namespace

// Wraps the text as a JSON string so that the shared JSON number conversion does the parsing:
// "42ab" gives 42 and "ab" gives 0.
int64_t ClassIntroductionViewController::classCodeValue(const std::string& code) {
    return JsonValue::longLongValue(nlohmann::json(code));
}

// Only replaces the model and does not redraw. Set before viewDidLoad it also spares the request
// there; set later it shows only after a call of updateUI.
void ClassIntroductionViewController::setClassInfo4CodeModel(const ClassInfo4CodeModel& found) {
    groupInfoModel = ClassGroupInfoModel::initWithClassInfo4CodeModel(found);
}

void ClassIntroductionViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setTitle(kTitle);
    // Runs after the base class's viewDidLoad, because updateUI writes to the labels without
    // checking that they were made.
    if (groupInfoModel) {
        updateUI();
    } else {
        requestClassGroupInfoByClassId();
    }
}

void ClassIntroductionViewController::createViews() {
    view()->setBackgroundColor(Color::withRGBA(0.973, 0.969, 0.961));
    view()->addSubview(topView());
    view()->addSubview(introductionView());
    view()->addSubview(joinBtn());
}

// The first call also makes the header image and the teacher and school labels; their getters
// return null until then.
std::shared_ptr<platform::ui::View> ClassIntroductionViewController::topView() {
    if (topView_) return topView_;
    const double w = introScreenWidth();
    topView_ = platform::ui::View::make<platform::ui::View>(Rect(0, 0, w, 95));
    topView_->setBackgroundColor(Color::withRGBA(0.973, 0.969, 0.961));
    headerImageView_ = platform::ui::View::make<BaseGroupImageView>(Rect(10, 25, 45, 45));
    topView_->addSubview(headerImageView_);
    // 10 + 45 + 15 = 70, so labels of width w - 80 end 10 points before the right edge. The second
    // label runs from 50 to 70, level with the bottom of the image.
    const double x = headerImageView_->frame().maxX() + 15;
    teacherNameLabel_ = platform::ui::View::make<platform::ui::Label>(Rect(x, 25, w - 80, 20));
    teacherNameLabel_->setFont(Font::boldSystem(15));
    teacherNameLabel_->setText("班主任:");
    topView_->addSubview(teacherNameLabel_);
    schoolNameLabel_ =
        platform::ui::View::make<platform::ui::Label>(Rect(x, teacherNameLabel_->frame().maxY() + 5, w - 80, 20));
    schoolNameLabel_->setFont(Font::system(14));
    schoolNameLabel_->setTextColor(Color::gray());
    schoolNameLabel_->setText("学校:");
    topView_->addSubview(schoolNameLabel_);
    return topView_;
}

std::shared_ptr<platform::ui::View> ClassIntroductionViewController::introductionView() {
    if (introductionView_) return introductionView_;
    const double w = introScreenWidth();
    // Goes through topView() and not the member, so the panel finds its place (y = 95) even when
    // it is asked for first.
    introductionView_ = platform::ui::View::make<platform::ui::View>(Rect(0, topView()->frame().maxY(), w, 60));
    introductionView_->setBackgroundColor(Color::white());
    auto title = platform::ui::View::make<platform::ui::Label>(Rect(10, 10, 60, 20));
    title->setFont(Font::boldSystem(15));
    title->setText("班级介绍");
    introductionView_->addSubview(title);
    introductionLabel_ = platform::ui::View::make<platform::ui::Label>(Rect(80, 10, w - 90, kIntroductionMinHeight));
    // Zero lines means no limit, which lets the text wrap as far as updateUI makes the label grow.
    introductionLabel_->setNumberOfLines(0);
    introductionLabel_->setTextColor(Color::gray());
    introductionLabel_->setFont(Font::system(15));
    introductionView_->addSubview(introductionLabel_);
    return introductionView_;
}

std::shared_ptr<NbButton> ClassIntroductionViewController::joinBtn() {
    if (joinBtn_) return joinBtn_;
    const double w = introScreenWidth();
    joinBtn_ = platform::ui::View::make<NbButton>(Rect(20, introductionView()->frame().maxY() + 30, w - 40, 40));
    joinBtn_->setTitle(std::string(kJoinTitle));
    joinBtn_->titleLabel()->setFont(Font::boldSystem(16));
    joinBtn_->setTitleColor(Color::white());
    joinBtn_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    joinBtn_->layer().setCornerRadius(4);
    joinBtn_->setClipsToBounds(true);
    joinBtn_->addActionWithBlock(weakly(&ClassIntroductionViewController::joinBtnClicked));
    auto global = QuvGlobal::sharedQuvGlobal();
    // Anyone not signed in may go on, but of the signed-in users only a parent. This is read once,
    // when the button is made; a later change of login does not alter it.
    joinBtn_->setEnabled(!global->getIsLogin() || global->isParent());
    return joinBtn_;
}

void ClassIntroductionViewController::updateUI() {
    // Covers an answer without a model and a call before the view is loaded; the labels then keep
    // their starting texts.
    if (!groupInfoModel || !isViewLoaded()) return;
    auto label = introductionLabel();
    const std::string intro = groupInfoModel->intro.value_or("");
    label->setText(intro);
    const double width = label->frame().width();
    // Measured with the same font and width as the label has. If one of them changes in
    // introductionView(), it must change here too, or the height no longer fits the text.
    const double needed = BaseHelperText::getSizeWithString(intro, Font::system(15), width, 0).height;
    const double height = std::max(needed, kIntroductionMinHeight);
    Rect frame = label->frame();
    label->setFrame(Rect(frame.x(), frame.y(), width, height));
    Rect panel = introductionView()->frame();
    // The label starts 10 points down, so 20 more leaves 10 above and below. A text 18 high is
    // raised to 22 and gives a panel of 42; one 54 high gives 74.
    introductionView_->setFrame(Rect(panel.x(), panel.y(), panel.width(), height + 20));
    teacherNameLabel_->setText(labelled("班主任:  ", groupInfoModel->teacher));
    schoolNameLabel_->setText(labelled("学校:    ", groupInfoModel->school));
}

// Both endings take the progress display away before doing anything else. After a failure
// groupInfoModel stays empty and the labels keep their starting texts.
void ClassIntroductionViewController::requestClassGroupInfoByClassId() {
    ContactModuleData::requestClassGroupInfoByClassId(
        std::to_string(classId), whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::shared_ptr<ClassGroupInfoModel>& info) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            groupInfoModel = info;
            updateUI();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void ClassIntroductionViewController::joinBtnClicked() {
    auto* nav = navigationController();
    if (!nav) return;
    // Asked at the moment of the tap, not when the button was built. The joining form gets only
    // code and kind, while registration also needs the class id and the flag that puts it in
    // joining mode.
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
        auto join = std::make_shared<JoinClassByNewUserViewController>();
        join->classCode = classCode;
        join->type = type;
        nav->pushViewController(join, true);
    } else {
        auto registration = std::make_shared<QuickRegisterViewController>();
        registration->isJoinClass = true;
        registration->classId = classId;
        registration->classCode = classCode;
        registration->type = type;
        nav->pushViewController(registration, true);
    }
}

}  // namespace quv
