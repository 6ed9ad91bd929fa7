#pragma once
// One goods row of the points market and of the points centre's exchange
// cell, 100 points high: the picture ("commingSoon" without an address),
// the title, the brief, the price "%@积分" (the unit a point smaller; none
// where the price in points is not known) and the "兑换" button, to which
// the list that owns the row adds its action (the goods detail, which
// exchanges only at a known price).
// The row keeps no goods record, only the item of its exchange. Main thread only.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class TlItemModel;

class MarketListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "kMarketListCell";
    static constexpr double kRowHeight = 100;
    static constexpr const char* kExchangeTitle = "兑换";

    MarketListCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    // Fills the views; nothing for no record.
    void setModel(const std::shared_ptr<TlItemModel>& goods);
    // "兑换" shows an exchange of the goods whose outcome is not known yet
    // (session/UnknownOutcomes.h); the owner calls it once it has set the
    // button, and again when what is remembered changes.
    void markUnknownExchange();

    std::shared_ptr<platform::ui::Label> titleLb, contentLb, PointsLb;
    std::shared_ptr<platform::ui::ImageView> imgGoods;
    std::shared_ptr<platform::ui::Button> exchangeBtn;

private:
    // The goods' item, while it has an id.
    std::string exchangeItem_;
};

}  // namespace quv
