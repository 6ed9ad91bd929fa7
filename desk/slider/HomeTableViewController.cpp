#include "desk/slider/HomeTableViewController.h"

#include "desk/slider/SliderHomeDelegates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;

class HomeTableViewController::Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Rows(HomeTableViewController& page) : page_(page) {}

    long numberOfSectionsInTableView(ui::TableView& table) override {
        auto source = page_.dataSource.lock();
        return source ? source->numberOfSectionsInTableView(table, page_) : 1;
    }
    long numberOfRowsInSection(ui::TableView& table, long section) override {
        auto source = page_.dataSource.lock();
        return source ? source->numberOfRowsInTableView(table, section, page_) : 0;
    }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const IndexPath& path) override {
        auto source = page_.dataSource.lock();
        return source ? source->cellForRowInTableView(table, path, page_) : nullptr;
    }
    double heightForRowAtIndexPath(ui::TableView& table, const IndexPath& path) override {
        auto target = page_.delegate.lock();
        return target ? target->heightForRowAthIndexPath(table, path, page_) : 0;
    }
    void didSelectRowAtIndexPath(ui::TableView& table, const IndexPath& path) override {
        table.deselectRowAtIndexPath(path, true);
        if (auto target = page_.delegate.lock()) target->didSelectedRowAthIndexPath(table, path, page_);
    }
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, long section) override {
        auto target = page_.delegate.lock();
        return target ? target->viewForHeaderInSection(table, section, page_) : nullptr;
    }
    double heightForHeaderInSection(ui::TableView& table, long section) override {
        auto target = page_.delegate.lock();
        return target ? target->heightForHeaderInSection(table, section, page_) : 0;
    }
    void scrollViewDidScroll(ui::ScrollView& scroll) override {
        if (auto top = topInsetForOffset(scroll.contentOffset().y)) {
            ui::EdgeInsets insets = scroll.contentInset();
            insets.top = *top;
            scroll.setContentInset(insets);
        }
    }

private:
    HomeTableViewController& page_;
};

HomeTableViewController::HomeTableViewController(const ui::Rect& frame) : View(frame) {
    homeCustomTableView = ui::View::make<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height() - 40});
    homeCustomTableView->setBackgroundColor(ui::Color::clear());
    rows_ = std::make_shared<Rows>(*this);
    homeCustomTableView->setDelegate(rows_);
    homeCustomTableView->setDataSource(rows_);
    homeCustomTableView->setBackgroundColor(ui::Color::withRGB255(249, 248, 247));
    tableInfoArray.clear();
    addSubview(homeCustomTableView);
    homeCustomTableView->setSeparatorInset({0, 0, 0, 15});
}

HomeTableViewController::~HomeTableViewController() = default;

std::optional<double> HomeTableViewController::topInsetForOffset(double offsetY) {
    if (offsetY < 0) return std::nullopt;
    return offsetY < kSectionHeaderHeight ? -offsetY : -kSectionHeaderHeight;
}

void HomeTableViewController::forceToFreshData() {
    homeCustomTableView->reloadData();
}

void HomeTableViewController::emptyRowsAfter(platform::Duration delay) {
    platform::performAfterDelay(delay, whileShown([this] { tableInfoArray.clear(); }));
}

void HomeTableViewController::reloadTableViewDataSource() {
    auto target = delegate.lock();
    if (!target) return;
    auto table = homeCustomTableView;
    target->refreshData([table] { table->reloadData(); }, *this);
}

}  // namespace quv
