#pragma once
// The receiver picker of the editions that choose parents and teachers
// directly ("选择接收对象"): the role's parents' groups and teachers' groups
// on two tabs, each group a section that opens and closes (one open at a
// time), with the persons chosen one by one, by group or by "全选" of the
// tab, a search over the tab's names and phone numbers, a letter index over
// the open group and the count of chosen persons of both tabs ("已选（n）人").
// "确定" hands the choice to the delegate by the address-book picker's
// calls and goes back: the whole school when both tabs are wholly chosen,
// else the persons and groups when a group is wholly chosen, else the persons.
//
// The choice maps are built apart on a background queue from the opener's
// earlier choice and installed on the main thread; "确定" does nothing until
// they are in place. Opened by the route "OvReceiverViewController"
// ("delegate", "personModelArray", "groupArray", "isFilterSmsUser").
// Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contacts/AddressBookViewControllerDelegate.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "views/bars/QuvPageSelectView.h"
#include "views/indicators/IndexNavigatorView.h"

namespace platform::ui {
class Button;
}

namespace quv {

class GroupInfo;
class NbButton;
class PersonModel;
class TzUILabel;

class OvReceiverViewController : public BaseTableViewLogicViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate,
                                 public platform::ui::SearchBarDelegate,
                                 public QuvPageSelectViewDelegate,
                                 public IndexNavigatorViewDelegate {
public:
    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;
    using PersonMap = AddressBookViewControllerDelegate::PersonMap;
    using GroupMap = AddressBookViewControllerDelegate::GroupMap;

    static constexpr const char* kClassName = "OvReceiverViewController";
    static constexpr const char* kTitle = "选择接收对象";
    static constexpr const char* kConfirmTitle = "确定";
    static constexpr const char* kNothingChosenText = "请选择接收对象";
    static constexpr const char* kSearchPlaceholder = "搜索人名或手机号";
    static constexpr const char* kSelectAllTitle = "全选";
    static constexpr const char* kSelectedMark = "cell_select_icon";
    static constexpr const char* kHalfMark = "cell_select_half_icon";
    static constexpr const char* kUnselectedMark = "cell_no_select_icon";
    static constexpr const char* kOpenImage = "show_down_icon";
    static constexpr const char* kClosedImage = "show_left_icon";
    static constexpr const char* kCellIdentifier = "AddressBookCell";
    static constexpr int64_t kParents = 3;
    static constexpr int64_t kTeachers = 2;
    static constexpr int64_t kSelectAllTag = 99999;
    static constexpr int64_t kExpandTagBase = 10000;
    static constexpr int64_t kGroupTagBase = 20000;
    static constexpr int64_t kContactViewTag = 1001;
    static constexpr double kRowHeight = 60;
    static constexpr double kHeaderHeight = 40;
    static constexpr double kTabHeight = 34;
    static constexpr double kCountBarHeight = 26;

    // ---- Inputs, set before the view loads ----
    std::weak_ptr<AddressBookViewControllerDelegate> delegate;
    PersonList personsArray;
    GroupList groupsArray;
    bool isFilterSmsUser = false;

    // ---- State ----
    int64_t contactType() const { return contactType_; }
    const GroupList& sectionDataSource() const { return sectionDataSource_; }
    const std::shared_ptr<GroupInfo>& searchGroup() const { return searchGroup_; }
    const PersonMap& selectPersonsDic() const { return selectPersonsDic_; }
    const GroupMap& selectGroupsDic() const { return selectGroupsDic_; }
    bool isSelectedAllParents() const { return isSelectedAllParents_; }
    bool isSelectedAllTeacher() const { return isSelectedAllTeacher_; }
    bool isSearching() const { return searching_; }
    // Whether the choice maps of the opening are in place.
    bool choiceReady() const { return choiceReady_; }
    int64_t previousOpenSectionIndex() const { return previousOpenSectionIndex_; }

    std::shared_ptr<QuvPageSelectView> pageSelectView() const { return pageSelectView_; }
    std::shared_ptr<platform::ui::SearchBar> questionSearchBar() const { return searchBar_; }
    std::shared_ptr<TzUILabel> showPersonCountLabel() const { return countBar_; }
    std::shared_ptr<IndexNavigatorView> indexNavigator() const { return indexNavigator_; }
    std::shared_ptr<platform::ui::Button> selectAllButton() const { return selectAllButton_; }
    std::shared_ptr<NbButton> confirmButton() const { return confirmButton_; }
    // A group header's button as shown now (expand, name or choice), or nullptr.
    enum class HeaderButton { Expand, Name, Choice };
    std::shared_ptr<platform::ui::Button> headerButton(long section, HeaderButton which);

    static std::string keyOf(const PersonModel& person);

    // ---- Screen ----
    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // ---- Loading ----
    void handleContactData();
    void getContacts(int64_t kind);
    void initSectionDataSourceWithGoupInfos(const GroupList& groups);

    // ---- Choosing ----
    void expandButtonAction(platform::ui::Button& button);
    void selectGroupALLPersonsAction(platform::ui::Button& button);
    void selectAllButtonAction();
    void confirmSelectedPersonsCallback();
    bool hasSelectedAllPersonInGroup(const GroupInfo& group) const;
    bool hasSelectedMoreThanOnePersonInGroup(const GroupInfo& group) const;
    void setGroupButtonSelectStatus(long section);
    void searchContactsData(const std::string& text);

    // ---- Table ----
    long numberOfSectionsInTableView(platform::ui::TableView& table) override;
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return kHeaderHeight; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

    // ---- Search bar, tabs, index ----
    bool searchBarShouldBeginEditing(platform::ui::SearchBar& bar) override;
    void searchButtonClicked(platform::ui::SearchBar& bar) override;
    void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
    void cancelButtonClicked(platform::ui::SearchBar& bar) override;
    void pageSelectView(QuvPageSelectView& view, int64_t index) override;
    void selectedIndex(long index) override;

private:
    // The group of a section as the table shows it now.
    std::shared_ptr<GroupInfo> groupOfSection(long section) const;
    static bool isDiscussOrPublicSecion(const GroupInfo& group);
    void configUI();
    void setSelectAllButtonSelectStatus();
    void setShowPersonCount();
    void refreshIndexNavigatorTitle(long section);
    void jumpToTableViewSection(long section, long row, bool needReloadData);
    void markRowsOfGroup(const GroupInfo& group, bool selected);
    void choose(const std::shared_ptr<PersonModel>& person, bool on);

    int64_t contactType_ = kParents;
    GroupList parentsGroupsArray_;
    GroupList teacherGroupsArray_;
    GroupList sectionDataSource_;
    std::shared_ptr<GroupInfo> searchGroup_;
    PersonMap selectPersonsDic_;
    GroupMap selectGroupsDic_;
    bool isSelectedAllParents_ = false;
    bool isSelectedAllTeacher_ = false;
    bool isSelectedAllSearched_ = false;
    bool isSearching_ = false;
    // The bar shows its cancel button: the table lists the search group.
    bool searching_ = false;
    bool choiceReady_ = false;
    int64_t previousOpenSectionIndex_ = 0;

    std::shared_ptr<QuvPageSelectView> pageSelectView_;
    std::shared_ptr<platform::ui::SearchBar> searchBar_;
    std::shared_ptr<TzUILabel> countBar_;
    std::shared_ptr<IndexNavigatorView> indexNavigator_;
    std::shared_ptr<platform::ui::View> selectAllHeader_;
    std::shared_ptr<platform::ui::Button> selectAllButton_;
    std::shared_ptr<NbButton> confirmButton_;
};

}  // namespace quv
