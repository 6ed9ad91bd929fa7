#pragma once
// The first picker of the area chain: the cities (list request type 1).
// A city leads to the district picker with the same purpose.
#include <memory>

#include "login/AreaPickerViewController.h"

namespace quv {

class CityViewController : public AreaPickerViewController {
public:
    static constexpr const char* kClassName = "CityViewController";
    static constexpr const char* kTitle = "选择城市";
    static constexpr int64_t kListType = 1;

    void createViews() override;
    void requestData() override;
    void didSelectNameValModel(platform::ui::TableView&, const platform::ui::IndexPath&,
                               const std::shared_ptr<NameValueModel>& item) override;
    // Pushes the district picker for the city.
    void navigationToSchoolVC(const std::shared_ptr<NameValueModel>& city);
};

}  // namespace quv
