#pragma once
// "群发短信": the saved receiver groups of the user's group messages, as
// the message data keeps them on the phone, in the order it gives them. A
// row opens that group's history; a swipe deletes the group with its stored
// messages; the bar's "msg_more" starts a new group message. Read from the
// local store only, again each time the screen comes into view and after a
// new group was saved ("cn.nerbo.quv.newMultiSendingGroup"). Main thread.
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace platform {
struct Notification;
}

namespace quv {

class MultiSendGroupInfo;
class QuvSwipeDeleteTableView;

class GroupMessagesListViewController : public BaseViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "GroupMessagesListViewController";
    static constexpr const char* kTitle = "群发短信";
    static constexpr const char* kComposerTitle = "短信群发";
    static constexpr const char* kEmptyText = "还没有群发过哦！\n请点击右上角加号去尝试群发功能吧";
    static constexpr const char* kCellIdentifier = "GroupMessageCell";
    static constexpr const char* kRowImage = "personal_icon";
    static constexpr double kRowHeight = 64;

    using GroupList = std::vector<std::shared_ptr<MultiSendGroupInfo>>;

    const GroupList& dataSource() const { return dataSource_; }
    std::shared_ptr<QuvSwipeDeleteTableView> table() const { return table_; }

    void createViews() override;
    void createEvents() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void fetchData();
    void deleteGroup(const std::shared_ptr<MultiSendGroupInfo>& group);
    void navigationToMessageContainerVC();

    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(dataSource_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    bool canEditRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return true; }
    void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void showEmptyPrompt();
    void creatGroup(const platform::Notification& notification);

    GroupList dataSource_;
    std::shared_ptr<QuvSwipeDeleteTableView> table_;
};

}  // namespace quv
