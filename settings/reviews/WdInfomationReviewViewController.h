/*
 * A table screen that is its own data source and delegate, with the applications held in one
 * vector and the table kept as a member beside it.
 */
#pragma once
// "资料审核": members' waiting applications to change their name, class or
// both (100030), asked again every time the screen comes into view; a row
// opens "详细资料", where "同意" or "拒绝" decides (100031).
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

// The forward declaration is enough because the models are held only through shared_ptr; code that
// reads a model's fields needs its full definition.
class InfoChangeApplyModel;

class WdInfomationReviewViewController : public BaseViewController,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "WdInfomationReviewViewController";
    static constexpr const char* kTitle = "资料审核";
    static constexpr const char* kEmptyImage = "emptyDataIcon.pics/bussinessEmptyData";

    // Hands out the live vector by reference, so a caller that must keep the list across a later
    // change has to copy it. A copy still shares the same model objects.
    const std::vector<std::shared_ptr<InfoChangeApplyModel>>& itemLiatArr() const { return itemLiatArr_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_; }

    void createViews() override;
    void viewDidAppear(bool animated) override;
    void requestItemDataArr();

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    std::vector<std::shared_ptr<InfoChangeApplyModel>> itemLiatArr_;
    std::shared_ptr<platform::ui::TableView> tableView_;
};

}  // namespace quv
