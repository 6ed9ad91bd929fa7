#pragma once
// A form that opens the area chain (city, district, school, class) and
// takes the choices back: the pickers go back down the navigation stack to
// the form, found by its class name, and hand it the items through these
// setters. An empty item clears the form's choice; an item just created on
// the server carries isSelected.
#include <memory>

namespace quv {

class NameValueModel;

class AreaChainForm {
public:
    virtual ~AreaChainForm() = default;
    virtual void setCityObj(std::shared_ptr<NameValueModel> city) = 0;
    virtual void setAreaObj(std::shared_ptr<NameValueModel> area) = 0;
    virtual void setSchoolObj(std::shared_ptr<NameValueModel> school) = 0;
    virtual void setClassObj(std::shared_ptr<NameValueModel> klass) = 0;
    // Only the registration-details form shows a grade (of a class added with one).
    virtual void setGradeObj(std::shared_ptr<NameValueModel> /*grade*/) {}
};

}  // namespace quv
