#pragma once
// The base of the product's table cells. Made plain (no style), a cell
// records its size as viewSize and shows no highlight on a tap; made with a
// style it keeps the platform's selection style. The three hooks are empty
// and never called here: a cell class that uses them calls them from its
// own constructor (its own members exist by then). A cell's window prompts
// are its own (ProgressHudOwner), as a screen's are.
#include <string>

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/TableViewCell.h"

namespace quv {

class BaseTableViewCell : public platform::ui::TableViewCell, public ProgressHudOwner {
public:
    BaseTableViewCell() {
        viewSize_ = frame().size;
        setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    BaseTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
        : platform::ui::TableViewCell(style, std::move(reuseIdentifier)) {}

    platform::ui::Size viewSize() const { return viewSize_; }
    void setViewSize(platform::ui::Size size) { viewSize_ = size; }

    virtual void createFields() {}
    virtual void createViews() {}
    virtual void createEvents() {}

private:
    platform::ui::Size viewSize_;
};

}  // namespace quv
