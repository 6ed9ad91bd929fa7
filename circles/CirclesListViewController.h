#pragma once
// One feed of circle posts (the school or class feed of the circles tab, and
// the other lists that show posts). It loads the newest posts whenever it
// appears with an empty list (a non-square list only for a signed-in user,
// else it shows the covering sign-in prompt), replaces them on pull-down,
// appends older ones on pull-up (by page number for topic types 2 and 4),
// shows the empty, no-network and load-failed views with a retry, asks for
// its newest posts 2.0 seconds after "com.nerbo.quv.submitNewShare", and
// opens a tapped post's detail. Its cells' likes, unlikes and deletions and
// the changes other screens announce keep its rows in step.
//
// A page is merged only by the request it answers: a reply to a request made
// before a reset (sign-in, sign-out, a newer first load) is dropped. Posts
// are never stored on the device. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circles/CampusShareCell.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "views/bars/TzNavigationDropDownView.h"

namespace platform {
struct Notification;
}

namespace quv {

class CircleModel;
class ClassModel;
class JXQItemInfo;
class PullShareParams;

namespace circleNotification {
constexpr const char* kSubmitNewShare = "com.nerbo.quv.submitNewShare";
constexpr const char* kSubmitNewShareComment = "com.nerbo.quv.submitNewShareComment";
constexpr const char* kCirclesLike = "cn.nerbo.quv.circlesLike";
constexpr const char* kDeleteCircle = "cn.nerbo.quv.DeleteCircle";
constexpr const char* kDeleteComment = "cn.nerbo.quv.DeleteComment";
constexpr const char* kPushCircleSendRangeListVC = "pushCircleSendRangeListVC";
constexpr const char* kNotifyCircleCleanFlag = "kNotifyCircleCleanFlag";
constexpr const char* kSquareResetUI = "cn.nerbo.quv.SquareResetUI";
}  // namespace circleNotification

class CirclesListViewController : public BaseTableViewLogicViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public CampusShareCellDelegate,
                                  public TzNavigationDropDownViewDelegate {
public:
    static constexpr const char* kClassName = "CirclesListViewController";
    static constexpr int64_t kPageSize = 10;
    static constexpr double kTopOffset = 38;
    static constexpr double kNewShareDelaySeconds = 2.0;
    static constexpr const char* kSignedOutText = "家校圈登录后才可以浏览哦~";
    static constexpr const char* kLevelTextFormat = "需要开通\"%@\"才能使用该功能";
    static constexpr const char* kEmptyText = "暂时还没有数据哦~~";
    static constexpr const char* kEmptyIcon = "empty/km_empty_classCircle";
    static constexpr const char* kEmptyOldIcon = "emptyDataIcon.pics/bussinessEmptyData";
    static constexpr const char* kNotFollowedText = "请先关注该圈子再操作";
    static constexpr const char* kUnlikeQuestion = "是否取消点赞?";
    static constexpr const char* kDeleteQuestion = "确定删除吗？";
    static constexpr const char* kAllClassesName = "全部";

    CirclesListViewController();

    // ---- Set by the creator before the view loads ----
    int64_t circleType = 0;
    uint64_t topicType = 0;
    int64_t topicCircleId = 0;
    std::shared_ptr<CircleModel> circleModel;
    bool isSquare = false;
    bool hasTabBar = false;
    bool hasPageSelected = false;
    // The table's top: below the circle tab's segments (kTopOffset), or at the
    // top of the view in a tab without them; the table's bottom stays put.
    double topOffset = kTopOffset;
    int64_t currentIndex = 0;

    // ---- State ----
    int64_t page = 0;
    int64_t circleUsers = 0;
    bool isSendDynamicLater = false;
    std::shared_ptr<TzNavigationDropDownView> navigationDropDownView;

    // The posts shown (the selected class's list in "QuvKesmar" teacher mode).
    std::vector<std::shared_ptr<JXQItemInfo>>& dataSource();
    const std::vector<std::shared_ptr<JXQItemInfo>>& dataSource() const;
    // The navigation title of a feed by its circle type ("" for none).
    static std::string titleForCircleType(int64_t circleType);

    // ---- Loading ----
    void loadTopicCircleWithType(uint64_t type);
    void loadListData();
    void getNew();
    void getOlderab();
    void haveNewJXQ(const platform::Notification& notification);
    void onReset(const platform::Notification& notification);
    void cleanUnreadFlag();
    void setOnlineUserCount(int64_t count);
    void formatInfosArray(const std::vector<std::shared_ptr<JXQItemInfo>>& posts) const;
    void loadJXQItemInfo();

    // ---- Post actions and updates from other screens ----
    void removeCellWithJxqItemInfo(const std::shared_ptr<JXQItemInfo>& post);
    void removeCellWithJxqID(const std::optional<std::string>& jxqId);
    void finishLikeWithJxqID(const std::shared_ptr<JXQItemInfo>& post, bool like);
    void finishcommentWithJXQ(const std::shared_ptr<JXQItemInfo>& post);
    bool isLimitAction() const;
    void likeAction(const platform::Notification& notification);
    void delCommentAction(const platform::Notification& notification);
    void onNewComment(const platform::Notification& notification);

    // CampusShareCellDelegate
    void onBtnLike(platform::ui::Button& button, const std::shared_ptr<JXQItemInfo>& info) override;
    void reloadCellWith(const std::shared_ptr<JXQItemInfo>& info) override;
    void onBtnDelete(const std::shared_ptr<JXQItemInfo>& info) override;
    void onHomeworkReportClicked(const std::shared_ptr<JXQItemInfo>& info) override;
    void onvisibleClassesBtnClicked(const std::shared_ptr<JXQItemInfo>& info) override;

    // The delete question's answer (index 1: "删除"); other alerts go to the base.
    using BaseTableViewLogicViewController::clickedButtonAtIndex;
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;

    // ---- Class mode ("QuvKesmar", teachers) ----
    void TzNavigationDropDownViewClicked(TzNavigationDropDownView& view, bool isUp) override;
    void showSelectClassView();
    void releaseDynamic();
    const std::vector<std::shared_ptr<ClassModel>>& classList() const { return classList_; }
    std::shared_ptr<ClassModel> selectedClass() const { return selectedClass_; }
    void setSelectedClass(std::shared_ptr<ClassModel> klass);

    // ---- Screen ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void createEvents() override;

    // TableViewDataSource / TableViewDelegate
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    double estimatedHeightForRowAtIndexPath(platform::ui::TableView& table,
                                            const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

    // The post awaiting the delete question's answer.
    std::shared_ptr<JXQItemInfo> postAwaitingDeletion() const { return awaitingDeletion_; }

private:
    using Posts = std::vector<std::shared_ptr<JXQItemInfo>>;

    // The parameters every page shares: circle, size, topic type, topic
    // circle and class.
    PullShareParams baseParams(int64_t size) const;
    bool inClassMode() const;
    bool isOnlyChildOfSquare() const;
    void setupClassList();
    void updateClassTitle();
    void setupTable();
    void loadWhenEmpty();
    void removePrompt();
    // The row of the post object in the list, if it is there.
    std::optional<long> rowOf(const JXQItemInfo* post) const;
    void reloadRowOf(const JXQItemInfo* post, platform::ui::TableViewRowAnimation animation);
    void removeRow(long row);
    void setLike(platform::ui::Button& button, const std::shared_ptr<JXQItemInfo>& post);
    void sendUnlike(const std::weak_ptr<platform::ui::Button>& button, const std::shared_ptr<JXQItemInfo>& post);
    void sendLike(const std::weak_ptr<platform::ui::Button>& button, const std::shared_ptr<JXQItemInfo>& post);
    // Whether a reply to a request made at `generation` still belongs to the list.
    bool isCurrent(uint64_t generation) const { return generation == generation_; }

    Posts dataSource_;
    std::vector<std::shared_ptr<ClassModel>> classList_;
    std::shared_ptr<ClassModel> selectedClass_;
    std::vector<Posts> classLists_;
    std::shared_ptr<JXQItemInfo> awaitingDeletion_;
    std::weak_ptr<platform::ui::AlertView> deleteAlert_;
    uint64_t generation_ = 0;
};

}  // namespace quv
