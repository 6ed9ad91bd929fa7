#pragma once
// The data class of the contacts module (class operations only): the role's
// address book (its download, its tables and the contacts cache of the
// role), the local queries every feature asks, and the requests of the
// contacts module.
//
// The contacts cache is the current role's `cacheContacts`: the leaf groups
// of the group tree, depth first, each with its persons. A rebuild makes a
// new list and installs it through QuvGlobal::updateCurrentRole; an
// installed list is never changed, so a reader on any thread works on the
// whole old list or the whole new one. The plain cache queries hand out
// the cache's own group and person objects; the queries whose names end in
// NotIncludeSelf hand out copies.
//
// Requests report on the main thread; what a reply changes in the tables
// and the cache lands before the success block runs, and only in the role
// the request was sent for (a reply that comes after a change of role is
// dropped). Nothing here throws.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"

namespace quv {

class GroupInfo;
class GroupNRecentMsgModel;
class MultiSendGroupInfo;
class PersonModel;
class RootModel;
class ContactOnLineModel;
class CreateGroupParams;
class ModifyGroupParams;
class AddFriendParams;
class GroupIdNJidModel;
class StrangeSMSCountModel;
class ClassGroupInfoModel;
class ClassGroupMembersMobel;
class ClassGroupInviteCodeModel;
class ClassGroupInviteQRModel;
class ClassInfo4CodeModel;
class PublicAccountCategoryRow;
class PublicAccountListParams;
class PublicAccountRow;
class PublicAccountSearchRsltModel;
class CTDObbTimeModel;
class CTDRecordModel;

// What a person's call-back address answered: whether the call was placed
// ("resultState" 1) and the words of the answer ("resultMsg", when a text).
struct WdCallBackAnswer {
    bool placed = false;
    std::optional<std::string> message;
};

namespace notification {
// Object: int64_t 1 before a download, 3 after a success (or a filled
// cache), 2 after a failure.
constexpr const char* kUpdateContactSsuccessPopAlert = "cn.nerbo.quv.updateContactSsuccessPopAlert";
// Object: the reply envelope of a group change (std::shared_ptr<RootModel>).
constexpr const char* kUpdateContactsGroupInfo = "cn.nerbo.quv.updateContactsGroupInfo";
}  // namespace notification

class ContactModuleData : public BaseModuleData {
public:
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;
    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    // Groups by the id of their parent ("belong"), each list in source order.
    using BelongIndex = std::map<std::string, GroupList>;

    // The address-book download and the two status requests.
    static constexpr int64_t kGetContactCmd = 10021;
    static constexpr int64_t kPersonStatusCmd = 100222;
    static constexpr int64_t kRefreshContactCmd = 100224;
    // Discussion groups and friends (the member list and the friend share a number).
    static constexpr int64_t kCreateGroupCmd = 10022;
    static constexpr int64_t kModifyGroupCmd = 10023;
    static constexpr int64_t kQuitGroupCmd = 10024;
    static constexpr int64_t kUpdateGroupCmd = 10025;
    static constexpr int64_t kGroupMembersCmd = 10026;
    static constexpr int64_t kAddFriendCmd = 10026;
    static constexpr int64_t kInviteBySmsCmd = 100211;
    static constexpr int64_t kStrangeSmsCountCmd = 100212;
    // Class groups and invitations (the QR code goes to the system module).
    static constexpr int64_t kClassGroupInfoCmd = 100213;
    static constexpr int64_t kUpdateClassGroupInfoCmd = 100214;
    static constexpr int64_t kClassGroupMembersCmd = 100215;
    static constexpr int64_t kDeleteMemberCmd = 100216;
    static constexpr int64_t kInviteCodeCmd = 100217;
    static constexpr int64_t kInviteQRCmd = 100218;
    static constexpr int64_t kOpenInviteCmd = 100219;
    static constexpr int64_t kClassByCodeCmd = 100220;
    static constexpr int64_t kInviteUserCmd = 100221;
    static constexpr int64_t kFirstJoinClassGroupCmd = 100223;
    // A code lookup's state when the invitation of that type is closed.
    static constexpr int64_t kInvitationClosedState = 13;
    // The public-account directory (the list and the search share a number).
    static constexpr int64_t kPublicAccountCategoryCmd = 10027;
    static constexpr int64_t kPublicAccountListCmd = 10028;
    static constexpr int64_t kSearchPublicAccountCmd = 10028;
    static constexpr int64_t kFollowPublicAccountCmd = 10029;
    // Whether the call-back service is open for the user.
    static constexpr int64_t kCtdOpenedCmd = 100225;
    // Role-private flag: the role's contact tables are to be cleared.
    static constexpr const char* kMarkNeedClearKey = "cn.nerbo.quvkesmar.markNeedClearDBContacts";
    // The level function that may download the address book.
    static constexpr const char* kDownloadLevelFunction = "LevelFor_DeskMainViewController";
    // The status of a group type or group that has none stored.
    static constexpr uint64_t kNoStatus = UINT64_MAX;

    // ---- The group tree ----------------------------------------------------------

    // The groups indexed under the parent id, each given its own children
    // the same way ("0": the top level with the whole tree). A group id
    // "0" is never a group of the tree, and a group's children are looked
    // up once: a loop of parents or an id used twice ends there.
    static GroupList recursionGetGroupInfoWithPId(const std::string& parentId, const BelongIndex& groupDicForBelongKey);
    // Copies of the groups with copies of their children (one level) and
    // of their persons; list flags are not carried over.
    static GroupList copyGroups(const GroupList& groups);
    // Removes the first person that is the current role itself (same id and type).
    static void removeLoginUserFromGroup(const std::shared_ptr<GroupInfo>& group);
    // Appends the leaves under the groups, depth first (nothing for nil);
    // a group reached twice is listed once.
    static void getAllGroupInfosByRecursion(GroupList* result, const GroupList& groups);

    // ---- Queries on the cache (any thread) ------------------------------------------

    // The current role's cache list (empty without a role).
    static GroupList cacheContacts();
    static GroupList getAllClass();
    static GroupList getAllParent();
    static GroupList getAllTeacher();
    static GroupList getAllTeacherAndParent();
    // Class and discussion groups below the top level.
    static GroupList getAllGroups();
    // Discussion groups below the top level.
    static GroupList getAllCustomGroup();
    static GroupList getGroupByGroupType(int32_t groupType);
    static GroupList getAllParentNotIncludeSelf();
    static GroupList getAllTeacherNotIncludeSelf();
    static GroupList getAllTeacherAndParentNotIncludeSelf();
    // The copy of the class's parents' group (its group id is the class id)
    // without the signed-in user; empty when there is none.
    static GroupList getClassParentNotIncludeSelfWithClassId(const std::string& classId);

    // ---- Queries on the tables ------------------------------------------------------

    // The stored group of that id with its child groups and all its members.
    static std::shared_ptr<GroupInfo> getGroupInfoByGroupId(const std::string& groupId);
    static std::shared_ptr<GroupInfo> getGroupInfoByGroupId(const std::string& groupId, int32_t groupType,
                                                            bool withPerson);
    static std::shared_ptr<PersonModel> getContactInfoByContactId(int64_t contactId, int32_t personType);
    static std::shared_ptr<PersonModel> getContactInfoByContactId(const std::string& contactId, int32_t personType);
    // Nil for "ALL" (a message to everybody); the persons of a saved receiver group otherwise.
    static std::optional<PersonList> getPersonsByMultiSendGroupId(const std::string& multiSendGroupId);
    // getAllGroups() for "ALL"; the groups of a saved receiver group, with their members, otherwise.
    static GroupList getGroupsByMultiSendGroupId(const std::string& multiSendGroupId);
    static std::vector<std::shared_ptr<MultiSendGroupInfo>> getMultiSendGroup();
    // "我的班级群" with the class groups and "其他群" with the discussion
    // groups (each only when it has any); no members.
    static GroupList getLocalCustomerGroupWithoutPerson();
    // "讨论组" with the discussion groups, when there are any.
    static GroupList getLocalDiscussionGroupWithoutPerson();
    static std::vector<std::shared_ptr<GroupNRecentMsgModel>> getGroupNRecentChatByGroupType(int32_t groupType,
                                                                                             uint64_t sendType,
                                                                                             int64_t subSendType);
    // Keeps the group's members that use the messaging service.
    static void removeNotSmsUserWithGroupInfo(const std::shared_ptr<GroupInfo>& group);

    // ---- The download and the cache --------------------------------------------------

    // Downloads the address book of a type (1 the whole book, 2 the group
    // list) unless the type is 1, the cache is filled and `force` is NO.
    // Returns the cache list at once for type 1 (empty for other types).
    // Success receives the new cache list.
    static GroupList requestGetContact(uint64_t type, bool forcePullFromNet, StartBlock start,
                                       ListBlock<GroupInfo> success, FailureBlock failure);
    // The earlier road: returns the cache list; downloads (without "type")
    // only when `download` is YES.
    static GroupList requestGetContact(bool download, StartBlock start, ListBlock<GroupInfo> success,
                                       FailureBlock failure);
    // Whether an identical download of the type is queued or running.
    static bool isRequestGettingContact(uint64_t type);
    // Takes over an identical download of the type: its reply now reaches
    // these blocks (the start block is never called); NO when there is none.
    static bool bindingRequestGetContact(uint64_t type, StartBlock start, ListBlock<GroupInfo> success,
                                         FailureBlock failure);
    // Cancels every identical download of the type; one whose reply is
    // being handled already stores nothing.
    static void requestGetContactCancel(uint64_t type);
    // Stores a download reply of the type and rebuilds the cache; the new
    // cache list, or nullopt when the reply does not map.
    static std::optional<GroupList> handleRequestWithContact(uint64_t type, const nlohmann::json& reply);

    // Rebuilds the current role's cache from the tables.
    static void updateCacheContacts();
    // Builds a cache list from the groups (source order) and the persons
    // (their order in each group) and installs it.
    static void updateCacheContactsWithGroups(const GroupList& groups, const PersonList& persons);
    // Fills an empty cache from the tables, or else by a download.
    static void updateCacheContactsWhenEmptyWithIsShowPrompt(bool isShowPrompt, StartBlock success,
                                                             FailureBlock failure);
    static void updateCacheContactsWhenEmpty() { updateCacheContactsWhenEmptyWithIsShowPrompt(true, nullptr, nullptr); }
    // Empties the current role's cache and its "groups", "persons" and
    // "groupPerson" tables ("disableGroup" stays).
    static void clearDBContacts();

    // The daily refresh hook of every role switch; nothing in this version.
    static void autoRefreshContactByEveryDay() {}
    // Marks the contact tables of every role of the signed-in user for
    // clearing (nothing when nobody is signed in).
    static void markAllRolesNeedClearDBContacts();
    static bool isMarkNeedClearDBContactsOnCurrentRole();
    static void markNoNeedClearDBContactsOnCurrentRole();
    // The session's teacherHaveClasses: YES, then for a signed-in teacher
    // whether the cache holds a class group.
    static void setTearcherHaveClasses();

    // Command 100222: the members' sign-in states of a group.
    static void refreshPersonStatusByGroupId(const std::optional<std::string>& groupId, StartBlock start,
                                             ListBlock<ContactOnLineModel> success, FailureBlock failure);
    // Command 100224 with the common parameters only.
    static void requestRefreshContact(StartBlock start, ModelBlock<RootModel> success, FailureBlock failure);
    // The stored status of a group type or of a group; kNoStatus when none.
    static uint64_t getGroupStatusByGroupType(int32_t groupType);
    static uint64_t getGroupStatusByGroupId(const std::string& groupId, int32_t groupType);

    // ---- Discussion groups and friends -------------------------------------------------
    //
    // The request's own fields go before the common parameters. A success
    // is mirrored into the tables and the cache before the success block.

    // Creates a discussion group of the chosen members and the creator.
    static void requestCreateGroup(const std::shared_ptr<const CreateGroupParams>& params, StartBlock start,
                                   ModelBlock<GroupIdNJidModel> success, FailureBlock failure);
    // Renames a group and changes its members; announces the change with
    // kUpdateContactsGroupInfo after the success block.
    static void requestModifyGroup(const std::shared_ptr<const ModifyGroupParams>& params, StartBlock start,
                                   ModelBlock<RootModel> success, FailureBlock failure);
    // Leaves (or, for the creator, dismisses) a group: its row, members and conversation go.
    static void requestQuitGroup(const std::string& groupId, StartBlock start, ModelBlock<RootModel> success,
                                 FailureBlock failure);
    // Clears a group's chat history: its stored messages, their attachments
    // and its conversation row go, off the main thread; then, on the main
    // thread, the message data announces the deletion and `done` runs.
    static void requestClearGroupChat(const std::string& groupId, std::function<void()> done);
    // Refreshes one stored group; success receives nullptr when the server deleted it.
    static void requestUpdateGroup(const std::string& groupId, StartBlock start, ModelBlock<RootModel> success,
                                   FailureBlock failure);
    // The group's members as the server knows them (nothing stored).
    static void requestGetGroupMembers(const std::string& groupId, StartBlock start, ListBlock<PersonModel> success,
                                       FailureBlock failure);
    static void requestAddFriend(const std::shared_ptr<const AddFriendParams>& params, StartBlock start,
                                 ModelBlock<RootModel> success, FailureBlock failure);
    // Invites persons by SMS (no gate); success receives an empty text.
    static void sendMessageWithInvertUserIds(const std::string& inviteUserIds, StartBlock start,
                                             ResultBlock<std::string> success, FailureBlock failure);
    // Counts the SMS from strangers (no gate).
    static void requestCountStrangeSMS(StartBlock start, ModelBlock<StrangeSMSCountModel> success,
                                       FailureBlock failure);

    // ---- Class groups and invitations ---------------------------------------------------
    //
    // The common parameters go first and the request's own keys after them:
    // a class id replaces the role's, and a missing one leaves the role's.
    // A class id that reads as a whole decimal integer is sent as that
    // number, any other text as it is.

    // A class group's information; a picture in it is written into the stored class group.
    static void requestClassGroupInfoByClassId(const std::optional<std::string>& classId, StartBlock start,
                                               ModelBlock<ClassGroupInfoModel> success, FailureBlock failure);
    static void requestUpdateClassGroupInfoByClassId(const std::optional<std::string>& classId,
                                                     const std::optional<std::string>& introContent, StartBlock start,
                                                     ModelBlock<RootModel> success, FailureBlock failure);
    static void requestClassGroupMembersClassId(const std::optional<std::string>& classId, StartBlock start,
                                                ModelBlock<ClassGroupMembersMobel> success, FailureBlock failure);
    static void requestDeleteMemberBy(const std::optional<std::string>& classId, int64_t memberId, StartBlock start,
                                      ModelBlock<RootModel> success, FailureBlock failure);
    static void requestClassGroupInviteCodeByClassId(const std::optional<std::string>& classId, StartBlock start,
                                                     ModelBlock<ClassGroupInviteCodeModel> success,
                                                     FailureBlock failure);
    static void requestClassGroupInviteQRByClassId(const std::optional<std::string>& classId, StartBlock start,
                                                   ModelBlock<ClassGroupInviteQRModel> success, FailureBlock failure);
    // Opens (1) or closes (0) the invitation of a type (1 the QR code, 2 the class code).
    static void requestOpenClassGroupInvite(bool isOpen, const std::optional<std::string>& classId, uint64_t type,
                                            StartBlock start, ModelBlock<RootModel> success, FailureBlock failure);
    // The class of a code (type 1 scanned, 2 typed); a closed invitation fails with 13.
    static void requestClassInfoByClassCode(const std::optional<std::string>& classCode, uint64_t type,
                                            StartBlock start, ModelBlock<ClassInfo4CodeModel> success,
                                            FailureBlock failure);
    static void requestInviteUserJoinClassByUserId(int64_t userId, StartBlock start, ModelBlock<RootModel> success,
                                                   FailureBlock failure);
    static void requestFirstJoinClassGroup(StartBlock start, ModelBlock<RootModel> success, FailureBlock failure);

    // ---- The public-account directory ----------------------------------------------------
    //
    // The request's own fields go before the common parameters. The local
    // block receives the stored rows at once, on the calling thread.

    // The categories: stored ones first, then the server's (which replace them).
    static void requestPublicAccountCategory(StartBlock start, ListBlock<PublicAccountCategoryRow> localSuccess,
                                             ListBlock<PublicAccountCategoryRow> success, FailureBlock failure);
    // The accounts of a category: stored ones first, then the stored ones
    // after the server's changes were merged in.
    static void requestPublicAccountList(const std::shared_ptr<const PublicAccountListParams>& params, StartBlock start,
                                         ListBlock<PublicAccountRow> localSuccess, ListBlock<PublicAccountRow> success,
                                         FailureBlock failure);
    static void requestSearchPublicAccount(const std::string& keyword, StartBlock start,
                                           ModelBlock<PublicAccountSearchRsltModel> success, FailureBlock failure);
    // Follows (or unfollows) an account; its person (type 22) follows suit.
    static void requestFollowPublicAccount(int64_t accountId, bool isFollow, StartBlock start,
                                           ModelBlock<RootModel> success, FailureBlock failure);

    // ---- The call-back service --------------------------------------------------------------
    //
    // The message data offers the first four under the same names
    // (MsgModuleData); they go to the message module.

    // Places a free call-back from the inviting phone to the targets; success receives true.
    static void requestKmCTD(const std::string& phone, const PersonList& targets, StartBlock start,
                             ResultBlock<bool> success, FailureBlock failure);
    // The free minutes left this month.
    static void requestCtdOddTimeWithSuccess(ModelBlock<CTDObbTimeModel> success, FailureBlock failure);
    // The past call-back calls; the stored records become exactly this list.
    static void requestCtdRecordList(StartBlock start, ListBlock<CTDRecordModel> success, FailureBlock failure);
    static std::vector<std::shared_ptr<CTDRecordModel>> localCtdRecordList();
    // Whether the service is open: the integer value of the reply's
    // "isOpenedCtd" is 1 (no gate); a reply without it, or with null, fails.
    static void requestIsCtdOpenned(StartBlock start, ResultBlock<bool> success, FailureBlock failure);

    // The Wd call-back: a direct POST, not through the request road, to a
    // person's call-back address: no body, a JSON request, 30 seconds, and a
    // JSON reply only of the types "text/plain", "text/html" or "text/txt".
    // Only an address on one of the deployment's own servers (TrustedOrigins:
    // scheme, host and port) is ever sent to; any other address, like a
    // refused reply type, a transport failure or a reply that is no JSON
    // object, ends in `failure` without anything sent or read. Both blocks
    // run on the main thread.
    static void requestWdCTD(const std::string& ctdUrl, ResultBlock<WdCallBackAnswer> answer,
                             std::function<void()> failure);
};

}  // namespace quv
