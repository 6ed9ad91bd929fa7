#pragma once
// The committee module: a class's parents' committee. Lists its members and
// the parents who could join, makes parents members or removes them, and
// creates the committee, which makes the signed-in role a member with the
// committee's id and chat id. Works through one shared instance.
//
// Every request calls its start block, sends the common parameters and then
// its own keys (so its "classId" replaces the role's), and reports through
// its success block or its failure block (text and code, "数据加载失败"
// and 5 for a reply that does not parse); it returns nothing.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"
#include "data/RootModel.h"

namespace quv {

// One committee member; "userId" and "userType" are required.
class CommitteeModel : public BaseModel {
public:
    int64_t userId = 0;
    std::optional<std::string> userName;
    std::optional<std::string> userThumb;
    int32_t userType = 0;
    QUV_MODEL(CommitteeModel, BaseModel)
};

// A parent of the class who could join the committee; only "userId" is required.
class Committee4ParentModel : public BaseModel {
public:
    bool isCommitteeman = false;
    std::string phone;
    int64_t userId = 0;
    std::string userName;
    std::string userThumb;
    QUV_MODEL(Committee4ParentModel, BaseModel)
};

// The created committee: "id" (required) and its group chat's "jid"; the
// envelope's fields keep their own names in every edition and may be missing.
class CommitteeIdModel : public RootModel {
public:
    int64_t committeeId = 0;  // "id"
    std::optional<std::string> jid;
    QUV_MODEL(CommitteeIdModel, RootModel)
};

class CommitteeModuleData : public BaseModuleData {
public:
    static constexpr int64_t kListCmd = 100151;
    static constexpr int64_t kSetCommitteeCmd = 100152;
    static constexpr int64_t kCandidateCmd = 100153;
    static constexpr int64_t kCreateCmd = 100154;

    static std::shared_ptr<CommitteeModuleData> sharedCommitteeModuleData();

    // The committee's members; members that do not parse are left out.
    void requestListByClassId(int64_t classId, StartBlock start, ListBlock<CommitteeModel> success, FailureBlock fail);
    // Makes the parents members (yes: "type" 1) or removes them (no: 2).
    // `parentIds` goes out as it is (a text or a list) and is left out when
    // null or an empty list. A success downloads the address book again.
    void requestSetCommittee(bool isSet, int64_t classId, const nlohmann::json& parentIds, StartBlock start,
                             ModelBlock<RootModel> success, FailureBlock fail);
    // The parents of the class as candidates.
    void requestCommitteeCandidateByClassId(int64_t classId, StartBlock start, ListBlock<Committee4ParentModel> success,
                                            FailureBlock fail);
    // Creates the committee; the role that sent the request becomes a member
    // (and is stored) before the success block runs. A reply arriving after a
    // change of role changes nothing and fails with 5.
    void requestCreateCommitteeByClassId(int64_t classId, StartBlock start, ModelBlock<CommitteeIdModel> success,
                                         FailureBlock fail);

    // Makes the current role a committee member with the committee's id and
    // chat id and stores the signed-in user.
    void setLoginUserToCommitteeWith(const CommitteeIdModel& committee);
};

}  // namespace quv
