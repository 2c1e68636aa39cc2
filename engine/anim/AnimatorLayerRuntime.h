#pragma once
// What one layer of an Animator is playing: its current state, and during a
// cross-fade the state it fades to. Advances both and picks transitions.
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace vh {

// The parameter side of transition choice (the Animator's values).
class AnimatorConditionSource {
public:
    virtual ~AnimatorConditionSource() = default;
    virtual bool holds(const AnimatorCondition& condition) const = 0;
    // A transition that fires uses up the triggers it tested.
    virtual void consumeTriggers(const AnimatorTransition& transition) = 0;
};

struct PlayingState {
    int state = -1;
    double time = 0;     // normalized: 1 per clip length; grows past 1 on every clip
    bool fresh = false;  // not advanced since it started: marks at `time` still count
};

class AnimatorLayerRuntime {
public:
    static constexpr int kMaxEventsPerUpdate = 16;  // a long frame on a short loop

    void enter(int state, double normalizedTime);
    // Fades from what plays now (the heavier side of a running fade) to `state`.
    void crossFade(const AnimatorLayer& layer, int state, float seconds, double normalizedTime);
    void clear();

    // Advances by `dt` seconds at `speed` (animator speed); events that came due
    // are appended to `events`; `rootMotion` gets the local root displacement.
    void update(const AnimatorLayer& layer, float speed, float dt, AnimatorConditionSource& params,
                std::vector<Binding>& events, Vec3& rootMotion);

    const PlayingState& current() const { return current_; }
    const PlayingState& next() const { return next_; }
    bool inTransition() const { return next_.state >= 0; }
    float transitionWeight() const;  // 0 at the start of a fade, towards 1 at its end

private:
    Vec3 advance(const AnimatorLayer& layer, PlayingState& playing, float speed, float dt,
                 std::vector<Binding>& events) const;
    const AnimatorTransition* choose(const AnimatorLayer& layer, double from, double to, bool fresh,
                                     const AnimatorConditionSource& params) const;
    bool exitTimeReached(const AnimatorTransition& t, const AnimatorState& source, double from,
                         double to, bool fresh) const;

    PlayingState current_;
    PlayingState next_;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
};

}  // namespace vh
