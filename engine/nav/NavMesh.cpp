/*
 * Each call asks the current engine's NavMeshWorld for the mesh it holds at that moment and passes
 * the query on, answering false with the result already cleared when there is none.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshWorld.h"

namespace vh {

bool NavMesh::SamplePosition(const Vec3& point, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    const NavMeshData* mesh = Engine::current().system<NavMeshWorld>().current();
    return mesh && mesh->samplePosition(point, maxDistance, hit);
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) {
    path.ClearCorners();
    const NavMeshData* mesh = Engine::current().system<NavMeshWorld>().current();
    return mesh && mesh->calculatePath(from, to, path);
}

}  // namespace vh
