#pragma once
// The clip player: named clips played, cross-faded, queued and stopped per layer.
// Clips are scene data as parallel arrays ("clips", "lengths", "layers", "loops");
// events as "eventClips", "eventTimes" (normalized) and "events" (bindings; one
// without a target calls this object). AnimationSystem advances it after Update.
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace vh {

class Animation : public Component {
    VH_COMPONENT(Animation)
public:
    std::string clip;  // played when the component first runs (playAutomatically)
    bool playAutomatically = true;
    std::vector<std::string> clips;  // clip names
    std::vector<float> lengths;      // s, per clip
    std::vector<int> layers;         // per clip, default 0
    std::vector<bool> loops;         // per clip: Loop, else Once
    std::vector<std::string> eventClips;
    std::vector<float> eventTimes;  // normalized time in the clip
    std::vector<Binding> events;

    void describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Adds (or replaces) a clip, also in the field arrays.
    void AddClip(const std::string& name, float length, WrapMode wrap = WrapMode::Once,
                 int layer = 0);
    void addEvent(const std::string& clipName, float normalizedTime, Binding binding);

    // Plays at full weight and stops the other clips of its layer. A clip already
    // playing goes on from where it is; a stopped one starts from its time (0 after Stop).
    bool Play(const std::string& name);
    bool Play();  // the default clip
    // Fades the clip in and the others of its layer out over `fadeLength` seconds.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    // Plays from the start once nothing plays on its layer (at once when nothing does).
    bool PlayQueued(const std::string& name);
    void Stop(const std::string& name);  // stops and rewinds
    void Stop();
    void Rewind(const std::string& name);

    bool IsPlaying(const std::string& name);
    bool isPlaying();                                // any clip
    AnimationState* state(const std::string& name);  // null when there is no such clip
    int GetClipCount();
    float clipLength(const std::string& name);  // 0 when there is no such clip

    // One update of `dt` seconds (AnimationSystem calls it with the frame time).
    void advance(float dt);

    // Bound forms for scene bindings and animation events.
    void playClip(const std::string& name) { Play(name); }
    void crossFadeClip(const std::string& name, float fadeLength) { CrossFade(name, fadeLength); }
    void playQueuedClip(const std::string& name) { PlayQueued(name); }
    void stopClip(const std::string& name) { Stop(name); }
    void stopAll() { Stop(); }

private:
    struct Queued {
        std::string name;
        int layer = 0;
    };

    void sync();
    AnimationState* find(const std::string& name, const char* operation);
    bool layerBusy(int layer) const;
    static void halt(AnimationState& s);
    void startQueued();
    void warnOnce(const std::string& key, const std::string& line);

    std::vector<AnimationState> states_;
    std::vector<Queued> queue_;
    // The field arrays the states were last built from.
    std::vector<std::string> syncedClips_;
    std::vector<float> syncedLengths_;
    std::vector<int> syncedLayers_;
    std::vector<bool> syncedLoops_;
    bool synced_ = false;
    std::set<std::string> warned_;
};

}  // namespace vh
