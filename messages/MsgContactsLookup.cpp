/*
 * Answers the message screens' questions about persons and groups from the contact tables and the
 * contact cache, behind an interface whose implementation can be swapped at run time. Callers ask
 * current() for the lookup: an installed one wins, else a single shared address-book one serves.
 * Single-item calls go straight to the tables, while the list calls build on them and drop what
 * isn't found.
 */
#include "messages/MsgContactsLookup.h"

#include <algorithm>
#include <mutex>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactTables.h"
#include "data/DBHelper.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace {

// The lookup over the address book: its tables and its cache.
class AddressBookLookup final : public MsgContactsLookup {
public:
    std::shared_ptr<PersonModel> personById(int64_t personId, int32_t personType) override {
        return PersonTable::sharedPersonTable()->getPersonModelById(personId, personType);
    }
    std::shared_ptr<GroupInfo> groupById(const std::string& groupId, int32_t groupType) override {
        return GroupTable::sharedGroupTable()->getGroupByGroupId(groupId, groupType);
    }
    PersonList personsByIds(const std::vector<std::pair<int64_t, int32_t>>& idsAndTypes) override {
        PersonList persons;
        for (const auto& [id, type] : idsAndTypes) {
            if (auto person = personById(id, type)) persons.push_back(std::move(person));
        }
        // Stable, so persons whose names compare equal keep the order of the ids; a missing name
        // compares as an empty one.
        std::stable_sort(persons.begin(), persons.end(), [](const auto& a, const auto& b) {
            return NSStringPinyin::pinyinCompareTo(a->name.value_or(""), b->name.value_or("")) < 0;
        });
        return persons;
    }
    // Unlike the persons, groups stay in the order of the ids, and a repeated id gives a repeated
    // entry.
    GroupList groupsByIds(const std::vector<std::string>& groupIds) override {
        GroupList groups;
        for (const auto& id : groupIds) {
            if (auto group = GroupTable::sharedGroupTable()->getGroupByGroupId(id)) groups.push_back(std::move(group));
        }
        return groups;
    }
    GroupList teacherAndParentGroups() override { return ContactModuleData::getAllTeacherAndParent(); }
    bool isGroupTypeBlocked(int32_t groupType) override {
        return ContactModuleData::getGroupStatusByGroupType(groupType) == 1;
    }
    bool storeGroupBelowTop(const GroupModel& group) override { return storeGroupsBelowTop({group}); }
    bool storeGroupsBelowTop(const std::vector<GroupModel>& groups) override {
        auto table = GroupTable::sharedGroupTable();
        const auto tops = table->getTopGroup();
        bool saved = true;
        // One transaction for all of them, and one rebuild of the cache.
        auto imp = DBHelper::sharedDBHelper()->imp();
        bool kept = imp->dbQueue() && imp->dbQueue()->inExclusiveTransaction([&](sql::Database* db, bool&) {
            if (!db) return;
            for (const auto& group : groups) {
                GroupModel stored = group;
                // The group goes below the top group of its own type; with no such top it keeps
                // the belong it came with.
                for (const auto& top : tops) {
                    if (top->type == group.type) stored.belong = top->groupId;
                }
                // The insert stands left of && so that one failure doesn't skip the groups after
                // it: results true, false, true still make three inserts and give false.
                saved = table->insertGroup(stored) && saved;
            }
        });
        ContactModuleData::updateCacheContacts();
        return kept && saved;
    }
    void forceDownloadAddressBook(uint64_t type) override {
        ContactModuleData::requestGetContact(type, true, nullptr, nullptr, nullptr);
    }
};

struct InstalledLookup {
    std::mutex mutex;
    std::shared_ptr<MsgContactsLookup> lookup;
};

InstalledLookup& installedLookup() {
    static InstalledLookup slot;
    return slot;
}

}  // namespace

// Fallback that stores one group at a time; an empty list counts as saved.
bool MsgContactsLookup::storeGroupsBelowTop(const std::vector<GroupModel>& groups) {
    bool saved = true;
    for (const auto& group : groups) saved = storeGroupBelowTop(group) && saved;
    return saved;
}

std::shared_ptr<MsgContactsLookup> MsgContactsLookup::current() {
    static const auto addressBook = std::make_shared<AddressBookLookup>();
    auto& slot = installedLookup();
    std::lock_guard<std::mutex> lock(slot.mutex);
    // The caller gets its own shared reference, so a lookup replaced meanwhile lives on until the
    // caller lets go.
    return slot.lookup ? slot.lookup : addressBook;
}

// Returns the lookup installed before, null if none, so a caller can put it back later; installing
// null brings the address book back.
std::shared_ptr<MsgContactsLookup> MsgContactsLookup::install(std::shared_ptr<MsgContactsLookup> lookup) {
    auto& slot = installedLookup();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return std::exchange(slot.lookup, std::move(lookup));
}

}  // namespace quv
