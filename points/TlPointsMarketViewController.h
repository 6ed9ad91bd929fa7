#pragma once
// The points market ("积分商城"): the line "我的积分: %@ " with the user's
// exchangeable points (no line while they are not known), and every goods record of the market list as a row
// (or the panel "准备中，请期待..." when there is none). A row or its "兑换"
// button opens the goods detail with the record, the user's points and the
// records address; "兑换记录" opens the exchange records. The list is asked
// for each time the screen comes into view; a failure changes nothing.
// Before the first answer the list kept from the role's last one shows at
// once; its goods open no detail (their "兑换" buttons dimmed and taking
// no touch) until the fresh answer replaces it, so no exchange starts from
// points or prices that are no longer true. Pushed by the points centre.
// Main thread only.
#include <memory>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "points/TlPointsExchangeCellDelegate.h"

namespace platform::ui {
class Label;
}

namespace quv {

class MarketListCell;
class TlPointListModel;

class TlPointsMarketViewController : public BaseTableViewLogicViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate,
                                     public TlPointsExchangeCellDelegate {
public:
    static constexpr const char* kClassName = "TlPointsMarketViewController";
    static constexpr const char* kTitle = "积分商城";
    static constexpr const char* kPointsLine = "我的积分: ";
    static constexpr const char* kRecordsTitle = "兑换记录";

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    // The market list request.
    void networkList();
    // The exchange records page.
    void openRecords();
    // Opens the detail of the goods record of that row.
    void openGoodsAt(long row);
    // The records address of the list (nothing without one).
    std::optional<std::string> recordsAddress() const;
    void navigationToPointDetailWithGoodsId(const std::shared_ptr<TlItemModel>& goods) override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

    // The alpha of a "兑换" button while the list shown is the kept one.
    static constexpr double kKeptExchangeAlpha = 0.4;

    // ---- State (read by tests) -------------------------------------------------------------
    std::shared_ptr<TlPointListModel> model;
    // Whether `model` came from a fresh answer (not from the list kept before it).
    bool modelIsFresh = false;
    std::shared_ptr<platform::ui::Label> userPointsLb;
    std::shared_ptr<platform::ui::View> textBackView;

private:
    void showList(const std::shared_ptr<TlPointListModel>& list, bool fresh);
    void fillRow(MarketListCell& cell, long row) const;
};

}  // namespace quv
