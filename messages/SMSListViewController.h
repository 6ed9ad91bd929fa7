#pragma once
// One page of group-message conversations (send type 4) from the local
// store: those the role received (smsType 0, what a plain creation by name
// gives) or sent (1). It never asks the server. A row opens the
// conversation's history or, in the editions whose SMS are notices, the
// parent's notification list (route "MsgNotifyList_ParentViewController");
// a swipe deletes the conversation with its messages. Hosted as a page by
// the SMS container and the notification centre. It loads when it first
// appears (and on later appearances while empty), on a pull either way, on
// a new message while shown and whenever a group send changes state.
// Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace platform {
struct Notification;
}

namespace quv {

class QuvSwipeDeleteTableView;
class RecentMessageInfo;

class SMSListViewController : public BaseTableViewLogicViewController,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "SMSListViewController";
    static constexpr const char* kSentIcon = "emptyDataIcon.pics/empty_sms_send";
    static constexpr const char* kReceivedIcon = "emptyDataIcon.pics/empty_sms_receive";
    static constexpr int32_t kReceived = 0;
    static constexpr int32_t kSent = 1;

    using RecentList = std::vector<std::shared_ptr<RecentMessageInfo>>;

    ~SMSListViewController() override;

    int32_t smsType() const { return smsType_; }
    void setSmsType(int32_t type) { smsType_ = type; }
    const RecentList& rows() const { return rows_; }
    std::shared_ptr<QuvSwipeDeleteTableView> table() const { return table_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loadSMSData();

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(rows_.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    bool canEditRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return true; }
    void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void observe();
    void changed(const platform::Notification& notification);
    std::string emptyText() const;

    int32_t smsType_ = kReceived;
    RecentList rows_;
    std::shared_ptr<QuvSwipeDeleteTableView> table_;
    bool groupObserved_ = false;
};

}  // namespace quv
