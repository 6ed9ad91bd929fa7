#pragma once
// The sort drop-down of the circle square: a dimmed control over the whole
// screen holding a table of rows (44 points each, 220 points high for more
// than four) under the tab it belongs to. The chosen row shows the theme
// image "checkmark" and its text in the theme colour. A tap on a row tells
// the delegate and closes the drop-down; a tap on the dimmed background
// closes it without a choice. It opens and closes in 0.3 s; a closed
// drop-down has left its superview and keeps nothing of its table's rows.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Control;
class TableView;
}  // namespace platform::ui

namespace quv {

class DropListViewDelegate;

class DropListView : public platform::ui::View {
public:
    static constexpr double kRowHeight = 44;
    static constexpr const char* kCellIdentifier = "droplist";
    static constexpr const char* kCheckmarkImage = "checkmark";
    static constexpr platform::Duration kAnimationDuration{300};

    // The drop-down under the frame's x, one tab of `tapCount` wide, not yet shown.
    static std::shared_ptr<DropListView> initMenuWithFrame(const platform::ui::Rect& frame,
                                                           std::vector<std::string> menuArray, uint64_t tapCount,
                                                           int64_t selcetedIndex);
    DropListView(const platform::ui::Rect& frame, std::vector<std::string> menuArray, uint64_t tapCount,
                 int64_t selcetedIndex);
    ~DropListView() override;

    std::vector<std::string> titleArray;
    int64_t selectedIndex = 0;
    std::weak_ptr<DropListViewDelegate> delegate;

    std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_; }
    std::shared_ptr<platform::ui::Control> backgroundView() const { return backgroundView_; }
    // The frame the view was given at creation.
    const platform::ui::Rect& keptFrame() const { return keptFrame_; }
    // The table's height for that many rows.
    static double tableHeightForRows(size_t rows);

    void show();
    void dismiss();
    void selectRow(int64_t row);

private:
    class Rows;
    std::shared_ptr<Rows> rows_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::Control> backgroundView_;
    platform::ui::Rect keptFrame_;
};

}  // namespace quv
