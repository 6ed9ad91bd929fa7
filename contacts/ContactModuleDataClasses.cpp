// The contacts module's class-group and invitation requests. One shape:
// the start block, the common parameters, then the request's own keys (a
// missing one leaves the common value), then the reply as its model.
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "contacts/ContactTables.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "utilities/NSStringCategory.h"

namespace quv {

using nlohmann::json;

namespace {

// The value of "classId": a text that reads as one whole decimal integer
// (sign and blanks around allowed) as that number, any other as it is.
json classIdValue(const std::string& classId) {
    // "42" is sent as the number 42 and "4a" as text. "99999999999999999999" is all digits but too
    // large for 64 bits, so std::stoll throws std::out_of_range and the catch below hands the text
    // back unchanged.
    if (!NSStringCategory::isIntString(classId)) return classId;
    size_t used = 0;
    try {
        return std::stoll(classId, &used);
    } catch (const std::exception&) {
        return classId;  // digits beyond 64 bits stay a text
    }
}

// The request's own keys: the class id (when given) and the others.
json classKeys(const std::optional<std::string>& classId, json others = json::object()) {
    // Only an absent class id leaves the key out, and with it the common value in force. An empty
    // string counts as given and is sent as an empty text.
    json keys = json::object();
    if (classId) keys["classId"] = classIdValue(*classId);
    // update() overwrites, so a "classId" among the other keys would win over the one set above.
    // It throws on anything but an object, hence the test.
    if (others.is_object()) keys.update(others);
    return keys;
}

// The keys travel in .after because they must be able to replace a common value such as the class
// id. No .allowed is set, so the default of ModuleCommand decides. The default module is evaluated
// on each call, not once.
ModuleCommand classCommand(int64_t cmd, json after, std::string module = DataConfig::GET_CONTACTS_MODULE()) {
    return {.module = std::move(module), .cmd = cmd, .after = std::move(after)};
}

}  // namespace

void ContactModuleData::requestClassGroupInfoByClassId(const std::optional<std::string>& classId, StartBlock start,
                                                       ModelBlock<ClassGroupInfoModel> success, FailureBlock failure) {
    // The stored class group is the one of the class the request names: the
    // caller's text, or the role's class sent in its place.
    std::string groupId = classId.value_or("");
    // The fallback applies exactly when classKeys leaves "classId" out, which keeps the stored id
    // and the sent one in step. It is worked out before sending, so the reply is stored under the
    // class that was current then; without a role the id is "0".
    if (!classId) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        groupId = std::to_string(role ? role->classId : 0);
    }
    request::send(classCommand(kClassGroupInfoCmd, classKeys(classId)), start,
                  request::fenced(RoleFence::current(),
                                  [groupId](const json& reply) -> std::optional<std::shared_ptr<ClassGroupInfoModel>> {
                                      auto info = modelFromDictionary<ClassGroupInfoModel>(reply);
                                      if (!info) return std::nullopt;
                                      // A missing or empty picture leaves the stored one alone and
                                      // skips the cache refresh, as nothing has changed. The model
                                      // is returned either way, so the success block still runs
                                      // with the other details.
                                      if (info->thumb && !info->thumb->empty()) {
                                          GroupTable::sharedGroupTable()->changeGroupThumb(*info->thumb, groupId,
                                                                                           groupType::kClass);
                                          // The refresh follows the table write so that the cache
                                          // can take up the new picture, and both happen in the
                                          // parser, before the model is handed on.
                                          updateCacheContacts();
                                      }
                                      return info;
                                  }),
                  std::move(success), std::move(failure));
}

void ContactModuleData::requestUpdateClassGroupInfoByClassId(const std::optional<std::string>& classId,
                                                             const std::optional<std::string>& introContent,
                                                             StartBlock start, ModelBlock<RootModel> success,
                                                             FailureBlock failure) {
    json others = json::object();
    // An absent text leaves "content" out of the request, while an empty one is sent as an empty
    // string; the two are different requests.
    if (introContent) others["content"] = *introContent;
    request::send(classCommand(kUpdateClassGroupInfoCmd, classKeys(classId, others)), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void ContactModuleData::requestClassGroupMembersClassId(const std::optional<std::string>& classId, StartBlock start,
                                                        ModelBlock<ClassGroupMembersMobel> success,
                                                        FailureBlock failure) {
    // The members go to the caller as a model and are written to no table, so this parser needs no
    // role fence.
    request::send(classCommand(kClassGroupMembersCmd, classKeys(classId)), start,
                  request::envelope<ClassGroupMembersMobel>(), std::move(success), std::move(failure));
}

void ContactModuleData::requestDeleteMemberBy(const std::optional<std::string>& classId, int64_t memberId,
                                              StartBlock start, ModelBlock<RootModel> success, FailureBlock failure) {
    // The member id is sent as it comes, 0 included. A success changes no local table or cache, so
    // a caller showing the members has to load them again.
    request::send(classCommand(kDeleteMemberCmd, classKeys(classId, {{"memberId", memberId}})), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void ContactModuleData::requestClassGroupInviteCodeByClassId(const std::optional<std::string>& classId,
                                                             StartBlock start,
                                                             ModelBlock<ClassGroupInviteCodeModel> success,
                                                             FailureBlock failure) {
    request::send(classCommand(kInviteCodeCmd, classKeys(classId)), start,
                  request::envelope<ClassGroupInviteCodeModel>(), std::move(success), std::move(failure));
}

void ContactModuleData::requestClassGroupInviteQRByClassId(const std::optional<std::string>& classId, StartBlock start,
                                                           ModelBlock<ClassGroupInviteQRModel> success,
                                                           FailureBlock failure) {
    // This is the one class request that names its module, GET_SYS_MODULE(), in place of the
    // default contacts module. Dropping the argument would send kInviteQRCmd to the wrong
    // receiver.
    request::send(classCommand(kInviteQRCmd, classKeys(classId), DataConfig::GET_SYS_MODULE()), start,
                  request::envelope<ClassGroupInviteQRModel>(), std::move(success), std::move(failure));
}

void ContactModuleData::requestOpenClassGroupInvite(bool isOpen, const std::optional<std::string>& classId,
                                                    uint64_t type, StartBlock start, ModelBlock<RootModel> success,
                                                    FailureBlock failure) {
    // The switch is sent as the number 1 or 0, not as a JSON boolean. For class "42", isOpen true
    // and type 2 the request's own keys are {"classId": 42, "isOpen": 1, "type": 2}.
    request::send(classCommand(kOpenInviteCmd, classKeys(classId, {{"isOpen", isOpen ? 1 : 0}, {"type", type}})), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void ContactModuleData::requestClassInfoByClassCode(const std::optional<std::string>& classCode, uint64_t type,
                                                    StartBlock start, ModelBlock<ClassInfo4CodeModel> success,
                                                    FailureBlock failure) {
    // The class code bypasses classKeys and stays a text: "0012" keeps its zeros, where
    // classIdValue would turn it into 12. The common class id is left as it is, since no "classId"
    // is set here.
    json keys = {{"type", type}};
    if (classCode) keys["classCode"] = *classCode;
    request::send(classCommand(kClassByCodeCmd, keys), start, request::envelope<ClassInfo4CodeModel>(),
                  std::move(success), std::move(failure));
}

void ContactModuleData::requestInviteUserJoinClassByUserId(int64_t userId, StartBlock start,
                                                           ModelBlock<RootModel> success, FailureBlock failure) {
    // No class is named among the keys, so the class in question is the one the common parameters
    // carry. A caller that needs another class can't choose it through this method.
    request::send(classCommand(kInviteUserCmd, {{"inviteUser", userId}}), start, request::envelope<RootModel>(),
                  std::move(success), std::move(failure));
}

void ContactModuleData::requestFirstJoinClassGroup(StartBlock start, ModelBlock<RootModel> success,
                                                   FailureBlock failure) {
    // The empty object adds no keys, so the command travels with the common parameters alone.
    request::send(classCommand(kFirstJoinClassGroupCmd, json::object()), start, request::envelope<RootModel>(),
                  std::move(success), std::move(failure));
}

}  // namespace quv
