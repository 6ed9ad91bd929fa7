#pragma once
// The exchange centre of the points centre (its third row, 228 points): a
// header band with "积分兑换" and the "兑换中心" button (the screen adds its
// action), and an inner goods table of at most three rows of the market
// list it was given; without goods, the panel "准备中，请期待..." covers the
// table. A row or its "兑换" button tells the delegate which goods record
// was chosen. Main thread only.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class Label;
class TableView;
}  // namespace platform::ui

namespace quv {

class TlPointListModel;
class TlPointsExchangeCellDelegate;

class TlPointsExchangeCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "kTlPointsExchangeCell";
    static constexpr double kHeight = 228;
    static constexpr size_t kMostRows = 3;
    static constexpr const char* kTitle = "积分兑换";
    static constexpr const char* kMarketTitle = "兑换中心";
    static constexpr const char* kComingSoonText = "准备中，请期待...";

    TlPointsExchangeCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    ~TlPointsExchangeCell() override;

    std::shared_ptr<TlPointListModel> model;
    std::weak_ptr<TlPointsExchangeCellDelegate> delegate;

    // Keeps the list; with goods the inner table shows them, without the
    // coming-soon panel comes to the front.
    void setModel(const std::shared_ptr<TlPointListModel>& list);
    // The goods of the row, told to the delegate.
    void chooseRow(long row);

    std::shared_ptr<platform::ui::View> backView, backView1, line, backView2;
    std::shared_ptr<platform::ui::Label> titleLB;
    std::shared_ptr<platform::ui::Button> marketBtn;
    std::shared_ptr<platform::ui::TableView> saleTableView;

private:
    class Rows;
    void configUI();
    std::shared_ptr<Rows> rows_;
};

}  // namespace quv
