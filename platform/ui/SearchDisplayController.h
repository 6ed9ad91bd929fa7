#pragma once
// A search display controller lays a results table over a host screen while
// its search bar is in use: beginning to edit the bar makes it active (the
// host's content is dimmed), typed text shows the results table (reloaded for
// every change the delegate allows) and the bar's cancel button ends the
// search (text cleared, keyboard gone, table and dimming removed). The
// controller becomes the bar's delegate; the bar and the host are held weakly.
#include <memory>
#include <string>

#include "platform/ui/SearchBar.h"

namespace platform::ui {

class SearchDisplayController;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class ViewController;

class SearchDisplayDelegate {
public:
    virtual ~SearchDisplayDelegate() = default;
    virtual void searchDisplayControllerWillBeginSearch(SearchDisplayController&) {}
    virtual void searchDisplayControllerDidBeginSearch(SearchDisplayController&) {}
    virtual void searchDisplayControllerWillEndSearch(SearchDisplayController&) {}
    virtual void searchDisplayControllerDidEndSearch(SearchDisplayController&) {}
    // Whether the results table reloads for the new text.
    virtual bool shouldReloadTableForSearchString(SearchDisplayController&, const std::string& /*text*/) {
        return true;
    }
};

class SearchDisplayController : public SearchBarDelegate, public std::enable_shared_from_this<SearchDisplayController> {
public:
    // Makes the controller and makes it the bar's delegate.
    static std::shared_ptr<SearchDisplayController> make(const std::shared_ptr<SearchBar>& searchBar,
                                                         const std::shared_ptr<ViewController>& contentsController);
    SearchDisplayController(std::weak_ptr<SearchBar> searchBar, std::weak_ptr<ViewController> contentsController);
    ~SearchDisplayController() override;

    std::weak_ptr<SearchDisplayDelegate> delegate;
    // Given to the results table when it is made (and on every change).
    void setSearchResultsDataSource(std::weak_ptr<TableViewDataSource> source);
    void setSearchResultsDelegate(std::weak_ptr<TableViewDelegate> tableDelegate);
    std::weak_ptr<TableViewDataSource> searchResultsDataSource() const { return dataSource_; }
    std::weak_ptr<TableViewDelegate> searchResultsDelegate() const { return tableDelegate_; }

    std::shared_ptr<SearchBar> searchBar() const { return bar_.lock(); }
    std::shared_ptr<ViewController> searchContentsController() const { return contents_.lock(); }
    // Made on first use.
    std::shared_ptr<TableView> searchResultsTableView();
    // Whether the results table is over the host now.
    bool isShowingResults() const;

    bool isActive() const { return active_; }
    void setActive(bool active, bool animated = false);

    // The bar's events.
    void searchBarTextDidBeginEditing(SearchBar& bar) override;
    void textDidChange(SearchBar& bar, const std::string& text) override;
    void searchButtonClicked(SearchBar& bar) override;
    void cancelButtonClicked(SearchBar& bar) override;

private:
    Rect resultsFrame() const;
    void showResults(bool show);

    std::weak_ptr<SearchBar> bar_;
    std::weak_ptr<ViewController> contents_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    std::shared_ptr<TableView> table_;
    std::shared_ptr<View> dimming_;
    bool active_ = false;
};

}  // namespace platform::ui
