#pragma once
// The class album's side menu: "评论我的" and "赞我的", the user's two
// interaction lists of the class album. A row closes the panel and hands a
// new list of its kind to the delegate, which pushes it. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "albums/SideMenu.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace quv {

class RightSideMoreTableViewController : public platform::ui::ViewController,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "RightSideMoreTableViewController";
    struct Row {
        std::string image;
        std::string title;
    };

    RightSideMoreTableViewController();

    std::weak_ptr<SideViewControllerDelegate> delegate;
    int64_t requestClassId = 0;
    // Closes the panel the menu stands in (set by the panel's owner).
    std::function<void()> closePanel;

    const std::vector<Row>& dataSoucre() const { return rows_; }
    std::shared_ptr<platform::ui::TableView> rightTableView();

    void viewDidLoad() override;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::LightContent;
    }

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 0.5; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    std::vector<Row> rows_;
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
