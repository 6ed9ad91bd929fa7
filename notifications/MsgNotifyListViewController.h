#pragma once
// The notifications of one kind (notifyType): 0 received, 1 sent, 2
// waiting to be sent at a set time ("待发通知"), 3 drafts ("通知草稿箱").
// It pages through the server's list ten at a time (a pull-down the first
// page, a pull-up the page before the last row's time), can be narrowed to
// one month by the notification centre (pulls then do nothing until a new
// notification clears the filter), opens a row's detail (the sender's for
// the sent list, the reader's for the others) and lets the sender cancel a
// timed notification. An empty list shows the kind's empty view; a failed
// first page on an empty list the no-network (-99) or load-failed view with
// "再试一次". The sent list loads its first page again on
// "KReciveNotifyReplyself".
//
// Every action keeps the notification it acts on: a list reloaded while a
// cancel, reply or confirm is out never acts on or removes another one, and
// each is refused while its own request is out. Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "input/ChatToolHelperView.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "notifications/NotifyScreens.h"
#include "platform/foundation/Date.h"
#include "platform/ui/TableView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Control;
}

namespace quv {

class NotificationModel;
class PullNotificationParams;

class MsgNotifyListViewController : public BaseTableViewLogicViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate,
                                    public ChatToolsViewHelperDelegate {
public:
    using Notification = std::shared_ptr<NotificationModel>;

    static constexpr const char* kClassName = notifyScreen::kList;
    static constexpr int64_t kPageSize = 10;
    static constexpr const char* kMonthEmptyText = "该月份没有数据";
    static constexpr const char* kCancelQuestion = "是否取消定时通知";
    static constexpr const char* kCancelledText = "取消发送成功";
    static constexpr const char* kCancelFailedText = "取消发送失败";
    static constexpr const char* kReplyIcon = "emptyDataIcon.pics/empty_sms_receive";
    static constexpr const char* kWaitingIcon = "emptyDataIcon.pics/not_ScoreData";

    // The kind of list; set before the screen is shown.
    int64_t notifyType = 0;
    void setNotifyType(int64_t type) { notifyType = type; }

    // The notifications in the order the server returned them, one section each.
    std::vector<Notification> listArray;
    // A month filter is in force.
    bool checkMothData = false;
    bool hasNewNotify = false;
    // YES clears the month filter and loads the first page again.
    void setHasNewNotify(bool value);
    // Shows the month that begins at the date (its first ten notifications).
    void loadMsgNotifyWithDate(platform::Date date);
    // Removes the notification (matched by its id); one not in the list changes nothing.
    void cancelSendNotifyWithModel(const Notification& model);

    // The kind's empty text and the request type of its pages.
    static std::string emptyTextFor(int64_t kind);
    static uint64_t requestTypeFor(int64_t kind);

    void requestNotificationList(const std::shared_ptr<PullNotificationParams>& params);
    void navigationToPublishNotify();
    void cancelSendNotify(platform::ui::Control& button);
    // Asks "是否取消定时通知" for the notification and cancels it on "确定".
    void cancelSendNotify(const Notification& model);
    // Whether a cancel of the notification is out.
    bool isCancelling(const Notification& model) const;

    // Reply and confirm (no control of the list calls them in this version).
    void replyBtnClicked(const Notification& model);
    void sendText(const std::string& text) override;
    void okBtnClicked(const Notification& model);
    std::shared_ptr<ChatToolHelperView> replyView();

    const std::shared_ptr<PullNotificationParams>& pullParams() const { return params_; }

    void loadData() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return static_cast<long>(listArray.size()); }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override { return section == 0 ? 20 : 1; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;

private:
    void loadFirstPage();
    void loadOlderPage();
    void showEmptyView(const std::string& text, const std::string& icon);
    void removeFromList(const Notification& model);
    void keyboardMoved(const platform::Notification& notification, bool showing);
    void reloadFirstPageOnReply(const platform::Notification&);
    void sendReply(const Notification& model, const std::string& text);
    std::string emptyIcon() const;

    std::shared_ptr<PullNotificationParams> params_;
    std::shared_ptr<ChatToolHelperView> replyView_;
    // The notification the reply bar answers.
    Notification replying_;
    // The ids whose cancel, reply or confirm request is out.
    std::set<std::string> cancelling_, replyingIds_, confirming_;
    bool observingKeyboard_ = false;
    // The latest page request, and how often the list was replaced by a
    // month or a new notification: older answers no longer apply.
    uint64_t pageGeneration_ = 0;
    uint64_t replacements_ = 0;
};

}  // namespace quv
