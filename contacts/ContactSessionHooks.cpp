// What the address book does at the session's moments: a download under way
// is cancelled before another role (or nobody) becomes current, a sign-out
// the user asked for marks every role's tables for clearing, and once a
// sign-in or a role choice made a role current its cache is filled from the
// tables, or the address book downloaded.
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "session/SessionEvents.h"
#include "session/UserModuleData.h"

namespace quv {

namespace {

void contactsCancelDownload(const SessionEvent&) {
    ContactModuleData::requestGetContactCancel(1);
}

// A role's contact tables marked for clearing are emptied first; a cache
// found in the tables is announced, an empty one downloads the address book.
void contactsFillCache(const SessionEvent& event) {
    if (!event.role || event.role->isFreeUser) return;
    event.fence.run([] {
        if (ContactModuleData::isMarkNeedClearDBContactsOnCurrentRole()) {
            ContactModuleData::clearDBContacts();
            ContactModuleData::markNoNeedClearDBContactsOnCurrentRole();
        }
        ContactModuleData::updateCacheContacts();
        auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
        if (current && !current->cacheContacts.empty()) {
            platform::NotificationCenter::defaultCenter()->postOnMain(notification::kUpdateContactsData, int64_t{3});
            ContactModuleData::setTearcherHaveClasses();
        } else {
            ContactModuleData::requestGetContact(
                1, true, nullptr,
                [](const ContactModuleData::GroupList&) { ContactModuleData::setTearcherHaveClasses(); }, nullptr);
        }
    });
}

}  // namespace

QUV_SESSION_HOOK(contactsCancelDownloadWhenLeaving, {.moment = SessionMoment::RoleChanged,
                                                     .stage = RoleStage::Leaving,
                                                     .order = 100,
                                                     .name = "contacts: cancel the address-book download",
                                                     .run = contactsCancelDownload})
QUV_SESSION_HOOK(contactsDailyRefresh,
                 {.moment = SessionMoment::RoleChanged,
                  .stage = RoleStage::Switched,
                  .order = 100,
                  .name = "contacts: daily refresh",
                  .run = [](const SessionEvent&) { ContactModuleData::autoRefreshContactByEveryDay(); }})
QUV_SESSION_HOOK(contactsFillCache, {.moment = SessionMoment::RoleChanged,
                                     .stage = RoleStage::Settling,
                                     .order = 100,
                                     .name = "contacts: fill the cache or download the address book",
                                     .run = contactsFillCache})
QUV_SESSION_HOOK(contactsMarkForClearing, {.moment = SessionMoment::SignedOut,
                                           .order = 100,
                                           .name = "contacts: mark every role's tables for clearing",
                                           .run = [](const SessionEvent& event) {
                                               if (event.requested)
                                                   ContactModuleData::markAllRolesNeedClearDBContacts();
                                           }})
QUV_SESSION_HOOK(contactsCancelDownloadAtSignOut, {.moment = SessionMoment::SignedOut,
                                                   .order = 300,
                                                   .name = "contacts: cancel the address-book download",
                                                   .run = contactsCancelDownload})

}  // namespace quv
