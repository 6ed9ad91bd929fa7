#pragma once
// Everybody a notification was sent (or will be sent) to, titled
// "接收对象详情": a grid of avatars with names filling the screen, from one
// request for the whole list (command 100107; type 3 for a notification
// its sender may still cancel, else 1; as many as the notification has
// receivers). A receiver with neither avatar nor phone is completed from the
// role's address book. An empty answer shows "数据正在同步中，请稍候查看..";
// a failed one shows the failure and leaves the grid empty. Tapping an
// avatar does nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "views/grids/TzIconCollectionView.h"

namespace quv {

class NotificationModel;
class NotificationResponserModel;
class TzCollectionCellModel;

class NotifyUnReplyViewerViewController : public BaseTableViewLogicViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate,
                                          public TzIconCollectionViewDelegate {
public:
    static constexpr const char* kClassName = "NotifyUnReplyViewerViewController";
    static constexpr const char* kTitle = "接收对象详情";
    static constexpr const char* kSyncingText = "数据正在同步中，请稍候查看..";
    static constexpr const char* kSyncingIcon = "emptyDataIcon.pics/bussinessEmptyData";

    std::shared_ptr<NotificationModel> model;

    const std::shared_ptr<TzIconCollectionView>& contactsView() const { return contactsView_; }
    const std::shared_ptr<TzIconCollectionView::ItemList>& dataSource() const { return dataSource_; }
    uint64_t currentPage() const { return currentPage_; }

    void loadPersonsData();
    // The next page of ten (nothing calls it in this version).
    void uploadData();
    void handleUnreplyData(const std::vector<std::shared_ptr<NotificationResponserModel>>& receivers);
    static TzIconCollectionView::ItemList mappingFromPersonModels(
        const std::vector<std::shared_ptr<NotificationResponserModel>>& receivers);

    void createViews() override;
    void createEvents() override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void showItems(const TzIconCollectionView::ItemList& items);
    uint64_t responderType() const;

    std::shared_ptr<TzIconCollectionView> contactsView_;
    std::shared_ptr<TzIconCollectionView::ItemList> dataSource_ = std::make_shared<TzIconCollectionView::ItemList>();
    uint64_t currentPage_ = 1;
};

}  // namespace quv
