/*
 * Forwards each static call to the PhysicsWorld of the current engine, so no state is kept here.
 * The trigger enum becomes a bool on the way, and list results are gathered in a local vector that
 * is returned by value. The Linecast overloads turn two points into a ray with a limited length.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace vh {

namespace {
// Looked up again on every call, so queries follow whichever engine is current.
PhysicsWorld& world() { return Engine::current().system<PhysicsWorld>(); }
bool collide(QueryTriggerInteraction t) { return t == QueryTriggerInteraction::Collide; }
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Needed only because the world's query fills in a hit; this overload drops it.
    RaycastHit hit;
    return world().raycast(origin, direction, maxDistance, layerMask, collide(triggers), hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // The world writes hit only when something is found, so on a miss the caller's old contents
    // stay.
    return world().raycast(origin, direction, maxDistance, layerMask, collide(triggers), hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return world().raycast(ray.origin, ray.direction, maxDistance, layerMask, collide(triggers),
                           hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    world().raycastAll(origin, direction, maxDistance, layerMask, collide(triggers), out);
    return out;
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, std::uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, std::uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    const Vec3 d = end - start;
    const float length = glm::length(d);
    // Coinciding points give no direction to trace, so the answer is false even inside a collider.
    if (length <= 0) return false;
    // The direction may go in unnormalized, since raycast divides by its length. From (0,0,0) to
    // (0,3,4) the length is 5, the ray runs along (0,0.6,0.8) and stops at 5 units. Lines over
    // 100000 units are cut there by the world's limit.
    return world().raycast(start, d, length, layerMask, collide(triggers), hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius,
                                              std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // A negative or non-finite radius leaves the list empty.
    world().overlapSphere(center, radius, layerMask, collide(triggers), out);
    return out;
}

std::vector<Collider*> Physics::OverlapSphereWithTag(const Vec3& center, float radius,
                                                     std::string_view tag, std::uint32_t layerMask,
                                                     QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    world().overlapSphereTagged(center, radius, tag, layerMask, collide(triggers), out);
    return out;
}

Vec3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(const Vec3& g) { world().setGravity(g); }
void Physics::SyncTransforms() { world().syncTransforms(); }

}  // namespace vh
