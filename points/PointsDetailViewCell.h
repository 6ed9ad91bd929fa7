#pragma once
// The upper part of the goods detail: the goods picture across the width
// ("commingSoon" without an address), a line, the title on the left and, on
// the right, the price "%@ 积分" over the cash price "￥ %@", struck through
// (neither price, nor the stroke, where it is not known). Main thread only.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class TlItemModel;

class PointsDetailViewCell : public platform::ui::TableViewCell {
public:
    PointsDetailViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    // Fills the views (the record is not kept); nothing for no record.
    void setModel(const std::shared_ptr<TlItemModel>& goods);

    std::shared_ptr<platform::ui::ImageView> detailView;
    std::shared_ptr<platform::ui::Label> brieflyLb, pointsLb, priceLb;
    std::shared_ptr<platform::ui::View> strikeLine;
};

}  // namespace quv
