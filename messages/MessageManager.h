#pragma once
// The instant-messaging road. `MessageManager` holds the instant-messaging
// client; this build has none, so every call reaches nobody: the connection
// flag reads NO and disconnecting or asking for the login data does
// nothing. The client's interface is declared so a client (or a test's
// recording stand-in) can be installed.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace quv {

class GroupInfo;
class MessageInfo;
class MqttSendMsgParams;
class PersonModel;

class MqttMessageClient {
public:
    using SendSuccess = std::function<void(const std::shared_ptr<MessageInfo>& message)>;
    using SendFailure = std::function<void(const std::string& text, const std::shared_ptr<MessageInfo>& message)>;

    virtual ~MqttMessageClient() = default;

    virtual bool mqttSDKConnectSevertStatus() const = 0;
    virtual void disconnectToServer() = 0;
    virtual void getMqttLoginInfo() = 0;

    // Sends a new message to the receiver's address; returns the local message it made.
    virtual std::shared_ptr<MessageInfo> sendMessageOfMqttSendMsgParams(const MqttSendMsgParams& params,
                                                                        const std::string& receiverJid,
                                                                        SendSuccess success, SendFailure failure) = 0;
    // Sends a stored message again; success hands over the message with its new id and time.
    virtual void resendSendMessageOfMessageInfo(const std::shared_ptr<MessageInfo>& message,
                                                const std::string& receiverJid, SendSuccess success,
                                                SendFailure failure) = 0;
    // The send parameters of a conversation (a person or a group, or none).
    virtual std::shared_ptr<MqttSendMsgParams> structureMqttSendMsgParamsOfSenderType(
        int32_t chatType, const std::string& chatId, const std::shared_ptr<PersonModel>& person,
        const std::shared_ptr<GroupInfo>& group, uint64_t messageType) = 0;
};

class MessageManager {
public:
    static std::shared_ptr<MessageManager> sharedMessageManager();

    // The client; none in this build unless one was installed.
    std::shared_ptr<MqttMessageClient> mqttMessageManage() const;
    // Installs a client (nullptr: none again); returns the previous one.
    std::shared_ptr<MqttMessageClient> installClient(std::shared_ptr<MqttMessageClient> client);

    // The client's operations; with no client NO and nothing.
    bool mqttSDKConnectSevertStatus() const;
    void disconnectToServer();
    void getMqttLoginInfo();

private:
    mutable std::mutex mutex_;
    std::shared_ptr<MqttMessageClient> client_;
};

}  // namespace quv
