#pragma once
// The homework messages ("消息提醒"): the stored messages of the homework
// send type, newest first, ten at a time (a pull-up brings the next ten),
// each with its sender, text, time and a dot while unread. A tap greys the
// dot (in memory); leaving marks every homework message read, which clears
// the homework list's red dot; "清空" deletes them all after a question. A
// new pull while the screen shows puts the newest homework message on top
// unless it is the first row already. Reads and changes the messages only
// through the message data; sends no request. Main thread only.
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace platform {
struct Notification;
}

namespace quv {

class MessageInfo;

class HomeworkNewMessageViewController : public BaseViewController,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate,
                                         public QuvSwipeDeleteTableViewRefreshDelegate {
public:
    static constexpr const char* kClassName = "HomeworkNewMessageViewController";
    static constexpr const char* kTitle = "消息提醒";
    static constexpr const char* kEmptyText = "暂时没有作业消息提醒";
    static constexpr const char* kClearQuestion = "您确定清空所有消息提醒？";
    static constexpr const char* kAlertTitle = "温馨提示";
    static constexpr const char* kCellIdentifier = "PromptHomeworkCell";
    static constexpr int64_t kPageSize = 10;
    // The sub type of the pages after the first.
    static constexpr int64_t kLaterPagesSubType = 1;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loaNewMessageHomeworkdDataSource();
    void beginHeaderAction() override {}
    void beginFooterRefesh() override;
    void newMessage(const platform::Notification& notification);
    void loadNewHomeWorkMessage();
    void clearHomeworkPromptList();

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

    // ---- State (read by tests) -------------------------------------------------------------
    const std::vector<std::shared_ptr<MessageInfo>>& dataSource() const { return dataSource_; }
    std::shared_ptr<QuvSwipeDeleteTableView> mainTableView() const { return mainTableView_; }

private:
    void askToClear();

    std::vector<std::shared_ptr<MessageInfo>> dataSource_;
    std::shared_ptr<QuvSwipeDeleteTableView> mainTableView_;
};

}  // namespace quv
