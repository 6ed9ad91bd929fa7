#pragma once
// Messages of send type 22 are commands for the client: the factory turns
// such a message into its command object, and only for a message that the
// pull took from our own server (its pulled flag); a model from anywhere
// else (a push payload, the instant-messaging road, a web page) gives none.
#include <cstdint>
#include <memory>

namespace quv {

class MessageItemModel;

class MessageCmd {
public:
    static constexpr int64_t kFunctionSendType = 22;

    virtual ~MessageCmd() = default;
    virtual void Execute() = 0;
    const std::shared_ptr<MessageItemModel>& msgItemModel() const { return msgItemModel_; }

protected:
    explicit MessageCmd(std::shared_ptr<MessageItemModel> model) : msgItemModel_(std::move(model)) {}

private:
    std::shared_ptr<MessageItemModel> msgItemModel_;
};

// A command of one kind, made from its message.
template <class Self>
class MessageCmdOf : public MessageCmd {
public:
    static std::shared_ptr<Self> initWithMsgItemModel(std::shared_ptr<MessageItemModel> model) {
        return std::shared_ptr<Self>(new Self(std::move(model)));
    }

protected:
    using MessageCmd::MessageCmd;
};

// Sub type 212: the address book changed: a forced download of type 1.
class MessageCmdUpdateAdressBookService final : public MessageCmdOf<MessageCmdUpdateAdressBookService> {
public:
    void Execute() override;

private:
    friend MessageCmdOf;
    using MessageCmdOf::MessageCmdOf;
};

// Sub type 214: the groups changed: a forced download of type 2, and the
// alert "温馨提示" (the message's content, else "群组信息已更新") once the
// address book posts "cn.nerbo.quv.updateContactSsuccessPopAlert".
class MessageCmdBlockGroupMsgService final : public MessageCmdOf<MessageCmdBlockGroupMsgService> {
public:
    void Execute() override;

private:
    friend MessageCmdOf;
    using MessageCmdOf::MessageCmdOf;
};

// Sub types 215, 217 and 218: a school transfer has a result: the alert
// "温馨提示" with the content, else "您的转校申请有了新的结果".
class MessageCmdTransferSchoolService final : public MessageCmdOf<MessageCmdTransferSchoolService> {
public:
    void Execute() override;

private:
    friend MessageCmdOf;
    using MessageCmdOf::MessageCmdOf;
};

class MessageCmdFactory {
public:
    // The command of a message; nullptr for a message that is no known command.
    static std::shared_ptr<MessageCmd> createMessageCmdWithMsgItemModel(const std::shared_ptr<MessageItemModel>& model);
};

}  // namespace quv
