#pragma once
// The three-label row of the notification sending forms: the title on the
// left ("接收对象", "通知类型"), the value beside it and a count at the right
// edge. The forms set the texts; the cell has no behaviour of its own.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Label;
}

namespace quv {

class NotifyCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NotifyCell";
    static constexpr const char* kInitialText = "接受人";

    explicit NotifyCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                        const std::string& reuseIdentifier = kReuseIdentifier);

    // The title (x 10, 60 wide, 13-point black).
    std::shared_ptr<platform::ui::Label> leftLbl;
    // The value (20 points right of the title, 140 wide, 13-point light grey).
    std::shared_ptr<platform::ui::Label> centerLbl;
    // The count (60 wide, ending 25 points before the screen's right edge,
    // 12-point light grey, right-aligned, shrinking to fit); with the row's
    // arrow it ends kCountGap points before the arrow's space.
    std::shared_ptr<platform::ui::Label> rightLbl;
    static constexpr double kCountGap = 6;

    void layoutSubviews() override;
};

}  // namespace quv
