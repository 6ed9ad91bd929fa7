#pragma once
// The district picker of the area chain (list request type 2 for the
// city). For the registration-details form (purpose 1) and the join
// application (purpose 3) the district ends the chain: the form gets the
// city and district back with its school and class cleared. Any other
// purpose goes on to the school picker.
#include <memory>

#include "login/AreaPickerViewController.h"

namespace quv {

class AreaViewController : public AreaPickerViewController {
public:
    static constexpr const char* kClassName = "AreaViewController";
    static constexpr const char* kTitle = "选择镇区";
    static constexpr int64_t kListType = 2;

    void createViews() override;
    void requestData() override;
    void didSelectNameValModel(platform::ui::TableView&, const platform::ui::IndexPath&,
                               const std::shared_ptr<NameValueModel>& item) override;
    void navigationToSupplementInfoVC(const std::shared_ptr<NameValueModel>& district);
};

}  // namespace quv
