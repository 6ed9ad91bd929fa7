#pragma once
// The data class of the contacts module, so far only what the session's
// role switch and sign-out use of it. The address-book download, its tables
// and the contacts cache of the role come with the contacts feature; until
// then the cache is never filled (requestGetContact and updateCacheContacts
// leave it as it is).
#include <cstdint>

#include "data/BaseModuleData.h"

namespace quv {

class Model;

class ContactModuleData : public BaseModuleData {
public:
    // The address-book download and its cancellation.
    static constexpr int64_t kGetContactCmd = 10021;
    // Role-private flag: the role's contact tables are to be cleared.
    static constexpr const char* kMarkNeedClearKey = "cn.nerbo.quvkesmar.markNeedClearDBContacts";

    // Cancels the address-book download of that type (command 10021 with
    // "type" and the common parameters) on the road's download queue.
    static void requestGetContactCancel(uint64_t type);
    // The daily refresh hook of every role switch; nothing in this version.
    static void autoRefreshContactByEveryDay() {}

    // Marks the contact tables of every role of the signed-in user for
    // clearing (nothing when nobody is signed in).
    static void markAllRolesNeedClearDBContacts();
    static bool isMarkNeedClearDBContactsOnCurrentRole();
    static void markNoNeedClearDBContactsOnCurrentRole();
    // Empties the current role's contacts cache and contact tables.
    static void clearDBContacts();
    // Rebuilds the current role's contacts cache from the contact tables.
    static void updateCacheContacts();
    // The session's teacherHaveClasses: YES, then for a signed-in teacher
    // whether the contacts hold a class.
    static void setTearcherHaveClasses();
    // Downloads the address book of that type (see the header comment);
    // success receives the role's new contacts cache.
    static void requestGetContact(uint64_t type, bool forcePullFromNet, StartBlock start, ListBlock<Model> success,
                                  FailureBlock failure);
};

}  // namespace quv
