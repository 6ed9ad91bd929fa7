#pragma once
// Models of the operator services that the user module sends and parses.
#include <cstdint>
#include <optional>
#include <string>

#include "data/RootModel.h"
#include "platform/foundation/Date.h"
#include "session/UserModuleModels.h"

namespace quv {

// The item of every name-value list reply; every field is optional.
class OpenBusinessViewModel : public NameValueModel {
public:
    double price = 0;
    std::optional<std::string> introUrl;
    QUV_MODEL(OpenBusinessViewModel, NameValueModel)
};

class BusinessMsnParams : public Model {
public:
    std::string student;
    std::string classId;
    std::string businessCode;
    int64_t familyId = 0;
    bool open = false;  // YES orders, NO cancels
    int64_t size = 0;
    int64_t pullType = 0;
    QUV_MODEL(BusinessMsnParams, Model)
};

// The SMS text that orders a service and the number to send it to.
class BusinessMsnModel : public RootModel {
public:
    std::string msn;
    std::string phone;
    QUV_MODEL(BusinessMsnModel, RootModel)
};

class OpennedBusinessModel : public BaseModel {
public:
    std::string businessId;
    std::optional<std::string> businessName;
    std::optional<platform::Date> dt;
    std::optional<std::string> icon;
    std::optional<std::string> price;
    QUV_MODEL(OpennedBusinessModel, BaseModel)
};

// A service package of the package list: its code, name and what it offers.
class BusinessDetailModel : public BaseModel {
public:
    std::string businessCode;
    std::string name;
    std::string desc;
    QUV_MODEL(BusinessDetailModel, BaseModel)
};

// A class member a teacher orders a package for.
class BusinessListModel : public BaseModel {
public:
    std::string userId;
    std::string userName;
    std::string phone;
    QUV_MODEL(BusinessListModel, BaseModel)
};

}  // namespace quv
