#pragma once
// The reasons for reporting a circle post ("选择原因"): five fixed reasons
// in a table under "请选择举报原因", each ticked and unticked by a tap on its
// row or on its tick button. Its "发送" sends nothing: there is no report
// request, and the screen stays. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Control;
}

namespace quv {

class JXQItemInfo;

class ReportViewController : public BaseViewController,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ReportViewController";
    static constexpr size_t kReasonCount = 5;
    static constexpr std::array<const char*, kReasonCount> kReasons = {"色情", "谣言", "恶意营销", "诱导分享",
                                                                       "诅咒谩骂"};
    static constexpr double kRowHeight = 37;
    static constexpr double kHeaderHeight = 34;

    // The post to report; kept, not read.
    std::shared_ptr<JXQItemInfo> itemInfo;

    bool isTicked(size_t row) const { return row < kReasonCount && ticks_[row]; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }

    void viewDidLoad() override;
    void createViews() override;

    // The send button's action: does nothing.
    void sendReport();
    // A row's tick button (its tag is its row).
    void btnAction(platform::ui::Control& button);

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return kReasonCount; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return kHeaderHeight; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void toggle(size_t row);

    std::array<bool, kReasonCount> ticks_{};
    std::array<std::weak_ptr<platform::ui::Button>, kReasonCount> buttons_{};
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
