#pragma once
// One circle post with its comments: the post's header (CampusDetailsHeader)
// over a bar "   评论（n条）" as the table's header, one row per comment
// (CampusCommentCell), the empty-comment picture as the footer while there
// are none, and the one-line input bar "我来说两句" at the bottom, which
// rises with the keyboard and grows with its text up to 150/480 of the
// screen.
//
// A feed opens it with its own post object, so every change made here
// (like, counts, favourite) is already the feed's; the notifications only
// make the feeds redraw. Opened by id (its route with "homeSchoolJxqId")
// it asks for the post under a spinner and shows "该动态已被删除" for a
// deleted one. Comments come from the server ten at a time: the newest on
// opening and on pull-down (replacing the list), older ones on pull-up
// (appended as they come). A page answering a request made before the
// latest newest-page request is dropped.
//
// The actions: writing a comment (at most 250 UTF-16 units, then it is the
// first row and older pages wait for the next pull-down), deleting an own
// comment after a question, like and unlike (the edition may ask first),
// deleting an own post (back to the feed, which drops its row), sharing,
// and, in the editions with the more menu, favouriting and the growth
// tree. Counts never go below 0. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circles/CampusCommentCell.h"
#include "circles/CampusDetailsHeader.h"
#include "input/ChatToolHelperView.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "views/popups/FavoriteGrowingTreeView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Label;
}

namespace quv {

class CircleModel;
class JXQCommentRow;
class JXQDetailsModel;
class JXQItemInfo;

class HomeSchoolDynamicViewController : public BaseTableViewLogicViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate,
                                        public ChatToolsViewHelperDelegate,
                                        public CampusDetailsHeaderDelegate,
                                        public CampusCommentCellDelegate,
                                        public FavoriteGrowingTreeViewDelegate {
public:
    static constexpr const char* kClassName = "HomeSchoolDynamicViewController";
    static constexpr int64_t kPageSize = 10;
    static constexpr size_t kMostCommentUnits = 250;
    static constexpr double kCountBarHeight = 55;
    static constexpr double kFooterHeight = 200;
    static constexpr int64_t kHeaderTag = 1000;
    static constexpr int64_t kCountBarTag = 1020;
    static constexpr const char* kPlaceholderText = "我来说两句";
    static constexpr const char* kCountFormat = "   评论（%ld条）";
    static constexpr const char* kDeletedText = "该动态已被删除";
    static constexpr const char* kEmptyCommentText = "请输入评论内容";
    static constexpr const char* kTooLongText = "输入字数不能超过250个";
    static constexpr const char* kDeleteCommentQuestion = "确定删除该评论吗？";
    static constexpr const char* kUnlikeQuestion = "是否取消点赞?";
    static constexpr const char* kUnlikingText = "取消赞中…";
    static constexpr const char* kNotFollowedText = "请先关注该圈子再操作";
    static constexpr const char* kSharedText = "分享成功";
    static constexpr const char* kCollectedText = "已经添加成功，你可以去成长树查看了";
    static constexpr const char* kEmptyIcon = "empty/km_empty_comment";
    static constexpr const char* kEmptyOldIcon = "emptyDataIcon.pics/not_comment_tips";
    static constexpr const char* kDeletedIcon = "emptyDataIcon.pics/del_data";
    static constexpr const char* kShareIcon = "AppIcon40x40";

    HomeSchoolDynamicViewController();

    // ---- Set by the opener before the view loads ----
    std::shared_ptr<JXQItemInfo> itemInfo;
    int64_t circleType = 0;
    uint64_t topicType = 0;
    int32_t jxqType = 0;
    std::shared_ptr<CircleModel> circleModel;
    std::string jxqId;

    // ---- What the screen shows ----
    const std::vector<std::shared_ptr<JXQCommentRow>>& comments() const { return comments_; }
    // The header container (header, tag 1000; count bar, tag 1020), made on
    // first use and updated in place afterwards.
    std::shared_ptr<platform::ui::View> dynamicDetailsHeadedView();
    // Drops the container: the next use builds a new one.
    void resetDynamicDetailsHeadedView() { headedView_.reset(); }
    std::shared_ptr<CampusDetailsHeader> detailsHeader() const { return header_; }
    std::shared_ptr<platform::ui::View> footView();
    std::shared_ptr<platform::ui::Label> commentCountLabel() const { return commentCountLabel_; }
    std::shared_ptr<ChatToolHelperView> chataToolHelperView() const { return chataToolHelperView_; }
    double heightForKeyboard() const { return heightForKeyboard_; }
    std::shared_ptr<JXQCommentRow> delJxqCommentRow() const { return delJxqCommentRow_; }
    // The title the circle type gives ("" for none).
    static std::string titleForCircleType(int64_t circleType);

    // ---- Screen ----
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Loading ----
    void setUpNavTitle();
    void setupNavigation();
    void loadDataWithJxqId();
    void changeModelToJXQItemInfoWithJXQDetailModel(const std::shared_ptr<JXQDetailsModel>& details);
    void getNew();
    void getOlder();
    void handleFooterView();
    // Sets the table's header again, so that counts and the like show.
    void refreshHeaderView();
    // Builds the header container anew, with the footer, and reloads the table.
    void rebuildHeader();

    // ---- Actions ----
    void keyboardEvent(const platform::Notification& notification);
    void updateToolView();
    void removeCellWithJxqCommentRow(const std::shared_ptr<JXQCommentRow>& comment);
    void handleFavorite();
    void handleFavoriteToGrowingTree();
    void shareTopic();
    void report();
    void popMenuTouchAction(platform::ui::View& anchor, int64_t jxqType);
    // Whether the follow gate refuses the actions on this post.
    bool isLimitAction() const;
    // The text a share carries.
    static std::string shareTextOf(const JXQItemInfo& post);

    // ChatToolsViewHelperDelegate
    void sendText(const std::string& text) override;
    void chatToolsViewDidChange(platform::ui::TextView& textView) override;
    bool textView(platform::ui::TextView& textView, platform::ui::Range range,
                  const std::string& replacementText) override;
    // CampusDetailsHeaderDelegate
    void reloadHeadDetailWith(const std::shared_ptr<JXQItemInfo>& info) override;
    void onBtnLike(platform::ui::Button& button, const std::shared_ptr<JXQItemInfo>& info) override;
    void onBtnDeleteWithJXQInfo(const std::shared_ptr<JXQItemInfo>& info) override;
    void mlEmojiLabel(QuvMLEmojiLabel& label, const std::string& link, MLEmojiLabelLinkType type) override;
    // CampusCommentCellDelegate
    void onBtnCommentDelete(const std::shared_ptr<JXQCommentRow>& comment) override;
    // FavoriteGrowingTreeViewDelegate
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override;

    // TableViewDataSource / TableViewDelegate
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    // Scrolling the table hides the keyboard.
    void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;

private:
    // The user level for the post's actions; a refusal offers the service.
    bool levelAllows();
    // The follow gate with its prompt; true when the action may go on.
    bool followAllows();
    void sendLike(const std::weak_ptr<platform::ui::Button>& button);
    void sendUnlike();
    void deleteComment();
    void deletePost(const std::shared_ptr<JXQItemInfo>& post);
    void showDeletedPost();
    void announce(const char* name) const;
    void placeBar(double fieldHeight, platform::Duration duration);

    std::vector<std::shared_ptr<JXQCommentRow>> comments_;
    std::shared_ptr<platform::ui::View> headedView_;
    std::shared_ptr<CampusDetailsHeader> header_;
    std::shared_ptr<platform::ui::View> footView_;
    std::shared_ptr<platform::ui::Label> commentCountLabel_;
    std::shared_ptr<ChatToolHelperView> chataToolHelperView_;
    double heightForKeyboard_ = 0;
    std::shared_ptr<JXQCommentRow> delJxqCommentRow_;
    // Counts the newest-page requests: a page asked before the latest one is stale.
    uint64_t pageGeneration_ = 0;
    bool deleted_ = false;
};

}  // namespace quv
