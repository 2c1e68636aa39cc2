/*
 * Turns corners, a speed and pauses into timed samples, each step starting from the last sample,
 * so calls chain in the order the player would act.
 */
#include "app/bot/Motion.h"

#include <algorithm>

namespace vh::app::bot {

void Motion::add(const Vec3& at, bool hidden, float dt) {
    samples_.push_back({samples_.back().time + dt, at, hidden});
}

Motion& Motion::walk(const std::vector<Vec3>& corners, float speed) {
    // The floor of 0.1 keeps the stride above zero, which the loop and the divisions below need.
    const float stride = kStep * std::max(speed, 0.1f);
    Vec3 at = end();
    for (std::size_t i = 1; i < corners.size(); ++i) {
        Vec3 to = corners[i];
        to.y = at.y;
        float left = glm::length(to - at);
        while (left > 1e-4f) {
            // Distance left over carries round a corner: at 1.8 units/s a stride is 0.45, so a 1.0
            // leg gives samples at 0.45 and 0.90 and carries 0.10, and the next leg's first sample
            // comes after 0.35.
            const float need = stride - carry_;  // to the next sample
            if (left < need) {
                carry_ += left;
                at = to;
                break;
            }
            at += (to - at) * (need / left);
            left -= need;
            carry_ = 0;
            add(at, false, kStep);
        }
    }
    if (carry_ > 0) {  // the last part of a stride
        add(at, false, kStep * carry_ / stride);
        carry_ = 0;
    }
    return *this;
}

Motion& Motion::stand(float seconds) {
    for (float t = 0; t < seconds; t += kStep)
        add(end(), samples_.back().hidden, std::min(kStep, seconds - t));
    return *this;
}

Motion& Motion::hide(float seconds) {
    for (float t = 0; t < seconds; t += kStep) add(end(), true, std::min(kStep, seconds - t));
    return *this;
}

}  // namespace vh::app::bot
