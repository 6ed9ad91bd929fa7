#pragma once
// The cells of the icon grid: an icon cell (a 45-point icon, a red dot at
// its top right, a name of up to two lines under it and a number badge made
// on demand) and a text cell (a white title and a hidden check mark).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/CollectionView.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class JFBadgeView;

class TzIconCollectionCell : public platform::ui::CollectionViewCell {
public:
    static constexpr double kIconSide = 45;

    explicit TzIconCollectionCell(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::ImageView> iconImgView() const { return icon_; }
    std::shared_ptr<platform::ui::ImageView> flagImgView() const { return flag_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return name_; }
    std::shared_ptr<JFBadgeView> badgeView() const { return badge_; }

    // Sets the name and lets the label grow downwards for a second line.
    void updateNameLabel(const std::string& name);
    // Shows the number badge (a dot for a number below 1) or removes it.
    void showFlag(bool show, int32_t number);

private:
    double width_;
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<platform::ui::ImageView> flag_;
    std::shared_ptr<platform::ui::Label> name_;
    std::shared_ptr<JFBadgeView> badge_;
};

class TzTextCollectionCell : public platform::ui::CollectionViewCell {
public:
    explicit TzTextCollectionCell(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::Label> titleLb() const { return title_; }
    std::shared_ptr<platform::ui::ImageView> checkedView() const { return checked_; }
    // Kept for the owner, who shows or hides the check mark itself.
    bool isSelected = false;

private:
    std::shared_ptr<platform::ui::Label> title_;
    std::shared_ptr<platform::ui::ImageView> checked_;
};

}  // namespace quv
