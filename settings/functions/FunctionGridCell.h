#pragma once
// The look the two home-function choosers' grid cells share: a very light
// grey tile with a thin light grey line along its right and bottom edges,
// a 45 x 45 icon centred near the top, the title 5 points below it (13
// points, centred, up to two lines) and, in the top right corner, a 20 x 20
// select button ("function_no_selected", "ImageSelectedOn" when selected or
// pressed) that starts hidden. The cell kinds add what they show on top.
// Main thread only.
#include <memory>

#include "platform/ui/CollectionView.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class FunctionGridCell : public platform::ui::CollectionViewCell {
public:
    static constexpr double kIconSide = 45;

    explicit FunctionGridCell(const platform::ui::Rect& frame = {});

    // Builds the parts for the frame, once.
    void initUI(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::ImageView> headImageView() const { return headImageView_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<platform::ui::Button> selectButton() const { return selectButton_; }

protected:
    // The icon view of the kind, in the icon's frame.
    virtual std::shared_ptr<platform::ui::ImageView> makeIconView(const platform::ui::Rect& frame);
    // Called once the shared parts exist.
    virtual void addParts() {}
    // The select button was touched.
    virtual void selectTouched() = 0;

private:
    bool built_ = false;
    std::shared_ptr<platform::ui::ImageView> headImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Button> selectButton_;
};

}  // namespace quv
