#pragma once
// The navigation mesh of the running scene and the agents walking on it.
//
// The mesh is built from the static solid colliders (no Rigidbody, not a trigger,
// enabled on an active object): Recast walks surfaces that face up and keeps the
// agent's radius off walls. It is built when a scene loads. Built meshes are
// cached by scene name and a hash of the geometry, so a reload of the same scene,
// or a room switched off and on again, costs a lookup. Give a moving obstacle a
// kinematic Rigidbody to keep it out of the mesh.
//
// When static colliders change, the next query looks for a mesh of exactly that
// layout in the cache. Failing that, a cached mesh built from all of today's
// shapes and some more (a room's contents switched off, a laser gone) is still
// right to walk on, only more cautious: it is used while the exact mesh is built
// on a worker thread. The exact one takes over at the first query a quarter of a
// second (unscaled game time) after the change: a build takes a few hundredths,
// so a game paced by the clock never waits, and a run faster than the clock (the
// headless runner, tests) waits for the worker there, so every run takes it at the
// same moment. Only shapes that no cached mesh knows (something new in the way)
// make the query build at once.
//
// A scene read from a file begins its bake before its objects exist: the shapes
// its plan says its colliders will have are baked on a worker while the objects
// are made and woken. At the end of the load the shapes the physics world then
// has are compared with that guess; the same shapes (to the bit, in the same
// order) make the same mesh, so the load waits for the worker's. A guess that
// proved wrong (a script that moved or switched a collider as it woke) is set
// aside and the load builds from the real shapes as it always did.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSettings.h"

namespace vh {

class NavMeshAgent;

class NavMeshWorld : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Navigation;
    explicit NavMeshWorld(Engine& engine);
    ~NavMeshWorld() override;

    void sceneBuilding(const std::string& name, const ScenePlanNotes& notes) override;
    void sceneLoaded(const std::string& name) override;
    void afterUpdate() override;

    // The mesh for the current static geometry; null when nothing is walkable.
    const NavMeshData* current();
    // Settings apply to the next build; call rebuild() after changing them.
    NavMeshSettings settings;
    void rebuild();

    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);

    int buildCount() const {
        return builds_;
    }  // meshes built (cache hits excluded), here or on the worker
    int frameBuildCount() const { return frameBuilds_; }  // of those, built in the query that asked
    // Bakes begun from a scene's plan that its built objects did not match (not in buildCount).
    int discardedBuildCount() const { return discardedBuilds_; }
    // Waits for the mesh being built on the worker, if any, and takes it.
    void finishPendingBuild();
    // Off: the exact mesh is taken as soon as the worker has it, never waited for
    // (frames come back to back far faster than a played game's; a benchmark of
    // play uses it, and gives up the same-moment rule).
    bool waitForBuilds = true;
    static constexpr double kAdoptAfter = 0.25;  // unscaled seconds from the change

private:
    static constexpr std::size_t kCacheSize = 16;

    // A built mesh and the shapes it came from (one hash per shape, sorted).
    struct Layout {
        std::shared_ptr<NavMeshData> mesh;
        std::vector<std::uint64_t> shapes;
        bool pinned = false;  // the layout the scene loaded with: never evicted
    };
    struct Pending {
        std::string key;
        std::vector<std::uint64_t> shapes;
        std::future<std::shared_ptr<NavMeshData>> mesh;
        double due = 0;  // unscaled game time it is taken at
    };

    // The bake begun from a scene's plan, and the shapes it was begun from.
    struct Built {
        std::shared_ptr<NavMeshData> mesh;
        std::string error;
    };
    struct Early {
        std::string key;
        std::vector<ColliderGeometry> shapes;
        std::future<Built> built;
    };

    // The early bake's mesh when it was made from exactly these shapes; else it is set aside.
    bool takeEarlyBuild(const std::string& key, const std::vector<ColliderGeometry>& shapes,
                        Built& out);
    void setEarlyBuildAside();

    void store(const std::string& key, std::shared_ptr<NavMeshData> mesh,
               std::vector<std::uint64_t> shapes, bool pinned);
    // The cached mesh of this scene with the fewest shapes beyond `shapes`; null when none covers
    // them.
    const Layout* coveringLayout(const std::string& scene,
                                 const std::vector<std::uint64_t>& shapes) const;
    void adoptFinishedBuild();  // takes the worker's mesh when it is due, starts the next
    void takePendingBuild();    // waits for the worker's mesh and stores it
    void startPendingBuild();
    void dropPendingBuild();

    Engine& engine_;
    std::map<std::string, Layout> cache_;
    std::vector<std::string> cacheOrder_;
    std::shared_ptr<NavMeshData> mesh_;
    std::string meshKey_;    // the layout mesh_ was built for
    std::string wantedKey_;  // the layout of the static geometry as of the last look
    std::vector<ColliderGeometry> wantedShapes_;  // its shapes, while its mesh is still to be built
    std::unique_ptr<Pending> pending_;
    std::unique_ptr<Early> early_;
    std::future<Built> setAside_;  // a wrong guess still baking: waited for before the next
    std::uint64_t builtVersion_ = 0;
    bool built_ = false;
    bool loading_ = false;
    int builds_ = 0;
    int frameBuilds_ = 0;
    int discardedBuilds_ = 0;
    std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace vh
