#pragma once
// The square of one interest circle: a strip of two tabs, "最新" (newest)
// and "最热" (hottest), over two post lists of the circle's topics, and a
// bar button that posts a topic. In the editions with a circle header
// (InterestCirclesLook::squareHeader) the circle's cover, name, member
// count, description and follow button sit above the strip, the lists ask
// for the circle's own topics, posting needs the circle followed, and the
// header slides away while a list scrolls; one edition also sorts the
// hottest list by likes or by comments from a drop-down on its tab.
//
// The circle model is set before the view loads: by the interest-circle
// screens, which hand over their own model objects (a follow change here is
// written into them), or by the route "SquareContainerViewController",
// whose route class opens nothing without a circle id. A follow change marks
// the more-circles screen and the circle tab's interest home found on this
// screen's stack for a reload on their next appearance. The hottest list is
// made the first time its tab is chosen; both keep their posts across
// switches. Main thread only.
#include <cstdint>
#include <memory>

#include "circles/DropListViewDelegate.h"
#include "shell/base/BaseViewController.h"
#include "views/bars/QuvPageSelectView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AttributedLabel;
class CircleModel;
class CirclesListViewController;
class DropListView;

class SquareContainerViewController : public BaseViewController,
                                      public QuvPageSelectViewDelegate,
                                      public DropListViewDelegate {
public:
    static constexpr const char* kClassName = "SquareContainerViewController";
    static constexpr const char* kOnlineFormat = "今天有%ld+位老师、家长发表话题";
    static constexpr const char* kNewestTitle = "最新";
    static constexpr const char* kHottestTitle = "最热";
    static constexpr const char* kByLikesTitle = "按赞同数排序";
    static constexpr const char* kByCommentsTitle = "按评论数排序";
    static constexpr const char* kNotFollowedText = "请先关注该圈子再操作";
    static constexpr double kHeaderHeight = 75;
    static constexpr double kStripHeight = 44;
    static constexpr platform::Duration kSwitchDuration{300};
    static constexpr platform::Duration kSlideDuration{400};
    // The hottest list's topic types: by likes, by comments.
    static constexpr uint64_t kHotByLikes = 2;
    static constexpr uint64_t kHotByComments = 4;

    std::shared_ptr<CircleModel> circleModel;
    void setCircleModel(std::shared_ptr<CircleModel> model) { circleModel = std::move(model); }

    // The tab strip (made on first use), its container and the circle header.
    std::shared_ptr<QuvPageSelectView> pageSelectView();
    std::shared_ptr<platform::ui::View> headerView;
    std::shared_ptr<platform::ui::View> circleView;
    std::shared_ptr<platform::ui::Button> followButton;
    std::shared_ptr<CirclesListViewController> newestVC;
    std::shared_ptr<CirclesListViewController> hotestVC;
    // The list shown; it changes only when a switch has finished.
    std::weak_ptr<BaseViewController> currentVC;
    // The drop-down last made (kept after it closed).
    std::shared_ptr<DropListView> listView;
    // The tab last chosen (1 newest, 2 hottest; 0 until one is chosen) and the sort row last chosen.
    int64_t pageSelectIndex = 0;
    int64_t dropIndex = 0;

    // The number of people who posted today, as the lists report it, and
    // its text ("今天有%ld+位老师、家长发表话题", the number in the theme colour).
    int64_t onlineUserCount() const { return onlineUserCount_; }
    void setOnlineUserCount(int64_t count);
    std::shared_ptr<AttributedLabel> userLabel();

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // QuvPageSelectViewDelegate
    void pageSelectView(QuvPageSelectView& strip, int64_t didChangeSelectIndex) override;
    void selectedMenuIndex(int64_t index) override;
    void unSelectedMenuIndex(int64_t index) override;
    // DropListViewDelegate
    void dropListView(DropListView& view, int64_t didSelectedRow) override;
    void dropListViewDidDisMiss(DropListView&) override {}

    void followButAction();
    void changeFollwStatusWithButton(platform::ui::Button& button);
    void sendTopic();
    void releaseDynamicType(uint64_t type);
    void resetUI(const platform::Notification& notification);
    void replaceController(const std::shared_ptr<BaseViewController>& oldController,
                           const std::shared_ptr<BaseViewController>& newController);
    // Where the lists start: below the strip, and below the header where there is one.
    double listTop() const;

private:
    void createMenu();
    void createCircleInfoView();
    void setupHeadView();
    void setupViewController();
    std::shared_ptr<CirclesListViewController> makeList(uint64_t topicType, bool withoutTabBar);
    void markScreensForReload();

    std::shared_ptr<QuvPageSelectView> pageSelectView_;
    std::shared_ptr<AttributedLabel> userLabel_;
    int64_t onlineUserCount_ = 0;
    bool observingScroll_ = false;
};

}  // namespace quv
