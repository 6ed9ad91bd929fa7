/*
 * Shows a list of check box rows and keeps which of them are ticked. The mode fixed at creation
 * decides whether multiple_ or single_ is the state in force, and isTicked and selectedIndexes
 * hide that difference from the rest. A tap travels from the row's button to tapAction, which
 * changes the state, tells the delegate and reloads the table, whose cells then read their ticks
 * back through isTicked. Buttons hold no state of their own that outlasts a reload.
 */
#include "circles/SelectTableViewCellView.h"

#include <algorithm>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace quv {

namespace ui = platform::ui;

// A row: the cell with its one check box button.
class SelectTableViewCellView::RowCell : public ui::TableViewCell {
public:
    RowCell() : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
    std::shared_ptr<ui::Button> button;
};

// Feeds the table from the view's own fields. It refers back to the view that holds it in relay_,
// so it must not be used after the view is gone.
class SelectTableViewCellView::Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Rows(SelectTableViewCellView& view) : view_(view) {}

    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(view_.rows_.size()); }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }

    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = std::dynamic_pointer_cast<RowCell>(table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
        // Button, font and tap action are set up once per cell. Whatever depends on the row is set
        // again below, because a reused cell still carries the values of its earlier row.
        if (!cell) {
            cell = ui::View::make<RowCell>();
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            auto button = ui::View::make<ui::Button>(ui::Rect{10, 7, ui::Screen::main().bounds.width() - 20, 30});
            button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
            button->setTitleEdgeInsets({0, 8, 0, 0});
            button->titleLabel()->setFont(ui::Font::system(14));
            for (unsigned state : {ui::StateNormal, ui::StateSelected}) {
                button->setTitleColor(ui::Color::withRGBA(0.325, 0.333, 0.325), state);
            }
            // The action takes the view's pointer, not this object, and works for whichever row
            // the cell shows later, since the row is read from the tag.
            SelectTableViewCellView* owner = &view_;
            button->addAction(ui::TouchUpInside, [owner](ui::Control& sender) { owner->tapAction(sender); });
            cell->contentView()->addSubview(button);
            cell->button = button;
        }
        const auto& button = cell->button;
        const auto row = static_cast<size_t>(path.row);
        button->setImage(view_.iconNormal(), ui::StateNormal);
        button->setImage(view_.iconSelected(), ui::StateSelected);
        button->setTitle(row < view_.rows_.size() ? view_.rows_[row] : std::string());
        button->setTag(path.row);
        button->setSelected(view_.isTicked(path.row));
        return cell;
    }

private:
    SelectTableViewCellView& view_;
};

SelectTableViewCellView::SelectTableViewCellView(const ui::Rect& frame, uint64_t selectType,
                                                 std::vector<std::string> dataSource,
                                                 const std::optional<std::vector<int64_t>>& selected)
    : View(frame), selectType_(selectType), rows_(std::move(dataSource)) {
    // Ticks and relay have to be ready before fitHeight, whose reload makes the table ask for
    // them.
    takeTicks(selected);
    relay_ = std::make_shared<Rows>(*this);
    table_ = View::make<ui::TableView>(ui::Rect{0, 0, frame.width(), 0}, ui::TableViewStyle::Plain);
    // The table is made as tall as its rows, so it has nothing to scroll and leaves scrolling to
    // whatever contains it.
    table_->setScrollEnabled(false);
    table_->setSeparatorInset({0, 0, 0, 0});
    table_->setRowHeight(kRowHeight);
    table_->setDataSource(relay_);
    table_->setDelegate(relay_);
    addSubview(table_);
    fitHeight();
}

SelectTableViewCellView::~SelectTableViewCellView() = default;

// Fills the state of both modes, whichever is in force: {2, 0} gives single_ = 2 and multiple_ =
// {2, 0}. No list and an empty list both mean nothing ticked.
void SelectTableViewCellView::takeTicks(const std::optional<std::vector<int64_t>>& selected) {
    multiple_.clear();
    single_ = -1;
    if (!selected || selected->empty()) return;
    single_ = selected->front();
    multiple_ = *selected;
}

// Three rows make 3 * 44 = 132 and no rows make 0. Origin and width stay, so a caller that placed
// the view only has to read the new height.
void SelectTableViewCellView::fitHeight() {
    const double height = static_cast<double>(rows_.size()) * kRowHeight;
    ui::Rect frame = this->frame();
    frame.size.height = height;
    setFrame(frame);
    table_->setFrame({0, 0, frame.width(), height});
    table_->reloadData();
}

// The given ticks replace the old ones and the delegate is not told, so a caller that keeps its
// own copy must update it itself.
void SelectTableViewCellView::reloadWithselectType(uint64_t, std::vector<std::string> dataSource,
                                                   const std::optional<std::vector<int64_t>>& selected) {
    rows_ = std::move(dataSource);
    takeTicks(selected);
    fitHeight();
}

std::shared_ptr<ui::Button> SelectTableViewCellView::rowButton(int64_t row) const {
    auto cell = std::dynamic_pointer_cast<RowCell>(table_->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    return cell ? cell->button : nullptr;
}

std::vector<int64_t> SelectTableViewCellView::selectedIndexes() const {
    if (isMultiple()) return multiple_;
    return single_ < 0 ? std::vector<int64_t>{} : std::vector<int64_t>{single_};
}

bool SelectTableViewCellView::isTicked(int64_t row) const {
    if (isMultiple()) return std::find(multiple_.begin(), multiple_.end(), row) != multiple_.end();
    return single_ == row;
}

// The theme picture is looked up at each call and not stored, so a later reload asks the theme
// again. Setting a null picture returns to it.
std::shared_ptr<ui::Image> SelectTableViewCellView::iconNormal() const {
    return iconNormal_ ? iconNormal_ : BaseHelperTheme::themeImageWithImageName("checkCell_normal");
}

std::shared_ptr<ui::Image> SelectTableViewCellView::iconSelected() const {
    return iconSelected_ ? iconSelected_ : BaseHelperTheme::themeImageWithImageName("checkCell_selected");
}

void SelectTableViewCellView::setIconNormal(std::shared_ptr<ui::Image> image) {
    iconNormal_ = std::move(image);
    table_->reloadData();
}

void SelectTableViewCellView::setIconSelected(std::shared_ptr<ui::Image> image) {
    iconSelected_ = std::move(image);
    table_->reloadData();
}

void SelectTableViewCellView::report(int64_t touched) {
    // The view may go while its delegate hears the change.
    auto keep = sharedView();
    // The delegate gets a list built for this call, which stays as it is even if the delegate
    // changes the ticks meanwhile.
    if (auto owner = delegate.lock()) owner->didSelectCell(*this, selectedIndexes(), touched);
}

// With {0, 2} ticked, a tap on row 0 leaves {2} and another tap gives {2, 0}: a row ticked again
// goes to the end. In single mode a tap on the ticked row clears it to -1.
void SelectTableViewCellView::tapAction(ui::Control& button) {
    const int64_t row = button.tag();
    if (isMultiple()) {
        auto found = std::find(multiple_.begin(), multiple_.end(), row);
        if (found != multiple_.end()) {
            multiple_.erase(found);
        } else {
            multiple_.push_back(row);
        }
    } else {
        single_ = single_ == row ? -1 : row;
    }
    report(row);
    table_->reloadData();
}

void SelectTableViewCellView::cancelSelectedCellWithIndex(int64_t row) {
    // Besides keeping the delegate from hearing of a row that was not ticked, this guarantees that
    // the find below succeeds, as erasing end() is undefined.
    if (!isTicked(row)) return;
    if (isMultiple()) {
        multiple_.erase(std::find(multiple_.begin(), multiple_.end(), row));
    } else {
        single_ = -1;
    }
    table_->reloadData();
    report(row);
}

}  // namespace quv
