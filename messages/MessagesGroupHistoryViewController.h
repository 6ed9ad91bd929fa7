#pragma once
// The history of one group-message conversation (send type 4): the messages
// sent to one saved receiver group, or received from one sender, newest
// first, drawn as chat rows with a time row wherever more than 300 seconds
// lie between neighbours. Opened for a saved receiver group (setInfo) by the
// group-message list, or for a conversation row (setRecentMessageInfo) by
// the SMS lists, with the history kind (1 sent by the user: "发给", 0
// received: "来自").
//
// The first appearance reads the newest 100; every later appearance, pull
// down and new message adds up to 10 newer ones at the top, every pull up 10
// older ones at the bottom. A teacher looking at a sent history sees its
// receivers (never for "ALL") and sends another message to them with
// "再发一条"; a failed message's row resends it (command 10012); voice clips
// play in place, and another person's clip is marked heard as it starts.
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "messages/YqChatViewCell.h"
#include "platform/foundation/Date.h"
#include "platform/ui/TableView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Label;
}

namespace quv {

class GroupInfo;
class MessageInfo;
class MultiSendGroupInfo;
class PersonModel;
class RecentMessageInfo;

class MessagesGroupHistoryViewController : public BaseTableViewLogicViewController,
                                           public platform::ui::TableViewDataSource,
                                           public platform::ui::TableViewDelegate,
                                           public YqChatBaseViewCellDelegate,
                                           public YqChatViewCellDelegate {
public:
    static constexpr const char* kClassName = "MessagesGroupHistoryViewController";
    static constexpr const char* kTitle = "短信组";
    static constexpr const char* kSendAgainTitle = "再发一条";
    static constexpr const char* kSentToPrefix = "  发给:";
    static constexpr const char* kFromPrefix = "  来自:";
    static constexpr const char* kResentText = "重发成功";
    static constexpr const char* kResendFailedText = "重发失败";
    static constexpr const char* kTipTitle = "温馨提示";
    static constexpr const char* kTipMessage = "长按短信内容，可以收藏到成长树！";
    static constexpr const char* kArrowImage = "arrow_right";
    static constexpr const char* kEveryone = "ALL";
    static constexpr int64_t kFirstLoadSize = 100;
    static constexpr int64_t kPageSize = 10;
    static constexpr double kSeparatorSeconds = 300;
    static constexpr double kHeaderHeight = 50;
    static constexpr double kTimeRowHeight = 30;
    static constexpr double kEstimatedRowHeight = 80;

    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;
    using MessageList = std::vector<std::shared_ptr<MessageInfo>>;
    // A row: a time text or a message.
    using Row = std::variant<std::string, std::shared_ptr<MessageInfo>>;

    MessagesGroupHistoryViewController();
    ~MessagesGroupHistoryViewController() override;

    // ---- Inputs, set before the view loads ----
    void setInfo(const std::shared_ptr<MultiSendGroupInfo>& info);
    const std::shared_ptr<MultiSendGroupInfo>& info() const { return info_; }
    void setRecentMessageInfo(const std::shared_ptr<RecentMessageInfo>& recent);
    const std::shared_ptr<RecentMessageInfo>& recentMessageInfo() const { return recent_; }
    void setHistoryType(int64_t type) { historyType_ = type; }
    int64_t historyType() const { return historyType_; }

    // ---- State ----
    const MessageList& dataSource() const { return dataSource_; }
    const std::vector<Row>& tableSource() const { return tableSource_; }
    const PersonList& personsArray() const { return personsArray_; }
    const GroupList& groupsArray() const { return groupsArray_; }
    const std::shared_ptr<MessageInfo>& lastPlayAudioMessageInfo() const { return lastPlayAudioMessageInfo_; }
    // The header's label as built last.
    std::shared_ptr<platform::ui::Label> label() const { return label_; }

    // ---- Screen ----
    void viewDidLoad() override;
    void createViews() override;
    void createEvents() override;
    void viewDidAppear(bool animated) override;
    void popViewController() override;

    // ---- Loading ----
    void fetchGroupSMSListData();
    void fetchNewData();
    void fetchOlderData();
    void formatMessagesAndDate();
    // Whether the message opens a new time group (and moves the rule on).
    bool showTimeWithMessageInfo(const MessageInfo& message);

    // ---- Actions ----
    void sendSMS();
    void viewerSender();
    void resendMessageInfo(const std::shared_ptr<MessageInfo>& message);
    void playAudioWithMessageInfo(const std::shared_ptr<MessageInfo>& message);

    // ---- Table ----
    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(tableSource_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    double estimatedHeightForRowAtIndexPath(platform::ui::TableView& table,
                                            const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return kHeaderHeight; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;

    // ---- Rows' calls ----
    void reloadChatViewCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>&) override {}
    void routeChatViewCell(YqChatBaseViewCell& cell, const std::shared_ptr<MessageInfo>& message) override;
    void routeToUserDetailWithCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>&) override {}
    void chatViewCell(YqChatViewCell& cell, const std::shared_ptr<MessageInfo>& message) override;

private:
    // The conversation key of the first load, and of the later pages (none without an input).
    std::optional<std::string> firstLoadKey() const;
    std::optional<std::string> pageKey() const;
    // The conversation's chat id ("ALL" for everyone).
    std::string chatIdOfConversation() const;
    // The conversation row's newest message, else the newest shown.
    std::shared_ptr<MessageInfo> latestMessage() const;
    bool sentByMe(const MessageInfo& message) const;
    MessageList read(const std::string& key, bool later, std::optional<platform::Date> anchor, int64_t size) const;
    // Puts messages not listed yet at the front, in their order; how many.
    size_t insertNewer(const MessageList& messages);
    void newSMS(const platform::Notification& notification);
    void reloadTableViewWith(const platform::Notification& notification);
    void observeAudio(const std::shared_ptr<MessageInfo>& message);
    void removeAudioObservers();
    void audioFlagChanged(const std::shared_ptr<MessageInfo>& message);
    std::optional<size_t> rowOfMessage(const std::shared_ptr<MessageInfo>& message) const;
    void redrawRowOf(const std::shared_ptr<MessageInfo>& message);
    void removeObservers();
    void showGrowthTreeTip();

    std::shared_ptr<MultiSendGroupInfo> info_;
    std::shared_ptr<RecentMessageInfo> recent_;
    int64_t historyType_ = 0;
    MessageList dataSource_;
    std::vector<Row> tableSource_;
    PersonList personsArray_;
    GroupList groupsArray_;
    std::optional<platform::Date> lastShowDate_;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<MessageInfo> lastPlayAudioMessageInfo_;
    std::vector<std::pair<std::weak_ptr<MessageInfo>, uint64_t>> audioTokens_;
};

}  // namespace quv
