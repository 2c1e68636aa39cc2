/*
 * Turns the movement and pursuit state of a guardian into one-shot sounds on a single emitter.
 * Update adds up the distance covered for steps, compares pursuit with the previous frame for the
 * growl, and counts down to the next murmur. Start has to seed the dice and take the first
 * position before that.
 */
#include "game/audio/GuardianVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/adversaries/Guardian.h"

VH_REGISTER_COMPONENT(GuardianVoice) {}

void GuardianVoice::describe(vh::Fields& f) {
    f.field("guardian", guardian);
    f.field("stepClip", stepClip);
    f.field("strideLength", strideLength);
    f.field("stepVolume", stepVolume);
    f.field("murmurClips", murmurClips);
    f.field("murmurMinSeconds", murmurMinSeconds);
    f.field("murmurMaxSeconds", murmurMaxSeconds);
    f.field("murmurVolume", murmurVolume);
    f.field("spotClip", spotClip);
}

vh::AudioSource& GuardianVoice::emitter() {
    return vh::Ref<vh::AudioSource>(GetComponent<vh::AudioSource>())
        .require("AudioSource (Vossa's voice)");
}

float GuardianVoice::nextMurmur() {
    const float lo = std::max(0.5f, murmurMinSeconds);
    return dice_.range(lo, std::max(lo, murmurMaxSeconds));
}

void GuardianVoice::Start() {
    // Seeding comes before nextMurmur, which draws from these dice; the same name gives the same
    // sequence.
    dice_ = SoundDice(gameObject().name);
    last_ = transform().position();
    murmurIn_ = nextMurmur();
}

void GuardianVoice::Update() {
    const vh::Vec3 now = transform().position();
    const float moved = glm::length(now - last_);
    last_ = now;
    // A jump (her level's start marker) is not a walk.
    if (moved < 2.0f) walked_ += moved;
    if (walked_ >= std::max(strideLength, 0.1f)) {
        // The remainder carries over: with a stride of 0.9, a walked distance of 1.0 leaves 0.1. A
        // frame covering several strides still plays one step.
        walked_ = std::fmod(walked_, std::max(strideLength, 0.1f));
        if (!stepClip.empty()) {
            emitter().PlayOneShot(stepClip, stepVolume);
            ++steps_;
        }
    }
    const bool pursuing = guardian && guardian->pursuing();
    if (pursuing && !wasChasing_ && !spotClip.empty()) emitter().PlayOneShot(spotClip);
    wasChasing_ = pursuing;
    murmurIn_ -= vh::Time::deltaTime();
    if (murmurIn_ <= 0) {
        // Drawn again even during a pursuit, so a murmur falling due then is skipped, not saved
        // up.
        murmurIn_ = nextMurmur();
        if (!pursuing && !murmurClips.empty()) {
            const auto pick =
                static_cast<std::size_t>(dice_.value() * static_cast<float>(murmurClips.size()));
            emitter().PlayOneShot(murmurClips[std::min(pick, murmurClips.size() - 1)],
                                  murmurVolume);
        }
    }
}
