#pragma once
// One row of the role list: the role's head image, its name, a role badge
// in some editions, its school and its class, so that two roles of one
// person read apart. The class label is as wide as its text (at most half
// the row) and ends at the right edge; the school label fills the rest.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class RoleModel;

class PlayerView : public platform::ui::TableViewCell {
public:
    static constexpr double kHeight = 70;
    static constexpr const char* kReuseIdentifier = "chooseRoleCell";

    PlayerView();

    const std::shared_ptr<RoleModel>& roleModel() const { return roleModel_; }
    // Stores the role (writing the remembered account into an empty name) and fills the views.
    void setRoleModel(std::shared_ptr<RoleModel> role);

    std::shared_ptr<platform::ui::ImageView> headImageView() const { return headImageView_; }
    std::shared_ptr<platform::ui::Label> playerLabel() const { return playerLabel_; }
    std::shared_ptr<platform::ui::Button> markLabel() const { return markLabel_; }
    std::shared_ptr<platform::ui::Label> schoolLabel() const { return schoolLabel_; }
    std::shared_ptr<platform::ui::Label> classLabel() const { return classLabel_; }

    void layoutSubviews() override;

private:
    void setSubViews();
    std::shared_ptr<RoleModel> roleModel_;
    std::shared_ptr<platform::ui::View> card_;
    std::shared_ptr<platform::ui::ImageView> headImageView_;
    std::shared_ptr<platform::ui::Label> playerLabel_;
    std::shared_ptr<platform::ui::Button> markLabel_;
    std::shared_ptr<platform::ui::Label> schoolLabel_;
    std::shared_ptr<platform::ui::Label> classLabel_;
};

}  // namespace quv
