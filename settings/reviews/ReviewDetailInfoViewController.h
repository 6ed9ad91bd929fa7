#pragma once
// "详细资料": one member's application with the requested and former class
// and name side by side, and "拒绝" and "同意", which decide at once.
//
// One decision per screen, sent once however often either button is
// tapped: while it is out neither button takes a tap and the decision's own
// spinner covers the windows until its outcome. A refusal of the server
// shows its text and gives both buttons back; any other end without an
// answer says "结果未知" with kDecisionUnknownText, and the buttons stay
// unavailable: the detail reads nothing of its own, and the list it came
// from reads the applications again as it comes back into view, where a
// decided application is no longer listed.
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
class ConfirmedCommand;
class InfoChangeApplyModel;

class ReviewDetailInfoViewController : public BaseViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ReviewDetailInfoViewController";
    static constexpr const char* kTitle = "详细资料";
    static constexpr int64_t kCaptionTag = 9090;
    static constexpr int64_t kValueTag = 9091;
    // Said under "结果未知" when nobody knows whether a decision went through.
    static constexpr const char* kDecisionUnknownText = "审核可能已提交，请稍后在“资料审核”中查看，勿重复审核";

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
    void createEvents() override;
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
    // The decision, guarding both buttons.
    std::shared_ptr<ConfirmedCommand> decision_;
};

}  // namespace quv
