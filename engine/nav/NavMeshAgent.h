#pragma once
// A mover on the navigation mesh. SetDestination asks for a path, computed at the
// next navigation update (after Update in the same frame); until then pathPending
// is true and remainingDistance infinite. Each frame the agent then follows the
// straight path: it speeds up by `acceleration`, keeps to `speed`, brakes so as to
// stop `stoppingDistance` short of the end, and turns its object towards where it
// goes by `angularSpeed`. A new destination within a unit of the current one,
// while a path exists, is retargeted at once without a pending phase, as a chaser
// that sets its target every frame needs.
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace vh {

class NavMeshWorld;

class NavMeshAgent : public Component {
    VH_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;          // top speed (units/s)
    float acceleration = 8;      // units/s²
    float angularSpeed = 120;    // turn rate (degrees/s)
    float stoppingDistance = 0;  // stops this far from the end (units)
    bool autoBraking = true;     // slows down before the end instead of overshooting
    bool updateRotation = true;  // turns the object to face its motion
    bool isStopped = false;      // holds still, keeping the path

    bool SetDestination(const Vec3& target);
    Vec3 destination() const { return destination_; }
    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    // Along the path to its end; infinite while no path is known.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    const NavMeshPath& path() const { return path_; }
    void ResetPath();
    // Puts the agent on the mesh at the point nearest `position` (within 5 units).
    bool Warp(const Vec3& position);
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }

    void OnEnable() override;
    void OnDisable() override;
    void describe(Fields& f) override;

    // Called by NavMeshWorld once a frame.
    void navigationUpdate(NavMeshWorld& world, float dt);

private:
    static constexpr float kRetargetDistance = 1.0f;
    bool computePath(NavMeshWorld& world);
    void updateRemaining();
    void advance(float dt);

    Vec3 destination_{0};
    bool pathPending_ = false;
    bool hasPath_ = false;
    NavMeshPath path_;
    std::size_t corner_ = 0;  // the corner being walked to
    float remaining_ = std::numeric_limits<float>::infinity();
    float currentSpeed_ = 0;
    Vec3 velocity_{0};
    bool warnedInactive_ = false;
    bool warnedOffMesh_ = false;
};

}  // namespace vh
