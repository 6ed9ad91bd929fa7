/*
 * Drives the address book from the question for access to the file it saves. The authorization
 * status, the prepared answer and the file path are static, so books share them, while changes
 * wait inside one book until save() writes them for the next create() to read. Access comes first:
 * adding and saving fail after a refusal, so the tests that store people begin with ask(). The
 * first test needs a status that is still undetermined when it starts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "platform/devices/AddressBook.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/Waiting.h"

using namespace platform;

namespace {

// Asks for access and waits for the answer.
bool ask() {
    // -1 means no answer yet, so the wait can tell a refusal (0) from a callback that has not
    // come.
    std::atomic<int> answer{-1};
    AddressBook::requestAccess([&](bool granted, const std::string&) { answer = granted ? 1 : 0; });
    EXPECT_TRUE(WAIT_FOR(answer >= 0));
    return answer == 1;
}

// Leaves recordId at its default. addRecord() writes the id into the caller's object, so tests
// pass a named variable and read the id from it afterwards.
AddressBookPerson person(std::string name, std::vector<AddressBookPhone> phones, std::string image = {}) {
    AddressBookPerson p;
    p.firstName = std::move(name);
    p.phones = std::move(phones);
    p.imageData = std::move(image);
    return p;
}

std::vector<std::string> namesIn(const AddressBook& book) {
    std::vector<std::string> names;
    for (const auto& p : book.allPeople()) names.push_back(p.firstName);
    return names;
}

}  // namespace

TEST(DeviceAddressBook, AccessIsAskedOnceAndRefusalBlocksEverything) {
    EXPECT_EQ(AddressBook::authorizationStatus(), AddressBookAuthorization::NotDetermined);
    AddressBook::setAnswerToAccessRequest(false);
    EXPECT_FALSE(ask());
    EXPECT_EQ(AddressBook::authorizationStatus(), AddressBookAuthorization::Denied);
    AddressBook::setAnswerToAccessRequest(true);
    EXPECT_FALSE(ask()) << "the first answer holds";

    auto book = AddressBook::create();
    auto p = person("老师", {{"mobile", "13800000000"}});
    EXPECT_FALSE(book->addRecord(p));
    EXPECT_FALSE(book->save());
    EXPECT_TRUE(book->allPeople().empty());
    EXPECT_FALSE(std::filesystem::exists(AddressBook::defaultPath()));

    // Setting the status directly replaces the held refusal. The prepared answer is still true
    // here, so Restricted shows that the status decides, not the answer.
    for (auto status : {AddressBookAuthorization::Restricted, AddressBookAuthorization::Authorized}) {
        AddressBook::setAuthorizationStatus(status);
        EXPECT_EQ(ask(), status == AddressBookAuthorization::Authorized);
    }
}

TEST(DeviceAddressBook, PeopleAreAddedFoundRemovedAndSavedToTheFile) {
    ASSERT_TRUE(ask());
    auto book = AddressBook::create();
    // The length 6 is needed because the image bytes hold a NUL: without it the string would end
    // after four bytes and the reread would not cover binary data.
    auto teacher = person("老师热线", {{"mobile", "12590000000"}, {"home", "010 1234"}}, std::string("\x89PNG\0x", 6));
    auto parent = person("家长", {{"mobile", "13900000000"}});
    ASSERT_TRUE(book->addRecord(teacher));
    ASSERT_TRUE(book->addRecord(parent));
    EXPECT_NE(teacher.recordId, parent.recordId);
    EXPECT_TRUE(book->hasUnsavedChanges());
    EXPECT_TRUE(AddressBook::create()->allPeople().empty()) << "unsaved changes stay in their book";
    ASSERT_TRUE(book->save());
    EXPECT_FALSE(book->hasUnsavedChanges());
    EXPECT_TRUE(AddressBook::defaultPath().string().starts_with(sandbox::root().string()));

    auto reread = AddressBook::create();
    const auto people = reread->allPeople();
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].recordId, teacher.recordId);
    EXPECT_EQ(people[0].phones, teacher.phones);
    EXPECT_EQ(people[0].imageData, teacher.imageData);

    EXPECT_FALSE(reread->removeRecord(9999));
    ASSERT_TRUE(reread->removeRecord(teacher.recordId));
    // Drops the removal that was not saved, so both people are back in their old order.
    reread->revert();
    EXPECT_EQ(namesIn(*reread), (std::vector<std::string>{"老师热线", "家长"}));
    ASSERT_TRUE(reread->removeRecord(teacher.recordId));
    ASSERT_TRUE(reread->save());
    EXPECT_EQ(namesIn(*AddressBook::create()), std::vector<std::string>{"家长"});

    // Record ids are never given twice, also after a removal and a new read.
    auto again = AddressBook::create();
    auto third = person("新", {});
    ASSERT_TRUE(again->addRecord(third));
    // If the first two ids were 1 and 2, removing 1 must not free it: the third has to be above 2.
    EXPECT_GT(third.recordId, parent.recordId);
}

TEST(DeviceAddressBook, AnUnreadableFileIsSetAsideAndTheBookStartsEmpty) {
    ASSERT_TRUE(ask());
    std::filesystem::create_directories(AddressBook::defaultPath().parent_path());
    for (const std::string bad : {"{not json", R"({"people": 3})", R"({"nextRecordId": 1, "people": [{"x": 1}]})"}) {
        ASSERT_TRUE(sandbox::writeFileAtomically(AddressBook::defaultPath(), bad));
        // Must exist before create(), which reports the bad file while it reads it.
        console::Capture capture;
        auto book = AddressBook::create();
        EXPECT_TRUE(book->allPeople().empty()) << bad;
        EXPECT_TRUE(capture.contains("address book")) << bad;
        EXPECT_FALSE(std::filesystem::exists(AddressBook::defaultPath())) << bad;
        auto p = person("a", {{"mobile", "1"}});
        EXPECT_TRUE(book->addRecord(p));
        EXPECT_TRUE(book->save());
        EXPECT_EQ(AddressBook::create()->allPeople().size(), 1u);
    }
}
