// The receivers of the notification form: the screen that row 0 opens in
// each edition, the pickers' callbacks, the lists the form keeps and the
// texts of row 0. The three kinds of choice replace one another: persons
// one by one drop the classes, persons with whole groups drop the classes,
// whole classes drop persons and groups.
#include <set>
#include <string>

#include "contacts/ContactModels.h"
#include "notifications/NotifyCell.h"
#include "notifications/SendNotifyLook.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/RouteHelper.h"

namespace quv {

namespace {

// The entries of a comma-separated id list.
std::vector<std::string> receiverIdsOf(const std::optional<std::string>& text) {
    // Splits at each comma and keeps empty entries: "3,8" gives "3" and "8", "3," gives "3" and
    // "". No trimming is done, so "3, 8" gives " 8" with its blank.
    std::vector<std::string> ids;
    // Absent text gives no ids at all, while empty text gives one empty id.
    // manageAllPersonsWithDic treats the two differently, because it looks at each id in turn.
    if (!text) return ids;
    size_t start = 0;
    // The comparison is <= so that a comma at the very end still yields its last, empty entry.
    while (start <= text->size()) {
        const size_t comma = text->find(',', start);
        ids.push_back(text->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

std::string receiverNameOf(const std::shared_ptr<PersonModel>& person) {
    // A null person or a missing name gives an empty string, so the callers can join names without
    // checks of their own.
    return person && person->name ? *person->name : std::string();
}

std::string receiverNameOf(const std::shared_ptr<GroupInfo>& group) {
    return group && group->name ? *group->name : std::string();
}

// The first name, or the first two joined by "、".
template <class List>
std::string firstTwoNames(const List& list) {
    // With three or more entries the rest is dropped without a mark; the count on the right of row
    // 0 tells how many there are.
    if (list.empty()) return "";
    std::string names = receiverNameOf(list[0]);
    if (list.size() >= 2) names += "、" + receiverNameOf(list[1]);
    return names;
}

}  // namespace

// ---- Opening the receiver screen ----

void SendNotifyViewController::selectPersons() {
    // The keyboard is put away before another screen is pushed over the form.
    hideKeyboard();
    auto self = sharedController();
    switch (look().receivers) {
        case SendNotifyLook::Receivers::SelectReceiver:
            RouteHelper::navigationToVCWithSelf(self, notifyScreen::kSelectReceiver, [this](RouteParameters& p) {
                // Empty lists are left out of the parameters instead of being passed empty, here
                // and on the other two roads.
                if (!personModelArray.empty()) p["personModelArray"] = personModelArray;
                if (!groupArray.empty()) p["groupArray"] = groupArray;
                p["conteactSendType"] = int64_t{1};
                if (!classInfoArray.empty()) p["classInfoArray"] = classInfoArray;
                // The type stored by the last choice goes back to the picker, together with the
                // lists it belongs to.
                p["contactType"] = contactType;
            });
            break;
        case SendNotifyLook::Receivers::EditionReceiver:
            RouteHelper::navigationToVCWithSelf(self, notifyScreen::kEditionReceiver, [this](RouteParameters& p) {
                // The picker gets a weak pointer, so holding its delegate does not keep the form
                // alive.
                p["delegate"] =
                    std::weak_ptr<AddressBookViewControllerDelegate>(asDelegate<AddressBookViewControllerDelegate>());
                if (!personModelArray.empty()) p["personModelArray"] = personModelArray;
                if (!groupArray.empty()) p["groupArray"] = groupArray;
            });
            break;
        case SendNotifyLook::Receivers::AddressBook:
            RouteHelper::navigationToVCWithSelf(self, notifyScreen::kAddressBook, [this](RouteParameters& p) {
                p["isEdit"] = true;
                p["delegate"] =
                    std::weak_ptr<AddressBookViewControllerDelegate>(asDelegate<AddressBookViewControllerDelegate>());
                p["isFilterSmsUser"] = true;
                // This screen takes the same two lists under other keys, "personsArray" and
                // "groupsArray".
                if (!personModelArray.empty()) p["personsArray"] = personModelArray;
                if (!groupArray.empty()) p["groupsArray"] = groupArray;
            });
            break;
    }
}

// ---- The pickers' callbacks ----

bool SendNotifyViewController::answers(Message) const {
    return true;
}

void SendNotifyViewController::fillNotificationSendTypeWith(int64_t type) {
    // Types 2 and 3 change places: contact type 3 is sent as 2, and 2 as 3. With another type, say
    // 7, notificationSendType keeps the value it had.
    if (type == 3) notificationSendType = 2;
    if (type == 2) notificationSendType = 3;
}

void SendNotifyViewController::selectPersons(const PersonList& persons, int64_t type) {
    // The type is kept for two uses: contactType is handed back when the picker opens again, and
    // the send type for the request is derived from it. The overloads without a type leave both
    // values as they stand.
    contactType = type;
    isSendClass = false;
    fillNotificationSendTypeWith(type);
    disposeSelectPersons(persons);
}

void SendNotifyViewController::selectDone(const PersonMap& persons, const GroupMap& groups, int64_t type) {
    contactType = type;
    isSendClass = false;
    fillNotificationSendTypeWith(type);
    manageAllPersonsWithDic(persons, groups, false);
}

void SendNotifyViewController::selectAllSchool(const PersonMap& persons, const GroupMap& groups, int64_t type) {
    contactType = type;
    isSendClass = false;
    fillNotificationSendTypeWith(type);
    // The last argument sets sendToAll; the persons and groups are still stored, and row 0 takes
    // its head count from them.
    manageAllPersonsWithDic(persons, groups, true);
}

void SendNotifyViewController::selectPersons(const PersonList& persons) {
    disposeSelectPersons(persons);
    // Called for its side effect, not its result: it copies groupsModelArray_ into groupArray. It
    // has to run before the clear on the next line, which empties the source.
    groupsModelArray();
    groupsModelArray_.clear();
}

void SendNotifyViewController::selectDone(const PersonMap& persons, const GroupMap& groups) {
    manageAllPersonsWithDic(persons, groups, false);
}

void SendNotifyViewController::selectAllSchool(const PersonMap& persons, const GroupMap& groups) {
    manageAllPersonsWithDic(persons, groups, true);
}

void SendNotifyViewController::disposeSelectPersons(const PersonList& persons) {
    // A choice of persons alone replaces the whole earlier choice: the groups
    // and classes chosen before are no receivers any more, and an empty
    // choice leaves none at all (as row 0 then says).
    classInfoArray.clear();
    // receiverSummary looks at the groups before the persons, so a group left here would hide the
    // new choice in row 0.
    groupArray.clear();
    isSendClass = false;
    sendToAll = false;
    updateSelectTableViewCellView();
    personModelArray = persons;
    // Without groups there is nobody to filter out, so the persons to send to are the same as the
    // persons chosen.
    realPersonModelArray = persons;
    personsDictionary.clear();
    for (const auto& person : persons) {
        // Keyed by person id, so a person listed twice is held once; null entries are skipped.
        if (person) personsDictionary[std::to_string(person->personId)] = person;
    }
    if (persons.empty()) {
        cleanSelectedAllObjects();
    } else {
        fillPersonsToUIWithPersons();
    }
    reloadReceiverRow();
}

void SendNotifyViewController::manageAllPersonsWithDic(const PersonMap& persons, const GroupMap& groups,
                                                       bool isSelectedAll) {
    classInfoArray.clear();
    isSendClass = false;
    updateSelectTableViewCellView();
    // Set from the argument on each call, so a partial choice after "all" turns sending to all off
    // again.
    sendToAll = isSelectedAll;
    PersonList all;
    // The map's own keys are dropped here; personsDictionary is keyed anew by personId below.
    for (const auto& [key, person] : persons) all.push_back(person);
    groupArray.clear();
    for (const auto& [key, group] : groups) groupArray.push_back(group);
    personModelArray = all;
    personsDictionary.clear();
    for (const auto& person : all) {
        if (person) personsDictionary[std::to_string(person->personId)] = person;
    }
    // Stays empty when all are selected, which refusal() accepts because sendToAll is set.
    realPersonModelArray.clear();
    if (!isSelectedAll) {
        // Collects the persons who must be addressed one by one because a chosen group does not
        // fully cover them. With groups "3" and "5" chosen, a person with groupIds "3" is left to
        // the group, while one with "3,8" is added, since "8" is not among the chosen.
        std::set<int64_t> taken;
        for (const auto& person : all) {
            // Skips null entries and a person id already taken, so nobody stands in the list
            // twice.
            if (!person || taken.count(person->personId)) continue;
            bool outsideChosenGroups = false;
            for (const auto& id : receiverIdsOf(person->groupIds)) {
                if (!groups.count(id)) outsideChosenGroups = true;
            }
            if (outsideChosenGroups) {
                taken.insert(person->personId);
                realPersonModelArray.push_back(person);
            }
        }
    }
    reloadReceiverRow();
}

void SendNotifyViewController::doneSelectedClassesWithAddressBooks(const ClassMap& classes, bool isSelectedAllClass) {
    isSendClass = true;
    // This callback brings no type, so contactType and, further down, notificationSendType get
    // fixed values. A later choice with type 2 or 3 sets the send type again.
    contactType = 7;
    updateSelectTableViewCellView();
    // Persons and groups go before the classes are filled in: sendAsNotification uses
    // classInfoArray when groupArray is empty.
    groupArray.clear();
    personModelArray.clear();
    realPersonModelArray.clear();
    personsDictionary.clear();
    classInfoArray.clear();
    for (const auto& [key, klass] : classes) classInfoArray.push_back(klass);
    sendToAll = isSelectedAllClass;
    notificationSendType = 1;
    reloadReceiverRow();
}

// ---- Row 0 ----

std::string SendNotifyViewController::countPerson() const {
    // Counts distinct person ids, so somebody who belongs to two chosen groups counts once.
    return "共" + std::to_string(personsDictionary.size()) + "人";
}

std::string SendNotifyViewController::countSelecedClass() const {
    return "共" + std::to_string(classInfoArray.size()) + "个班";
}

std::string SendNotifyViewController::nameStringForGroupAndPersons() const {
    // One group shows its name and, if there is one, the first person addressed singly. Two or
    // more groups show the first two and "...", even when there are exactly two.
    if (groupArray.empty()) return "";
    if (groupArray.size() == 1) {
        std::string names = receiverNameOf(groupArray[0]);
        if (!realPersonModelArray.empty()) names += "、" + receiverNameOf(realPersonModelArray[0]);
        return names;
    }
    return receiverNameOf(groupArray[0]) + "、" + receiverNameOf(groupArray[1]) + "...";
}

void SendNotifyViewController::cleanSelectedAllObjects() {
    // receiverSummary falls back to this entry when nothing is chosen. loadData must have filled
    // contentArray before it is indexed here.
    contentArray[0] = kReceiverPrompt;
}

void SendNotifyViewController::fillPersonsToUIWithPersons() {
    contentArray[0] = firstTwoNames(realPersonModelArray);
    reloadReceiverRow();
}

std::string SendNotifyViewController::receiverSummary() const {
    // The order decides what row 0 says: classes first, then "all", then groups, then persons, and
    // last the stored text.
    if (isSendClass)
        return sendToAll ? "全部" : classInfoArray.empty() ? kReceiverPrompt : firstTwoNames(classInfoArray);
    if (sendToAll) return "全部";
    if (!groupArray.empty()) return nameStringForGroupAndPersons();
    if (!personModelArray.empty()) return firstTwoNames(personModelArray);
    return contentArray.empty() ? std::string(kReceiverPrompt) : contentArray[0];
}

std::string SendNotifyViewController::receiverCount() const {
    // Conditional binds weaker than ||, so sending to all classes or having none gives an empty
    // count.
    if (isSendClass) return sendToAll || classInfoArray.empty() ? "" : countSelecedClass();
    // Groups are counted through personsDictionary, by distinct id; a choice of persons alone is
    // counted by the length of its list.
    if (sendToAll || !groupArray.empty()) return countPerson();
    if (!personModelArray.empty()) return "共" + std::to_string(personModelArray.size()) + "人";
    return "";
}

void SendNotifyViewController::showReceiverTexts(NotifyCell& cell) {
    const double width = platform::ui::Screen::main().bounds.width();
    cell.centerLbl->setText(receiverSummary());
    // Grey marks the prompt while nothing is chosen; any choice, or sending to all, turns the text
    // black.
    cell.centerLbl->setTextColor(personModelArray.empty() && groupArray.empty() && classInfoArray.empty() && !sendToAll
                                     ? platform::ui::Color::withWhite(0.6)
                                     : platform::ui::Color::black());
    cell.rightLbl->setText(receiverCount());
    platform::ui::Rect count = cell.rightLbl->frame();
    // The count is placed by hand because it starts further left for classes: at a width of 375 it
    // begins at 285 for classes and at 290 for persons.
    count.origin.x = isSendClass ? width - 90 : width - 25 - 60;
    count.size.width = 60;
    cell.rightLbl->setFrame(count);
    cell.setNeedsLayout();
}

void SendNotifyViewController::reloadReceiverRow() {
    // The cell does not exist until the table first asks for it. Nothing is lost before that, as
    // cellForRowAtIndexPath fills in the texts itself.
    if (receiverCell_) showReceiverTexts(*receiverCell_);
}

}  // namespace quv
