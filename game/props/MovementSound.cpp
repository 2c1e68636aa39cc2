/*
 * Plays the movement sound on request, through the AudioSource of its own object.
 */
#include "game/props/MovementSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(MovementSound) { c.method("PlayMoveSound", &MovementSound::PlayMoveSound); }

void MovementSound::describe(vh::Fields& f) { f.field("footSound", footSound); }

void MovementSound::PlayMoveSound() {
    // Looked up on each call, so a source added or replaced later is still found.
    vh::Ref<vh::AudioSource> emitter = GetComponent<vh::AudioSource>();
    emitter.require("AudioSource (the sound emitter)").PlayOneShot(footSound);
}
