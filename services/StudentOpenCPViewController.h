#pragma once
// The student's service order form. The form itself comes with the
// services feature; here it opens the area chain for a service order
// (purpose 4) and takes back the city, district, school and class.
#include <memory>

#include "login/AreaChainForm.h"
#include "shell/BaseLogicViewController.h"

namespace quv {

class NameValueModel;

class StudentOpenCPViewController : public BaseLogicViewController, public AreaChainForm {
public:
    static constexpr const char* kClassName = "StudentOpenCPViewController";

    std::shared_ptr<NameValueModel> cityObj, areaObj, schoolObj, classObj;
    void setCityObj(std::shared_ptr<NameValueModel> city) override { cityObj = std::move(city); }
    void setAreaObj(std::shared_ptr<NameValueModel> area) override { areaObj = std::move(area); }
    void setSchoolObj(std::shared_ptr<NameValueModel> school) override { schoolObj = std::move(school); }
    void setClassObj(std::shared_ptr<NameValueModel> klass) override { classObj = std::move(klass); }

    // Pushes the city picker for a service order (purpose 4).
    void navigationToCityVC();
};

}  // namespace quv
