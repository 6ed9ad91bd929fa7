/*
 * Reads and edits the device's contacts, and dials numbers after a confirmation. Each contact
 * operation obtains its own book through createABAddressBookRef, which blocks the calling thread
 * until access is decided and gives nullptr on refusal; the operations turn that into false or
 * kNoAccess. Edits are made on the book first and saved as a last step. Dialling uses no book: it
 * depends only on the number check and the user's answer.
 */
#include "helpers/AddressBookHelper.h"

#include <algorithm>
#include <future>

#include "helpers/BaseHelper.h"
#include "platform/devices/AddressBook.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "utilities/TzStaticHelper.h"

namespace quv {

namespace {

// True when at least one entry equals the number character for character: "555 0100" does not
// match "5550100". A person without phones never matches.
bool hasPhone(const platform::AddressBookPerson& person, const std::string& phone) {
    return std::any_of(person.phones.begin(), person.phones.end(),
                       [&](const platform::AddressBookPhone& entry) { return entry.value == phone; });
}

}  // namespace

std::shared_ptr<AddressBookHelper> AddressBookHelper::shareInstance() {
    static platform::SharedSlot<AddressBookHelper> slot;
    return slot.get();
}

std::shared_ptr<platform::AddressBook> AddressBookHelper::createABAddressBookRef() {
    auto book = platform::AddressBook::create();
    // The answer comes on another thread; this one waits for it.
    auto answer = std::make_shared<std::promise<std::pair<bool, std::string>>>();
    auto future = answer->get_future();
    platform::AddressBook::requestAccess([answer](bool granted, const std::string& error) {
        answer->set_value({granted, error});
    });
    auto [granted, error] = future.get();
    // An error text counts as a refusal, even when access was reported as granted.
    if (!error.empty()) {
        platform::console::log("ABAdressBookRequestAccess Error: " + error);
        granted = false;
    }
    if (!granted) {
        if (auto callback = shareInstance()->unauthorizedCallback) callback();
        return nullptr;
    }
    return book;
}

bool AddressBookHelper::addContactName(const std::string& name, const std::string& phoneNum, const std::string& label) {
    auto book = createABAddressBookRef();
    if (!book) return false;
    platform::AddressBookPerson person;
    person.firstName = name;
    person.phones.push_back({label, phoneNum});
    // The picture is optional: without the image the contact is still added.
    if (auto icon = BaseHelper::imageFromBundle(std::nullopt, kContactImageName)) person.imageData = icon->pngData();
    return book->addRecord(person) && book->save();
}

bool AddressBookHelper::removeContactPhotoNum(const std::string& phoneNum) {
    auto book = createABAddressBookRef();
    if (!book) return false;
    bool removed = false;
    for (const auto& person : book->allPeople()) {
        // One failed removal does not stop the loop; a single success is enough for the save
        // below.
        if (hasPhone(person, phoneNum) && book->removeRecord(person.recordId)) removed = true;
    }
    // Nothing is saved when nobody was removed. False therefore covers no match as well as a
    // failed removal or save.
    return removed && book->save();
}

uint64_t AddressBookHelper::existPhone(const std::string& phoneNum) {
    auto book = createABAddressBookRef();
    if (!book) return kNoAccess;
    const auto people = book->allPeople();
    const bool found =
        std::any_of(people.begin(), people.end(), [&](const auto& person) { return hasPhone(person, phoneNum); });
    return found ? kPhoneFound : kPhoneNotFound;
}

void AddressBookHelper::callPhoneWithPhone(ProgressHudSlot& prompts, const std::string& phone) {
    if (!TzStaticHelper::isValidateTelNumber(phone)) {
        prompts.showProgressHudWithText(kInvalidNumberText);

        return;
    }
    // The block keeps its own copy of the number, since the user may answer after this method has
    // returned.
    platform::ui::AlertView::show(std::string(kCallTitle), phone, std::string("取消"), {"确定"},
                                  [phone](platform::ui::AlertView& alert, long index) {
                                      if (index == alert.cancelButtonIndex()) return;
                                      if (!TzStaticHelper::isValidateTelNumber(phone)) return;
                                      platform::ui::Application::shared()->openURL("tel://" + phone);
                                  });
}

}  // namespace quv
