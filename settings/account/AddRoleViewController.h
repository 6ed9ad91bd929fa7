#pragma once
// The screen "添加新角色": the signed-in user picks the kind of role to add,
// "家长" (role type 2) or "老师" (role type 1), and the registration-details
// form titled "完善角色信息" opens for it as an added role. The row chosen
// last carries a check mark, the others a disclosure arrow. Sends no
// request. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class AddRoleViewController : public BaseViewController,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "AddRoleViewController";
    static constexpr const char* kTitle = "添加新角色";
    static constexpr const char* kFormTitle = "完善角色信息";
    static constexpr const char* kMobileOnlyText = "您需要用手机号登录，才能添加新的家长角色！";

    // The role type a row hands on: 2 for the parent row, 1 for the teacher row.
    static int64_t roleTypeOfRow(long row) { return row == 0 ? 2 : 1; }

    void viewDidLoad() override;
    void createViews() override;

    // Opens the registration-details form for the row.
    void navigationToSupplementVC(long row);

    const std::vector<std::string>& dataSource() const { return dataSource_; }
    std::optional<long> selectedPath() const { return selectedPath_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 52; }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 30; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    std::vector<std::string> dataSource_ = {"家长", "老师"};
    std::optional<long> selectedPath_;
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
