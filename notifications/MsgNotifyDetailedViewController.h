#pragma once
// One notification as a card ("通知详情"): its title, text, sender and time,
// the reader's own first reply, and its actions: "回复" (the reply bar on
// the keyboard, placeholder "回复%@老师", or "回复%@" when the sender's name
// has "老师"), "确定" for an important notification not yet confirmed and,
// in one edition for a timed notification of the waiting list, "取消发送".
// A successful reply or confirmation changes the notification in place
// (the list that opened the screen sees it) and posts
// "KReciveNotifyReplyself". Pictures and a voice clip are shown in the
// editions whose look says so. Opened with the notification, or with its id
// and date, which the screen then asks for.
//
// Each action works on the notification shown and is refused while its own
// request is out. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "input/ChatToolHelperView.h"
#include "notifications/NotifyCardView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/BaseViewController.h"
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
class NotifyCopyLabel;

class MsgNotifyDetailedCellDelegate {
public:
    virtual ~MsgNotifyDetailedCellDelegate() = default;
    // The title row was tapped while it links to the receivers.
    virtual void viewerPersons() = 0;
};

class MsgNotifyDetailedCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MsgNotifyDetailedCell";
    static constexpr const char* kReplyFormat = "我的回复:%@";

    explicit MsgNotifyDetailedCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                                   const std::string& reuseIdentifier = kReuseIdentifier);
    ~MsgNotifyDetailedCell() override;

    std::weak_ptr<MsgNotifyDetailedCellDelegate> delegate;
    std::shared_ptr<platform::ui::Label> fromNameLabel;
    std::shared_ptr<NotifyCopyLabel> contentLabel;
    std::shared_ptr<platform::ui::Label> dateLabel;
    std::shared_ptr<platform::ui::Label> sendDateLabel;
    std::shared_ptr<platform::ui::Label> senderNameLabel;
    std::shared_ptr<platform::ui::Button> replyBtn;
    std::shared_ptr<platform::ui::Button> okBtn;
    std::shared_ptr<platform::ui::Button> cancelSendBtn;
    std::shared_ptr<platform::ui::Label> replyLabel;
    std::shared_ptr<platform::ui::Button> delBtn;
    // The card's first clip while it shows one, and its pictures.
    std::shared_ptr<RecordCustomView> recordView;
    std::shared_ptr<GridPhotoCollectionView> imageViewContailer;

    void setNotifModel(const std::shared_ptr<NotificationModel>& model);
    const std::shared_ptr<NotificationModel>& notifModel() const { return model_; }
    // The row height of the notification.
    static double getCellHeightWith(const NotificationModel& model, int64_t notifyType = 0);
    // Whether the title row opens the receivers.
    bool canViewerPersons() const { return canViewerPersons_; }
    std::shared_ptr<platform::ui::View> card() const { return card_; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    void addButtons();
    void updateLayout(const NotificationModel& model);

    std::shared_ptr<NotificationModel> model_;
    std::shared_ptr<NotifyCardView> card_;
    std::shared_ptr<platform::ui::ImageView> arrow_;
    std::shared_ptr<platform::ui::View> firstLine_, secondLine_, thirdLine_;
    double cardWidth_ = 0;
    bool selectedPersons_ = false;
    bool canViewerPersons_ = false;
};

class MsgNotifyDetailedViewController : public BaseViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate,
                                        public ChatToolsViewHelperDelegate,
                                        public FavoriteGrowingTreeViewDelegate,
                                        public MsgNotifyDetailedCellDelegate {
public:
    static constexpr const char* kClassName = "MsgNotifyDetailedViewController";
    static constexpr const char* kTitle = "通知详情";
    static constexpr const char* kLevelFunction = "LevelFor_LimiteDoperate";
    static constexpr const char* kConfirmedText = "确认成功!";
    static constexpr const char* kRepliedText = "回复成功!";
    static constexpr const char* kCollectedText = "已经添加成功，你可以去成长树查看了";
    static constexpr const char* kCancelQuestion = "是否取消定时通知";
    static constexpr const char* kCancellingText = "正在取消发送...";
    static constexpr const char* kCancelledText = "取消发送成功";
    static constexpr const char* kCancelFailedText = "取消发送失败";

    std::shared_ptr<NotificationModel> notifModel;
    std::string msgId;
    int64_t notiDt = 0;

    std::shared_ptr<ChatToolHelperView> replyView();
    const std::shared_ptr<platform::ui::TableView>& tableView();
    // The reply bar's placeholder for a sender's name.
    static std::string replyPlaceholderFor(const std::optional<std::string>& sender);

    void okBtnClicked();
    void replyBtnClicked();
    void cancelSendBtnAction();
    void sendText(const std::string& text) override;
    void requestReplyNotificationWithText(const std::string& text);
    void requestNotificationDetailsById();
    void viewerPersons() override;
    void handleGrowThree();
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override;
    // Whether a confirm, reply, cancel or collect request is out.
    bool isConfirming() const { return confirming_; }
    bool isReplying() const { return replying_; }

    void loadData() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return notifModel ? 1 : 0; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 20; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;

private:
    bool levelAllows();
    void keyboardMoved(const platform::Notification& notification, bool showing);

    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<ChatToolHelperView> replyView_;
    bool confirming_ = false;
    bool replying_ = false;
    bool cancelling_ = false;
    bool collecting_ = false;
};

}  // namespace quv
