/*
 * Sends the class committee requests and turns their replies into models. Each request is a
 * committeeCommand passed to request::send with a start block, a parser and the success and
 * failure blocks. The two list requests only parse, while the other two have effects of their own:
 * setting members reloads the address book, and creating a committee writes it into the current
 * role and saves the user. Both take a RoleFence when they are sent, which ties the effect to the
 * role that asked.
 */
#include "contacts/CommitteeModuleData.h"

#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/ModelFields.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/SharedInstances.h"
#include "session/UserModuleData.h"

namespace quv {

using nlohmann::json;

QUV_MODEL_FIELDS(CommitteeModel) {
    m.field("userId", &CommitteeModel::userId);
    m.field("userName", &CommitteeModel::userName).optional();
    m.field("userThumb", &CommitteeModel::userThumb).optional();
    m.field("userType", &CommitteeModel::userType);
}

QUV_MODEL_FIELDS(Committee4ParentModel) {
    // Makes optional the default for the fields below; required() then takes userId out of it, so
    // a candidate is still readable with nothing but an id.
    m.allOptional();
    m.field("isCommitteeman", &Committee4ParentModel::isCommitteeman);
    m.field("phone", &Committee4ParentModel::phone);
    m.field("userId", &Committee4ParentModel::userId).required();
    m.field("userName", &Committee4ParentModel::userName);
    m.field("userThumb", &Committee4ParentModel::userThumb);
}

QUV_MODEL_FIELDS(CommitteeIdModel) {
    m.allOptional();
    // Replaces the envelope's renaming: "id" is the committee, every other
    // key keeps its name.
    m.keyMapper([](const std::string& property) -> std::optional<std::string> {
        // Maps from the property to the key in the reply: committeeId is read from "id", jid from
        // "jid".
        return property == "committeeId" ? "id" : property;
    });
    m.field("committeeId", &CommitteeIdModel::committeeId).required();
    m.field("jid", &CommitteeIdModel::jid);
}

std::shared_ptr<ShortcutPersonModel> ShortcutPersonModel::initWithCommitteeModel(const CommitteeModel& member) {
    auto person = std::make_shared<ShortcutPersonModel>();
    person->userId = member.userId;
    // A missing name or picture becomes empty text, because the shortcut person holds plain
    // strings here.
    person->userName = member.userName.value_or("");
    person->userThumb = member.userThumb.value_or("");
    person->userType = member.userType;
    return person;
}

namespace {

ModuleCommand committeeCommand(int64_t cmd, json own) {
    return {.module = DataConfig::GET_COMMITTEE_MODULE(), .cmd = cmd, .after = std::move(own)};
}

}  // namespace

std::shared_ptr<CommitteeModuleData> CommitteeModuleData::sharedCommitteeModuleData() {
    static platform::SharedSlot<CommitteeModuleData> slot;
    return slot.get();
}

void CommitteeModuleData::requestListByClassId(int64_t classId, StartBlock start, ListBlock<CommitteeModel> success,
                                               FailureBlock fail) {
    request::send(committeeCommand(kListCmd, {{"classId", classId}}), start, request::listOf<CommitteeModel>(),
                  std::move(success), std::move(fail));
}

void CommitteeModuleData::requestSetCommittee(bool isSet, int64_t classId, const json& parentIds, StartBlock start,
                                              ModelBlock<RootModel> success, FailureBlock fail) {
    json own = {{"classId", classId}};
    // Null and an empty array are treated alike: the "userIds" key is left out altogether instead
    // of being sent empty.
    bool noParents = parentIds.is_null() || (parentIds.is_array() && parentIds.empty());
    if (!noParents) own["userIds"] = parentIds;
    // 1 adds the parents to the committee, 2 removes them.
    own["type"] = isSet ? 1 : 2;
    request::send(committeeCommand(kSetCommitteeCmd, std::move(own)), start,
                  request::fenced(RoleFence::current(),
                                  [](const json& reply) -> std::optional<std::shared_ptr<RootModel>> {
                                      auto envelope = modelFromDictionary<RootModel>(reply);
                                      if (!envelope) return std::nullopt;
                                      // The members' places in the address book changed.
                                      ContactModuleData::requestGetContact(1, true, nullptr, nullptr, nullptr);
                                      return envelope;
                                  }),
                  std::move(success), std::move(fail));
}

void CommitteeModuleData::requestCommitteeCandidateByClassId(int64_t classId, StartBlock start,
                                                             ListBlock<Committee4ParentModel> success,
                                                             FailureBlock fail) {
    request::send(committeeCommand(kCandidateCmd, {{"classId", classId}}), start,
                  request::listOf<Committee4ParentModel>(), std::move(success), std::move(fail));
}

void CommitteeModuleData::requestCreateCommitteeByClassId(int64_t classId, StartBlock start,
                                                          ModelBlock<CommitteeIdModel> success, FailureBlock fail) {
    // The role's fields change on the main thread, in the role that sent the
    // request, and before the success block.
    auto fence = RoleFence::current();
    // Held weakly so that a pending request does not keep the module data alive.
    std::weak_ptr<CommitteeModuleData> weakSelf = sharedCommitteeModuleData();
    // Captures its own copies of both blocks. The failure block is needed twice, here and in
    // request::send, which is given the original by move further down.
    ModelBlock<CommitteeIdModel> joinThenSucceed = [fence, weakSelf, success,
                                                    fail](const std::shared_ptr<CommitteeIdModel>& committee) {
        auto self = weakSelf.lock();
        // Tested from left to right, so the fence runs only with a readable committee and living
        // module data. If one of them is missing, or the fence refuses because the role has
        // changed, the caller gets the failure block even though the server has answered, and the
        // role stays untouched.
        bool joined = committee && self && fence.run([&] { self->setLoginUserToCommitteeWith(*committee); });
        if (!joined) {
            if (fail) fail(response::kLoadFailedText, response::kUnreadable);
            return;
        }
        if (success) success(committee);
    };
    request::send(committeeCommand(kCreateCmd, {{"classId", classId}}), start, request::envelope<CommitteeIdModel>(),
                  std::move(joinThenSucceed), std::move(fail));
}

// Without a current role nothing is changed or saved. Otherwise the three fields change in one
// update, and the save comes after it so that the disk receives the new values; saving first would
// store the role without its committee.
void CommitteeModuleData::setLoginUserToCommitteeWith(const CommitteeIdModel& committee) {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->currentRole()) return;
    global->updateCurrentRole([&](RoleModel& role) {
        role.isCommittee = true;
        role.committeeId = committee.committeeId;
        role.committeeJid = committee.jid;
    });
    UserModuleData::saveLoginUserToDisk(global->userModel());
}

}  // namespace quv
