/*
 * Moves an object along the corners of a path found on the navigation mesh. SetDestination usually
 * just records the target; navigationUpdate turns it into a path through computePath, then has
 * advance spend the frame's travel on the corners. corner_ is a valid index only while hasPath_ is
 * true, and remaining_ is refreshed before and after a move because braking and arrival depend on
 * it. Disabling, warping and a failed search all go through ResetPath to return to idle.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshWorld.h"

namespace vh {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Within this distance of the stopping point the agent counts as there, so rounding leftovers do
// not keep it creeping.
constexpr float kArrived = 1e-4f;
constexpr float kWarpReach = 5.0f;
}  // namespace

void NavMeshAgent::OnEnable() {
    warnedInactive_ = false;
    gameObject().engine().system<NavMeshWorld>().addAgent(*this);
}

void NavMeshAgent::OnDisable() {
    ResetPath();
    // The object may be disabled when no NavMeshWorld is found; there is then no list to leave.
    if (auto* world = gameObject().engine().findSystem<NavMeshWorld>()) world->removeAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!isActiveAndEnabled()) {
        if (!warnedInactive_)
            Log::write("NavMeshAgent on " + gameObject().name +
                       ": SetDestination needs an active, enabled agent");
        warnedInactive_ = true;
        return false;
    }
    // A NaN or infinity in any coordinate makes the sum non-finite, so one test covers all three.
    if (!std::isfinite(target.x + target.y + target.z)) {
        Log::write("NavMeshAgent on " + gameObject().name +
                   ": SetDestination ignored a non-finite point");
        return false;
    }
    // A retarget keeps currentSpeed_ and returns whether a path was found; otherwise true only
    // means the request was accepted, and any old path stays until the next update.
    const bool retarget =
        hasPath_ && !pathPending_ && glm::length(target - destination_) <= kRetargetDistance;
    destination_ = target;
    if (retarget) return computePath(gameObject().engine().system<NavMeshWorld>());
    pathPending_ = true;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    return pathPending_ || !hasPath_ ? kInfinity : remaining_;
}

void NavMeshAgent::ResetPath() {
    pathPending_ = false;
    hasPath_ = false;
    path_.ClearCorners();
    corner_ = 0;
    remaining_ = kInfinity;
    currentSpeed_ = 0;
    velocity_ = Vec3(0);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    // The old path is dropped even when no mesh point is found and the object stays put.
    ResetPath();
    const NavMeshData* mesh = gameObject().engine().system<NavMeshWorld>().current();
    NavMeshHit hit;
    if (!mesh || !mesh->samplePosition(position, kWarpReach, hit)) return false;
    transform().setPosition(hit.position);
    return true;
}

bool NavMeshAgent::computePath(NavMeshWorld& world) {
    pathPending_ = false;
    const NavMeshData* mesh = world.current();
    const bool found = mesh && mesh->calculatePath(transform().position(), destination_, path_);
    if (!found) {
        // Read before ResetPath, which clears hasPath_.
        const bool wasMoving = hasPath_;
        ResetPath();
        if (!warnedOffMesh_ && !wasMoving)
            Log::write("NavMeshAgent on " + gameObject().name +
                       ": no path to the destination from here");
        warnedOffMesh_ = true;
        return false;
    }
    warnedOffMesh_ = false;
    hasPath_ = true;
    // Corner 0 is the path's own start, so walking begins at corner 1 unless there is only one.
    corner_ = path_.corners.size() > 1 ? 1 : 0;
    updateRemaining();
    return true;
}

void NavMeshAgent::updateRemaining() {
    if (!hasPath_) {
        remaining_ = kInfinity;
        return;
    }
    const Vec3 p = transform().position();
    // With 3 units to the current corner and later legs of 4 and 5, the total is 12.
    float total = glm::length(path_.corners[corner_] - p);
    for (std::size_t i = corner_ + 1; i < path_.corners.size(); ++i)
        total += glm::length(path_.corners[i] - path_.corners[i - 1]);
    remaining_ = total;
}

void NavMeshAgent::navigationUpdate(NavMeshWorld& world, float dt) {
    if (pathPending_) computePath(world);
    // A zero dt alone leaves speed and velocity as they were; being stopped or without a path
    // clears them.
    if (!hasPath_ || isStopped || dt <= 0) {
        if (isStopped || !hasPath_) {
            currentSpeed_ = 0;
            velocity_ = Vec3(0);
        }
        return;
    }
    advance(dt);
}

void NavMeshAgent::advance(float dt) {
    updateRemaining();
    const float toStop = remaining_ - std::max(stoppingDistance, 0.0f);
    if (toStop <= kArrived) {
        currentSpeed_ = 0;
        velocity_ = Vec3(0);
        return;
    }
    // With the default values, 1 unit to go allows 4 units/s, so the top speed of 3.5 still rules;
    // at 0.25 units braking lowers it to 2.
    float target = std::max(speed, 0.0f);
    // Braking distance v²/2a: slow down so as to stop where the path (less the stopping distance)
    // ends.
    if (autoBraking && acceleration > 0)
        target = std::min(target, std::sqrt(2 * acceleration * toStop));
    const float rate = std::max(acceleration, 0.0f) * dt;
    currentSpeed_ = currentSpeed_ < target ? std::min(target, currentSpeed_ + rate)
                                           : std::max(target, currentSpeed_ - rate);
    // Capped so that a long frame cannot pass the stopping point, even without braking.
    float step = std::min(currentSpeed_ * dt, toStop);

    Vec3 p = transform().position();
    Vec3 heading(0);
    // One step may round several corners: 0.5 units with a corner 0.2 ahead leaves 0.3 for the
    // next leg. corner_ stays on the last corner, which updateRemaining still reads.
    while (step > 0 && corner_ < path_.corners.size()) {
        const Vec3 to = path_.corners[corner_] - p;
        const float d = glm::length(to);
        // A corner underfoot gives no direction, so the previous leg's heading is kept and a
        // division by zero avoided.
        if (d > 1e-6f) heading = to / d;
        if (d > step) {
            p += heading * step;
            step = 0;
        } else {
            p = path_.corners[corner_];
            step -= d;
            if (corner_ + 1 < path_.corners.size())
                ++corner_;
            else
                break;
        }
    }
    transform().setPosition(p);
    velocity_ = heading * currentSpeed_;
    updateRemaining();

    // Height is left out so that slopes do not tilt the object; almost vertical or no motion gives
    // no facing to turn to.
    const Vec3 flat(velocity_.x, 0, velocity_.z);
    if (updateRotation && glm::length(flat) > 1e-3f) {
        const Quat goal = vmath::lookRotation(flat);
        transform().setRotation(
            vmath::rotateTowards(transform().rotation(), goal, angularSpeed * dt));
    }
}

void NavMeshAgent::describe(Fields& f) {
    f.field("speed", speed);
    f.field("acceleration", acceleration);
    f.field("angularSpeed", angularSpeed);
    f.field("stoppingDistance", stoppingDistance);
    f.field("autoBraking", autoBraking);
    f.field("updateRotation", updateRotation);
    f.field("isStopped", isStopped);
}

VH_REGISTER_COMPONENT(NavMeshAgent) {
    c.method("ResetPath", &NavMeshAgent::ResetPath);
    c.method("Stop", &NavMeshAgent::Stop);
    c.method("Resume", &NavMeshAgent::Resume);
}

}  // namespace vh
