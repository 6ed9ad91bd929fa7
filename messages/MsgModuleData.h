#pragma once
// The data class of the messages module, so far only the message pull that
// the session's polling thread sends every 10 seconds. Storing and
// announcing the pulled messages comes with the message store; until then a
// pull hands the reply's "items" to the success block unstored (and so does
// not move the stored time of the last pull that it sends as "dt").
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"

namespace quv {

class CTDObbTimeModel;
class CTDRecordModel;
class PersonModel;

class MsgModuleData : public BaseModuleData {
public:
    static constexpr int64_t kPullCommand = command::kMessagePull;

    // One pull of new messages: command 10011 to the messages module with
    // "dt", the stored time of the last pull in milliseconds (0 for none). Refused with "请先登录再操作此功能" and 100
    // when the gate says no. The success block gets the reply's "items" (an
    // array; empty without one).
    static void requestMsg(StartBlock start, ResultBlock<nlohmann::json> success, FailureBlock failure);

    // The free call-back service, built with the address book
    // (ContactModuleData): placing a call-back, the free minutes, the past
    // calls and the stored ones.
    static void requestKmCTD(const std::string& phone, const std::vector<std::shared_ptr<PersonModel>>& targets,
                             StartBlock start, ResultBlock<nlohmann::json> success, FailureBlock failure);
    static void requestCtdOddTimeWithSuccess(ModelBlock<CTDObbTimeModel> success, FailureBlock failure);
    static void requestCtdRecordList(StartBlock start, ListBlock<CTDRecordModel> success, FailureBlock failure);
    static std::vector<std::shared_ptr<CTDRecordModel>> localCtdRecordList();

    // Posted on the main queue with a boolean: whether any row of the
    // messages tab is unread.
    static constexpr const char* kUnreadMessageNotification = "cn.nerbo.quv.unreadMessage";
    // Posted after a pull stored new messages.
    static constexpr const char* kReceivedNewMsgNotification = "cn.nerbo.quv.receivedNewMsg";
    // The messages tab's function rows of the current role. Until the
    // message store exists there are none; on the way it posts
    // kUnreadMessageNotification (a bool, false: nothing unread) on the main queue.
    static std::vector<nlohmann::json> getFunctionGroupDataList();
    // Fails the messages still sending after 60 seconds, when a user is
    // signed in. There is no message table yet: it marks nothing.
    static void setSendingMessageToFailWithOverTime();
};

}  // namespace quv
