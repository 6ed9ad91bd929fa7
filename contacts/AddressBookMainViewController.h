#pragma once
// The address-book tab ("通讯录"): the categories of the role's address book
// (teachers, parents, groups and, in some editions, public accounts) with
// their counts, a search over names, phone numbers and group names, the row
// actions on a found person (call, notice or SMS, chat, invite), and a
// refresh of the whole book. It reads the contacts cache only through the
// address book's local queries and lists copies of its groups, so nothing
// the screen or the picker it opens changes reaches the cache.
//
// How editions differ is AddressBookMainLook (below), read where the screen
// asks. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "contacts/AddressBookLoadingView.h"
#include "contacts/AddressBookMainLook.h"
#include "contacts/ContactView.h"
#include "contacts/PersonSearchTexts.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/devices/MessageComposer.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"

namespace platform::ui {
class Button;
class SearchBar;
}  // namespace platform::ui

namespace quv {

class GroupInfo;
class PersonModel;
class QuvSwipeDeleteTableView;

class AddressBookMainViewController : public BaseLogicViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public platform::ui::SearchBarDelegate,
                                      public platform::MessageComposeDelegate,
                                      public ContactViewDelegate,
                                      public AddressBookLoadingViewDelegate {
public:
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;
    using PersonList = std::vector<std::shared_ptr<PersonModel>>;

    static constexpr const char* kClassName = "AddressBookMainViewController";
    static constexpr const char* kTitle = "通讯录";
    static constexpr const char* kTeachersTitle = "老师";
    static constexpr const char* kParentsTitle = "家长";
    static constexpr const char* kGroupsTitle = "群聊";
    static constexpr const char* kUpdatedText = "更新通讯录成功";
    static constexpr double kRowHeight = 55;
    static constexpr double kResultHeaderHeight = 30;

    // One row of the category list.
    struct Category {
        GroupList groups;
        std::string groupName;
        std::string groupDetail;
        std::string keyHeadName;
    };
    // One section of the search results: persons for teachers and parents, groups for "群聊".
    struct Result {
        std::string groupName;
        PersonList persons;
        GroupList groups;
    };

    // Set by the opener before the screen shows: YES keeps the public accounts out.
    bool isMessageListPush = false;
    void setIsMessageListPush(bool value) { isMessageListPush = value; }

    const std::vector<Category>& dataSourceArray() const { return dataSourceArray_; }
    const std::vector<Result>& searchDataSource() const { return searchDataSource_; }
    const std::string& searchKeyWord() const { return searchKeyWord_; }
    bool isSearching() const { return isSearching_; }
    std::shared_ptr<PersonModel> personModel;

    std::shared_ptr<QuvSwipeDeleteTableView> contactMainTableView() const { return table_; }
    std::shared_ptr<platform::ui::SearchBar> questionSearchBar() const { return searchBar_; }
    std::shared_ptr<platform::ui::SearchDisplayController> questionSearchDisplay() const { return searchDisplay_; }
    std::shared_ptr<AddressBookLoadingView> addressBookLoadingView() const { return loadingView_; }
    std::shared_ptr<platform::ui::Button> refreshButton() const { return refreshButton_; }

    // ---- The screen contract and its moments --------------------------------------------
    void viewDidLoad() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // ---- The list and the refresh -------------------------------------------------------
    // Shows the categories from the cache (downloading first when it is empty).
    void getLocalContacts();
    void buildCategories();
    // A forced download of the whole book, behind the login gate.
    void getContacts();
    void disableRefreshButton();
    void enableRefreshButtonWithResult(bool result);
    // With a running download, the panel editions attach to it.
    void updateGetContactButton();
    void loadingAddressBookStart() override;
    void loadingAddressBookCancel() override;
    // Whether the user may see the address book (the editions that ask).
    bool hasPermission() const;

    // ---- Search -----------------------------------------------------------------------
    void searchContactsData();
    void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
    void searchButtonClicked(platform::ui::SearchBar& bar) override;
    void searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) override;
    void cancelButtonClicked(platform::ui::SearchBar& bar) override;

    // ---- Table ------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView& table) override;
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

    // ---- Row actions --------------------------------------------------------------------
    void contactViewWithButtonAction(platform::ui::Button& button, const std::shared_ptr<PersonModel>& person) override;
    void showMessageViewWithBody(const std::string& body, const std::string& phone);
    void messageComposeDidFinish(platform::MessageComposeViewController& composer,
                                 platform::MessageComposeResult result) override;
    static std::string groupDesc(const GroupInfo& group);
    static bool isPublicSecion(const GroupInfo& group);

    const AddressBookMainLook& look() const { return AddressBookMainLook::current(); }

private:
    void appear();
    void showSignedIn(bool signedIn);
    bool isResultsTable(const platform::ui::TableView& table) const;
    void openChatWithGroup(const std::shared_ptr<GroupInfo>& group);
    void openPersonDetail(const std::shared_ptr<PersonModel>& person);
    void followDownloadBlocks(bool showSpinner);

    std::vector<Category> dataSourceArray_;
    std::vector<Result> searchDataSource_;
    std::string searchKeyWord_;
    bool isSearching_ = false;
    // The listed persons' texts, converted once for the keystrokes that follow.
    PersonSearchTexts searchTexts_;
    std::shared_ptr<QuvSwipeDeleteTableView> table_;
    std::shared_ptr<platform::ui::SearchBar> searchBar_;
    std::shared_ptr<platform::ui::SearchDisplayController> searchDisplay_;
    std::shared_ptr<AddressBookLoadingView> loadingView_;
    std::shared_ptr<platform::ui::Button> refreshButton_;
};

}  // namespace quv
