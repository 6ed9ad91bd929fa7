#include "platform/ui/ImageView.h"

#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"

namespace platform::ui {

namespace {
constexpr const char* kSeriesKey = "imageSeries";
}

ImageView::ImageView() : ImageView(Rect{}) {}

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<Image> image) : ImageView(Rect{{0, 0}, image ? image->size() : Size{}}) {
    image_ = std::move(image);
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image) {
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void ImageView::startAnimating() {
    if (animationImages.empty() || isAnimating()) return;
    // The series has no value of its own to move; an endless marker animation
    // keeps time for it (and tells the window to keep drawing).
    auto marker = std::make_shared<BasicAnimation>(kSeriesKey);
    marker->repeatCount = Animation::kForever;
    Duration d = animationDuration.count() > 0
                     ? animationDuration
                     : Duration(static_cast<Duration::rep>(animationImages.size() * 1000 / 30));
    marker->duration = d.count() > 0 ? d : Duration(1);
    layer().addAnimation(marker, kSeriesKey);
}

void ImageView::stopAnimating() {
    layer().removeAnimation(kSeriesKey);
}

bool ImageView::isAnimating() const {
    return layer().animationForKey(kSeriesKey) != nullptr;
}

std::shared_ptr<Image> ImageView::displayedImage() const {
    if (!animationImages.empty()) {
        if (auto marker = layer().animationForKey(kSeriesKey)) {
            size_t n = animationImages.size();
            size_t index = 0;
            if (!animation::endlessFrozen()) {
                // Place in the loop by the clock.
                double period = static_cast<double>(marker->duration.count());
                double now = static_cast<double>(Clock::nowMillis());
                double phase = std::fmod(now, period) / period;
                index = std::min(n - 1, static_cast<size_t>(phase * static_cast<double>(n)));
            }
            return animationImages[index];
        }
    }
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

Size ImageView::sizeThatFits(Size) const {
    auto img = displayedImage();
    return img ? img->size() : Size{};
}

void ImageView::drawRect(cairo_t* cr, const Rect&) {
    auto img = displayedImage();
    if (!img) return;
    Rect b = bounds();
    Rect target = img->isPlaceholder() && img->size() == Size{} ? b : placeContent(contentMode(), img->size(), b);
    std::optional<Color> tint;
    if (img->renderingMode() == RenderingMode::AlwaysTemplate) tint = tintColor();
    img->draw(cr, target, 1, tint);
}

}  // namespace platform::ui
