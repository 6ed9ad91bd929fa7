#pragma once
// Animations on the process clock. Each animation moves one property of a
// layer (named by a key path such as "opacity", "position.x" or
// "transform.scale") from a value to a value over a duration along a curve,
// then calls its completion. Rendering shows the value for the current clock
// time, so advancing a virtual clock settles an animation, and a render half
// way through shows the half-way state. Endless animations never complete;
// while the process clock is virtual they render at a fixed phase (their
// start), so screenshots are repeatable, and they never keep the run loop busy.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class Layer;

using AnimValue = std::variant<double, Point, Size, Rect, Color, AffineTransform>;

// Blend of two values of the same kind; t may leave 0..1 (springs overshoot).
// Transforms blend their translation, rotation and scale separately.
AnimValue interpolate(const AnimValue& from, const AnimValue& to, double t);
// a + b for the kinds where that means something (numbers, points, sizes).
AnimValue addValues(const AnimValue& a, const AnimValue& b);

// A cubic timing curve from (0,0) to (1,1) through two control points.
struct TimingFunction {
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
    static TimingFunction linear() { return {0, 0, 1, 1}; }
    static TimingFunction easeIn() { return {0.42, 0, 1, 1}; }
    static TimingFunction easeOut() { return {0, 0, 0.58, 1}; }
    static TimingFunction easeInEaseOut() { return {0.42, 0, 0.58, 1}; }
    static TimingFunction standard() { return {0.25, 0.1, 0.25, 1}; }
    double evaluate(double t) const;
};

class Animation {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    virtual ~Animation() = default;

    std::string keyPath;
    Duration duration{250};
    // Wait after being added before it starts.
    Duration delay{0};
    TimingFunction timing = TimingFunction::linear();
    // 0 or 1: once; kForever: endless.
    double repeatCount = 0;
    bool autoreverses = false;
    // Finished animations leave the layer unless this is false; with
    // fillsForwards as well, the end value then stays on screen.
    bool removedOnCompletion = true;
    bool fillsForwards = false;
    // Show the start value while waiting for the delay.
    bool fillsBackwards = false;
    // Called on the main run loop once it has ended: true when it ran to its
    // end, false when it was removed or replaced first. Never for endless ones.
    std::function<void(bool finished)> completion;

    bool isEndless() const { return repeatCount == kForever; }
    // Duration of all repeats (and reversals); meaningless for endless ones.
    Duration activeDuration() const;

    // Writes this animation's value for `elapsed` (time since it was added)
    // into `presentation`; `model` holds the layer's own values.
    virtual void apply(Layer& presentation, const Layer& model, Duration elapsed) const;

protected:
    // The value at progress `t` (after the curve) for a model value.
    virtual std::optional<AnimValue> valueAt(double t, const AnimValue& model) const = 0;
    // Maps time inside one cycle (seconds) to progress; the timing curve by default.
    virtual double progressAt(double seconds) const;
    // Progress for `elapsed`, or nullopt when the animation shows nothing then.
    std::optional<double> progressFor(Duration elapsed) const;
};

// From a value to a value (either may be left out: the model value stands
// in), or by an amount.
class BasicAnimation : public Animation {
public:
    BasicAnimation() = default;
    explicit BasicAnimation(std::string path) { keyPath = std::move(path); }
    std::optional<AnimValue> from, to, by;

protected:
    std::optional<AnimValue> valueAt(double t, const AnimValue& model) const override;
};

// A damped spring from `from` to `to`. Its duration is how long the spring
// takes to settle unless set otherwise.
class SpringAnimation : public BasicAnimation {
public:
    SpringAnimation() = default;
    explicit SpringAnimation(std::string path) : BasicAnimation(std::move(path)) {}
    double mass = 1;
    double stiffness = 100;
    double damping = 10;
    // In units of the whole distance per second.
    double initialVelocity = 0;
    Duration settlingDuration() const;
    // Sets the duration to the settling duration.
    void settle() { duration = settlingDuration(); }
    // Stiffness and damping for a damping ratio (1 = no overshoot) that comes to rest within `within`.
    void useDampingRatio(double ratio, Duration within);

protected:
    double progressAt(double seconds) const override;
};

// Through a list of values at relative times (0..1).
class KeyframeAnimation : public Animation {
public:
    KeyframeAnimation() = default;
    explicit KeyframeAnimation(std::string path) { keyPath = std::move(path); }
    std::vector<AnimValue> values;
    // Empty: evenly spaced.
    std::vector<double> keyTimes;
    // Hold each value until the next key time instead of blending.
    bool discrete = false;

protected:
    std::optional<AnimValue> valueAt(double t, const AnimValue& model) const override;
};

// Several animations that run together on one clock; each child's delay and
// duration count from the group's start.
class AnimationGroup : public Animation {
public:
    std::vector<std::shared_ptr<Animation>> animations;
    void apply(Layer& presentation, const Layer& model, Duration elapsed) const override;

protected:
    std::optional<AnimValue> valueAt(double, const AnimValue&) const override { return std::nullopt; }
};

// Global settings and the animation context of view animation blocks.
namespace animation {

// True when endless animations are drawn at their fixed phase (the process
// clock is virtual, or forced for screenshots).
bool endlessFrozen();
void setEndlessFrozen(std::optional<bool> forced);

// True while any layer has an animation that has not finished (endless ones
// included). The window uses it to keep redrawing.
bool anyRunning();
// True while a finite animation has not finished.
bool anyFinitePending();

// Runs completions of animations that ended by now. The run loop does this
// by itself through a timer; tests may call it directly.
void tick();

}  // namespace animation

}  // namespace platform::ui
