#pragma once
// The data class of the user module: the stored user, the remembered
// account and the per-role status flags that the session keeps across
// launches (global user defaults and the "user" cache folder), and the
// local sign-out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/BaseModuleData.h"

namespace quv {

class UserModel;
class RoleModel;
class FunctionUrlModel;

namespace notification {
// Posted (no object) after a head image was written, so screens reload it.
constexpr const char* kUserInfoModified = "cn.nerbo.quv.userInfoModified";
// Posted on the main queue after a local sign-out (and at the start of a
// role change); after a sign-out the object is a copy of the session's user
// when one is set by then, otherwise the boolean true.
constexpr const char* kLogout = "cn.nerbo.quv.logout";
}  // namespace notification

class UserModuleData : public BaseModuleData {
public:
    UserModuleData() = delete;

    // Drops the local session: clears the current role, then the user,
    // removes the stored user and posts notification::kLogout on the main
    // queue.
    static void logoutLocalAccount();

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
    static std::shared_ptr<const UserModel> getLoginUserFromDisk();
    static void cleanUserFromDisk();

    // Stores the account (when given) and the password AES-encrypted under
    // the configured default key (when given), then saves the defaults.
    static void saveAccountNo(const std::optional<std::string>& account, const std::optional<std::string>& password);
    static std::optional<std::string> getAccountNo();
    // The decrypted password; a plain text stored by an older version is
    // returned as it is; nullopt otherwise.
    static std::optional<std::string> getPassword();
    static bool isRemeberPassword();

    // Writes PNG data as "<name>.png" in the caches folder "user" and posts
    // kUserInfoModified when the write succeeded. Nothing without data; a
    // name that would leave the folder writes nothing.
    static void saveUserImageToDiskWithFileName(const std::string& fileName, const std::optional<std::string>& png);
    // The PNG data of "<name>.png", or nullopt.
    static std::optional<std::string> getUserImageWithFileName(const std::string& fileName);

    static void saveSupplementInfoStatus(uint64_t status, int64_t joinId);
    static int64_t getSupplementInfoStatusWithJoinId(int64_t joinId);
    static void saveBusinessCheckStatus(uint64_t status, int64_t joinId);
    static int64_t getBusinessCheckStatusWithJoinId(int64_t joinId);

    // The current role's web function with that id, or nullptr.
    static std::shared_ptr<FunctionUrlModel> getFunctionModelWithId(uint64_t funcId);
};

}  // namespace quv
