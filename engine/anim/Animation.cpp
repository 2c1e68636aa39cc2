/*
 * Plays named clips on layers by moving a time and a blend weight for each clip. The public calls
 * go through sync(), which turns the parallel clip arrays into states_, and then only set flags,
 * fades and queue entries. advance() does the timed work: it moves the enabled states, collects
 * the events they pass, ends or fades clips, starts queued ones and fires the events last. A
 * pointer from state() points into states_, so it must not be kept across a change of the clip
 * arrays.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimationTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace vh {

VH_REGISTER_COMPONENT(Animation) {
    // The bound forms are registered because Play and Stop are overloaded, and a bare member
    // pointer to them would be ambiguous.
    c.method("Play", &Animation::playClip);
    c.method("CrossFade", &Animation::crossFadeClip);
    c.method("PlayQueued", &Animation::playQueuedClip);
    c.method("Stop", &Animation::stopClip);
    c.method("StopAll", &Animation::stopAll);
}

void Animation::describe(Fields& f) {
    f.field("clip", clip);
    f.field("playAutomatically", playAutomatically);
    f.field("clips", clips);
    f.field("lengths", lengths);
    f.field("layers", layers);
    f.field("loops", loops);
    f.field("eventClips", eventClips);
    f.field("eventTimes", eventTimes);
    f.field("events", events);
}

void Animation::OnEnable() { gameObject().engine().system<AnimationSystem>().add(*this); }

void Animation::OnDisable() {
    // findSystem may give null, and then there is no list to leave.
    if (auto* s = gameObject().engine().findSystem<AnimationSystem>()) s->remove(*this);
}

void Animation::Start() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::warnOnce(const std::string& key, const std::string& line) {
    // warned_ is not cleared, so each key logs once in the component's life, even from code that
    // runs every frame.
    if (warned_.insert(key).second) Log::write("Animation on " + gameObject().name + ": " + line);
}

// Rebuilds the states when the clip arrays changed (scene data, AddClip), keeping
// how the clips that are still there were playing.
void Animation::sync() {
    // Comparing whole arrays also catches edits made straight to the public fields; states_ and
    // pointers into it survive while nothing differs.
    if (synced_ && clips == syncedClips_ && lengths == syncedLengths_ && layers == syncedLayers_ &&
        loops == syncedLoops_)
        return;
    std::vector<AnimationState> old = std::move(states_);
    states_.clear();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string& name = clips[i];
        if (name.empty()) continue;
        if (std::any_of(states_.begin(), states_.end(),
                        [&](const AnimationState& s) { return s.name == name; })) {
            warnOnce("duplicate:" + name, "a second clip named \"" + name + "\" is ignored");
            continue;
        }
        AnimationState s;
        s.name = name;
        float length = i < lengths.size() ? lengths[i] : 0.0f;
        // Written as !(length > 0) so that NaN is caught too; a length that is missing from a
        // short array counts as 0 and ends up here.
        if (!(length > 0) || !std::isfinite(length)) {
            warnOnce("length:" + name,
                     "clip \"" + name + "\" has no valid length; it plays for 1 s");
            length = 1;
        }
        const bool loop = i < loops.size() && loops[i];
        s.length = length;
        s.layer = i < layers.size() ? layers[i] : 0;
        s.wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
        for (const AnimationState& o : old) {
            if (o.name != name) continue;
            // The loops array cannot express ClampForever, so an old wrap mode that agrees with it
            // on looping is kept: ClampForever with loop false stays, while Loop with loop false
            // becomes Once.
            const WrapMode keepWrap =
                (o.wrapMode == WrapMode::Loop) == loop ? o.wrapMode : s.wrapMode;
            const float keepLength = s.length;
            const int keepLayer = s.layer;
            // Copying the old state carries over time, weight, speed and the running fade; the
            // values that come from the arrays are put back after it.
            s = o;
            s.length = keepLength;
            s.layer = keepLayer;
            s.wrapMode = keepWrap;
        }
        states_.push_back(std::move(s));
    }
    syncedClips_ = clips;
    syncedLengths_ = lengths;
    syncedLayers_ = layers;
    syncedLoops_ = loops;
    synced_ = true;
}

void Animation::AddClip(const std::string& name, float length, WrapMode wrap, int layer) {
    sync();
    auto it = std::find(clips.begin(), clips.end(), name);
    // For a new name this is the old size, which is the index push_back fills next.
    const std::size_t i = it - clips.begin();
    if (it == clips.end()) clips.push_back(name);
    // Short arrays are filled up to the clip count, never cut, so that index i exists in each of
    // them.
    lengths.resize(std::max(lengths.size(), clips.size()), 1.0f);
    layers.resize(std::max(layers.size(), clips.size()), 0);
    loops.resize(std::max(loops.size(), clips.size()), false);
    lengths[i] = length;
    layers[i] = layer;
    loops[i] = wrap == WrapMode::Loop;
    sync();
    // Set after the rebuild because loops holds only Loop or not, and ClampForever would come out
    // as Once.
    if (AnimationState* s = state(name)) s->wrapMode = wrap;
}

void Animation::addEvent(const std::string& clipName, float normalizedTime, Binding binding) {
    // All three arrays are cut to the shortest so the new entry gets one shared index: sizes 3, 2
    // and 3 become 2, and the event lands at index 2.
    const std::size_t n = std::min({eventClips.size(), eventTimes.size(), events.size()});
    eventClips.resize(n);
    eventTimes.resize(n);
    events.resize(n);
    eventClips.push_back(clipName);
    eventTimes.push_back(normalizedTime);
    events.push_back(std::move(binding));
}

AnimationState* Animation::state(const std::string& name) {
    sync();
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationState* Animation::find(const std::string& name, const char* operation) {
    AnimationState* s = state(name);
    if (!s) warnOnce("clip:" + name, std::string(operation) + ": no clip named \"" + name + "\"");
    return s;
}

void Animation::halt(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.fadeRate_ = 0;
    s.stopWhenFaded_ = false;
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = find(name, "Play");
    if (!target) return false;
    for (AnimationState& s : states_)
        if (&s != target && s.layer == target->layer && s.enabled) halt(s);
    // Only a clip that was stopped counts as fresh, so an event at its start time fires on the
    // first update but not again when Play is repeated.
    if (!target->enabled) target->fresh_ = true;
    target->enabled = true;
    target->weight = 1;
    target->fadeRate_ = 0;
    target->stopWhenFaded_ = false;
    return true;
}

bool Animation::Play() {
    if (clip.empty()) {
        warnOnce("noclip", "Play: no default clip");
        return false;
    }
    return Play(clip);
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    // Zero, negative and NaN lengths switch at once, which also keeps the division below valid.
    if (!(fadeLength > 0)) return Play(name);
    AnimationState* target = find(name, "CrossFade");
    if (!target) return false;
    // The rate covers the full range from 0 to 1: a fade of 0.5 s gives 2 per second, so a clip
    // already at weight 0.4 reaches 1 after 0.3 s.
    const float rate = 1.0f / fadeLength;
    for (AnimationState& s : states_) {
        if (&s == target || s.layer != target->layer || !s.enabled) continue;
        s.fadeTarget_ = 0;
        s.fadeRate_ = rate;
        s.stopWhenFaded_ = true;
    }
    if (!target->enabled) {
        target->enabled = true;
        target->weight = 0;
        target->fresh_ = true;
    }
    target->fadeTarget_ = 1;
    target->fadeRate_ = rate;
    target->stopWhenFaded_ = false;
    return true;
}

bool Animation::layerBusy(int layer) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const AnimationState& s) { return s.enabled && s.layer == layer; });
}

bool Animation::PlayQueued(const std::string& name) {
    AnimationState* s = find(name, "PlayQueued");
    if (!s) return false;
    // A looping or ClampForever clip stays enabled and keeps its layer busy until something stops
    // it, so entries behind it wait that long.
    if (!layerBusy(s->layer)) {
        s->time = 0;
        return Play(name);
    }
    queue_.push_back({name, s->layer});
    return true;
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = find(name, "Stop")) halt(*s);
    // Queued entries go too, or the clip would start later in spite of the stop.
    std::erase_if(queue_, [&](const Queued& q) { return q.name == name; });
}

void Animation::Stop() {
    sync();
    for (AnimationState& s : states_) halt(s);
    queue_.clear();
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = find(name, "Rewind")) s->time = 0;
}

bool Animation::IsPlaying(const std::string& name) {
    AnimationState* s = state(name);
    return s && s->enabled;
}

bool Animation::isPlaying() {
    sync();
    return std::any_of(states_.begin(), states_.end(),
                       [](const AnimationState& s) { return s.enabled; });
}

int Animation::GetClipCount() {
    sync();
    return static_cast<int>(states_.size());
}

float Animation::clipLength(const std::string& name) {
    AnimationState* s = state(name);
    return s ? s->length : 0.0f;
}

void Animation::startQueued() {
    // The index moves on only past entries that stay, since erasing shifts the next one into
    // place. Play makes the layer busy, so with A and B queued on layer 0 and C on layer 1, both
    // idle, A and C start and B waits.
    for (std::size_t i = 0; i < queue_.size();) {
        AnimationState* s = state(queue_[i].name);
        if (!s) {
            queue_.erase(queue_.begin() + i);
            continue;
        }
        if (layerBusy(s->layer)) {
            ++i;
            continue;
        }
        // Copied because erase destroys the entry that holds the name.
        const std::string name = queue_[i].name;
        queue_.erase(queue_.begin() + i);
        s->time = 0;
        Play(name);
    }
}

void Animation::advance(float dt) {
    sync();
    // Bindings are copied and fired after the loop, so a handler may play clips or change the
    // arrays without disturbing the iteration.
    std::vector<Binding> due;
    const std::size_t eventCount = std::min({eventClips.size(), eventTimes.size(), events.size()});
    if (eventCount != eventClips.size() || eventCount != eventTimes.size() ||
        eventCount != events.size())
        warnOnce(
            "events",
            "eventClips, eventTimes and events differ in length; the extra entries are ignored");
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        const double from = s.normalizedTime();
        // Time stops at 0 when played backwards but may grow past length, which lets loops count
        // their cycles.
        s.time = std::max(0.0f, s.time + dt * s.speed);
        const double to = s.normalizedTime();
        for (std::size_t e = 0; e < eventCount; ++e) {
            if (eventClips[e] != s.name) continue;
            const int n = animtiming::crossings(from, to, eventTimes[e],
                                                s.wrapMode == WrapMode::Loop, s.fresh_);
            // A long step can pass a mark several times: a 1 s loop going from 0 to 2.5 passes
            // 0.25 three times. The cap of 16 limits the burst after a very long step.
            for (int k = 0; k < std::min(n, 16); ++k) due.push_back(events[e]);
        }
        s.fresh_ = false;
        // Checked after the events are collected, so one placed at the very end of the clip still
        // fires.
        const bool ended =
            s.wrapMode == WrapMode::Once && (s.time >= s.length || (s.speed < 0 && s.time <= 0));
        if (ended) {
            halt(s);
            continue;
        }
        if (s.fadeRate_ > 0) {
            s.weight = vmath::moveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * dt);
            // The exact comparison needs moveTowards to return the target itself once the step
            // reaches it.
            if (s.weight == s.fadeTarget_) {
                s.fadeRate_ = 0;
                if (s.stopWhenFaded_ && s.weight <= 0) halt(s);
            }
        }
    }
    // Runs after the loop so a layer freed in this update gets its next clip now; that clip starts
    // at 0 and first moves in the next update.
    startQueued();
    for (const Binding& b : due)
        fireAnimationEvent(b, gameObject(), "Animation on " + gameObject().name);
}

}  // namespace vh
