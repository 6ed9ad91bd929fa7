#pragma once
// The business-opening form. The form itself comes with the services
// feature; here it opens the area chain (purpose 0) and takes back the
// city, district, school and class the chain hands over, and its chosen
// service, which the class picker clears when the form was opened from the
// base screen's service prompt (registerType 2).
#include <cstdint>
#include <memory>
#include <string>

#include "login/AreaChainForm.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class NameValueModel;
class OpenBusinessViewModel;

class RegisterGuideViewController : public BaseViewController, public AreaChainForm {
public:
    static constexpr const char* kClassName = "RegisterGuideViewController";
    // 2: opened from the base screen's service prompt.
    int64_t registerType = 0;
    void setRegisterType(int64_t type) { registerType = type; }

    std::shared_ptr<NameValueModel> cityObj, areaObj, schoolObj, classObj;
    std::shared_ptr<OpenBusinessViewModel> bussinessObj;
    void setCityObj(std::shared_ptr<NameValueModel> city) override { cityObj = std::move(city); }
    void setAreaObj(std::shared_ptr<NameValueModel> area) override { areaObj = std::move(area); }
    void setSchoolObj(std::shared_ptr<NameValueModel> school) override { schoolObj = std::move(school); }
    void setClassObj(std::shared_ptr<NameValueModel> klass) override { classObj = std::move(klass); }
    void setBussinessObj(std::shared_ptr<OpenBusinessViewModel> business) { bussinessObj = std::move(business); }
    // Opened from the service prompt (2), the form forgets its service once a class was chosen.
    void classChainReturned() override {
        if (registerType == 2) setBussinessObj(nullptr);
    }

    // Pushes the city picker with no purpose set (0).
    void navigationToCityVC();
};

}  // namespace quv
