#pragma once
// What the contact picker ("AddressBookViewController") tells the screen
// that opened it: the persons chosen, in no fixed order, when the choice is
// confirmed. The opener passes itself under the route value "delegate" as a
// std::weak_ptr<AddressBookViewControllerDelegate>.
#include <memory>
#include <vector>

namespace quv {

class PersonModel;

class AddressBookViewControllerDelegate {
public:
    virtual ~AddressBookViewControllerDelegate() = default;
    virtual void selectPersons(const std::vector<std::shared_ptr<PersonModel>>& /*persons*/) {}
};

}  // namespace quv
