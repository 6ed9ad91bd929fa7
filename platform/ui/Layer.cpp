/*
 * Keeps a layer's values and its place in the tree, and draws shapes and gradients with cairo.
 * Setters that can animate skip an equal value, report old and new to the AnimationEngine through
 * willChange, and only then store. The key-path methods reach the same values by the names
 * willChange passes, but write without reporting. presentation() clones the layer and lets the
 * running animations write on the clone, so the model keeps its own values. A superlayer owns its
 * sublayers through shared pointers and they point back weakly, so a layer must be owned by a
 * shared_ptr before it takes sublayers.
 */
#include "platform/ui/Layer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/View.h"

namespace platform::ui {

Layer::Layer() = default;

// The list is written out by hand, so a new value field must be added here too, or clones show its
// default. Contents and mask are shared with the original, not copied. The view pointer is kept so
// that a clone can still draw the view's content, while needsDisplay_ starts out false.
Layer::Layer(const Layer& o)
    : std::enable_shared_from_this<Layer>(),
      name(o.name),
      bounds_(o.bounds_),
      position_(o.position_),
      anchorPoint_(o.anchorPoint_),
      transform_(o.transform_),
      opacity_(o.opacity_),
      hidden_(o.hidden_),
      masksToBounds_(o.masksToBounds_),
      cornerRadius_(o.cornerRadius_),
      borderWidth_(o.borderWidth_),
      borderColor_(o.borderColor_),
      backgroundColor_(o.backgroundColor_),
      shadowColor_(o.shadowColor_),
      shadowOpacity_(o.shadowOpacity_),
      shadowOffset_(o.shadowOffset_),
      shadowRadius_(o.shadowRadius_),
      shadowPath_(o.shadowPath_),
      contents_(o.contents_),
      contentsGravity_(o.contentsGravity_),
      mask_(o.mask_),
      view_(o.view_) {}

// Sublayers held by other owners can outlive this layer; they are left as roots of their own
// trees.
Layer::~Layer() {
    for (auto& s : sublayers_) {
        if (s) s->superlayer_.reset();
    }
}

// The copy constructor is protected, which rules out make_shared. Handing the pointer to a
// shared_ptr also gives the clone its own shared_from_this.
std::shared_ptr<Layer> Layer::clone() const {
    return std::shared_ptr<Layer>(new Layer(*this));
}

// Call this before storing: the engine gets the layer itself, which at that moment still holds the
// old value. The key has to be a name that valueForKeyPath knows.
void Layer::willChange(const char* key, const AnimValue& from, const AnimValue& to) {
    AnimationEngine::shared().propertyWillChange(*this, key, from, to);
}

void Layer::setBounds(const Rect& r) {
    // Leaving early on an equal value keeps the engine from hearing of a change that goes nowhere.
    if (r == bounds_) return;
    willChange("bounds", bounds_, r);
    bounds_ = r;
}

void Layer::setPosition(Point p) {
    if (p == position_) return;
    willChange("position", position_, p);
    position_ = p;
}

// Reports nothing, so this change never animates by itself. The position stays and the box moves
// instead: with width 100 and position x 50, going from anchor x 0.5 to 0 moves the left edge from
// 0 to 50.
void Layer::setAnchorPoint(Point p) {
    anchorPoint_ = p;
}

void Layer::setTransform(const AffineTransform& t) {
    if (t == transform_) return;
    willChange("transform", transform_, t);
    transform_ = t;
}

Rect Layer::frame() const {
    return transformToSuperlayer().apply(Rect{bounds_.origin, bounds_.size});
}

// There is no stored frame; the rectangle is turned into bounds size and position, which are
// reported as two separate changes. The bounds origin is kept.
void Layer::setFrame(const Rect& fr) {
    Rect f = fr.standardized();
    Size size = f.size;
    if (!transform_.isIdentity()) {
        AffineTransform::Parts parts = transform_.decompose();
        // The size can be worked back by division only without rotation, and a zero scale would
        // divide by zero. With scale 2 a frame width of 200 gives a bounds width of 100.
        if (std::fabs(parts.rotation) < 1e-9 && parts.scaleX != 0 && parts.scaleY != 0) {
            size = {f.width() / std::fabs(parts.scaleX), f.height() / std::fabs(parts.scaleY)};
        } else {
            // With rotation or a zero scale the bounds keep their size, and only the position
            // follows the new frame.
            size = bounds_.size;
        }
    }
    setBounds({bounds_.origin, size});
    // Uses the frame's size, not the unscaled one, since position is in the superlayer's
    // coordinates. With scale 2, x 10, width 200 and anchor 0.5 the position is 110, and the left
    // edge comes out at 110 - 2 * 50 = 10.
    setPosition({f.x() + anchorPoint_.x * f.width(), f.y() + anchorPoint_.y * f.height()});
}

void Layer::setOpacity(double v) {
    if (v == opacity_) return;
    willChange("opacity", opacity_, v);
    opacity_ = v;
}

void Layer::setCornerRadius(double r) {
    if (r == cornerRadius_) return;
    willChange("cornerRadius", cornerRadius_, r);
    cornerRadius_ = r;
}

void Layer::setBorderWidth(double w) {
    if (w == borderWidth_) return;
    willChange("borderWidth", borderWidth_, w);
    borderWidth_ = w;
}

void Layer::setBorderColor(const Color& c) {
    if (c == borderColor_) return;
    willChange("borderColor", borderColor_, c);
    borderColor_ = c;
}

void Layer::setBackgroundColor(std::optional<Color> c) {
    if (c == backgroundColor_) return;
    // The engine is given plain colours, so an unset background counts as clear at either end. The
    // stored value stays optional.
    willChange("backgroundColor", backgroundColor_.value_or(Color::clear()), c.value_or(Color::clear()));
    backgroundColor_ = std::move(c);
}

void Layer::setShadowOpacity(double v) {
    if (v == shadowOpacity_) return;
    willChange("shadowOpacity", shadowOpacity_, v);
    shadowOpacity_ = v;
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
    insertSublayer(layer, sublayers_.size());
}

// Moves the layer here from wherever it was, so it never sits in two trees. The index counts
// places as they are before that removal, and one past the end appends. Null, this layer itself
// and its own ancestors are ignored without notice.
void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, size_t index) {
    if (!layer || layer.get() == this) return;
    for (const Layer* up = this; up; up = up->superlayer_.lock().get()) {
        if (up == layer.get()) return;  // would make a cycle
    }
    // The argument may refer to an element of the very vector erased from below, for example
    // sublayers()[0]. This copy keeps the pointer valid and the layer alive until it is inserted
    // again.
    std::shared_ptr<Layer> keep = layer;
    if (auto old = keep->superlayer_.lock()) {
        auto& v = old->sublayers_;
        auto it = std::find(v.begin(), v.end(), keep);
        if (it != v.end()) {
            size_t at = static_cast<size_t>(it - v.begin());
            v.erase(it);
            // Erasing an earlier entry of the same list shifts the rest down by one. Moving A to
            // index 3 in [A, B, C] leaves [B, C], so the index becomes 2 and the result is [B, C,
            // A].
            if (old.get() == this && at < index) --index;
        }
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    // Yields an empty link if no shared_ptr owns this layer, for example while its constructor
    // runs; the sublayer would then be in the list without knowing its superlayer.
    keep->superlayer_ = weak_from_this();
}

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& l) { return l.get() == sibling; });
    // The sibling is only compared by address. If it is null or not a sublayer here, the layer
    // goes to the front of the list.
    if (it == sublayers_.end()) {
        insertSublayer(layer, 0);
        return;
    }
    size_t at = static_cast<size_t>(it - sublayers_.begin());
    if (layer && layer->superlayer_.lock().get() == this) {
        auto mine = std::find(sublayers_.begin(), sublayers_.end(), layer);
        if (mine != sublayers_.end() && mine < it) --at;
    }
    insertSublayer(layer, at);
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& l) { return l.get() == sibling; });
    // An unknown or null sibling means the layer is appended at the end.
    if (it == sublayers_.end()) {
        addSublayer(layer);
        return;
    }
    size_t at = static_cast<size_t>(it - sublayers_.begin()) + 1;
    if (layer && layer->superlayer_.lock().get() == this) {
        auto mine = std::find(sublayers_.begin(), sublayers_.end(), layer);
        if (mine != sublayers_.end() && mine < it) --at;
    }
    insertSublayer(layer, at);
}

void Layer::removeFromSuperlayer() {
    auto super = superlayer_.lock();
    superlayer_.reset();
    if (!super) return;
    auto& v = super->sublayers_;
    auto it = std::find_if(v.begin(), v.end(), [this](const auto& l) { return l.get() == this; });
    // The superlayer may hold the last reference, so this erase can destroy the layer. It has to
    // stay the last step, with no member touched after it.
    if (it != v.end()) v.erase(it);
}

void Layer::drawInContext(cairo_t* cr) const {
    if (view_) view_->drawRect(cr, bounds_);
}

// Moves the anchor point to the origin, applies the transform around it, then moves it to the
// position; another order would scale and rotate about the wrong point. With bounds 100 by 40,
// anchor 0.5/0.5, position (200, 100) and no transform, point (0, 0) lands on (150, 80). As the
// bounds origin is subtracted, changing it leaves this layer in place and shifts its sublayers the
// other way.
AffineTransform Layer::transformToSuperlayer() const {
    double ax = bounds_.origin.x + anchorPoint_.x * bounds_.size.width;
    double ay = bounds_.origin.y + anchorPoint_.y * bounds_.size.height;
    return AffineTransform::makeTranslation(-ax, -ay)
        .concat(transform_)
        .concat(AffineTransform::makeTranslation(position_.x, position_.y));
}

AffineTransform Layer::transformToRoot() const {
    AffineTransform t = transformToSuperlayer();
    // Goes on through the root's own transform, so the result lies in the space around the root,
    // not in the root's bounds.
    for (auto up = superlayer_.lock(); up; up = up->superlayer_.lock()) t = t.concat(up->transformToSuperlayer());
    return t;
}

// Goes up to the root space and down again through the inverse, so both layers must share a tree
// for the result to mean anything. A null target leaves the point in root space.
Point Layer::convertPoint(Point p, const Layer* to) const {
    Point screen = transformToRoot().apply(p);
    return to ? to->transformToRoot().inverted().apply(screen) : screen;
}

void Layer::addAnimation(std::shared_ptr<Animation> animation, const std::string& key) {
    if (!animation) return;
    std::string k = key.empty() ? AnimationEngine::shared().freshKey() : key;
    // The old animation under this key has to go before the new one is stored, as lookups by key
    // stop at the first match.
    removeAnimation(k);
    animations_.push_back({k, std::move(animation), Clock::nowTime(), false});
    AnimationEngine::shared().track(*this);
}

void Layer::removeAnimation(const std::string& key) {
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const Running& r) { return r.key == key; });
    if (it == animations_.end()) return;
    // Taken out of the list before the engine is told, so that the layer already reads as no
    // longer having this animation. One marked completed is dropped without an interruption.
    Running r = std::move(*it);
    animations_.erase(it);
    if (!r.completed) AnimationEngine::shared().interrupted(r.animation);
}

void Layer::removeAllAnimations() {
    std::vector<Running> old;
    // The list is emptied first, so the loop runs over a private vector, and an animation added
    // meanwhile goes into the new list and survives.
    old.swap(animations_);
    for (auto& r : old) {
        if (!r.completed) AnimationEngine::shared().interrupted(r.animation);
    }
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
    for (const auto& r : animations_) {
        if (r.key == key) return r.animation;
    }
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& r : animations_) keys.push_back(r.key);
    return keys;
}

// Throws std::bad_weak_ptr when nothing animates and no shared_ptr owns the layer. clone() is
// virtual, so a shape or gradient keeps its type and its own values.
std::shared_ptr<const Layer> Layer::presentation() const {
    if (animations_.empty()) return shared_from_this();
    std::shared_ptr<Layer> copy = clone();
    TimePoint now = Clock::nowTime();
    // The animations work on one copy in the order they were added, all against the same clock
    // reading, so they stay in step. Each gets the time since its own start.
    for (const auto& r : animations_) r.animation->apply(*copy, *this, now - r.begin);
    return copy;
}

namespace {

// Splits "transform.scale.x" style paths.
bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

std::optional<double> transformPart(const AffineTransform& t, const std::string& path) {
    AffineTransform::Parts p = t.decompose();
    // One number has to stand for both axes, so this is their mean: scales 2 and 4 read as 3.
    // Writing that back through setTransformPart makes both 3.
    if (path == "transform.scale") return (p.scaleX + p.scaleY) / 2;
    if (path == "transform.scale.x") return p.scaleX;
    if (path == "transform.scale.y") return p.scaleY;
    if (path == "transform.rotation" || path == "transform.rotation.z") return p.rotation;
    if (path == "transform.translation.x") return p.translateX;
    if (path == "transform.translation.y") return p.translateY;
    return std::nullopt;
}

// Takes the transform apart, replaces the named part and puts it together again, so the other
// parts carry over. An unknown path or a wrong value type returns false before the transform is
// written.
bool setTransformPart(AffineTransform& t, const std::string& path, const AnimValue& v) {
    AffineTransform::Parts p = t.decompose();
    if (path == "transform.translation") {
        // Translation is accepted as a Size, the form valueForKeyPath returns, or as a Point.
        if (auto* s = std::get_if<Size>(&v)) {
            p.translateX = s->width, p.translateY = s->height;
        } else if (auto* q = std::get_if<Point>(&v)) {
            p.translateX = q->x, p.translateY = q->y;
        } else {
            return false;
        }
        t = AffineTransform::compose(p);
        return true;
    }
    const double* d = std::get_if<double>(&v);
    if (!d) return false;
    if (path == "transform.scale") {
        p.scaleX = *d, p.scaleY = *d;
    } else if (path == "transform.scale.x") {
        p.scaleX = *d;
    } else if (path == "transform.scale.y") {
        p.scaleY = *d;
    } else if (path == "transform.rotation" || path == "transform.rotation.z") {
        p.rotation = *d;
    } else if (path == "transform.translation.x") {
        p.translateX = *d;
    } else if (path == "transform.translation.y") {
        p.translateY = *d;
    } else {
        return false;
    }
    t = AffineTransform::compose(p);
    return true;
}

}  // namespace

std::optional<AnimValue> Layer::valueForKeyPath(const std::string& path) const {
    if (path == "position") return position_;
    if (path == "position.x") return position_.x;
    if (path == "position.y") return position_.y;
    if (path == "bounds") return bounds_;
    if (path == "bounds.size") return bounds_.size;
    if (path == "bounds.size.width") return bounds_.size.width;
    if (path == "bounds.size.height") return bounds_.size.height;
    if (path == "bounds.origin") return bounds_.origin;
    if (path == "anchorPoint") return anchorPoint_;
    if (path == "opacity") return opacity_;
    if (path == "cornerRadius") return cornerRadius_;
    if (path == "borderWidth") return borderWidth_;
    if (path == "borderColor") return borderColor_;
    if (path == "backgroundColor") return backgroundColor_.value_or(Color::clear());
    if (path == "shadowOpacity") return shadowOpacity_;
    if (path == "shadowRadius") return shadowRadius_;
    if (path == "shadowOffset") return shadowOffset_;
    if (path == "shadowColor") return shadowColor_;
    if (path == "transform") return transform_;
    if (path == "transform.translation") {
        return Size{transform_.tx, transform_.ty};
    }
    if (startsWith(path, "transform.")) {
        if (auto v = transformPart(transform_, path)) return *v;
    }
    return std::nullopt;
}

// A path counts only together with its value type: "position" with a number falls through all
// branches and returns false, changing nothing. Fields are written directly, since going through
// the setters would report the change to the engine and could start another animation.
bool Layer::setValueForKeyPath(const std::string& path, const AnimValue& v) {
    auto num = std::get_if<double>(&v);
    auto pt = std::get_if<Point>(&v);
    auto sz = std::get_if<Size>(&v);
    auto rc = std::get_if<Rect>(&v);
    auto col = std::get_if<Color>(&v);
    if (path == "position" && pt) {
        position_ = *pt;
    } else if (path == "position.x" && num) {
        position_.x = *num;
    } else if (path == "position.y" && num) {
        position_.y = *num;
    } else if (path == "bounds" && rc) {
        bounds_ = *rc;
    } else if (path == "bounds.size" && sz) {
        bounds_.size = *sz;
    } else if (path == "bounds.size.width" && num) {
        bounds_.size.width = *num;
    } else if (path == "bounds.size.height" && num) {
        bounds_.size.height = *num;
    } else if (path == "bounds.origin" && pt) {
        bounds_.origin = *pt;
    } else if (path == "anchorPoint" && pt) {
        anchorPoint_ = *pt;
    } else if (path == "opacity" && num) {
        opacity_ = *num;
    } else if (path == "cornerRadius" && num) {
        cornerRadius_ = *num;
    } else if (path == "borderWidth" && num) {
        borderWidth_ = *num;
    } else if (path == "borderColor" && col) {
        borderColor_ = *col;
    } else if (path == "backgroundColor" && col) {
        // Writing clear leaves the optional set to clear, which differs from the unset state
        // although both read the same by key path.
        backgroundColor_ = *col;
    } else if (path == "shadowOpacity" && num) {
        shadowOpacity_ = *num;
    } else if (path == "shadowRadius" && num) {
        shadowRadius_ = *num;
    } else if (path == "shadowOffset" && sz) {
        shadowOffset_ = *sz;
    } else if (path == "shadowColor" && col) {
        shadowColor_ = *col;
    } else if (path == "transform" && std::holds_alternative<AffineTransform>(v)) {
        transform_ = std::get<AffineTransform>(v);
    } else if (startsWith(path, "transform.")) {
        return setTransformPart(transform_, path, v);
    } else {
        return false;
    }
    return true;
}

// --- ShapeLayer

std::shared_ptr<Layer> ShapeLayer::clone() const {
    return std::shared_ptr<Layer>(new ShapeLayer(*this));
}

// The value is stored as given; drawInContext limits it to 0..1.
void ShapeLayer::setStrokeEnd(double v) {
    if (v == strokeEnd) return;
    willChange("strokeEnd", strokeEnd, v);
    strokeEnd = v;
}

void ShapeLayer::setStrokeStart(double v) {
    if (v == strokeStart) return;
    willChange("strokeStart", strokeStart, v);
    strokeStart = v;
}

void ShapeLayer::setFillColor(std::optional<Color> c) {
    if (c == fillColor) return;
    willChange("fillColor", fillColor.value_or(Color::clear()), c.value_or(Color::clear()));
    fillColor = std::move(c);
}

void ShapeLayer::setStrokeColor(std::optional<Color> c) {
    if (c == strokeColor) return;
    willChange("strokeColor", strokeColor.value_or(Color::clear()), c.value_or(Color::clear()));
    strokeColor = std::move(c);
}

// The width lives in the path, so assigning a new path replaces it as well.
void ShapeLayer::setLineWidth(double w) {
    if (w == path.lineWidth) return;
    willChange("lineWidth", path.lineWidth, w);
    path.lineWidth = w;
}

// The parameter is called p because path is the member. Names not handled here go on to Layer, so
// position or opacity work on shapes too.
std::optional<AnimValue> ShapeLayer::valueForKeyPath(const std::string& p) const {
    if (p == "strokeEnd") return strokeEnd;
    if (p == "strokeStart") return strokeStart;
    if (p == "lineWidth") return path.lineWidth;
    if (p == "fillColor") return fillColor.value_or(Color::clear());
    if (p == "strokeColor") return strokeColor.value_or(Color::clear());
    return Layer::valueForKeyPath(p);
}

bool ShapeLayer::setValueForKeyPath(const std::string& p, const AnimValue& v) {
    auto num = std::get_if<double>(&v);
    auto col = std::get_if<Color>(&v);
    if (p == "strokeEnd" && num) {
        strokeEnd = *num;
    } else if (p == "strokeStart" && num) {
        strokeStart = *num;
    } else if (p == "lineWidth" && num) {
        path.lineWidth = *num;
    } else if (p == "fillColor" && col) {
        fillColor = *col;
    } else if (p == "strokeColor" && col) {
        strokeColor = *col;
    } else {
        return Layer::setValueForKeyPath(p, v);
    }
    return true;
}

// Fills first, so that the stroke lies over the edge of the fill. An unset or clear colour skips
// its step.
void ShapeLayer::drawInContext(cairo_t* cr) const {
    if (path.isEmpty()) return;
    if (fillColor && !fillColor->isClear()) path.fill(cr, *fillColor);
    if (strokeColor && !strokeColor->isClear() && path.lineWidth > 0) {
        double s = std::clamp(strokeStart, 0.0, 1.0), e = std::clamp(strokeEnd, 0.0, 1.0);
        if (e <= s) return;
        // The whole length needs no measuring, and it keeps the path's own dashes, which the
        // partial stroke below replaces.
        if (s <= 0 && e >= 1) {
            path.stroke(cr, *strokeColor);
            return;
        }
        // Stroke only part of the length: dash once over the wanted share.
        cairo_save(cr);
        path.addTo(cr);
        // Flattening turns curves into line segments, so the length is a plain sum of distances.
        // The copy belongs to the caller and must be destroyed.
        cairo_path_t* flat = cairo_copy_path_flat(cr);
        double length = 0;
        double lx = 0, ly = 0, mx = 0, my = 0;
        // An element's header length counts the header itself, so its first point is at d[1].
        for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
            cairo_path_data_t* d = &flat->data[i];
            if (d->header.type == CAIRO_PATH_MOVE_TO) {
                lx = mx = d[1].point.x, ly = my = d[1].point.y;
            } else if (d->header.type == CAIRO_PATH_LINE_TO) {
                length += std::hypot(d[1].point.x - lx, d[1].point.y - ly);
                lx = d[1].point.x, ly = d[1].point.y;
            } else if (d->header.type == CAIRO_PATH_CLOSE_PATH) {
                // Closing draws a line back to the start of the subpath. A square of side 10 has
                // three lines, 30, and this adds the last 10.
                length += std::hypot(mx - lx, my - ly);
                lx = mx, ly = my;
            }
        }
        cairo_path_destroy(flat);
        path.applyStroke(cr);
        // The gap is longer than the whole path, so the dash cannot come round a second time. The
        // extra 1 matters for a path of length 0, because cairo rejects a pattern of zeros only.
        double dash[2] = {length * (e - s), length * 2 + 1};
        // Starts inside the gap, with length * s of it left. For length 100 and share 0.25 to 0.75
        // the dash is 50, the gap 201 and the offset 226: 25 of gap remain, then 50 are drawn, up
        // to 75. This must follow applyStroke to override any dash set there.
        cairo_set_dash(cr, dash, 2, dash[0] + dash[1] - length * s);
        draw::setSource(cr, *strokeColor);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// --- GradientLayer

std::shared_ptr<Layer> GradientLayer::clone() const {
    return std::shared_ptr<Layer>(new GradientLayer(*this));
}

void GradientLayer::drawInContext(cairo_t* cr) const {
    if (colors.empty()) return;
    Rect b = bounds();
    std::vector<draw::GradientStop> stops;
    for (size_t i = 0; i < colors.size(); ++i) {
        // Colours beyond the given locations fall back to even spacing by their own index: three
        // colours give 0, 0.5 and 1. A single colour sits at 0, which avoids dividing by zero.
        double at = i < locations.size() ? locations[i]
                    : colors.size() > 1  ? static_cast<double>(i) / static_cast<double>(colors.size() - 1)
                                         : 0;
        stops.push_back({at, colors[i]});
    }
    // Unit coordinates become bounds coordinates: with bounds 200 by 100 at (0, 0), the default
    // start (0.5, 0) is (100, 0).
    Point s{b.x() + startPoint.x * b.width(), b.y() + startPoint.y * b.height()};
    Point e{b.x() + endPoint.x * b.width(), b.y() + endPoint.y * b.height()};
    // A cairo clip can only shrink, so the save and restore pair is needed to lift it again.
    cairo_save(cr);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    cairo_clip(cr);
    if (radial) {
        // Both circles share the start point as centre; the end point only sets the outer radius
        // by its distance.
        draw::radialGradient(cr, s, 0, s, std::hypot(e.x - s.x, e.y - s.y), stops);
    } else {
        draw::linearGradient(cr, s, e, stops);
    }
    cairo_restore(cr);
}

}  // namespace platform::ui
