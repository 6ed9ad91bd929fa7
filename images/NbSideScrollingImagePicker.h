#pragma once
// A paging strip of pictures side by side, each 0.6 times as wide as the
// strip is high, 5 points apart with 5 points before the first and after the
// last. Pictures are given as pictures in memory or web addresses (anything
// else shows a light grey square). Tapping one opens the full-screen viewer
// over the strip's shown pictures, starting at the tapped one. Filling the
// strip again replaces its pictures.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/ScrollView.h"

namespace platform::ui {
class GestureRecognizer;
class Image;
class ImageView;
}  // namespace platform::ui

namespace quv {

class NbSideScrollingImagePicker : public platform::ui::ScrollView {
public:
    // A picture, an address, or anything else (monostate).
    using Element = std::variant<std::monostate, std::shared_ptr<platform::ui::Image>, std::string>;
    static constexpr double kGap = 5;
    static constexpr double kWidthShare = 0.6;

    explicit NbSideScrollingImagePicker(const platform::ui::Rect& frame);

    double imageViewWidth() const { return imageViewWidth_; }
    double imageHeight() const { return imageHeight_; }
    const std::vector<Element>& imageArray() const { return imageArray_; }
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& imageViewArray() const { return imageViewArray_; }

    void setupWithImageURLArray(const std::vector<Element>& array);
    // Content size for the pictures, and paging.
    void setup();
    void tapAction(platform::ui::GestureRecognizer& tap);

private:
    double imageViewWidth_;
    double imageHeight_;
    std::vector<Element> imageArray_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> imageViewArray_;
};

}  // namespace quv
