#pragma once
// Vossa as the ears know her, on an emitter that moves with her: a step each
// stride she walks, a murmur now and then while she walks her route, a growl
// when she starts a pursuit. Her breathing is the emitter's own looped clip.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/audio/SoundDice.h"

namespace vh {
class AudioSource;
}
class Guardian;

class GuardianVoice : public vh::Component {
    VH_COMPONENT(GuardianVoice)

public:
    vh::Ref<Guardian> guardian;
    std::string stepClip;
    float strideLength = 0.9f;  // units walked per step
    float stepVolume = 1;
    std::vector<std::string> murmurClips;
    float murmurMinSeconds = 7, murmurMaxSeconds = 15;
    float murmurVolume = 0.8f;
    std::string spotClip;  // the pursuit starts

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    int stepsPlayed() const { return steps_; }

private:
    vh::AudioSource& emitter();
    float nextMurmur();

    SoundDice dice_;
    vh::Vec3 last_{0};
    float walked_ = 0;
    float murmurIn_ = 0;
    bool wasChasing_ = false;
    int steps_ = 0;
};
