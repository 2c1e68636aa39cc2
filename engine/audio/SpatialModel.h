#pragma once
// The one place where distance, direction and occlusion become gain and pan,
// so what the recording backend reports is what the speakers play.
//
//   logarithmic: min / d between minDistance and maxDistance (inverse distance)
//   linear:      1 - (d - min) / (max - min), silent at maxDistance
// spatialBlend mixes the flat sound (gain 1, centred) with the positional one.
// Inside minDistance a sound spreads around the listener: its pan shrinks with
// the distance, so a room's tone surrounds whoever stands in the room.
#include "engine/audio/AudioSpatial.h"

namespace vh {

class SpatialModel {
public:
    static constexpr float kOcclusionGain = 0.35f;  // through a wall or a closed door

    // Settings with every value in range (a bad scene value gets the default).
    static SpatialSettings sanitized(const SpatialSettings& s);
    static float distanceGain(const SpatialSettings& s, float distance);
    static VoiceMix mix(const SpatialSettings& s, const Vec3& source, const ListenerPose& listener,
                        bool occluded, float groupGain);
};

}  // namespace vh
