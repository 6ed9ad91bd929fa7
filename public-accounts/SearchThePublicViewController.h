#pragma once
// The public-account search "查找公众号": the search button asks the server
// for accounts of the trimmed keyword (nothing for a blank one) and lists
// every account found since the screen opened; typing filters those by the
// typed characters in order. An account opens its simple page.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "public-accounts/ThePublicBodyViewDelegate.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class PublicAccountModel;

class SearchThePublicViewController : public BaseViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public platform::ui::SearchBarDelegate,
                                      public ThePublicBodyViewDelegate {
public:
    static constexpr const char* kClassName = "SearchThePublicViewController";
    static constexpr const char* kTitle = "查找公众号";

    std::vector<std::shared_ptr<PublicAccountModel>> dataSource;
    std::vector<std::shared_ptr<PublicAccountModel>> searchData;
    std::string searchKeyWord;
    bool isSearching = false;
    std::shared_ptr<platform::ui::TableView> dataTableView;
    std::shared_ptr<platform::ui::SearchBar> dataSearchBar;

    // Whether the typed characters occur in the name in their order.
    static bool isMatchWithSeatchText(const std::string& typed, const std::string& name);

    void loadData() override;
    void createViews() override;
    void createEvents() override;

    void textDidChange(platform::ui::SearchBar&, const std::string& text) override;
    void searchButtonClicked(platform::ui::SearchBar&) override;
    void cancelButtonClicked(platform::ui::SearchBar&) override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(searchData.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 44; }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
};

}  // namespace quv
