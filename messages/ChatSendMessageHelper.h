#pragma once
// The one road by which the chat screen sends and resends: a text, a
// picture, a voice clip, or a failed message of the conversation.
//
// Where the edition polls (isNeedToUseMQTTIM NO, "QuvTarsel" included) the
// message data stores a new message at once, announces it as sending and
// returns it; the helper hands that very object back, and later the same
// object, sent (1) or failed (-1), to exactly one of the caller's blocks on
// the main thread. A failure the data layer reports before it returned a
// message (nobody signed in) reaches the failure block with none. A resend
// returns the message it was given, set to sending before the request.
//
// Where the edition uses the instant-messaging client, the helper goes to
// the client held by MessageManager; with no client (every edition as
// built) a send returns none and calls neither block.
//
// The helper keeps the context of the send in progress (conversation,
// contact, group), overwritten by each public operation; it posts no
// notifications itself (the message data does). Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace platform::ui {
class Image;
}

namespace quv {

class AudioParams;
class GroupInfo;
class MessageInfo;
class MqttSendMsgParams;
class PersonModel;
class SendMsgParams;

// What the user sends: a text, a picture, a voice clip, or (a resend) a
// stored message. None sends nothing.
using ChatMedia = std::variant<std::monostate, std::string, std::shared_ptr<platform::ui::Image>,
                               std::shared_ptr<AudioParams>, std::shared_ptr<MessageInfo>>;

// One send, made by the caller.
struct MessageParam {
    int32_t chatType = 0;
    std::string chatId;
    std::shared_ptr<PersonModel> person;
    std::shared_ptr<GroupInfo> groupInfo;
    ChatMedia media;
    std::string chatName;
    std::string chatThumb;
};

class ChatSendMessageHelper {
public:
    using MessageBlock = std::function<void(const std::shared_ptr<MessageInfo>& message)>;
    static constexpr const char* kNoReceiverText = "没有接收者ID";
    static constexpr const char* kNotInGroupText = "您不在这个群组当中，请先同步通讯录";

    static std::shared_ptr<ChatSendMessageHelper> sharedChatSendMessageHelper();

    // The main entry: the message that now stands for the send, or none.
    std::shared_ptr<MessageInfo> chatWithParma(const MessageParam& param, MessageBlock success, MessageBlock failure);

    // The instant-messaging client only, whatever the edition.
    std::shared_ptr<MessageInfo> sendTextMessageWithString(const std::string& text, int32_t chatType,
                                                           const std::string& chatId, const std::string& chatName,
                                                           const std::string& chatThumb,
                                                           const std::shared_ptr<PersonModel>& personModel,
                                                           const std::shared_ptr<GroupInfo>& groupInfo,
                                                           MessageBlock success, MessageBlock failure);
    std::shared_ptr<MessageInfo> sendImageMessageWithImage(const std::shared_ptr<platform::ui::Image>& image,
                                                           int32_t chatType, const std::string& chatId,
                                                           const std::string& chatName, const std::string& chatThumb,
                                                           const std::shared_ptr<PersonModel>& personModel,
                                                           const std::shared_ptr<GroupInfo>& groupInfo,
                                                           MessageBlock success, MessageBlock failure);
    // `audioTime` in seconds; the clip carries milliseconds.
    std::shared_ptr<MessageInfo> sendAudioMessageWithAudioData(
        const std::string& audioData, double audioTime, int32_t chatType, const std::string& chatId,
        const std::string& chatName, const std::string& chatThumb, const std::shared_ptr<PersonModel>& personModel,
        const std::shared_ptr<GroupInfo>& groupInfo, MessageBlock success, MessageBlock failure);
    void resendMessageInfo(const std::shared_ptr<MessageInfo>& message, int32_t chatType, const std::string& chatId,
                           const std::shared_ptr<PersonModel>& personModel, const std::shared_ptr<GroupInfo>& groupInfo,
                           MessageBlock success, MessageBlock failure);

    // The parameters of either road, from the current context.
    std::shared_ptr<SendMsgParams> createSendMsgParasWithContent(const std::string& content, uint64_t messageType,
                                                                 const std::string& chatName,
                                                                 const std::string& chatThumb) const;
    std::shared_ptr<MqttSendMsgParams> createMqttSendMsgParamsWithContent(const std::string& content,
                                                                          uint64_t messageType,
                                                                          const std::string& chatName,
                                                                          const std::string& chatThumb) const;
    // A new unsent message for the parameters (the send road builds its own).
    std::shared_ptr<MessageInfo> createLocalMessageInfoWithSendMsgParams(const SendMsgParams& params) const;

    static bool isGroupChatWithChatType(int32_t chatType);
    // The instant-messaging address of the conversation; "" when none is known.
    std::string getReceiverJid() const;

    // The context of the send in progress.
    int32_t chatType() const { return chatType_; }
    const std::string& chatId() const { return chatId_; }
    const std::shared_ptr<PersonModel>& personModel() const { return personModel_; }
    const std::shared_ptr<GroupInfo>& groupInfo() const { return groupInfo_; }

private:
    void setContext(int32_t chatType, const std::string& chatId, std::shared_ptr<PersonModel> person,
                    std::shared_ptr<GroupInfo> group);
    void httpResend(const std::shared_ptr<MessageInfo>& message, MessageBlock success, MessageBlock failure);
    void mqttResend(const std::shared_ptr<MessageInfo>& message, MessageBlock success, MessageBlock failure);
    std::shared_ptr<MessageInfo> httpSend(const ChatMedia& media, uint64_t messageType, const std::string& chatName,
                                          const std::string& chatThumb, MessageBlock success, MessageBlock failure);
    // Through the client; `promptFailure` shows the client's text when it made no message.
    std::shared_ptr<MessageInfo> mqttSend(const ChatMedia& media, uint64_t messageType, const std::string& chatName,
                                          const std::string& chatThumb, bool promptFailure, MessageBlock success,
                                          MessageBlock failure);

    int32_t chatType_ = 0;
    std::string chatId_;
    std::shared_ptr<PersonModel> personModel_;
    std::shared_ptr<GroupInfo> groupInfo_;
};

}  // namespace quv
