#pragma once
// One built navigation mesh (Detour) with its query object, and the queries the
// engine makes on it.
#include <recastnavigation/DetourNavMesh.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/ColliderGeometry.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace vh {

class NavPointGrid;
class NavPolyGraph;
class NavRouteTable;

class NavMeshData {
public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Builds from solid shapes; walkable where a surface faces up. Baked in tiles
    // (settings.tileCells) on several threads, the same mesh on any machine. Null
    // (with `error` set) when nothing walkable came out.
    static std::unique_ptr<NavMeshData> build(const std::vector<ColliderGeometry>& shapes,
                                              const NavMeshSettings& settings, std::string& error);

    bool samplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit) const;
    bool calculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) const;
    int polygonCount() const { return polygons_; }
    std::size_t routeTableBytes() const;  // 0 where the mesh is searched instead
    // The Detour objects underneath, for checks against the library's own queries.
    const dtNavMesh& detourMesh() const { return *mesh_; }
    const dtNavMeshQuery& detourQuery() const { return *query_; }

private:
    NavMeshData();
    int corridor(dtPolyRef startRef, dtPolyRef endRef, const Vec3& start, const Vec3& end,
                 dtPolyRef* polys) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    std::unique_ptr<NavPolyGraph> graph_;    // its search state changes with every path
    std::unique_ptr<NavRouteTable> routes_;  // null on a mesh too large for one
    std::unique_ptr<NavPointGrid> grid_;
    float climb_ = 0;
    int polygons_ = 0;
};

}  // namespace vh
