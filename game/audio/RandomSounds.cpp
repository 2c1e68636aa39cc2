/*
 * Plays one random clip each time a random wait runs out, moving the emitter first if a radius is
 * set. Waits, places, clips and volumes all draw from one dice seeded in Start.
 */
#include "game/audio/RandomSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

VH_REGISTER_COMPONENT(RandomSounds) {}

void RandomSounds::describe(vh::Fields& f) {
    f.field("clips", clips);
    f.field("minSeconds", minSeconds);
    f.field("maxSeconds", maxSeconds);
    f.field("radius", radius);
    f.field("minVolume", minVolume);
    f.field("maxVolume", maxVolume);
}

float RandomSounds::nextWait() {
    // A wait limit that is not finite falls back to 8 seconds here, and to lo for the upper limit,
    // giving a fixed wait.
    const float lo = std::max(0.5f, std::isfinite(minSeconds) ? minSeconds : 8.0f);
    const float hi = std::isfinite(maxSeconds) ? std::max(lo, maxSeconds) : lo;
    return dice_.range(lo, hi);
}

void RandomSounds::Start() {
    dice_ = SoundDice(gameObject().name);
    home_ = transform().position();
    wait_ = nextWait();
}

void RandomSounds::Update() {
    wait_ -= vh::Time::deltaTime();
    if (wait_ > 0) return;
    wait_ = nextWait();
    if (clips.empty()) return;
    if (radius > 0 && std::isfinite(radius)) {
        const float angle = dice_.range(0, 2 * vh::vmath::kPi);
        // The square root spreads spots evenly over the disc: a draw of 0.25 gives half the
        // radius, the circle holding a quarter of the area.
        const float r = radius * std::sqrt(dice_.value());
        // Offsets start from home_, so the emitter never drifts away over many sounds.
        transform().setPosition(home_ + vh::Vec3(std::cos(angle) * r, 0, std::sin(angle) * r));
    }
    const auto pick =
        std::min(static_cast<std::size_t>(dice_.value() * static_cast<float>(clips.size())),
                 clips.size() - 1);
    vh::Ref<vh::AudioSource>(GetComponent<vh::AudioSource>())
        .require("AudioSource")
        .PlayOneShot(clips[pick], dice_.range(std::clamp(minVolume, 0.0f, 1.0f),
                                              std::clamp(maxVolume, 0.0f, 1.0f)));
    ++played_;
}
