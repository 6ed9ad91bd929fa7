#pragma once
// One page of the slider home (a view, not a screen): a table that passes
// every question on to the page's data source and delegate (its pager),
// with the page itself as the last argument, and answers 1 section, no
// rows, no cell and no heights while they are gone. Its section headers of
// 28 points scroll away with the rows instead of staying pinned. Main
// thread only.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/View.h"

namespace platform::ui {
class TableView;
}

namespace quv {

class HomeCustomTableViewDataSource;
class HomeCustomTableViewDelegate;

class HomeTableViewController : public platform::ui::View {
public:
    static constexpr double kSectionHeaderHeight = 28;

    explicit HomeTableViewController(const platform::ui::Rect& frame);
    ~HomeTableViewController() override;

    std::shared_ptr<platform::ui::TableView> homeCustomTableView;
    // The page's rows (kept empty; a refresh clears it).
    std::vector<std::any> tableInfoArray;
    std::weak_ptr<HomeCustomTableViewDataSource> dataSource;
    std::weak_ptr<HomeCustomTableViewDelegate> delegate;

    void forceToFreshData();
    // Empties the page's rows after the delay, on the main queue.
    void emptyRowsAfter(platform::Duration delay);
    // Asks the delegate to refresh with a block that reloads the table.
    void reloadTableViewDataSource();
    // The top inset that keeps the section headers from pinning, for a vertical offset.
    static std::optional<double> topInsetForOffset(double offsetY);

private:
    class Rows;
    std::shared_ptr<Rows> rows_;
};

}  // namespace quv
