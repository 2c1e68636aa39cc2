#pragma once
// Which polygon a point on a navigation mesh stands on, found through a grid.
//
// Each cell of a square grid over the mesh lists the polygons whose outline
// overlaps it; a point is tested against its cell's few polygons only. It
// answers only for points over a polygon and close above or below its surface
// (within a step, the nearest polygon there is that one, as Detour's own lookup
// would say); any other point is left to the full nearest-polygon lookup.
#include <recastnavigation/DetourNavMesh.h>

#include <vector>

class dtNavMeshQuery;

namespace vh {

class NavPointGrid {
public:
    NavPointGrid(const dtNavMesh& mesh, const dtNavMeshQuery& query);

    // The polygon under `point` whose surface is at most `gap` above or below
    // it, with the point on that surface in `nearest`; 0 when there is none.
    dtPolyRef locate(const float* point, float gap, float* nearest) const;

private:
    const dtNavMeshQuery& query_;
    float origin_[2] = {0, 0};  // x, z of the grid's corner
    float cell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<int>
        firstInCell_;  // cell -> its polygons in polys_, one past the last at [cell + 1]
    std::vector<int> polys_;
    std::vector<float>
        outlines_;  // each polygon's corners, x y z, at 3 * DT_VERTS_PER_POLYGON a polygon
    std::vector<float> bounds_;    // each polygon's min x, min z, max x, max z
    std::vector<dtPolyRef> refs_;  // each polygon's reference
    std::vector<int> vertCounts_;
};

}  // namespace vh
