#include "app/ThumbSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"

namespace vh::app {

namespace {

constexpr float kCornerReached = 0.3f;  // a corner this near is passed
constexpr float kGentleWithin = 0.5f;   // the last steps at half deflection: no overshooting
constexpr float kTurnTime = 0.2f;       // a tank turn aims to close its error in this long
constexpr float kNoForwardBeyond = 60;  // degrees off the heading: turn on the spot

// Degrees about the world up from +z towards +x.
float yawDegrees(const Vec3& v) { return std::atan2(v.x, v.z) * vmath::kRad2Deg; }

float wrappedDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0 ? degrees + 360.0f : degrees) - 180.0f;
}

Vec3 levelled(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace

GameObject* ThumbSteering::playerOf(Engine& engine, const Joystick& stick) {
    if (GameObject* moved = stick.yAxisTarget.get();
        moved && stick.yAction == Joystick::AxisAction::Translate)
        return moved;
    if (GameObject* turned = stick.xAxisTarget.get();
        turned && stick.xAction != Joystick::AxisAction::None)
        return turned;
    return engine.findWithTag("Player");
}

float ThumbSteering::groundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(levelled(b - a));
}

bool ThumbSteering::drivesItsTargets(const Joystick& stick) {
    return stick.xAction == Joystick::AxisAction::Rotate && stick.xAxisTarget &&
           stick.speed.x != 0 && stick.yAction == Joystick::AxisAction::Translate &&
           stick.yAxisTarget && stick.speed.y != 0;
}

Vec2 ThumbSteering::steer(Engine& engine, const Joystick& stick, const GameObject& player,
                          const Vec3& goal) {
    const Vec3 at = player.transform().position();
    onMesh_ = NavMesh::CalculatePath(at, goal, path_) && path_.corners.size() >= 2;
    if (!onMesh_) path_.corners = {at, goal};  // off the mesh: straight at it
    std::size_t next = 1;
    while (next + 1 < path_.corners.size() &&
           groundDistance(at, path_.corners[next]) < kCornerReached)
        ++next;
    corner_ = path_.corners[next];
    const Vec3 toCorner = levelled(corner_ - at);
    if (glm::length(toCorner) < 1e-4f) return Vec2(0);
    const float gentle = groundDistance(at, goal) < kGentleWithin ? 0.5f : 1.0f;
    if (drivesItsTargets(stick)) {
        Vec2 d = tank(stick, stick.yAxisTarget->transform().forward(), toCorner);
        return Vec2(d.x, d.y * gentle);
    }
    return alongTheView(engine, toCorner) * gentle;
}

Vec2 ThumbSteering::tank(const Joystick& stick, const Vec3& heading, const Vec3& toCorner) {
    const float error = wrappedDegrees(yawDegrees(toCorner) - yawDegrees(heading));
    // The stick's x turns at speed.x degrees a second, positive towards +x from +z.
    const float turn = std::clamp(error / (std::fabs(stick.speed.x) * kTurnTime), -1.0f, 1.0f) *
                       (stick.speed.x < 0 ? -1.0f : 1.0f);
    const float ahead = std::cos(std::min(std::fabs(error), kNoForwardBeyond) * vmath::kDeg2Rad);
    const float floor = std::cos(kNoForwardBeyond * vmath::kDeg2Rad);
    const float forward = (ahead - floor) / (1 - floor) * (stick.speed.y < 0 ? -1.0f : 1.0f);
    return Vec2(turn, forward);
}

// The camera the player steers by: the one in view.
const Camera* ThumbSteering::viewCamera(Engine&) { return Camera::inView(); }

float ThumbSteering::viewYaw(Engine& engine) {
    const Camera* view = viewCamera(engine);
    if (!view) return 0;
    Vec3 look = levelled(view->transform().forward());
    if (glm::length(look) < 1e-3f)
        look = levelled(view->transform().up());  // straight down: up is ahead
    return yawDegrees(look);
}

Vec2 ThumbSteering::alongTheView(Engine& engine, const Vec3& toCorner) {
    const float heading = wrappedDegrees(yawDegrees(toCorner) - viewYaw(engine)) * vmath::kDeg2Rad;
    return Vec2(std::sin(heading), std::cos(heading));
}

}  // namespace vh::app
