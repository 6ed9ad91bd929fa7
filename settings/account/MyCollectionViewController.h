#pragma once
// "我的收藏": the kinds of collection, here one row "话题收藏" that opens the
// collected topics by name, pushed. The personal centre presents it for its
// row "我的收藏" in a stack of its own. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class MyCollectionViewController : public BaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "MyCollectionViewController";
    static constexpr double kRowHeight = 54;

    std::vector<std::string> dataSource = {"话题收藏"};

    void createViews() override;
    std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_; }

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    std::shared_ptr<platform::ui::TableView> tableView_;
};

}  // namespace quv
