#pragma once
// Parameter and reply models of the user module's requests.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace platform::ui {
class Image;
}

namespace quv {

// ---- Credentials ------------------------------------------------------------

// The sign-in credentials; `data` is never sent and becomes the object of
// the login notification.
class LoginParams : public Model {
public:
    std::string account;   // "username"
    std::string password;  // "password"
    std::any data;

    static std::shared_ptr<LoginParams> initWithAccount(std::string account, std::string password);
    QUV_MODEL(LoginParams, Model)
};

class SetPwdParams : public Model {
public:
    int64_t accountType = 0;
    std::string authCode;
    std::string account;
    std::string setPassword;  // "newPassword"
    QUV_MODEL(SetPwdParams, Model)
};

class ModifyPwdParams : public Model {
public:
    std::string oldPassword;
    std::string setPassword;  // "newPassword"
    QUV_MODEL(ModifyPwdParams, Model)
};

class GetCaptchaModel : public RootModel {
public:
    uint64_t isNewAccount = 0;
    QUV_MODEL(GetCaptchaModel, RootModel)
};

class AccountIdModel : public RootModel {
public:
    int64_t accountId = 0;
    int64_t joinId = 0;
    QUV_MODEL(AccountIdModel, RootModel)
};

// ---- Registration details, schools, classes -----------------------------------

class ReqAddSchool : public Model {
public:
    std::string cityId;
    int64_t areaId = 0;
    std::string schoolName;
    QUV_MODEL(ReqAddSchool, Model)
};

class ReqAddClass : public Model {
public:
    std::string cityId;
    int64_t areaId = 0;
    int64_t schoolId = 0;
    // Unset, it is sent as null (a class named after its grade).
    std::optional<std::string> className;
    int64_t classNum = 0;
    int64_t gradeNum = 0;
    QUV_MODEL(ReqAddClass, Model)
};

class ReqPerfectInfo : public Model {
public:
    int64_t userType = 0;
    int64_t joinId = 0;
    int64_t accountId = 0;
    std::string studentName;
    std::string cityId;
    int64_t areaId = 0;
    int64_t schoolId = 0;
    int64_t classId = 0;
    uint64_t stuSex = 0;
    int64_t businessType = 0;
    int64_t businessId = -1;  // -1: no service ordered with the details
    std::string phone;
    QUV_MODEL(ReqPerfectInfo, Model)
};

class JoinIdModel : public RootModel {
public:
    int64_t joinId = 0;
    QUV_MODEL(JoinIdModel, RootModel)
};

class PerfectInfoModel : public BaseModel {
public:
    std::string studentName;
    std::string city;
    std::string school;
    std::string cityId;
    int64_t areaId = 0;
    int64_t schoolId = 0;
    int64_t classId = 0;
    uint64_t stuSex = 0;
    QUV_MODEL(PerfectInfoModel, BaseModel)
};

// ---- Name-value lists ---------------------------------------------------------

class NameValueParams : public Model {
public:
    std::string name;
    std::optional<int64_t> userId;
    int64_t joinId = 0;
    int64_t type = 0;  // 1 cities, 2 districts, 3 schools, 4 classes, 5 and 6 services
    std::string replyId;
    std::string areaAbb;
    std::optional<std::string> phone;

    static std::shared_ptr<NameValueParams> initWithName(std::string name, int64_t bussinessType, std::string replyId,
                                                         std::string areaAbb);
    QUV_MODEL(NameValueParams, Model)
};

// One item of a picker; archived under "kModelId", "kModelName", "kModelValue".
class NameValueModel : public Model {
public:
    std::string modelId;  // "id"
    std::string name;
    std::optional<std::string> val;
    bool isSelected = false;  // the picker's mark, neither in JSON nor archived

    static std::shared_ptr<NameValueModel> createWithModelId(std::string modelId, std::string name,
                                                             std::optional<std::string> val);
    QUV_MODEL(NameValueModel, Model)
};

class ReqOpenCampusService : public Model {
public:
    std::string phone;
    std::string student;
    std::string classId;
    // Left out of the request while unset.
    std::optional<std::string> businessCode;
    std::optional<std::string> authCode;
    QUV_MODEL(ReqOpenCampusService, Model)
};

class PhoneBindedInfoModel : public RootModel {
public:
    std::optional<std::string> businessName;
    uint64_t businessType = 0;
    std::optional<platform::Date> expireDate;
    std::optional<std::string> phone;
    std::optional<std::string> serviceNumber;
    QUV_MODEL(PhoneBindedInfoModel, RootModel)
};

// ---- Profile, status and change applications ----------------------------------

// Not sent as JSON: the avatar picture to upload and the signature text.
struct ModifyUserInfoParams {
    std::shared_ptr<platform::ui::Image> avatar;
    std::optional<std::string> signature;
};

class GetUserInfoModel : public RootModel {
public:
    int64_t classId = 0;
    std::string className;
    int64_t gradeId = 0;
    std::string gradeName;
    std::optional<std::string> relationShip;
    std::optional<std::string> stuLocationNum;
    std::optional<std::string> stuName;
    std::optional<std::string> stuNumber;
    std::optional<std::string> studentICCardNum;
    std::optional<std::string> servicePhone;
    std::optional<std::string> payPhone;
    int64_t cityId = 0;
    std::optional<std::string> cityName;
    int64_t transferState = 0;
    std::optional<std::string> transferStateMsg;
    QUV_MODEL(GetUserInfoModel, RootModel)
};

class UpdateUserInfoParams : public Model {
public:
    int64_t schoolId = 0;
    int64_t classId = 0;
    int64_t gradeId = 0;
    std::string stuName;
    std::string stuNumber;
    std::string studentICCardNum;
    std::string relationShip;
    QUV_MODEL(UpdateUserInfoParams, Model)
};

class UpdPersonResModel : public RootModel {
public:
    int64_t transferState = 0;
    std::optional<std::string> transferStateMsg;
    QUV_MODEL(UpdPersonResModel, RootModel)
};

class TransferSchoolModel : public RootModel {
public:
    int64_t classId = 0;
    int64_t gradeId = 0;
    int64_t schoolId = 0;
    std::optional<std::string> className;
    std::optional<std::string> gradeName;
    std::optional<std::string> schoolName;
    QUV_MODEL(TransferSchoolModel, RootModel)
};

class RelationModel : public RootModel {
public:
    std::vector<std::string> relationships;
    QUV_MODEL(RelationModel, RootModel)
};

class InfoChangeApplyModel : public BaseModel {
public:
    int64_t checkId = 0;  // "id"
    int64_t classId = 0;
    std::optional<std::string> className;
    std::optional<platform::Date> dt;
    std::optional<std::string> oldClassName;
    std::optional<std::string> oldUserName;
    int64_t userId = 0;
    std::optional<std::string> userName;
    std::optional<std::string> userThumb;
    int32_t userType = 0;

    // A missing old value counts as a change.
    bool isChangeName() const { return !(oldUserName && userName && *oldUserName == *userName); }
    bool isChangeClass() const { return !(oldClassName && className && *oldClassName == *className); }
    QUV_MODEL(InfoChangeApplyModel, BaseModel)
};

class CheckInfoChangeApplyParams : public Model {
public:
    bool agree = false;
    int64_t checkId = 0;
    QUV_MODEL(CheckInfoChangeApplyParams, Model)
};

}  // namespace quv
