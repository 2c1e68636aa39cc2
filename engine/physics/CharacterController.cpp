#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsWorld.h"

namespace vh {

namespace {

// Gap kept between the capsule and what it rests against, so the next sweep
// starts outside it.
constexpr float kContactOffset = 0.01f;
constexpr int kSlideIterations = 4;

struct Bump {
    Ref<Collider> collider;
    Vec3 point, normal;
};

class Mover {
public:
    Mover(CharacterController& c, PhysicsWorld& w, Vec3 start)
        : controller(c),
          world(w),
          position(start),
          minGroundY(std::cos(std::clamp(c.slopeLimit, 0.0f, 90.0f) * vmath::kDeg2Rad)) {}

    CharacterController& controller;
    PhysicsWorld& world;
    Vec3 position;
    float minGroundY;  // the least normal.y that counts as ground
    int flags = CollisionFlags::None;
    std::vector<Bump> bumps;

    // Moves straight by `delta`, stopping short of the first solid; returns the distance gone.
    float sweep(const Vec3& delta, PhysicsWorld::SweepHit* hitOut = nullptr) {
        const float length = glm::length(delta);
        if (length < 1e-7f) return 0;
        PhysicsWorld::SweepHit hit;
        if (!world.sweepCapsule(controller, position, position + delta, hit)) {
            position += delta;
            return length;
        }
        const float travel = std::max(0.0f, hit.fraction * length - kContactOffset);
        position += delta * (travel / length);
        if (hitOut) *hitOut = hit;
        record(hit);
        return travel;
    }

    void record(const PhysicsWorld::SweepHit& hit) {
        if (hit.normal.y >= minGroundY)
            flags |= CollisionFlags::Below;
        else if (hit.normal.y < -0.7f)
            flags |= CollisionFlags::Above;
        else
            flags |= CollisionFlags::Sides;
        for (const Bump& b : bumps)
            if (b.collider.get() == hit.collider) return;
        bumps.push_back({hit.collider, hit.point, hit.normal});
    }

    void slide(Vec3 remaining) {
        for (int i = 0; i < kSlideIterations && glm::length(remaining) > 1e-6f; ++i) {
            const float length = glm::length(remaining);
            PhysicsWorld::SweepHit hit;
            hit.fraction = 2;
            const float gone = sweep(remaining, &hit);
            if (hit.fraction > 1) return;  // nothing in the way
            Vec3 rest = remaining * (1.0f - gone / length);
            Vec3 n = hit.normal;
            // Too steep to walk up: treat it as a wall, so sliding never climbs it.
            if (n.y < minGroundY) {
                n.y = 0;
                if (glm::length(n) < 1e-4f) return;
                n = glm::normalize(n);
            }
            remaining = rest - n * glm::dot(rest, n);
        }
    }

    // Looks down for ground within `probe`, moves down by at most `drop`; off a
    // surface too steep to stand on, the rest of the drop slides down along it.
    void settle(float drop, float probe) {
        PhysicsWorld::SweepHit hit;
        if (!world.sweepCapsule(controller, position, position - Vec3(0, probe, 0), hit)) {
            position.y -= drop;
            return;
        }
        const float gap = hit.fraction * probe;
        const float down = std::min(drop, std::max(0.0f, gap - kContactOffset));
        position.y -= down;
        if (hit.normal.y >= minGroundY) {
            flags |= CollisionFlags::Below;
            if (drop > 0) record(hit);
            return;
        }
        if (gap > drop + kContactOffset) return;
        record(hit);
        Vec3 rest(0, -(drop - down), 0);
        Vec3 n = hit.normal;
        for (int i = 0; i < kSlideIterations && glm::length(rest) > 1e-6f; ++i) {
            rest -= n * glm::dot(rest, n);
            PhysicsWorld::SweepHit next;
            next.fraction = 2;
            const float length = glm::length(rest);
            const float gone = sweep(rest, &next);
            if (next.fraction > 1 || length < 1e-6f) return;
            rest *= 1.0f - gone / length;
            n = next.normal;
        }
    }

    // The whole move: up by the step height (and any upward part), across, then down.
    void run(const Vec3& displacement, float stepHeight) {
        const Vec3 horizontal(displacement.x, 0, displacement.z);
        const float rise = std::max(displacement.y, 0.0f), fall = std::max(-displacement.y, 0.0f);
        const float up = sweep(Vec3(0, stepHeight + rise, 0));
        stepUsed = std::max(0.0f, up - rise);
        slide(horizontal);
        if (displacement.y <= 0)
            settle(stepUsed + fall, stepUsed + fall + 2 * kContactOffset);
        else if (stepUsed > 0)
            settle(stepUsed, stepUsed);
    }
    float stepUsed = 0;
};

}  // namespace

ColliderGeometry CharacterController::computeGeometry(const Vec3& position, const Quat& rotation,
                                                      const Vec3& scale) const {
    // Always upright, whatever the object's rotation.
    return CapsuleCollider::capsule(position + rotation * (center * scale), vmath::identity(),
                                    scale, 1, radius, height);
}

void CharacterController::OnEnable() {
    warnedInactive_ = false;
    Collider::OnEnable();
}

int CharacterController::Move(const Vec3& displacement) {
    if (!proxy()) {
        if (!warnedInactive_)
            Log::write("CharacterController.Move called on inactive controller " +
                       gameObject().name);
        warnedInactive_ = true;
        return CollisionFlags::None;
    }
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) ||
        !std::isfinite(displacement.z)) {
        Log::write("CharacterController.Move on " + gameObject().name +
                   " ignored a non-finite displacement");
        return flags_;
    }
    PhysicsWorld& world = gameObject().engine().system<PhysicsWorld>();
    Transform& t = transform();
    const Vec3 offset = t.rotation() * (center * t.lossyScale());
    const Vec3 start = t.position() + offset;
    // Up by the step, across and down again: no sweep of the move goes farther
    // from the start than this.
    const float travel =
        glm::length(displacement) + 2 * std::max(stepOffset, 0.0f) + 4 * kContactOffset;
    world.beginMove(*this, start, travel);
    Mover first(*this, world, start);
    const bool stepping =
        grounded_ && stepOffset > 0 && glm::length(Vec3(displacement.x, 0, displacement.z)) > 1e-6f;
    first.run(displacement, stepping ? stepOffset : 0);
    std::optional<Mover> retry;
    if (stepping && first.stepUsed > 0 && !(first.flags & CollisionFlags::Below)) {
        // The step led onto nothing to stand on (the edge of something too tall):
        // the move is made again without stepping.
        retry.emplace(*this, world, start);
        retry->run(displacement, 0);
    }
    world.endMove();
    Mover& m = retry ? *retry : first;

    const Vec3 moved = m.position - start;
    t.setPosition(m.position - offset);
    world.controllerMoved(*this);
    grounded_ = (m.flags & CollisionFlags::Below) != 0;
    flags_ = m.flags;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? moved / dt : Vec3(0);

    // Bump reports go out once the capsule has come to rest.
    const float length = glm::length(displacement);
    const Vec3 direction = length > 0 ? displacement / length : Vec3(0);
    Ref<CharacterController> self(this);
    for (const Bump& b : m.bumps) {
        Collider* other = b.collider.get();
        if (!self || !other) break;
        ControllerColliderHit hit;
        hit.controller = self;
        hit.collider = other;
        hit.gameObject = &other->gameObject();
        hit.point = b.point;
        hit.normal = b.normal;
        hit.moveDirection = direction;
        hit.moveLength = glm::length(moved);
        GameObject& object = gameObject();
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            if (!self || !object.activeInHierarchy()) break;
            Component* c = object.components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            guarded(c, "OnControllerColliderHit", [&] { c->OnControllerColliderHit(hit); });
        }
    }
    return m.flags;
}

void CharacterController::describe(Fields& f) {
    f.field("center", center);
    f.field("radius", radius);
    f.field("height", height);
    f.field("stepOffset", stepOffset);
    f.field("slopeLimit", slopeLimit);
}

VH_REGISTER_COMPONENT(CharacterController) {}

}  // namespace vh
