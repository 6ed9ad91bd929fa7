// The user module's commands besides sign-in: account, password and codes;
// registration details, schools, classes and roles; name-value lists and
// service orders; profile, status and change applications.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/UserModel.h"
#include "data/AttachmentModels.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "session/UserModuleRequest.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

using nlohmann::json;

namespace {

// The tolerant setter: a missing value leaves the key out.
void setKey(json& dict, const char* key, const std::optional<std::string>& value) {
    if (value) dict[key] = *value;
}

json merged(json first, const json& second) {
    if (!first.is_object()) first = json::object();
    if (second.is_object()) first.update(second);
    return first;
}

}  // namespace

// ---- Account, password, code and sign-out ---------------------------------------

void UserModuleData::requestAuthCode(const std::optional<std::string>& phoneNumber, uint64_t type, StartBlock start,
                                     ModelBlock<GetCaptchaModel> success, FailureBlock failure) {
    json before = json::object();
    setKey(before, "phoneNumber", phoneNumber);
    before["type"] = type;
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kAuthCodeCmd, .before = before}, start,
                  request::envelope<GetCaptchaModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestCpBussinessAuthCode(const std::optional<std::string>& phoneNumber,
                                                const std::optional<std::string>& bussinessId, uint64_t type,
                                                StartBlock start, ModelBlock<GetCaptchaModel> success,
                                                FailureBlock failure) {
    json before = json::object();
    setKey(before, "phoneNumber", phoneNumber);
    before["type"] = type;
    setKey(before, "businessCode", bussinessId);
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kAuthCodeCmd, .before = before}, start,
                  request::envelope<GetCaptchaModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestDynamicPwd(const std::string& phoneNumber, StartBlock start, ModelBlock<RootModel> success,
                                       FailureBlock failure) {
    request::send(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kDynamicPwdCmd, .before = {{"phoneNumber", phoneNumber}}},
        start, request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestModifyPwd(const std::shared_ptr<const ModifyPwdParams>& params, StartBlock start,
                                      ModelBlock<RootModel> success, FailureBlock failure) {
    // Encrypted on a copy: the caller's model keeps what the user typed.
    ModifyPwdParams sent = params ? *params : ModifyPwdParams();
    if (usermodule::encryptsCredentials()) {
        sent.oldPassword = usermodule::encryptCredential(sent.oldPassword);
        sent.setPassword = usermodule::encryptCredential(sent.setPassword);
    }
    json before = sent.toDictionary();
    before["type"] = 1;
    request::send(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kPasswordCmd, .allowed = shouldRequest(), .before = before},
        start, request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestSetPwd(const std::shared_ptr<const SetPwdParams>& params, StartBlock start,
                                   ModelBlock<RootModel> success, FailureBlock failure) {
    // Encrypted on a copy in every edition that encrypts the sign-in and the
    // change: a new password never leaves the device in clear where the
    // back end takes credentials encrypted.
    SetPwdParams sent = params ? *params : SetPwdParams();
    if (usermodule::encryptsCredentials()) sent.setPassword = usermodule::encryptCredential(sent.setPassword);
    json after = {{"oldPassword", ""}, {"type", 2}};
    if (!edition::is(edition::kKesmar)) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        after["accountType"] = role ? role->roleType : 0;
    }
    request::send(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kPasswordCmd, .before = sent.toDictionary(), .after = after},
        start, request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestActiveAccount(const std::shared_ptr<const Model>& params, StartBlock start,
                                          ModelBlock<RootModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(),
                   .cmd = kPasswordCmd,
                   .before = request::fieldsOf(params.get()),
                   .after = {{"type", 3}}},
                  start, request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestNewAccount(const std::shared_ptr<const SetPwdParams>& params, StartBlock start,
                                       ModelBlock<AccountIdModel> success, FailureBlock failure) {
    std::shared_ptr<const SetPwdParams> credentials = params ? params : std::make_shared<SetPwdParams>();
    request::send(
        {.module = DataConfig::GET_USER_MODULE(),
         .cmd = kPasswordCmd,
         .before = credentials->toDictionary(),
         .after = {{"type", 4}}},
        start,
        [credentials](const json& reply) -> std::optional<std::shared_ptr<AccountIdModel>> {
            auto model = modelFromDictionary<AccountIdModel>(reply);
            if (!model) return std::nullopt;
            saveAccountNo(credentials->account, credentials->setPassword);
            return model;
        },
        std::move(success), std::move(failure));
}

void UserModuleData::requestAddRoleWithType(int32_t roleType, StartBlock start, ModelBlock<RootModel> success,
                                            FailureBlock failure) {
    std::string account, password;
    if (!usermodule::rememberedCredentials(account, password)) return;
    json after = {{"type", 5},
                  {"accountType", roleType},
                  {"oldPassword", password},
                  {"newPassword", password},
                  {"account", account}};
    request::send(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kPasswordCmd, .after = after}, start,
        [](const json&) -> std::optional<std::shared_ptr<RootModel>> { return std::nullopt; }, std::move(success),
        std::move(failure));
}

void UserModuleData::requestLogout(StartBlock start, ModelBlock<RootModel> success, FailureBlock failure) {
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    if (start) start();
    // The dictionary is filled while the session still holds the user.
    json params = json::object();
    NetworkHelper::insertUserInfoToDictionary(params, kLogoutCmd);
    usermodule::signOut(true);
    request::sendParams(DataConfig::GET_USER_MODULE(), params, request::envelope<RootModel>(), std::move(success),
                        std::move(failure));
}

void UserModuleData::requestCheckAccountState(const std::string& account, StartBlock start,
                                              ResultBlock<int64_t> success, FailureBlock failure) {
    request::send<int64_t>(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kCheckAccountStateCmd, .before = {{"account", account}}},
        start, request::keyValue("status", [](const json& status) { return JsonValue::longLongValue(status); }),
        std::move(success), std::move(failure));
}

void UserModuleData::requestCheckAuthCode(const std::string& authCode, const std::string& account, StartBlock start,
                                          ResultBlock<bool> success, FailureBlock failure) {
    request::send<bool>(
        {.module = DataConfig::GET_USER_MODULE(),
         .cmd = kCheckAuthCodeCmd,
         .after = {{"authCode", authCode}, {"account", account}}},
        start,
        [](const json& reply) -> std::optional<bool> {
            auto isTrue = reply.find("isTrue");
            if (isTrue == reply.end() || JsonValue::intValue(*isTrue) != 1) return std::nullopt;
            return true;
        },
        std::move(success), std::move(failure));
}

// ---- Registration details, schools, classes and roles ----------------------------

void UserModuleData::requestAddSchool(const std::shared_ptr<const ReqAddSchool>& params, StartBlock start,
                                      ResultBlock<std::optional<std::string>> success, FailureBlock failure) {
    using SchoolId = std::optional<std::string>;
    request::send<SchoolId>(
        {.module = DataConfig::GET_USER_MODULE(),
         .cmd = kAddSchoolCmd,
         .allowed = shouldRequest(),
         .before = request::fieldsOf(params.get())},
        start,
        request::keyValue(
            "schoolId",
            [](const json& id) { return id.is_number() ? SchoolId(JsonValue::description(id)) : SchoolId(); }),
        std::move(success), std::move(failure));
}

void UserModuleData::requestAddClass(const std::shared_ptr<const ReqAddClass>& params, StartBlock start,
                                     ResultBlock<std::string> success, FailureBlock failure) {
    request::send<std::string>({.module = DataConfig::GET_USER_MODULE(),
                                .cmd = kAddClassCmd,
                                .allowed = shouldRequest(),
                                .before = request::fieldsOf(params.get())},
                               start,
                               request::keyValue("classId", [](const json& id) { return JsonValue::description(id); }),
                               std::move(success), std::move(failure));
}

void UserModuleData::requestDoPerfectInfo(const std::shared_ptr<const ReqPerfectInfo>& params, StartBlock start,
                                          ModelBlock<JoinIdModel> success, FailureBlock failure) {
    std::string account, password;
    if (!usermodule::rememberedCredentials(account, password)) return;
    int64_t businessId = params ? params->businessId : -1;
    bool teacher = QuvGlobal::sharedQuvGlobal()->isTeacher();
    json after = merged(request::fieldsOf(params.get()), {{"newPassword", password}});
    request::send(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kDoPerfectInfoCmd, .after = after}, start,
        [businessId, teacher](const json& reply) -> std::optional<std::shared_ptr<JoinIdModel>> {
            auto model = modelFromDictionary<JoinIdModel>(reply);
            if (!model) return std::nullopt;
            if (businessId != -1 || teacher) saveBusinessCheckStatus(1, model->joinId);
            saveSupplementInfoStatus(1, model->joinId);
            return model;
        },
        std::move(success), std::move(failure));
}

void UserModuleData::requestGetPerfectInfo(StartBlock start, ModelBlock<PerfectInfoModel> success,
                                           FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kGetPerfectInfoCmd, .allowed = shouldRequest()},
                  start, request::envelope<PerfectInfoModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestCheckIsSchoolAvailableById(int64_t schoolId, StartBlock start, ResultBlock<json> success,
                                                       FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(),
                   .cmd = kCheckSchoolCmd,
                   .allowed = shouldRequest(),
                   .before = {{"schoolId", schoolId}}},
                  start, request::keyPresence("isOpen"), std::move(success), std::move(failure));
}

void UserModuleData::requestJoinClassByClassId(int64_t classId, int64_t accountId, int64_t joinId, int64_t classCode,
                                               const std::optional<std::string>& studentName, uint64_t studentGender,
                                               int64_t type, StartBlock start, ModelBlock<RootModel> success,
                                               FailureBlock failure) {
    json after = json::object();
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
        after["accountId"] = accountId;
        after["joinId"] = joinId;
    }
    after["classCode"] = classCode;
    after["classId"] = classId;
    after["stuSex"] = studentGender;
    setKey(after, "stuName", studentName);
    after["type"] = type;
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kJoinClassCmd, .after = after}, start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestDeleteRoleByRoleId(int64_t roleId, int32_t roleType, int64_t joinId, StartBlock start,
                                               ModelBlock<RootModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(),
                   .cmd = kDeleteRoleCmd,
                   .after = {{"roleId", roleId}, {"roleType", roleType}, {"joinId", joinId}}},
                  start, request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestUserCheckState(StartBlock start, ModelBlock<RootModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kUserCheckStateCmd}, start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestRefreshRolesByPhone(const std::optional<std::string>& phone, StartBlock start,
                                                ListBlock<RoleModel> success, FailureBlock failure) {
    json after = json::object();
    setKey(after, "phone", phone);
    auto fence = RoleFence::current();
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kRefreshRolesByPhoneCmd, .after = after}, start,
                  request::fenced(fence,
                                  [](const json& reply) -> std::optional<std::vector<std::shared_ptr<RoleModel>>> {
                                      std::vector<std::shared_ptr<RoleModel>> added;
                                      for (auto& role : request::itemsOf<RoleModel>(reply)) {
                                          if (!roleIsExist(*role)) added.push_back(std::move(role));
                                      }
                                      if (!added.empty()) {
                                          QuvGlobal::sharedQuvGlobal()->updateUserModel([&added](UserModel& user) {
                                              user.roles.insert(user.roles.end(), added.begin(), added.end());
                                          });
                                          saveLoginUserToDisk(QuvGlobal::sharedQuvGlobal()->userModel());
                                      }
                                      return added;
                                  }),
                  std::move(success), std::move(failure));
}

// ---- Name-value lists and service orders -------------------------------------------

void UserModuleData::requestNameValue(const std::shared_ptr<const NameValueParams>& params, StartBlock start,
                                      ListBlock<OpenBusinessViewModel> success, FailureBlock failure) {
    request::send(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kNameValueCmd, .after = request::fieldsOf(params.get())},
        start, request::listOf<OpenBusinessViewModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestBusinessOpenMsn(const std::shared_ptr<const BusinessMsnParams>& params, StartBlock start,
                                            ModelBlock<BusinessMsnModel> success, FailureBlock failure) {
    request::send(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kBusinessOpenMsnCmd, .after = request::fieldsOf(params.get())},
        start, request::envelope<BusinessMsnModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestOpenCampusService(const std::shared_ptr<const ReqOpenCampusService>& params,
                                              StartBlock start, ModelBlock<RootModel> success,
                                              WholeFailureBlock failure, EndedBlock ended) {
    std::string module = edition::is(edition::kTarsel) ? DataConfig::GET_CP_MODULE() : DataConfig::GET_USER_MODULE();
    request::send({.module = module, .cmd = kOpenCampusServiceCmd, .after = request::fieldsOf(params.get())}, start,
                  request::envelope<RootModel>(), serviceState::noticing(std::move(success)),
                  serviceState::noticing(FailureBlock(std::move(failure))), serviceState::noticing(std::move(ended)));
}

void UserModuleData::requestOpenedBussinesses(StartBlock start, ListBlock<OpennedBusinessModel> success,
                                              FailureBlock failure) {
    // The family's ordered services: what they say of a package of the
    // family whose command had no known outcome, judged by when they were
    // asked. A package they list is ordered; one they do not list is not
    // ordered only as far as an order (100012) goes: the list need not name
    // what an opening by SMS code or a group's member opened.
    const int64_t sentAt = UnknownOutcomes::readStart();
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kOpenedBussinessesCmd}, start,
                  request::listOf<OpennedBusinessModel>(),
                  ListBlock<OpennedBusinessModel>([sentAt, success = std::move(success)](
                                                      const std::vector<std::shared_ptr<OpennedBusinessModel>>& list) {
                      const std::string prefix = UnknownOutcomes::servicePrefix(UnknownOutcomes::ownFamilyId());
                      UnknownOutcomes::listRead(
                          sentAt, prefix, [&list, &prefix](const UnknownOutcome& item) -> std::optional<bool> {
                              const std::string code = item.key.substr(prefix.size());
                              const bool listed = std::any_of(list.begin(), list.end(), [&code](const auto& ordered) {
                                  return ordered && ordered->businessId == code;
                              });
                              if (!listed && item.cmd != kOpenCampusServiceCmd) return std::nullopt;
                              return listed;
                          });
                      if (success) success(list);
                  }),
                  std::move(failure));
}

void UserModuleData::requestShareBussinessByBussId(const std::optional<std::string>& businessIds,
                                                   const std::optional<std::string>& phone, StartBlock start,
                                                   ModelBlock<RootModel> success, FailureBlock failure) {
    json before = json::object();
    setKey(before, "businessIds", businessIds);
    setKey(before, "phone", phone);
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kShareBussinessCmd, .before = before}, start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestBindedPhoneInfo(StartBlock start, ModelBlock<PhoneBindedInfoModel> success,
                                            FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kBindedPhoneInfoCmd}, start,
                  request::envelope<PhoneBindedInfoModel>(), std::move(success), std::move(failure));
}

// ---- Profile, status and change applications ----------------------------------------

void UserModuleData::requestEnablePush(bool open, StartBlock start, ModelBlock<RootModel> success,
                                       FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(),
                   .cmd = kEnablePushCmd,
                   .allowed = shouldRequest(),
                   .before = {{"open", open ? 1 : 0}}},
                  start, request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestModifyUserInfo(const ModifyUserInfoParams& params, StartBlock start,
                                           ModelBlock<RootModel> success, FailureBlock failure) {
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    if (start) start();
    auto fence = RoleFence::current();
    platform::dispatch::global().async([params, fence, success = std::move(success), failure = std::move(failure)] {
        std::shared_ptr<ImageModel> uploaded;
        if (params.avatar) uploaded = NetworkHelper::requestForUploadImageSync(*params.avatar, kUserPictureUpload);
        if (!uploaded) {
            platform::dispatch::main().async([failure] {
                if (failure) failure(kAvatarUploadFailedText, 0);
            });
            return;
        }
        json before = json::object();
        setKey(before, "signature", params.signature);
        before["original"] = uploaded->original;
        before["thumb"] = uploaded->thumb;
        request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kModifyUserInfoCmd, .before = before}, nullptr,
                      request::fenced(fence,
                                      [uploaded](const json& reply) -> std::optional<std::shared_ptr<RootModel>> {
                                          auto model = modelFromDictionary<RootModel>(reply);
                                          if (!model) return std::nullopt;
                                          QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
                                              role.avatar = uploaded->original;
                                              role.avatarThumb = uploaded->thumb;
                                          });
                                          saveLoginUserToDisk(QuvGlobal::sharedQuvGlobal()->userModel());
                                          return model;
                                      }),
                      success, failure);
    });
}

void UserModuleData::requestRefreshUserStatus(StartBlock start, std::function<void(int64_t)> levelChangeBlock,
                                              ModelBlock<UserPointsModel> success, FailureBlock failure) {
    auto fence = RoleFence::current();
    request::send(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kRefreshUserStatusCmd}, start,
        request::fenced(fence,
                        [levelChangeBlock](const json& reply) -> std::optional<std::shared_ptr<UserPointsModel>> {
                            auto model = modelFromDictionary<UserPointsModel>(reply);
                            if (!model) return std::nullopt;
                            if (levelChangeBlock) levelChangeBlock(model->level);
                            int64_t change = 0;
                            QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
                                if (role.isCommittee && !model->isCommittee) change = 1;
                                if (!role.isCommittee && model->isCommittee) change = 2;
                                role.userPoints = model->userPoints;
                                role.isCommittee = model->isCommittee;
                                role.level = model->level;
                                role.committeeId = model->committeeId;
                                role.committeeJid = model->committeeJid;
                                role.hasAttendance = model->hasAttendance;
                                if (!model->functionUrlList.empty()) role.functionUrlList = model->functionUrlList;
                            });
                            saveLoginUserToDisk(QuvGlobal::sharedQuvGlobal()->userModel());
                            if (change != 0) {
                                platform::NotificationCenter::defaultCenter()->post(notification::kCommitteeChangeState,
                                                                                    change);
                            }
                            return model;
                        }),
        std::move(success), std::move(failure));
}

void UserModuleData::requestRefreshUserStatus(StartBlock start, ModelBlock<UserPointsModel> success,
                                              FailureBlock failure) {
    requestRefreshUserStatus(std::move(start), nullptr, std::move(success), std::move(failure));
}

void UserModuleData::requestGetUserInfo(StartBlock start, ModelBlock<GetUserInfoModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kGetUserInfoCmd}, start,
                  request::envelope<GetUserInfoModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestGetTransferSchoolerInfo(StartBlock start, ModelBlock<TransferSchoolModel> success,
                                                    FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kTransferSchoolerInfoCmd}, start,
                  request::envelope<TransferSchoolModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestUpdateUserInfo(const std::shared_ptr<const UpdateUserInfoParams>& params, StartBlock start,
                                           ModelBlock<UpdPersonResModel> success, FailureBlock failure) {
    request::send(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kUpdateUserInfoCmd, .after = request::fieldsOf(params.get())},
        start, request::envelope<UpdPersonResModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestRelationArray(StartBlock start, ModelBlock<RelationModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kRelationArrayCmd, .allowed = shouldRequest()},
                  start, request::envelope<RelationModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestInfoChangingApplicationList(StartBlock start, ListBlock<InfoChangeApplyModel> success,
                                                        FailureBlock failure) {
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kInfoChangingApplicationListCmd}, start,
                  request::listOf<InfoChangeApplyModel>(), std::move(success), std::move(failure));
}

void UserModuleData::requestCheckInfoChangingApplication(
    const std::shared_ptr<const CheckInfoChangeApplyParams>& params, StartBlock start, ModelBlock<RootModel> success,
    WholeFailureBlock failure, EndedBlock ended) {
    json after = merged(request::fieldsOf(params.get()), {{"agree", params && params->agree ? 1 : 0}});
    request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kCheckInfoChangingApplicationCmd, .after = after},
                  start, request::envelope<RootModel>(), std::move(success), FailureBlock(std::move(failure)),
                  std::move(ended));
}

}  // namespace quv
