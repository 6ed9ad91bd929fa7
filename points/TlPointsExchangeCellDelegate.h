#pragma once
// What the exchange-centre cell of the points centre tells its screen.
#include <memory>

namespace quv {

class TlItemModel;

class TlPointsExchangeCellDelegate {
public:
    virtual ~TlPointsExchangeCellDelegate() = default;
    // A goods row (or its "兑换" button) was touched: its goods record.
    virtual void navigationToPointDetailWithGoodsId(const std::shared_ptr<TlItemModel>& goods) = 0;
};

}  // namespace quv
