// The chat screens' and the message lists' reads of the store, off the main
// thread: one serial queue that they all share reads, the main queue answers.
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Dispatch.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace {

// The queue is created on first use and then kept for the life of the process; initialising a
// local static is thread-safe, so requests from several threads share one queue. Being serial, it
// finishes one read before the next starts, which keeps the answers in request order.
platform::dispatch::Queue& chatReads() {
    static const std::shared_ptr<platform::dispatch::Queue> queue = platform::dispatch::serial("MsgModuleData.chats");
    return *queue;
}

// Reads on the chats' queue, answers on the main queue.
template <class Result>
void readThenAnswer(std::function<Result()> read, std::function<void(const Result&)> answer) {
    // Both functions move into the closure because the caller has usually returned before the read
    // runs. Anything a read needs must therefore be captured by value.
    chatReads().async([read = std::move(read), answer = std::move(answer)] {
        // The result is held by a shared pointer so that the main-queue block copies a pointer,
        // not the whole list. The reference given to the answer is valid only during that call,
        // unless the receiver copies it.
        auto result = std::make_shared<Result>(read());
        platform::dispatch::main().async([answer, result] {
            // An empty answer is allowed; the read has still run, with whatever side effects it
            // has.
            if (answer) answer(*result);
        });
    });
}

// Side is EarlierThan or LaterThan, and its type alone selects the overload, so one body serves
// both paging directions.
template <class Side>
MsgModuleData::MessageList readChat(const MsgModuleData::ChatKey& chat, Side side, int64_t size) {
    // The first key present wins: with chatId "42", sendType 1 and a person set, the page is read
    // by "42" and the person is ignored. The send type counts only on this path.
    if (!chat.chatId.empty()) return MsgModuleData::getMessagesByChatId(chat.chatId, chat.sendType, side, size);
    if (chat.person) return MsgModuleData::getMessagesByPerson(*chat.person, side, size);
    if (chat.group) return MsgModuleData::getMessagesByGroup(*chat.group, side, size);
    return {};
}

}  // namespace

// Capturing the key by value also holds its person and group pointers, so both objects stay alive
// until the read is done. The objects themselves are shared, not copied.
void MsgModuleData::requestChatPage(const ChatKey& chat, EarlierThan date, int64_t size,
                                    ListBlock<MessageInfo> answer) {
    readThenAnswer<MessageList>([chat, date, size] { return readChat(chat, date, size); }, std::move(answer));
}

void MsgModuleData::requestChatPage(const ChatKey& chat, LaterThan date, int64_t size, ListBlock<MessageInfo> answer) {
    readThenAnswer<MessageList>([chat, date, size] { return readChat(chat, date, size); }, std::move(answer));
}

// The [=] capture copies the chat id itself although the parameter is a reference, so the caller's
// string may go away before the read.
void MsgModuleData::requestMessagesWithSendType(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId,
                                                int32_t userType, uint64_t msgType, int64_t size, EarlierThan date,
                                                bool isAsc, ListBlock<MessageInfo> answer) {
    readThenAnswer<MessageList>(
        [=] { return getMessagesWithSendType(sendType, subSendType, chatId, userType, msgType, size, date, isAsc); },
        std::move(answer));
}

void MsgModuleData::requestMessageUnreadCount(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId,
                                              int32_t userType, uint64_t msgType, ResultBlock<int64_t> answer) {
    readThenAnswer<int64_t>(
        [=] { return getMessageUnreadCountWithSendType(sendType, subSendType, chatId, userType, msgType); },
        std::move(answer));
}

void MsgModuleData::requestRecentMessagesWithSendType(uint64_t sendType, int64_t subSendType,
                                                      ListBlock<RecentMessageInfo> answer) {
    readThenAnswer<RecentList>([=] { return getRecentMessagesWithSendType(sendType, subSendType); }, std::move(answer));
}

// The lists are joined, not merged by time: for types {3, 1} all rows of 3 come before those of 1.
// A type given twice yields its rows twice, and an empty vector still answers, with an empty list.
void MsgModuleData::requestRecentMessagesWithSendTypes(std::vector<uint64_t> sendTypes,
                                                       ListBlock<RecentMessageInfo> answer) {
    readThenAnswer<RecentList>(
        [sendTypes = std::move(sendTypes)] {
            RecentList rows;
            for (const uint64_t type : sendTypes) {
                auto part = getRecentMessagesWithSendType(type, subSendType::kAny);
                rows.insert(rows.end(), part.begin(), part.end());
            }
            return rows;
        },
        std::move(answer));
}

// Building the rows also posts the unread notice, so a request made just to refresh the list
// triggers that too.
void MsgModuleData::requestFunctionGroupDataList(ListBlock<TzIconTextCellModel> answer) {
    readThenAnswer<std::vector<std::shared_ptr<TzIconTextCellModel>>>([] { return getFunctionGroupDataList(); },
                                                                      std::move(answer));
}

std::vector<std::shared_ptr<GroupInfo>> MsgModuleData::receiverGroups(bool parents, bool filterSmsUsers) {
    auto loaded =
        parents ? ContactModuleData::getAllParentNotIncludeSelf() : ContactModuleData::getAllTeacherNotIncludeSelf();
    // The count is taken before the filter below: with two groups loaded, one of them of type 21,
    // the one that remains is not opened.
    if (loaded.size() == 1 && loaded[0]) loaded[0]->isOpen = true;
    std::vector<std::shared_ptr<GroupInfo>> kept;
    for (const auto& group : loaded) {
        if (!group) continue;
        group->isSelected = false;
        // Skipping these types first spares them the removal of persons below.
        if (group->type == 21 || group->type == 22) continue;
        // This changes the group in place. The group is kept even if no person is left in it, so a
        // receiver list can contain empty groups.
        if (filterSmsUsers) ContactModuleData::removeNotSmsUserWithGroupInfo(group);
        kept.push_back(group);
    }
    return kept;
}

void MsgModuleData::requestReceiverGroups(bool parents, bool filterSmsUsers, ListBlock<GroupInfo> answer) {
    readThenAnswer<std::vector<std::shared_ptr<GroupInfo>>>(
        [parents, filterSmsUsers] { return receiverGroups(parents, filterSmsUsers); }, std::move(answer));
}

void MsgModuleData::requestChatPartner(
    const std::string& chatId, int32_t chatType, bool isGroup,
    std::function<void(std::shared_ptr<PersonModel>, std::shared_ptr<GroupInfo>)> answer) {
    using Partner = std::pair<std::shared_ptr<PersonModel>, std::shared_ptr<GroupInfo>>;
    // readThenAnswer carries a single result, so the two pointers travel as a pair and are split
    // again for the caller. At most one of them is set, depending on isGroup.
    readThenAnswer<Partner>(
        [chatId, chatType, isGroup]() -> Partner {
            if (isGroup) return {nullptr, ContactModuleData::getGroupInfoByGroupId(chatId, chatType, false)};
            return {ContactModuleData::getContactInfoByContactId(chatId, chatType), nullptr};
        },
        [answer = std::move(answer)](const Partner& found) {
            // The wrapping lambda is never empty, so the check in readThenAnswer cannot catch an
            // empty block from the caller; it has to be tested here.
            if (answer) answer(found.first, found.second);
        });
}

}  // namespace quv
