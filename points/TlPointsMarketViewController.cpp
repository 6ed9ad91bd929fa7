/*
 * Fills one table from the role's market list and hands a touched goods record to the detail
 * screen. Each appearance runs networkList, whose kept and fresh answers both end in showList,
 * which sets model and modelIsFresh together. The table callbacks read that pair, so a row's goods
 * and the state of its button follow from the last list accepted. Touches on a row and on its
 * button meet in openGoodsAt, which refuses while the list is a kept one.
 */
#include "points/TlPointsMarketViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "points/CentModels.h"
#include "points/MarketListCell.h"
#include "points/PointsPages.h"
#include "points/TlPointsHomeModuleData.h"
#include "points/TlPointsMarketDetailViewController.h"
#include "session/UnknownOutcomes.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::IndexPath;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(TlPointsMarketViewController)

void TlPointsMarketViewController::createFields() {
    // The table starts under the 30 of the points line, and its height gives up that 30 plus 64
    // more: on a screen 568 high it is 474 high and ends at 504. The panel for an empty list has
    // the same frame, so it covers the table exactly.
    const Rect screen = ui::Screen::main().bounds;
    userPointsLb = View::make<ui::Label>(Rect(20, 0, screen.width(), 30));
    const Rect goods(0, 30, screen.width(), screen.height() - 94);
    tableView = View::make<ui::TableView>(goods, ui::TableViewStyle::Plain);
    textBackView = View::make<View>(goods);
}

void TlPointsMarketViewController::createViews() {
    setTitle(kTitle);
    view()->setBackgroundColor(Color::withRGB255(240, 240, 240));
    userPointsLb->setFont(Font::system(14));
    userPointsLb->setTextColor(Color::withRGB255(255, 177, 19));
    tableView->setBackgroundColor(Color::white());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    BaseHelperText::setExtraCellLineHidden(*tableView);
    textBackView->setBackgroundColor(Color::white());
    // Hidden until showList finds a list without goods, so the panel does not show while the first
    // answer is still awaited.
    textBackView->setHidden(true);
    const Rect panel = textBackView->bounds();
    // Placed in the panel's own coordinates, with its bottom edge 10 above the middle: in a panel
    // 474 high it runs from 207 to 227.
    auto soon = View::make<ui::Label>(Rect(0, panel.height() / 2 - 20 - 10, panel.width(), 20));
    soon->setText("准备中，请期待...");
    soon->setFont(Font::system(14));
    soon->setTextColor(Color::withRGB255(191, 191, 189));
    soon->setTextAlignment(ui::TextAlignment::Center);
    textBackView->addSubview(soon);
    view()->addSubview(userPointsLb);
    view()->addSubview(tableView);
    view()->addSubview(textBackView);
}

void TlPointsMarketViewController::createEvents() {
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    // No address is captured here: openRecords works it out at the touch, from the list in model
    // by then.
    navItemType(39, false, std::string(kRecordsTitle), weakly(&TlPointsMarketViewController::openRecords));
    // The rows show an exchange whose outcome is not known as it is remembered now.
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, UnknownOutcomes::kChangedNotification,
        whileShown([this](const platform::Notification&) { tableView->reloadData(); }));
}

void TlPointsMarketViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    networkList();
}

void TlPointsMarketViewController::networkList() {
    // Until a list shows, the one kept from the last answer shows at once.
    ModelBlock<TlPointListModel> kept;
    // With a list already in model no kept one is asked for, and the rows stay as they are until
    // the fresh answer.
    if (!model) kept = whileShown([this](const std::shared_ptr<TlPointListModel>& list) { showList(list, false); });
    TlPointsHomeModuleData::requestMarketList(
        nullptr, whileShown([this](const std::shared_ptr<TlPointListModel>& list) { showList(list, true); }), nullptr,
        std::move(kept));
}

// A null list is accepted: it clears the points line, leaves no rows and shows the panel. A fresh
// null still sets modelIsFresh, so a kept list arriving later is turned away.
void TlPointsMarketViewController::showList(const std::shared_ptr<TlPointListModel>& list, bool fresh) {
    // A kept list never replaces a fresh one (a read of an earlier request may come late).
    if (!fresh && modelIsFresh) return;
    hideProgressHud();
    model = list;
    modelIsFresh = fresh;
    // No caption without the score.
    const std::string score = list ? list->avaliableScore.value_or("") : "";
    // A score of "120" gives "我的积分: 120 "; a null list, or a missing or empty score, gives an
    // empty line.
    userPointsLb->setText(score.empty() ? std::string() : std::string(kPointsLine) + score + " ");
    const bool empty = !list || list->items.empty();
    textBackView->setHidden(!empty);
    if (empty) view()->bringSubviewToFront(textBackView.get());
    tableView->reloadData();
}

std::optional<std::string> TlPointsMarketViewController::recordsAddress() const {
    return TlPointsHomeModuleData::pointsPageAddress(model ? model->exchangeRecordUrl : std::nullopt);
}

void TlPointsMarketViewController::openRecords() {
    PointsPages::open(sharedController(), recordsAddress());
}

void TlPointsMarketViewController::openGoodsAt(long row) {
    // The negative check must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (!model || !modelIsFresh || row < 0 || row >= static_cast<long>(model->items.size())) return;
    TlPointsMarketDetailViewController::openFor(*this, model, model->items[static_cast<size_t>(row)]);
}

void TlPointsMarketViewController::navigationToPointDetailWithGoodsId(const std::shared_ptr<TlItemModel>& goods) {
    TlPointsMarketDetailViewController::openFor(*this, nullptr, goods);
}

// ---- Table ----------------------------------------------------------------------------------

long TlPointsMarketViewController::numberOfRowsInSection(ui::TableView&, long) {
    return model ? static_cast<long>(model->items.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> TlPointsMarketViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                       const IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<MarketListCell>(
        table.dequeueReusableCellWithIdentifier(MarketListCell::kReuseIdentifier));
    if (!cell) {
        cell = View::make<MarketListCell>(ui::TableViewCellStyle::Default, MarketListCell::kReuseIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        // Held weakly because the button owns this action: a shared pointer to the button inside
        // it would keep both alive for good.
        std::weak_ptr<ui::Button> button = cell->exchangeBtn;
        cell->exchangeBtn->addAction(ui::TouchUpInside, whileShown([this, button](ui::Control&) {
                                         auto touched = button.lock();
                                         if (!touched) return;
                                         // The action is added once, when the cell is made, but
                                         // the cell is reused for other rows. The row is therefore
                                         // found at the touch, from where the button's centre lies
                                         // in the table; a cell made for row 0 and now showing row
                                         // 9 opens goods 9.
                                         const auto centre =
                                             touched->convertPoint(touched->bounds().center(), tableView.get());
                                         if (auto row = tableView->indexPathForRowAtPoint(centre))
                                             openGoodsAt(row->row);
                                     }));
    }
    fillRow(*cell, path.row);
    return cell;
}

void TlPointsMarketViewController::fillRow(MarketListCell& cell, long row) const {
    if (model && row >= 0 && row < static_cast<long>(model->items.size()))
        cell.setModel(model->items[static_cast<size_t>(row)]);
    // Set both ways on each fill, since a reused cell still carries the state of its last row:
    // dimmed under a kept list, it must come back to full alpha under a fresh one.
    cell.exchangeBtn->setEnabled(modelIsFresh);
    cell.exchangeBtn->setAlpha(modelIsFresh ? 1 : kKeptExchangeAlpha);
    // The reload that follows a change of the unknown outcomes reaches the rows through this call.
    cell.markUnknownExchange();
}

double TlPointsMarketViewController::heightForRowAtIndexPath(ui::TableView&, const IndexPath&) {
    return MarketListCell::kRowHeight;
}

void TlPointsMarketViewController::didSelectRowAtIndexPath(ui::TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    openGoodsAt(path.row);
}

}  // namespace quv
