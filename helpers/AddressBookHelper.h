#pragma once
// The phone's own address book: asking for access, adding a contact,
// finding and removing contacts by phone number, and confirming a call
// before dialling. Numbers are compared as whole texts, exactly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class AddressBook;
}

namespace quv {

class ProgressHudSlot;

class AddressBookHelper {
public:
    // What existPhone answers.
    static constexpr uint64_t kPhoneFound = 1;
    static constexpr uint64_t kPhoneNotFound = 2;
    static constexpr uint64_t kNoAccess = 3;

    static constexpr const char* kInvalidNumberText = "无效的电话号码";
    static constexpr const char* kCallTitle = "是否打电话";
    // The themed image stored as the picture of an added contact.
    static constexpr const char* kContactImageName = "Icon_120";

    static std::shared_ptr<AddressBookHelper> shareInstance();

    // Called (on the asking thread) whenever access to the book is refused.
    std::function<void()> unauthorizedCallback;

    // The book, after asking for access when it was never asked (the calling
    // thread waits for the answer); nullptr when access is refused.
    static std::shared_ptr<platform::AddressBook> createABAddressBookRef();
    // Adds a person with the first name and one phone entry (value and
    // label) and the application's icon as picture, and saves the book;
    // true only when both succeed.
    static bool addContactName(const std::string& name, const std::string& phoneNum, const std::string& label);
    // Removes every person with a phone entry equal to the number and saves;
    // true when somebody was removed and the book was saved.
    static bool removeContactPhotoNum(const std::string& phoneNum);
    // kPhoneFound, kPhoneNotFound or kNoAccess.
    static uint64_t existPhone(const std::string& phoneNum);
    // A valid number: asks "是否打电话" and dials "tel://<number>" on "确定";
    // any other text shows kInvalidNumberText (a prompt of the caller's)
    // and dials nothing.
    static void callPhoneWithPhone(ProgressHudSlot& prompts, const std::string& phone);
};

}  // namespace quv
