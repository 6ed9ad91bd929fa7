#pragma once
// The class picker: the classes of the role's address book (the parents'
// groups in the editions that send to them, else the class groups), one
// ticked row per class, "全选" on top, a search by class name and a count
// bar ("已选（n）班级"). "保存" hands the ticked classes over, once, and goes
// back: to its delegate, or, opened from the receiver-kind choice of the
// editions that send to the notification form, to the form on the stack
// through the route function "popToSendNotifyViewController".
//
// The delegate (the route's "delegate") is a
// std::weak_ptr<SelectClassesViewControllerDelegate>, or the screen that
// opened it (a std::weak_ptr or std::shared_ptr of a ViewController that
// implements the interface), as the notification form's route sets it.
// "selectedIdsDic" holds the classes to show ticked, by group id: a
// ClassMap, or any map or list of the ids; ids of no listed class are
// dropped, so that only classes reach the form. The list holds copies, so
// ticking never touches the address book. Main thread.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "messages/SelectClassesViewControllerDelegate.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class SearchBar;
}  // namespace platform::ui

namespace quv {

class GroupInfo;
class TzUILabel;

// One class of the picker: its tick, its name and, where shown, its members' count.
class SelectClassCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "SelectClassCellString";

    SelectClassCell();
    std::shared_ptr<platform::ui::ImageView> statusImageView;
    std::shared_ptr<platform::ui::Label> classNameLabel;
    std::shared_ptr<platform::ui::Label> personCountLabel;
    std::shared_ptr<GroupInfo> groupInfo;
    void setGroupInfo(const std::shared_ptr<GroupInfo>& group);
};

class SelectClassesViewController : public BaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate,
                                    public platform::ui::SearchBarDelegate,
                                    public platform::ui::SearchDisplayDelegate,
                                    public SelectClassesChoice {
public:
    using ClassMap = SelectClassesViewControllerDelegate::ClassMap;
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;

    static constexpr const char* kClassName = "SelectClassesViewController";
    static constexpr const char* kAllClassesTitle = "发给全班";
    static constexpr const char* kChooseTitle = "选中发布对象";
    static constexpr const char* kSelectAllTitle = "全选";
    static constexpr const char* kSearchPlaceholder = "搜索班级名称";
    static constexpr const char* kDoneTitle = "完成";
    static constexpr const char* kSelectedMark = "cell_select_icon";
    static constexpr const char* kUnselectedMark = "cell_no_select_icon";
    static constexpr int64_t kSelectAllTag = 99999;
    static constexpr double kHeaderHeight = 40;
    static constexpr double kCountBarHeight = 26;

    // ---- Inputs, set before the view loads ----
    std::any delegate;
    std::any selectedIdsDic;
    bool isPublicNotice = false;
    int64_t selectedClassesType = 0;
    int64_t transferOfControlType = 0;

    // ---- State ----
    const GroupList& sectionDataSource() const { return sectionDataSource_; }
    const ClassMap& selectPersonsDic() const { return selectPersonsDic_; }
    bool isSelectedAll() const { return isSelectedAll_; }
    const GroupList& searchDataSource() const { return searchDataSource_; }
    std::shared_ptr<platform::ui::TableView> contactTable() const { return contactTable_; }
    std::shared_ptr<TzUILabel> countBar() const { return countBar_; }
    std::shared_ptr<platform::ui::Button> selectAllButton() const { return selectAllButton_; }
    std::shared_ptr<platform::ui::SearchBar> searchBar() const { return searchBar_; }
    std::shared_ptr<platform::ui::SearchDisplayController> searchDisplay() const { return searchDisplay_; }

    // The ids an opener's value names (nothing for any other value).
    static std::vector<std::string> idsOf(const std::any& selectedIds);

    // ---- Screen ----
    void viewDidLoad() override;
    void loadData() override;
    void createViews() override;

    // ---- Actions ----
    void selectAllClassesGroues();
    void confirmSelectedPersonsCallback();
    // Hands the ticked classes to the delegate, then forgets them.
    virtual void navigationControllerPushToTargetVC();
    // The receiver becomes the delegate and gets the ticked classes now.
    void handChoiceTo(const std::shared_ptr<SelectClassesViewControllerDelegate>& receiver) override;

    // ---- Table (the list and the search results) ----
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

    // ---- Search ----
    void searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) override;
    void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
    void searchButtonClicked(platform::ui::SearchBar& bar) override;
    void cancelButtonClicked(platform::ui::SearchBar& bar) override;
    void searchDisplayControllerWillBeginSearch(platform::ui::SearchDisplayController& display) override;
    void searchDisplayControllerWillEndSearch(platform::ui::SearchDisplayController& display) override;

private:
    std::shared_ptr<SelectClassesViewControllerDelegate> resolvedDelegate() const;
    const GroupList& sourceOf(const platform::ui::TableView& table) const;
    void checkedWithClassModel(const std::vector<std::string>& ids);
    void searchContactsData();
    void setShowPersonCount();
    void setAllSelectButtonStatus();
    void setSearchingLocks(bool locked);
    void createSearchView();
    void createAllSelectHeader();

    GroupList sectionDataSource_;
    ClassMap selectPersonsDic_;
    bool isSelectedAll_ = false;
    GroupList searchDataSource_;
    std::string searchKeyWord_;
    bool isSearching_ = false;
    std::shared_ptr<platform::ui::TableView> contactTable_;
    std::shared_ptr<TzUILabel> countBar_;
    std::shared_ptr<platform::ui::View> header_;
    std::shared_ptr<platform::ui::Button> selectAllButton_;
    std::shared_ptr<platform::ui::SearchBar> searchBar_;
    std::shared_ptr<platform::ui::SearchDisplayController> searchDisplay_;
};

}  // namespace quv
