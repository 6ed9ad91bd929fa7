#include "services/PhoneContactsReader.h"

#include <algorithm>
#include <memory>

#include "helpers/AddressBookHelper.h"
#include "platform/devices/AddressBook.h"
#include "platform/foundation/Dispatch.h"

namespace quv {

std::string PhoneContactsReader::compositeName(const std::string& firstName, const std::string& lastName) {
    if (firstName.empty() || lastName.empty()) return lastName + firstName;
    const auto latin = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    return latin(firstName) && latin(lastName) ? firstName + " " + lastName : lastName + firstName;
}

void PhoneContactsReader::loadContacts(Completion completion) {
    auto done = std::make_shared<Completion>(std::move(completion));
    platform::dispatch::global().async([done] {
        std::vector<PhoneContact> contacts;
        std::string error;
        if (auto book = AddressBookHelper::createABAddressBookRef()) {
            for (const auto& person : book->allPeople()) {
                PhoneContact contact{.compositeName = compositeName(person.firstName, person.lastName), .phones = {}};
                for (const auto& phone : person.phones) contact.phones.push_back(phone.value);
                if (!contact.phones.empty()) contacts.push_back(std::move(contact));
            }
        } else {
            error = kNoAccessText;
        }
        platform::dispatch::main().async([done, contacts = std::move(contacts), error = std::move(error)] {
            if (*done) (*done)(contacts, error);
        });
    });
}

}  // namespace quv
