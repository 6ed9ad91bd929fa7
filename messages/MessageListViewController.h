#pragma once
// The recent conversations of one function of the messages tab, by list
// kind: 1 and 4 the one-to-one chats above the group chats ("聊天"), 8 the
// public accounts, 16 the homework messages ("作业"); any other kind is an
// empty, untitled list. Each row shows the conversation's icon, name,
// unread badge, last message (with the sending or failed prefix) and time.
// The rows are read on the screen's private serial queue when it is built,
// each time it comes into view and on every new message; a row follows the
// send state of the message being sent in its conversation. A tap clears
// the row's badge and opens the conversation (a group chat whose group is
// not in the contact cache after a forced contacts download, whatever its
// outcome); a swipe deletes the conversation with its stored messages.
// Opened by the route "MessageListViewController" with "type" as the kind.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Image;
}

namespace quv {

class MessageInfo;
class RecentMessageInfo;
class RecentPublicAccountModel;

class MessageListViewController : public BaseViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public QuvSwipeDeleteTableViewTitleDelegate,
                                  public QuvSwipeDeleteTableViewRefreshDelegate {
public:
    static constexpr const char* kClassName = "MessageListViewController";
    static constexpr const char* kCellIdentifier = "MessageListCell";
    static constexpr double kRowHeight = 60;
    static constexpr const char* kLoadingText = "正在加载";
    static constexpr const char* kUnnamedGroup = "讨论组";

    // The list kind, set before the view loads.
    int64_t messageListVCType = 0;

    void createViews() override;
    void createEvents() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The rows on display.
    const std::vector<std::shared_ptr<RecentMessageInfo>>& recentMessageInfoList() const { return rows_; }
    std::shared_ptr<QuvSwipeDeleteTableView> mainTableView() const { return table_; }
    const std::string& emptyDataText() const { return emptyDataText_; }

    void loadNewestData();
    void newMsg(const platform::Notification& notification);
    void updateTableViewCellWithMessageInfo(const platform::Notification& notification);
    void createNewChat();
    void navigationWithRecentMessageInfo(const std::shared_ptr<RecentMessageInfo>& info);
    // The title of the kind; empty for a kind without one.
    static std::string titleOfKind(int64_t kind);

    // ---- The followed public accounts from the server ("QuvWendaroProvince", kind 8) ---------
    static constexpr int64_t kPublicPageSize = 100;
    // Whether the list shows the server's pages of followed accounts.
    bool listsServerAccounts() const;
    const std::vector<std::shared_ptr<RecentPublicAccountModel>>& publicAccounts() const { return accounts_; }
    int64_t pullIndex() const { return pullIndex_; }
    void beginHeaderAction() override;
    void beginFooterRefesh() override;
    // The stored unread counts of the accounts' conversations (send type 6) over the shown accounts.
    void getUnReadRecentPublicMsg();

    // ---- Table ----------------------------------------------------------------------------
    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(listsServerAccounts() ? accounts_.size() : rows_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return true; }
    platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView&,
                                                                          const platform::ui::IndexPath&) override {
        return platform::ui::TableViewCellEditingStyle::None;
    }
    void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& indexPath) override;

private:
    // Asks the message data for the kind's conversations, read off the main thread.
    void getLocalData();
    void showRows(std::vector<std::shared_ptr<RecentMessageInfo>> rows);
    void showEmptyPrompt();
    void openConversation(const std::shared_ptr<RecentMessageInfo>& info);

    std::shared_ptr<QuvSwipeDeleteTableView> table_;
    std::vector<std::shared_ptr<RecentMessageInfo>> rows_;
    std::string emptyDataText_;
    std::vector<std::shared_ptr<RecentPublicAccountModel>> accounts_;
    int64_t pullIndex_ = 0;
};

}  // namespace quv
