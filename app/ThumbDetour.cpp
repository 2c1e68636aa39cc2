#include "app/ThumbDetour.h"

#include <cmath>
#include <iterator>

#include "app/ThumbSteering.h"

namespace vh::app {

namespace {

constexpr float kProgress = 0.15f;    // nearer the corner by this much is getting somewhere
constexpr int kBlockedAfter = 45;     // frames of no progress while pushing: blocked
constexpr float kPushing = 0.5f;      // a deflection this far out means to move
constexpr int kStepFrames = 60;       // the longest the first side-step lasts; each retry longer
constexpr float kAside = 0.8f;        // how far the first side-step goes; each retry further
constexpr float kAtTheCorner = 0.8f;  // this near the corner he is rounding it
constexpr float kNewCorner = 0.3f;
constexpr float kMovedOff = 0.6f;  // moved this far from where he stood, he is not held up  // a
                                   // corner moved this far is another one
// Off the way ahead: to either side, then backing off to either side.
constexpr float kSwings[] = {75, -75, 140, -140};
constexpr float kDeg = 3.14159265f / 180;

Vec2 turned(const Vec2& v, float degrees) {
    // Clockwise on the stick, so positive degrees go to the right.
    const float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    return Vec2(v.x * c + v.y * s, -v.x * s + v.y * c);
}

}  // namespace

Vec2 ThumbDetour::adjust(const Vec3& at, const Vec3& corner, const Vec2& wanted) {
    if (!watching_ || ThumbSteering::groundDistance(corner, corner_) > kNewCorner) {
        watching_ = true;
        corner_ = corner;
        best_ =
            ThumbSteering::groundDistance(at, corner);  // the still frames and tries so far stand
    } else if (const float d = ThumbSteering::groundDistance(at, corner); d < best_ - kProgress) {
        best_ = d;
        stillFrames_ = 0;
        tries_ = 0;
    } else if (ThumbSteering::groundDistance(at, standing_) > kMovedOff) {
        standing_ = at;  // moved about (pushed in a fight, sliding along): not held up
        stillFrames_ = 0;
    } else if (best_ < kAtTheCorner) {
        stillFrames_ = 0;  // rounding a door frame at the corner is slow, not blocked
    } else {
        ++stillFrames_;
    }
    if (left_ > 0) {
        --left_;
        // Far enough off to one side: back to the path, which gets a fresh while.
        if (ThumbSteering::groundDistance(at, detourFrom_) < aside_) return turned(wanted, swing_);
        left_ = 0;
        stillFrames_ = 0;
    }
    if (stillFrames_ < kBlockedAfter || glm::length(wanted) < kPushing) return wanted;
    // Blocked: to the right first, then the other way, then backing off; each further.
    constexpr int kinds = static_cast<int>(std::size(kSwings));
    const int kind = tries_ % kinds;
    swing_ = kSwings[kind];
    left_ = kStepFrames * (1 + kind);
    aside_ = kAside * static_cast<float>(1 + kind);
    detourFrom_ = at;
    ++tries_;
    stillFrames_ = 0;
    return turned(wanted, swing_);
}

}  // namespace vh::app
