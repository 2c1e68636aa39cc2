#pragma once
// How a thumb steers the on-screen joystick to a goal: each frame a path over the
// navigation mesh from the player to the goal, the corner it heads for next, and
// the deflection that takes the player that way, by what this joystick does.
// A joystick that turns and drives its targets is steered like a tank: turn
// towards the corner, ease off forward while it lies far off the heading. One that
// only publishes its axes feeds a third-person controller, which moves the player
// the way the stick points as seen through the view on the screen.
// It plans and reads; the caller puts the finger there and runs the frames.
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace vh {
class Camera;
class Engine;
class GameObject;
class Joystick;
}  // namespace vh

namespace vh::app {

class ThumbSteering {
public:
    // The object the joystick moves, else the active object tagged "Player".
    static GameObject* playerOf(Engine& engine, const Joystick& stick);
    static float groundDistance(const Vec3& a, const Vec3& b);
    // The view on the screen: the topmost camera that fills it, or null.
    static const Camera* viewCamera(Engine& engine);
    // Its heading: degrees about the world up from +z towards +x; 0 without one.
    static float viewYaw(Engine& engine);

    // This frame's deflection (-1..1, right and up positive) towards `goal`.
    Vec2 steer(Engine& engine, const Joystick& stick, const GameObject& player, const Vec3& goal);

    // The corner the last steer headed for, and whether it came from the mesh.
    Vec3 corner() const { return corner_; }
    bool onMesh() const { return onMesh_; }

private:
    static bool drivesItsTargets(const Joystick& stick);
    static Vec2 tank(const Joystick& stick, const Vec3& heading, const Vec3& toCorner);
    static Vec2 alongTheView(Engine& engine, const Vec3& toCorner);

    NavMeshPath path_;
    Vec3 corner_{0};
    bool onMesh_ = false;
};

}  // namespace vh::app
