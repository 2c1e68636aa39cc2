#pragma once
// One clip of an Animation (clip player) and how it plays right now.
#include <string>

namespace vh {

enum class WrapMode {
    Once,          // stops and rewinds at its end
    Loop,          // starts over at its end
    ClampForever,  // holds its last pose and keeps playing
};

class AnimationState {
public:
    std::string name;
    float length = 1;  // s
    int layer = 0;     // Play stops, CrossFade fades out, the other clips of this layer
    WrapMode wrapMode = WrapMode::Once;
    float speed = 1;       // playback rate; may be changed while playing
    float time = 0;        // s since the clip started (grows past length on loops)
    bool enabled = false;  // playing
    float weight = 0;      // blend weight, 0..1

    float normalizedTime() const { return length > 0 ? time / length : 0; }
    void setNormalizedTime(float t) { time = t * length; }

private:
    friend class Animation;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;  // weight per second; 0 when not fading
    bool stopWhenFaded_ = false;
    bool fresh_ = false;  // started and not yet advanced
};

}  // namespace vh
