/*
 * Keeps a tree of views in step with a tree of layers: subviews_ is in back-to-front order, and
 * each change to it is repeated on the layers. Parents own their children, while children point
 * back with a plain pointer that must be cleared when the link ends. Adding and removing run will
 * and did hooks around the change, and a move into or out of a window is passed down the whole
 * subtree. Size changes resize children by their masks and request layout, which layoutIfNeeded
 * carries out from parent to child. Touch lookup, coordinate conversion and the responder chain
 * walk the same trees.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform::ui {

View::View() : View(Rect{}) {}

View::View(const Rect& frame) : layer_(std::make_shared<Layer>()) {
    init(frame);
}

View::View(const Rect& frame, std::shared_ptr<Layer> layer)
    : layer_(layer ? std::move(layer) : std::make_shared<Layer>()) {
    init(frame);
}

void View::init(const Rect& frame) {
    layer_->view_ = this;
    // Setting the first frame must not animate from an empty rectangle. The qualified call also
    // avoids relying on any override during construction.
    View::performWithoutAnimation([&] { layer_->setFrame(frame); });
}

// Subviews, recognizers and the layer are shared and may outlive this view, so every plain pointer
// back to it is cleared here.
View::~View() {
    for (auto& s : subviews_) {
        s->superview_ = nullptr;
        s->layer_->removeFromSuperlayer();
    }
    for (auto& g : recognizers_) g->attach(nullptr);
    layer_->view_ = nullptr;
}

// --- geometry and look

void View::setFrame(const Rect& frame) {
    Size old = bounds().size;
    layer_->setFrame(frame);
    // Only a new size matters; a pure move neither requests layout nor resizes subviews.
    if (bounds().size != old) {
        setNeedsLayout();
        resizeSubviews(old);
    }
}

void View::setBounds(const Rect& b) {
    Size old = bounds().size;
    layer_->setBounds(b);
    if (bounds().size != old) {
        setNeedsLayout();
        resizeSubviews(old);
    }
}

void View::setBackgroundColor(std::optional<Color> color) {
    layer_->setBackgroundColor(std::move(color));
}

void View::setHidden(bool hidden) {
    layer_->setHidden(hidden);
}

Color View::tintColor() const {
    // The nearest view with its own tint wins, starting with this one, so a tint set on a parent
    // reaches descendants that have none.
    for (const View* v = this; v; v = v->superview_) {
        if (v->tintColor_) return *v->tintColor_;
    }
    return Color::systemBlue();
}

void View::setTintColor(std::optional<Color> color) {
    tintColor_ = std::move(color);
    setNeedsDisplay();
}

// Searches this view first, then each subview's whole subtree from back to front; with duplicate
// tags the first found is returned.
std::shared_ptr<View> View::viewWithTag(int64_t tag) {
    if (tag_ == tag) return sharedView();
    for (const auto& s : subviews_) {
        if (auto found = s->viewWithTag(tag)) return found;
    }
    return nullptr;
}

// --- tree

bool View::isDescendantOf(const View* view) const {
    for (const View* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

Window* View::window() const {
    for (const View* v = this; v; v = v->superview_) {
        if (auto* w = dynamic_cast<const Window*>(v)) return const_cast<Window*>(w);
    }
    return nullptr;
}

void View::moveToWindow(Window* newWindow, bool before) {
    // The screen that owns this view appears or disappears with the move.
    if (auto owner = owner_.lock(); owner && before) viewControllerViewMovingToWindow(*owner, *this, newWindow, true);
    if (before) {
        willMoveToWindow(newWindow);
    } else {
        didMoveToWindow();
    }
    if (auto owner = owner_.lock(); owner && !before) viewControllerViewMovingToWindow(*owner, *this, newWindow, false);
    // Walks a copy, since a hook may add or remove subviews.
    for (const auto& s : std::vector<std::shared_ptr<View>>(subviews_)) s->moveToWindow(newWindow, before);
}

void View::attachSubview(const std::shared_ptr<View>& view, size_t index) {
    // An index past the end means the front.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    // The new view is already in the list, so its upper neighbour is at index + 1. Placing the
    // layer below that neighbour's layer keeps both orders alike.
    if (index + 1 < subviews_.size()) {
        layer_->insertSublayerBelow(view->layer_, subviews_[index + 1]->layer_.get());
    } else {
        layer_->addSublayer(view->layer_);
    }
}

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) {
    // Refuses null, this view itself and any of its ancestors, which would make the tree a cycle.
    if (!view || view.get() == this || isDescendantOf(view.get())) return;
    // Removal from the old parent may drop the last other reference, perhaps the very pointer that
    // `view` refers to.
    std::shared_ptr<View> keep = view;
    if (keep->superview_ == this) {
        // Moving among siblings.
        auto it = std::find(subviews_.begin(), subviews_.end(), keep);
        size_t at = static_cast<size_t>(it - subviews_.begin());
        subviews_.erase(it);
        keep->layer_->removeFromSuperlayer();
        // Taking the view out shifts later siblings down. In [a, b, c], moving a to 2 gives [b,
        // c], then index 1, so [b, a, c]: a lands before c, as asked.
        if (at < index) --index;
        attachSubview(keep, index);
        setNeedsLayout();
        return;
    }
    Window* newWindow = window();
    if (keep->superview()) keep->removeFromSuperview();
    keep->willMoveToSuperview(this);
    if (newWindow) keep->moveToWindow(newWindow, true);
    attachSubview(keep, index);
    // Set before the did hooks, so that superview and window() already give the new place when
    // they run.
    keep->superview_ = this;
    keep->didMoveToSuperview();
    if (newWindow) keep->moveToWindow(newWindow, false);
    didAddSubview(keep.get());
    setNeedsLayout();
    keep->setNeedsLayout();
}

void View::addSubview(const std::shared_ptr<View>& view) {
    insertSubview(view, subviews_.size());
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    // An unknown sibling puts the view at the back here, and at the front in insertSubviewAbove.
    insertSubview(view, it == subviews_.end() ? 0 : static_cast<size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    insertSubview(view, it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()) + 1);
}

void View::removeFromSuperview() {
    View* super = superview_;
    if (!super) return;
    std::shared_ptr<View> keep;
    for (const auto& s : super->subviews_) {
        // The parent's list may hold the last reference, and the hooks below still use this object
        // after it is erased.
        if (s.get() == this) keep = s;  // holds this view until the end
    }
    // Must be read while the parent link stands; window() finds it by climbing that link.
    Window* oldWindow = window();
    if (oldWindow) {
        auto first = oldWindow->firstResponder();
        auto* fv = dynamic_cast<View*>(first.get());
        // Done before detaching, so that a view about to leave the window does not stay first
        // responder. The responder may be this view or anything below it.
        if (fv && fv->isDescendantOf(this)) oldWindow->forceResign();
    }
    super->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (oldWindow) moveToWindow(nullptr, true);
    auto& v = super->subviews_;
    v.erase(std::remove(v.begin(), v.end(), keep), v.end());
    layer_->removeFromSuperlayer();
    superview_ = nullptr;
    didMoveToSuperview();
    if (oldWindow) moveToWindow(nullptr, false);
    super->setNeedsLayout();
}

void View::bringSubviewToFront(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
    layer_->addSublayer(keep->layer_);
}

void View::sendSubviewToBack(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
    layer_->insertSublayer(keep->layer_, 0);
}

void View::exchangeSubviews(size_t i, size_t j) {
    if (i >= subviews_.size() || j >= subviews_.size() || i == j) return;
    // With i the lower index, the layer moves below need only one order of steps.
    if (i > j) std::swap(i, j);
    auto a = subviews_[i], b = subviews_[j];
    // Put b where a was and a where b was, among the layers too.
    layer_->insertSublayerBelow(b->layer_, a->layer_.get());
    if (j + 1 < subviews_.size()) {
        layer_->insertSublayerBelow(a->layer_, subviews_[j + 1]->layer_.get());
    } else {
        layer_->addSublayer(a->layer_);
    }
    std::swap(subviews_[i], subviews_[j]);
}

// --- layout

void View::resizeSubviews(Size old) {
    if (!autoresizesSubviews_) return;
    Size now = bounds().size;
    double dw = now.width - old.width, dh = now.height - old.height;
    if (dw == 0 && dh == 0) return;
    auto distribute = [](double delta, double total, bool flexA, double a, bool flexB, double b, bool flexC, double c,
                         double& da, double& db) {
        double sum = (flexA ? a : 0) + (flexB ? b : 0) + (flexC ? c : 0);
        int count = (flexA ? 1 : 0) + (flexB ? 1 : 0) + (flexC ? 1 : 0);
        da = db = 0;
        if (count == 0) return;
        (void)total;
        // Shares follow current sizes. With x 10, width 60 and right margin 30 in a parent of 100,
        // growing by 30 with width and right margin flexible adds 20 to the width; the other 10 is
        // left as margin. If the flexible parts sum to zero or less, they share equally.
        if (sum > 0) {
            if (flexA) da = delta * a / sum;
            if (flexB) db = delta * b / sum;
        } else {
            if (flexA) da = delta / count;
            if (flexB) db = delta / count;
        }
    };
    for (const auto& s : subviews_) {
        unsigned m = s->autoresizingMask_;
        if (m == AutoresizingNone) continue;
        Rect f = s->frame();
        double dx = 0, dWidth = 0, dy = 0, dHeight = 0;
        distribute(dw, old.width, m & FlexibleLeftMargin, f.x(), m & FlexibleWidth, f.width(), m & FlexibleRightMargin,
                   old.width - f.maxX(), dx, dWidth);
        distribute(dh, old.height, m & FlexibleTopMargin, f.y(), m & FlexibleHeight, f.height(),
                   m & FlexibleBottomMargin, old.height - f.maxY(), dy, dHeight);
        // Shrinking stops at zero size. A child whose size changes goes on to resize its own
        // subviews through setFrame.
        s->setFrame({f.x() + dx, f.y() + dy, std::max(0.0, f.width() + dWidth), std::max(0.0, f.height() + dHeight)});
    }
}

void View::layoutIfNeeded() {
    if (needsLayout_ && !inLayout_) {
        // Cleared before the call, so that a layout request made inside layoutSubviews survives
        // for a later pass; inLayout_ stops a nested call from entering it again.
        needsLayout_ = false;
        inLayout_ = true;
        layoutSubviews();
        inLayout_ = false;
    }
    // Subviews are visited even when this view needed nothing, since one deeper down may. The copy
    // allows layout code to change the list.
    for (const auto& s : std::vector<std::shared_ptr<View>>(subviews_)) s->layoutIfNeeded();
}

Size View::sizeThatFits(Size) const {
    return bounds().size;
}

void View::sizeToFit() {
    Size s = sizeThatFits(bounds().size);
    Rect f = frame();
    setFrame({f.origin, s});
}

void View::drawRect(cairo_t*, const Rect&) {}

// --- hit testing and coordinates

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
    if (isHidden() || !userInteractionEnabled_ || alpha() <= 0.01) return nullptr;
    // Tested before the subviews, so a part of a subview that sticks out of these bounds receives
    // no touch unless pointInside is overridden.
    if (!pointInside(point, event)) return nullptr;
    // Subviews are drawn back to front, so the search runs in reverse and the topmost one wins.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& s = *it;
        // The layer's transform leads from the subview to this view; its inverse brings the point
        // into the subview's coordinates.
        Point local = s->layer_->transformToSuperlayer().inverted().apply(point);
        if (auto hit = s->hitTest(local, event)) return hit;
    }
    return sharedView();
}

bool View::pointInside(Point point, const Event*) const {
    return bounds().contains(point);
}

Point View::convertPoint(Point p, const View* to) const {
    return layer_->convertPoint(p, to ? to->layer_.get() : nullptr);
}

Point View::convertPointFrom(Point p, const View* from) const {
    // A null `from` means that the point is already in root coordinates.
    Point screen = from ? from->layer_->transformToRoot().apply(p) : p;
    return layer_->transformToRoot().inverted().apply(screen);
}

Rect View::convertRect(const Rect& r, const View* to) const {
    AffineTransform t = layer_->transformToRoot();
    // Goes up to the root first and then down into `to`; swapping the two would give another
    // result once rotation or scale is involved.
    if (to) t = t.concat(to->layer_->transformToRoot().inverted());
    return t.apply(r);
}

Rect View::convertRectFrom(const Rect& r, const View* from) const {
    AffineTransform t = from ? from->layer_->transformToRoot() : AffineTransform{};
    t = t.concat(layer_->transformToRoot().inverted());
    return t.apply(r);
}

// --- gestures and slots

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) return;
    // A recognizer serves one view at a time, so it leaves the old one before joining this one.
    if (View* old = recognizer->view()) old->removeGestureRecognizer(recognizer.get());
    recognizers_.push_back(recognizer);
    recognizer->attach(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto it =
        std::find_if(recognizers_.begin(), recognizers_.end(), [&](const auto& g) { return g.get() == recognizer; });
    if (it == recognizers_.end()) return;
    // Holds the recognizer past the erase, as the list may own the last reference and attach is
    // still to be called.
    auto keep = *it;
    recognizers_.erase(it);
    keep->attach(nullptr);
}

void View::setSlot(const std::string& key, std::any value) {
    // Storing an empty value removes the key, so a slot found later always holds something.
    if (!value.has_value()) {
        slots_.erase(key);
        return;
    }
    slots_[key] = std::move(value);
}

// Gives null for a missing key. The pointer leads into the stored value, so it must not be kept
// once the slot is removed.
const std::any* View::slot(const std::string& key) const {
    auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &it->second;
}

void View::removeSlot(const std::string& key) {
    slots_.erase(key);
}

// --- responders

Responder* View::nextResponder() const {
    // A view with an owning controller passes events to that controller rather than straight to
    // its superview.
    if (auto owner = owner_.lock()) return owner.get();
    return superview_;
}

// True means that nothing in this subtree objects: no window, or a first responder elsewhere, also
// counts. Without force the responder may refuse, and then the result is false.
bool View::endEditing(bool force) {
    Window* w = window();
    if (!w) return true;
    auto first = w->firstResponder();
    auto* fv = dynamic_cast<View*>(first.get());
    if (!fv || !fv->isDescendantOf(this)) return true;
    if (force) {
        w->forceResign();
        return true;
    }
    return first->resignFirstResponder();
}

}  // namespace platform::ui
