#pragma once
// What the contact picker (AddressBookViewController) tells the screen that
// opened it: the persons and whole groups the user chose, once, when the
// user confirms. Apart from the picker, so the features that open it include
// no screen header of the contacts folder.
//
// Every message is optional. A delegate names the messages it answers in
// answers(); the picker sends exactly one message per confirmation, and
// only one the delegate answers (none when it answers none).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quv {

class GroupInfo;
class PersonModel;

class AddressBookViewControllerDelegate {
public:
    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    // Chosen persons by their id in decimal ("%ld"), chosen groups by group id.
    using PersonMap = std::map<std::string, std::shared_ptr<PersonModel>>;
    using GroupMap = std::map<std::string, std::shared_ptr<GroupInfo>>;

    enum class Message {
        SelectPersons,
        SelectDone,
        SelectAllSchool,
        SelectPersonsContactType,
        SelectDoneContactType,
        SelectAllSchoolContactType,
    };

    virtual ~AddressBookViewControllerDelegate() = default;

    // Whether the delegate answers the message.
    virtual bool answers(Message) const { return false; }

    // No group chosen as a whole: the chosen persons, in no fixed order.
    virtual void selectPersons(const PersonList& /*persons*/) {}
    // At least one group chosen as a whole.
    virtual void selectDone(const PersonMap& /*persons*/, const GroupMap& /*groups*/) {}
    // Every listed group chosen ("全选").
    virtual void selectAllSchool(const PersonMap& /*persons*/, const GroupMap& /*groups*/) {}
    // The same three with the picker's contact type, for the openers that ask for it.
    virtual void selectPersons(const PersonList& /*persons*/, int64_t /*contactType*/) {}
    virtual void selectDone(const PersonMap& /*persons*/, const GroupMap& /*groups*/, int64_t /*contactType*/) {}
    virtual void selectAllSchool(const PersonMap& /*persons*/, const GroupMap& /*groups*/, int64_t /*contactType*/) {}
};

// A delegate that wants the chosen persons only: it answers the three plain
// messages and hands the persons of each to choosePersons (the values of
// the persons map for the two map forms).
class AddressBookPersonsDelegate : public AddressBookViewControllerDelegate {
public:
    bool answers(Message message) const override {
        return message == Message::SelectPersons || message == Message::SelectDone ||
               message == Message::SelectAllSchool;
    }
    void selectPersons(const PersonList& persons) override { choosePersons(persons); }
    void selectDone(const PersonMap& persons, const GroupMap&) override { choosePersons(valuesOf(persons)); }
    void selectAllSchool(const PersonMap& persons, const GroupMap&) override { choosePersons(valuesOf(persons)); }
    using AddressBookViewControllerDelegate::selectAllSchool;
    using AddressBookViewControllerDelegate::selectDone;
    using AddressBookViewControllerDelegate::selectPersons;

    virtual void choosePersons(const PersonList& persons) = 0;

    static PersonList valuesOf(const PersonMap& persons) {
        PersonList values;
        values.reserve(persons.size());
        for (const auto& [key, person] : persons) values.push_back(person);
        return values;
    }
};

}  // namespace quv
