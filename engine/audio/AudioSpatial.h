#pragma once
// How a sound sits in space: the emitter's settings, where the listener is, and
// what reaches the listener's ears (gain, pan, direction) for one voice.
#include "engine/core/Math.h"

namespace vh {

enum class AudioRolloff { Logarithmic, Linear };

// Which volume setting a sound answers to.
enum class AudioGroup { Effects, Music };

struct SpatialSettings {
    float spatialBlend = 0;  // 0 plays flat (2D), 1 fully positional (3D)
    float minDistance = 1;   // full volume up to here (units)
    float maxDistance = 25;  // no further fall-off beyond (linear: silent here)
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    float spread = 0;  // 0 a point .. 1 all around, however far (an area's tone)
};

// The ears: the camera the player looks through.
struct ListenerPose {
    bool present = false;  // no camera: every sound plays flat
    Vec3 position{0};
    Vec3 right = vmath::kRight;
    Vec3 up = vmath::kUp;
    Vec3 forward = vmath::kForward;
};

struct VoiceMix {
    float gain = 1;  // distance, occlusion and the group's volume, 0..1 (not the emitter volume)
    float pan = 0;   // -1 full left .. 1 full right
    bool occluded = false;  // a wall or closed door stands between
    float distance = 0;     // from the listener (units); 0 for flat sounds
    float blend = 0;        // the emitter's spatialBlend, as used
    // 0 a point, 1 all around: a flat sound, or the listener inside minDistance
    // (in a room's tone, with Vossa at arm's length) hears it from everywhere.
    float spread = 1;
    Vec3 direction{0, 0, 1};  // unit, listener space: x right, y up, z forward

    bool operator==(const VoiceMix&) const = default;
};

}  // namespace vh
