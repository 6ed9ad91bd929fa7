#pragma once
// The fixed sample screens of circle management and circle topics: a grid
// of recommended circles (ManagementCircleViewController) leading to a
// circle's detail with a join button (CirclesDetailsTableViewController),
// and a topic list (TopicsListViewController) leading to a topic's body with
// comments and a reply bar (CampusActivitiesDetailsViewController), leading
// to a comment's detail (ReviewDetailsViewController). Every text is a fixed
// sample and every picture the theme image "person_chat"; they load, keep
// and send nothing and react to taps only by opening each other. Their rows
// are built anew each time they are asked for, also for their heights.
// Main thread only.
#include <memory>

#include "circles/CircleSampleViews.h"
#include "input/ChatToolHelperView.h"
#include "shell/base/BaseTableViewController.h"
#include "shell/base/BaseViewController.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NbButton;

class ManagementCircleViewController : public BaseViewController, public RecommendedCirclesCollectionViewDelegate {
public:
    static constexpr const char* kClassName = "ManagementCircleViewController";
    static constexpr const char* kTitle = "管理圈子";
    std::shared_ptr<RecommendedCirclesCollectionView> recommendedCirclesCollectionView;

    void loadData() override;
    void createViews() override;
    void didCollectionViewSelectItemAtIndexPath(const platform::ui::IndexPath& indexPath) override;
};

class CirclesDetailsTableViewController : public BaseTableViewController {
public:
    static constexpr const char* kClassName = "CirclesDetailsTableViewController";
    static constexpr const char* kTitle = "圈子明细";
    static constexpr const char* kJoinTitle = "加入圈子";
    std::shared_ptr<platform::ui::View> cTableViewFootView;
    std::shared_ptr<NbButton> joinCircleButon;
    std::shared_ptr<platform::ui::ImageView> circlesImageView;

    void loadData() override;
    void viewDidLoad() override;
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
};

class TopicsListViewController : public BaseTableViewController {
public:
    static constexpr const char* kClassName = "TopicsListViewController";
    static constexpr const char* kTitle = "话题列表";
    static constexpr long kRows = 5;

    void loadData() override;
    void viewDidLoad() override;
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return kRows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
};

class CampusActivitiesDetailsViewController : public BaseTableViewController, public ChatToolsViewHelperDelegate {
public:
    static constexpr const char* kClassName = "CampusActivitiesDetailsViewController";
    static constexpr const char* kTitle = "话题正文";
    static constexpr const char* kTopicTitle = "测试话题标题高考的重要性";
    static constexpr long kRows = 10;
    std::shared_ptr<platform::ui::View> topicesHeadedView;
    std::shared_ptr<platform::ui::Label> topicesTitleLabel;
    std::shared_ptr<platform::ui::Label> topicesContentLabel;
    std::shared_ptr<platform::ui::Label> topicesSendTimeLabel;
    // The reply bar and where it rests without a keyboard.
    std::shared_ptr<ChatToolHelperView> replyBar;
    platform::ui::Rect replyBarFrame;

    ~CampusActivitiesDetailsViewController() override;
    void loadData() override;
    void viewDidLoad() override;
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return kRows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    void keyboardEvent(const platform::Notification& notification, bool showing);
    // The bar's send button does nothing here.
    void sendText(const std::string&) override {}

private:
    void buildTopicHeader();
};

class ReviewDetailsViewController : public BaseTableViewController {
public:
    static constexpr const char* kClassName = "ReviewDetailsViewController";
    static constexpr const char* kTitle = "评论明细";
    static constexpr long kRows = 4;
    std::shared_ptr<DynamicDetailsHeadedView> clirclesDetailsHeadedView;

    void loadData() override;
    void viewDidLoad() override;
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return kRows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
};

}  // namespace quv
