#pragma once
// Turns Bullet's contact manifolds (solid pairs) and the trigger pairs found
// touching in the step into trigger enter / stay / exit and collision enter
// events: after each step it lists the pairs that touch exactly, compares
// them with the previous step's, buffers the events and delivers them once the
// step is over, checking both sides again before every call.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btDispatcher;

namespace vh {

class Collider;
namespace detail {
struct ColliderProxy;
}

class ContactTracker {
public:
    using ProxyPair = std::pair<detail::ColliderProxy*, detail::ColliderProxy*>;
    // Reads the touching pairs after a step (the solid ones from the manifolds,
    // the trigger pairs as tested) and queues the events they cause.
    void collect(btDispatcher& dispatcher, const std::vector<ProxyPair>& touchingTriggers);
    // Calls the queued hooks on both objects' components.
    void deliver();
    // The collider left the world: its pairs end without events.
    void forget(const Collider& collider);
    void clear();

    std::size_t touchingPairs() const { return previous_.size(); }

private:
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Pair {
        std::uint64_t keyA = 0, keyB = 0;  // collider serials, keyA < keyB
        Ref<Collider> a, b;
        bool trigger = false;
        float depth = 0;  // deepest contact distance (negative: penetration)
        Vec3 point{0};
        Vec3 normal{0};            // from b towards a
        Vec3 relativeVelocity{0};  // a's velocity minus b's
        bool operator<(const Pair& o) const {
            return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB;
        }
        bool samePair(const Pair& o) const { return keyA == o.keyA && keyB == o.keyB; }
    };
    struct Event {
        Kind kind;
        Pair pair;
    };

    void queue(Kind kind, const Pair& pair) { events_.push_back({kind, pair}); }
    void add(detail::ColliderProxy* p0, detail::ColliderProxy* p1, bool trigger, float distance,
             const Vec3& point, Vec3 normal);
    static void sendTo(Collider& self, Collider& other, Kind kind, const Pair& pair, bool selfIsA);

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Event> events_;
};

}  // namespace vh
