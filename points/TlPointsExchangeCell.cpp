/*
 * Builds the exchange-centre cell in code and fills its inner goods table. The constructor runs
 * configUI once, which stacks the header band, the table and, on top, the coming-soon panel.
 * setModel then decides which of the last two is seen, while the nested Rows answers the table
 * straight from the cell's model and keeps no goods of its own. A touch on a row or on its button
 * ends in chooseRow, which hands the goods record to the weakly held delegate.
 */
#include "points/TlPointsExchangeCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "points/CentModels.h"
#include "points/MarketListCell.h"
#include "points/TlPointsExchangeCellDelegate.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::IndexPath;
using ui::Rect;
using ui::View;

// The inner table's rows: the cell's goods, three at most.
class TlPointsExchangeCell::Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Rows(TlPointsExchangeCell& cell) : cell_(cell) {}

    long numberOfRowsInSection(ui::TableView&, long) override {
        if (!cell_.model) return 0;
        // Five goods give three rows and two give two. cellForRowAtIndexPath reads the same list,
        // so a change of model needs a reloadData to keep the count and the rows in step.
        return static_cast<long>(std::min(cell_.model->items.size(), kMostRows));
    }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const IndexPath& path) override {
        auto row = std::dynamic_pointer_cast<MarketListCell>(
            table.dequeueReusableCellWithIdentifier(MarketListCell::kReuseIdentifier));
        if (!row) {
            row = View::make<MarketListCell>(ui::TableViewCellStyle::Default, MarketListCell::kReuseIdentifier);
            row->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            // The action is added once, when the row is made, but the row is reused for other
            // goods later. So it captures no index and works out the row at the moment of the
            // touch.
            TlPointsExchangeCell* cell = &cell_;
            // Held weakly because the table holds its rows and a row holds this action; a strong
            // pointer would close a cycle.
            std::weak_ptr<ui::TableView> inner = cell_.saleTableView;
            ui::Button* button = row->exchangeBtn.get();
            row->exchangeBtn->addAction(ui::TouchUpInside, [cell, inner, button](ui::Control&) {
                auto goods = inner.lock();
                if (!goods) return;
                // The button's centre is turned into the table's coordinates, since
                // indexPathForRowAtPoint expects a point of the table.
                const auto centre = button->convertPoint(button->bounds().center(), goods.get());
                if (auto touched = goods->indexPathForRowAtPoint(centre)) cell->chooseRow(touched->row);
            });
        }
        if (cell_.model && path.row >= 0 && path.row < static_cast<long>(cell_.model->items.size())) {
            row->setModel(cell_.model->items[static_cast<size_t>(path.row)]);
        }
        // Runs after setModel and for reused rows too, so a reload brings the mark up to date with
        // what is remembered now.
        row->markUnknownExchange();
        return row;
    }
    double heightForRowAtIndexPath(ui::TableView&, const IndexPath&) override { return MarketListCell::kRowHeight; }
    void didSelectRowAtIndexPath(ui::TableView& table, const IndexPath& path) override {
        table.deselectRowAtIndexPath(path, false);
        cell_.chooseRow(path.row);
    }

private:
    TlPointsExchangeCell& cell_;
};

TlPointsExchangeCell::TlPointsExchangeCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    configUI();
}

TlPointsExchangeCell::~TlPointsExchangeCell() = default;

void TlPointsExchangeCell::configUI() {
    const double w = ui::Screen::main().bounds.width();
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color::withHex(0xF0F0F0));
    // The top 10 points stay in the grey of the content view as a gap: of 228 points the white
    // part gets 218.
    backView = View::make<View>(Rect(0, 10, w, kHeight - 10));
    backView->setBackgroundColor(Color::white());
    contentView()->addSubview(backView);

    backView1 = View::make<View>(Rect(0, 0, w, 30));
    backView->addSubview(backView1);
    titleLB = View::make<ui::Label>(Rect(14, 0, 120, 30));
    titleLB->setText(kTitle);
    titleLB->setFont(Font::system(13));
    titleLB->setTextColor(Color::withHex(0xA8A8A8));
    backView1->addSubview(titleLB);
    marketBtn = View::make<ui::Button>(Rect(w - 16 - 60, 0, 60, 30));
    marketBtn->setTitle(kMarketTitle);
    marketBtn->titleLabel()->setFont(Font::system(13));
    marketBtn->setTitleColor(Color::withRGB255(255, 177, 19));
    marketBtn->layer().setCornerRadius(5);
    backView1->addSubview(marketBtn);
    line = View::make<View>(Rect(0, 30, w, 1));
    line->setBackgroundColor(Color::withHex(0xF0F0F0));
    backView->addSubview(line);

    // Below the 30 point band and the 1 point line, 218 - 31 = 187 points remain for the goods.
    const Rect goods(0, 31, w, backView->frame().height() - 31);
    saleTableView = View::make<ui::TableView>(goods, ui::TableViewStyle::Plain);
    saleTableView->setBackgroundColor(Color::white());
    saleTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // Rows keeps a reference to this cell, so the cell owns it through rows_ and it is not meant
    // to outlive the cell.
    rows_ = std::make_shared<Rows>(*this);
    saleTableView->setDataSource(rows_);
    saleTableView->setDelegate(rows_);
    backView->addSubview(saleTableView);

    // Same frame as the table and added after it, so a new cell shows the panel until setModel
    // brings goods.
    backView2 = View::make<View>(goods);
    backView2->setBackgroundColor(Color::white());
    auto soon = View::make<ui::Label>(Rect(0, 0, w, goods.height()));
    soon->setText(kComingSoonText);
    soon->setFont(Font::system(14));
    soon->setTextColor(Color::withRGB255(191, 191, 189));
    soon->setTextAlignment(ui::TextAlignment::Center);
    backView2->addSubview(soon);
    backView->addSubview(backView2);
}

void TlPointsExchangeCell::setModel(const std::shared_ptr<TlPointListModel>& list) {
    model = list;
    if (model && !model->items.empty()) {
        backView2->setHidden(true);
        saleTableView->reloadData();
    } else {
        backView2->setHidden(false);
        backView->bringSubviewToFront(backView2.get());
    }
}

void TlPointsExchangeCell::chooseRow(long row) {
    // Checked against the whole list, not the three rows shown; a null model or an index outside
    // the list tells the delegate nothing.
    if (!model || row < 0 || row >= static_cast<long>(model->items.size())) return;
    if (auto target = delegate.lock())
        target->navigationToPointDetailWithGoodsId(model->items[static_cast<size_t>(row)]);
}

}  // namespace quv
