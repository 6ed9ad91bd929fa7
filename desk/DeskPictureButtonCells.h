#pragma once
// Two table cells of large picture buttons that no screen of this edition
// puts up, and that attach no action to their buttons (an owner reads them):
// a white strip split into a study entry and a safe-school entry whose
// pictures may come from the server's recommended learning-app types
// (DeskTableViewCell), and one attendance picture button (AttendTableViewCell).
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "views/base/BaseTableViewCell.h"

namespace platform::ui {
class Button;
}

namespace quv {

class CPRecommandType;

class DeskTableViewCell : public BaseTableViewCell {
public:
    static constexpr const char* kStudyImage = "intert_study";
    static constexpr const char* kSafeImage = "safe_school";

    DeskTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<platform::ui::View> containView() const { return containView_; }
    std::shared_ptr<platform::ui::Button> studyBtn() const { return studyBtn_; }
    std::shared_ptr<platform::ui::View> lineView() const { return lineView_; }
    std::shared_ptr<platform::ui::Button> safeBtn() const { return safeBtn_; }

    // Fewer than two types: the fixed pictures; otherwise the first two types'
    // backgrounds, each over its fixed picture until it has come.
    void confingCellValue(const std::vector<std::shared_ptr<CPRecommandType>>& types);

private:
    std::shared_ptr<platform::ui::View> containView_;
    std::shared_ptr<platform::ui::Button> studyBtn_;
    std::shared_ptr<platform::ui::View> lineView_;
    std::shared_ptr<platform::ui::Button> safeBtn_;
};

class AttendTableViewCell : public BaseTableViewCell {
public:
    static constexpr const char* kAttendImage = "homepage_attend_bg";

    AttendTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<platform::ui::View> containView() const { return containView_; }
    std::shared_ptr<platform::ui::Button> kaoQingBtn() const { return kaoQingBtn_; }
    // The strip 8 points below the cell's top, the button filling it.
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::View> containView_;
    std::shared_ptr<platform::ui::Button> kaoQingBtn_;
};

}  // namespace quv
