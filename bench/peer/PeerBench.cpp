// The peer engine's physics and navigation workloads, rebuilt on ours, for a
// side-by-side comparison (bench/peer/README.md has the peer's method):
//  - a 60 x 40 floor, 500 static boxes, 100 trigger cubes that see only the
//    capsules, and capsules (r 0.4, 1.8 tall) wandering at 4 m/s with gravity,
//    a new heading every 1-3 s, reflected at the border, moved and slid every
//    physics frame of 1/60 s;
//  - rays and radius-15 sphere overlaps at random points in that scene, ignoring
//    the triggers;
//  - a navigation bake of a 60 x 40 floor with six 3 m walls (cell 0.3 / 0.2,
//    agent radius 0.6, height 2, climb 0.9) and paths between floor points on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace vh {
namespace {

constexpr float kHalfX = 30, kHalfZ = 20;
constexpr float kFrame = 1.0f / 60;
constexpr int kStaticLayer = 0, kCapsuleLayer = 1;
constexpr std::uint32_t kQueryMask = (1u << kStaticLayer) | (1u << kCapsuleLayer);

class EntryCounter : public Component {
    VH_COMPONENT(EntryCounter)
public:
    static inline long entries = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// One wandering capsule: its own random stream, as each of the peer's has, and as small
// (a 5 KB generator per capsule would put the bench's own cache misses into the figure).
struct Wanderer {
    CharacterController* controller = nullptr;
    std::minstd_rand rng;
    Vec3 velocity{0}, heading{0};
    int turnIn = 0;

    void newHeading() {
        const float a = std::uniform_real_distribution<float>(0, 2 * vmath::kPi)(rng);
        heading = Vec3(std::cos(a), 0, std::sin(a));
        turnIn = 60 + static_cast<int>(rng() % 120);
    }
    void physicsFrame() {
        if (--turnIn <= 0) newHeading();
        const Vec3 p = controller->transform().position();
        if ((p.x > kHalfX - 1 && heading.x > 0) || (p.x < -(kHalfX - 1) && heading.x < 0))
            heading.x = -heading.x;
        if ((p.z > kHalfZ - 1 && heading.z > 0) || (p.z < -(kHalfZ - 1) && heading.z < 0))
            heading.z = -heading.z;
        velocity.x = heading.x * 4;
        velocity.z = heading.z * 4;
        velocity.y -= 9.8f * kFrame;
        const int flags = controller->Move(velocity * kFrame);
        // What sliding leaves of the velocity: nothing downwards on the ground, nothing upwards
        // under a ceiling.
        if ((flags & CollisionFlags::Below) && velocity.y < 0) velocity.y = 0;
        if ((flags & CollisionFlags::Above) && velocity.y > 0) velocity.y = 0;
    }
};

struct PeerScene {
    Engine engine;
    std::mt19937 rng{12345};
    std::vector<Wanderer> wanderers;
    std::vector<Vec3> qa, qb;  // query points

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vec3 randomPoint() {
        return Vec3(uniform(-kHalfX, kHalfX), uniform(0, 5), uniform(-kHalfZ, kHalfZ));
    }

    GameObject& box(Vec3 centre, Vec3 halfExtents, bool trigger) {
        GameObject& g = engine.createObject(trigger ? "Area" : "Box");
        g.layer = kStaticLayer;
        g.transform().setPosition(centre);
        auto& c = g.AddComponent<BoxCollider>();
        c.size = halfExtents * 2.0f;
        c.isTrigger = trigger;
        if (trigger) g.AddComponent<EntryCounter>();
        return g;
    }

    explicit PeerScene(int capsules) {
        Log::setEcho(false);
        box(Vec3(0, -0.5f, 0), Vec3(kHalfX, 0.5f, kHalfZ), false);
        std::vector<Vec3> spawns;
        for (int i = 0; i < 50; ++i)
            spawns.push_back(
                Vec3(uniform(-kHalfX + 2, kHalfX - 2), 0.95f, uniform(-kHalfZ + 2, kHalfZ - 2)));
        std::vector<std::pair<Vec3, Vec3>> boxes;
        while (boxes.size() < 500) {  // 0.5-1.5 m wide, 0.5-3 m high, clear of the spawns
            const Vec3 e(uniform(0.25f, 0.75f), uniform(0.25f, 1.5f), uniform(0.25f, 0.75f));
            const Vec3 p(uniform(-kHalfX + e.x, kHalfX - e.x), e.y,
                         uniform(-kHalfZ + e.z, kHalfZ - e.z));
            bool free = true;
            for (const Vec3& s : spawns)
                if (std::abs(s.x - p.x) < e.x + 1 && std::abs(s.z - p.z) < e.z + 1) free = false;
            if (!free) continue;
            box(p, e, false);
            boxes.push_back({p, e});
        }
        for (int i = 0; i < 100; ++i)  // 3 m trigger cubes
            box(Vec3(uniform(-kHalfX + 1.5f, kHalfX - 1.5f), 1.5f,
                     uniform(-kHalfZ + 1.5f, kHalfZ - 1.5f)),
                Vec3(1.5f), true);
        // Beyond the peer's 50: more capsules where nothing stands yet (the growth runs).
        while (static_cast<int>(spawns.size()) < capsules) {
            const Vec3 p(uniform(-kHalfX + 1, kHalfX - 1), 0.95f, uniform(-kHalfZ + 1, kHalfZ - 1));
            bool free = true;
            for (const auto& [c, e] : boxes)
                if (std::abs(c.x - p.x) < e.x + 0.5f && std::abs(c.z - p.z) < e.z + 0.5f)
                    free = false;
            for (const Vec3& s : spawns)
                if (std::hypot(s.x - p.x, s.z - p.z) < 0.9f) free = false;
            if (free) spawns.push_back(p);
        }
        for (int i = 0; i < capsules; ++i) {
            GameObject& g = engine.createObject("Capsule");
            g.layer = kCapsuleLayer;
            g.transform().setPosition(spawns[i]);
            auto& c = g.AddComponent<CharacterController>();
            c.radius = 0.4f;
            c.height = 1.8f;
            c.stepOffset = 0;  // slides, as the peer's move-and-slide does; it climbs nothing
            c.slopeLimit = 45;
            Wanderer w;
            w.controller = &c;
            w.rng.seed(static_cast<unsigned>(1000 + i));
            w.newHeading();
            wanderers.push_back(std::move(w));
        }
        engine.frame(0);                              // first runs, no physics step
        for (int i = 0; i < 60; ++i) physicsFrame();  // the capsules land
        for (int i = 0; i < 1024; ++i) {
            qa.push_back(randomPoint());
            qb.push_back(randomPoint());
        }
    }

    void physicsFrame() {
        for (Wanderer& w : wanderers) w.physicsFrame();
        engine.system<PhysicsWorld>().fixedStep(kFrame);
    }
};

PeerScene& scene50() {
    static PeerScene s(50);
    return s;
}

void BM_PeerPhysicsFrame(benchmark::State& state) {
    PeerScene& s = scene50();
    const long before = EntryCounter::entries;
    for (auto _ : state) s.physicsFrame();
    // Trigger entries per 600 frames, the peer's measuring window.
    state.counters["trigger_entries"] =
        600.0 * static_cast<double>(EntryCounter::entries - before) / state.iterations();
}
BENCHMARK(BM_PeerPhysicsFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PeerRay(benchmark::State& state) {
    PeerScene& s = scene50();
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const std::size_t k = i++ & 1023;
        hits +=
            Physics::Linecast(s.qa[k], s.qb[k], hit, kQueryMask, QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(hit);
        if (k == 1023) {  // a batch per physics frame, the capsules moving on
            state.PauseTiming();
            s.physicsFrame();
            state.ResumeTiming();
        }
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / state.iterations();
}
BENCHMARK(BM_PeerRay)->UseRealTime();

void BM_PeerOverlap(benchmark::State& state) {
    PeerScene& s = scene50();
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & 1023;
        const std::vector<Collider*> hits =
            Physics::OverlapSphere(s.qa[k], 15, kQueryMask, QueryTriggerInteraction::Ignore);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
        if (k == 1023) {
            state.PauseTiming();
            s.physicsFrame();
            state.ResumeTiming();
        }
    }
    state.counters["hits"] = static_cast<double>(found) / state.iterations();
}
BENCHMARK(BM_PeerOverlap)->UseRealTime();

// The peer's navigation level: its floor and six walls, as box shapes.
std::vector<ColliderGeometry> navigationLevel() {
    const std::pair<Vec3, Vec3> boxes[] = {
        {Vec3(0, -0.5f, 0), Vec3(kHalfX, 0.5f, kHalfZ)},
        {Vec3(-15, 1.5f, -6), Vec3(0.25f, 1.5f, 14)},
        {Vec3(0, 1.5f, 6), Vec3(0.25f, 1.5f, 14)},
        {Vec3(15, 1.5f, -6), Vec3(0.25f, 1.5f, 14)},
        {Vec3(-25, 1.5f, 10), Vec3(5, 1.5f, 0.25f)},
        {Vec3(25, 1.5f, -10), Vec3(5, 1.5f, 0.25f)},
        {Vec3(7.5f, 1.5f, 12), Vec3(4, 1.5f, 0.25f)},
    };
    std::vector<ColliderGeometry> out;
    for (const auto& [centre, half] : boxes) {
        ColliderGeometry g;
        g.kind = ColliderGeometry::Kind::Box;
        g.position = centre;
        g.halfExtents = half;
        out.push_back(g);
    }
    return out;
}

NavMeshSettings peerBakeSettings() {
    NavMeshSettings s;
    s.cellSize = 0.3f;
    s.cellHeight = 0.2f;
    s.agentRadius = 0.6f;
    s.agentHeight = 2;
    s.agentClimb = 0.9f;
    s.agentSlope = 45;
    return s;
}

void BM_PeerBake(benchmark::State& state) {
    const std::vector<ColliderGeometry> level = navigationLevel();
    int polygons = 0;
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<NavMeshData> mesh = NavMeshData::build(level, peerBakeSettings(), error);
        if (!mesh) {
            state.SkipWithError(error.c_str());
            break;
        }
        polygons = mesh->polygonCount();
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_PeerBake)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PeerPath(benchmark::State& state) {
    std::string error;
    const std::unique_ptr<NavMeshData> mesh =
        NavMeshData::build(navigationLevel(), peerBakeSettings(), error);
    std::mt19937 rng(4242);
    std::uniform_real_distribution<float> x(-kHalfX, kHalfX), z(-kHalfZ, kHalfZ);
    std::vector<std::pair<Vec3, Vec3>> pairs;
    for (int i = 0; i < 1024; ++i)
        pairs.push_back({Vec3(x(rng), 0, z(rng)), Vec3(x(rng), 0, z(rng))});
    std::size_t i = 0, points = 0;
    double lengthSum = 0;
    NavMeshPath path;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ & 1023];
        mesh->calculatePath(a, b, path);
        points += path.corners.size();
        for (std::size_t c = 1; c < path.corners.size(); ++c)
            lengthSum += glm::length(path.corners[c] - path.corners[c - 1]);
    }
    state.counters["points"] = static_cast<double>(points) / state.iterations();
    state.counters["length"] = lengthSum / state.iterations();  // the peer's mean_length
}
BENCHMARK(BM_PeerPath)->UseRealTime();

// Cost per capsule as the crowd grows: the same scene with 10, 100 or 1,000 capsules.
void BM_PeerGrowth(benchmark::State& state) {
    const int capsules = static_cast<int>(state.range(0));
    auto s = std::make_unique<PeerScene>(capsules);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) s->physicsFrame();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["us_per_capsule"] =
        us / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1)) / capsules;
}
BENCHMARK(BM_PeerGrowth)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vh

BENCHMARK_MAIN();
