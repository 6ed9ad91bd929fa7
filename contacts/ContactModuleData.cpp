// The address book's tree, its download and the contacts cache of the role.
#include "contacts/ContactModuleData.h"

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "contacts/ContactModels.h"
#include "contacts/ContactTables.h"
#include "contacts/MessageDataForContacts.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/UserModel.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/UserLevelHelper.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "session/UserModuleData.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

using nlohmann::json;

namespace {

std::shared_ptr<platform::NotificationCenter> center() {
    return platform::NotificationCenter::defaultCenter();
}

// The parameters of a download of the type ("type" first, then "cmd" and
// the common parameters of the current role).
json downloadParams(uint64_t type) {
    json params = {{"type", type}};
    NetworkHelper::insertUserInfoToDictionary(params, ContactModuleData::kGetContactCmd);
    return params;
}

// ---- Cancel marks ----
//
// The road stops a cancelled download only until it handed its bytes on;
// a reply already being handled checks the mark of its own download.

struct DownloadMark {
    std::atomic<bool> cancelled{false};
};

class DownloadMarks {
public:
    static DownloadMarks& shared() {
        static DownloadMarks marks;
        return marks;
    }
    std::shared_ptr<DownloadMark> add(const json& params) {
        auto mark = std::make_shared<DownloadMark>();
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(marks_, [](const auto& entry) { return entry.second.expired(); });
        marks_.emplace(params.dump(), mark);
        return mark;
    }
    void cancel(const json& params) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto [first, last] = marks_.equal_range(params.dump());
        for (auto it = first; it != last; ++it) {
            if (auto mark = it->second.lock()) mark->cancelled = true;
        }
        marks_.erase(first, last);
    }

private:
    std::mutex mutex_;
    std::multimap<std::string, std::weak_ptr<DownloadMark>> marks_;
};

// Holds the session's contacts lock for a scope.
class ContactWrite {
public:
    ContactWrite() : global_(QuvGlobal::sharedQuvGlobal()) { global_->beginContactWrite(); }
    ~ContactWrite() { global_->endContactWrite(); }
    ContactWrite(const ContactWrite&) = delete;
    ContactWrite& operator=(const ContactWrite&) = delete;

private:
    std::shared_ptr<QuvGlobal> global_;
};

// Whether a download's outcome still belongs to its caller: neither
// cancelled nor overtaken by a change of role.
bool stillWanted(const std::shared_ptr<DownloadMark>& mark, const RoleFence& fence) {
    return !(mark && mark->cancelled) && fence.isCurrent();
}

void installCache(ContactModuleData::GroupList list) {
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&list](RoleModel& role) { role.cacheContacts = std::move(list); });
}

// Rebuilds the cache from the tables; the caller holds the contacts lock.
void rebuildFromTables() {
    auto groups = GroupTable::sharedGroupTable()->getAllGroup();
    auto persons = PersonTable::sharedPersonTable()->allPersons();
    ContactModuleData::updateCacheContactsWithGroups(groups, persons);
}

// Stores a mapped download reply of the type and rebuilds the cache; the
// caller holds the contacts lock.
void storeDownload(uint64_t type, const ContactModel& book) {
    auto imp = DBHelper::sharedDBHelper()->imp();
    std::vector<std::shared_ptr<GroupModel>> groups(book.groups.begin(), book.groups.end());
    if (type == 1) {
        // The four tables in one transaction: one commit instead of eight.
        // A book downloaded again is mostly what is stored: only the rows
        // that differ are written.
        const auto replaceTables = [&] {
            PersonTable::sharedPersonTable()->replacePersons(book.contacts, *imp);
            GroupPersonTable::sharedGroupPersonTable()->replacePersons(book.contacts, *imp);
            GroupTable::sharedGroupTable()->replaceGroups(groups, *imp);
            DisableGroupTable::sharedDisableGroupTable()->replaceGroupStatus(book.disableGroups, *imp);
        };
        bool replaced = false;
        if (auto queue = imp->dbQueue()) {
            queue->inExclusiveTransaction([&](sql::Database* db, bool&) {
                if (!db) return;
                replaceTables();
                replaced = true;
            });
        }
        if (!replaced) replaceTables();
        // Changed pictures load again.
        std::vector<std::string> pictures;
        for (const auto& person : book.contacts) {
            if (person->avatar) pictures.push_back(*person->avatar);
            if (person->avatarThumb) pictures.push_back(*person->avatarThumb);
        }
        if (!pictures.empty()) {
            platform::dispatch::global().async([pictures = std::move(pictures)] {
                for (const auto& url : pictures) BaseModuleData::removeSDImgCacheWithUrl(url);
            });
        }
        auto persons = book.contacts;
        sortPersonsByName(persons);
        ContactModuleData::GroupList infos;
        infos.reserve(groups.size());
        for (const auto& group : groups) infos.push_back(GroupInfo::fromGroup(*group));
        ContactModuleData::updateCacheContactsWithGroups(infos, persons);
        return;
    }
    GroupTable::sharedGroupTable()->deleteGroupInGroupType(
        {groupType::kClass, groupType::kDiscussion, groupType::kChat}, *imp);
    GroupTable::sharedGroupTable()->insertGroups(groups, *imp);
    DisableGroupTable::sharedDisableGroupTable()->cleanTableImp(*imp);
    DisableGroupTable::sharedDisableGroupTable()->insertGroupStatus(book.disableGroups, *imp);
    rebuildFromTables();
}

// The reply handling of a download: stores the reply under the contacts
// lock unless the download was cancelled meanwhile; the new cache list.
std::optional<ContactModuleData::GroupList> handleDownload(uint64_t type, const json& reply,
                                                           const std::shared_ptr<DownloadMark>& mark) {
    auto book = modelFromDictionary<ContactModel>(reply);
    if (!book) return std::nullopt;
    {
        ContactWrite write;
        if (mark && mark->cancelled) return std::nullopt;
        storeDownload(type, *book);
    }
    return ContactModuleData::cacheContacts();
}

using ListParser = ReplyParser<ContactModuleData::GroupList>;

// The download's reply handling, fenced to the role it was sent for: a
// list with at least one group, or not understood.
ListParser downloadParser(uint64_t type, std::shared_ptr<DownloadMark> mark, bool marksBlockedRead) {
    return request::fenced(RoleFence::current(), [type, mark, marksBlockedRead](const json& reply) {
        auto list = handleDownload(type, reply, mark);
        if (!list || list->empty()) return std::optional<ContactModuleData::GroupList>();
        if (marksBlockedRead) MessageDataForContacts::current()->markBlockGroupsMessageToReaded();
        return list;
    });
}

void postContactsData(int64_t state) {
    center()->post(notification::kUpdateContactsData, state);
}

// The prompt of a download that fills an empty address book: it belongs to
// the download, not to a screen.
ProgressHudSlot& fillingPrompts() {
    static auto* prompts = new ProgressHudSlot();
    return *prompts;
}

}  // namespace

// ---- The group tree ----------------------------------------------------------

namespace {

ContactModuleData::GroupList childrenOf(const std::string& parentId, const ContactModuleData::BelongIndex& index,
                                        std::unordered_set<std::string>& expanded) {
    ContactModuleData::GroupList result;
    auto found = index.find(parentId);
    if (found == index.end()) return result;
    expanded.insert(parentId);
    for (const auto& group : found->second) {
        if (!group || group->groupId == groupType::kTopBelong) continue;
        // An id whose children were looked up already (a loop, or the same
        // id under a second type) gets none of its own.
        if (expanded.count(group->groupId)) {
            group->childGroups.clear();
        } else {
            group->childGroups = childrenOf(group->groupId, index, expanded);
        }
        result.push_back(group);
    }
    return result;
}

void collectLeaves(ContactModuleData::GroupList& result, const ContactModuleData::GroupList& groups,
                   std::unordered_set<const GroupInfo*>& seen) {
    for (const auto& group : groups) {
        if (!group || !seen.insert(group.get()).second) continue;
        if (!group->childGroups.empty()) {
            collectLeaves(result, group->childGroups, seen);
        } else {
            result.push_back(group);
        }
    }
}

}  // namespace

ContactModuleData::GroupList ContactModuleData::recursionGetGroupInfoWithPId(const std::string& parentId,
                                                                             const BelongIndex& groupDicForBelongKey) {
    std::unordered_set<std::string> expanded;
    return childrenOf(parentId, groupDicForBelongKey, expanded);
}

void ContactModuleData::getAllGroupInfosByRecursion(GroupList* result, const GroupList& groups) {
    if (!result) return;
    std::unordered_set<const GroupInfo*> seen;
    collectLeaves(*result, groups, seen);
}

ContactModuleData::GroupList ContactModuleData::copyGroups(const GroupList& groups) {
    GroupList copies;
    copies.reserve(groups.size());
    for (const auto& group : groups) {
        if (!group) continue;
        auto copy = group->copy();
        for (const auto& child : group->childGroups) {
            if (child) copy->childGroups.push_back(child->copy());
        }
        for (const auto& person : group->persons) {
            if (person) copy->persons.push_back(person->copy());
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

void ContactModuleData::removeLoginUserFromGroup(const std::shared_ptr<GroupInfo>& group) {
    if (!group || group->persons.empty()) return;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return;
    auto& persons = group->persons;
    for (auto it = persons.begin(); it != persons.end(); ++it) {
        if (*it && role->isSelfWithRoleId((*it)->personId, (*it)->type)) {
            persons.erase(it);
            return;
        }
    }
}

// ---- The cache ---------------------------------------------------------------

ContactModuleData::GroupList ContactModuleData::cacheContacts() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? role->cacheContacts : GroupList();
}

void ContactModuleData::updateCacheContactsWithGroups(const GroupList& groups, const PersonList& persons) {
    BelongIndex byBelong;
    std::unordered_map<std::string, std::shared_ptr<GroupInfo>> byId;
    for (const auto& group : groups) {
        if (!group) continue;
        auto info = GroupInfo::fromGroup(*group);
        byBelong[info->belong].push_back(info);
        byId[info->groupId] = info;
    }
    for (const auto& person : persons) {
        if (!person || !person->groupIds) continue;
        for (const auto& groupId : splitGroupIds(*person->groupIds)) {
            auto found = byId.find(groupId);
            if (found != byId.end()) found->second->persons.push_back(person);
        }
    }
    GroupList list;
    getAllGroupInfosByRecursion(&list, recursionGetGroupInfoWithPId(groupType::kTopBelong, byBelong));
    installCache(std::move(list));
}

void ContactModuleData::updateCacheContacts() {
    ContactWrite write;
    rebuildFromTables();
}

void ContactModuleData::clearDBContacts() {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->getIsLogin()) return;
    ContactWrite write;
    installCache({});
    GroupTable::sharedGroupTable()->cleanTable();
    PersonTable::sharedPersonTable()->cleanTable();
    GroupPersonTable::sharedGroupPersonTable()->cleanTable();
}

void ContactModuleData::updateCacheContactsWhenEmptyWithIsShowPrompt(bool isShowPrompt, StartBlock success,
                                                                     FailureBlock failure) {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    if (!role || role->isFreeUser || !role->cacheContacts.empty()) {
        if (global->getIsLogin() && role && !role->cacheContacts.empty()) {
            center()->postOnMain(notification::kUpdateContactsData, int64_t{3});
        }
        if (success) success();
        return;
    }
    updateCacheContacts();
    if (!cacheContacts().empty()) {
        setTearcherHaveClasses();
        NSObjectTzPerformBlockAfterDelay::performBlock(
            [] { center()->postOnMain(notification::kUpdateContactsData, int64_t{3}); }, 0.5);
        if (success) success();
        return;
    }
    if (!UserLevelHelper::haveLevelToDoWithFunctionName(kDownloadLevelFunction) || isRequestGettingContact(1)) return;
    if (isShowPrompt) fillingPrompts().showProgressHud(std::string("正在同步通讯录数据..."), true, false);
    requestGetContact(
        1, true, nullptr,
        [success](const GroupList&) {
            fillingPrompts().hideProgressHud();
            setTearcherHaveClasses();
            if (success) success();
        },
        [failure](const std::string& text, int64_t code) {
            fillingPrompts().showProgressHudWithFailText(text, code);

            if (failure) failure(text, code);
        });
}

// ---- The download ------------------------------------------------------------

ContactModuleData::GroupList ContactModuleData::requestGetContact(uint64_t type, bool forcePullFromNet,
                                                                  StartBlock start, ListBlock<GroupInfo> success,
                                                                  FailureBlock failure) {
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return {};
    }
    if (!UserLevelHelper::haveLevelToDoWithFunctionName(kDownloadLevelFunction)) return {};
    GroupList cache = cacheContacts();
    bool download = cache.empty() || type != 1 || forcePullFromNet;
    if (download) {
        if (start) start();
        postContactsData(1);
        json params = downloadParams(type);
        auto mark = DownloadMarks::shared().add(params);
        RoleFence fence = RoleFence::current();
        request::stream<GroupList>(
            DataConfig::GET_CONTACTS_MODULE(), params, downloadParser(type, mark, true),
            [mark, fence, success](const GroupList& list) {
                if (!stillWanted(mark, fence)) return;
                postContactsData(3);
                center()->post(notification::kUpdateContactSsuccessPopAlert, int64_t{3});
                if (success) success(list);
            },
            [mark, fence, failure](const std::string& text, int64_t code) {
                if (!stillWanted(mark, fence)) return;
                postContactsData(2);
                center()->post(notification::kUpdateContactSsuccessPopAlert, int64_t{2});
                if (failure) failure(text, code);
            });
    }
    return type == 1 ? cache : GroupList();
}

ContactModuleData::GroupList ContactModuleData::requestGetContact(bool download, StartBlock start,
                                                                  ListBlock<GroupInfo> success, FailureBlock failure) {
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return {};
    }
    GroupList cache = cacheContacts();
    if (!download) return cache;
    if (start) start();
    json params = json::object();
    NetworkHelper::insertUserInfoToDictionary(params, kGetContactCmd);
    request::stream<GroupList>(DataConfig::GET_CONTACTS_MODULE(), params,
                               request::fenced(RoleFence::current(),
                                               [](const json& reply) -> std::optional<GroupList> {
                                                   auto book = modelFromDictionary<ContactModel>(reply);
                                                   if (!book) return std::nullopt;
                                                   ContactWrite write;
                                                   GroupTable::sharedGroupTable()->cleanTable();
                                                   PersonTable::sharedPersonTable()->cleanTable();
                                                   GroupPersonTable::sharedGroupPersonTable()->cleanTable();
                                                   for (const auto& person : book->contacts) {
                                                       PersonTable::sharedPersonTable()->inserPerson(*person);
                                                       if (!person->groupIds) continue;
                                                       for (const auto& groupId : splitGroupIds(*person->groupIds)) {
                                                           GroupPersonTable::sharedGroupPersonTable()->insertPerson(
                                                               person->personId, person->type, groupId);
                                                       }
                                                   }
                                                   for (const auto& group : book->groups)
                                                       GroupTable::sharedGroupTable()->insertGroup(*group);
                                                   rebuildFromTables();
                                                   return cacheContacts();
                                               }),
                               std::move(success), std::move(failure));
    return cache;
}

bool ContactModuleData::isRequestGettingContact(uint64_t type) {
    return NetworkHelper::hasRequestForStream(DataConfig::GET_CONTACTS_MODULE(), downloadParams(type));
}

bool ContactModuleData::bindingRequestGetContact(uint64_t type, StartBlock, ListBlock<GroupInfo> success,
                                                 FailureBlock failure) {
    json params = downloadParams(type);
    auto mark = DownloadMarks::shared().add(params);
    RoleFence fence = RoleFence::current();
    return NetworkHelper::bindingRequestForStream(
        DataConfig::GET_CONTACTS_MODULE(), params, request::handleOf<GroupList>(downloadParser(type, mark, false)),
        request::deliver<GroupList>([mark, fence, success](const GroupList& list) {
            if (!stillWanted(mark, fence)) return;
            postContactsData(3);
            if (success) success(list);
        }),
        [mark, fence, failure](const std::string& text, int64_t code) {
            if (!stillWanted(mark, fence)) return;
            postContactsData(2);
            if (failure) failure(text, code);
        });
}

void ContactModuleData::requestGetContactCancel(uint64_t type) {
    json params = downloadParams(type);
    DownloadMarks::shared().cancel(params);
    NetworkHelper::requestCancelForStream(DataConfig::GET_CONTACTS_MODULE(), params);
}

std::optional<ContactModuleData::GroupList> ContactModuleData::handleRequestWithContact(uint64_t type,
                                                                                        const json& reply) {
    return handleDownload(type, reply, nullptr);
}

// ---- Clear marks and flags ------------------------------------------------------

void ContactModuleData::markAllRolesNeedClearDBContacts() {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->getIsLogin()) return;
    auto user = global->userModel();
    if (!user) return;
    auto defaults = platform::UserDefaults::standard();
    for (const auto& role : user->roles) {
        if (!role) continue;
        defaults->setBool(true, DataDefault::getRoleKeyWithRole(role.get(), kMarkNeedClearKey, true));
    }
    defaults->synchronize();
}

bool ContactModuleData::isMarkNeedClearDBContactsOnCurrentRole() {
    return DataDefault::boolForKey(kMarkNeedClearKey, true);
}

void ContactModuleData::markNoNeedClearDBContactsOnCurrentRole() {
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin()) return;
    DataDefault::setBool(false, kMarkNeedClearKey, true);
}

void ContactModuleData::setTearcherHaveClasses() {
    auto global = QuvGlobal::sharedQuvGlobal();
    global->setTeacherHaveClasses(true);
    if (global->getIsLogin() && global->isTeacher()) global->setTeacherHaveClasses(!getAllClass().empty());
}

// ---- Status requests and lookups ----------------------------------------------------

void ContactModuleData::refreshPersonStatusByGroupId(const std::optional<std::string>& groupId, StartBlock start,
                                                     ListBlock<ContactOnLineModel> success, FailureBlock failure) {
    json after = json::object();
    if (groupId) after["groupId"] = *groupId;
    request::send({.module = DataConfig::GET_CONTACTS_MODULE(), .cmd = kPersonStatusCmd, .after = after}, start,
                  request::listOf<ContactOnLineModel>(), std::move(success), std::move(failure));
}

void ContactModuleData::requestRefreshContact(StartBlock start, ModelBlock<RootModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_CONTACTS_MODULE(), .cmd = kRefreshContactCmd}, start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

uint64_t ContactModuleData::getGroupStatusByGroupType(int32_t groupType) {
    auto status = DisableGroupTable::sharedDisableGroupTable()->getGroupStatusByType(groupType);
    return status ? status->status : kNoStatus;
}

uint64_t ContactModuleData::getGroupStatusByGroupId(const std::string& groupId, int32_t groupType) {
    auto group = getGroupInfoByGroupId(groupId, groupType, false);
    return group ? group->status : kNoStatus;
}

}  // namespace quv
