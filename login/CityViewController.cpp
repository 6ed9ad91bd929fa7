/*
 * Starts the city list request as soon as the picker's views are built and turns a tapped city
 * into a district picker on the navigation stack. The purpose in registerOrOpenType is handed on
 * unchanged, from the route's parameters to this picker and from it to the next.
 */
#include "login/CityViewController.h"

#include "login/AreaViewController.h"
#include "platform/ui/NavigationController.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(CityViewController)

// Makes the picker with the route's "registerOrOpenType" (its purpose, when
// given), then goes as the generic route goes.
class RouterForCityViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto cities = std::make_shared<CityViewController>();
        // A route without this parameter leaves the purpose at the picker's own default.
        if (parameters.count("registerOrOpenType"))
            cities->registerOrOpenType = route::number(parameters, "registerOrOpenType");
        navigationViewController = cities;
        navigate(cities);
    }
};

QUV_REGISTER_ROUTE(RouterForCityViewController)

void CityViewController::createViews() {
    createAreaView({.title = kTitle, .style = AreaView::kSearchStyle, .placeholder = "请输入城市名字"});
    // Comes after createAreaView, so the list view exists before an answer can arrive.
    requestData();
}

void CityViewController::requestData() {
    requestNameValues(listParams("", kListType, "-1", ""));
}

void CityViewController::didSelectNameValModel(platform::ui::TableView&, const platform::ui::IndexPath&,
                                               const std::shared_ptr<NameValueModel>& item) {
    navigationToSchoolVC(item);
}

void CityViewController::navigationToSchoolVC(const std::shared_ptr<NameValueModel>& city) {
    auto districts = std::make_shared<AreaViewController>();
    districts->cityObj = city;
    districts->registerOrOpenType = registerOrOpenType;
    // Both fields are set before the push; without a navigation controller the tap has no effect.
    if (auto* nav = navigationController()) nav->pushViewController(districts, true);
}

}  // namespace quv
