#pragma once
// The stored message and its conversation: the rows of "message" and
// "recentChat" and the models that the screens read.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "contacts/MessageDataForContacts.h"
#include "data/BaseModel.h"
#include "messages/MessageFields.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Observable.h"

namespace platform::ui {
class Image;
}

namespace quv {

class AudioModel;
class AudioParams;
class ImageModel;

// The columns of "message": the message's own fields (its `msgId` is a
// temporary local id while unsent) and its conversation's. Texts are empty
// when unset, except those that a message may lack (`title`, `url`,
// `content`, `ext`).
class MessageTableRow : public TableRow, public MessageFields {
public:
    // The conversation: its key, name, thumb and kind.
    std::string chatId;
    std::string chatName;
    std::string chatThumb;
    int32_t chatType = 0;
    int64_t sendState = 1;  // 0 sending, 1 sent, -1 failed
    bool isReaded = false;
    QUV_MODEL(MessageTableRow, TableRow)
};

// One stored message with what the screens add to it.
class MessageInfo : public MessageTableRow {
public:
    // Stored attachments, filled by MsgModuleData::fillMessageInfo.
    std::vector<std::shared_ptr<ImageModel>> images;
    std::vector<std::shared_ptr<AudioModel>> audios;
    // Local pictures and clips of a message not yet sent.
    std::vector<std::shared_ptr<platform::ui::Image>> imagesCaching;
    std::vector<std::shared_ptr<AudioParams>> audiosCaching;

    // Display state, not stored.
    bool isMe = false;
    bool hasName = false;
    double height = 0;
    bool confirmHeight = false;
    // Whether the message's clip is playing; a screen observes it (new and old value).
    platform::Observable<bool> audioIsPlaying{false};
    // 1 while a screen observes `audioIsPlaying`, else 0.
    int64_t audioKVCRetainCount = 0;
    // Observes the message's `audioIsPlaying` for a screen: the block hears
    // the message on the main thread (at once when the flag changes there,
    // else through the main queue), while the message lives. The token
    // removes the observation (audioIsPlaying.removeObserver).
    static uint64_t observePlayingOnMain(const std::shared_ptr<MessageInfo>& message,
                                         std::function<void(const std::shared_ptr<MessageInfo>&)> heard);

    // What a voice or picture message shows as its content: "[语音]",
    // "[图片]"; other messages keep theirs.
    void fillContentOfKind();
    // The one-line text: the content, "[发送中]" in front while sending,
    // "[发送失败]" in front when failed.
    std::string contentText() const;
    // The sender's name, then the role word of `senderType` (老师, 家长,
    // 学生) in brackets; the name alone for any other sender.
    std::string senderNameAndRoleName() const;

    // A message from a row of "message" (nullptr when the row does not read as one).
    static std::shared_ptr<MessageInfo> fromRow(const nlohmann::json& row);
    QUV_MODEL(MessageInfo, MessageTableRow)
};

// The columns of "recentChat": one conversation (a BaseModel, as the
// address book's joined query hands it out).
class RecentChatTableRow : public BaseModel {
public:
    std::string msgId;  // the conversation's newest message
    std::string chatId;
    std::string chatName;
    std::string chatThumb;
    int32_t chatType = 0;
    uint64_t sendType = 0;
    int64_t subSendType = 0;
    int64_t unReadCount = 0;
    std::optional<platform::Date> dt;
    int64_t recentChatType = 0;  // 1: a fixed row
    QUV_MODEL(RecentChatTableRow, BaseModel)
};

// One conversation with its newest message.
class RecentMessageInfo : public RecentChatTableRow {
public:
    std::shared_ptr<MessageInfo> data;  // absent unless set

    // From a dictionary holding a "message" row and "unReadCount" (the
    // joined query of the address book): the conversation of that message,
    // with the message as `data`. nullptr when the row does not read.
    static std::shared_ptr<RecentMessageInfo> fromMessageRow(const nlohmann::json& row);
    // The conversation row that a message makes (the counter left at 0).
    static std::shared_ptr<RecentMessageInfo> fromMessage(const MessageTableRow& message);
    QUV_MODEL(RecentMessageInfo, RecentChatTableRow)
};

// The columns of "QojMessageTable": a message of the partner learning site.
class QojMessageTableRow : public TableRow {
public:
    std::string msgId;
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::string> url;
    std::optional<platform::Date> dt;
    bool isReaded = false;
    QUV_MODEL(QojMessageTableRow, TableRow)
};

// The columns of "multiSendGroupPerson" and "multiSendGroupOfContactGroup".
class MultiSendGroupPersonTableRow : public TableRow {
public:
    std::string multiSendGroupId;
    int64_t personId = 0;
    int32_t personType = 0;
    QUV_MODEL(MultiSendGroupPersonTableRow, TableRow)
};

class MultiSendGroupGroupTableRow : public TableRow {
public:
    std::string multiSendGroupId;
    std::string groupId;
    QUV_MODEL(MultiSendGroupGroupTableRow, TableRow)
};

}  // namespace quv
