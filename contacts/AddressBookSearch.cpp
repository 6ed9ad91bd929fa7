// The contact picker's search over the listed groups' members and its letter index.
#include "contacts/AddressBookViewController.h"

#include "contacts/ContactModels.h"
#include "contacts/PersonLetters.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace ui = platform::ui;

// ---- Letter index -------------------------------------------------------------------------

void AddressBookViewController::refreshIndexNavigatorTitle(long section) {
    // The size is cast to long so that a negative section compares correctly; for an invalid or
    // null section the index keeps its present titles.
    if (section < 0 || section >= static_cast<long>(sectionDataSource.size()) || !sectionDataSource[section]) return;
    indexNavigator_->setIndexTitleArr(PersonLetters::indexTitles(sectionDataSource[section]->persons));
}

// Turns a tapped index position into a row of the section at previousOpenSectionIndex, the section
// the letters are looked up in. A stale position or section is ignored.
void AddressBookViewController::selectedIndex(long index) {
    const auto& titles = indexNavigator_->indexTitleArr();
    if (index < 0 || index >= static_cast<long>(titles.size()) || titles[index].empty()) return;
    const long section = previousOpenSectionIndex;
    if (section < 0 || section >= static_cast<long>(sectionDataSource.size()) || !sectionDataSource[section]) return;
    // Only the first character of the title is compared. With titles "A" and "C", index 1 looks
    // for 'C'; if no person matches, the table stays where it is.
    if (auto row = PersonLetters::firstRowWithLetter(sectionDataSource[section]->persons, titles[index][0]))
        jumpToTableViewSection(section, static_cast<long>(*row), false);
}

// Reloading comes before scrolling, so the row is looked up in the fresh contents. The reload
// concerns previousOpenSectionIndex, the scroll the section passed in, and the caller must pass a
// row that exists.
void AddressBookViewController::jumpToTableViewSection(long section, long row, bool needReloadData) {
    if (needReloadData) {
        ui::View::performWithoutAnimation(
            [&] { table_->reloadSections({previousOpenSectionIndex}, ui::TableViewRowAnimation::None); });
    }
    table_->scrollToRowAtIndexPath(ui::IndexPath::forRow(row, section), ui::TableViewScrollPosition::Top, false);
}

// ---- Search ----------------------------------------------------------------------------------

void AddressBookViewController::setSearchingLocks(bool locked) {
    // Locks the swipe back and the drawer's pan together while searching. Each lock needs its
    // unlock, which the begin and end callbacks supply; the drawer may be absent.
    ui::NavigationController::setInteractivePopDisabled(*view(), locked);
    if (auto* drawer = menuController())
        drawer->setPanMode(locked ? ui::DrawerController::kPanNone : ui::DrawerController::kPanAllViews);
}

void AddressBookViewController::searchDisplayControllerWillBeginSearch(ui::SearchDisplayController&) {
    setSearchingLocks(true);
    searchBar_->setShowsCancelButton(true);
    searchBar_->cancelButton()->setTitle(std::string(kDoneTitle));
}

void AddressBookViewController::searchDisplayControllerWillEndSearch(ui::SearchDisplayController&) {
    setSearchingLocks(false);
}

void AddressBookViewController::textDidChange(ui::SearchBar& bar, const std::string& text) {
    // The keyword is stored first because searchContactsData reads it from the field. The display
    // afterwards receives the text untrimmed.
    searchKeyWord_ = NSStringCategory::trimWithSpace(text);
    searchContactsData();
    searchDisplay_->textDidChange(bar, text);
}

void AddressBookViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
    searchDisplay_->searchBarTextDidBeginEditing(bar);
}

void AddressBookViewController::searchButtonClicked(ui::SearchBar& bar) {
    searchDisplay_->searchButtonClicked(bar);
    // The keyword is taken from the bar again, so the search runs on what the bar holds at this
    // moment.
    searchKeyWord_ = NSStringCategory::trimWithSpace(bar.text());
    searchContactsData();
}

void AddressBookViewController::cancelButtonClicked(ui::SearchBar& bar) {
    searchDisplay_->cancelButtonClicked(bar);
    // In looks with searchCancelConfirms, leaving the search also delivers the selection and
    // closes the picker, so the display is told of the cancel first.
    if (look().searchCancelConfirms) confirmSelectedPersonsCallback();
}

void AddressBookViewController::searchContactsData() {
    // An empty keyword leaves the result group and its table untouched.
    if (searchKeyWord_.empty()) return;
    searchGroup_->name = "搜索[" + searchKeyWord_ + "]的结果";
    searchGroup_->persons.clear();
    // Starts a new keyword and has to precede the matches calls of the loop.
    searchTexts_.begin(searchKeyWord_);
    size_t slot = 0;
    for (const auto& group : sectionDataSource) {
        if (!group) continue;
        for (const auto& person : group->persons) {
            if (person && searchTexts_.matches(slot, *person)) searchGroup_->persons.push_back(person);
            // The slot counts every entry, matching or not, null persons included, so a person
            // keeps the same slot from one keystroke to the next while the list is unchanged. With
            // groups of 3 and 2 persons, the second group starts at slot 3. Counting only matches
            // would shift the slots with each keyword.
            ++slot;
        }
    }
    if (searchDisplay_) searchDisplay_->searchResultsTableView()->reloadData();
}

}  // namespace quv
