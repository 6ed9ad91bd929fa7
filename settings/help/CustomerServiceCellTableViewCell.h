#pragma once
// One customer-service question as a white card on the screen's background:
// "问：" and the question, and, when the question has an answer, a line,
// "答：" and the answer. cellHeightWithModel fills and lays out the row
// and returns its height: 10 points of background above and below the card.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace quv {

class ServiceQnAItemModel;
class TzUILabel;

class CustomerServiceCellTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CustomerServiceCellTableViewCell";

    CustomerServiceCellTableViewCell();

    // Fills the row for the item, lays it out and sets its height (returned).
    double cellHeightWithModel(const ServiceQnAItemModel& model);
    // The height a row of the item takes, without a row.
    static double heightWithModel(const ServiceQnAItemModel& model);

    std::shared_ptr<platform::ui::View> bgView() const { return bgView_; }
    std::shared_ptr<TzUILabel> askLabel() const { return askLabel_; }
    std::shared_ptr<TzUILabel> askTitleLabel() const { return askTitleLabel_; }
    std::shared_ptr<platform::ui::View> backSeparatorLine() const { return backSeparatorLine_; }
    std::shared_ptr<TzUILabel> answerLabel() const { return answerLabel_; }
    std::shared_ptr<TzUILabel> answerTitleLabel() const { return answerTitleLabel_; }

private:
    void setUPUI();

    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<TzUILabel> askLabel_;
    std::shared_ptr<TzUILabel> askTitleLabel_;
    std::shared_ptr<platform::ui::View> backSeparatorLine_;
    std::shared_ptr<TzUILabel> answerLabel_;
    std::shared_ptr<TzUILabel> answerTitleLabel_;
};

}  // namespace quv
