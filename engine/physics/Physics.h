#pragma once
// Scene queries on the running engine's physics world. A layer mask has bit n set
// for layer n; the default takes every layer. Ray casts and overlaps see trigger
// volumes unless QueryTriggerInteraction::Ignore is passed. A ray that starts
// inside a collider does not hit that collider.
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace vh {

class Collider;

enum class QueryTriggerInteraction { Collide, Ignore };

class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xffffffffu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        std::uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
        std::uint32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // True when something lies between start and end.
    static bool Linecast(const Vec3& start, const Vec3& end, std::uint32_t layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                         std::uint32_t layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider touching or inside the sphere. The pointers are for the moment
    // of use: hold Refs across frames.
    static std::vector<Collider*> OverlapSphere(
        const Vec3& center, float radius, std::uint32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The colliders OverlapSphere finds whose object carries `tag`, in its order,
    // at the cost of the tagged colliders only. Tags are read at each physics step
    // (SyncTransforms reads them too).
    static std::vector<Collider*> OverlapSphereWithTag(
        const Vec3& center, float radius, std::string_view tag, std::uint32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static Vec3 gravity();
    static void setGravity(const Vec3& g);
    // Makes transform writes visible to queries before the next physics step.
    static void SyncTransforms();
};

}  // namespace vh
