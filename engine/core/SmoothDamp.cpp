#include "engine/core/SmoothDamp.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace vh::vmath {

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    if (!(dt > 0)) return current;
    target = current + deltaAngle(current, target);
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A close fit of exp(-x) that stays positive for any frame length.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    const float out = target + (change + temp) * decay;
    // Sitting on the target, any drift counts as passing it: a leftover velocity
    // must not carry the angle away in one direction while the other one snaps.
    if ((target - current) * (target - out) <= 0) {
        velocity = 0;
        return target;
    }
    return out;
}

}  // namespace vh::vmath
