/*
 * Builds a small floor map of the scene for the bot and plans walks over it. Two readers fill the
 * lists: one takes the hiding volumes with a standing point for each, the other the beams and
 * props as they are at that moment, so hazards must be read again when they may have changed. Path
 * queries take a route from the navigation mesh, bend it round props where the mesh allows, and
 * then refuse it if it passes too near a beam. Clearances and lengths are measured in the x-z
 * plane, with height left out.
 */
#include "app/bot/HouseMap.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "game/adversaries/lasersystem.h"

namespace vh::app::bot {

namespace {

constexpr float kMapPlayerRadius = 0.4f;
constexpr float kBeamClearance = kMapPlayerRadius + 0.45f;  // no nearer a lit beam than this
constexpr float kPropClearance = kMapPlayerRadius + 0.35f;  // beyond a prop's footprint
constexpr float kDetourStep = 0.45f;                        // a detour passes this much wider
constexpr int kMaxDetours = 3;

Vec2 plan(const Vec3& v) { return Vec2(v.x, v.z); }

// The projection is clamped to the segment, so a point past b is measured to b. A segment of
// almost no length takes t = 0, which avoids a division by zero and measures to a.
float segmentDistance(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec2 ab = plan(b) - plan(a), ap = plan(p) - plan(a);
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-8f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(ap - ab * t);
}

// The first collider in component order decides; an object with none gets a small box at its
// position, so callers need no special case.
Bounds boundsOf(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get())) return collider->bounds();
    return Bounds{o.transform().position(), Vec3(0.3f)};
}

}  // namespace

void HouseMap::readHideouts(Engine& engine, const Vec3& from) {
    hideouts_.clear();
    for (const auto& owned : engine.objects()) {
        GameObject& o = *owned;
        if (!o.CompareTag("undercollider")) continue;
        Hideout h;
        h.name = o.name;
        h.volume = &o;
        h.box = boundsOf(o);
        // The reachable floor nearest the volume's middle: a bed's top is an island
        // of its own, so the path's end is the floor beside it.
        NavMeshPath p;
        h.stand = h.box.center;
        if (NavMesh::CalculatePath(from, h.box.center, p) && !p.corners.empty())
            h.stand = p.corners.back();
        // Well inside the volume, not on its edge: a step in from the end of the path.
        Vec3 inward = h.box.center - h.stand;
        inward.y = 0;
        const float d = glm::length(inward);
        // The step never passes the middle: with d = 1 it is 0.35 long, with d = 0.2 it is 0.2 and
        // ends at the middle. The lower limit on d keeps the division away from zero.
        if (d > 0.05f) h.stand += inward * (std::min(d, 0.35f) / d);
        hideouts_.push_back(h);
    }
}

void HouseMap::readHazards(Engine& engine) {
    beams_.clear();
    for (lasersystem* beam : engine.findObjectsOfType<lasersystem>())
        beams_.push_back(beam->transform().position());
    props_.clear();
    for (const auto& owned : engine.objects()) {
        GameObject& o = *owned;
        if (!o.CompareTag("soundcollider")) continue;
        const Bounds b = boundsOf(o);
        props_.push_back({b.center, std::max(b.extents.x, b.extents.z)});
    }
}

// Height is ignored, and where two widened boxes overlap the first in the list wins. The pointer
// goes into hideouts_, so another readHideouts() makes it stale.
const Hideout* HouseMap::hideoutAt(const Vec3& at) const {
    for (const Hideout& h : hideouts_) {
        const Vec3 lo = h.box.min() - Vec3(kMapPlayerRadius),
                   hi = h.box.max() + Vec3(kMapPlayerRadius);
        if (at.x >= lo.x && at.x <= hi.x && at.z >= lo.z && at.z <= hi.z) return &h;
    }
    return nullptr;
}

float HouseMap::length(const std::vector<Vec3>& corners) {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        total += glm::length(plan(corners[i]) - plan(corners[i - 1]));
    return total;
}

bool HouseMap::crossesFence(const std::vector<Vec3>& corners) const {
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (const Vec3& beam : beams_) {
            const Vec3 &a = corners[i - 1], &b = corners[i];
            if (segmentDistance(a, b, beam) >= kBeamClearance) continue;
            // A player who stands by a fence may walk away from it.
            const bool awayFromIt =
                i == 1 && glm::dot(plan(b) - plan(a), plan(a) - plan(beam)) >= 0;
            if (!awayFromIt) return true;
        }
    return false;
}

// Reports the first such segment in walking order. segment is the index of its end corner, so it
// is at least 1 and segment - 1 is valid; both outputs stay untouched on false.
bool HouseMap::meetsProp(const std::vector<Vec3>& corners, std::size_t& segment,
                         const Prop*& prop) const {
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (const Prop& p : props_)
            if (segmentDistance(corners[i - 1], corners[i], p.at) < p.radius + kPropClearance) {
                segment = i;
                prop = &p;
                return true;
            }
    return false;
}

bool HouseMap::rawPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    NavMeshPath p;
    if (!NavMesh::CalculatePath(from, to, p) || p.corners.size() < 2) return false;
    corners = p.corners;
    return true;
}

// Props bend a path, beams refuse it. After a refusal corners is still filled, so callers must go
// by the return value.
bool HouseMap::path(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    if (!rawPath(from, to, corners)) return false;
    // Round each prop the path meets, by the shorter side that the mesh allows.
    for (int detour = 0; detour < kMaxDetours; ++detour) {
        std::size_t segment = 0;
        const Prop* prop = nullptr;
        if (!meetsProp(corners, segment, prop)) break;
        const Vec3 a = corners[segment - 1], b = corners[segment];
        Vec3 along = b - a;
        along.y = 0;
        if (glm::length(along) < 1e-3f) break;
        along = glm::normalize(along);
        const Vec3 side(-along.z, 0, along.x);
        std::vector<Vec3> best;
        float bestLength = std::numeric_limits<float>::infinity();
        for (float sign : {1.0f, -1.0f}) {
            // Lies farther out than the distance at which meetsProp() objects: for a radius of 0.3
            // it is 1.5 from the centre against 1.05, which leaves room for the snap to the mesh
            // of up to 0.3.
            const Vec3 via = prop->at + side * sign * (prop->radius + kPropClearance + kDetourStep);
            NavMeshHit hit;
            if (!NavMesh::SamplePosition(Vec3(via.x, a.y, via.z), hit, 0.3f)) continue;
            std::vector<Vec3> first, second;
            if (!rawPath(corners.front(), hit.position, first) ||
                !rawPath(hit.position, to, second))
                continue;
            // The second half begins where the first ends, so its first corner is dropped;
            // rawPath() guarantees that there are at least two.
            first.insert(first.end(), second.begin() + 1, second.end());
            if (const float l = length(first); l < bestLength)
                bestLength = l, best = std::move(first);
        }
        if (best.empty()) break;  // no way round: a bump it is
        corners = std::move(best);
    }
    return !crossesFence(corners);
}

}  // namespace vh::app::bot
