#pragma once
// One row of the family service list: a service, a package or a service
// group, as a row or (indented) as a sub-row. It shows the service's
// picture, name, price and, for an opened service (type 1), its months of
// use, its opening date and a detail button; for a service not yet opened
// (type 2), its description and an open button. A group shows "展开" or
// "收起" in place of the price and the button. A service whose price is not
// known shows none and no open button. Every fill sets the whole
// row from the record, so a reused row keeps nothing of the one before.
#include <cstdint>
#include <memory>

#include "platform/ui/ExpandableTableView.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class BusinessDetailModel;
class OpenBusinessCellDelegate;

class BusinessDetailCell : public platform::ui::ExpandableTableViewCell {
public:
    static constexpr uint64_t kOpened = 1;
    static constexpr uint64_t kNotOpened = 2;
    static constexpr const char* kPackageFlag = "套餐";
    static constexpr const char* kExpandText = "展开";
    static constexpr const char* kCollapseText = "收起";
    // The indicator's pictures while closed and while open.
    static constexpr const char* kIndicatorPicture = "services.pics/expand_arrow_down";
    static constexpr const char* kIndicatorOpenPicture = "services.pics/expand_arrow_up";

    BusinessDetailCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                       uint64_t businessStatus, double paddingLeft, double cellHeight);
    // Made with its views and its buttons' actions.
    static std::shared_ptr<BusinessDetailCell> make(const std::string& reuseIdentifier, uint64_t businessStatus,
                                                    double paddingLeft, double cellHeight);

    uint64_t type() const { return type_; }
    double paddingLeft() const { return paddingLeft_; }
    double cellHeight() const { return cellHeight_; }
    std::shared_ptr<BusinessDetailModel> dataItem() const { return dataItem_; }
    std::weak_ptr<OpenBusinessCellDelegate> delegate;

    // Fills the row from the record; nothing for a missing record.
    void updateOpenBusinessData(const std::shared_ptr<BusinessDetailModel>& record);
    // A group's expand text for its state now (nothing for other records).
    void setGroupExpandText();
    void detailButtonAction();
    void openButtonAction();

    std::shared_ptr<platform::ui::ImageView> appHeadImageView() const { return picture_; }
    std::shared_ptr<platform::ui::Label> appNameLabel() const { return name_; }
    std::shared_ptr<platform::ui::Label> flagLabel() const { return flag_; }
    std::shared_ptr<platform::ui::Label> priceLabel() const { return price_; }
    std::shared_ptr<platform::ui::Label> toggleTextLabel() const { return toggle_; }
    std::shared_ptr<platform::ui::Label> appUsedLabel() const { return used_; }
    std::shared_ptr<platform::ui::Label> appDateLabel() const { return date_; }
    std::shared_ptr<platform::ui::Label> descLabel() const { return desc_; }
    std::shared_ptr<platform::ui::Button> detailButton() const { return detail_; }
    std::shared_ptr<platform::ui::Button> openButton() const { return open_; }
    std::shared_ptr<platform::ui::View> lineView() const { return line_; }

    void layoutSubviews() override;

protected:
    // Below the buttons, at the bottom right of the row.
    platform::ui::Rect indicatorFrame(const platform::ui::Rect& bounds) const override;

private:
    void createUI();

    uint64_t type_;
    double paddingLeft_;
    double cellHeight_;
    std::shared_ptr<BusinessDetailModel> dataItem_;
    std::shared_ptr<platform::ui::ImageView> picture_;
    std::shared_ptr<platform::ui::Label> name_, flag_, price_, toggle_, used_, date_, desc_;
    std::shared_ptr<platform::ui::Button> detail_, open_;
    std::shared_ptr<platform::ui::View> line_;
};

}  // namespace quv
