/*
 * Answers the question of which navigation mesh fits the static colliders right now, and updates
 * the agents that walk on it. Control runs through current(), which names the layout with a key
 * hashed from scene, shapes and settings, then tries the mesh in hand, the cache, a covering mesh
 * and at last a build on the spot. sceneBuilding() starts a bake from the scene's plan, and
 * sceneLoaded() runs current() with loading_ set so that it can take that bake. Worker threads get
 * copies of shapes and settings, while members change only on the calling thread.
 */
#include "engine/nav/NavMeshWorld.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <cstring>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/ScenePlanReaders.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/PlannedStaticGeometry.h"
#include "engine/physics/PhysicsWorld.h"

namespace vh {

namespace {

std::uint64_t fnv(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::uint64_t hashShape(const ColliderGeometry& g) {
    // Copying the fields into one float array leaves no padding bytes in the hash. The comparison
    // is bitwise, so 0 and -0 give different hashes.
    const float f[13] = {static_cast<float>(g.kind),
                         g.position.x,
                         g.position.y,
                         g.position.z,
                         g.rotation.w,
                         g.rotation.x,
                         g.rotation.y,
                         g.rotation.z,
                         g.halfExtents.x,
                         g.halfExtents.y,
                         g.halfExtents.z,
                         g.radius,
                         g.halfHeight};
    return fnv(f, sizeof f);
}

// Sorted, so that a layout is independent of the order the colliders are listed in.
std::vector<std::uint64_t> hashShapes(const std::vector<ColliderGeometry>& shapes) {
    std::vector<std::uint64_t> out;
    out.reserve(shapes.size());
    for (const ColliderGeometry& g : shapes) out.push_back(hashShape(g));
    std::sort(out.begin(), out.end());
    return out;
}

std::string layoutKey(const std::string& scene, const std::vector<std::uint64_t>& shapes,
                      const NavMeshSettings& s) {
    // The settings are hashed as raw bytes, which works because all their members are four bytes
    // wide and leave no padding. A member that brings padding or a pointer would give equal
    // settings different keys.
    std::uint64_t sum = fnv(&s, sizeof s) + shapes.size();
    // Unsigned addition wraps and ignores order, and two identical shapes count twice instead of
    // cancelling as they would with xor.
    for (std::uint64_t h : shapes) sum += h;
    return scene + "#" + std::to_string(sum);
}

// What a scene's plan says of the navigation: its static solid shapes, and whether
// an agent will wake with it.
struct PlanNote {
    std::vector<ColliderGeometry> shapes;
    bool agent = false;
};

std::any readPlan(const ScenePlan& plan) {
    PlanNote note;
    note.shapes = PlannedStaticGeometry::of(plan);
    // An agent counts only if its object is active in the hierarchy and the component is enabled.
    for (const PlannedObject& o : plan)
        for (const PlannedComponent& c : o.components)
            note.agent = note.agent || (o.activeInHierarchy && c.enabled &&
                                        dynamic_cast<const NavMeshAgent*>(c.standIn));
    return note;
}

// The first agent makes the navigation world as it wakes; a plan with one makes
// it before the build, so that the bake begins beside it.
void makeForPlan(Engine& engine, const std::any& note) {
    // The pointer form of any_cast gives null for an empty note or one of another type, so neither
    // throws.
    if (const auto* n = std::any_cast<PlanNote>(&note); n && n->agent)
        engine.system<NavMeshWorld>();
}

// Registered during static initialization; the returned index is where sceneBuilding() finds this
// reader's note.
const int kPlanNote = ScenePlanReaders::add(&readPlan, &makeForPlan);

}  // namespace

NavMeshWorld::NavMeshWorld(Engine& engine) : engine_(engine) {}
// A future from std::async waits in its destructor, so destroying this object blocks until bakes
// still running have ended.
NavMeshWorld::~NavMeshWorld() = default;

void NavMeshWorld::sceneBuilding(const std::string& name, const ScenePlanNotes& notes) {
    setEarlyBuildAside();
    // Waiting here keeps a discarded bake from running beside the new one.
    if (setAside_.valid()) setAside_.wait();
    const auto at = static_cast<std::size_t>(kPlanNote);
    const auto* note = at < notes.size() ? std::any_cast<PlanNote>(&notes[at]) : nullptr;
    if (!note) return;
    // What survives the load stays first in the physics world, the new colliders follow.
    std::vector<ColliderGeometry> shapes = engine_.system<PhysicsWorld>().staticSolidGeometry();
    // The order matters: takeEarlyBuild() compares the lists element by element, so the same
    // shapes in another order count as a wrong guess.
    shapes.insert(shapes.end(), note->shapes.begin(), note->shapes.end());
    if (shapes.empty()) return;
    std::string key = layoutKey(name, hashShapes(shapes), settings);
    if (key == meshKey_ || cache_.contains(key)) return;
    auto early = std::make_unique<Early>();
    early->key = std::move(key);
    // The worker gets its own copy of the shapes, made before the list is moved into early_ below.
    early->built = std::async(std::launch::async, [shapes, s = settings] {
        Built b;
        b.mesh = NavMeshData::build(shapes, s, b.error);
        return b;
    });
    early->shapes = std::move(shapes);
    early_ = std::move(early);
}

bool NavMeshWorld::takeEarlyBuild(const std::string& key,
                                  const std::vector<ColliderGeometry>& shapes, Built& out) {
    // The key alone is not enough, since it ignores the order of the shapes and rests on hashes;
    // the lists themselves must be equal too.
    if (!early_ || early_->key != key || early_->shapes != shapes) {
        setEarlyBuildAside();
        return false;
    }
    // Blocks until the worker is done, which still costs less than starting the same bake again.
    out = early_->built.get();
    early_.reset();
    return true;
}

void NavMeshWorld::setEarlyBuildAside() {
    if (!early_) return;
    // Keeping the future lets the load go on; destroying it here would block until the useless
    // bake ended.
    setAside_ = std::move(early_->built);
    early_.reset();
    ++discardedBuilds_;
}

void NavMeshWorld::sceneLoaded(const std::string&) {
    engine_.system<PhysicsWorld>().syncTransforms();
    // Forces current() past its version check, so the geometry is looked at even if its version
    // did not change.
    built_ = false;
    loading_ = true;
    current();
    loading_ = false;
    setEarlyBuildAside();  // the load found its mesh elsewhere (cached, or no shapes)
    // The separator keeps scene names apart: "House#" does not match a key that begins with
    // "House2#".
    const std::string prefix = engine_.scenes().activeSceneName() + "#";
    for (auto& [key, layout] : cache_)
        if (key.rfind(prefix, 0) == 0) layout.pinned = key == meshKey_;
}

void NavMeshWorld::rebuild() {
    // Must come before the cache is cleared, or a later query would store the old bake in the
    // emptied cache.
    dropPendingBuild();
    built_ = false;
    cache_.clear();
    cacheOrder_.clear();
    meshKey_.clear();
}

void NavMeshWorld::dropPendingBuild() {
    if (pending_ && pending_->mesh.valid()) pending_->mesh.wait();
    pending_.reset();
}

void NavMeshWorld::store(const std::string& key, std::shared_ptr<NavMeshData> mesh,
                         std::vector<std::uint64_t> shapes, bool pinned) {
    // Removing the key first keeps it from being listed twice and stops it from evicting another
    // layout to make room for itself.
    std::erase(cacheOrder_, key);
    while (cacheOrder_.size() >= kCacheSize) {
        // The list runs from least to most recently used, so the first unpinned key is the oldest.
        // If all are pinned, the cache grows past kCacheSize.
        auto victim = std::find_if(cacheOrder_.begin(), cacheOrder_.end(),
                                   [this](const std::string& k) { return !cache_[k].pinned; });
        if (victim == cacheOrder_.end()) break;
        cache_.erase(*victim);
        cacheOrder_.erase(victim);
    }
    cache_[key] = Layout{std::move(mesh), std::move(shapes), pinned};
    cacheOrder_.push_back(key);
}

// The result points into cache_, so it must be used before a call to store() can evict it.
const NavMeshWorld::Layout* NavMeshWorld::coveringLayout(
    const std::string& scene, const std::vector<std::uint64_t>& shapes) const {
    const std::string prefix = scene + "#";
    const Layout* best = nullptr;
    for (const auto& [key, layout] : cache_) {
        if (!layout.mesh || key.rfind(prefix, 0) != 0 || layout.shapes.size() < shapes.size())
            continue;
        if (best && layout.shapes.size() >= best->shapes.size()) continue;
        // Both lists must be sorted. Wanted {3, 7} is covered by {3, 5, 7} but not by {3, 5}, and
        // a shape listed twice must be there twice.
        if (std::includes(layout.shapes.begin(), layout.shapes.end(), shapes.begin(), shapes.end()))
            best = &layout;
    }
    return best;
}

void NavMeshWorld::adoptFinishedBuild() {
    if (pending_) {
        const bool done =
            pending_->mesh.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        const bool due = engine_.time().realTime >= pending_->due;
        // With waitForBuilds on, only the game time decides: a change seen at 10.0 is taken at the
        // first query from 10.25 on, even if the worker finished at 10.03.
        if (waitForBuilds ? !due : !done) return;
        takePendingBuild();
    }
    startPendingBuild();
}

void NavMeshWorld::takePendingBuild() {
    std::shared_ptr<NavMeshData> mesh = pending_->mesh.get();
    if (!mesh)
        Log::write("Navigation mesh of scene \"" + engine_.scenes().activeSceneName() +
                   "\" not built");
    // The geometry may have changed again during the bake; then the mesh is only cached and mesh_
    // stays as it is.
    if (pending_->key == wantedKey_) {
        mesh_ = mesh;
        meshKey_ = pending_->key;
    }
    store(pending_->key, std::move(mesh), std::move(pending_->shapes), false);
    pending_.reset();
}

void NavMeshWorld::startPendingBuild() {
    if (pending_ || meshKey_ == wantedKey_ || wantedShapes_.empty()) return;
    // The layout wanted now is not built yet: on the worker, from a copy of its shapes.
    auto job = std::make_unique<Pending>();
    job->key = wantedKey_;
    job->shapes = hashShapes(wantedShapes_);
    // Counted from the start of this job, so a layout that had to queue behind another bake is due
    // later.
    job->due = engine_.time().realTime + kAdoptAfter;
    job->mesh = std::async(std::launch::async, [shapes = wantedShapes_, s = settings] {
        std::string error;
        return std::shared_ptr<NavMeshData>(NavMeshData::build(shapes, s, error));
    });
    ++builds_;
    pending_ = std::move(job);
}

void NavMeshWorld::finishPendingBuild() {
    // Taking one bake can start another for a newer layout, so the loop runs until the wanted one
    // is in.
    while (pending_) {
        takePendingBuild();
        startPendingBuild();
    }
}

const NavMeshData* NavMeshWorld::current() {
    PhysicsWorld& physics = engine_.system<PhysicsWorld>();
    if (built_ && physics.staticGeometryVersion() == builtVersion_) {
        if (pending_ || meshKey_ != wantedKey_) adoptFinishedBuild();
        return mesh_.get();
    }
    std::vector<ColliderGeometry> shapes = physics.staticSolidGeometry();
    std::vector<std::uint64_t> hashes = hashShapes(shapes);
    const std::string& scene = engine_.scenes().activeSceneName();
    const std::string key = layoutKey(scene, hashes, settings);
    builtVersion_ = physics.staticGeometryVersion();
    built_ = true;
    wantedKey_ = key;
    wantedShapes_.clear();
    if (key == meshKey_) return mesh_.get();
    // A null mesh is cached too, so a layout that failed to build is not tried again on each
    // return to it.
    if (auto it = cache_.find(key); it != cache_.end()) {
        mesh_ = it->second.mesh;
        meshKey_ = key;
        std::erase(cacheOrder_, key);
        cacheOrder_.push_back(key);
        return mesh_.get();
    }
    // A load skips the covering mesh, because sceneLoaded() pins whatever layout this call ends
    // with and that must be the exact one.
    if (!loading_) {
        if (const Layout* covering = coveringLayout(scene, hashes)) {
            mesh_ = covering->mesh;
            // meshKey_ has to name the covering layout, not the wanted one; the difference keeps
            // later queries calling adoptFinishedBuild().
            for (const auto& [k, layout] : cache_)
                if (&layout == covering) meshKey_ = k;
            wantedShapes_ = std::move(shapes);
            adoptFinishedBuild();
            return mesh_.get();
        }
    }
    Built built;
    if (!loading_ || !takeEarlyBuild(key, shapes, built))
        built.mesh = NavMeshData::build(shapes, settings, built.error);
    std::shared_ptr<NavMeshData> mesh = std::move(built.mesh);
    const std::string& error = built.error;
    ++builds_;
    if (!loading_) ++frameBuilds_;
    if (!mesh) Log::write("Navigation mesh of scene \"" + scene + "\" not built: " + error);
    store(key, mesh, std::move(hashes), false);
    mesh_ = std::move(mesh);
    meshKey_ = key;
    return mesh_.get();
}

void NavMeshWorld::addAgent(NavMeshAgent& agent) {
    Ref<NavMeshAgent> r(&agent);
    if (std::find(agents_.begin(), agents_.end(), r) == agents_.end()) agents_.push_back(r);
}

void NavMeshWorld::removeAgent(NavMeshAgent& agent) {
    // References whose agent is already gone are swept out as well.
    std::erase_if(agents_,
                  [&agent](const Ref<NavMeshAgent>& r) { return r.get() == &agent || !r; });
}

void NavMeshWorld::afterUpdate() {
    if (agents_.empty()) return;
    const float dt = engine_.time().deltaTime;
    // An agent added during this loop gets its first update on the next call.
    const std::vector<Ref<NavMeshAgent>> agents = agents_;  // hooks may add or remove agents
    for (const Ref<NavMeshAgent>& r : agents) {
        NavMeshAgent* a = r.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        guarded(a, "NavMeshAgent", [&] { a->navigationUpdate(*this, dt); });
    }
}

}  // namespace vh
