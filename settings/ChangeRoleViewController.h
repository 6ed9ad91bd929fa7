#pragma once
// The role list: the signed-in account's roles, the current one checked;
// choosing one switches the session to it (the logout notification without
// object, then the login notification) and the list closes after every
// choice. Opened inside the login window after a sign-in, it closes that
// window; presented on its own, it dismisses itself. Either way it then
// tells a waiting app that the sign-in is done. One edition also edits the
// list: it deletes roles (refusing the current role of several and the
// system's roles; the session ends with the last role) and fetches roles
// newly attached to the account's phone. Main thread only.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class View;
}  // namespace platform::ui

namespace quv {

class RoleModel;

class ChangeRoleViewController : public BaseViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ChangeRoleViewController";
    static constexpr const char* kTitle = "切换角色";
    static constexpr const char* kRefreshTitle = "刷新角色";
    static constexpr const char* kSwitchingText = "正在切换角色";
    static constexpr const char* kEditTitle = "编辑";
    static constexpr const char* kDoneTitle = "完成";
    static constexpr const char* kCurrentRoleRefusal = "当前登录用户不能删除！";
    static constexpr const char* kSystemRoleRefusal = "系统用户无法删除！";
    static constexpr int64_t kDeleteIconTag = 1002;

    void setIsShowRefreshRoleButton(bool show) { isShowRefreshRoleButton = show; }
    bool isShowRefreshRoleButton = true;
    bool isEditTable = false;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    // The roles shown, as the session held them when the list was last read.
    const std::vector<std::shared_ptr<RoleModel>>& roles() const { return roles_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }
    std::shared_ptr<platform::ui::Button> refreshButton() const { return refreshButton_; }
    // Switches to the role at the index and leaves.
    void chooseRoleAtIndex(size_t index);
    void doEditRoleTableView();
    void doFinishEditRoleTable();
    void deleteRoleWithIndex(size_t index);
    void refreshButtonClick();

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    bool canEditRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void commitEditingStyle(platform::ui::TableView&, platform::ui::TableViewCellEditingStyle,
                            const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView&,
                                                                          const platform::ui::IndexPath&) override;
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void reloadRoles();
    // Takes the deleted role out of the account (matched by its ids) and
    // ends the session when it was the last one.
    void roleDeleted(const RoleModel& deleted, size_t rolesBefore);
    void leave();
    bool editsHere() const;
    std::vector<std::shared_ptr<RoleModel>> roles_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<platform::ui::View> refreshBar_;
    std::shared_ptr<platform::ui::Button> refreshButton_;
};

}  // namespace quv
