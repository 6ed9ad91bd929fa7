/*
 * Computes animated values over time and runs the animations that View's animation blocks create.
 * A block pushes a context, runs its changes at once and commits; each property change reported
 * meanwhile through propertyWillChange() becomes an animation on its layer, or a record that
 * commit() merges into key frames. The engine tracks layers with unfinished animations and keeps
 * one timer for the earliest finite end, where tick() marks what is done and calls completions.
 * Drawing takes the other path: apply() turns elapsed time into progress, progress into a value,
 * and writes it to the presentation layer. The context stack, timer and switches live in the one
 * shared engine.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {
// t is not limited to 0..1: a spring that overshoots passes more than 1 and the result then goes
// beyond b.
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
}  // namespace

AnimValue interpolate(const AnimValue& from, const AnimValue& to, double t) {
    // Values of different types cannot be blended, so the result switches from one to the other
    // halfway.
    if (from.index() != to.index()) return t < 0.5 ? from : to;
    return std::visit(
        [&](const auto& a) -> AnimValue {
            using T = std::decay_t<decltype(a)>;
            const T& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, double>) {
                return mix(a, b, t);
            } else if constexpr (std::is_same_v<T, Point>) {
                return Point{mix(a.x, b.x, t), mix(a.y, b.y, t)};
            } else if constexpr (std::is_same_v<T, Size>) {
                return Size{mix(a.width, b.width, t), mix(a.height, b.height, t)};
            } else if constexpr (std::is_same_v<T, Rect>) {
                return Rect{mix(a.x(), b.x(), t), mix(a.y(), b.y(), t), mix(a.width(), b.width(), t),
                            mix(a.height(), b.height(), t)};
            } else if constexpr (std::is_same_v<T, Color>) {
                return Color::interpolate(a, b, t);
            } else {
                // Transforms are blended by translation, rotation and scale, not entry by entry.
                // Averaging the matrices of 0 and 180 degrees would shrink the content to nothing
                // halfway. This last branch takes whatever type is left, so a new value type needs
                // a branch of its own.
                AffineTransform::Parts p = a.decompose(), q = b.decompose();
                double dr = q.rotation - p.rotation;
                AffineTransform::Parts r{mix(p.translateX, q.translateX, t), mix(p.translateY, q.translateY, t),
                                         p.rotation + dr * t, mix(p.scaleX, q.scaleX, t), mix(p.scaleY, q.scaleY, t)};
                return AffineTransform::compose(r);
            }
        },
        from);
}

AnimValue addValues(const AnimValue& a, const AnimValue& b) {
    // With mixed types there is no sum and a comes back unchanged. The same holds for rectangles
    // and colours, which have no case below.
    if (a.index() != b.index()) return a;
    if (auto x = std::get_if<double>(&a)) return *x + std::get<double>(b);
    if (auto x = std::get_if<Point>(&a)) return *x + std::get<Point>(b);
    if (auto x = std::get_if<Size>(&a)) {
        const Size& y = std::get<Size>(b);
        return Size{x->width + y.width, x->height + y.height};
    }
    if (auto x = std::get_if<AffineTransform>(&a)) return x->concat(std::get<AffineTransform>(b));
    return a;
}

// Maps a share of time to a share of progress along a cubic curve from (0, 0) to (1, 1). The curve
// gives both x and y from a parameter s, so s is first found for x = t and then put into y. For
// control points (0.42, 0) and (1, 1), t = 0.6575 leads to s = 0.5 and a result of 0.5.
double TimingFunction::evaluate(double t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Both control points lie on the diagonal, so x and y are equal all along the curve and no
    // solving is needed.
    if (x1 == y1 && x2 == y2) return t;
    // Solve x(s) = t for s by Newton, then bisection as a fallback.
    auto bez = [](double p1, double p2, double s) {
        double u = 1 - s;
        // The start point is 0 and adds nothing; the end point is 1 and gives the last term.
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    auto dbez = [](double p1, double p2, double s) {
        double u = 1 - s;
        return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
    };
    // For most curves x(s) is close to s, so t is a good first guess.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        double x = bez(x1, x2, s) - t;
        if (std::fabs(x) < 1e-7) return bez(y1, y2, s);
        double dx = dbez(x1, x2, s);
        // On a nearly flat stretch the Newton step would divide by almost zero and jump far away,
        // so bisection takes over.
        if (std::fabs(dx) < 1e-6) break;
        s -= x / dx;
    }
    // Halving the interval relies on x rising with s, which holds while x1 and x2 lie within 0..1.
    // Forty halvings are far more than the 1e-7 tolerance needs.
    double lo = 0, hi = 1;
    s = t;
    for (int i = 0; i < 40; ++i) {
        double x = bez(x1, x2, s);
        if (std::fabs(x - t) < 1e-7) break;
        if (x < t) {
            lo = s;
        } else {
            hi = s;
        }
        s = (lo + hi) / 2;
    }
    return bez(y1, y2, s);
}

// --- Animation

Duration Animation::activeDuration() const {
    // A count of zero or less means one play. A duration of 300 ms, 2.5 repeats and autoreverse
    // give 300 * 2.5 * 2 = 1500 ms.
    double repeats = repeatCount > 0 ? repeatCount : 1;
    // An endless animation reports a single cycle, so the product stays finite. Callers that look
    // for an end test isEndless() themselves.
    if (isEndless()) repeats = 1;
    double total = static_cast<double>(duration.count()) * repeats * (autoreverses ? 2 : 1);
    return Duration(static_cast<Duration::rep>(std::llround(total)));
}

double Animation::progressAt(double seconds) const {
    double d = static_cast<double>(duration.count()) / 1000.0;
    // A zero duration counts as finished, which also avoids a division by zero.
    return timing.evaluate(d > 0 ? seconds / d : 1);
}

// Gives the progress to show at a moment, or nothing when the animation should not affect the
// layer: before its start without backwards fill, or after its end without forwards fill.
std::optional<double> Animation::progressFor(Duration elapsed) const {
    double s = inSeconds(elapsed - delay);
    // The tiny lower limit keeps the division into cycles below defined for a zero duration.
    double d = std::max(inSeconds(duration), 1e-6);
    if (s < 0) {
        if (!fillsBackwards) return std::nullopt;
        return progressAt(0);
    }
    if (isEndless()) {
        // A frozen endless animation stays at the start of its first cycle, so it draws the same
        // picture at every moment.
        if (animation::endlessFrozen()) s = 0;
    } else if (s >= inSeconds(activeDuration())) {
        if (removedOnCompletion || !fillsForwards) return std::nullopt;
        // An autoreversing animation ends where it began, so the held value is the start and not
        // the end.
        return autoreverses ? progressAt(0) : progressAt(d);
    }
    double cycles = std::floor(s / d);
    double inCycle = s - cycles * d;
    // Odd cycles run backwards. With a duration of 1 s and s = 1.25 the cycle is 1 and inCycle is
    // 0.25, which becomes 0.75.
    if (autoreverses && static_cast<long long>(cycles) % 2 == 1) inCycle = d - inCycle;
    return progressAt(inCycle);
}

void Animation::apply(Layer& presentation, const Layer&, Duration elapsed) const {
    std::optional<double> t = progressFor(elapsed);
    if (!t) return;
    // Reads the presentation layer, not the model, so an animation builds on what those applied
    // before it have already written there.
    std::optional<AnimValue> current = presentation.valueForKeyPath(keyPath);
    if (!current) return;
    if (std::optional<AnimValue> v = valueAt(*t, *current)) presentation.setValueForKeyPath(keyPath, *v);
}

std::optional<AnimValue> BasicAnimation::valueAt(double t, const AnimValue& model) const {
    // Whatever end is not given comes from the current value. With a current value of 30, from =
    // 10 alone runs 10 to 30; from = 10 with by = 5 runs 10 to 15; to = 50 alone runs 30 to 50.
    AnimValue a = from.value_or(model);
    AnimValue b = model;
    if (to) {
        b = *to;
    } else if (by) {
        b = addValues(a, *by);
    }
    if (!from && !to && by) a = model, b = addValues(model, *by);
    return interpolate(a, b, t);
}

// --- SpringAnimation

namespace {
// Remaining share of the distance at time t for a spring released at 1 and
// heading to 0 with initial speed v0 towards 0.
double springRemaining(double m, double k, double c, double v0, double t) {
    double w0 = std::sqrt(k / m);
    // The damping ratio picks the formula: below 1 the spring swings past the target, at 1 it
    // returns as fast as it can without swinging, above 1 it creeps. For m = 1, k = 100, c = 10,
    // w0 is 10 and zeta is 0.5.
    double zeta = c / (2 * std::sqrt(k * m));
    if (zeta < 1) {
        double wd = w0 * std::sqrt(1 - zeta * zeta);
        return std::exp(-zeta * w0 * t) * (std::cos(wd * t) + (zeta * w0 - v0) / wd * std::sin(wd * t));
    }
    // Needs its own case, because wd above and the root below would both be zero and end up as
    // divisors.
    if (zeta == 1) return std::exp(-w0 * t) * (1 + (w0 - v0) * t);
    double root = std::sqrt(zeta * zeta - 1);
    double r1 = -w0 * (zeta - root), r2 = -w0 * (zeta + root);
    // b splits the motion between the two decay rates so that the distance starts at 1 and its
    // slope at -v0.
    double b = (-v0 - r1) / (r2 - r1);
    return (1 - b) * std::exp(r1 * t) + b * std::exp(r2 * t);
}
}  // namespace

double SpringAnimation::progressAt(double s) const {
    // Without mass or stiffness there is no spring motion, so the animation shows its end value.
    // Otherwise progress depends on real seconds, and the timing curve plays no part.
    if (mass <= 0 || stiffness <= 0) return 1;
    return 1 - springRemaining(mass, stiffness, std::max(damping, 0.0), initialVelocity, s);
}

Duration SpringAnimation::settlingDuration() const {
    if (mass <= 0 || stiffness <= 0) return Duration(0);
    double last = 0;
    // Samples every 10 ms and remembers the last moment more than 0.001 away from the target. It
    // cannot stop at the first small value, because a swinging spring passes through zero many
    // times. The search ends at 30 s, which also limits springs without damping.
    for (double t = 0; t < 30; t += 0.01) {
        if (std::fabs(springRemaining(mass, stiffness, std::max(damping, 0.0), initialVelocity, t)) > 0.001) last = t;
    }
    return Duration(static_cast<Duration::rep>(std::ceil((last + 0.01) * 1000)));
}

// Chooses stiffness and damping so that the motion has shrunk to a thousandth after the given
// time. For a ratio of 0.5 within 1 s, w0 is 6.908 / 0.5 = 13.8, stiffness about 191 and damping
// about 13.8.
void SpringAnimation::useDampingRatio(double ratio, Duration within) {
    // The lower limits on ratio and time keep the divisions below finite.
    double zeta = std::max(ratio, 0.01);
    double T = std::max(inSeconds(within), 0.01);
    double w0 =
        zeta <= 1 ? std::log(1000.0) / (zeta * T) : std::log(1000.0) / (T * (zeta - std::sqrt(zeta * zeta - 1)));
    mass = 1;
    stiffness = w0 * w0;
    damping = 2 * zeta * w0;
    duration = within;
}

// --- KeyframeAnimation

std::optional<AnimValue> KeyframeAnimation::valueAt(double t, const AnimValue&) const {
    // An empty list yields no value and the layer is left alone. A single value is returned here,
    // because the even spacing below divides by n - 1.
    if (values.empty()) return std::nullopt;
    if (values.size() == 1) return values.front();
    size_t n = values.size();
    auto timeOf = [&](size_t i) {
        // Frames without a key time are spaced evenly: three values get 0, 0.5 and 1, so t = 0.75
        // is halfway between the second and the third.
        return i < keyTimes.size() ? keyTimes[i] : static_cast<double>(i) / static_cast<double>(n - 1);
    };
    if (t <= timeOf(0)) return values.front();
    for (size_t i = 0; i + 1 < n; ++i) {
        double t0 = timeOf(i), t1 = timeOf(i + 1);
        // The last segment takes everything that is left, including t beyond its end.
        if (t < t1 || i + 2 == n) {
            // Discrete frames hold their value until the next key time and then jump.
            if (discrete) return t >= t1 ? values[i + 1] : values[i];
            // Two frames at the same time make a segment of no length, which goes straight to its
            // second value.
            double local = t1 > t0 ? std::clamp((t - t0) / (t1 - t0), 0.0, 1.0) : 1.0;
            return interpolate(values[i], values[i + 1], local);
        }
    }
    return values.back();
}

// --- AnimationGroup

void AnimationGroup::apply(Layer& presentation, const Layer& model, Duration elapsed) const {
    std::optional<double> t = progressFor(elapsed);
    // The group's progress serves as a gate: when the group has nothing to show, none of its
    // children are applied.
    if (!t) return;
    // Time inside the current cycle of the group.
    Duration local = elapsed - delay;
    if (local < Duration(0)) local = Duration(0);
    if (isEndless() && animation::endlessFrozen()) local = Duration(0);
    if (duration.count() > 0) local = Duration(local.count() % duration.count());
    // At the exact end the remainder above is 0, which would throw the children back to their
    // start. For 1000 ms after 1000 ms they get 1000 instead.
    if (!isEndless() && elapsed - delay >= activeDuration()) local = duration;
    for (const auto& a : animations) {
        if (a) a->apply(presentation, model, local);
    }
}

// --- Engine

AnimationEngine& AnimationEngine::shared() {
    // The reset callback is registered once, on first use. The engine is static, so the reference
    // the callback captures stays valid.
    static AnimationEngine engine;
    if (!engine.registered) {
        engine.registered = true;
        SharedInstances::registerReset([] { engine.reset(); });
    }
    return engine;
}

void AnimationEngine::reset() {
    timer.cancel();
    timerAt.reset();
    layers.clear();
    contexts.clear();
    disabledDepth = 0;
    enabled = true;
    frozen.reset();
}

std::string AnimationEngine::freshKey() {
    // The counter is raised before use and reset() leaves it alone, so keys are not handed out
    // twice.
    return "animation-" + std::to_string(++keyCounter);
}

void AnimationEngine::Group::done(bool ok) {
    // One interrupted animation is enough to make the whole block report false.
    finished = finished && ok;
    // The count may reach zero while the block is still adding animations, so the group must be
    // closed as well.
    if (--pending == 0 && closed && completion) {
        // Moved out before the call, so it can run just once even if it leads back into this
        // group.
        auto c = std::move(completion);
        completion = nullptr;
        c(finished);
    }
}

// An animation made by a block takes the block's timing and reports to its completion.
void AnimationEngine::joinBlock(Animation& anim, const Context& c) {
    anim.delay = c.delay;
    anim.repeatCount = c.repeatCount;
    anim.autoreverses = c.autoreverses;
    // During the delay the starting value is shown; otherwise the layer would show its new value
    // first and jump back when the animation starts.
    anim.fillsBackwards = true;
    // An endless animation has no end to wait for, so it is not counted in the group.
    if (anim.isEndless()) return;
    auto group = c.group;
    ++group->pending;
    anim.completion = [group](bool ok) { group->done(ok); };
}

void AnimationEngine::begin(Context context, std::function<void(bool)> completion) {
    context.group = std::make_shared<Group>();
    context.group->completion = std::move(completion);
    // Contexts form a stack, so a block started inside another one uses its own timing until it
    // commits.
    contexts.push_back(std::move(context));
}

void AnimationEngine::commit() {
    if (contexts.empty()) return;
    // Taken off the stack first, so adding the animations below happens outside this block. The
    // pointers into c.records stay valid because no record is added after this.
    Context c = std::move(contexts.back());
    contexts.pop_back();
    if (c.keyframes) {
        // One key-frame animation per layer and value.
        std::vector<std::pair<std::weak_ptr<Layer>, std::string>> order;
        // The map is sorted by address, which differs from run to run, so the separate order list
        // keeps the sequence in which the values were first changed.
        std::map<std::pair<Layer*, std::string>, std::vector<KeyframeRecord*>> byKey;
        for (auto& r : c.records) {
            auto layer = r.layer.lock();
            if (!layer) continue;
            auto k = std::make_pair(layer.get(), r.key);
            if (!byKey.count(k)) order.emplace_back(r.layer, r.key);
            byKey[k].push_back(&r);
        }
        for (auto& [weak, key] : order) {
            auto layer = weak.lock();
            if (!layer) continue;
            auto& recs = byKey[{layer.get(), key}];
            // The stable sort keeps records with the same start in the order they were made.
            std::stable_sort(recs.begin(), recs.end(),
                             [](const KeyframeRecord* a, const KeyframeRecord* b) { return a->start < b->start; });
            auto anim = std::make_shared<KeyframeAnimation>(key);
            AnimValue current = recs.front()->from;
            anim->values.push_back(current);
            anim->keyTimes.push_back(0);
            for (auto* r : recs) {
                double s = std::clamp(r->start, 0.0, 1.0), e = std::clamp(r->start + r->length, s, 1.0);
                // Holds the previous value until this record starts. A record with start 0.5 and
                // length 0.25 gives key times 0, 0.5, 0.75 and 1: wait, change, then hold to the
                // end.
                if (s > anim->keyTimes.back()) {
                    anim->values.push_back(current);
                    anim->keyTimes.push_back(s);
                }
                anim->values.push_back(r->to);
                anim->keyTimes.push_back(e);
                current = r->to;
            }
            if (anim->keyTimes.back() < 1) {
                anim->values.push_back(current);
                anim->keyTimes.push_back(1);
            }
            anim->duration = c.duration;
            anim->timing = c.timing;
            joinBlock(*anim, c);
            layer->addAnimation(anim, key);
        }
    }
    c.group->closed = true;
    // A block that animated nothing still completes, but from the run loop and not inside the call
    // that started it. An endless block is left out, since its animations are not counted and it
    // would seem finished at once.
    if (c.group->pending == 0 && c.group->completion && c.repeatCount != Animation::kForever) {
        auto group = c.group;
        RunLoop::main().perform([group] {
            if (group->completion) {
                auto done = std::move(group->completion);
                group->completion = nullptr;
                done(true);
            }
        });
    }
}

void AnimationEngine::propertyWillChange(Layer& layer, const char* key, const AnimValue& from, const AnimValue& to) {
    if (contexts.empty() || !enabled || disabledDepth > 0) return;
    Context& c = contexts.back();
    AnimValue start = from;
    // The model value may be far from what a running animation shows, and starting from it would
    // make the picture jump.
    if (layer.animationForKey(key)) {
        // Carry on from what is on screen now.
        if (auto v = layer.presentation()->valueForKeyPath(key)) start = *v;
    }
    if (c.keyframes) {
        // Key frames are just noted here; commit() can join them once all frames of the block are
        // known.
        c.records.push_back({layer.weak_from_this(), key, start, to, c.frameStart, c.frameLength});
        return;
    }
    std::shared_ptr<BasicAnimation> anim;
    if (c.springDamping) {
        auto spring = std::make_shared<SpringAnimation>(key);
        spring->useDampingRatio(*c.springDamping, c.duration);
        spring->initialVelocity = c.springVelocity;
        anim = spring;
    } else {
        anim = std::make_shared<BasicAnimation>(key);
        anim->duration = c.duration;
        anim->timing = c.timing;
    }
    anim->from = start;
    anim->to = to;
    if (layer.weak_from_this().expired()) return;  // a layer nobody shares cannot be followed
    joinBlock(*anim, c);
    // Added under the property's own key, which is how the next change of the same property finds
    // it above.
    layer.addAnimation(anim, key);
}

void AnimationEngine::track(Layer& layer) {
    auto weak = layer.weak_from_this();
    if (weak.expired()) return;
    // A layer is listed once. The timer is checked in any case, since a new animation may end
    // before the one it waits for.
    bool known = std::any_of(layers.begin(), layers.end(), [&](const auto& w) { return w.lock().get() == &layer; });
    if (!known) layers.push_back(weak);
    schedule();
}

void AnimationEngine::interrupted(const std::shared_ptr<Animation>& animation) {
    if (!animation || !animation->completion || animation->isEndless()) return;
    auto completion = animation->completion;
    // The callback is copied and run later from the run loop, so the code that interrupts the
    // animation is not re-entered.
    RunLoop::main().perform([completion] { completion(false); });
}

void AnimationEngine::schedule() {
    std::optional<TimePoint> earliest;
    for (const auto& w : layers) {
        auto layer = w.lock();
        if (!layer) continue;
        for (const auto& r : layer->animations_) {
            if (r.completed || r.animation->isEndless()) continue;
            // The same sum as in tick(). If the two differed, the timer could fire with nothing
            // yet due.
            TimePoint end = r.begin + r.animation->delay + r.animation->activeDuration();
            if (!earliest || end < *earliest) earliest = end;
        }
    }
    // With no finite animation left there is no timer, so endless ones alone do not wake the run
    // loop.
    if (!earliest) {
        timer.cancel();
        timerAt.reset();
        return;
    }
    // The pending timer already fits. With ends at 200 and 300 ms it waits for 200, and tick()
    // then sets it for 300.
    if (timerAt && *timerAt == *earliest && timer.pending()) return;
    timer.cancel();
    timerAt = earliest;
    Duration wait = std::max(Duration(0), *earliest - Clock::nowTime());
    timer = performAfterDelay(wait, [this] {
        timerAt.reset();
        tick();
    });
}

void AnimationEngine::tick() {
    TimePoint now = Clock::nowTime();
    // Callbacks are collected and run after the loops, because they may start or remove animations
    // and so change the lists being walked.
    std::vector<std::function<void(bool)>> done;
    std::vector<std::weak_ptr<Layer>> keep;
    for (const auto& w : layers) {
        auto layer = w.lock();
        if (!layer) continue;
        auto& list = layer->animations_;
        for (auto it = list.begin(); it != list.end();) {
            const Animation& a = *it->animation;
            if (!it->completed && !a.isEndless() && now >= it->begin + a.delay + a.activeDuration()) {
                it->completed = true;
                if (a.completion) done.push_back(a.completion);
                // An animation that stays after its end is kept in the list marked as completed,
                // so it can go on filling but reports once.
                if (a.removedOnCompletion) {
                    it = list.erase(it);
                    continue;
                }
            }
            ++it;
        }
        bool active = std::any_of(list.begin(), list.end(), [](const Layer::Running& r) { return !r.completed; });
        // A layer with nothing but completed animations is no longer tracked; track() adds it
        // again when needed.
        if (active) keep.push_back(w);
    }
    layers.swap(keep);
    schedule();
    for (auto& c : done) c(true);
}

bool AnimationEngine::anyRunning(bool finiteOnly) {
    for (const auto& w : layers) {
        auto layer = w.lock();
        if (!layer) continue;
        for (const auto& r : layer->animations_) {
            // With finiteOnly set, endless animations are ignored, so waiting for things to settle
            // can end while an indicator still spins.
            if (!r.completed && (!finiteOnly || !r.animation->isEndless())) return true;
        }
    }
    return false;
}

namespace animation {
bool endlessFrozen() {
    auto& e = AnimationEngine::shared();
    // A forced setting wins; without one, endless animations stand still on a virtual clock.
    return e.frozen.value_or(Clock::current()->isVirtual());
}
void setEndlessFrozen(std::optional<bool> forced) {
    AnimationEngine::shared().frozen = forced;
}
bool anyRunning() {
    return AnimationEngine::shared().anyRunning(false);
}
bool anyFinitePending() {
    return AnimationEngine::shared().anyRunning(true);
}
void tick() {
    AnimationEngine::shared().tick();
}
}  // namespace animation

// --- View animation blocks

namespace {
TimingFunction curveFunction(AnimationCurve c) {
    switch (c) {
        case AnimationCurve::EaseIn:
            return TimingFunction::easeIn();
        case AnimationCurve::EaseOut:
            return TimingFunction::easeOut();
        case AnimationCurve::Linear:
            return TimingFunction::linear();
        case AnimationCurve::EaseInOut:
            break;
    }
    return TimingFunction::easeInEaseOut();
}

AnimationEngine::Context contextFor(Duration duration, Duration delay, const AnimationOptions& o) {
    AnimationEngine::Context c;
    c.duration = duration;
    c.delay = delay;
    c.timing = curveFunction(o.curve);
    // 0 means a single play, as activeDuration() treats counts that are not positive.
    c.repeatCount = o.repeat ? Animation::kForever : 0;
    c.autoreverses = o.autoreverse;
    c.beginFromCurrentState = o.beginFromCurrentState;
    return c;
}

void run(AnimationEngine::Context c, const std::function<void()>& changes, std::function<void(bool)> completion) {
    auto& e = AnimationEngine::shared();
    e.begin(std::move(c), std::move(completion));
    // The changes run at once, between begin() and commit(). Callers can therefore capture locals
    // by reference in them, but not in the completion, which runs later.
    if (changes) changes();
    e.commit();
}
}  // namespace

void View::animate(Duration duration, const std::function<void()>& changes, std::function<void(bool)> completion) {
    animate(duration, Duration(0), AnimationOptions{}, changes, std::move(completion));
}

void View::animate(Duration duration, Duration delay, AnimationOptions options, const std::function<void()>& changes,
                   std::function<void(bool)> completion) {
    run(contextFor(duration, delay, options), changes, std::move(completion));
}

void View::animateWithSpring(Duration duration, Duration delay, double dampingRatio, double velocity,
                             AnimationOptions options, const std::function<void()>& changes,
                             std::function<void(bool)> completion) {
    auto c = contextFor(duration, delay, options);
    c.springDamping = dampingRatio;
    c.springVelocity = velocity;
    run(std::move(c), changes, std::move(completion));
}

void View::animateKeyframes(Duration duration, Duration delay, AnimationOptions options,
                            const std::function<void()>& frames, std::function<void(bool)> completion) {
    auto c = contextFor(duration, delay, options);
    c.keyframes = true;
    // Key frames run evenly by default, so EaseInOut gives linear timing here; the other curves
    // are used as asked.
    c.timing = TimingFunction::linear();
    if (options.curve != AnimationCurve::EaseInOut) c.timing = curveFunction(options.curve);
    run(std::move(c), frames, std::move(completion));
}

void View::addKeyframe(double relativeStart, double relativeDuration, const std::function<void()>& changes) {
    auto& e = AnimationEngine::shared();
    // Outside a key-frame block there is no time range to fill, so the changes simply run as
    // ordinary ones.
    if (e.contexts.empty() || !e.contexts.back().keyframes) {
        if (changes) changes();
        return;
    }
    auto& c = e.contexts.back();
    double s = c.frameStart, l = c.frameLength;
    c.frameStart = relativeStart;
    c.frameLength = relativeDuration;
    if (changes) changes();
    // Fetched again because a block started inside the changes can grow the context stack and
    // leave the earlier reference dangling. Putting the old range back lets frames be nested.
    auto& c2 = e.contexts.back();
    c2.frameStart = s;
    c2.frameLength = l;
}

void View::performWithoutAnimation(const std::function<void()>& changes) {
    auto& e = AnimationEngine::shared();
    // A counter and not a flag, so an inner call that ends does not switch animations on again for
    // the outer one.
    ++e.disabledDepth;
    if (changes) changes();
    --e.disabledDepth;
}

void View::setAnimationsEnabled(bool enabled) {
    AnimationEngine::shared().enabled = enabled;
}
bool View::areAnimationsEnabled() {
    return AnimationEngine::shared().enabled;
}

}  // namespace platform::ui
