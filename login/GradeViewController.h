#pragma once
// The grade picker, for a class the server does not know yet: 25 fixed
// grades from nursery to interest class under a heading with the city,
// district and school. An ordinary grade opens the class picker with the
// numbered classes; the interest class ("兴趣班") is created on the server
// at once (command 100014, "className" null) and handed back to the
// registration-details form. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class NameValueModel;

class GradeViewController : public BaseViewController,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "GradeViewController";
    static constexpr const char* kTitle = "选择年级";
    static constexpr const char* kCellIdentifier = "GradeCellIdentifier";
    static constexpr double kHeadingHeight = 40;
    // The interest class, the last row, and its fixed id.
    static constexpr const char* kInterestClass = "兴趣班";
    static constexpr const char* kInterestClassId = "30";

    std::shared_ptr<NameValueModel> cityObj;
    std::shared_ptr<NameValueModel> areaObj;
    std::shared_ptr<NameValueModel> schoolObj;

    // The grades in list order.
    static const std::vector<std::string>& grades();
    // The grade item of a row: its text and the id row - 7 ("30" for the last row).
    static std::shared_ptr<NameValueModel> gradeAtRow(size_t row);

    void viewDidLoad() override;
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }
    // Creates the class of that grade on the server and hands it back.
    void requestAddClass(const std::shared_ptr<NameValueModel>& grade);

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return kHeadingHeight; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
