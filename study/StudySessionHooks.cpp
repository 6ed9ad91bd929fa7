// What the study features keep for a role goes at its sign-out: the
// learning-app search history (and the history kept for everyone before the
// history was each role's own) and the school's term settings.
#include <string>
#include <vector>

#include "session/SessionEvents.h"
#include "study/CPModuleData.h"
#include "study/SearchListViewControler.h"

namespace quv {

QUV_SESSION_HOOK(studyForgetAtSignOut, {.moment = SessionMoment::SignedOut,
                                        .order = 400,
                                        .name = "study: forget the search history and the school settings",
                                        .run = SessionEvents::forgettingRoleDefaults([](const RoleModel& role) {
                                            return std::vector<std::string>{
                                                SearchListViewControler::historyKeyOf(&role),
                                                SearchListViewControler::kHistoryKey,
                                                CPModuleData::schoolSettingKeyOf(&role)};
                                        })})

}  // namespace quv
