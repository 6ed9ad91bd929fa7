/*
 * Holds an image view's pictures, picks the one to draw and tells observers when the plain picture
 * is set. Setters store a picture and ask for a redraw; drawRect then asks displayedImage, which
 * prefers a frame of the running series, then the highlighted picture, then the plain one. A
 * series counts as running while a marker animation sits on the layer under one key, so starting,
 * stopping and asking go through that key. Observers live in a list in a slot of the view, which
 * the add, remove and notify functions share.
 */
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/ImageObservers.h"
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
    notifyImageObservers(*this);
}

namespace {

constexpr const char* kObserversSlot = "ImageView.imageObservers";

struct ImageObserverList {
    struct Entry {
        uint64_t token;
        std::shared_ptr<ImageObserver> observer;
    };
    std::vector<Entry> entries;
    // Raised before use, so tokens start at 1 and one freed by a removal is not handed out again.
    uint64_t last = 0;
};

// With make false, a view that was never observed gives null and no list is created for it.
std::shared_ptr<ImageObserverList> observerList(ImageView& view, bool make) {
    if (const auto* held = view.slotAs<std::shared_ptr<ImageObserverList>>(kObserversSlot)) return *held;
    if (!make) return nullptr;
    auto made = std::make_shared<ImageObserverList>();
    view.setSlot(kObserversSlot, made);
    return made;
}

}  // namespace

uint64_t addImageObserver(ImageView& view, ImageObserver observer) {
    auto list = observerList(view, true);
    list->entries.push_back({++list->last, std::make_shared<ImageObserver>(std::move(observer))});
    return list->last;
}

void removeImageObserver(ImageView& view, uint64_t token) {
    if (auto list = observerList(view, false)) {
        std::erase_if(list->entries, [token](const auto& e) { return e.token == token; });
    }
}

void notifyImageObservers(ImageView& view) {
    auto list = observerList(view, false);
    if (!list || list->entries.empty()) return;
    // An observer may let go of the view; this reference lasts until the loop is done.
    auto keep = view.sharedView();
    // The loop walks a copy because observers may add or remove entries, which would invalidate
    // iterators into the live vector. The copy shares ownership of the functions, so one that
    // removes itself is not destroyed while running. Observers added meanwhile are first called at
    // the next notification.
    const auto heard = list->entries;
    for (const auto& entry : heard) {
        const bool still = std::any_of(list->entries.begin(), list->entries.end(),
                                       [t = entry.token](const auto& e) { return e.token == t; });
        if (still) (*entry.observer)(view);
    }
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
    // With no duration set, 12 images get 12 * 1000 / 30 = 400 ms.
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
    // A series emptied while the marker is still on the layer falls through to the still pictures.
    if (!animationImages.empty()) {
        if (auto marker = layer().animationForKey(kSeriesKey)) {
            size_t n = animationImages.size();
            size_t index = 0;
            if (!animation::endlessFrozen()) {
                // Place in the loop by the clock.
                double period = static_cast<double>(marker->duration.count());
                double now = static_cast<double>(Clock::nowMillis());
                // The frame follows from the clock alone, not from when the series started. With 4
                // images over 1000 ms and a clock at 2600, phase is 0.6 and 0.6 * 4 = 2.4 gives
                // index 2. The min below keeps rounding from reaching n.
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
    // A placeholder without a size has nothing to place by, so it gets the whole bounds.
    Rect target = img->isPlaceholder() && img->size() == Size{} ? b : placeContent(contentMode(), img->size(), b);
    std::optional<Color> tint;
    if (img->renderingMode() == RenderingMode::AlwaysTemplate) tint = tintColor();
    img->draw(cr, target, 1, tint);
}

}  // namespace platform::ui
