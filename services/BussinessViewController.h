#pragma once
// The service picker of the editions whose opening form does not list the
// orderable services itself, and of the registration-details form: the
// services of a city in a searchable list (type 6 for the details form,
// 5 otherwise); a tap hands the service back to the form that opened the
// picker and returns to it. Opened by route with "cityObj" (a name-value
// item) and "supplementInfoFromType" (2: the details form).
#include <cstdint>
#include <memory>

#include "login/AreaView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class NameValueModel;

class BussinessViewController : public BaseViewController, public AreaViewDelegate {
public:
    static constexpr const char* kClassName = "BussinessViewController";
    static constexpr const char* kTitle = "选择业务";
    static constexpr const char* kPlaceholder = "请输入开通业务的名字";
    static constexpr int64_t kFromSupplementInfo = 2;

    std::shared_ptr<NameValueModel> cityObj;
    int64_t supplementInfoFromType = 0;

    void createViews() override;
    void createEvents() override;

    void requestData();
    void didSelectNameValModel(platform::ui::TableView& table, const platform::ui::IndexPath& ip,
                               const std::shared_ptr<NameValueModel>& item) override;
    void navigationToRegisterGuideVC(const std::shared_ptr<NameValueModel>& item);

    std::shared_ptr<AreaView> areaView() const { return areaView_; }

private:
    std::shared_ptr<AreaView> areaView_;
};

}  // namespace quv
