#pragma once
// The names behind one section of a class's day: eight rows (class, day,
// section, then the late, early-leaving, on-leave, unpunched and absent
// names with their counts), asked once when the screen loads (100122).
// The opener sets the four values before the push; a failed request leaves
// the titles alone. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "shell/base/BaseTableViewController.h"

namespace quv {

class AttandanceDetailsModel;

class AttendanceDetailsInfoViewController : public BaseTableViewController {
public:
    static constexpr const char* kClassName = "AttendanceDetailsInfoViewController";

    int64_t classId = 0;
    platform::Date attDate;
    uint64_t attandanceSection = 0;  // 1 morning, 2 afternoon, 3 evening
    std::string className;

    AttendanceDetailsInfoViewController();
    void viewDidLoad() override;
    void requestAttanDetailsByClassId();

    // The height of a name list in the 14-point font within the screen width less 20.
    static double centreContentWith(const std::string& text);
    // "下午" for 2, "晚上" for 3, "上午" otherwise.
    std::string timeFormatWithAttandanceSection() const;
    // The number of parts between "," as "%lu人" ("0人" for no text).
    static std::string numberCountWithAttDetailsInfo(const std::optional<std::string>& text);

    std::shared_ptr<AttandanceDetailsModel> attandanceDetailsModel() const { return model_; }

    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }

private:
    std::optional<std::string> listOfRow(long row) const;
    std::shared_ptr<AttandanceDetailsModel> model_;
};

}  // namespace quv
