#pragma once
// A form that opens the area chain (city, district, school, class) and
// takes the choices back: the form opens the city picker by name (route
// "CityViewController" with "registerOrOpenType", its purpose); the pickers
// go back down the navigation stack to the form, found by its class name,
// and hand it the items through these setters. An empty item clears the
// form's choice; an item just created on the server carries isSelected.
#include <cstdint>
#include <memory>

namespace quv {

class NameValueModel;
class OpenBusinessViewModel;

// The chain's purpose (the pickers' registerOrOpenType), unchanged down the chain.
struct AreaChainPurpose {
    enum Purpose : int64_t {
        kServiceOpening = 0,
        kRegistrationDetails = 1,
        kApplicationDetails = 2,
        kJoinApplication = 3,
        kServiceOrder = 4,
        kOwnProfile = 5,
    };
};

class AreaChainForm {
public:
    virtual ~AreaChainForm() = default;
    virtual void setCityObj(std::shared_ptr<NameValueModel> city) = 0;
    virtual void setAreaObj(std::shared_ptr<NameValueModel> area) = 0;
    virtual void setSchoolObj(std::shared_ptr<NameValueModel> school) = 0;
    virtual void setClassObj(std::shared_ptr<NameValueModel> klass) = 0;
    // Only the registration-details form shows a grade (of a class added with one).
    virtual void setGradeObj(std::shared_ptr<NameValueModel> /*grade*/) {}
    // After the class picker handed back its choices (the chain's last step).
    virtual void classChainReturned() {}
    // The service pickers hand the chosen service back to the forms that have a service row.
    virtual void setBussinessObj(std::shared_ptr<OpenBusinessViewModel> /*business*/) {}
};

}  // namespace quv
