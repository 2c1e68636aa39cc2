// The physics and navigation queries of a house-sized level: a 60 x 40 floor
// split into 24 rooms with doorways; each room has floor tiles, ceiling panels,
// shelves high on its walls and furniture on its floor (about 560 static boxes);
// 100 trigger volumes and 50 movement capsules.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace vh {
namespace {

// One total shared by all the volumes and not reset, so a reader has to take the difference
// between two readings.
class EnterCounter : public Component {
    VH_COMPONENT(EnterCounter)
public:
    static inline long enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// The level all the benchmarks share. They also draw their query points from its generator and
// move its capsules, so what one benchmark measures depends a little on which ran before it.
struct House {
    Engine engine;
    std::mt19937 rng{12345};
    std::vector<CharacterController*> capsules;
    std::vector<Vec3> capsuleHome;
    int staticBoxes = 0;
    std::vector<std::pair<Vec3, Vec3>> solids;  // centre and size of every static box

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Takes the full size, not half extents. Trigger volumes stay out of solids because
    // pathClearance treats each entry there as an obstacle.
    void box(Vec3 p, Vec3 size, bool trigger = false) {
        GameObject& g = engine.createObject(trigger ? "Volume" : "Box");
        g.transform().setPosition(p);
        auto& c = g.AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        if (trigger)
            g.AddComponent<EnterCounter>();
        else {
            ++staticBoxes;
            solids.push_back({p, size});
        }
    }
    // A wall from a to b (along x or z) with a 2-unit doorway in its middle.
    void wallWithDoor(Vec3 a, Vec3 b) {
        // For a wall from z = -20 to -10, half is 5 and piece is 4. The centres lie 3 either side
        // of z = -15, so the pieces cover -20 to -16 and -14 to -10 and leave the 2-unit gap.
        const Vec3 mid = (a + b) * 0.5f, dir = glm::normalize(b - a);
        const float half = glm::length(b - a) * 0.5f, piece = half - 1.0f;
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 centre = mid + dir * side * (1.0f + piece * 0.5f) + Vec3(0, 1.5f, 0);
            const Vec3 size = std::abs(dir.x) > 0.5f ? Vec3(piece, 3, 0.2f) : Vec3(0.2f, 3, piece);
            box(centre, size);
        }
    }

    // Builds the outer shell, the inner walls, the contents of each room, the volumes and the
    // capsules in that order, then runs the engine once so that no first-time work is left to the
    // set-up of a single benchmark.
    House() {
        box(Vec3(0, -0.5f, 0), Vec3(60, 1, 40));
        box(Vec3(0, 1.5f, 20), Vec3(60, 3, 0.2f));
        box(Vec3(0, 1.5f, -20), Vec3(60, 3, 0.2f));
        box(Vec3(30, 1.5f, 0), Vec3(0.2f, 3, 40));
        box(Vec3(-30, 1.5f, 0), Vec3(0.2f, 3, 40));
        for (float x = -20; x <= 20; x += 10)
            for (float z = -20; z < 20; z += 10) wallWithDoor(Vec3(x, 0, z), Vec3(x, 0, z + 10));
        for (float z = -10; z <= 10; z += 10)
            for (float x = -30; x < 30; x += 10) wallWithDoor(Vec3(x, 0, z), Vec3(x + 10, 0, z));
        for (float x = -30; x < 30; x += 10)
            for (float z = -20; z < 20; z += 10) {
                // Four 5 x 5 tiles, centred 2.5 and 7.5 from the room's corner, cover its 10 x 10
                // floor. Their tops are at y = 0.1, which is why the furniture below starts at
                // that height.
                for (float dx : {2.5f, 7.5f})
                    for (float dz : {2.5f, 7.5f}) {
                        box(Vec3(x + dx, 0.05f, z + dz), Vec3(5, 0.1f, 5));  // floor tile
                        box(Vec3(x + dx, 3.05f, z + dz), Vec3(5, 0.1f, 5));  // ceiling panel
                    }
                for (int k = 0; k < 5; ++k)  // shelves above head height
                    box(Vec3(x + 1 + 2 * k, 2.6f, z + 0.4f), Vec3(1.5f, 0.1f, 0.5f));
                for (int k = 0; k < 6; ++k) {  // furniture away from the walls and doorways
                    const Vec3 size(uniform(0.4f, 1.2f), uniform(0.4f, 1.5f), uniform(0.4f, 1.2f));
                    // A piece is at most 1.2 wide, so with its centre at least 1.5 from a wall's
                    // centre line it stays 0.9 or more away from that line.
                    box(Vec3(x + uniform(1.5f, 8.5f), 0.1f + size.y * 0.5f,
                             z + uniform(1.5f, 8.5f)),
                        size);
                }
            }
        for (int i = 0; i < 100; ++i)
            box(Vec3(uniform(-28, 28), 1, uniform(-18, 18)), Vec3(2), true);
        for (int i = 0; i < 50; ++i) {
            GameObject& g = engine.createObject("Walker");
            const Vec3 home(uniform(-28, 28), 1.15f, uniform(-18, 18));
            g.transform().setPosition(home);
            capsules.push_back(&g.AddComponent<CharacterController>());
            capsuleHome.push_back(home);
        }
        engine.frame(0);  // first runs (Start) of the components, no physics step
        engine.system<PhysicsWorld>().fixedStep(TimeState::kFixedStep);
        // The result is dropped: asking for the mesh here puts the first request into the set-up
        // and not into a timed loop.
        engine.system<NavMeshWorld>().current();
    }
};

House& house() {
    // Built on the first call and kept until the program exits, so the set-up is paid for once
    // however often the benchmark functions are called.
    static House h;
    return h;
}

void BM_RayCast(benchmark::State& state) {
    House& h = house();
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 1024; ++i) {
        const float a = h.uniform(0, 2 * vmath::kPi);
        // The heading is level but for a slight tilt, so the direction's length is only about 1,
        // at most 1.0013.
        rays.push_back({Vec3(h.uniform(-28, 28), h.uniform(0.3f, 2.5f), h.uniform(-18, 18)),
                        Vec3(std::cos(a), h.uniform(-0.05f, 0.05f), std::sin(a))});
    }
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // 1024 is a power of two, so the mask wraps the index: 1023 is followed by 0. The random
        // numbers were drawn beforehand and cost the loop nothing.
        const auto& r = rays[i++ & 1023];
        // The reach of 100 exceeds the floor's diagonal of about 72, so a ray inside the house is
        // not cut short by it.
        hits += Physics::Raycast(r.first, r.second, hit, 100);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / state.iterations();
}
BENCHMARK(BM_RayCast);

void BM_SphereOverlap(benchmark::State& state) {
    House& h = house();
    std::vector<Vec3> centres;
    for (int i = 0; i < 1024; ++i)
        centres.push_back(Vec3(h.uniform(-28, 28), 1, h.uniform(-18, 18)));
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        // The result is created and destroyed in each iteration, so its handling is part of the
        // time.
        auto colliders = Physics::OverlapSphere(centres[i++ & 1023], 15);
        found += colliders.size();
        benchmark::DoNotOptimize(colliders.data());
    }
    state.counters["colliders"] = static_cast<double>(found) / state.iterations();
}
BENCHMARK(BM_SphereOverlap);

// How close the paths between the pairs come to anything an agent would bump into:
// faster mesh settings are only worth having while this stays near the agent's radius.
float pathClearance(House& h, const std::vector<std::pair<Vec3, Vec3>>& pairs) {
    static float cached = -1;  // slow to measure: once, on the first run's pairs
    if (cached >= 0) return cached;
    NavMeshPath path;
    // Stays at this value if no path has two corners.
    float clearance = 1e9f;
    for (const auto& q : pairs) {
        NavMesh::CalculatePath(q.first, q.second, path);
        for (std::size_t c = 1; c < path.corners.size(); ++c) {
            const Vec3 a = path.corners[c - 1], b = path.corners[c];
            // Samples lie less than 0.05 apart: a leg of 1.02 gives 1 + 20 = 21 steps of about
            // 0.049. The added 1 also keeps the divisor above zero when two corners coincide.
            const int steps = 1 + static_cast<int>(glm::length(b - a) / 0.05f);
            for (int k = 0; k <= steps; ++k) {
                const Vec3 p = glm::mix(a, b, static_cast<float>(k) / static_cast<float>(steps));
                for (const auto& [centre, size] : h.solids) {
                    const Vec3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
                    // From a point at y = 0.1 this skips boxes whose top is at 0.55 or lower, such
                    // as the floor tiles, and those starting at 2.1 or higher, such as the
                    // shelves, whose underside is at 2.55.
                    if (hi.y <= p.y + 0.45f || lo.y >= p.y + 2)
                        continue;  // stepped onto, or overhead
                    // Horizontal distance to the box along x, zero within its extent: with the box
                    // from 2 to 3 and the point at 1.5 it is 0.5. If dx and dz are both zero the
                    // path crosses the box's footprint and the clearance drops to 0.
                    const float dx = std::max({lo.x - p.x, p.x - hi.x, 0.0f});
                    const float dz = std::max({lo.z - p.z, p.z - hi.z, 0.0f});
                    clearance = std::min(clearance, std::sqrt(dx * dx + dz * dz));
                }
            }
        }
    }
    cached = clearance;
    return cached;
}

void BM_PathQuery(benchmark::State& state) {
    House& h = house();
    std::vector<std::pair<Vec3, Vec3>> pairs;
    // Keeps drawing until 1024 pairs have a complete path, so points with no mesh within reach and
    // pairs without a full connection do not enter the timing.
    while (pairs.size() < 1024) {
        NavMeshHit a, b;
        if (!NavMesh::SamplePosition(Vec3(h.uniform(-29, 29), 0, h.uniform(-19, 19)), a, 1))
            continue;
        if (!NavMesh::SamplePosition(Vec3(h.uniform(-29, 29), 0, h.uniform(-19, 19)), b, 1))
            continue;
        NavMeshPath p;
        if (NavMesh::CalculatePath(a.position, b.position, p) &&
            p.status == NavMeshPathStatus::PathComplete)
            pairs.push_back({a.position, b.position});
    }
    std::size_t i = 0, corners = 0;
    NavMeshPath path;
    for (auto _ : state) {
        const auto& q = pairs[i++ & 1023];
        NavMeshHit a, b;
        // The stored points are already sampled positions; sampling them again makes the time
        // cover two lookups and one path, not the path alone.
        NavMesh::SamplePosition(q.first, a, 1);
        NavMesh::SamplePosition(q.second, b, 1);
        NavMesh::CalculatePath(a.position, b.position, path);
        corners += path.corners.size();
    }
    // Measured after the loop, so its cost is outside the timing.
    state.counters["clearance"] = pathClearance(h, pairs);
    state.counters["corners"] = static_cast<double>(corners) / state.iterations();
    state.counters["polygons"] = h.engine.system<NavMeshWorld>().current()->polygonCount();
    state.counters["routeTableKB"] =
        h.engine.system<NavMeshWorld>().current()->routeTableBytes() / 1024.0;
    state.counters["staticBoxes"] = h.staticBoxes;
}
BENCHMARK(BM_PathQuery);

void BM_PhysicsStep(benchmark::State& state) {
    House& h = house();
    PhysicsWorld& world = h.engine.system<PhysicsWorld>();
    // Indexes capsules and capsuleHome, so the argument must not exceed the 50 the house creates.
    const int count = static_cast<int>(state.range(0));
    long step = 0;
    const long entersBefore = EnterCounter::enters;
    for (auto _ : state) {
        // Each capsule walks back and forth along x, 6 units each way, through the
        // volumes, moved and slid as the game moves its characters (with a little gravity).
        ++step;
        // A full swing takes 2 pi / 0.05, about 126 steps, and the target moves at most 0.3 units
        // in a step.
        const float phase = std::sin(static_cast<float>(step) * 0.05f) * 6.0f;
        for (int c = 0; c < count; ++c) {
            // The move aims at a point relative to the capsule's home, not at a fixed offset from
            // where it stands. One held up by furniture asks for a longer move next time, and
            // errors do not add up.
            const Vec3 at = h.capsules[c]->transform().position(),
                       want = h.capsuleHome[c] + Vec3(phase, 0, 0);
            h.capsules[c]->Move(Vec3(want.x - at.x, -0.05f, want.z - at.z));
        }
        world.fixedStep(TimeState::kFixedStep);
    }
    state.counters["entersPerStep"] =
        static_cast<double>(EnterCounter::enters - entersBefore) / state.iterations();
}
BENCHMARK(BM_PhysicsStep)->Arg(50);

void BM_CharacterMove(benchmark::State& state) {
    House& h = house();
    std::size_t i = 0;
    for (auto _ : state) {
        CharacterController* c = h.capsules[i++ % h.capsules.size()];
        // Bit 64 flips the x direction every 64 calls, while z is always positive. Calls go round
        // all the capsules, so each one moves once in 50, and their new positions stay in the
        // shared house.
        c->Move(Vec3((i & 64) ? 0.05f : -0.05f, -0.01f, 0.02f));
    }
}
BENCHMARK(BM_CharacterMove);

}  // namespace
}  // namespace vh

BENCHMARK_MAIN();
