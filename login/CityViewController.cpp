#include "login/CityViewController.h"

#include "login/AreaViewController.h"
#include "platform/ui/NavigationController.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(CityViewController)

void CityViewController::createViews() {
    createAreaView({.title = kTitle, .style = AreaView::kSearchStyle, .placeholder = "请输入城市名字"});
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
    if (auto* nav = navigationController()) nav->pushViewController(districts, true);
}

}  // namespace quv
