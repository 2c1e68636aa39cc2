/*
 * Measures how fast the leaf's local rotation changes from frame to frame and plays the clip when
 * a swing begins after enough rest, which still_ adds up.
 */
#include "game/audio/DoorCreak.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

VH_REGISTER_COMPONENT(DoorCreak) {}

void DoorCreak::describe(vh::Fields& f) {
    f.field("clip", clip);
    f.field("volume", volume);
    f.field("startSpeed", startSpeed);
    f.field("restSeconds", restSeconds);
}

void DoorCreak::Start() { last_ = transform().localRotation(); }

void DoorCreak::Update() {
    const vh::Quat now = transform().localRotation();
    const float turned = vh::vmath::angle(last_, now);
    // Stored before the time check, so a turn made in a frame of zero length is not counted later.
    last_ = now;
    const float dt = vh::Time::deltaTime();
    if (dt <= 0) return;
    if (turned / dt < startSpeed) {
        still_ += dt;
        return;
    }
    if (still_ >= restSeconds && !clip.empty()) {
        vh::Ref<vh::AudioSource>(GetComponent<vh::AudioSource>())
            .require("AudioSource (the leaf's)")
            .PlayOneShot(clip, volume);
        ++creaks_;
    }
    // Each swinging frame clears the rest, so one continuous swing creaks once.
    still_ = 0;
}
