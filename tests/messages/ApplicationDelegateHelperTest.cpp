/*
 * Checks which pulled messages the helper's functionCmd turns into command objects, and which it
 * answers with null. Each test installs a recording address book, builds a message model, wraps it
 * in a notification and looks at the returned command, its exact class and the message it carries.
 * The book shows side effects: an address book command leaves an entry in its download list, a
 * refused message leaves none. The installed book and the signed-in user are global state, so the
 * helper sees them without being handed either.
 */
#include "messages/ApplicationDelegateHelper.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "core-session/QuvGlobal.h"
#include "core-session/UserModel.h"
#include "messages/MessageCmdFactory.h"
#include "messages/MessageItemModel.h"
#include "messages/MsgContactsLookup.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"

#include <nlohmann/json.hpp>

using namespace quv;

namespace {

// A message as the pull delivers it (with its pulled flag).
std::shared_ptr<MessageItemModel> message(int64_t sendType, int64_t subSendType) {
    auto model = std::make_shared<MessageItemModel>();
    model->sendType = sendType;
    model->subSendType = subSendType;
    model->isFromOurServer = true;
    return model;
}

// The address book of the commands: downloads are only noted.
class CommandTestBook : public MsgContactsLookup {
public:
    // The requested types in call order, so a test can check both how often a download was asked
    // for and with which type.
    std::vector<uint64_t> downloads;
    std::shared_ptr<PersonModel> personById(int64_t, int32_t) override { return nullptr; }
    std::shared_ptr<GroupInfo> groupById(const std::string&, int32_t) override { return nullptr; }
    PersonList personsByIds(const std::vector<std::pair<int64_t, int32_t>>&) override { return {}; }
    GroupList groupsByIds(const std::vector<std::string>&) override { return {}; }
    GroupList teacherAndParentGroups() override { return {}; }
    bool isGroupTypeBlocked(int32_t) override { return false; }
    bool storeGroupBelowTop(const GroupModel&) override { return false; }
    void forceDownloadAddressBook(uint64_t type) override { downloads.push_back(type); }
};

// Installs the book for one test.
struct InstalledCommandBook {
    // Must stay declared before the next member: members are initialised in declaration order, and
    // the install call there passes this book.
    std::shared_ptr<CommandTestBook> book = std::make_shared<CommandTestBook>();
    std::shared_ptr<MsgContactsLookup> previous = MsgContactsLookup::install(book);
    ~InstalledCommandBook() {
        MsgContactsLookup::install(previous);
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }
};

// The any holds exactly the type passed in, so a model must come as a shared_ptr to
// MessageItemModel, not as a raw pointer or a string.
platform::Notification commandNotification(std::any object) {
    return platform::Notification(ApplicationDelegateHelper::kFunctionCmdNotification, std::move(object));
}

void signIn() {
    auto user = std::make_shared<UserModel>();
    auto role = std::make_shared<RoleModel>();
    role->roleId = 1;
    role->roleType = 2;
    user->roles = {role};
    // The same role object that is in the list, not a copy.
    user->currentRole = role;
    QuvGlobal::sharedQuvGlobal()->setUserModel(user);
}

}  // namespace

TEST(ApplicationDelegateHelper, KnownCommandMessagesBecomeTheirCommands) {
    InstalledCommandBook installed;
    signIn();
    struct Case {
        int64_t sendType, subSendType;
        const std::type_info* command;  // nullptr: no command
    };
    // Both numbers have to match: 22/212 gives a command but 21/212 does not, and 213 and 216 are
    // gaps inside the known range. Three of the subtypes share one command class.
    const Case cases[] = {
        {22, 212, &typeid(MessageCmdUpdateAdressBookService)},
        {22, 214, &typeid(MessageCmdBlockGroupMsgService)},
        {22, 215, &typeid(MessageCmdTransferSchoolService)},
        {22, 217, &typeid(MessageCmdTransferSchoolService)},
        {22, 218, &typeid(MessageCmdTransferSchoolService)},
        {22, 213, nullptr},
        {22, 216, nullptr},
        {21, 212, nullptr},
        {1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sendType) + "/" + std::to_string(c.subSendType));
        auto model = message(c.sendType, c.subSendType);
        auto command = ApplicationDelegateHelper::functionCmd(commandNotification(model));
        if (!c.command) {
            EXPECT_EQ(command, nullptr);
            continue;
        }
        ASSERT_NE(command, nullptr);
        // Applied to a reference to a polymorphic object, typeid gives the class actually built.
        // The comparison is exact, so a subclass of the expected command would fail.
        const auto& made = *command;
        EXPECT_EQ(typeid(made), *c.command);
        // Compares pointers: the command must hold this very model, not an equal copy.
        EXPECT_EQ(command->msgItemModel(), model);
    }
}

TEST(ApplicationDelegateHelper, IgnoredWhileSignedOutOrForOtherObjects) {
    InstalledCommandBook installed;
    auto model = message(22, 212);
    EXPECT_EQ(ApplicationDelegateHelper::functionCmd(commandNotification(model)), nullptr) << "nobody signed in";
    signIn();
    EXPECT_EQ(ApplicationDelegateHelper::functionCmd(commandNotification(std::any())), nullptr);
    EXPECT_EQ(ApplicationDelegateHelper::functionCmd(commandNotification(std::string("22/212"))), nullptr);
    // Unlike the empty any above, this one holds the right type, but the pointer inside is null.
    EXPECT_EQ(ApplicationDelegateHelper::functionCmd(commandNotification(std::shared_ptr<MessageItemModel>())),
              nullptr);
    EXPECT_NE(ApplicationDelegateHelper::functionCmd(commandNotification(model)), nullptr);
    EXPECT_EQ(installed.book->downloads, std::vector<uint64_t>{1});
    // The same message from anywhere but our own server's pull.
    model->isFromOurServer = false;
    EXPECT_EQ(ApplicationDelegateHelper::functionCmd(commandNotification(model)), nullptr);
    // Still the single entry from the accepted call, so the refused message started no second
    // download.
    EXPECT_EQ(installed.book->downloads, std::vector<uint64_t>{1});

    // A message model read from a pulled message's dictionary.
    auto pulled = modelFromDictionary<MessageItemModel>({{"sendType", 22}, {"subSendType", 214}, {"content", "x"}});
    ASSERT_TRUE(pulled);
    EXPECT_TRUE(pulled->messageWithMessageSendType(22, 214));
    EXPECT_FALSE(pulled->messageWithMessageSendType(22, 212));
}
