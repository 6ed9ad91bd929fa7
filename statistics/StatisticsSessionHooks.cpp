// What the usage statistics do at the session's moments: in one edition the
// role's behaviour counters go up after every sign-in and role choice, and
// are dropped once the server took them; a failure keeps them for the next
// time.
#include "data/Edition.h"
#include "session/SessionEvents.h"
#include "statistics/UserBehaviorStatistics.h"

namespace quv {

namespace {

void statisticsUploadBehaviourCounters(const SessionEvent&) {
    if (!edition::is(edition::kWendaroProvince)) return;
    UserBehaviorStatistics::sharedUserBehaviorStatistics()->requestCommitUserBehaviorStart(
        nullptr,
        [](const UserBehaviorStatistics::Upload& upload) {
            UserBehaviorStatistics::sharedUserBehaviorStatistics()->removeStatisticalDatas(upload);
        },
        nullptr);
}

}  // namespace

QUV_SESSION_HOOK(statisticsUploadBehaviourCounters, {.moment = SessionMoment::SignedIn,
                                                     .order = 100,
                                                     .name = "statistics: upload the behaviour counters",
                                                     .run = statisticsUploadBehaviourCounters})

}  // namespace quv
