#pragma once
// Messages of send type 22 are commands for the client: the factory turns
// such a message into its command object. What each command does belongs
// to the message data; until it lands a command carries its message and
// its Execute does nothing.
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
    void Execute() override {}

protected:
    using MessageCmd::MessageCmd;
};

// Sub type 212: the address book changed.
class MessageCmdUpdateAdressBookService final : public MessageCmdOf<MessageCmdUpdateAdressBookService> {
    friend MessageCmdOf;
    using MessageCmdOf::MessageCmdOf;
};

// Sub type 214: a group's messages are blocked.
class MessageCmdBlockGroupMsgService final : public MessageCmdOf<MessageCmdBlockGroupMsgService> {
    friend MessageCmdOf;
    using MessageCmdOf::MessageCmdOf;
};

// Sub types 215, 217 and 218: the user's school changed.
class MessageCmdTransferSchoolService final : public MessageCmdOf<MessageCmdTransferSchoolService> {
    friend MessageCmdOf;
    using MessageCmdOf::MessageCmdOf;
};

class MessageCmdFactory {
public:
    // The command of a message; nullptr for a message that is no known command.
    static std::shared_ptr<MessageCmd> createMessageCmdWithMsgItemModel(const std::shared_ptr<MessageItemModel>& model);
};

}  // namespace quv
