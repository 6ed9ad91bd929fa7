#pragma once
// The list of more interest circles: the circles the server recommends, each
// as a full row with its picture, name, member count, description and a
// button that follows or unfollows it. A tap on a row opens the circle's
// square with the same model object. The list loads as soon as the screen is
// built and again on a pull-down; "没有更多圈子" shows while it is empty.
// A follow here writes the model at once and marks the circle tab's
// interest home on this stack for a reload; a follow change in a square
// opened from here shows when this screen next appears (isReloadTableView).
// Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

class CircleModel;

class MoreCircleViewController : public BaseTableViewLogicViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate,
                                 public TzIconTextCellDelegate {
public:
    static constexpr const char* kClassName = "MoreCircleViewController";
    static constexpr const char* kTitle = "更多圈子";
    static constexpr const char* kEmptyText = "没有更多圈子";
    static constexpr const char* kEmptyIcon = "emptyDataIcon.pics/empty_circle";
    static constexpr double kRowHeight = 75;

    std::vector<std::shared_ptr<CircleModel>> circleList;
    // Set by the square after a follow change: the next appearance redraws the rows.
    bool isReloadTableView = false;

    void loadData() override;
    void createViews() override;
    void viewDidAppear(bool animated) override;

    void getMoreCircles();
    void reloadTableView();
    void followAction(platform::ui::Button& button, const std::shared_ptr<CircleModel>& model);
    void refreshInterestViewController();
    void navigationToMainCircleWithCircleModel(const std::shared_ptr<CircleModel>& model);

    // TableViewDataSource / TableViewDelegate
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    // TzIconTextCellDelegate
    void rightButtonActionWithSelf(TzIconTextCell& cell) override;

private:
    void showEmptyPrompt();
    void endFollowOf(const CircleModel& model);

    // Circles whose follow request is out: their buttons take no tap until it answers.
    std::set<int64_t> followsOut_;
};

}  // namespace quv
