#pragma once
// The per-role behaviour counters and their upload. The counters of a role
// are kept in the user defaults under "kStatisticUser<roleId>"; one edition
// uploads them after every sign-in and role change and drops them once the
// server took them.
#include <cstdint>
#include <memory>
#include <string>

#include "data/BaseModuleData.h"

namespace quv {

class UserBehaviorStatistics {
public:
    static constexpr int64_t kCommitCmd = 50010;

    // What one upload sent: the role and its counters as they were stored
    // (their JSON text).
    struct Upload {
        int64_t roleId = 0;
        std::string statisticalDatas;
    };

    static std::shared_ptr<UserBehaviorStatistics> sharedUserBehaviorStatistics();
    // "kStatisticUser%ld" with the role id.
    static std::string statisticKey(int64_t roleId);

    // When counters are stored for the current role, sends them under
    // "statisticalDatas" with the common parameters and command 50010 to the
    // base-data module; success receives the Upload. With
    // nothing stored nothing is sent and no block is called. The start block
    // is not used.
    void requestCommitUserBehaviorStart(const StartBlock& start, ResultBlock<Upload> success, FailureBlock failure);
    // Drops the uploaded counters: those of the upload's role, unless they
    // changed since they were sent (newer counters are kept for the next
    // upload).
    void removeStatisticalDatas(const Upload& upload);
};

}  // namespace quv
