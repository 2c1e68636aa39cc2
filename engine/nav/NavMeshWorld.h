#pragma once
// The navigation mesh of the running scene and the agents walking on it.
//
// The mesh is built from the static solid colliders (no Rigidbody, not a trigger,
// enabled on an active object): Recast walks surfaces that face up and keeps the
// agent's radius off walls. It is built when a scene loads, and again lazily at
// the next query after static colliders were added, removed, moved or reshaped.
// Built meshes are cached by scene name and a hash of the geometry, so a reload of
// the same scene, or a room switched off and on again, costs a lookup. Give a
// moving obstacle a kinematic Rigidbody to keep it out of the mesh.
#include <cstdint>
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
    explicit NavMeshWorld(Engine& engine);
    ~NavMeshWorld() override;

    void sceneLoaded(const std::string& name) override;
    void afterUpdate() override;

    // The mesh for the current static geometry; null when nothing is walkable.
    const NavMeshData* current();
    // Settings apply to the next build; call rebuild() after changing them.
    NavMeshSettings settings;
    void rebuild();

    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);

    int buildCount() const { return builds_; }  // meshes built (cache hits excluded)

private:
    static constexpr std::size_t kCacheSize = 16;

    Engine& engine_;
    std::map<std::string, std::shared_ptr<NavMeshData>> cache_;
    std::vector<std::string> cacheOrder_;
    std::shared_ptr<NavMeshData> mesh_;
    std::uint64_t builtVersion_ = 0;
    bool built_ = false;
    int builds_ = 0;
    std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace vh
