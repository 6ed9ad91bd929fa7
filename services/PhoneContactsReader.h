#pragma once
// Reads the device's address book for the contacts picker: every contact
// that has at least one phone number, with its composite name and its
// numbers in the book's order. The book is read off the main thread (asking
// for access first when it was never asked) and the completion runs on the
// main queue with the contacts, or with an error text and no contacts when
// access is refused or the book cannot be read.
#include <functional>
#include <string>
#include <vector>

namespace quv {

struct PhoneContact {
    std::string compositeName;
    std::vector<std::string> phones;  // never empty
};

class PhoneContactsReader {
public:
    static constexpr const char* kNoAccessText = "无法访问通讯录";
    using Completion = std::function<void(const std::vector<PhoneContact>& contacts, const std::string& error)>;

    static void loadContacts(Completion completion);
    // Last and first name as the book composes them: a name in Latin letters
    // as "first last", any other without a blank, last name first.
    static std::string compositeName(const std::string& firstName, const std::string& lastName);
};

}  // namespace quv
