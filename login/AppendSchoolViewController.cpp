/*
 * Lets a user add a school that is missing from the chosen area and then go on to choosing a grade
 * in it. The opener sets cityModel and areaModel; the button sends their ids with the typed name.
 * When the server returns the new school's id, the screen builds a selected school from it and
 * pushes GradeViewController with the same city and area.
 */
#include "login/AppendSchoolViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "login/AreaPickerViewController.h"
#include "login/GradeViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(AppendSchoolViewController)

void AppendSchoolViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
}

void AppendSchoolViewController::createViews() {
    const double width = platform::ui::Screen::main().bounds.width();
    nameField_ = platform::ui::View::make<PlaceholderTextView>(Rect(15, 20, width - 30, 100));
    nameField_->setFont(platform::ui::Font::system(16));
    nameField_->setPlaceholder(kPlaceholder);
    nameField_->layer().setCornerRadius(6);
    nameField_->layer().setBorderColor(Color::lightGray());
    nameField_->layer().setBorderWidth(0.5);
    view()->addSubview(nameField_);

    // Placed from the field's lower edge, so it follows a change of the field's height: 20 + 100 +
    // 20 puts it at y = 140.
    ensureButton_ = platform::ui::View::make<NbButton>(Rect(25, nameField_->frame().maxY() + 20, width - 50, 40));
    ensureButton_->layer().setCornerRadius(6);
    ensureButton_->setTitle(std::string("确  定"));
    ensureButton_->setTitleColor(Color::white());
    ensureButton_->titleLabel()->setFont(platform::ui::Font::boldSystem(20));
    ensureButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    ensureButton_->addActionWithBlock(weakly(&AppendSchoolViewController::ensureButtonClick));
    view()->addSubview(ensureButton_);
}

void AppendSchoolViewController::ensureButtonClick() {
    const std::string name = nameField_->text();
    // An empty name is stopped here with an alert, before any request or loading indicator starts.
    if (name.empty()) {
        BaseHelperPrompts::showAlertViewWithTitle(std::string(kAlertTitle), std::string(kNoNameText))->show();
        return;
    }
    auto params = std::make_shared<ReqAddSchool>();
    params->cityId = AreaPickerViewController::idOf(cityModel);
    params->areaId = AreaPickerViewController::integerIdOf(areaModel);
    params->schoolName = name;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // The callbacks hold this strong reference, so the screen and its view outlive the request
    // even if the user leaves before the reply.
    auto keep = std::dynamic_pointer_cast<AppendSchoolViewController>(sharedController());
    UserModuleData::requestAddSchool(
        params, [] {},
        [keep, name](const std::optional<std::string>& schoolId) {
            BaseHelperPrompts::hideProgressHudInView(*keep->view());
            // Without an id there is no school to go on with, so only the loading indicator is
            // removed and the user stays on this screen.
            if (!schoolId) return;
            // The reply brings only the id, so the name is the one captured when the button was
            // pressed, not the field's text at the time of the reply.
            auto school = NameValueModel::createWithModelId(*schoolId, name, std::nullopt);
            school->isSelected = true;
            auto grades = std::make_shared<GradeViewController>();
            grades->cityObj = keep->cityModel;
            grades->areaObj = keep->areaModel;
            grades->schoolObj = school;
            // Nothing is pushed when the screen has no navigation controller by the time the reply
            // arrives.
            if (auto* nav = keep->navigationController()) nav->pushViewController(grades, true);
        },
        [keep](const std::string& text, int64_t code) {
            // The loading indicator is removed before the failure text is shown, and the typed
            // name stays for another try.
            BaseHelperPrompts::hideProgressHudInView(*keep->view());
            keep->showProgressHudWithFailText(text, code);
        });
}

}  // namespace quv
