#pragma once
// The searchable list of every picker of the area chain (city, district,
// school, class, business): name-value items by name, a search bar above
// them that filters as the user types (the items whose name contains the
// typed text, case-sensitive, in list order), an optional heading that
// recalls the choices made so far, and the tapped item reported to the
// delegate. The list never talks to the server: its screen fetches the
// items and hands them over. Main thread only.
//
// Styles: 0 search bar, no heading; 1 no search bar and no heading (the
// screen delegate is then never taken); 2 search bar and a 44-point heading
// showing sectionName, over the full list and over the search results.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
class ViewController;
}  // namespace platform::ui

namespace quv {

class NameValueModel;
class QuvSearchBar;

class AreaViewDelegate {
public:
    virtual ~AreaViewDelegate() = default;
    // The user chose the item (from the search results while searching).
    virtual void didSelectNameValModel(platform::ui::TableView&, const platform::ui::IndexPath&,
                                       const std::shared_ptr<NameValueModel>&) {}
    // The heading was built; the label is laid out and may be restyled.
    virtual void sectionWithHeaderView(platform::ui::View& /*header*/, platform::ui::Label& /*textLabel*/) {}
};

class AreaView : public platform::ui::View,
                 public platform::ui::TableViewDataSource,
                 public platform::ui::TableViewDelegate,
                 public platform::ui::SearchBarDelegate {
public:
    using Items = std::vector<std::shared_ptr<NameValueModel>>;

    static constexpr int64_t kSearchStyle = 0;
    static constexpr int64_t kPlainStyle = 1;
    static constexpr int64_t kHeadedStyle = 2;
    static constexpr const char* kCellIdentifier = "areaViewCellString";
    static constexpr double kRowHeight = 44;
    static constexpr double kHeadingHeight = 44;
    static constexpr const char* kDefaultPlaceholder = "搜索";

    // Makes the list with its table (and, but in style 1, its search bar).
    static std::shared_ptr<AreaView> initWithFrame(const platform::ui::Rect& frame, int64_t areaViewStyle);
    AreaView(const platform::ui::Rect& frame, int64_t areaViewStyle);
    ~AreaView() override;

    std::weak_ptr<AreaViewDelegate> delegate;
    std::string sectionName;

    // The screen whose content the search results cover (held weakly); it
    // also puts the search bar at the head of the table. Nothing in style 1.
    void setViewControllerDelegate(const std::shared_ptr<platform::ui::ViewController>& screen);
    std::shared_ptr<platform::ui::ViewController> viewControllerDelegate() const { return screen_.lock(); }

    std::shared_ptr<QuvSearchBar> searchBar() const { return searchBar_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }
    int64_t areaViewStyle() const { return style_; }

    // Replaces the whole list; the caller reloads the table. The search
    // results stay as they were until the text changes again.
    void setDataSource(Items items) { dataSource_ = std::move(items); }
    const Items& dataSource() const { return dataSource_; }
    const Items& searchDataList() const { return searchDataList_; }

    // Whether the table is the search display's results table.
    bool isSearching(const platform::ui::TableView& table) const;
    // The end-of-search action; nothing to do.
    void searchWillEnd() {}

    // Table and search bar.
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;

private:
    void build();
    const Items& itemsFor(const platform::ui::TableView& table) const;

    int64_t style_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<QuvSearchBar> searchBar_;
    std::weak_ptr<platform::ui::ViewController> screen_;
    Items dataSource_;
    Items searchDataList_;
};

}  // namespace quv
