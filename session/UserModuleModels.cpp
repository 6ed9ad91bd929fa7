#include "session/UserModuleModels.h"

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(LoginParams) {
    m.field("account", &LoginParams::account).json("username");
    m.field("password", &LoginParams::password);
}

std::shared_ptr<LoginParams> LoginParams::initWithAccount(std::string account, std::string password) {
    auto params = std::make_shared<LoginParams>();
    params->account = std::move(account);
    params->password = std::move(password);
    return params;
}

QUV_MODEL_FIELDS(SetPwdParams) {
    m.field("accountType", &SetPwdParams::accountType);
    m.field("authCode", &SetPwdParams::authCode);
    m.field("account", &SetPwdParams::account);
    m.field("setPassword", &SetPwdParams::setPassword).json("newPassword");
}

QUV_MODEL_FIELDS(ModifyPwdParams) {
    m.field("oldPassword", &ModifyPwdParams::oldPassword);
    m.field("setPassword", &ModifyPwdParams::setPassword).json("newPassword");
}

QUV_MODEL_FIELDS(GetCaptchaModel) {
    m.field("isNewAccount", &GetCaptchaModel::isNewAccount).optional();
}

QUV_MODEL_FIELDS(AccountIdModel) {
    m.field("accountId", &AccountIdModel::accountId);
    m.field("joinId", &AccountIdModel::joinId);
}

QUV_MODEL_FIELDS(ReqAddSchool) {
    m.field("cityId", &ReqAddSchool::cityId);
    m.field("areaId", &ReqAddSchool::areaId);
    m.field("schoolName", &ReqAddSchool::schoolName);
}

QUV_MODEL_FIELDS(ReqAddClass) {
    m.field("cityId", &ReqAddClass::cityId);
    m.field("areaId", &ReqAddClass::areaId);
    m.field("schoolId", &ReqAddClass::schoolId);
    m.field("className", &ReqAddClass::className);
    m.field("classNum", &ReqAddClass::classNum);
    m.field("gradeNum", &ReqAddClass::gradeNum);
}

QUV_MODEL_FIELDS(ReqPerfectInfo) {
    m.field("userType", &ReqPerfectInfo::userType);
    m.field("joinId", &ReqPerfectInfo::joinId);
    m.field("accountId", &ReqPerfectInfo::accountId);
    m.field("studentName", &ReqPerfectInfo::studentName);
    m.field("cityId", &ReqPerfectInfo::cityId);
    m.field("areaId", &ReqPerfectInfo::areaId);
    m.field("schoolId", &ReqPerfectInfo::schoolId);
    m.field("classId", &ReqPerfectInfo::classId);
    m.field("stuSex", &ReqPerfectInfo::stuSex);
    m.field("businessType", &ReqPerfectInfo::businessType);
    m.field("businessId", &ReqPerfectInfo::businessId);
    m.field("phone", &ReqPerfectInfo::phone);
}

QUV_MODEL_FIELDS(JoinIdModel) {
    m.field("joinId", &JoinIdModel::joinId);
}

QUV_MODEL_FIELDS(PerfectInfoModel) {
    m.allOptional();
    m.field("studentName", &PerfectInfoModel::studentName);
    m.field("city", &PerfectInfoModel::city);
    m.field("school", &PerfectInfoModel::school);
    m.field("cityId", &PerfectInfoModel::cityId);
    m.field("areaId", &PerfectInfoModel::areaId);
    m.field("schoolId", &PerfectInfoModel::schoolId);
    m.field("classId", &PerfectInfoModel::classId);
    m.field("stuSex", &PerfectInfoModel::stuSex);
}

QUV_MODEL_FIELDS(NameValueParams) {
    m.field("name", &NameValueParams::name);
    m.field("userId", &NameValueParams::userId).optional();
    m.field("joinId", &NameValueParams::joinId);
    m.field("type", &NameValueParams::type);
    m.field("replyId", &NameValueParams::replyId);
    m.field("areaAbb", &NameValueParams::areaAbb);
    m.field("phone", &NameValueParams::phone).optional();
}

std::shared_ptr<NameValueParams> NameValueParams::initWithName(std::string name, int64_t bussinessType,
                                                               std::string replyId, std::string areaAbb) {
    auto params = std::make_shared<NameValueParams>();
    params->name = std::move(name);
    params->type = bussinessType;
    params->replyId = std::move(replyId);
    params->areaAbb = std::move(areaAbb);
    return params;
}

QUV_MODEL_FIELDS(NameValueModel) {
    m.field("modelId", &NameValueModel::modelId).json("id").archive("kModelId");
    m.field("name", &NameValueModel::name).archive("kModelName");
    m.field("val", &NameValueModel::val).optional().archive("kModelValue");
    m.field("isSelected", &NameValueModel::isSelected).ignored().notArchived().notColumn();
}

std::shared_ptr<NameValueModel> NameValueModel::createWithModelId(std::string modelId, std::string name,
                                                                  std::optional<std::string> val) {
    auto model = std::make_shared<NameValueModel>();
    model->modelId = std::move(modelId);
    model->name = std::move(name);
    model->val = std::move(val);
    return model;
}

QUV_MODEL_FIELDS(ReqOpenCampusService) {
    m.field("phone", &ReqOpenCampusService::phone);
    m.field("student", &ReqOpenCampusService::student);
    m.field("classId", &ReqOpenCampusService::classId);
    m.field("businessCode", &ReqOpenCampusService::businessCode).optional();
    m.field("authCode", &ReqOpenCampusService::authCode).optional();
}

QUV_MODEL_FIELDS(PhoneBindedInfoModel) {
    m.field("businessName", &PhoneBindedInfoModel::businessName).optional();
    m.field("businessType", &PhoneBindedInfoModel::businessType).optional();
    m.field("expireDate", &PhoneBindedInfoModel::expireDate).optional();
    m.field("phone", &PhoneBindedInfoModel::phone).optional();
    m.field("serviceNumber", &PhoneBindedInfoModel::serviceNumber).optional();
}

QUV_MODEL_FIELDS(GetUserInfoModel) {
    m.field("classId", &GetUserInfoModel::classId);
    m.field("className", &GetUserInfoModel::className);
    m.field("gradeId", &GetUserInfoModel::gradeId);
    m.field("gradeName", &GetUserInfoModel::gradeName);
    m.field("relationShip", &GetUserInfoModel::relationShip).optional();
    m.field("stuLocationNum", &GetUserInfoModel::stuLocationNum).optional();
    m.field("stuName", &GetUserInfoModel::stuName).optional();
    m.field("stuNumber", &GetUserInfoModel::stuNumber).optional();
    m.field("studentICCardNum", &GetUserInfoModel::studentICCardNum).optional();
    m.field("servicePhone", &GetUserInfoModel::servicePhone).optional();
    m.field("payPhone", &GetUserInfoModel::payPhone).optional();
    m.field("cityId", &GetUserInfoModel::cityId).optional();
    m.field("cityName", &GetUserInfoModel::cityName).optional();
    m.field("transferState", &GetUserInfoModel::transferState).optional();
    m.field("transferStateMsg", &GetUserInfoModel::transferStateMsg).optional();
}

QUV_MODEL_FIELDS(UpdateUserInfoParams) {
    m.field("schoolId", &UpdateUserInfoParams::schoolId);
    m.field("classId", &UpdateUserInfoParams::classId);
    m.field("gradeId", &UpdateUserInfoParams::gradeId);
    m.field("stuName", &UpdateUserInfoParams::stuName);
    m.field("stuNumber", &UpdateUserInfoParams::stuNumber);
    m.field("studentICCardNum", &UpdateUserInfoParams::studentICCardNum);
    m.field("relationShip", &UpdateUserInfoParams::relationShip);
}

QUV_MODEL_FIELDS(UpdPersonResModel) {
    m.field("transferState", &UpdPersonResModel::transferState);
    m.field("transferStateMsg", &UpdPersonResModel::transferStateMsg).optional();
}

QUV_MODEL_FIELDS(TransferSchoolModel) {
    m.field("classId", &TransferSchoolModel::classId);
    m.field("gradeId", &TransferSchoolModel::gradeId);
    m.field("schoolId", &TransferSchoolModel::schoolId);
    m.field("className", &TransferSchoolModel::className).optional();
    m.field("gradeName", &TransferSchoolModel::gradeName).optional();
    m.field("schoolName", &TransferSchoolModel::schoolName).optional();
}

QUV_MODEL_FIELDS(RelationModel) {
    m.field("relationships", &RelationModel::relationships).optional();
}

QUV_MODEL_FIELDS(InfoChangeApplyModel) {
    m.allOptional();
    m.field("checkId", &InfoChangeApplyModel::checkId).json("id").required();
    m.field("classId", &InfoChangeApplyModel::classId);
    m.field("className", &InfoChangeApplyModel::className);
    m.field("dt", &InfoChangeApplyModel::dt);
    m.field("oldClassName", &InfoChangeApplyModel::oldClassName);
    m.field("oldUserName", &InfoChangeApplyModel::oldUserName);
    m.field("userId", &InfoChangeApplyModel::userId);
    m.field("userName", &InfoChangeApplyModel::userName);
    m.field("userThumb", &InfoChangeApplyModel::userThumb);
    m.field("userType", &InfoChangeApplyModel::userType);
}

QUV_MODEL_FIELDS(CheckInfoChangeApplyParams) {
    m.field("agree", &CheckInfoChangeApplyParams::agree);
    m.field("checkId", &CheckInfoChangeApplyParams::checkId);
}

}  // namespace quv
