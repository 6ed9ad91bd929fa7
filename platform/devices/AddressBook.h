#pragma once
// The device's own address book, kept in one file in the sandbox
// ("Library/AddressBook/AddressBook.json"): people with names, phone
// numbers with labels and pictures. The client must be granted access before
// it reads or changes it; the person answers the access request once, and
// the answer holds until the settings change it.
//
// A book is a snapshot of the file: records are added and removed in memory
// and written back by save(). Each book guards itself; two books over the
// one file do not see each other's unsaved changes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class AddressBookAuthorization { NotDetermined, Restricted, Denied, Authorized };

struct AddressBookPhone {
    std::string label;  // "mobile", "home", or any text
    std::string value;
    friend bool operator==(const AddressBookPhone&, const AddressBookPhone&) = default;
};

struct AddressBookPerson {
    int64_t recordId = 0;  // given when added; 0 before
    std::string firstName;
    std::string lastName;
    std::vector<AddressBookPhone> phones;
    std::string imageData;  // PNG bytes; empty when there is no picture
};

class AddressBook {
public:
    // What the device answers about access, and what the person answers when
    // asked (both kept by the device; tests set them).
    static AddressBookAuthorization authorizationStatus();
    static void setAuthorizationStatus(AddressBookAuthorization status);
    // The answer given when the status is not determined yet (yes by default).
    static void setAnswerToAccessRequest(bool grant);
    // Asks for access when it is not determined, then answers on a worker
    // thread with whether access is granted (and an error text, empty unless
    // the book could not be asked).
    static void requestAccess(std::function<void(bool granted, const std::string& error)> completion);

    static std::filesystem::path defaultPath();

    // Reads the book's file (an absent file is an empty book; an unreadable
    // one is kept aside and the book starts empty).
    static std::shared_ptr<AddressBook> create();
    explicit AddressBook(std::filesystem::path file);

    // With access, the people in order of adding; without, nobody.
    std::vector<AddressBookPerson> allPeople() const;
    // Adds a person (giving it a record id); false without access.
    bool addRecord(AddressBookPerson& person);
    // Removes the person with the id; false when there is none or no access.
    bool removeRecord(int64_t recordId);
    bool hasUnsavedChanges() const;
    // Writes the book to its file; false without access or when it cannot be written.
    bool save();
    // Drops unsaved changes.
    void revert();

private:
    void load();
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::vector<AddressBookPerson> people_;
    int64_t nextRecordId_ = 1;
    bool dirty_ = false;
};

}  // namespace platform
