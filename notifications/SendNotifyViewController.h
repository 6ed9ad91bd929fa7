#pragma once
// The school notice form. The form comes with the notifications feature.
// Opened by the route "RouterForSendNotifyViewController".
//
// It takes the receivers the contact picker delivers (every form of the
// picker's delegate): the chosen persons, the groups chosen as a whole, and
// the picker's contact type when it gave one.
#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "contacts/AddressBookViewControllerDelegate.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class SendNotifyViewController : public BaseViewController, public AddressBookViewControllerDelegate {
public:
    static constexpr const char* kClassName = "SendNotifyViewController";
    // Held as given until the feature's own type exists; a delivery of the
    // picker puts its persons here as a PersonList.
    std::any personModelArray;
    // The groups of the last delivery, and its contact type when it had one.
    GroupMap receiverGroups;
    std::optional<int64_t> receiverContactType;

    bool answers(Message) const override { return true; }
    void selectPersons(const PersonList& persons) override;
    void selectDone(const PersonMap& persons, const GroupMap& groups) override;
    void selectAllSchool(const PersonMap& persons, const GroupMap& groups) override;
    void selectPersons(const PersonList& persons, int64_t contactType) override;
    void selectDone(const PersonMap& persons, const GroupMap& groups, int64_t contactType) override;
    void selectAllSchool(const PersonMap& persons, const GroupMap& groups, int64_t contactType) override;

private:
    void takeReceivers(const PersonList& persons, const GroupMap& groups, std::optional<int64_t> contactType);
};

}  // namespace quv
