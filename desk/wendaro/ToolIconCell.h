#pragma once
// A row of the tool setting: the cell's image view and text label at the
// frames given, each only when its rectangle is not empty (an empty one
// keeps the cell's own layout). Main thread only.
#include "platform/ui/Geometry.h"
#include "platform/ui/TableViewCell.h"

namespace quv {

class ToolIconCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ToolIconCell";

    explicit ToolIconCell(const std::string& reuseIdentifier = kReuseIdentifier)
        : TableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier) {}

    platform::ui::Rect sysImgViewFrame;
    platform::ui::Rect sysTextLabelFrame;

    void layoutSubviews() override;
};

}  // namespace quv
