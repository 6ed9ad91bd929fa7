#pragma once
// The handling of one message pull's reply (command 10011), which
// MsgModuleData::requestMsg runs on the road's background queue; declared
// here for the pull's benchmark (bench/message_pull.cpp), which times it
// against parsing the same reply alone.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quv {

class MessageItemModel;
class RoleFence;

namespace messagepull {

using Items = std::vector<std::shared_ptr<MessageItemModel>>;

// The reply's messages: the items with an id, a send type and a time that a
// date can hold, as models marked as pulled from our own server. None when
// "items" is absent or null; nullopt when it is present but no list (the
// reply is not understood).
std::optional<Items> itemsOf(const nlohmann::json& reply);

// Stores a reply for the role of `fence`: nullopt, with nothing stored and
// the pull time unchanged, when the reply is not understood, the role
// changed or a change of role came while it was stored (the store gives up
// between two batches of rows and rolls back); else the number of messages
// new to the store, which it announces on the main thread.
std::optional<int64_t> storeReply(const nlohmann::json& reply, const RoleFence& fence);

}  // namespace messagepull
}  // namespace quv
