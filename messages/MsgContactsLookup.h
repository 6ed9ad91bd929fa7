#pragma once
// Everything the message data asks of the address book, as one narrow
// interface. The installed implementation reads the contact tables and the
// contacts cache; tests install an in-memory double and put the previous
// one back afterwards. Thread-safe to install and to call.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quv {

class GroupInfo;
class GroupModel;
class PersonModel;

class MsgContactsLookup {
public:
    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;

    virtual ~MsgContactsLookup() = default;

    // The installed lookup (the one over the address book unless a test
    // installed another).
    static std::shared_ptr<MsgContactsLookup> current();
    // Installs a lookup (nullptr puts the address book's back); returns the previous one.
    static std::shared_ptr<MsgContactsLookup> install(std::shared_ptr<MsgContactsLookup> lookup);

    // The stored person of that id and type, or nullptr.
    virtual std::shared_ptr<PersonModel> personById(int64_t personId, int32_t personType) = 0;
    // The stored group of that id and type, without members, or nullptr.
    virtual std::shared_ptr<GroupInfo> groupById(const std::string& groupId, int32_t groupType) = 0;
    // The stored persons of those ids and types, in pinyin order of name.
    virtual PersonList personsByIds(const std::vector<std::pair<int64_t, int32_t>>& idsAndTypes) = 0;
    // The stored groups of those ids (any type), without members, in the order of the ids.
    virtual GroupList groupsByIds(const std::vector<std::string>& groupIds) = 0;
    // The role's teacher and parent groups.
    virtual GroupList teacherAndParentGroups() = 0;
    // Whether the messages of a group type are blocked.
    virtual bool isGroupTypeBlocked(int32_t groupType) = 0;
    // Stores a group below the top group and rebuilds the contacts cache.
    virtual bool storeGroupBelowTop(const GroupModel& group) = 0;
    // The same for several groups, with one rebuild of the cache (by
    // default, one storeGroupBelowTop each).
    virtual bool storeGroupsBelowTop(const std::vector<GroupModel>& groups);
    // Downloads the address book of a type, even when the cache is filled.
    virtual void forceDownloadAddressBook(uint64_t type) = 0;
};

}  // namespace quv
