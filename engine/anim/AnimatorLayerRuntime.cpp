/*
 * Moves one layer's playback forward and picks the state it goes to next. Each update advances the
 * current state, or both sides of a running fade, gathering due events and root motion. Only
 * outside a fade does it then look for a transition, which starts a fade or switches at once.
 * States are indices into the layer, with -1 for none, so a caller has to enter a state before
 * update does anything.
 */
#include "engine/anim/AnimatorLayerRuntime.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationTiming.h"

namespace vh {

void AnimatorLayerRuntime::enter(int state, double normalizedTime) {
    current_ = {state, std::max(0.0, normalizedTime), true};
    next_ = {};
    fadeDuration_ = fadeElapsed_ = 0;
}

void AnimatorLayerRuntime::clear() {
    current_ = {};
    next_ = {};
    fadeDuration_ = fadeElapsed_ = 0;
}

// Past the halfway point the fade's target becomes the new source: 0.15 s into a 0.2 s fade the
// weight is 0.75, so the old state is dropped. Below half, the old target is dropped instead. With
// nothing playing, or a duration that is zero, negative or NaN, it switches directly.
void AnimatorLayerRuntime::crossFade(const AnimatorLayer&, int state, float seconds,
                                     double normalizedTime) {
    if (inTransition() && transitionWeight() >= 0.5f) current_ = next_;
    if (current_.state < 0 || !(seconds > 0)) return enter(state, normalizedTime);
    next_ = {state, std::max(0.0, normalizedTime), true};
    fadeDuration_ = seconds;
    fadeElapsed_ = 0;
}

float AnimatorLayerRuntime::transitionWeight() const {
    if (!inTransition() || fadeDuration_ <= 0) return 0;
    return std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
}

// Time is counted in clip lengths: 0.1 s on a 0.8 s clip at speed 1 adds 0.125. Negative speeds
// run backwards but stop at 0.
Vec3 AnimatorLayerRuntime::advance(const AnimatorLayer& layer, PlayingState& playing, float speed,
                                   float dt, std::vector<Binding>& events) const {
    const AnimatorState& st = layer.states[playing.state];
    const double prev = playing.time;
    const double now = std::max(0.0, prev + double(dt) * speed * st.speed / st.length);
    // A clip that does not loop holds its last pose after 1: no more root motion.
    const double moved = st.loop ? now - prev : std::min(now, 1.0) - std::min(prev, 1.0);
    for (const AnimatorEvent& ev : layer.events) {
        if (layer.findState(ev.state) != playing.state) continue;
        int n = animtiming::crossings(prev, now, ev.time, st.loop, playing.fresh);
        // The cap applies to each event separately, not to the update as a whole.
        for (int k = 0; k < std::min(n, kMaxEventsPerUpdate); ++k) events.push_back(ev.binding);
    }
    playing.time = now;
    playing.fresh = false;
    // Turns clip lengths back into clip seconds. A non-looping 0.8 s clip going from 0.95 to 1.075
    // moves for only 0.05 * 0.8 = 0.04 s.
    return st.rootVelocity * float(moved * st.length);
}

bool AnimatorLayerRuntime::exitTimeReached(const AnimatorTransition& t, const AnimatorState& source,
                                           double from, double to, bool fresh) const {
    if (!t.exitTime) return true;
    const double e = *t.exitTime;
    // On a loop an exit time below 1 comes round once per cycle; otherwise it holds
    // from the moment it is reached.
    if (source.loop && e < 1) return animtiming::crossings(from, to, e, true, fresh) > 0;
    return to >= e;
}

// Any-state transitions win over the current state's own, and within each group list order
// decides. The result points into layer.transitions.
const AnimatorTransition* AnimatorLayerRuntime::choose(
    const AnimatorLayer& layer, double from, double to, bool fresh,
    const AnimatorConditionSource& params) const {
    const AnimatorState& source = layer.states[current_.state];
    auto fits = [&](const AnimatorTransition& t) {
        if (!exitTimeReached(t, source, from, to, fresh)) return false;
        for (const AnimatorCondition& c : t.conditions)
            if (!params.holds(c)) return false;
        return true;
    };
    for (const AnimatorTransition& t : layer.transitions) {
        if (!t.fromAnyState) continue;
        if (!t.canTransitionToSelf && layer.findState(t.to) == current_.state) continue;
        if (fits(t)) return &t;
    }
    for (const AnimatorTransition& t : layer.transitions)
        if (!t.fromAnyState && layer.findState(t.from) == current_.state && fits(t)) return &t;
    return nullptr;
}

void AnimatorLayerRuntime::update(const AnimatorLayer& layer, float speed, float dt,
                                  AnimatorConditionSource& params, std::vector<Binding>& events,
                                  Vec3& rootMotion) {
    if (current_.state < 0) return;
    if (inTransition()) {
        const float w = transitionWeight();
        const Vec3 fromMotion = advance(layer, current_, speed, dt, events);
        const Vec3 toMotion = advance(layer, next_, speed, dt, events);
        rootMotion += fromMotion * (1 - w) + toMotion * w;
        // The absolute speed lets a fade finish during reverse playback; at speed 0 it stands
        // still.
        fadeElapsed_ += dt * std::abs(speed);
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = next_;
            next_ = {};
            fadeDuration_ = fadeElapsed_ = 0;
        }
        return;
    }
    // Taken before advance, which overwrites both; choose needs the whole span to see an exit time
    // crossed in this step.
    const double from = current_.time;
    const bool fresh = current_.fresh;
    rootMotion += advance(layer, current_, speed, dt, events);
    const AnimatorTransition* t = choose(layer, from, current_.time, fresh, params);
    if (!t) return;
    // Only the chosen transition uses up triggers, so those tested by rejected ones stay set.
    params.consumeTriggers(*t);
    const int to = layer.findState(t->to);
    if (t->duration > 0)
        crossFade(layer, to, t->duration, t->offset);
    else
        enter(to, t->offset);
}

}  // namespace vh
