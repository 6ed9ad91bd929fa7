#pragma once
// The learning-app search, laid over the whole key window (never pushed).
// It starts in history mode, listing the keywords the current role searched
// (newest first, kept as the role's own under "SearchListViewControler_Key",
// joined with ","; see kHistoryKey); typing narrows the shown keywords to
// those containing the text, an empty text shows them all again, and
// "清除搜索历史", offered only while there is a history, empties it. The
// search key, or a tap on a keyword, searches (command 10097) and switches to
// results mode for good: the found apps, or the prompt
// "暂无“<keyword>”相关的cp应用". A tapped app hides the search and goes to the
// delegate; "取消" hides it. Main thread only.
//
// Opening: make it, set scarchListDelegate, showSearchListViewControler;
// the key window's root screen holds it as its child while it shows.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class CPModel;
class RoleModel;
class SearchListViewControlerDelegate;

class SearchListViewControler : public BaseViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate,
                                public platform::ui::SearchBarDelegate {
public:
    static constexpr const char* kClassName = "SearchListViewControler";
    // The search history is the role's own: kept under this key in the
    // role-private form (DataDefault), and forgotten at the role's sign-out.
    static constexpr const char* kHistoryKey = "SearchListViewControler_Key";
    static std::string historyKeyOf(const RoleModel* role);
    // The current role's key (the key itself while nobody is signed in).
    static std::string historyKey();
    static constexpr const char* kPlaceholder = "搜索";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kClearTitle = "清除搜索历史";
    static constexpr const char* kEmptyIcon = "emptyDataIcon.pics/not_ScoreData";

    std::weak_ptr<SearchListViewControlerDelegate> scarchListDelegate;

    void showSearchListViewControler();
    void hideSearchListViewControler();
    void requestCPSearch(const std::string& keyword);

    bool isSearching() const { return isSearching_; }
    const std::vector<std::string>& historyDataSource() const { return historyDataSource_; }
    const std::vector<std::shared_ptr<CPModel>>& searchDataSource() const { return searchDataSource_; }
    std::shared_ptr<platform::ui::SearchBar> mainSearchBar() const { return mainSearchBar_; }
    std::shared_ptr<platform::ui::TableView> searchListTableView() const { return searchListTableView_; }
    std::shared_ptr<platform::ui::View> seatrchFootView() const { return seatrchFootView_; }
    // The stored history, newest first.
    static std::vector<std::string> storedHistory();

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::Default;
    }

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return isSearching_ ? 70 : 44;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;
    void searchButtonClicked(platform::ui::SearchBar& bar) override;
    void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
    void cancelButtonClicked(platform::ui::SearchBar&) override { cancelSearchButtonAction(); }

    void cancelSearchButtonAction();
    void cleanHistoryDataAction();

private:
    void storeHistory();
    std::vector<std::string> ephemeralData_;
    std::vector<std::string> historyDataSource_;
    std::vector<std::shared_ptr<CPModel>> searchDataSource_;
    bool isSearching_ = false;
    std::shared_ptr<platform::ui::SearchBar> mainSearchBar_;
    std::shared_ptr<platform::ui::Button> cancelSearchButton_;
    std::shared_ptr<platform::ui::TableView> searchListTableView_;
    std::shared_ptr<platform::ui::View> seatrchFootView_;
    std::shared_ptr<platform::ui::Button> clearButton_;
};

}  // namespace quv
