#pragma once
// "详细资料": one member's application with the requested and former class
// and name side by side, and "拒绝" and "同意", which decide at once.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
}

namespace quv {

class CheckInfoChangeApplyParams;
class InfoChangeApplyModel;

class ReviewDetailInfoViewController : public BaseViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ReviewDetailInfoViewController";
    static constexpr const char* kTitle = "详细资料";
    static constexpr int64_t kCaptionTag = 9090;
    static constexpr int64_t kValueTag = 9091;

    // 2 "家长", 1 "老师", anything else "未知".
    static std::string fetchStringForUserType(int64_t userType);
    // 2 when both the name and the class change, 1 when one does, 0 otherwise.
    static long caculateNumberOfSection(const InfoChangeApplyModel& apply);

    // Set by the list before the push.
    std::shared_ptr<InfoChangeApplyModel> infoChangeMode;

    std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_; }
    std::shared_ptr<platform::ui::Button> refuseBtn() const { return refuseBtn_; }
    std::shared_ptr<platform::ui::Button> agreenBtn() const { return agreenBtn_; }

    void viewDidLoad() override;
    void createViews() override;
    void handleRequest(int64_t tag);

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;

private:
    std::shared_ptr<platform::ui::View> createHeaderView();

    std::shared_ptr<CheckInfoChangeApplyParams> params_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::Button> refuseBtn_;
    std::shared_ptr<platform::ui::Button> agreenBtn_;
};

}  // namespace quv
