/*
 * Holds the process-wide state behind animations: a stack of block contexts, the layers being
 * animated, and one delayed call with the time it is set for. Layers are held weakly here and in
 * the keyframe records, so the engine keeps no layer alive and has to lock each entry before use.
 * A context shares its group by shared_ptr, so the group can outlive the context.
 */
#pragma once
// Inside the framework: the list of animating layers, the timer that ends
// their animations, and the context of view animation blocks.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"

namespace platform::ui {

class Layer;

struct AnimationEngine {
    static AnimationEngine& shared();

    // Animation blocks.
    struct Group {
        int pending = 0;
        bool finished = true;
        bool closed = false;
        // An empty std::function throws when called, so a block without a completion has to be
        // checked for first.
        std::function<void(bool)> completion;
        void done(bool ok);
    };
    // Holds its own copies of both values, so a later change to the layer's property does not
    // alter the record.
    struct KeyframeRecord {
        std::weak_ptr<Layer> layer;
        std::string key;
        AnimValue from, to;
        double start = 0, length = 1;
    };
    struct Context {
        Duration duration{0};
        Duration delay{0};
        TimingFunction timing;
        double repeatCount = 0;
        bool autoreverses = false;
        bool beginFromCurrentState = false;
        std::optional<double> springDamping;  // damping ratio
        double springVelocity = 0;
        bool keyframes = false;
        double frameStart = 0, frameLength = 1;
        std::vector<KeyframeRecord> records;
        std::shared_ptr<Group> group;
    };
    std::vector<Context> contexts;
    int disabledDepth = 0;
    bool enabled = true;
    std::optional<bool> frozen;

    void propertyWillChange(Layer& layer, const char* key, const AnimValue& from, const AnimValue& to);
    void begin(Context context, std::function<void(bool)> completion);
    void joinBlock(Animation& animation, const Context& context);
    void commit();

    std::string freshKey();
    void track(Layer& layer);
    void interrupted(const std::shared_ptr<Animation>& animation);
    void tick();
    void schedule();
    bool anyRunning(bool finiteOnly);
    void reset();

    std::vector<std::weak_ptr<Layer>> layers;
    DelayedCall timer;
    std::optional<TimePoint> timerAt;
    uint64_t keyCounter = 0;
    bool registered = false;
};

}  // namespace platform::ui
