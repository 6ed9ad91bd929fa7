/*
 * Offers the classes of a school and returns the chosen one to the form that wanted it. The screen
 * below decides between two modes: normally the list is requested, above the grade picker it is
 * made up locally. createViews therefore records that screen first, and navigationToBussinessVC
 * asks again when a class is tapped. A locally made class may have to be created on the server
 * before it is handed back.
 */
#include "login/ClassViewController.h"

#include "login/AccountFormsLook.h"
#include "login/GradeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(ClassViewController)

bool ClassViewController::isAboveGradePicker() const {
    // The reference is weak, so the answer is false before createViews has run and also once the
    // screen below is gone.
    auto below = preVC_.lock();
    return below && dynamic_cast<GradeViewController*>(below.get()) != nullptr;
}

void ClassViewController::createViews() {
    // Needs this screen to be on the stack already. The search starts at 1 because the bottom
    // screen has nothing below it; if no match is found, preVC_ stays empty and the list is
    // requested.
    if (auto* nav = navigationController()) {
        const auto& stack = nav->viewControllers();
        for (size_t i = 1; i < stack.size(); ++i)
            if (stack[i].get() == this) preVC_ = stack[i - 1];
    }
    const bool numbered = isAboveGradePicker();
    std::string heading = numbered ? "    " + nameOf(cityObj) + " - " + nameOf(areaObj) + " - " + nameOf(schoolObj) +
                                         " - " + nameOf(gradeObj)
                                   : nameOf(cityObj) + " - " + nameOf(areaObj) + " - " + nameOf(schoolObj);
    createAreaView({.title = kTitle, .placeholder = "请输入班级名字", .sectionName = heading});
    if (!numbered) {
        requestData();
        return;
    }
    // Taking the header view away is what leaves this mode without a search bar.
    areaView_->tableView()->setTableHeaderView(nullptr);
    AreaView::Items items;
    for (int k = 1; k <= kNumberedClasses; ++k)
        items.push_back(
            NameValueModel::createWithModelId(std::to_string(k - 8), std::to_string(k) + "班", std::nullopt));
    // No answer will arrive to fill the table in this mode, so it is filled and reloaded here.
    areaView_->setDataSource(std::move(items));
    areaView_->tableView()->reloadData();
}

void ClassViewController::requestData() {
    auto params = listParams("", kListType, idOf(schoolObj), idOf(cityObj));
    params->joinId = joinIdForPurpose();
    requestNameValues(params);
}

void ClassViewController::didSelectNameValModel(platform::ui::TableView&, const platform::ui::IndexPath&,
                                                const std::shared_ptr<NameValueModel>& item) {
    navigationToBussinessVC(item);
}

// A class picker opened on top of this grade picker finds it below itself and so takes the
// numbered mode.
void ClassViewController::navigationToAppendView() {
    auto grades = std::make_shared<GradeViewController>();
    grades->cityObj = cityObj;
    grades->areaObj = areaObj;
    grades->schoolObj = schoolObj;
    if (auto* nav = navigationController()) nav->pushViewController(grades, true);
}

void ClassViewController::navigationToBussinessVC(const std::shared_ptr<NameValueModel>& klass) {
    Choices choices{.city = cityObj, .area = areaObj, .school = schoolObj, .klass = klass};
    // The look is asked before the purpose: where it sends classes back to the account forms, the
    // service order branch below is not reached.
    if (AccountFormsLook::current().classBackToAccountForms) {
        if (isAboveGradePicker()) {
            // The numbered class exists only on this screen so far, so the hand-back waits until
            // the server has created it.
            requestAddClass(klass);
        } else {
            handBackTo(*this, registerOrOpenType == kJoinApplication ? kJoinApplicationForm : kSupplementInfoForm,
                       choices);
        }
        return;
    }
    if (registerOrOpenType == kServiceOrder) {
        handBackTo(*this, kStudentOrderForm, choices);
        return;
    }
    handBackTo(*this, kRegisterGuideForm, choices, [](platform::ui::ViewController& found) {
        if (auto* form = dynamic_cast<AreaChainForm*>(&found)) form->classChainReturned();
    });
}

void ClassViewController::requestAddClass(const std::shared_ptr<NameValueModel>& klass) {
    auto params = std::make_shared<ReqAddClass>();
    params->cityId = idOf(cityObj);
    params->areaId = integerIdOf(areaObj);
    params->schoolId = integerIdOf(schoolObj);
    params->className = nameOf(klass);
    params->classNum = integerIdOf(klass);
    params->gradeNum = integerIdOf(gradeObj);
    // The callback holds this pointer, so the screen and its choices outlive a pop while the
    // request runs. The base class name in the next call is needed because this method hides the
    // one of the same name there.
    auto keep = std::dynamic_pointer_cast<ClassViewController>(sharedController());
    AreaPickerViewController::requestAddClass(keep, params, nameOf(klass), [keep](const auto& created) {
        handBackTo(*keep, kSupplementInfoForm,
                   {.city = keep->cityObj,
                    .area = keep->areaObj,
                    .school = keep->schoolObj,
                    .klass = created,
                    .grade = keep->gradeObj});
    });
}

}  // namespace quv
