#pragma once
// A base screen with one plain table of one section, one row per element of
// dataSources. The table is made after the four hooks have run (a subclass
// that reaches for tableView in createViews finds none), fills the content
// size below the bar and has the screen as data source and delegate. Row
// heights are the heights of the cells the screen's own cellForRowAtIndexPath
// returns: each row's cell is built once more only to be measured, when the
// row first comes near the view (until then it is taken as a row of the
// table's usual height).
#include <any>
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class BaseTableViewController : public BaseViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "BaseTableViewController";

    std::shared_ptr<platform::ui::TableView> tableView;
    // The rows' models; the subclass fills it.
    std::vector<std::any> dataSources;

    void viewDidLoad() override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(dataSources.size());
    }
    // A plain cell here; subclasses supply theirs.
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
};

}  // namespace quv
