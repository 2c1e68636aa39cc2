#include "engine/nav/NavMeshWorld.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"

namespace vh {

namespace {

std::uint64_t fnv(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Independent of the order the colliders happen to be listed in.
std::uint64_t hashGeometry(const std::vector<ColliderGeometry>& shapes, const NavMeshSettings& s) {
    std::uint64_t sum = fnv(&s, sizeof s) + shapes.size();
    for (const ColliderGeometry& g : shapes) {
        float f[15] = {static_cast<float>(g.kind), g.position.x, g.position.y, g.position.z,
                       g.rotation.w, g.rotation.x, g.rotation.y, g.rotation.z,
                       g.halfExtents.x, g.halfExtents.y, g.halfExtents.z, g.radius, g.halfHeight, 0, 0};
        sum += fnv(f, sizeof f);
    }
    return sum;
}

}  // namespace

NavMeshWorld::NavMeshWorld(Engine& engine) : engine_(engine) {}
NavMeshWorld::~NavMeshWorld() = default;

void NavMeshWorld::sceneLoaded(const std::string&) {
    engine_.system<PhysicsWorld>().syncTransforms();
    built_ = false;
    current();
}

void NavMeshWorld::rebuild() {
    built_ = false;
    cache_.clear();
    cacheOrder_.clear();
}

const NavMeshData* NavMeshWorld::current() {
    PhysicsWorld& physics = engine_.system<PhysicsWorld>();
    if (built_ && physics.staticGeometryVersion() == builtVersion_) return mesh_.get();
    const std::vector<ColliderGeometry> shapes = physics.staticSolidGeometry();
    const std::string& scene = engine_.scenes().activeSceneName();
    const std::string key = scene + "#" + std::to_string(hashGeometry(shapes, settings));
    if (auto it = cache_.find(key); it != cache_.end()) {
        mesh_ = it->second;
    } else {
        std::string error;
        mesh_ = NavMeshData::build(shapes, settings, error);
        ++builds_;
        if (!mesh_) Log::write("Navigation mesh of scene \"" + scene + "\" not built: " + error);
        if (cacheOrder_.size() >= kCacheSize) {
            cache_.erase(cacheOrder_.front());
            cacheOrder_.erase(cacheOrder_.begin());
        }
        cache_[key] = mesh_;
        cacheOrder_.push_back(key);
    }
    builtVersion_ = physics.staticGeometryVersion();
    built_ = true;
    return mesh_.get();
}

void NavMeshWorld::addAgent(NavMeshAgent& agent) {
    Ref<NavMeshAgent> r(&agent);
    if (std::find(agents_.begin(), agents_.end(), r) == agents_.end()) agents_.push_back(r);
}

void NavMeshWorld::removeAgent(NavMeshAgent& agent) {
    std::erase_if(agents_, [&agent](const Ref<NavMeshAgent>& r) { return r.get() == &agent || !r; });
}

void NavMeshWorld::afterUpdate() {
    if (agents_.empty()) return;
    const float dt = engine_.time().deltaTime;
    const std::vector<Ref<NavMeshAgent>> agents = agents_;  // hooks may add or remove agents
    for (const Ref<NavMeshAgent>& r : agents) {
        NavMeshAgent* a = r.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        guarded(a, "NavMeshAgent", [&] { a->navigationUpdate(*this, dt); });
    }
}

}  // namespace vh
