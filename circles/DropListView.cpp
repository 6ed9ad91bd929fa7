/*
 * Builds a drop-down from a full-width view, a dimmed screen-sized control and a table inside it,
 * and animates the view's height between zero and its kept frame. The table's questions go to the
 * nested Rows, which reads titles and selection from the drop-down; a tap returns through
 * selectRow to the delegate and then to dismiss. Create it with initMenuWithFrame, which adds the
 * background's tap action once the view is held by a shared pointer. The view starts hidden until
 * show, and dismiss takes the table's wiring apart, so a new opening needs a new drop-down.
 */
#include "circles/DropListView.h"

#include "circles/DropListViewDelegate.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace quv {

namespace ui = platform::ui;

// The table's rows: the drop-down owns it and outlives it.
class DropListView::Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Rows(DropListView& owner) : owner_(owner) {}
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(owner_.titleArray.size()); }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
        if (!cell) {
            cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        }
        // The bound covers a row the table still asks for after titleArray has shrunk; it gets an
        // empty text.
        const auto row = static_cast<size_t>(path.row);
        cell->textLabel()->setText(row < owner_.titleArray.size() ? owner_.titleArray[row] : std::string());
        if (path.row == owner_.selectedIndex) {
            auto check = ui::View::make<ui::ImageView>(BaseHelperTheme::themeImageWithImageName(kCheckmarkImage));
            cell->setAccessoryView(check);
            cell->textLabel()->setTextColor(BaseHelperTheme::currentThemeColor());
        } else {
            // A reused cell may still carry the checkmark and theme colour of another row, so both
            // branches set both properties.
            cell->setAccessoryView(nullptr);
            cell->textLabel()->setTextColor(ui::Color::black());
        }
        return cell;
    }
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override { owner_.selectRow(path.row); }

private:
    DropListView& owner_;
};

std::shared_ptr<DropListView> DropListView::initMenuWithFrame(const ui::Rect& frame, std::vector<std::string> menuArray,
                                                              uint64_t tapCount, int64_t selcetedIndex) {
    auto view = ui::View::make<DropListView>(frame, std::move(menuArray), tapCount, selcetedIndex);
    view->backgroundView_->addAction(ui::TouchUpInside, view->weakly(&DropListView::dismiss));
    return view;
}

DropListView::DropListView(const ui::Rect& frame, std::vector<std::string> menuArray, uint64_t tapCount,
                           int64_t selcetedIndex)
    : View(frame), titleArray(std::move(menuArray)), selectedIndex(selcetedIndex) {
    const ui::Rect screen = ui::Screen::main().bounds;
    // Of the given frame only y and height stay; its x goes to the table. On a screen 320 wide
    // with four tabs, {80, 40, 80, 300} keeps {0, 40, 320, 300} and puts a table 80 wide at x 80.
    keptFrame_ = {0, frame.y(), screen.width(), frame.height()};
    setFrame(keptFrame_);
    // The table takes its data source and delegate as weak pointers, so this member is what keeps
    // Rows alive.
    rows_ = std::make_shared<Rows>(*this);
    backgroundView_ = ui::View::make<ui::Control>(screen);
    backgroundView_->setBackgroundColor(ui::Color::withRGBA(0.576, 0.545, 0.529, 0.5));
    addSubview(backgroundView_);
    // A count of 0 is taken as 1, which avoids dividing by zero and gives the table the whole
    // screen width.
    const double tabWidth = screen.width() / static_cast<double>(tapCount == 0 ? 1 : tapCount);
    tableView_ = ui::View::make<ui::TableView>(ui::Rect{frame.x(), 0, tabWidth, tableHeightForRows(titleArray.size())},
                                               ui::TableViewStyle::Plain);
    tableView_->setDataSource(rows_);
    tableView_->setDelegate(rows_);
    backgroundView_->addSubview(tableView_);
    // Not shown until show().
    setHidden(true);
    tableView_->setHidden(true);
}

DropListView::~DropListView() = default;

double DropListView::tableHeightForRows(size_t rows) {
    // Three rows give 132 and four give 176; from five on the height stays 220 and the table
    // scrolls.
    return rows <= 4 ? kRowHeight * static_cast<double>(rows) : 220;
}

void DropListView::show() {
    setHidden(false);
    setFrame({keptFrame_.x(), keptFrame_.y(), keptFrame_.width(), 0});
    ui::View::animate(kAnimationDuration, whileShown([this] { setFrame(keptFrame_); }), whileShown([this](bool) {
                          setFrame(keptFrame_);
                          setHidden(false);
                          // The table is revealed in the completion, so it appears only once the
                          // view has its full height.
                          tableView_->setHidden(false);
                      }));
}

void DropListView::dismiss() {
    auto keep = sharedView();
    ui::View::animate(kAnimationDuration, whileShown([this] {
                          setFrame({frame().x(), frame().y(), frame().width(), 0});
                      }),
                      whileShown([this](bool) {
                          setFrame({frame().x(), frame().y(), 0, 0});
                          tableView_->setHidden(true);
                          tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>());
                          tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>());
                          tableView_->removeFromSuperview();
                          backgroundView_->removeFromSuperview();
                          removeFromSuperview();
                      }));
}

void DropListView::selectRow(int64_t row) {
    // The delegate may drop its last reference to the drop-down while it is being told; this one
    // keeps the view alive for the call to dismiss.
    auto keep = sharedView();
    if (auto owner = delegate.lock()) owner->dropListView(*this, row);
    dismiss();
}

}  // namespace quv
