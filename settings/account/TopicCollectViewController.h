#pragma once
// "话题收藏": the circle posts the user has collected, newest first, ten to a
// page (command 10041 in circle 5), reloaded whenever the screen appears,
// with pull-down refresh and pull-up loading. A post opens its detail
// screen; a swipe and "删除" takes it out of the collection (command
// 100411) at once, one removal at a time, and puts it back where it was
// when the removal fails. An empty list says "您还没有收藏过话题哦~".
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv {

class JXQItemInfo;

class TopicCollectViewController : public BaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public QuvSwipeDeleteTableViewRefreshDelegate,
                                   public QuvSwipeDeleteTableViewTitleDelegate {
public:
    static constexpr const char* kClassName = "TopicCollectViewController";
    static constexpr const char* kTitle = "话题收藏";
    static constexpr const char* kEmptyText = "您还没有收藏过话题哦~";
    static constexpr const char* kRemovingText = "取消收藏...";
    static constexpr const char* kRemovedText = "取消收藏成功";
    static constexpr int64_t kCollectionCircle = 5;
    static constexpr int64_t kPageSize = 10;

    std::vector<std::shared_ptr<JXQItemInfo>> dataSource;
    // The row of the removal whose request is out.
    std::optional<platform::ui::IndexPath> deleteIndexPath;

    void createViews() override;
    void createEvents() override;
    void viewDidAppear(bool animated) override;

    void loadTopicData();
    void handleFinishLoadData();
    void handleFavorite(const JXQItemInfo& post);
    void hiddenTableViewHeader();
    void hiddenTableFooter();

    std::shared_ptr<QuvSwipeDeleteTableView> tableView() const { return tableView_; }

    // Table.
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    bool canEditRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return true; }
    platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView&,
                                                                          const platform::ui::IndexPath&) override {
        return platform::ui::TableViewCellEditingStyle::None;
    }
    void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& path) override;

    // Pull down and pull up; the swipe button's title.
    void beginHeaderAction() override;
    void beginFooterRefesh() override;
    std::optional<std::string> swipeTableView(QuvSwipeDeleteTableView&, const platform::ui::IndexPath&,
                                              platform::ui::Button&) override {
        return std::string("删除");
    }

private:
    void showEmptyPrompt();
    void closeLater(void (TopicCollectViewController::*close)());
    std::shared_ptr<QuvSwipeDeleteTableView> tableView_;
};

}  // namespace quv
