#pragma once
// The numbers that messages carry: send types (which feature a message
// belongs to), sub send types, message types, conversation types, sender
// types and send states, and the message events.
#include <cstdint>

namespace quv {

namespace sendType {
constexpr uint64_t kPerson = 1;
constexpr uint64_t kGroup = 3;
constexpr uint64_t kSmsAndNotice = 4;
constexpr uint64_t kHomework = 5;
constexpr uint64_t kPublicAccount = 6;
constexpr uint64_t kActivity = 7;
constexpr uint64_t kClassBulletin = 11;
constexpr uint64_t kCampusNews = 12;
constexpr uint64_t kAttendance = 13;
constexpr uint64_t kCircle = 15;
constexpr uint64_t kCommand = 22;
}  // namespace sendType

namespace subSendType {
// Any sub send type, in the reads, counts, marks and deletions.
constexpr int64_t kAny = -1;
constexpr int64_t kSms = 0;
constexpr int64_t kNotice = 1;
// The messages of one notification, with its id as the chat id.
constexpr int64_t kNotification = 40;
constexpr int64_t kOrvinNotice = 44;  // "QuvOrvin"'s own notices
// Instant-messaging groups.
constexpr int64_t kClassGroup = 31;
constexpr int64_t kDiscussionGroup = 32;
constexpr int64_t kOtherGroup = 33;
// Circle messages.
constexpr int64_t kCircleComment = 41;
constexpr int64_t kCirclePraise = 42;
constexpr int64_t kCircleReply = 43;
constexpr int64_t kCirclePost = 50;
constexpr int64_t kCircleNotice = 51;
// Commands for the client.
constexpr int64_t kUpdateAddressBook = 212;
constexpr int64_t kBlockGroupMsg = 214;
constexpr int64_t kTransferSchool = 215;
constexpr int64_t kTransferSchoolOut = 217;
constexpr int64_t kTransferSchoolIn = 218;
}  // namespace subSendType

namespace messageType {
constexpr uint64_t kText = 1;
constexpr uint64_t kPicture = 2;
constexpr uint64_t kVoice = 3;
constexpr uint64_t kGroupMessage = 4;
constexpr uint64_t kLink = 5;
constexpr uint64_t kFirstCard = 13;
constexpr uint64_t kLastCard = 18;
}  // namespace messageType

// The kind of a conversation: a group's type, else the person's role type.
namespace chatType {
constexpr int32_t kTeacher = 1;
constexpr int32_t kParent = 2;
constexpr int32_t kStudent = 3;
constexpr int32_t kClassGroup = 20;
constexpr int32_t kDiscussionGroup = 21;
constexpr int32_t kCommitteeGroup = 24;
}  // namespace chatType

namespace senderType {
constexpr int32_t kPublicAccount = 22;
}

namespace sendState {
constexpr int64_t kSending = 0;
constexpr int64_t kSent = 1;
constexpr int64_t kFailed = -1;
}  // namespace sendState

// "recentChatType" of a conversation row: 0 an ordinary conversation, 1 a
// fixed row that the reads, counts and deletions leave alone.
namespace recentChatType {
constexpr int64_t kConversation = 0;
constexpr int64_t kFixed = 1;
}  // namespace recentChatType

// The unread and new-message events are MsgModuleData's constants.
namespace notification {
constexpr const char* kDeleteGroupMsg = "cn.nerbo.quv.DeleteGroupMsg";
constexpr const char* kDeletedMsg = "cn.nerbo.quv.deletedMsg";
}  // namespace notification

}  // namespace quv
