#pragma once
// The contact picker: the role's address book as groups that open and close,
// with a search over their members and a letter index. In browse mode
// (isEdit NO) a row opens the person's card and the row buttons call,
// message, chat or invite; in selection mode the user chooses persons and
// whole groups under the limit rules and "保存" hands the choice to the
// opener, exactly once, through AddressBookViewControllerDelegate.
//
// Openers set the configuration before the view loads, directly or through
// the route "AddressBookViewController" (isEdit, delegate, isFilterSmsUser,
// personsArray, groupsArray, contactType). The picker lists copies of the
// address book's groups (the contacts tab hands its own copies), so opening
// a group, choosing it or refreshing its members' states never touches the
// contacts cache.
//
// The selection rules live in AddressBookSelection.cpp. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contacts/AddressBookLook.h"
#include "contacts/AddressBookViewControllerDelegate.h"
#include "contacts/ContactView.h"
#include "contacts/PersonSearchTexts.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/devices/MessageComposer.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "views/indicators/IndexNavigatorView.h"

namespace platform::ui {
class Button;
class Label;
class SearchBar;
}  // namespace platform::ui

namespace quv {

class GroupInfo;
class LoadingIndicatorView;
class PersonModel;
class TzUILabel;

class AddressBookViewController : public BaseLogicViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public platform::ui::SearchBarDelegate,
                                  public platform::ui::SearchDisplayDelegate,
                                  public platform::MessageComposeDelegate,
                                  public ContactViewDelegate,
                                  public IndexNavigatorViewDelegate {
public:
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;
    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    using PersonMap = AddressBookViewControllerDelegate::PersonMap;
    using GroupMap = AddressBookViewControllerDelegate::GroupMap;

    static constexpr const char* kClassName = "AddressBookViewController";
    static constexpr const char* kSaveTitle = "保存";
    static constexpr const char* kSelectAllTitle = "全选";
    static constexpr const char* kDoneTitle = "完成";
    static constexpr const char* kSearchPlaceholder = "搜索人名或手机号";
    static constexpr const char* kLimitText = "最多可选择『%lu』个人";
    static constexpr const char* kNoClassDataText = "没有找到该班级的数据";
    static constexpr const char* kSelectedMark = "cell_select_icon";
    static constexpr const char* kUnselectedMark = "cell_no_select_icon";
    static constexpr const char* kCellIdentifier = "AddressBookCell";
    static constexpr int64_t kDisclosureTagBase = 10000;
    static constexpr int64_t kCheckBoxTagBase = 20000;
    static constexpr int64_t kIndicatorTag = 2001;
    static constexpr double kRowHeight = 60;
    static constexpr double kHeaderHeight = 40;
    static constexpr double kCountBarHeight = 26;

    AddressBookViewController();

    // The running edition's look, read where the screen asks.
    const AddressBookLook& look() const { return AddressBookLook::current(); }

    // ---- Configuration, set by the opener ------------------------------------------------
    int64_t contactType() const { return contactType_; }
    // Where the look has typed teacher contacts, a teacher without canUseOA
    // asking for type 1 gets type 3 (parents).
    void setContactType(int64_t type);
    int64_t contactSendType = 0;
    bool isEdit = false;
    bool isFromMain = false;
    GroupList mainGroupInfos;
    PersonList personsArray;
    GroupList groupsArray;
    // Persons chosen earlier by key (only the keys count).
    PersonMap personIdsDic;
    GroupMap groupsIdsDic;
    bool isFilterSmsUser = false;
    uint64_t MaxPersonCount = 0;
    std::string classId;
    bool isRefresh = false;
    std::weak_ptr<AddressBookViewControllerDelegate> delegate;

    // ---- Selection state --------------------------------------------------------------
    PersonMap selectPersonsDic;
    GroupMap selectGroupsDic;
    bool isSelectedAll = false;
    GroupList sectionDataSource;
    GroupList personAccountArray;
    PersonList publicAccountArray;
    std::shared_ptr<GroupInfo> searchGroup() const { return searchGroup_; }
    const std::string& searchKeyWord() const { return searchKeyWord_; }
    int64_t previousOpenSectionIndex = 0;
    std::shared_ptr<PersonModel> personModel;

    // ---- The screen contract ------------------------------------------------------------
    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // ---- Loading --------------------------------------------------------------------------
    void configNavigation();
    void getContactsIsNeedLocalContacts(bool needLocal);
    void initSectionDataSourceWithGoupInfos(const GroupList& groups);
    static bool isDiscussOrPublicSecion(const std::shared_ptr<GroupInfo>& group);
    std::shared_ptr<GroupInfo> getGroupInfoFromDataSourceWithTableView(platform::ui::TableView& table, long section);
    void expandButtonAction(platform::ui::Button& button);
    void refreshIndexNavigatorTitle(long section);
    void jumpToTableViewSection(long section, long row, bool needReloadData);
    void searchContactsData();
    void addIndicator();
    void dismissIndicator();
    void changeRightButtonState();
    void createGroup();
    void getContacts();

    // ---- Selection (AddressBookSelection.cpp) ------------------------------------------------
    static std::string keyOf(const PersonModel& person);
    // A row tap in selection mode: in the main list the group follows, in the
    // search results only the person changes.
    void togglePerson(const std::shared_ptr<PersonModel>& person, long section, bool inSearchResults);
    // A group's check box (its tag is the section plus 20000).
    void selectALLPersons(platform::ui::Button& box);
    // The "全选" box.
    void selectAllSchool(platform::ui::Button& box);
    void setGroupButtonSelectStatus(long section);
    void setGroupButtonNotSelected(long section);
    void setAllSelectButtonStatus();
    void setShowPersonCount();
    void evaluationValuesWithPersonsDic(const PersonMap& persons, const GroupMap& groups);
    void initPersonsWithPersonIdsDic();
    void confirmSelectedPersonsCallback();
    void navPushToTargetVC();
    // Closes every listed group, then goes back.
    void popViewController() override;

    // ---- Views --------------------------------------------------------------------------
    std::shared_ptr<platform::ui::TableView> contactsTable() const { return table_; }
    std::shared_ptr<platform::ui::SearchBar> searchBar() const { return searchBar_; }
    std::shared_ptr<platform::ui::SearchDisplayController> searchDisplay() const { return searchDisplay_; }
    std::shared_ptr<IndexNavigatorView> indexNavigator() const { return indexNavigator_; }
    std::shared_ptr<TzUILabel> countBar() const { return countBar_; }
    std::shared_ptr<platform::ui::Button> selectAllButton() const { return selectAllButton_; }
    std::shared_ptr<platform::ui::Button> saveButton() const { return saveButton_; }
    // The header of a main-table section as shown now, and its buttons.
    std::shared_ptr<platform::ui::View> headerOfSection(long section);
    enum class SectionButton { Title, Disclosure, CheckBox };
    std::shared_ptr<platform::ui::Button> sectionButton(long section, SectionButton which);

    // ---- Table --------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView& table) override;
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return kHeaderHeight; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

    // ---- Search -------------------------------------------------------------------------
    void searchDisplayControllerWillBeginSearch(platform::ui::SearchDisplayController&) override;
    void searchDisplayControllerWillEndSearch(platform::ui::SearchDisplayController&) override;
    void searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) override;
    void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
    void searchButtonClicked(platform::ui::SearchBar& bar) override;
    void cancelButtonClicked(platform::ui::SearchBar& bar) override;

    // ---- Row buttons, index, SMS ---------------------------------------------------------------
    void contactViewWithButtonAction(platform::ui::Button& button, const std::shared_ptr<PersonModel>& person) override;
    void selectedIndex(long index) override;
    void showMessageViewWithBody(const std::string& body, const std::string& phone);
    void messageComposeDidFinish(platform::MessageComposeViewController& composer,
                                 platform::MessageComposeResult result) override;

private:
    void listLoaded(GroupList groups);
    void openFromMain();
    void messageButton(const std::shared_ptr<PersonModel>& person);
    void inviteButton(const std::shared_ptr<PersonModel>& person);
    void fillRow(platform::ui::TableViewCell& cell, const std::shared_ptr<GroupInfo>& group,
                 const std::shared_ptr<PersonModel>& person);
    std::shared_ptr<platform::ui::View> makeHeader(platform::ui::TableView& table, long section);
    // Shows a group's check box state in its header when it is on screen.
    void showGroupBox(long section, bool on);
    void showAllBox();
    void refreshMarks();
    bool isSearchTable(const platform::ui::TableView& table) const;
    // Where the loaded groups come from (the opener's or the address book's).
    const GroupList& listedGroups() const;
    void setSearchingLocks(bool locked);

    int64_t contactType_ = 0;
    std::shared_ptr<GroupInfo> searchGroup_;
    std::string searchKeyWord_;
    std::shared_ptr<platform::ui::TableView> table_;
    // The listed persons' texts, converted once for the keystrokes that follow.
    PersonSearchTexts searchTexts_;
    std::shared_ptr<platform::ui::SearchBar> searchBar_;
    std::shared_ptr<platform::ui::SearchDisplayController> searchDisplay_;
    std::shared_ptr<IndexNavigatorView> indexNavigator_;
    std::shared_ptr<TzUILabel> countBar_;
    std::shared_ptr<platform::ui::View> selectAllHeader_;
    std::shared_ptr<platform::ui::Button> selectAllButton_;
    std::shared_ptr<platform::ui::Button> saveButton_;
    std::shared_ptr<LoadingIndicatorView> indicator_;
};

}  // namespace quv
