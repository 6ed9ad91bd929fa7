#pragma once
// The data class of the user module: sign-in, role change and local
// sign-out; the stored user, the remembered account and the per-role status
// flags that the session keeps across launches (global user defaults and
// the "user" cache folder); and every command of the account, its roles,
// schools, classes, profile and ordered services.
//
// Requests follow one shape: the gated ones refuse with "请先登录再操作此功能"
// and 100 without calling start; start runs; one dictionary is filled in the
// member's order of own keys, parameter model and common parameters (a later
// key replaces an earlier one); the reply is parsed on the road's background
// queue (side effects on the session happen there, fenced to the role that
// sent the request); success or failure runs on the main queue.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"
#include "utilities/Snapshot.h"

namespace platform::ui {
class Image;
}

namespace quv {

class UserModel;
class RoleModel;
class FunctionUrlModel;
class UserPointsModel;
class LoginParams;
class SetPwdParams;
class ModifyPwdParams;
class GetCaptchaModel;
class AccountIdModel;
class ReqAddSchool;
class ReqAddClass;
class ReqPerfectInfo;
class JoinIdModel;
class PerfectInfoModel;
class NameValueParams;
class ReqOpenCampusService;
class PhoneBindedInfoModel;
class GetUserInfoModel;
class UpdateUserInfoParams;
class UpdPersonResModel;
class TransferSchoolModel;
class RelationModel;
class InfoChangeApplyModel;
class CheckInfoChangeApplyParams;
class OpenBusinessViewModel;
class BusinessMsnParams;
class BusinessMsnModel;
class OpennedBusinessModel;
class Model;
class RootModel;
struct ModifyUserInfoParams;

namespace notification {
// Posted (no object) after a head image was written, so screens reload it.
constexpr const char* kUserInfoModified = "cn.nerbo.quv.userInfoModified";
// After a login (object: the login parameters' data) and at the end of a
// role change (object: "LoginSuccessByNewUser" for a bare account).
constexpr const char* kLogin = "cn.nerbo.quv.login";
// At the start of a role change (no object) and after a local logout
// (object: a copy of the user still signed in, else the boolean true).
constexpr const char* kLogout = "cn.nerbo.quv.logout";
// With the number 3 after a role switch found the contacts cache filled.
constexpr const char* kUpdateContactsData = "cn.nerbo.quv.updateContactsData";
// With 1 (left the committee) or 2 (joined it) from the status refresh.
constexpr const char* kCommitteeChangeState = "kCommitteeChangeStateNotifyKey";
constexpr const char* kLoginSuccessByNewUser = "LoginSuccessByNewUser";
}  // namespace notification

class UserModuleData : public BaseModuleData {
public:
    UserModuleData() = delete;

    // Command numbers of the user module.
    enum Command : int64_t {
        kLoginCmd = command::kLogin,
        kAuthCodeCmd = 10002,
        kDynamicPwdCmd = 10003,
        kPasswordCmd = 10004,
        kLogoutCmd = 10005,
        kEnablePushCmd = 10006,
        kModifyUserInfoCmd = 10007,
        kNameValueCmd = 10008,
        kCheckAccountStateCmd = 10009,
        kCheckAuthCodeCmd = 100010,
        kBusinessOpenMsnCmd = 100011,
        kOpenCampusServiceCmd = 100012,
        kAddSchoolCmd = 100013,
        kAddClassCmd = 100014,
        kDoPerfectInfoCmd = 100015,
        kGetPerfectInfoCmd = 100016,
        kCheckSchoolCmd = 100017,
        kJoinClassCmd = 100018,
        kDeleteRoleCmd = 100019,
        kUserCheckStateCmd = 100020,
        kOpenedBussinessesCmd = 100021,
        kShareBussinessCmd = 100022,
        kRefreshUserStatusCmd = 100023,
        kBindedPhoneInfoCmd = 100024,
        kRefreshRolesByPhoneCmd = 100025,
        kGetUserInfoCmd = 100026,
        kUpdateUserInfoCmd = 100027,
        kTransferSchoolerInfoCmd = 100028,
        kRelationArrayCmd = 100029,
        kInfoChangingApplicationListCmd = 100030,
        kCheckInfoChangingApplicationCmd = 100031,
    };

    // The upload type of the user's own picture, and the failure when it did not upload.
    static constexpr uint64_t kUserPictureUpload = 4;
    static constexpr const char* kAvatarUploadFailedText = "头像上存失败";
    // Prompt of the members that need the remembered account and password.
    static constexpr const char* kNeedSignInAgainText = "请求失败，请重新登录";

    // ---- Login, logout and role change --------------------------------------

    // The session's current role (nullptr when nobody is signed in).
    static Snapshot<RoleModel> currentRole();
    // Signs in. The credentials are encrypted on a copy in the editions that
    // encrypt them, so the caller's parameters keep what the user typed.
    static void requestLogin(const std::shared_ptr<LoginParams>& params, bool isAutoLogin, StartBlock start,
                             ModelBlock<UserModel> success, FailureBlock failure);
    static void requestLogin(const std::shared_ptr<LoginParams>& params, StartBlock start,
                             ModelBlock<UserModel> success, FailureBlock failure);
    // Signs in again with the remembered account and password (nothing when
    // either is missing).
    static void autoRequestLoginWithNotifyObj(std::any notifyObject, ModelBlock<UserModel> success,
                                              FailureBlock failure);
    static void autoRequestLoginWithSuccess(ModelBlock<UserModel> success, FailureBlock failure);
    // Whether the new role is the old role again.
    static bool isFindCurrentRoleWithCurrentRole(const RoleModel* currentRole, const RoleModel& newRole);
    // Whether an automatic login must announce itself (the matching role's
    // free state changed); records the business-check status then.
    static bool checkIsSendNotifyWithLoginUserModel(const UserModel& user);
    // Makes the role current: archive, database, tables, polling, then the
    // background refresh of contacts and base data.
    static void handleUserRoleAndGetContacts(const std::shared_ptr<RoleModel>& role);
    static void changeRoleWithSelectedRole(const std::shared_ptr<RoleModel>& role, StartBlock startBlock);
    static bool roleIsExist(const RoleModel& role);
    // Drops the session locally; the remembered account and password stay.
    static void logoutLocalAccount();

    // ---- Account, password, code and sign-out ----------------------------------

    static void requestAuthCode(const std::optional<std::string>& phoneNumber, uint64_t type, StartBlock start,
                                ModelBlock<GetCaptchaModel> success, FailureBlock failure);
    static void requestCpBussinessAuthCode(const std::optional<std::string>& phoneNumber,
                                           const std::optional<std::string>& bussinessId, uint64_t type,
                                           StartBlock start, ModelBlock<GetCaptchaModel> success, FailureBlock failure);
    static void requestDynamicPwd(const std::string& phoneNumber, StartBlock start, ModelBlock<RootModel> success,
                                  FailureBlock failure);
    // The passwords are encrypted on a copy; the caller's model keeps them as typed.
    static void requestModifyPwd(const std::shared_ptr<const ModifyPwdParams>& params, StartBlock start,
                                 ModelBlock<RootModel> success, FailureBlock failure);
    static void requestSetPwd(const std::shared_ptr<const SetPwdParams>& params, StartBlock start,
                              ModelBlock<RootModel> success, FailureBlock failure);
    static void requestActiveAccount(const std::shared_ptr<const Model>& params, StartBlock start,
                                     ModelBlock<RootModel> success, FailureBlock failure);
    // Registers an account and remembers its account and password.
    static void requestNewAccount(const std::shared_ptr<const SetPwdParams>& params, StartBlock start,
                                  ModelBlock<AccountIdModel> success, FailureBlock failure);
    static void requestAddRoleWithType(int32_t roleType, StartBlock start, ModelBlock<RootModel> success,
                                       FailureBlock failure);
    // Drops the local session, then tells the server.
    static void requestLogout(StartBlock start, ModelBlock<RootModel> success, FailureBlock failure);
    // Success gets the account state: the integer value of "status" (a
    // number truncated, a text's leading digits, a boolean 1 or 0, anything
    // else 0); a reply without it, or with null, fails.
    static void requestCheckAccountState(const std::string& account, StartBlock start, ResultBlock<int64_t> success,
                                         FailureBlock failure);
    // Success (true) only when the integer value of "isTrue" is 1; any
    // other reply fails.
    static void requestCheckAuthCode(const std::string& authCode, const std::string& account, StartBlock start,
                                     ResultBlock<bool> success, FailureBlock failure);

    // ---- Registration details, schools, classes and roles -----------------------

    // Success gets the new school's id as text when "schoolId" is a number
    // (its decimal text), and nullopt for any other value; a reply without
    // it, or with null, fails.
    static void requestAddSchool(const std::shared_ptr<const ReqAddSchool>& params, StartBlock start,
                                 ResultBlock<std::optional<std::string>> success, FailureBlock failure);
    // Success gets the new class's id as text: "classId" as a text as it
    // is, a number as its decimal text, a boolean as 1 or 0, a list or an
    // object as compact JSON; a reply without it, or with null, fails.
    static void requestAddClass(const std::shared_ptr<const ReqAddClass>& params, StartBlock start,
                                ResultBlock<std::string> success, FailureBlock failure);
    static void requestDoPerfectInfo(const std::shared_ptr<const ReqPerfectInfo>& params, StartBlock start,
                                     ModelBlock<JoinIdModel> success, FailureBlock failure);
    static void requestGetPerfectInfo(StartBlock start, ModelBlock<PerfectInfoModel> success, FailureBlock failure);
    static void requestCheckIsSchoolAvailableById(int64_t schoolId, StartBlock start,
                                                  ResultBlock<nlohmann::json> success, FailureBlock failure);
    static void requestJoinClassByClassId(int64_t classId, int64_t accountId, int64_t joinId, int64_t classCode,
                                          const std::optional<std::string>& studentName, uint64_t studentGender,
                                          int64_t type, StartBlock start, ModelBlock<RootModel> success,
                                          FailureBlock failure);
    static void requestDeleteRoleByRoleId(int64_t roleId, int32_t roleType, int64_t joinId, StartBlock start,
                                          ModelBlock<RootModel> success, FailureBlock failure);
    static void requestUserCheckState(StartBlock start, ModelBlock<RootModel> success, FailureBlock failure);
    // Success gets the roles that were new; they are added to the user's roles.
    static void requestRefreshRolesByPhone(const std::optional<std::string>& phone, StartBlock start,
                                           ListBlock<RoleModel> success, FailureBlock failure);

    // ---- Name-value lists and service orders ---------------------------------------

    static void requestNameValue(const std::shared_ptr<const NameValueParams>& params, StartBlock start,
                                 ListBlock<OpenBusinessViewModel> success, FailureBlock failure);
    static void requestBusinessOpenMsn(const std::shared_ptr<const BusinessMsnParams>& params, StartBlock start,
                                       ModelBlock<BusinessMsnModel> success, FailureBlock failure);
    // The order of a campus service; `ended` is the request's end without
    // an answer (data/ModuleRequest.h).
    static void requestOpenCampusService(const std::shared_ptr<const ReqOpenCampusService>& params, StartBlock start,
                                         ModelBlock<RootModel> success, WholeFailureBlock failure,
                                         EndedBlock ended = nullptr);
    static void requestOpenedBussinesses(StartBlock start, ListBlock<OpennedBusinessModel> success,
                                         FailureBlock failure);
    static void requestShareBussinessByBussId(const std::optional<std::string>& businessIds,
                                              const std::optional<std::string>& phone, StartBlock start,
                                              ModelBlock<RootModel> success, FailureBlock failure);
    static void requestBindedPhoneInfo(StartBlock start, ModelBlock<PhoneBindedInfoModel> success,
                                       FailureBlock failure);

    // ---- Profile, status and change applications -----------------------------------

    static void requestEnablePush(bool open, StartBlock start, ModelBlock<RootModel> success, FailureBlock failure);
    // Uploads the avatar (off the main thread), then saves avatar and
    // signature; the current role takes the new picture's addresses.
    static void requestModifyUserInfo(const ModifyUserInfoParams& params, StartBlock start,
                                      ModelBlock<RootModel> success, FailureBlock failure);
    // Copies the reply's level, points, committee and functions into the
    // current role; the level block hears the new level first.
    static void requestRefreshUserStatus(StartBlock start, std::function<void(int64_t level)> levelChangeBlock,
                                         ModelBlock<UserPointsModel> success, FailureBlock failure);
    static void requestRefreshUserStatus(StartBlock start, ModelBlock<UserPointsModel> success, FailureBlock failure);
    static void requestGetUserInfo(StartBlock start, ModelBlock<GetUserInfoModel> success, FailureBlock failure);
    static void requestGetTransferSchoolerInfo(StartBlock start, ModelBlock<TransferSchoolModel> success,
                                               FailureBlock failure);
    static void requestUpdateUserInfo(const std::shared_ptr<const UpdateUserInfoParams>& params, StartBlock start,
                                      ModelBlock<UpdPersonResModel> success, FailureBlock failure);
    static void requestRelationArray(StartBlock start, ModelBlock<RelationModel> success, FailureBlock failure);
    static void requestInfoChangingApplicationList(StartBlock start, ListBlock<InfoChangeApplyModel> success,
                                                   FailureBlock failure);
    // 100031: the decision on one application ("agree" 1 or 0); `ended` hears
    // an end without an answer.
    static void requestCheckInfoChangingApplication(const std::shared_ptr<const CheckInfoChangeApplyParams>& params,
                                                    StartBlock start, ModelBlock<RootModel> success,
                                                    WholeFailureBlock failure, EndedBlock ended = nullptr);

    // User-default keys of the stored session.
    static constexpr const char* kLoginUserKey = "LoginUserKey";
    static constexpr const char* kUserNameKey = "userName";
    static constexpr const char* kPasswordKey = "password";

    // ---- Stored user, account and role flags --------------------------------

    // Archives the user (current role included) under "LoginUserKey" and
    // saves the defaults; nothing for no user.
    static void saveLoginUserToDisk(const std::shared_ptr<const UserModel>& user);
    // Unarchives the stored user, installs it as the session's user and
    // returns it (nullptr, and no user installed, when none is stored or it
    // cannot be read).
    static Snapshot<UserModel> getLoginUserFromDisk();
    static void cleanUserFromDisk();

    // Stores the account (when given) and the password AES-encrypted under
    // the configured default key (when given), then saves the defaults.
    static void saveAccountNo(const std::optional<std::string>& account, const std::optional<std::string>& password);
    static std::optional<std::string> getAccountNo();
    // The decrypted password; a plain text stored by an older version is
    // returned as it is; nullopt otherwise.
    static std::optional<std::string> getPassword();
    static bool isRemeberPassword();
    // Removes the remembered password, the account staying, and saves the
    // defaults: the sign-out a person asks for leaves no password behind.
    static void forgetPassword();

    // Writes the image as "<name>.png" in the caches folder "user" and posts
    // kUserInfoModified when the write succeeded. Nothing without an image;
    // a name that would leave the folder writes nothing.
    static void saveUserImageToDiskWithFileName(const std::string& fileName,
                                                const std::shared_ptr<platform::ui::Image>& image);
    // The image read from "<name>.png", or nullptr.
    static std::shared_ptr<platform::ui::Image> getUserImageWithFileName(const std::string& fileName);

    static void saveSupplementInfoStatus(uint64_t status, int64_t joinId);
    static int64_t getSupplementInfoStatusWithJoinId(int64_t joinId);
    static void saveBusinessCheckStatus(uint64_t status, int64_t joinId);
    static int64_t getBusinessCheckStatusWithJoinId(int64_t joinId);

    // The current role's web function with that id, or nullptr.
    static std::shared_ptr<FunctionUrlModel> getFunctionModelWithId(uint64_t funcId);
};

}  // namespace quv
