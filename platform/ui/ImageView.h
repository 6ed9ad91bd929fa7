#pragma once
// Image views: an image placed by the view's content mode, an optional
// highlighted image, and a looping series of images.
#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    // A view the size of the image.
    explicit ImageView(std::shared_ptr<Image> image);

    std::shared_ptr<Image> image() const { return image_; }
    virtual void setImage(std::shared_ptr<Image> image);
    std::shared_ptr<Image> highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // A series shown in turn over animationDuration while animating.
    std::vector<std::shared_ptr<Image>> animationImages;
    Duration animationDuration{0};  // 0: a thirtieth of a second per image
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    // The image drawn now (series frame, highlighted or plain).
    std::shared_ptr<Image> displayedImage() const;
    Size sizeThatFits(Size size) const override;
    void drawRect(cairo_t* cr, const Rect& rect) override;

private:
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace platform::ui
