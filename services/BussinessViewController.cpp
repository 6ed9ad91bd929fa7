/*
 * Lists the services of one city for searching and hands the tapped one back to the form that
 * needs it. The route fills in the city and the origin before it navigates; createViews then
 * builds the list and createEvents loads it. A tap arrives through the list's delegate and ends in
 * navigationToRegisterGuideVC, which pops to the form and passes the service on. The origin is
 * used twice, for the type requested and for the form returned to, so the two choices must stay in
 * step.
 */
#include "services/BussinessViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "login/AreaChainForm.h"
#include "login/LoginTexts.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "services/OpenBusinessListViewController.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/bars/QuvSearchBar.h"

namespace quv {

QUV_REGISTER_SCREEN(BussinessViewController)

namespace {

// Makes the picker with the route's city ("cityObj", a name-value item) and
// "supplementInfoFromType", then goes as the generic route goes.
class RouterForBussinessViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto picker = std::make_shared<BussinessViewController>();
        // Without a city in the route cityObj stays null, and requestData then asks for a city
        // instead of sending a request.
        if (const auto* city = route::valueOf<std::shared_ptr<NameValueModel>>(parameters, "cityObj"))
            picker->cityObj = *city;
        picker->supplementInfoFromType = route::number(parameters, "supplementInfoFromType");
        navigationViewController = picker;
        navigate(picker);
    }
};

}  // namespace

QUV_REGISTER_ROUTE(RouterForBussinessViewController)

void BussinessViewController::createViews() {
    setTitle(kTitle);
    const auto screen = platform::ui::Screen::main().bounds;
    areaView_ = AreaView::initWithFrame(
        platform::ui::Rect(0, 0, screen.width(), screen.height() - platform::ui::Application::kStatusBarHeight - 44),
        AreaView::kSearchStyle);
    areaView_->delegate = asDelegate<AreaViewDelegate>();
    areaView_->setViewControllerDelegate(sharedController());
    if (auto bar = areaView_->searchBar()) bar->setPlaceholder(kPlaceholder);
    view()->addSubview(areaView_);
}

void BussinessViewController::createEvents() {
    requestData();
}

void BussinessViewController::requestData() {
    // The check comes before the progress view goes up, so this early return leaves nothing to
    // hide. Past this point both the success and the failure callback hide it.
    if (!cityObj || NSStringCategory::isNullOrEmpty(cityObj->modelId)) {
        showProgressHudWithText("请选择一个城市");
        return;
    }
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // An origin of 2 asks for type 6; other values, such as the default 0, ask for type 5.
    const int64_t type = supplementInfoFromType == kFromSupplementInfo ? 6 : 5;
    UserModuleData::requestNameValue(
        NameValueParams::initWithName("", type, "-1", cityObj->modelId), nullptr,
        whileShown([this](const std::vector<std::shared_ptr<OpenBusinessViewModel>>& items) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The services go into the list as its own item type; navigationToRegisterGuideVC
            // casts the tapped item back to OpenBusinessViewModel.
            areaView_->setDataSource(AreaView::Items(items.begin(), items.end()));
            areaView_->tableView()->reloadData();
        }),
        whileShown([this](const std::string&, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(LoginTexts::textOrKey(OpenBusinessListViewController::kFailTextKey), code);
        }));
}

void BussinessViewController::didSelectNameValModel(platform::ui::TableView&, const platform::ui::IndexPath&,
                                                    const std::shared_ptr<NameValueModel>& item) {
    navigationToRegisterGuideVC(item);
}

void BussinessViewController::navigationToRegisterGuideVC(const std::shared_ptr<NameValueModel>& item) {
    auto chosen = std::dynamic_pointer_cast<OpenBusinessViewModel>(item);
    const char* form =
        supplementInfoFromType == kFromSupplementInfo ? "SupplementInfoViewController" : "RegisterGuideViewController";
    // The service is captured by value, so it lives until the callback has run. Only a screen that
    // is an AreaChainForm receives it.
    popToViewControllerName(form, [chosen](platform::ui::ViewController& found) {
        if (auto* taker = dynamic_cast<AreaChainForm*>(&found)) taker->setBussinessObj(chosen);
    });
}

}  // namespace quv
