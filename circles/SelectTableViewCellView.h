#pragma once
// A short list of option rows, each a check box with its text, 44 points a
// row (the view is as high as its rows, whatever the frame asked), that the
// user ticks and unticks. In the multiple mode (any select type but 0) any
// set of rows may be ticked, kept in the order they were ticked; in the
// single mode (0) at most one. After every tap the delegate hears the rows
// now ticked and the row tapped; cancelSelectedCellWithIndex unticks a row
// from code with the same call (nothing for a row that is not ticked). The
// mode is the one of creation: a reload keeps it. The check box pictures
// are "checkCell_normal" and "checkCell_selected" unless set. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Image;
class TableView;
}  // namespace platform::ui

namespace quv {

class SelectTableViewCellView;

class SelectTableViewCellViewDelegate {
public:
    virtual ~SelectTableViewCellViewDelegate() = default;
    // The ticked rows (single mode: the one ticked, or none) and the row concerned.
    virtual void didSelectCell(SelectTableViewCellView& view, const std::vector<int64_t>& selectedIndex,
                               int64_t touchIndex) = 0;
};

class SelectTableViewCellView : public platform::ui::View {
public:
    static constexpr double kRowHeight = 44;
    static constexpr uint64_t kSingleSelect = 0;
    static constexpr uint64_t kMultipleSelect = 1;
    static constexpr const char* kReuseIdentifier = "selectTableViewCellView";

    SelectTableViewCellView(const platform::ui::Rect& frame, uint64_t selectType, std::vector<std::string> dataSource,
                            const std::optional<std::vector<int64_t>>& selected);
    ~SelectTableViewCellView() override;

    std::weak_ptr<SelectTableViewCellViewDelegate> delegate;
    void setDelegate(std::weak_ptr<SelectTableViewCellViewDelegate> d) { delegate = std::move(d); }

    // Replaces the rows and the ticks and takes the rows' height; the select type given is not used.
    void reloadWithselectType(uint64_t selectType, std::vector<std::string> dataSource,
                              const std::optional<std::vector<int64_t>>& selected);
    void cancelSelectedCellWithIndex(int64_t row);

    std::shared_ptr<platform::ui::Image> iconNormal() const;
    std::shared_ptr<platform::ui::Image> iconSelected() const;
    void setIconNormal(std::shared_ptr<platform::ui::Image> image);
    void setIconSelected(std::shared_ptr<platform::ui::Image> image);

    bool isMultiple() const { return selectType_ != kSingleSelect; }
    const std::vector<std::string>& dataSource() const { return rows_; }
    // The ticked rows: multiple mode in tick order, single mode the one row or none.
    std::vector<int64_t> selectedIndexes() const;
    bool isTicked(int64_t row) const;
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return table_; }
    // The check box button of a row on screen; nullptr for a row not laid out.
    std::shared_ptr<platform::ui::Button> rowButton(int64_t row) const;

    // A row button's tap (its tag is its row).
    void tapAction(platform::ui::Control& button);

private:
    class Rows;
    class RowCell;
    void takeTicks(const std::optional<std::vector<int64_t>>& selected);
    void fitHeight();
    void report(int64_t touched);

    uint64_t selectType_;
    std::vector<std::string> rows_;
    std::vector<int64_t> multiple_;
    int64_t single_ = -1;
    std::shared_ptr<platform::ui::Image> iconNormal_, iconSelected_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<Rows> relay_;
};

}  // namespace quv
