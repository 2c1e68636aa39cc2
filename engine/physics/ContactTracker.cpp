/*
 * Finds which collider pairs touch in a step, compares them with the previous step's pairs and
 * turns the differences into events. collect() gathers and sorts the pairs and queues the events;
 * deliver() sends them to the components of both objects. Both lists are kept in the same sorted
 * order, which lets collect() compare them in one pass. Hooks can remove colliders while events
 * are still waiting, so deliver() looks both sides up again before it calls anything.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/Rigidbody.h"

namespace vh {

namespace {

// Triggers count exact contact only; solid contacts get a centimetre so that a
// body resting on the floor does not flicker in and out of contact.
constexpr float kTriggerTouch = 0.0f;
constexpr float kSolidTouch = 0.01f;

// Pairs, and so same-step events, go in the order the colliders were made.
std::uint64_t keyOf(const Collider& c) { return c.serial(); }

// The tag tells which type the user pointer has, so it is checked before the cast. A body's child
// index picks its member; an index out of range, such as -1, falls back to the first.
detail::ColliderProxy* resolve(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == detail::kColliderTag)
        return static_cast<detail::ColliderProxy*>(object->getUserPointer());
    if (object->getUserIndex() == detail::kBodyTag) {
        auto* body = static_cast<detail::BodyProxy*>(object->getUserPointer());
        if (body->members.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(body->members.size())) childIndex = 0;
        return body->members[childIndex];
    }
    return nullptr;
}

bool hasBody(const detail::ColliderProxy& p) { return p.body || p.controller; }
bool dynamicBody(const detail::ColliderProxy& p) { return p.body && !p.body->kinematic; }

Vec3 velocityOf(const detail::ColliderProxy& p) {
    if (p.body) return p.body->stepStartVelocity;
    if (p.controller) return p.controller->velocity();
    return Vec3(0);
}

}  // namespace

// Stores the lower key first, whichever side was reported first, so the same two colliders get the
// same keys from step to step. Swapping sides turns round the normal and the relative velocity:
// keys 9 and 4 become 4 and 9 with both vectors negated.
void ContactTracker::add(detail::ColliderProxy* p0, detail::ColliderProxy* p1, bool trigger,
                         float distance, const Vec3& point, Vec3 normal) {
    Pair pair;
    pair.trigger = trigger;
    pair.depth = distance;
    std::uint64_t k0 = keyOf(*p0->collider), k1 = keyOf(*p1->collider);
    Vec3 rel = velocityOf(*p0) - velocityOf(*p1);
    if (k0 > k1) {
        std::swap(k0, k1);
        std::swap(p0, p1);
        normal = -normal;
        rel = -rel;
    }
    pair.keyA = k0;
    pair.keyB = k1;
    pair.a = p0->collider;
    pair.b = p1->collider;
    pair.point = point;
    pair.normal = normal;
    pair.relativeVelocity = rel;
    current_.push_back(pair);
}

void ContactTracker::collect(btDispatcher& dispatcher,
                             const std::vector<ProxyPair>& touchingTriggers) {
    current_.clear();
    auto counts = [](const detail::ColliderProxy* p0, const detail::ColliderProxy* p1) {
        if (!p0 || !p1 || p0 == p1) return false;
        if (p0->body && p0->body == p1->body) return false;
        if (&p0->collider->gameObject() == &p1->collider->gameObject()) return false;
        const bool trigger = p0->trigger || p1->trigger;
        // A trigger pair needs a body or controller on at least one side; a solid pair needs a
        // body that is not kinematic, so a controller against a static wall reports nothing here.
        return trigger ? hasBody(*p0) || hasBody(*p1) : dynamicBody(*p0) || dynamicBody(*p1);
    };
    for (const auto& [p0, p1] : touchingTriggers)
        if (counts(p0, p1)) add(p0, p1, true, 0, Vec3(0), Vec3(0));
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // A manifold's points mostly belong to one pair: only its deepest one is
        // added (the sort below keeps no other), the rest never reach the list.
        detail::ColliderProxy *held0 = nullptr, *held1 = nullptr;
        const btManifoldPoint* held = nullptr;
        auto addHeld = [&] {
            if (!held) return;
            add(held0, held1, held0->trigger || held1->trigger, held->getDistance(),
                toVec3(held->getPositionWorldOnB()), toVec3(held->m_normalWorldOnB));
        };
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            detail::ColliderProxy* p0 = resolve(m->getBody0(), pt.m_index0);
            detail::ColliderProxy* p1 = resolve(m->getBody1(), pt.m_index1);
            // The held pair has already passed counts(), so its further points skip that check.
            const bool same = held && p0 == held0 && p1 == held1;
            if (!same && !counts(p0, p1)) continue;
            const bool trigger = p0->trigger || p1->trigger;
            const float distance = pt.getDistance();
            // Bullet's distance is negative in overlap and positive across a gap: a gap of 0.005
            // counts for solids but not for triggers.
            if (distance > (trigger ? kTriggerTouch : kSolidTouch)) continue;
            if (same) {
                if (distance < held->getDistance()) held = &pt;
                continue;
            }
            // The pair changed, so the held point is added first. A pair that returns later in the
            // manifold is added twice, which the sort and unique below undo.
            addHeld();
            held0 = p0;
            held1 = p1;
            held = &pt;
        }
        addHeld();
    }
    // One entry per pair, keeping its deepest point.
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
        // Deepest first within a pair, since std::unique keeps the first of a run: -0.03 stays and
        // 0.004 goes.
        return x.samePair(y) ? x.depth < y.depth : x < y;
    });
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.samePair(y); }),
                   current_.end());

    std::size_t i = 0, j = 0;
    // Merges the two sorted lists. A pair in previous_ alone has ended, one in current_ alone has
    // begun, one in both goes on. With trigger pairs P, Q before and Q, R now, P gets an exit, Q a
    // stay and R an enter; solid pairs raise an event only when they begin.
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            if (previous_[i].trigger) queue(Kind::TriggerExit, previous_[i]);
            ++i;
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            queue(current_[j].trigger ? Kind::TriggerEnter : Kind::CollisionEnter, current_[j]);
            ++j;
        } else {
            if (current_[j].trigger) queue(Kind::TriggerStay, current_[j]);
            ++i;
            ++j;
        }
    }
    std::swap(previous_, current_);
}

// Without its old pairs a collider raises no exit event, and a contact it still has at the next
// collect() counts as new.
void ContactTracker::forget(const Collider& c) {
    const std::uint64_t k = keyOf(c);
    std::erase_if(previous_, [k](const Pair& p) { return p.keyA == k || p.keyB == k; });
}

void ContactTracker::clear() {
    previous_.clear();
    current_.clear();
    events_.clear();
}

void ContactTracker::deliver() {
    // Taken out first, so hooks that cause events to be queued or cleared do not disturb this
    // loop.
    std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        // Both sides must still be in the world: a hook before this one may have
        // destroyed, deactivated or disabled either.
        Collider* a = e.pair.a.get();
        Collider* b = e.pair.b.get();
        if (!a || !b || !a->proxy() || !b->proxy()) continue;
        sendTo(*a, *b, e.kind, e.pair, true);
        a = e.pair.a.get();
        b = e.pair.b.get();
        if (!a || !b || !a->proxy() || !b->proxy()) continue;
        sendTo(*b, *a, e.kind, e.pair, false);
    }
}

void ContactTracker::sendTo(Collider& self, Collider& other, Kind kind, const Pair& pair,
                            bool selfIsA) {
    GameObject& object = self.gameObject();
    Ref<Collider> otherRef(&other);
    Collision collision;
    if (kind == Kind::CollisionEnter) {
        collision.collider = otherRef;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.attachedRigidbody();
        collision.point = pair.point;
        // The stored normal points from b towards a, which suits a as it stands and is reversed
        // for b.
        collision.normal = selfIsA ? pair.normal : -pair.normal;
        collision.relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
    }
    const char* operation = kind == Kind::TriggerEnter  ? "OnTriggerEnter"
                            : kind == Kind::TriggerStay ? "OnTriggerStay"
                            : kind == Kind::TriggerExit ? "OnTriggerExit"
                                                        : "OnCollisionEnter";
    // Goes by index and rereads the size, since a hook may change the component list. The checks
    // below are repeated for each component because the hook before it may have deactivated the
    // object or removed the other collider.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        if (!object.activeInHierarchy() || object.destroyPending()) return;
        Collider* o = otherRef.get();
        if (!o || !o->proxy()) return;
        Component* c = object.components()[i].get();
        // A component that is disabled or not started misses this event; it is not kept for later.
        if (!c->isActiveAndEnabled() || !c->started()) continue;
        guarded(c, operation, [&] {
            switch (kind) {
                case Kind::TriggerEnter:
                    c->OnTriggerEnter(*o);
                    break;
                case Kind::TriggerStay:
                    c->OnTriggerStay(*o);
                    break;
                case Kind::TriggerExit:
                    c->OnTriggerExit(*o);
                    break;
                case Kind::CollisionEnter:
                    c->OnCollisionEnter(collision);
                    break;
            }
        });
    }
}

}  // namespace vh
