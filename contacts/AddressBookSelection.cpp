// The contact picker's selection: persons and whole groups chosen under the
// limit, "全选", the count bar, the pre-selection rebuilt from the opener's
// maps, and the one delivery of a confirmation.
#include <algorithm>

#include "contacts/AddressBookViewController.h"
#include "contacts/ContactLayout.h"
#include "contacts/ContactModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"
#include "views/input/TzUILabel.h"

namespace quv {

namespace ui = platform::ui;
using Message = AddressBookViewControllerDelegate::Message;

// The key of selectPersonsDic and personIdsDic is the id in decimal. A person listed in two groups
// therefore has one entry and counts once.
std::string AddressBookViewController::keyOf(const PersonModel& person) {
    return std::to_string(person.personId);
}

// Replaces both maps with copies, but the persons and groups in them remain the shared objects.
// Nothing is redrawn here.
void AddressBookViewController::evaluationValuesWithPersonsDic(const PersonMap& persons, const GroupMap& groups) {
    selectPersonsDic = persons;
    selectGroupsDic = groups;
}

// Rebuilds the selection against the groups now listed. Only the keys of personIdsDic matter; the
// stored person is the listed object, and ids that are not in the list drop out.
void AddressBookViewController::initPersonsWithPersonIdsDic() {
    selectPersonsDic.clear();
    selectGroupsDic.clear();
    for (const auto& group : sectionDataSource) {
        if (!group) continue;
        for (const auto& person : group->persons)
            if (person && personIdsDic.count(keyOf(*person))) selectPersonsDic[keyOf(*person)] = person;
        bool chosen = false;
        // A group starts chosen only if it has persons and the opener's entry for its id is itself
        // marked selected; being present in groupsIdsDic is not enough.
        if (!groupsIdsDic.empty() && !group->persons.empty()) {
            auto earlier = groupsIdsDic.find(group->groupId);
            chosen = earlier != groupsIdsDic.end() && earlier->second && earlier->second->isSelected;
        }
        // Written for unchosen groups too, so a mark left on the group object by earlier use is
        // cleared.
        group->isSelected = chosen;
        if (chosen) selectGroupsDic[group->groupId] = group;
    }
    // Runs after the loop because it derives the overall state from the isSelected marks just set.
    setAllSelectButtonStatus();
}

void AddressBookViewController::togglePerson(const std::shared_ptr<PersonModel>& person, long section,
                                             bool inSearchResults) {
    if (!person) return;
    const std::string key = keyOf(*person);
    // The erase doubles as the test: it returns 1 if the person was chosen, which completes the
    // deselection, and 0 if the person still has to be added. The section is used only for taps in
    // the main list, where it indexes sectionDataSource.
    if (selectPersonsDic.erase(key)) {
        if (!inSearchResults) setGroupButtonNotSelected(section);
    } else {
        // A limit of 0 means no limit. The check comes before the insertion: with a limit of 3, a
        // third person passes (2 + 1) and a fourth is refused (3 + 1), leaving the selection as it
        // was.
        if (MaxPersonCount != 0 && selectPersonsDic.size() + 1 > MaxPersonCount) {
            std::string text = kLimitText;
            // The 3 is the length of "%lu". kLimitText must contain that placeholder, because
            // replace throws out_of_range when find returns npos.
            text.replace(text.find("%lu"), 3, std::to_string(MaxPersonCount));
            showProgressHudWithText(text);
            return;
        }
        selectPersonsDic[key] = person;
        if (!inSearchResults) setGroupButtonSelectStatus(section);
    }
    refreshMarks();
    setShowPersonCount();
}

// Recomputes from the persons whether the whole group is chosen: with 2 of 3 persons chosen it is
// not. A null person makes it incomplete, while an empty list counts as complete.
void AddressBookViewController::setGroupButtonSelectStatus(long section) {
    if (section < 0 || section >= static_cast<long>(sectionDataSource.size()) || !sectionDataSource[section]) return;
    auto group = sectionDataSource[section];
    const bool complete = std::all_of(group->persons.begin(), group->persons.end(), [this](const auto& person) {
        return person && selectPersonsDic.count(keyOf(*person));
    });
    // The group's mark, its entry in selectGroupsDic and the header's box express the same fact
    // and have to change together; the overall box is then derived from the marks.
    group->isSelected = complete;
    if (complete) {
        selectGroupsDic[group->groupId] = group;
    } else {
        selectGroupsDic.erase(group->groupId);
    }
    showGroupBox(section, complete);
    setAllSelectButtonStatus();
}

// Dropping one person is enough to make the group incomplete, so no persons need checking here.
void AddressBookViewController::setGroupButtonNotSelected(long section) {
    if (section < 0 || section >= static_cast<long>(sectionDataSource.size()) || !sectionDataSource[section]) return;
    auto group = sectionDataSource[section];
    group->isSelected = false;
    selectGroupsDic.erase(group->groupId);
    showGroupBox(section, false);
    setAllSelectButtonStatus();
}

void AddressBookViewController::selectALLPersons(ui::Button& box) {
    // The tag carries the section: kCheckBoxTagBase + 2 stands for section 2. showGroupBox finds
    // the box by the same sum, so both must change together.
    const long section = box.tag() - kCheckBoxTagBase;
    if (section < 0 || section >= static_cast<long>(sectionDataSource.size()) || !sectionDataSource[section]) return;
    auto group = sectionDataSource[section];
    // Read before setSelected, since the tap means the opposite of the state the box still shows.
    const bool on = !box.isSelected();
    box.setSelected(on);
    group->isSelected = on;
    if (on) {
        selectGroupsDic[group->groupId] = group;
    } else {
        selectGroupsDic.erase(group->groupId);
    }
    for (const auto& person : group->persons) {
        if (!person) continue;
        if (on) {
            selectPersonsDic[keyOf(*person)] = person;
        } else {
            selectPersonsDic.erase(keyOf(*person));
        }
    }
    refreshMarks();
    // Also refreshes the count bar, so no separate call is needed for it.
    setAllSelectButtonStatus();
}

void AddressBookViewController::selectAllSchool(ui::Button& box) {
    // Cleared for both directions: switching on refills the map group by group, switching off
    // leaves it empty.
    selectGroupsDic.clear();
    const bool on = !box.isSelected();
    box.setSelected(on);
    // Set directly from the box instead of being derived from the group marks, which is why the
    // count is refreshed separately at the end.
    isSelectedAll = on;
    for (long section = 0; section < static_cast<long>(sectionDataSource.size()); ++section) {
        auto group = sectionDataSource[section];
        if (!group) continue;
        if (on) selectGroupsDic[group->groupId] = group;
        group->isSelected = on;
        for (const auto& person : group->persons) {
            if (!person) continue;
            if (on) {
                selectPersonsDic[keyOf(*person)] = person;
            } else {
                selectPersonsDic.erase(keyOf(*person));
            }
        }
        showGroupBox(section, on);
    }
    refreshMarks();
    setShowPersonCount();
}

void AddressBookViewController::setAllSelectButtonStatus() {
    // The empty check is needed because all_of is true for an empty list, which would tick the box
    // with nothing listed. A null group keeps the state false.
    isSelectedAll =
        !sectionDataSource.empty() && std::all_of(sectionDataSource.begin(), sectionDataSource.end(),
                                                  [](const auto& group) { return group && group->isSelected; });
    showAllBox();
    setShowPersonCount();
}

void AddressBookViewController::setShowPersonCount() {
    if (countBar_) countBar_->setText("已选（" + std::to_string(selectPersonsDic.size()) + "）人");
}

// Changes only what is on screen. Without a table or a header view for the section it does
// nothing, and the group's isSelected still holds the state.
void AddressBookViewController::showGroupBox(long section, bool on) {
    if (!table_) return;
    auto header = table_->headerViewForSection(section);
    if (!header) return;
    if (auto box = std::dynamic_pointer_cast<ui::Button>(header->viewWithTag(section + kCheckBoxTagBase)))
        box->setSelected(on);
}

void AddressBookViewController::showAllBox() {
    if (selectAllButton_) selectAllButton_->setSelected(isSelectedAll);
}

// Swaps the images of the visible rows in place instead of reloading the tables. The row's group
// is looked up per table, because a section number means something different in the search
// results.
void AddressBookViewController::refreshMarks() {
    auto mark = [this](ui::TableView& table) {
        for (const auto& ip : table.indexPathsForVisibleRows()) {
            auto group = getGroupInfoFromDataSourceWithTableView(table, ip.section);
            auto cell = table.cellForRowAtIndexPath(ip);
            // The persons may be fewer than the rows the table still shows, so the row is checked
            // before it is used as an index.
            if (!group || !cell || ip.row >= static_cast<long>(group->persons.size())) continue;
            auto row =
                std::dynamic_pointer_cast<ContactView>(cell->contentView()->viewWithTag(ContactLayout::kContactRowTag));
            if (!row || !group->persons[ip.row]) continue;
            const bool chosen = selectPersonsDic.count(keyOf(*group->persons[ip.row])) > 0;
            row->statusImageView()->setImage(chosen ? BaseHelperTheme::themeImageWithImageName("cell_select_icon")
                                                    : BaseHelperTheme::themeImageWithImageName("cell_no_select_icon"));
        }
    };
    if (table_) mark(*table_);
    // The results table is touched only while it is showing.
    if (searchDisplay_ && searchDisplay_->isShowingResults()) mark(*searchDisplay_->searchResultsTableView());
}

// ---- Confirmation ----------------------------------------------------------------------

void AddressBookViewController::confirmSelectedPersonsCallback() {
    // With returnsToNoticeForm, the picker looks for the notice form in the navigation stack and
    // returns straight to it, past any screens in between. If there is none, it delivers to its
    // present delegate and closes normally.
    if (look().returnsToNoticeForm) {
        if (auto* nav = navigationController()) {
            for (const auto& screen : nav->viewControllers()) {
                if (!screen || !isScreenOfKind(*screen, "SendNotifyViewController")) continue;
                if (auto* form = dynamic_cast<AddressBookViewControllerDelegate*>(screen.get()))
                    delegate = std::shared_ptr<AddressBookViewControllerDelegate>(screen, form);
                // Delivery comes before the pop, so the target already has the selection when it
                // shows again.
                navPushToTargetVC();
                popToViewControllerName("SendNotifyViewController", nullptr);
                return;
            }
        }
    }
    navPushToTargetVC();
    popViewController();
}

// Sends at most one message. Everything chosen goes out as selectAllSchool, single persons without
// a whole group as selectPersons, and anything with a whole group as selectDone: one full group
// plus two others sends both maps. A delegate that is gone gets nothing, and the callers still
// close the picker.
void AddressBookViewController::navPushToTargetVC() {
    auto target = delegate.lock();
    if (!target) return;
    // Chooses between the variants with and without the contact type. A target that does not
    // answer the chosen variant receives nothing; the other one is not tried.
    const bool withType = look().typedTeacherContacts && contactSendType == 1;
    if (isSelectedAll) {
        if (withType && target->answers(Message::SelectAllSchoolContactType)) {
            target->selectAllSchool(selectPersonsDic, selectGroupsDic, contactType_);
        } else if (!withType && target->answers(Message::SelectAllSchool)) {
            target->selectAllSchool(selectPersonsDic, selectGroupsDic);
        }
    } else if (selectGroupsDic.empty()) {
        // With no whole group there is no map to pass, so the persons go as a plain list. An empty
        // selection also arrives here, as an empty list.
        PersonList persons = AddressBookPersonsDelegate::valuesOf(selectPersonsDic);
        if (withType && target->answers(Message::SelectPersonsContactType)) {
            target->selectPersons(persons, contactType_);
        } else if (!withType && target->answers(Message::SelectPersons)) {
            target->selectPersons(persons);
        }
    } else {
        if (withType && target->answers(Message::SelectDoneContactType)) {
            target->selectDone(selectPersonsDic, selectGroupsDic, contactType_);
        } else if (!withType && target->answers(Message::SelectDone)) {
            target->selectDone(selectPersonsDic, selectGroupsDic);
        }
    }
}

void AddressBookViewController::popViewController() {
    // Folds the listed groups before leaving, so their open marks do not outlast the picker on the
    // group objects.
    for (const auto& group : listedGroups())
        if (group) group->isOpen = false;
    BaseLogicViewController::popViewController();
}

}  // namespace quv
