#pragma once
// Every reply to a sent notification ("通知回复"), ten at a time from the
// server: a pull-down the first page, a pull-up the page after the last
// reply's time. A tap on a replier's avatar opens the replier's detail from
// the address book. A failed page shows its text and keeps the rows.
// Main thread only.
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace platform::ui {
class GestureRecognizer;
}

namespace quv {

class NotificationModel;
class NotificationReplyModel;

class MoreNotifyReplyViewController : public BaseTableViewLogicViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "MoreNotifyReplyViewController";
    static constexpr const char* kTitle = "通知回复";
    static constexpr uint64_t kPageSize = 10;

    std::shared_ptr<NotificationModel> model;
    const std::vector<std::shared_ptr<NotificationReplyModel>>& dataSource() const { return dataSource_; }

    void loadNewerData();
    void loadMoreData();
    void tapAction(platform::ui::GestureRecognizer& tap);

    void createViews() override;
    void createEvents() override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(dataSource_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }

private:
    std::vector<std::shared_ptr<NotificationReplyModel>> dataSource_;
};

}  // namespace quv
