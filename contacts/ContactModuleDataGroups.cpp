// The contacts module's discussion-group and friend requests: each success
// is mirrored into the tables and the cache before its success block runs.
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "contacts/ContactTables.h"
#include "contacts/MessageDataForContacts.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

using nlohmann::json;

namespace {

// The conversations of discussion groups.
constexpr uint64_t kGroupChatSendType = 3;
constexpr int64_t kAnySubSendType = -1;
// The parent of a new discussion group when no top-level container exists.
constexpr const char* kDiscussionContainerFallback = "21";

// A contacts-module command with the request's own fields before the common parameters.
ModuleCommand groupCommand(int64_t cmd, bool gated, json before) {
    // An ungated command passes true without calling shouldRequest() at all. The gate is evaluated
    // while the command is built, so a later sign-out doesn't change .allowed.
    return {.module = DataConfig::GET_CONTACTS_MODULE(),
            .cmd = cmd,
            .allowed = !gated || BaseModuleData::shouldRequest(),
            .before = std::move(before)};
}

// The reply envelope, then the mirror of a success (run fenced to the role
// that sent the request).
ReplyParser<std::shared_ptr<RootModel>> envelopeThen(std::function<bool(const json& reply)> mirror) {
    // The fence is taken when this function is called, that is while the request is being put
    // together. Taking it inside the parser would capture whichever role is current when the reply
    // arrives.
    return request::fenced(
        RoleFence::current(),
        [mirror = std::move(mirror)](const json& reply) -> std::optional<std::shared_ptr<RootModel>> {
            auto envelope = modelFromDictionary<RootModel>(reply);
            // The mirror runs only once the envelope has been read, so an unreadable reply writes
            // nothing. A mirror that returns false turns the reply into no value, but table writes
            // it has already made are not undone.
            if (!envelope || !mirror(reply)) return std::nullopt;
            return envelope;
        });
}

std::optional<std::string> replyText(const json& reply, const char* key) {
    // A missing key and an explicit null both give no value; anything else, a number included, is
    // turned into text by JsonValue::description.
    auto found = reply.find(key);
    if (found == reply.end() || found->is_null()) return std::nullopt;
    return JsonValue::description(*found);
}

// The parent of a new discussion group: the last top-level discussion group.
std::string discussionContainer() {
    std::string container = kDiscussionContainerFallback;
    for (const auto& top : GroupTable::sharedGroupTable()->getTopGroup()) {
        // There is no break, so the last match wins: with discussion groups "30" and "35" at the
        // top level, in that order, the result is "35". With none it stays the fallback.
        if (top->type == groupType::kDiscussion) container = top->groupId;
    }
    return container;
}

}  // namespace

void ContactModuleData::requestCreateGroup(const std::shared_ptr<const CreateGroupParams>& params, StartBlock start,
                                           ModelBlock<GroupIdNJidModel> success, FailureBlock failure) {
    // Null parameters become an empty set, so the parser can use sent without a test. The object
    // is shared, not copied, and is read again when the reply comes, so a caller must not alter it
    // in the meantime.
    auto sent = params ? params : std::make_shared<CreateGroupParams>();
    request::send(groupCommand(kCreateGroupCmd, true, sent->toDictionary()), start,
                  request::fenced(RoleFence::current(),
                                  [sent](const json& reply) -> std::optional<std::shared_ptr<GroupIdNJidModel>> {
                                      auto created = modelFromDictionary<GroupIdNJidModel>(reply);
                                      // Without an id neither the group nor its members could be
                                      // stored, so the reply is turned down before the first
                                      // write.
                                      if (!created || !created->groupId || created->groupId->empty())
                                          return std::nullopt;
                                      auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
                                      GroupModel group;
                                      group.groupId = *created->groupId;
                                      group.name = sent->name;
                                      group.belong = discussionContainer();
                                      group.type = groupType::kDiscussion;
                                      group.creater = role ? role->roleId : 0;
                                      // The extra one is the creator, who is stored apart from the
                                      // list: three users give a count of 4, matching three member
                                      // rows plus the creator's own row below.
                                      group.count = static_cast<int64_t>(sent->users.size()) + 1;
                                      group.jid = created->jid;
                                      GroupTable::sharedGroupTable()->insertGroup(group);
                                      auto members = GroupPersonTable::sharedGroupPersonTable();
                                      for (const auto& user : sent->users) {
                                          if (user) members->insertPerson(user->userId, user->userType, group.groupId);
                                      }
                                      // The creator's row is added separately from the sent users.
                                      // The person type knows two cases here: a teacher, and
                                      // everyone else as kParent.
                                      members->insertPerson(role ? role->roleId : 0,
                                                            QuvGlobal::sharedQuvGlobal()->isTeacher()
                                                                ? personType::kTeacher
                                                                : personType::kParent,
                                                            group.groupId);
                                      updateCacheContacts();
                                      return created;
                                  }),
                  std::move(success), std::move(failure));
}

void ContactModuleData::requestModifyGroup(const std::shared_ptr<const ModifyGroupParams>& params, StartBlock start,
                                           ModelBlock<RootModel> success, FailureBlock failure) {
    auto sent = params ? params : std::make_shared<ModifyGroupParams>();
    ModelBlock<RootModel> announce;
    if (success) {
        // The caller's block runs first, then the notification. By then the parser has already
        // updated tables and cache, so observers that read them find the new state. Without a
        // success block announce stays empty and nothing is posted.
        announce = [success = std::move(success)](const std::shared_ptr<RootModel>& envelope) {
            success(envelope);
            platform::NotificationCenter::defaultCenter()->post(notification::kUpdateContactsGroupInfo, envelope);
        };
    }
    request::send(groupCommand(kModifyGroupCmd, true, sent->toDictionary()), start, envelopeThen([sent](const json&) {
                      // An absent or empty name means no renaming. A new one is written twice
                      // because the conversation keeps its own copy of the name, apart from the
                      // group table.
                      if (sent->groupName && !sent->groupName->empty()) {
                          GroupTable::sharedGroupTable()->changeGroupName(*sent->groupName, sent->groupId);
                          MessageDataForContacts::current()->updateChatName(*sent->groupName, kGroupChatSendType,
                                                                            kAnySubSendType, sent->groupId);
                      }
                      int64_t added = sent->addUsers ? static_cast<int64_t>(sent->addUsers->size()) : 0;
                      int64_t removed = sent->delUsers ? static_cast<int64_t>(sent->delUsers->size()) : 0;
                      // The count is moved by a difference, not set: three users added and one
                      // removed give +2, and an absent list counts as 0. Running this twice for
                      // one reply would count the change twice.
                      GroupTable::sharedGroupTable()->addGroupPersonCount(added - removed, sent->groupId);
                      updateCacheContacts();
                      return true;
                  }),
                  std::move(announce), std::move(failure));
}

void ContactModuleData::requestQuitGroup(const std::string& groupId, StartBlock start, ModelBlock<RootModel> success,
                                         FailureBlock failure) {
    request::send(
        groupCommand(kQuitGroupCmd, true, {{"groupId", groupId}}), start, envelopeThen([groupId](const json&) {
            // Leaving removes the group, its member rows and its messages, unlike the deletion
            // case in requestUpdateGroup, which keeps the messages. The cache is refreshed last,
            // so that it no longer finds the group.
            GroupTable::sharedGroupTable()->deleteGroup(groupId);
            GroupPersonTable::sharedGroupPersonTable()->removeAllPersonFromGroup(groupId);
            MessageDataForContacts::current()->deleteMessageWithSendType(kGroupChatSendType, kAnySubSendType, groupId);
            updateCacheContacts();
            return true;
        }),
        std::move(success), std::move(failure));
}

void ContactModuleData::requestClearGroupChat(const std::string& groupId, std::function<void()> done) {
    // This is local work with no server request: only the messages go, while the group and its
    // members stay. It runs on a global queue to keep the deletion off the caller's thread, and
    // done is handed to the deletion, not called here.
    platform::dispatch::global().async([groupId, done = std::move(done)] {
        MessageDataForContacts::current()->deleteMessageWithSendType(kGroupChatSendType, kAnySubSendType, groupId,
                                                                     done);
    });
}

void ContactModuleData::requestUpdateGroup(const std::string& groupId, StartBlock start, ModelBlock<RootModel> success,
                                           FailureBlock failure) {
    request::send(groupCommand(kUpdateGroupCmd, true, {{"groupId", groupId}}), start,
                  request::fenced(RoleFence::current(),
                                  [groupId](const json& reply) -> std::optional<std::shared_ptr<RootModel>> {
                                      auto envelope = modelFromDictionary<RootModel>(reply);
                                      if (!envelope) return std::nullopt;
                                      // The deletion flag is tested before the stored group is
                                      // looked up, so a deleted group ends as a success even if
                                      // it's no longer in the table.
                                      if (NSDictionaryCategory::getBoolValueWithKey(reply, "isDel")) {
                                          // Deleted on the server: the group goes, its messages stay.
                                          GroupTable::sharedGroupTable()->deleteGroup(groupId);
                                          GroupPersonTable::sharedGroupPersonTable()->removeAllPersonFromGroup(groupId);
                                          updateCacheContacts();
                                          // This is a value that holds a null pointer, which is
                                          // not the same as std::nullopt: the request succeeds,
                                          // and the success block gets a null model as the sign of
                                          // deletion. It must test the pointer before using it.
                                          return std::shared_ptr<RootModel>();
                                      }
                                      auto stored = GroupTable::sharedGroupTable()->getGroupByGroupId(groupId);
                                      // The reply only refreshes a group that is already known.
                                      // Parent and type are not read from it, so an unknown group
                                      // can't be built here and the reply yields no value.
                                      if (!stored) return std::nullopt;
                                      // Starting from the stored row keeps the fields the reply
                                      // doesn't set, such as belong, type and jid; a fresh
                                      // GroupModel would write them back empty.
                                      GroupModel group = *stored;
                                      // Text fields are overwritten even when the reply lacks
                                      // them: without "thumb", replyText gives no value and the
                                      // stored picture is cleared. The server must therefore send
                                      // the full set each time.
                                      group.name = replyText(reply, "name");
                                      group.desc = replyText(reply, "desc");
                                      group.creater = NSDictionaryCategory::getLongLongValueWithKey(reply, "creater");
                                      group.createrType =
                                          NSDictionaryCategory::getLongLongValueWithKey(reply, "createrType");
                                      group.thumb = replyText(reply, "thumb");
                                      group.count = NSDictionaryCategory::getLongLongValueWithKey(reply, "count");
                                      GroupTable::sharedGroupTable()->insertGroup(group);
                                      updateCacheContacts();
                                      return envelope;
                                  }),
                  std::move(success), std::move(failure));
}

void ContactModuleData::requestGetGroupMembers(const std::string& groupId, StartBlock start,
                                               ListBlock<PersonModel> success, FailureBlock failure) {
    // The member list is passed on and not stored, so GroupPersonTable keeps what it had and the
    // parser goes without a role fence.
    request::send<PersonList>(
        groupCommand(kGroupMembersCmd, true, {{"groupId", groupId}}), start,
        [](const json& reply) -> std::optional<PersonList> {
            auto members = modelFromDictionary<GroupMembersModel>(reply);
            if (!members) return std::nullopt;
            return members->users;
        },
        std::move(success), std::move(failure));
}

void ContactModuleData::requestAddFriend(const std::shared_ptr<const AddFriendParams>& params, StartBlock start,
                                         ModelBlock<RootModel> success, FailureBlock failure) {
    auto sent = params ? params : std::make_shared<AddFriendParams>();
    request::send(groupCommand(kAddFriendCmd, true, sent->toDictionary()), start, envelopeThen([sent](const json&) {
                      // The person is found by id and type together, because the same table also
                      // holds public accounts, marked through the same setFollow with their own
                      // type.
                      PersonTable::sharedPersonTable()->setFollow(1, sent->fuserId, sent->fuserType);
                      updateCacheContacts();
                      return true;
                  }),
                  std::move(success), std::move(failure));
}

void ContactModuleData::sendMessageWithInvertUserIds(const std::string& inviteUserIds, StartBlock start,
                                                     ResultBlock<std::string> success, FailureBlock failure) {
    // The delivered string is empty whatever the reply says; the call of success itself is the
    // result. The ids are sent as one text, neither split nor checked, and the command isn't
    // gated.
    request::send<std::string>(
        groupCommand(kInviteBySmsCmd, false, {{"inviteUserIds", inviteUserIds}}), start,
        [](const json&) -> std::optional<std::string> { return std::string(); }, std::move(success),
        std::move(failure));
}

void ContactModuleData::requestCountStrangeSMS(StartBlock start, ModelBlock<StrangeSMSCountModel> success,
                                               FailureBlock failure) {
    // The count is delivered without being stored, and the command goes out ungated with no fields
    // of its own.
    request::send(groupCommand(kStrangeSmsCountCmd, false, json::object()), start,
                  request::envelope<StrangeSMSCountModel>(), std::move(success), std::move(failure));
}

}  // namespace quv
