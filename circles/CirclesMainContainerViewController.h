#pragma once
// The circles tab's root screen: a container of circle feeds. In this
// edition (and "QuvSorvik" and "QuvPomra") two segments, "校圈" (the school
// feed, shown first) and "班圈" (the class feed), switch between two cached
// feeds with the container's animated switch, the segments locked while a
// switch runs; the add button by role opens the compose screen. Sign-in and
// sign-out rebuild the children. Other editions build their children and
// bar items by the tables of the edition (partner circles, pagers, a "more"
// menu, unread marks).
//
// As the tab root it keeps the role's avatar on the left (opening the
// drawer) and the research red dot; the feeds themselves show the covering
// sign-in prompt. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/ContainerViewController.h"
#include "views/bars/RSSegmentedControl.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Label;
class View;
}  // namespace platform::ui

namespace quv {

class CirclesListViewController;

class CirclesMainContainerViewController : public ContainerViewController, public RSSegmentedControlDelegate {
public:
    static constexpr const char* kClassName = "CirclesMainContainerViewController";
    static constexpr int64_t kNoSegment = 999;
    static constexpr double kSegmentHeight = 38;
    static constexpr const char* kUnreadDynamicNotification = "cn.nerbo.quv.CircleUnreadDynamic";
    static constexpr const char* kThirdPartyOpenNotification = "cn.nerbo.quv.kThirdPartyAppOpenOurAppUrlKey";
    static constexpr const char* kNewQuestionnairesNotification = "cn.nerbo.quv.newQuestionnaires";
    // Child keys.
    static constexpr int64_t kPartnerKey = 1;
    static constexpr int64_t kPagerKey = 2;
    static constexpr int64_t kInterestKey = 3;
    static constexpr int64_t kClassFeedKey = 4;
    static constexpr int64_t kSchoolFeedKey = 5;

    CirclesMainContainerViewController();

    std::shared_ptr<RSSegmentedControl> segmentedControl;
    int64_t segIndex = kNoSegment;
    std::shared_ptr<platform::ui::ViewController> currentVC;
    std::shared_ptr<platform::ui::ViewController> listVC;
    std::shared_ptr<platform::ui::ViewController> classListVC;
    std::shared_ptr<platform::ui::ViewController> squareVC;
    int64_t circleIdType = 0;
    std::map<std::string, std::shared_ptr<platform::ui::ViewController>> childVCDic;
    std::vector<std::shared_ptr<platform::ui::ViewController>> childVCArray;
    std::shared_ptr<platform::ui::Label> parentLb;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void createEvents() override;

    void segmentDidSelect(int64_t index) override;

    void configNavigation();
    void setupViewController();
    std::shared_ptr<platform::ui::ViewController> createViewControllerByKey(int64_t key);
    std::shared_ptr<platform::ui::ViewController> getViewControllerByKey(int64_t key);
    void createAddButton();
    void createMoreButton();
    void sendDynamic();
    void sendTopic();
    void releaseDynamicType(int64_t type);
    void popMenuTouchAction(platform::ui::View& anchor);
    void myRecomment();
    void myTopic();
    void myCollection();
    void setCircleIdType(int64_t circleId);
    void navigationToMoreCircles();
    void replaceController(const std::shared_ptr<platform::ui::ViewController>& oldController,
                           const std::shared_ptr<platform::ui::ViewController>& newController);

    void onResetViewController(const platform::Notification& notification);
    void pushCircleSendRangeListVC(const platform::Notification& notification);
    void thirdPartyAppOpenOurApp(const platform::Notification& notification);
    void newMessage(const platform::Notification& notification);
    void cleanCircleFlag(const platform::Notification& notification);
    void finishTransition(const platform::Notification& notification);

    void checkCircleFlag();
    bool setShowCircleFlag();
    void setFlagInMoreButton(bool flag, int64_t segmentIndex);
    void setReplyMyFlagInMenuView();

private:
    void pushList(int64_t circleType);
    void updateTitle();
    bool hasSegments() const;
    bool observingTransitions_ = false;
    std::vector<int64_t> unreadCounts_;
};

}  // namespace quv
