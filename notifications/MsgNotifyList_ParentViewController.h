#pragma once
// A parent's list of one teacher's notifications, opened by the route
// "MsgNotifyList_ParentViewController" ("info": the conversation row of
// the teacher's notifications, whose newest message names the teacher) and
// titled with the teacher's name. Ten notifications a page from the server,
// one card each: the text after four spaces, the parent's first own reply,
// "回复" and, for an important notification, "确定" ("已确定" once confirmed
// or replied to). A long press on the text offers copying it (with its four
// spaces) and, for parents in the editions whose look says so,
// "收藏到成长树", which sends the chosen growth-tree category.
//
// Every action keeps the notification it acts on (a reply, a confirmation,
// a growth-tree choice), so a reload while it is out never acts on another
// one; each is refused while its own request is out, and a growth-tree
// choice for a notification no longer listed is ignored. Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "input/ChatToolHelperView.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "views/popups/FavoriteGrowingTreeView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NotificationModel;
class PullNotificationParams;
class RecentMessageInfo;

class MsgNotifyList_ParentCellDelegate {
public:
    virtual ~MsgNotifyList_ParentCellDelegate() = default;
    virtual void selectedRow(int64_t /*row*/) {}
};

class MsgNotifyList_ParentCell : public platform::ui::TableViewCell,
                                 public platform::ui::MenuActionTarget,
                                 public FavoriteGrowingTreeViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "MsgNotifyList_ParentCell";
    static constexpr const char* kCopyAction = "copy:";
    static constexpr const char* kFavoriteAction = "favoriteAction:";
    static constexpr const char* kFavoriteTitle = "收藏到成长树";
    // Posted when the parent has chosen a growth-tree category: {"selectedRow":
    // the category, "index": the cell's index, "msgId": its notification}.
    static constexpr const char* kTreeNotification = "TreeView4MsgNotifyList_ParentVC";

    explicit MsgNotifyList_ParentCell(
        platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
        const std::string& reuseIdentifier = kReuseIdentifier);

    std::shared_ptr<platform::ui::Label> contentLabel;
    std::shared_ptr<platform::ui::Label> replyLabel;
    std::shared_ptr<platform::ui::ImageView> categoryImageView;
    std::shared_ptr<platform::ui::Button> replyBtn;
    std::shared_ptr<platform::ui::Button> okBtn;
    int64_t index = 0;
    std::weak_ptr<MsgNotifyList_ParentCellDelegate> delegate;

    void setupContentWithModel(const std::shared_ptr<NotificationModel>& model);
    const std::shared_ptr<NotificationModel>& model() const { return model_; }
    static double heightForCellWithModel(const NotificationModel& model);

    // The long press on the text (when it begins).
    void showMenu();
    void favoriteAction();
    void copyText();
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override;
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action) const override;
    void performMenuAction(const std::string& action) override;

protected:
    void didMoveToSuperview() override;

private:
    void layOut(const NotificationModel& model);

    std::shared_ptr<NotificationModel> model_;
    // The notification and row the open chooser was opened for: the cell may
    // show another notification by the time the category comes.
    std::string choosingMsgId_;
    int64_t choosingIndex_ = 0;
    std::shared_ptr<platform::ui::View> card_;
    std::shared_ptr<platform::ui::View> firstLine_, secondLine_;
    bool wired_ = false;
};

class MsgNotifyList_ParentViewController : public BaseTableViewLogicViewController,
                                           public platform::ui::TableViewDataSource,
                                           public platform::ui::TableViewDelegate,
                                           public ChatToolsViewHelperDelegate,
                                           public MsgNotifyList_ParentCellDelegate {
public:
    using Notification = std::shared_ptr<NotificationModel>;

    static constexpr const char* kClassName = "MsgNotifyList_ParentViewController";
    static constexpr int64_t kPageSize = 10;
    static constexpr const char* kEmptyText = "还没有收到过通知哦~";
    static constexpr const char* kEmptyIcon = "emptyDataIcon.pics/empty_sms_receive";
    static constexpr const char* kConfirmedText = "确认成功!";
    static constexpr const char* kRepliedText = "回复成功!";
    static constexpr const char* kCollectTip = "长按通知内容，可以收藏到成长树！";
    static constexpr const char* kCollectedText = "已经添加成功，你可以去成长树查看了";

    std::shared_ptr<RecentMessageInfo> info;
    std::vector<Notification> recivedArray;

    // The teacher's id and name from the conversation row.
    int64_t teacherId() const;
    std::string teacherName() const;
    // The reply bar's placeholder for a name: "回复%@" when it has "老师", else "回复%@老师".
    static std::string replyPlaceholderFor(const std::string& name);

    std::shared_ptr<ChatToolHelperView> replyView();
    const std::shared_ptr<PullNotificationParams>& pullParams() const { return params_; }
    void requestNotificationList();
    void okBtnClicked(platform::ui::Control& button);
    void replyBtnClicked(platform::ui::Control& button);
    void sendText(const std::string& text) override;
    void TreeView(const platform::Notification& notification);
    void loadLocalData();
    // Whether the notification's confirm, reply or growth-tree request is out.
    bool isBusyWith(const Notification& model) const;

    void loadData() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override {
        return static_cast<long>(recivedArray.size());
    }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override { return section == 0 ? 40 : 30; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;

private:
    // The model a request was made for and the one listed under its id now.
    std::vector<Notification> copiesOf(const Notification& model) const;
    Notification notificationAt(int64_t index) const;
    Notification notificationWithId(const std::string& msgId) const;
    void keyboardMoved(const platform::Notification& notification, bool showing);
    void sendReply(const Notification& model, const std::string& text);
    void collect(const Notification& model, int64_t category);

    std::shared_ptr<PullNotificationParams> params_;
    std::shared_ptr<ChatToolHelperView> replyView_;
    // The notification the reply bar answers.
    Notification replying_;
    std::set<std::string> confirming_, replyingIds_, collecting_;
};

}  // namespace quv
