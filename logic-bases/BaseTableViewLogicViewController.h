#pragma once
// The logic screen of list screens: a table the subclass creates and
// assigns, with the shared refresh operations acting on it. Here
// headerEndRefreshing ends the header's refresh first and resets the footer
// second; the header alone can also be put in the no-more-data state.
#include <memory>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "views/base/TableRefresh.h"

namespace quv {

class BaseTableViewLogicViewController : public BaseLogicViewController,
                                         public TableRefresh,
                                         public platform::ui::ScrollViewDelegate {
public:
    static constexpr const char* kClassName = "BaseTableViewLogicViewController";

    // The subclass creates the table and adds it.
    std::shared_ptr<platform::ui::TableView> tableView;

    // The header's state no more data (5).
    void heaherNoticeNoMoreData() { headerNoticeNoMoreData(); }

protected:
    platform::ui::TableView* refreshTable() const override { return tableView.get(); }
    bool headerEndResetsFooterFirst() const override { return false; }
};

}  // namespace quv
