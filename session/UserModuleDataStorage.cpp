// What the session keeps across launches: the archived user, the remembered
// account and password, head images and two per-role status numbers.
#include <nlohmann/json.hpp>
#include <utility>

#include "core-session/QuvGlobal.h"
#include "core-session/UserModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "session/UserModuleData.h"
#include "utilities/Encryption.h"

namespace quv {

namespace {

std::shared_ptr<platform::UserDefaults> defaults() {
    return platform::UserDefaults::standard();
}

std::string statusKey(const char* prefix, int64_t joinId) {
    return prefix + std::to_string(joinId);
}

// The caches folder "user", created when first asked for.
std::filesystem::path userImageFolder() {
    std::filesystem::path folder = platform::sandbox::caches() / "user";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace

void UserModuleData::saveLoginUserToDisk(const std::shared_ptr<const UserModel>& user) {
    if (!user) return;
    auto store = defaults();
    store->setArchivedObject(*user, kLoginUserKey);
    store->synchronize();
}

Snapshot<UserModel> UserModuleData::getLoginUserFromDisk() {
    std::shared_ptr<const UserModel> user = defaults()->archivedObjectForKey<UserModel>(kLoginUserKey);
    QuvGlobal::sharedQuvGlobal()->setUserModel(user);
    return Snapshot<UserModel>(std::move(user));
}

void UserModuleData::cleanUserFromDisk() {
    auto store = defaults();
    store->removeObjectForKey(kLoginUserKey);
    store->synchronize();
}

void UserModuleData::saveAccountNo(const std::optional<std::string>& account,
                                   const std::optional<std::string>& password) {
    auto store = defaults();
    if (account) store->setString(*account, kUserNameKey);
    if (password) {
        if (auto encrypted = NSStringBase64::encodeAES256String(*password, ""))
            store->setData(*encrypted, kPasswordKey);
    }
    store->synchronize();
}

std::optional<std::string> UserModuleData::getAccountNo() {
    auto value = defaults()->objectForKey(kUserNameKey);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<std::string> UserModuleData::getPassword() {
    auto value = defaults()->objectForKey(kPasswordKey);
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    if (value->is_binary()) {
        const auto& bytes = value->get_binary();
        return NSStringBase64::decodeAES256Data(std::string(bytes.begin(), bytes.end()), "");
    }
    return std::nullopt;
}

bool UserModuleData::isRemeberPassword() {
    auto password = getPassword();
    return password && !password->empty();
}

void UserModuleData::forgetPassword() {
    auto store = defaults();
    store->removeObjectForKey(kPasswordKey);
    store->synchronize();
}

void UserModuleData::saveUserImageToDiskWithFileName(const std::string& fileName,
                                                     const std::shared_ptr<platform::ui::Image>& image) {
    if (!image) return;
    std::filesystem::path path = platform::sandbox::safeChild(userImageFolder(), fileName + ".png");
    if (path.empty()) return;
    std::string png = image->pngData();
    if (png.empty() || !platform::sandbox::writeFileAtomically(path, png)) return;
    platform::NotificationCenter::defaultCenter()->post(notification::kUserInfoModified);
}

std::shared_ptr<platform::ui::Image> UserModuleData::getUserImageWithFileName(const std::string& fileName) {
    std::filesystem::path path = platform::sandbox::safeChild(userImageFolder(), fileName + ".png");
    if (path.empty() || !std::filesystem::exists(path)) return nullptr;
    return platform::ui::Image::fromFile(path);
}

void UserModuleData::saveSupplementInfoStatus(uint64_t status, int64_t joinId) {
    auto store = defaults();
    store->setObject(status, statusKey("RoleSupplementInfoStatus", joinId));
    store->synchronize();
}

int64_t UserModuleData::getSupplementInfoStatusWithJoinId(int64_t joinId) {
    return defaults()->integerForKey(statusKey("RoleSupplementInfoStatus", joinId), 0);
}

void UserModuleData::saveBusinessCheckStatus(uint64_t status, int64_t joinId) {
    auto store = defaults();
    store->setObject(status, statusKey("RoleOpenBusinessStatus", joinId));
    store->synchronize();
}

int64_t UserModuleData::getBusinessCheckStatusWithJoinId(int64_t joinId) {
    return defaults()->integerForKey(statusKey("RoleOpenBusinessStatus", joinId), 0);
}

std::shared_ptr<FunctionUrlModel> UserModuleData::getFunctionModelWithId(uint64_t funcId) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return nullptr;
    for (const auto& function : role->functionUrlList) {
        if (function && function->funcId == funcId) return function;
    }
    return nullptr;
}

}  // namespace quv
