#pragma once
// The group list ("群聊"): the role's class groups ("我的班级群") and
// discussion groups ("其他群"), each section only when it has groups. It
// downloads the address book each time it appears (DiscussionGroupLook says
// how each edition loads); a row opens the group's chat, and a left swipe
// on a discussion group offers "退出", or "解散" to its creator, which quits
// at once without waiting for the reply. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "contacts/DiscussionGroupLook.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv {

class GroupInfo;

class DiscussionGroupViewController : public BaseViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public QuvSwipeDeleteTableViewTitleDelegate {
public:
    static constexpr const char* kClassName = "DiscussionGroupViewController";
    static constexpr const char* kTitle = "群聊";
    static constexpr const char* kCellIdentifier = "DiscussionGroupCell";
    static constexpr double kRowHeight = 60;
    static constexpr double kHeaderHeight = 30;

    const std::vector<std::shared_ptr<GroupInfo>>& discussGroupContacts() const { return sections_; }
    std::shared_ptr<QuvSwipeDeleteTableView> groupTableView() const { return table_; }

    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    void createNewGroup();
    void deleteGroupWithInfo(const std::shared_ptr<GroupInfo>& group);
    static bool isMyCreateGroup(const GroupInfo& group);
    static std::string groupDesc(const GroupInfo& group);
    std::shared_ptr<platform::ui::View> sectionHeadView(const std::string& text) const;

    // ---- Table ------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return static_cast<long>(sections_.size()); }
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return kHeaderHeight; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView&,
                                                                          const platform::ui::IndexPath&) override {
        return platform::ui::TableViewCellEditingStyle::None;
    }
    void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> swipeTableView(QuvSwipeDeleteTableView&, const platform::ui::IndexPath& indexPath,
                                              platform::ui::Button& btn) override;
    std::optional<bool> canEditWithIndexPath(const platform::ui::IndexPath& indexPath) override;

    const DiscussionGroupLook& look() const { return DiscussionGroupLook::current(); }

private:
    std::shared_ptr<GroupInfo> groupAt(const platform::ui::IndexPath& indexPath) const;
    void showLocalGroups();

    std::vector<std::shared_ptr<GroupInfo>> sections_;
    std::shared_ptr<QuvSwipeDeleteTableView> table_;
    // The groups whose quit is out: a second swipe on one sends nothing.
    std::set<std::string> quitting_;
};

}  // namespace quv
