/*
 * Turns a source position, a listener pose and an occlusion flag into gain, pan, direction and
 * spread. mix() cleans the settings with sanitized(), takes the positional gain from
 * distanceGain() and blends it with the flat sound. Results depend on the arguments alone; nothing
 * is kept between calls.
 */
#include "engine/audio/SpatialModel.h"

#include <algorithm>
#include <cmath>

namespace vh {
namespace {
bool finite(float v) { return std::isfinite(v); }
}  // namespace

SpatialSettings SpatialModel::sanitized(const SpatialSettings& in) {
    const SpatialSettings d;
    SpatialSettings s = in;
    s.spatialBlend =
        finite(s.spatialBlend) ? std::clamp(s.spatialBlend, 0.0f, 1.0f) : d.spatialBlend;
    s.spread = finite(s.spread) ? std::clamp(s.spread, 0.0f, 1.0f) : d.spread;
    if (!finite(s.minDistance) || s.minDistance <= 0) s.minDistance = d.minDistance;
    // Runs after minDistance is settled. A minimum of 30 with a maximum of 10 gives at least 60,
    // so the linear rolloff divides by more than zero.
    if (!finite(s.maxDistance) || s.maxDistance <= s.minDistance)
        s.maxDistance = std::max(d.maxDistance, s.minDistance * 2);
    return s;
}

float SpatialModel::distanceGain(const SpatialSettings& in, float distance) {
    const SpatialSettings s = sanitized(in);
    const float d =
        std::clamp(finite(distance) ? distance : s.maxDistance, s.minDistance, s.maxDistance);
    if (s.rolloff == AudioRolloff::Linear)
        return 1.0f - (d - s.minDistance) / (s.maxDistance - s.minDistance);
    // With a minimum of 2, a distance of 8 gives 0.25. Past maxDistance the clamp holds the gain
    // at min / max instead of reaching silence.
    return s.minDistance / d;
}

VoiceMix SpatialModel::mix(const SpatialSettings& in, const Vec3& source,
                           const ListenerPose& listener, bool occluded, float groupGain) {
    const SpatialSettings s = sanitized(in);
    VoiceMix m;
    const float group = finite(groupGain) ? std::clamp(groupGain, 0.0f, 1.0f) : 0.0f;
    m.gain = group;
    // A flat sound, or one without a listener, gets the group gain alone: occlusion is not applied
    // to it.
    if (s.spatialBlend <= 0 || !listener.present) return m;
    const Vec3 offset = source - listener.position;
    const float distance = glm::length(offset);
    m.blend = s.spatialBlend;
    m.distance = finite(distance) ? distance : 0.0f;
    // A source on top of the listener has no usable direction, and dividing by its distance would
    // blow up.
    if (m.distance > 1e-4f) {
        const Vec3 dir = offset / m.distance;
        m.direction = glm::normalize(Vec3(glm::dot(dir, listener.right), glm::dot(dir, listener.up),
                                          glm::dot(dir, listener.forward)));
        if (!finite(m.direction.x)) m.direction = vmath::kForward;
    }
    // At blend 1, setting spread 0 and a quarter of minDistance this gives 0.75, leaving a quarter
    // of the sideways pan; from minDistance outward it gives 0.
    m.spread = 1 - s.spatialBlend * (1 - s.spread) * std::min(1.0f, m.distance / s.minDistance);
    m.pan = std::clamp(m.direction.x * (1 - m.spread), -1.0f, 1.0f);
    m.occluded = occluded;
    float positional = distanceGain(s, m.distance);
    if (occluded) positional *= kOcclusionGain;
    // A positional gain of 0.2 at blend 0.5 becomes 0.6 before the group gain.
    m.gain = group * vmath::lerp(1.0f, positional, s.spatialBlend);
    return m;
}

}  // namespace vh
