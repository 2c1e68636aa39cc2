#include "app/bot/SteeringTrim.h"

#include <algorithm>
#include <cmath>

namespace vh::app::bot {

namespace {
constexpr double kWindow = 0.25;     // s of motion compared at a time
constexpr float kMinTravel = 0.3f;   // units: a shorter move says nothing
constexpr float kSteadyCos = 0.94f;  // the aim may wander about 20 degrees in a window
constexpr float kGain = 0.6f;        // how much of a seen error is taken at once
constexpr float kPi = 3.14159265f;
constexpr float kStillView = 4 * kPi / 180;   // the view may turn this little in a window
constexpr float kSameError = 25 * kPi / 180;  // two errors this close are one turned control

float yawRadians(const Vec3& v) { return std::atan2(v.x, v.z); }
float wrappedRadians(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}
Vec3 flatUnit(const Vec3& v) {
    const Vec3 f(v.x, 0, v.z);
    const float l = glm::length(f);
    return l > 1e-4f ? f / l : Vec3(0);
}
}  // namespace

Vec2 SteeringTrim::apply(Vec2 d) const {
    // A larger stick heading turns the motion's yaw the same way.
    const float c = std::cos(-offset_), s = std::sin(-offset_);
    return Vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
}

void SteeringTrim::observe(const Vec3& position, const Vec3& intended, const void* camera,
                           float viewYaw, double now) {
    if (camera != camera_) {
        forget();
        camera_ = camera;
    }
    const Vec3 meant = flatUnit(intended);
    const float view = viewYaw * kPi / 180;
    const bool steady = tracking_ && glm::length(meant) > 0.5f &&
                        glm::dot(meant, meant_) >= kSteadyCos &&
                        std::fabs(wrappedRadians(view - view_)) < kStillView;
    if (!steady) {
        tracking_ = glm::length(meant) > 0.5f;
        hasError_ = false;
        from_ = position;
        meant_ = meant;
        view_ = view;
        since_ = now;
        return;
    }
    if (now - since_ < kWindow) return;
    const Vec3 went = position - from_;
    if (glm::length(Vec3(went.x, 0, went.z)) >= kMinTravel) {
        const float error = wrappedRadians(yawRadians(went) - yawRadians(meant_));
        if (hasError_ && std::fabs(wrappedRadians(error - lastError_)) < kSameError)
            offset_ = wrappedRadians(offset_ + kGain * 0.5f * (error + lastError_));
        hasError_ = true;
        lastError_ = error;
    } else {
        hasError_ = false;
    }
    from_ = position;
    meant_ = meant;
    since_ = now;
}

void SteeringTrim::forget() {
    offset_ = 0;
    tracking_ = false;
    hasError_ = false;
}

float SteeringTrim::offsetDegrees() const { return offset_ * 180 / kPi; }

}  // namespace vh::app::bot
