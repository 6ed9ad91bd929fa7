#pragma once
// Layers: the drawn tree under the views. Every view has one layer; a view's
// subviews' layers are sublayers of its layer, and code may add layers of its
// own (shapes, text, gradients) in between. A layer draws, in order: its
// shadow, its background (with its corner radius), its content (the view's
// drawRect or an image), its sublayers (clipped when masksToBounds), and
// finally its border.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"

struct _cairo;
typedef struct _cairo cairo_t;

namespace platform::ui {

class Image;
class View;

class Layer : public std::enable_shared_from_this<Layer> {
public:
    Layer();
    virtual ~Layer();
    static std::shared_ptr<Layer> make() { return std::make_shared<Layer>(); }

    // Geometry. `position` is where the anchor point (relative to the bounds,
    // 0.5/0.5 = centre) sits in the superlayer.
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& r);
    Point position() const { return position_; }
    void setPosition(Point p);
    Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Point p);
    AffineTransform transform() const { return transform_; }
    void setTransform(const AffineTransform& t);
    // The box of the transformed bounds in the superlayer.
    Rect frame() const;
    void setFrame(const Rect& r);

    double opacity() const { return opacity_; }
    void setOpacity(double v);
    bool isHidden() const { return hidden_; }
    void setHidden(bool h) { hidden_ = h; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool m) { masksToBounds_ = m; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(const Color& c);
    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> c);

    Color shadowColor() const { return shadowColor_; }
    void setShadowColor(const Color& c) { shadowColor_ = c; }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double v);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) { shadowOffset_ = s; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double r) { shadowRadius_ = r; }
    const std::optional<Path>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<Path> p) { shadowPath_ = std::move(p); }

    // An image shown over the bounds, placed by `contentsGravity`.
    std::shared_ptr<Image> contents() const { return contents_; }
    void setContents(std::shared_ptr<Image> image) { contents_ = std::move(image); }
    ContentMode contentsGravity() const { return contentsGravity_; }
    void setContentsGravity(ContentMode m) { contentsGravity_ = m; }

    // Only where the mask layer is opaque does this layer show.
    std::shared_ptr<Layer> mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> m) { mask_ = std::move(m); }

    std::string name;

    // The tree.
    std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayer(const std::shared_ptr<Layer>& layer, size_t index);
    void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void removeFromSuperlayer();

    // The view whose layer this is, if any.
    View* view() const { return view_; }

    // Content drawing. By default the owning view's drawRect.
    virtual void drawInContext(cairo_t* cr) const;
    // Whether the content is cut at the bounds (shapes are not).
    virtual bool clipsContentToBounds() const { return true; }
    void setNeedsDisplay() { needsDisplay_ = true; }
    bool needsDisplay() const { return needsDisplay_; }

    // Maps points in this layer's bounds coordinates to its superlayer's.
    AffineTransform transformToSuperlayer() const;
    // Maps points in this layer to the root of its tree (for a window's
    // layer: to the screen).
    AffineTransform transformToRoot() const;
    Point convertPoint(Point p, const Layer* to) const;

    // Explicit animations, one per key (adding under a used key replaces the
    // running one, which completes with false). An empty key gets a fresh one.
    void addAnimation(std::shared_ptr<Animation> animation, const std::string& key);
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    std::shared_ptr<Animation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    bool hasAnimations() const { return !animations_.empty(); }

    // A copy of this layer's own values with the animations applied for the
    // current clock time (this layer itself when nothing animates). The copy
    // has no tree; draw its sublayers from the model.
    std::shared_ptr<const Layer> presentation() const;

    // Values by key path, for animations. Unknown paths give nullopt / false.
    virtual std::optional<AnimValue> valueForKeyPath(const std::string& path) const;
    // Sets the value without animating.
    virtual bool setValueForKeyPath(const std::string& path, const AnimValue& value);

protected:
    Layer(const Layer& other);  // copies the values, not the tree or animations
    Layer& operator=(const Layer&) = delete;
    virtual std::shared_ptr<Layer> clone() const;

    // Setters of animatable values call this first; inside an animation block
    // it turns the change into an animation.
    void willChange(const char* key, const AnimValue& from, const AnimValue& to);

private:
    friend class View;
    friend struct AnimationEngine;

    struct Running {
        std::string key;
        std::shared_ptr<Animation> animation;
        TimePoint begin;
        bool completed = false;
    };

    Rect bounds_;
    Point position_;
    Point anchorPoint_{0.5, 0.5};
    AffineTransform transform_;
    double opacity_ = 1;
    bool hidden_ = false;
    bool masksToBounds_ = false;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    std::optional<Color> backgroundColor_;
    Color shadowColor_ = Color::black();
    double shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    std::optional<Path> shadowPath_;
    std::shared_ptr<Image> contents_;
    ContentMode contentsGravity_ = ContentMode::ScaleToFill;
    std::shared_ptr<Layer> mask_;
    bool needsDisplay_ = false;

    View* view_ = nullptr;
    std::weak_ptr<Layer> superlayer_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::vector<Running> animations_;
};

// A layer that fills and strokes a path.
class ShapeLayer : public Layer {
public:
    ShapeLayer() = default;
    static std::shared_ptr<ShapeLayer> make() { return std::make_shared<ShapeLayer>(); }

    Path path;  // line width, dashes and fill rule come from the path
    std::optional<Color> fillColor = Color::black();
    std::optional<Color> strokeColor;
    // Share of the path's length that is stroked (0..1).
    double strokeStart = 0;
    double strokeEnd = 1;

    void setStrokeEnd(double v);
    void setStrokeStart(double v);
    void setFillColor(std::optional<Color> c);
    void setStrokeColor(std::optional<Color> c);
    void setLineWidth(double w);

    void drawInContext(cairo_t* cr) const override;
    bool clipsContentToBounds() const override { return false; }
    std::optional<AnimValue> valueForKeyPath(const std::string& path) const override;
    bool setValueForKeyPath(const std::string& path, const AnimValue& value) override;

protected:
    ShapeLayer(const ShapeLayer&) = default;
    std::shared_ptr<Layer> clone() const override;
};

// A layer that fills its bounds with a linear or radial gradient.
class GradientLayer : public Layer {
public:
    GradientLayer() = default;
    static std::shared_ptr<GradientLayer> make() { return std::make_shared<GradientLayer>(); }
    std::vector<Color> colors;
    std::vector<double> locations;  // empty: evenly spaced
    // In unit coordinates of the bounds.
    Point startPoint{0.5, 0};
    Point endPoint{0.5, 1};
    bool radial = false;
    void drawInContext(cairo_t* cr) const override;

protected:
    GradientLayer(const GradientLayer&) = default;
    std::shared_ptr<Layer> clone() const override;
};

}  // namespace platform::ui
