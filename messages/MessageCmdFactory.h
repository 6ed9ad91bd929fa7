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

// Sub type 212: the address book changed.
class MessageCmdUpdateAdressBookService final : public MessageCmd {
public:
    static std::shared_ptr<MessageCmdUpdateAdressBookService> initWithMsgItemModel(
        std::shared_ptr<MessageItemModel> model);
    void Execute() override {}

private:
    using MessageCmd::MessageCmd;
};

// Sub type 214: a group's messages are blocked.
class MessageCmdBlockGroupMsgService final : public MessageCmd {
public:
    static std::shared_ptr<MessageCmdBlockGroupMsgService> initWithMsgItemModel(
        std::shared_ptr<MessageItemModel> model);
    void Execute() override {}

private:
    using MessageCmd::MessageCmd;
};

// Sub types 215, 217 and 218: the user's school changed.
class MessageCmdTransferSchoolService final : public MessageCmd {
public:
    static std::shared_ptr<MessageCmdTransferSchoolService> initWithMsgItemModel(
        std::shared_ptr<MessageItemModel> model);
    void Execute() override {}

private:
    using MessageCmd::MessageCmd;
};

class MessageCmdFactory {
public:
    // The command of a message; nullptr for a message that is no known command.
    static std::shared_ptr<MessageCmd> createMessageCmdWithMsgItemModel(const std::shared_ptr<MessageItemModel>& model);
};

}  // namespace quv
