#pragma once
// Views: a rectangle of the screen with its own drawing, subviews, layout,
// touches and gestures. Views are shared objects (std::shared_ptr); a view
// holds its subviews. The link back to the superview is a plain pointer that
// the superview clears when it lets the view go, so a view may add subviews
// in its own constructor.
//
// Subclasses override what they need: drawRect, layoutSubviews,
// sizeThatFits, hitTest/pointInside, the touch methods, and the move hooks.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/WeakBlocks.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"

struct _cairo;
typedef struct _cairo cairo_t;

namespace platform::ui {

class GestureRecognizer;
class Window;

// How a view follows its superview's size changes (may be combined).
enum Autoresizing : unsigned {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1,
    FlexibleWidth = 2,
    FlexibleRightMargin = 4,
    FlexibleTopMargin = 8,
    FlexibleHeight = 16,
    FlexibleBottomMargin = 32,
};

// Options of view animation blocks.
enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };
struct AnimationOptions {
    AnimationCurve curve = AnimationCurve::EaseInOut;
    bool repeat = false;  // endless
    bool autoreverse = false;
    bool beginFromCurrentState = false;
    bool allowUserInteraction = false;
};

class View : public Responder {
public:
    View();
    explicit View(const Rect& frame);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // std::make_shared under a shorter name: View::make<Label>(frame).
    template <class T = View, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
    // This view as a shared pointer (null while it is being constructed).
    std::shared_ptr<View> sharedView() { return std::static_pointer_cast<View>(weak_from_this().lock()); }

    // Geometry (through the layer).
    Rect frame() const { return layer_->frame(); }
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return layer_->bounds(); }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return layer_->position(); }
    void setCenter(Point center) { layer_->setPosition(center); }
    AffineTransform transform() const { return layer_->transform(); }
    void setTransform(const AffineTransform& t) { layer_->setTransform(t); }
    Layer& layer() const { return *layer_; }
    std::shared_ptr<Layer> layerPtr() const { return layer_; }

    // Look.
    std::optional<Color> backgroundColor() const { return layer_->backgroundColor(); }
    virtual void setBackgroundColor(std::optional<Color> color);
    double alpha() const { return layer_->opacity(); }
    void setAlpha(double a) { layer_->setOpacity(a); }
    bool isHidden() const { return layer_->isHidden(); }
    virtual void setHidden(bool hidden);
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
    ContentMode contentMode() const { return contentMode_; }
    virtual void setContentMode(ContentMode mode) { contentMode_ = mode; }
    // Tint of templated images and system controls; inherited from the
    // superview when not set (system blue at the top).
    Color tintColor() const;
    virtual void setTintColor(std::optional<Color> color);

    // Identity.
    int64_t tag() const { return tag_; }
    void setTag(int64_t tag) { tag_ = tag; }
    // This view or the first descendant (depth first, in order) with the tag.
    std::shared_ptr<View> viewWithTag(int64_t tag);
    std::string accessibilityIdentifier;
    std::string accessibilityLabel;

    // Input.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }

    // The tree.
    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    virtual void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviews(size_t index1, size_t index2);
    bool isDescendantOf(const View* view) const;
    // The window this view is in, if any.
    Window* window() const;

    // Hooks around moves in the tree.
    virtual void willMoveToSuperview(View* /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* /*newWindow*/) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* /*subview*/) {}
    virtual void willRemoveSubview(View* /*subview*/) {}

    // Layout. setNeedsLayout asks for layoutSubviews before the next render
    // or hit test; layoutIfNeeded runs it now for this view and its subviews.
    void setNeedsLayout() { needsLayout_ = true; }
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    // The size the view wants for the given size; the current size by default.
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

    // Drawing: called with the context in this view's bounds coordinates and
    // clipped to the bounds.
    virtual void drawRect(cairo_t* cr, const Rect& rect);
    void setNeedsDisplay() { layer_->setNeedsDisplay(); }

    // Hit testing, in this view's coordinates.
    virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
    virtual bool pointInside(Point point, const Event* event) const;
    // True for views that take single taps themselves (enabled controls), so
    // tap recognizers of the views around them leave those taps alone.
    virtual bool blocksAncestorTaps() const { return false; }

    // Coordinates between views (nullptr: the window, or the screen for a window).
    Point convertPoint(Point point, const View* to) const;
    Point convertPointFrom(Point point, const View* from) const;
    Rect convertRect(const Rect& rect, const View* to) const;
    Rect convertRectFrom(const Rect& rect, const View* from) const;

    // Gestures.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // Values that other code associates with this view, by key.
    void setSlot(const std::string& key, std::any value);
    const std::any* slot(const std::string& key) const;
    template <class T>
    const T* slotAs(const std::string& key) const {
        const std::any* v = slot(key);
        return v ? std::any_cast<T>(v) : nullptr;
    }
    void removeSlot(const std::string& key);

    // Makes this view or a descendant stop being first responder. With
    // `force`, even one that would rather not. Returns whether none is left.
    bool endEditing(bool force);

    // Screens that own this view answer for it in the responder chain.
    void setOwningResponder(std::weak_ptr<Responder> responder) { owner_ = std::move(responder); }
    Responder* nextResponder() const override;

    // Animation blocks: changes made to animatable values inside `changes`
    // animate from the old to the new values.
    static void animate(Duration duration, const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = {});
    static void animate(Duration duration, Duration delay, AnimationOptions options,
                        const std::function<void()>& changes, std::function<void(bool finished)> completion = {});
    // Spring: dampingRatio 1 comes to rest without overshoot; velocity in
    // units of the whole distance per second.
    static void animateWithSpring(Duration duration, Duration delay, double dampingRatio, double velocity,
                                  AnimationOptions options, const std::function<void()>& changes,
                                  std::function<void(bool finished)> completion = {});
    // Key frames: inside `frames`, call addKeyframe for each step.
    static void animateKeyframes(Duration duration, Duration delay, AnimationOptions options,
                                 const std::function<void()>& frames,
                                 std::function<void(bool finished)> completion = {});
    // relativeStart and relativeDuration are shares (0..1) of the whole.
    static void addKeyframe(double relativeStart, double relativeDuration, const std::function<void()>& changes);
    static void performWithoutAnimation(const std::function<void()>& changes);
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();

protected:
    // For subclasses that draw through a layer of their own kind.
    View(const Rect& frame, std::shared_ptr<Layer> layer);

    // ---- Blocks that may outlive the view -------------------------------------------------
    // As on screens: a method of the view, or a block, holding the view
    // weakly, so a request's answer, a timer or an alert's action does
    // nothing once the view is gone:
    //   timer = Timer::scheduled(1s, weakly(&CountdownView::tick));
    //   Module::request(params, whileShown([this](const Reply& r) { show(r); }), ...);
    // A view is shared only once it is made: in a constructor (a cell's
    // hooks run there) these blocks would never run; make them in hooks that
    // run after creation (BaseView::create) or later.
    template <class X, class R, class... A>
    auto weakly(R (X::*method)(A...)) {
        return weak::method(std::weak_ptr<X>(std::dynamic_pointer_cast<X>(sharedView())), method);
    }
    template <class X, class R, class... A>
    auto weakly(R (X::*method)(A...) const) {
        return weak::method(std::weak_ptr<X>(std::dynamic_pointer_cast<X>(sharedView())), method);
    }
    template <class F>
    auto whileShown(F block) {
        return weak::block(weak_from_this(), std::move(block));
    }
    Window* responderWindow() const override { return window(); }

private:
    friend class Window;
    void init(const Rect& frame);
    void setSuperview(View* superview);
    void moveToWindow(Window* newWindow, bool before);
    void resizeSubviews(Size oldSize);
    void attachSubview(const std::shared_ptr<View>& view, size_t index);

    std::shared_ptr<Layer> layer_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::map<std::string, std::any> slots_;
    std::weak_ptr<Responder> owner_;
    std::optional<Color> tintColor_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    int64_t tag_ = 0;
    unsigned autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool needsLayout_ = true;
    bool inLayout_ = false;
};

}  // namespace platform::ui
