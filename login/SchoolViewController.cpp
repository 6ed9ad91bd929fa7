/*
 * Lists the schools of the district in areaObj and takes the user onward from the one picked.
 * createViews builds the list through the base class and then asks for the data; a pick arrives in
 * didSelectNameValModel, which routes to the person-detail screen or pushes the class picker.
 * registerOrOpenType decides both the layout and the route, so it, cityObj and areaObj have to be
 * set before the views are created.
 */
#include "login/SchoolViewController.h"

#include "helpers/BaseHelperTheme.h"
#include "login/AppendSchoolViewController.h"
#include "login/ClassViewController.h"
#include "login/LoginForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(SchoolViewController)

void SchoolViewController::createViews() {
    const bool ownProfile = registerOrOpenType == kOwnProfile;
    if (ownProfile) {
        const double width = platform::ui::Screen::main().bounds.width();
        const double height = LoginForm::applicationFrameHeight();
        // The line of 1 and the button of 43 form a bar 44 high that ends 44 above the given
        // height. For a height of 548 the line is at 460 and the button runs from 461 to 504.
        auto line = platform::ui::View::make<platform::ui::View>(Rect(0, height - 88, width, 1));
        line->setBackgroundColor(Color::withRGB255(185, 185, 185));
        view()->addSubview(line);
        bottomButton_ = platform::ui::View::make<platform::ui::Button>(Rect(0, line->frame().maxY(), width, 43));
        bottomButton_->setTitle(std::string(kServiceLinkTitle));
        bottomButton_->titleLabel()->setFont(platform::ui::Font::system(14));
        bottomButton_->setTitleColor(BaseHelperTheme::currentThemeColor());
        bottomButton_->setBackgroundColor(Color::withRGB255(248, 248, 251));
        bottomButton_->addAction(platform::ui::TouchUpInside, weakly(&SchoolViewController::bottomBtnClicked));
        view()->addSubview(bottomButton_);
    }
    // The last argument matches the bar above, 1 + 43 = 44, and is 0 when no bar was made. A
    // change to the bar's height has to be repeated here.
    createAreaView(
        {.title = kTitle, .placeholder = "请输入学校名称", .sectionName = nameOf(cityObj) + " - " + nameOf(areaObj)},
        ownProfile ? 44 : 0);
    // Requested last, when the list's views already exist.
    requestData();
}

void SchoolViewController::requestData() {
    auto params = listParams(nameOf(areaObj), kListType, idOf(areaObj), idOf(cityObj));
    // The join id is not among the arguments of listParams, so it has to be added before the
    // request goes out.
    params->joinId = joinIdForPurpose();
    requestNameValues(params);
}

void SchoolViewController::didSelectNameValModel(platform::ui::TableView&, const platform::ui::IndexPath&,
                                                 const std::shared_ptr<NameValueModel>& item) {
    if (registerOrOpenType == kOwnProfile) {
        // The block captures the school by value, so the shared pointer keeps it alive until the
        // parameters are filled in.
        RouteHelper::navigationToVCWithSelf(sharedController(), kPersonDetailScreen, kPersonDetailFunction,
                                            [item](RouteParameters& parameters) { parameters["schoolObj"] = item; });
        return;
    }
    navigationToClassVC(item);
}

void SchoolViewController::navigationToClassVC(const std::shared_ptr<NameValueModel>& school) {
    auto classes = std::make_shared<ClassViewController>();
    // The choices made so far are handed over before the push, so the class picker has them when
    // it appears.
    classes->cityObj = cityObj;
    classes->areaObj = areaObj;
    classes->schoolObj = school;
    classes->registerOrOpenType = registerOrOpenType;
    // Without a navigation controller nothing is pushed and the new screen is released on return.
    if (auto* nav = navigationController()) nav->pushViewController(classes, true);
}

void SchoolViewController::navigationToAppendView() {
    auto append = std::make_shared<AppendSchoolViewController>();
    append->cityModel = cityObj;
    append->areaModel = areaObj;
    if (auto* nav = navigationController()) nav->pushViewController(append, true);
}

void SchoolViewController::bottomBtnClicked() {
    RouteHelper::navigationToVCWithSelf(sharedController(), kCustomerServiceScreen);
}

}  // namespace quv
