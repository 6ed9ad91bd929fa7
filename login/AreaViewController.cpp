/*
 * Shows the districts of cityObj and, by registerOrOpenType, either returns the tapped one to a
 * form or pushes the school picker. Whoever opens the screen sets both fields before its views are
 * created, because createViews() sends the request at once.
 */
#include "login/AreaViewController.h"

#include "login/SchoolViewController.h"
#include "platform/ui/NavigationController.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(AreaViewController)

void AreaViewController::createViews() {
    createAreaView({.title = kTitle, .placeholder = "请输入镇区名字", .sectionName = nameOf(cityObj)});
    // The list is built first because the reply writes into it.
    requestData();
}

void AreaViewController::requestData() {
    requestNameValues(listParams("", kListType, "-1", idOf(cityObj)));
}

void AreaViewController::didSelectNameValModel(platform::ui::TableView&, const platform::ui::IndexPath&,
                                               const std::shared_ptr<NameValueModel>& item) {
    navigationToSupplementInfoVC(item);
}

void AreaViewController::navigationToSupplementInfoVC(const std::shared_ptr<NameValueModel>& district) {
    if (registerOrOpenType == kRegistrationDetails || registerOrOpenType == kJoinApplication) {
        const char* form = registerOrOpenType == kRegistrationDetails ? kSupplementInfoForm : kJoinApplicationForm;
        // School and class are fresh empty models rather than null, so the form's setters receive
        // objects they can read. Purpose 3, for example, returns to
        // JoinClassGroupByApplyViewController.
        handBackTo(*this, form,
                   {.city = cityObj,
                    .area = district,
                    .school = std::make_shared<NameValueModel>(),
                    .klass = std::make_shared<NameValueModel>()});
        return;
    }
    auto schools = std::make_shared<SchoolViewController>();
    schools->cityObj = cityObj;
    schools->areaObj = district;
    schools->registerOrOpenType = registerOrOpenType;
    // Without a navigation controller the new picker is simply dropped.
    if (auto* nav = navigationController()) nav->pushViewController(schools, true);
}

}  // namespace quv
