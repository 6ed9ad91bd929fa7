#pragma once
// The data class of the messages module: the message pull that the
// session's polling thread sends every 10 seconds, and the message store of
// the role database (messages, conversations, unread counts, marks and
// deletions, and the messages tab's function rows).
//
// A pull stores what it brings on the road's background queue, fenced to
// the role that sent it, and announces the new messages; sends, resends and
// group messages store their message at once, upload its pictures and clips
// on a global queue and end in a state (1 sent, -1 failed) with their events.
//
// The store's operations run synchronously on the calling thread (any
// thread) against the open role database, so they answer for the current
// role only. A size of 0 or less sets no limit; sub send type -1 means any;
// a chat id that is none or empty means any conversation (in the counts:
// any with a non-empty chat id). "Filled" results went through
// fillMessageInfo. Failures answer empty lists, nullptr or 0; nothing throws.
// Every event is posted on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"
#include "platform/foundation/Date.h"

namespace platform {
struct Notification;
}

namespace quv {

class Model;
class MultiSendMsgParams;
class PublicMsgModel;
class PublicMsgParams;
class RecentPublicAccountModel;
class RecentPublicAccountParams;
class SendMsgParams;
class CTDObbTimeModel;
class CTDRecordModel;
class GroupInfo;
class MessageInfo;
class PersonModel;
class RecentMessageInfo;
class TzIconTextCellModel;

class MsgModuleData : public BaseModuleData {
public:
    static constexpr int64_t kPullCommand = command::kMessagePull;
    static constexpr int64_t kMultiSendCommand = 10012;
    static constexpr int64_t kSendCommand = 10013;
    static constexpr int64_t kPublicMsgListCommand = 10018;
    static constexpr int64_t kRecentPublicListCommand = 10019;

    // One pull of new messages: command 10011 to the messages module with
    // "dt", the stored time of the last pull in milliseconds (0 for none).
    // Refused with "请先登录再操作此功能" and 100 when the gate says no; a
    // free user of "QuvKesmar" returns at once without calling any block.
    // The reply's items are stored in one transaction (pulled twice:
    // stored once, counted once), the pull time moves with them, command
    // messages (send type 22) are posted as
    // ApplicationDelegateHelper::kFunctionCmdNotification instead of being
    // stored, and "cn.nerbo.quv.receivedNewMsg" carries the new messages
    // (MessageList) before the success block, which gets the reply's
    // "items" (an empty list when it has none). A reply whose "items" is
    // present but no list, a reply for a role no longer current, or one that
    // a change of role interrupted while it was stored, stores nothing,
    // leaves the time and ends in the failure block.
    static void requestMsg(StartBlock start, ResultBlock<nlohmann::json> success, FailureBlock failure);

    // Sends a message (command 10013): the stored message comes back at
    // once, sending, after "cn.nerbo.quv.sendingMsg"; then, from a global
    // queue, its pictures and clips upload (type 1) and the command goes
    // out. The same MessageInfo ends sent (the server's id and time, the
    // uploaded attachments stored) after "cn.nerbo.quv.sendedMsg", or
    // failed after "cn.nerbo.quv.sendFailMsg"; then the block. Refused
    // (nullptr) with "请先登录再操作此功能" and 100 when the gate says no.
    static std::shared_ptr<MessageInfo> requestSendMsg(const SendMsgParams& params, StartBlock start,
                                                       ModelBlock<MessageInfo> success, FailureBlock failure);
    // Sends a stored message again with its old id as "key"; every notice
    // carries {"IS_RE_SEND_MESSAGE_KEY": YES}.
    static void requestResendMsg(const std::shared_ptr<MessageInfo>& message, StartBlock start,
                                 ModelBlock<MessageInfo> success, FailureBlock failure);
    // A group message (command 10012) to the receivers, recorded in a saved
    // receiver group; success posts "cn.nerbo.quv.sendedMsg" and
    // "cn.nerbo.quv.groupSendedMsg", failure "cn.nerbo.quv.sendFailMsg" and
    // "cn.nerbo.quv.groupSendFailMsg".
    static void requestMultiSendMsg(const MultiSendMsgParams& params, StartBlock start, StartBlock sending,
                                    ModelBlock<MessageInfo> success, FailureBlock failure);
    // Sends a failed group message again to its saved receivers.
    static void requestMultiResendMsg(const std::shared_ptr<MessageInfo>& message, StartBlock start, StartBlock sending,
                                      ModelBlock<MessageInfo> success, FailureBlock failure);

    // One public account's messages (command 10018) and the followed
    // accounts with their latest messages (command 10019), on the
    // public-account module; no "items" gives an empty list.
    static void requestPublicMsgList(const PublicMsgParams& params, StartBlock start, ListBlock<PublicMsgModel> success,
                                     FailureBlock failure);
    static void requestRecentPublicList(const RecentPublicAccountParams& params, StartBlock start,
                                        ListBlock<RecentPublicAccountModel> success, FailureBlock failure);

    // The free call-back service, built with the address book
    // (ContactModuleData): placing a call-back, the free minutes, the past
    // calls and the stored ones.
    static void requestKmCTD(const std::string& phone, const std::vector<std::shared_ptr<PersonModel>>& targets,
                             StartBlock start, ResultBlock<bool> success, FailureBlock failure);
    static void requestCtdOddTimeWithSuccess(ModelBlock<CTDObbTimeModel> success, FailureBlock failure);
    static void requestCtdRecordList(StartBlock start, ListBlock<CTDRecordModel> success, FailureBlock failure);
    static std::vector<std::shared_ptr<CTDRecordModel>> localCtdRecordList();

    // Posted on the main queue with a boolean: whether any row of the
    // messages tab is unread.
    static constexpr const char* kUnreadMessageNotification = "cn.nerbo.quv.unreadMessage";
    // Posted after a pull stored new messages.
    static constexpr const char* kReceivedNewMsgNotification = "cn.nerbo.quv.receivedNewMsg";
    // A message's send state changed (object: the MessageInfo).
    static constexpr const char* kSendingMsgNotification = "cn.nerbo.quv.sendingMsg";
    static constexpr const char* kSendedMsgNotification = "cn.nerbo.quv.sendedMsg";
    static constexpr const char* kSendFailMsgNotification = "cn.nerbo.quv.sendFailMsg";
    // A new group message ended (object: the MessageInfo).
    static constexpr const char* kGroupSendedMsgNotification = "cn.nerbo.quv.groupSendedMsg";
    static constexpr const char* kGroupSendFailMsgNotification = "cn.nerbo.quv.groupSendFailMsg";
    // A group message made a new saved receiver group.
    static constexpr const char* kNewMultiSendingGroupNotification = "cn.nerbo.quv.newMultiSendingGroup";
    // The user information of a resend's notices.
    static constexpr const char* kResendKey = "IS_RE_SEND_MESSAGE_KEY";

    // ---- The message store --------------------------------------------------------

    using MessageList = std::vector<std::shared_ptr<MessageInfo>>;
    using RecentList = std::vector<std::shared_ptr<RecentMessageInfo>>;
    using OptionalDate = std::optional<platform::Date>;
    using OptionalChatId = std::optional<std::string>;

    // Which side of a date a page lies on (none: no bound).
    struct EarlierThan {
        OptionalDate date;
    };
    struct LaterThan {
        OptionalDate date;
    };

    // A conversation's page: the newest `size` messages older than the date,
    // or the oldest `size` newer than it; oldest first, filled.
    static MessageList getMessagesByChatId(const std::string& chatId, uint64_t sendType, EarlierThan date,
                                           int64_t size);
    static MessageList getMessagesByChatId(const std::string& chatId, uint64_t sendType, LaterThan date, int64_t size);
    // The same for a person (its id in decimal, send type 1) and a group
    // (its id, send type 3), unfilled.
    static MessageList getMessagesByPerson(const PersonModel& person, EarlierThan date, int64_t size);
    static MessageList getMessagesByPerson(const PersonModel& person, LaterThan date, int64_t size);
    static MessageList getMessagesByGroup(const GroupInfo& group, EarlierThan date, int64_t size);
    static MessageList getMessagesByGroup(const GroupInfo& group, LaterThan date, int64_t size);

    // The `size` newest matching messages on that side of the date; oldest
    // first when `isAsc`, else newest first; filled. Sender type and
    // message type 0 mean any.
    static MessageList getMessagesWithSendType(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId,
                                               int64_t size, EarlierThan date, bool isAsc);
    static MessageList getMessagesWithSendType(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId,
                                               int64_t size, LaterThan date, bool isAsc);
    static MessageList getMessagesWithSendType(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId,
                                               int32_t userType, uint64_t msgType, int64_t size, EarlierThan date,
                                               bool isAsc);
    // Messages of send type 4 (any sub type) of a chat, newest first, filled.
    static MessageList getSMSByChatId(const std::string& chatId, EarlierThan date, int64_t size);
    static MessageList getSMSByChatId(const std::string& chatId, LaterThan date, int64_t size);
    // Every message of the chat (none: any chat) and send type, by "dt", filled.
    static MessageList getMessagesByChatId(const OptionalChatId& chatId, uint64_t sendType, bool timeAsc);
    // The newest message of the matching conversations, filled; nullptr when none.
    static std::shared_ptr<MessageInfo> getNewestMessageWithSendType(uint64_t sendType, int64_t subSendType,
                                                                     const OptionalChatId& chatId);

    // ---- Pages for the chat screens, read off the main thread ---------------------------
    // The chats, the conversation lists and the message tab ask for their
    // rows here and change them only when the answer comes: each read runs on
    // one serial queue that they all share (so answers come back in the order
    // they were asked for) and its block runs on the main queue.

    // A conversation as a chat knows it: by its key (chat id and send type),
    // else by its person, else by its group; a page of none is empty.
    struct ChatKey {
        std::string chatId;
        uint64_t sendType = 0;
        std::shared_ptr<PersonModel> person;
        std::shared_ptr<GroupInfo> group;
    };
    // The conversation's page as getMessagesByChatId, getMessagesByPerson or
    // getMessagesByGroup reads it.
    static void requestChatPage(const ChatKey& chat, EarlierThan date, int64_t size, ListBlock<MessageInfo> answer);
    static void requestChatPage(const ChatKey& chat, LaterThan date, int64_t size, ListBlock<MessageInfo> answer);
    // The page of one kind of message (getMessagesWithSendType with its sender and message types).
    static void requestMessagesWithSendType(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId,
                                            int32_t userType, uint64_t msgType, int64_t size, EarlierThan date,
                                            bool isAsc, ListBlock<MessageInfo> answer);
    // The unread count as getMessageUnreadCountWithSendType counts it (with
    // sender and message types).
    static void requestMessageUnreadCount(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId,
                                          int32_t userType, uint64_t msgType, ResultBlock<int64_t> answer);
    // The conversation list as getRecentMessagesWithSendType reads it.
    static void requestRecentMessagesWithSendType(uint64_t sendType, int64_t subSendType,
                                                  ListBlock<RecentMessageInfo> answer);
    // The conversation lists of the send types (any sub type), one after the
    // other in the order given, each as getRecentMessagesWithSendType reads it.
    static void requestRecentMessagesWithSendTypes(std::vector<uint64_t> sendTypes,
                                                   ListBlock<RecentMessageInfo> answer);
    // The message tab's function rows as getFunctionGroupDataList builds them.
    static void requestFunctionGroupDataList(ListBlock<TzIconTextCellModel> answer);
    // The person (or, for a group conversation, the group) of the address
    // book behind a chat key, looked up off the main thread; the block gets
    // what was found (both nullptr when nothing was).
    static void requestChatPartner(
        const std::string& chatId, int32_t chatType, bool isGroup,
        std::function<void(std::shared_ptr<PersonModel>, std::shared_ptr<GroupInfo>)> answer);

    // The groups of the address book the group-message receiver picker
    // offers, parents' or teachers' (self left out): copies, one group opened
    // when it is the only one, discussion groups and public accounts left out,
    // and, when asked, the persons without the messaging service. Any thread;
    // the request reads on the chats' queue and answers on the main queue.
    static std::vector<std::shared_ptr<GroupInfo>> receiverGroups(bool parents, bool filterSmsUsers);
    static void requestReceiverGroups(bool parents, bool filterSmsUsers, ListBlock<GroupInfo> answer);

    // Conversation lists, newest first by the conversation's time, each
    // `data` filled with its newest message; no fixed rows, and no group
    // conversation (send type 3) whose group is no longer stored.
    static RecentList getRecentMessagesWithSendType(uint64_t sendType, int64_t subSendType);
    // Send type 4 with sub type 0 or 1.
    static RecentList getRecentNotiNSMS();
    // Send type 4 whose newest message the role sent to someone else / received.
    static RecentList getRecentMultiSendMessageFromMe();
    static RecentList getRecentMultiSendMessageToMe();

    // The sum of the unread counts of the matching conversations (no fixed
    // rows, no group conversation whose group is no longer stored).
    static int64_t getMessageUnreadCountWithSendType(uint64_t sendType, int64_t subSendType,
                                                     const OptionalChatId& chatId);
    // The number of unread matching messages.
    static int64_t getMessageUnreadCountWithSendType(uint64_t sendType, int64_t subSendType,
                                                     const OptionalChatId& chatId, int32_t userType, uint64_t msgType);

    // Marks the matching messages read and sets their conversations' unread count to 0.
    static void setMessageReadedByChatId(const OptionalChatId& chatId, uint64_t sendType);
    static void markMessageReadedWithSendType(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId);
    // Marks the message's stored voice clips heard.
    static void markMessageAudioReadedByMsgId(const std::string& msgId);
    // Marks read the group messages and conversations of every blocked
    // group type (20, 21 and 24).
    static void markBlockGroupsMessageToReaded();

    // Completes a message: "[语音]" or "[图片]" as the content of voice and
    // picture messages, the stored attachments, and the cached ones of a
    // message not yet sent. A conversation completes its `data`; nullptr
    // and other models are ignored.
    static void fillMessageInfo(const std::shared_ptr<Model>& message);
    // Whether a notice is about a resent message ("IS_RE_SEND_MESSAGE_KEY").
    static bool isResendMessage(const platform::Notification& notification);

    // Deletes the matching messages with their attachment rows and cache
    // entries and the matching conversations other than fixed ones, on the
    // calling thread; then, on the main thread, posts
    // "cn.nerbo.quv.DeleteGroupMsg" and runs the block.
    static void deleteMessageWithSendType(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId);
    static void deleteMessageWithSendType(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId,
                                          std::function<void()> completeBlock);
    // Removes a saved receiver group (with its persons, contact groups and
    // the remembered receiver key) and the messages of its chat (the uuid
    // in decimal); posts "cn.nerbo.quv.deletedMsg".
    static void removeMultiSendGroupAndMsgByUUID(int64_t uuid);
    // Deletes every message with its attachments and cache entries and every
    // conversation but the fixed ones, and empties the two memory caches;
    // other cache entries (a homework draft's) stay. Posts "cn.nerbo.quv.deletedMsg".
    static void removeAllMessage();

    // Signed in: every message still sending whose time is 60 s or more ago becomes failed.
    static void setSendingMessageToFailWithOverTime();

    // The messages tab's function rows of the edition and the role; posts
    // "cn.nerbo.quv.unreadMessage" (bool: any unread) on the main queue.
    static std::vector<std::shared_ptr<TzIconTextCellModel>> getFunctionGroupDataList();
};

}  // namespace quv
