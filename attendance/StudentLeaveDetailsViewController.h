#pragma once
// One leave request in full, read only: nine labelled rows (who asked, the
// class, when it was filed, the period, its state, the reason over several
// lines, the parent's phone and signature). The opener sets the request
// before the push; nothing is sent. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "shell/base/BaseTableViewController.h"

namespace quv {

class AttandanceLeaveModel;

class StudentLeaveDetailsViewController : public BaseTableViewController {
public:
    static constexpr const char* kClassName = "StudentLeaveDetailsViewController";
    static constexpr long kReasonRow = 6;

    std::shared_ptr<AttandanceLeaveModel> attandanceLeaveModel;

    void viewDidLoad() override;
    // "未查看", "已查看", "代请假", "已取消" for 0 to 3; "" for any other.
    static std::string leaveCheckStatusWithAttandanceLeaveType(uint64_t status);
    // The value of a row as shown ("" for a missing field).
    std::string valueOfRow(long row) const;

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }

private:
    double reasonHeight() const;
};

}  // namespace quv
