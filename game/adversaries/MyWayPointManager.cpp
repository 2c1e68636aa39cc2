/*
 * Update slides the object towards currentTarget, and entering a trigger tagged "WayPoint" picks
 * the next child of the route. A set currentTarget is what makes the object move, so stopMoving
 * halts it by clearing that reference. Start begins the walk only when followOnStart is set;
 * otherwise startMovingOnWayPoint has to be called, which is also registered by name.
 */
#include "game/adversaries/MyWayPointManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

VH_REGISTER_COMPONENT(MyWayPointManager) {
    c.method("startMovingOnWayPoint", &MyWayPointManager::startMovingOnWayPoint);
    c.method("stopMoving", &MyWayPointManager::stopMoving);
}

void MyWayPointManager::describe(vh::Fields& f) {
    f.field("waypoint", waypoint);
    f.field("speed", speed);
    f.field("followOnStart", followOnStart);
    f.field("walkLoop", walkLoop);
    f.field("isMovingOnPoint", isMovingOnPoint);
    f.field("waypointNum", waypointNum);
    f.field("lastwaypoint", lastwaypoint);
    f.field("currentTarget", currentTarget);  // run-time: the point walked to
}

void MyWayPointManager::Start() {
    // Checked once here: a speed lowered later at run time is not raised again.
    if (speed < kLeastSpeed) speed = kLeastSpeed;
    if (followOnStart) startMovingOnWayPoint();
}

void MyWayPointManager::startMovingOnWayPoint() {
    vh::GameObject* route = waypoint.get();
    if (!route) {
        vh::Log::write("Please assign a waypoint");
        return;
    }
    // Indices count from 0, so a route with 4 children gives 3. The walk begins at waypointNum,
    // which may be preset to start partway along the route.
    lastwaypoint = route->transform().childCount() - 1;
    vh::Transform* child = route->transform().GetChild(waypointNum);
    currentTarget = child ? &child->gameObject() : nullptr;
}

void MyWayPointManager::Update() {
    vh::GameObject* target = currentTarget.get();
    if (!target) return;
    isMovingOnPoint = true;
    vh::Transform& self = transform();
    const vh::Vec3 here = self.position();
    vh::Transform& point = target->transform();
    // The waypoint is brought to the follower's height so that it slides level.
    point.setPosition(vh::Vec3(point.position().x, here.y, point.position().z));
    const vh::Vec3 goal = point.position();
    // Looking at one's own position gives no direction, so the turn is skipped on arrival.
    if (goal != here) self.LookAt(goal);
    // A fixed step per frame, whatever the frame time: the speed is per frame.
    self.setPosition(vh::vmath::moveTowards(here, goal, speed / 100));
}

void MyWayPointManager::OnTriggerEnter(vh::Collider& other) {
    if (!other.CompareTag("WayPoint") || !isMovingOnPoint) return;
    if (waypointNum >= lastwaypoint) {
        // changeTarget adds 1 first, so -1 makes a looping route resume at child 0. With 4
        // waypoints the index runs 0, 1, 2, 3, then 0 again.
        waypointNum = -1;
        if (!walkLoop) {
            stopMoving();
            return;
        }
    }
    changeTarget();
}

void MyWayPointManager::changeTarget() {
    waypointNum += 1;
    vh::Transform* child = waypoint->transform().GetChild(waypointNum);
    currentTarget = child ? &child->gameObject() : nullptr;
}

void MyWayPointManager::stopMoving() {
    currentTarget.reset();
    waypointNum = 0;
    isMovingOnPoint = false;
}
