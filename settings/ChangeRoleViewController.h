#pragma once
// The role chooser: the signed-in account's roles in a list; choosing one
// switches the session to it. Opened inside the login window after a
// sign-in with no role or several, it closes that window afterwards;
// presented on its own, it dismisses itself. Either way it then tells a
// waiting app that the sign-in is done. The full personal-centre screen
// comes with the settings feature. Main thread only.
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class RoleModel;

class ChangeRoleViewController : public BaseViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ChangeRoleViewController";
    static constexpr const char* kTitle = "切换角色";
    static constexpr const char* kRefreshTitle = "刷新角色";

    void setIsShowRefreshRoleButton(bool show) { isShowRefreshRoleButton = show; }
    bool isShowRefreshRoleButton = true;

    void createViews() override;
    void viewWillAppear(bool animated) override;

    // The roles shown, as the session held them when the list was loaded.
    const std::vector<std::shared_ptr<RoleModel>>& roles() const { return roles_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }
    // Switches to the role at the index and leaves.
    void chooseRoleAtIndex(size_t index);

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void reloadRoles();
    std::vector<std::shared_ptr<RoleModel>> roles_;
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
