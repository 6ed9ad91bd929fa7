#pragma once
// One ordered service: its icon, name in the theme colour, the monthly
// price or "免费" (nothing where the price is not known), the order date
// ("订购时间：") or for a free service the trial line ("体验期至："), and
// the red "退订" that hands the record to the delegate.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class OrderBusinessDelegate;
class ProjectModel;

class OrderBusinessCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QuestionnairesCell";
    static constexpr double kRowHeight = 60;

    OrderBusinessCell();

    std::weak_ptr<OrderBusinessDelegate> delegate;
    void updateBusinessData(const std::shared_ptr<ProjectModel>& record);
    void cancelButtonAction();

    std::shared_ptr<ProjectModel> orderItem() const { return orderItem_; }
    std::shared_ptr<platform::ui::ImageView> headImageView() const { return headImageView_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<platform::ui::Label> priceLabel() const { return priceLabel_; }
    std::shared_ptr<platform::ui::Label> orderTimeLabel() const { return orderTimeLabel_; }
    std::shared_ptr<platform::ui::Button> cancelButton() const { return cancelButton_; }

private:
    void createView();

    std::shared_ptr<ProjectModel> orderItem_;
    std::shared_ptr<platform::ui::ImageView> headImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> priceLabel_;
    std::shared_ptr<platform::ui::Label> orderTimeLabel_;
    std::shared_ptr<platform::ui::Button> cancelButton_;
};

}  // namespace quv
