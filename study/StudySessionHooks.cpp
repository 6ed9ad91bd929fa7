// What the study features keep for a role goes at its sign-out: the
// learning-app search history (and the history kept for everyone before the
// history was each role's own), the school's term settings, and the last
// answers of the app list and of a family's services kept in the role's
// database.
#include <string>
#include <vector>

#include "data/DataDefault.h"
#include "data/StoredLists.h"
#include "session/SessionEvents.h"
#include "study/CPModuleData.h"
#include "study/SearchListViewControler.h"

namespace quv {

namespace {

// Earlier, a sign-out only marked the kept lists (this role-private key)
// and they stayed in the role's database until the role came back; a role
// that comes back with the mark has them removed now, before a screen reads
// them.
constexpr const char* kListsMarkedAtSignOutKey = "CPModule_StoredListsForgotten";

void removeListsMarkedAtSignOut(const SessionEvent& event) {
    if (!event.role || !DataDefault::boolForKey(kListsMarkedAtSignOutKey, true)) return;
    StoredLists::removeFromOpenDatabase({CPModuleData::kStoredCPListKey, CPModuleData::kStoredBusinessDetailKey});
    DataDefault::removeWithKey(kListsMarkedAtSignOutKey, true);
}

}  // namespace

QUV_SESSION_HOOK(studyForgetAtSignOut, {.moment = SessionMoment::SignedOut,
                                        .order = 400,
                                        .name = "study: forget the search history and the school settings",
                                        .run = SessionEvents::forgettingRoleDefaults([](const RoleModel& role) {
                                            return std::vector<std::string>{
                                                SearchListViewControler::historyKeyOf(&role),
                                                SearchListViewControler::kHistoryKey,
                                                CPModuleData::schoolSettingKeyOf(&role),
                                                DataDefault::getRoleKeyWithRole(&role, kListsMarkedAtSignOutKey, true)};
                                        })})
// What the role kept goes with its sign-out.
QUV_SESSION_HOOK(cpStoredListsForget,
                 {.moment = SessionMoment::SignedOut,
                  .order = 300,
                  .name = "learning apps: forget the stored lists",
                  .run = SessionEvents::forgettingStoredLists({CPModuleData::kStoredCPListKey,
                                                               CPModuleData::kStoredBusinessDetailKey})})
QUV_SESSION_HOOK(cpStoredListsMarkedAtSignOut, {.moment = SessionMoment::RoleChanged,
                                                .stage = RoleStage::Switched,
                                                .order = 300,
                                                .name = "learning apps: remove the lists a sign-out marked",
                                                .run = removeListsMarkedAtSignOut})

}  // namespace quv
