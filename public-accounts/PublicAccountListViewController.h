#pragma once
// The public-account directory (the least of it): the categories of the
// directory, the stored ones at once and the server's after them. The
// accounts of a category come with the public-accounts feature.
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class PublicAccountCategoryRow;

class PublicAccountListViewController : public BaseViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "PublicAccountListViewController";
    static constexpr const char* kTitle = "公众号";

    const std::vector<std::shared_ptr<PublicAccountCategoryRow>>& categories() const { return categories_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }

    void createViews() override;
    void createEvents() override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(categories_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& indexPath) override;

private:
    std::vector<std::shared_ptr<PublicAccountCategoryRow>> categories_;
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
