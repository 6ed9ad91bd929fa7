#pragma once
// Votes: polls created by school users and answered on web pages. The vote
// list of the vote module, through one shared instance; nothing in this
// version calls it and votes are not stored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"
#include "platform/foundation/Date.h"

namespace quv {

class PullParams;

// One vote; every field is required, so an item lacking any is left out.
class VoteModel : public BaseModel {
public:
    int64_t voteId = 0;  // "id"
    int64_t count = 0;
    int32_t createdType = 0;  // role type of its creator
    uint64_t status = 0;
    bool voted = false;   // the signed-in user has voted
    std::string created;  // the creator's name
    std::string createdThumb;
    std::optional<platform::Date> dt;
    std::string title;
    std::string url;  // the vote's web page
    QUV_MODEL(VoteModel, BaseModel)
};

class VoteModuleData : public BaseModuleData {
public:
    static constexpr int64_t kListCmd = 100141;

    static std::shared_ptr<VoteModuleData> sharedVoteModuleData();

    // A page of votes of a list type. Asks no gate: calls the start block
    // and sends its own keys, then the common parameters; success receives
    // the votes of "items" that read, in order (none without "items"), on
    // the main thread.
    void requestList(const std::shared_ptr<const PullParams>& params, uint64_t type, StartBlock start,
                     ListBlock<VoteModel> success, FailureBlock fail);
};

}  // namespace quv
