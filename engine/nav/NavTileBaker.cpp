/*
 * Turns the boxes of collider shapes into Detour tile data, one tile per bake call. The
 * constructor works out each shape's world bounds once; bake widens the tile's cell rectangle by
 * its border, and rasterize puts the shapes overlapping it into a heightfield, unturned boxes
 * through NavBoxSpans and the rest as triangles through Recast. The later stages run in a fixed
 * order, each reading what earlier ones made. After construction the members are only read, and
 * results and errors go into the caller's NavTile.
 */
#include "engine/nav/NavTileBaker.h"

#include <recastnavigation/DetourNavMeshBuilder.h>

#include <algorithm>

#include "engine/nav/NavBakeArena.h"
#include "engine/nav/NavBoxSpans.h"
#include "engine/nav/NavCompactSpans.h"
#include "engine/nav/NavDistanceField.h"

namespace vh {

namespace {

// The comparison is exact, so a box turned even slightly takes the triangle path, as does every
// shape of another kind.
bool unturnedBox(const ColliderGeometry& g) {
    return g.kind == ColliderGeometry::Kind::Box && g.rotation == Quat(1, 0, 0, 0);
}

// The triangles of a shape's box, wound so that Recast sees the outward side as
// the front (walkable when it faces up).
void triangulate(const ColliderGeometry& g, std::vector<float>& verts, std::vector<int>& tris) {
    Vec3 corners[8], he;
    g.boxCorners(corners, he);
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vec3& c : corners) verts.insert(verts.end(), {c.x, c.y, c.z});
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            Vec3 outward(0);
            outward[axis] = side ? 1.0f : -1.0f;
            outward = g.rotation * outward;
            int quad[4];
            const int pattern[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Bits 0, 1 and 2 of a corner's number pick its side along x, y and z, so this relies
            // on the order boxCorners writes them in. For axis 0 and side 1, u is 1 and v is 2,
            // giving corners 1, 3, 7, 5, which the fan below splits into 1, 3, 7 and 1, 7, 5.
            for (int k = 0; k < 4; ++k)
                quad[k] = (side << axis) | (pattern[k][0] << u) | (pattern[k][1] << v);
            for (int t = 0; t < 2; ++t) {
                int a = quad[0], b = quad[1 + t], c = quad[2 + t];
                const Vec3 n = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
                // Both sides of an axis are walked in the same order, so one of them comes out
                // facing inward until two corners are swapped.
                if (glm::dot(n, outward) < 0) std::swap(b, c);
                tris.insert(tris.end(), {base + a, base + b, base + c});
            }
        }
    }
}

// Owns the Recast objects of one bake, so every early return frees them; a copy would free the
// same pointers twice.
struct RecastParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    RecastParts() = default;
    RecastParts(const RecastParts&) = delete;
    RecastParts& operator=(const RecastParts&) = delete;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

// References to all three arguments are kept, so they must outlive the baker. Entry i of bounds_
// belongs to shape i, and a shape changed later would leave its bounds stale.
NavTileBaker::NavTileBaker(const std::vector<ColliderGeometry>& shapes,
                           const NavMeshSettings& settings, const rcConfig& world)
    : shapes_(shapes), settings_(settings), world_(world) {
    bounds_.reserve(shapes.size());
    for (const ColliderGeometry& g : shapes) {
        Vec3 corners[8], he;
        g.boxCorners(corners, he);
        Bounds b{corners[0], corners[0]};
        for (const Vec3& c : corners) {
            b.lo = glm::min(b.lo, c);
            b.hi = glm::max(b.hi, c);
        }
        bounds_.push_back(b);
    }
}

bool NavTileBaker::rasterize(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid) const {
    NavBoxSpans boxes(ctx, solid, cfg.walkableClimb);
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        const Bounds& b = bounds_[i];
        // Only x and z are compared, and a shape that just touches the box is kept.
        if (b.hi.x < cfg.bmin[0] || b.lo.x > cfg.bmax[0] || b.hi.z < cfg.bmin[2] ||
            b.lo.z > cfg.bmax[2])
            continue;
        const ColliderGeometry& g = shapes_[i];
        if (unturnedBox(g)) {
            if (!boxes.add(g)) return false;
            continue;
        }
        verts.clear();
        tris.clear();
        triangulate(g, verts, tris);
        const int nverts = static_cast<int>(verts.size() / 3),
                  ntris = static_cast<int>(tris.size() / 3);
        // rcMarkWalkableTriangles writes only the walkable entries, so the reused buffer must be
        // zeroed or steep triangles would inherit the previous shape's marks.
        areas.assign(static_cast<std::size_t>(ntris), 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(),
                                ntris, areas.data());
        if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris,
                                  solid, cfg.walkableClimb))
            return false;
    }
    return true;
}

bool NavTileBaker::bake(NavTile& tile) const {
    rcConfig cfg = world_;
    cfg.borderSize = tile.border;
    cfg.width = tile.cells[0] + 2 * tile.border;
    cfg.height = tile.cells[1] + 2 * tile.border;
    // Cell edges are whole multiples of the cell size from the origin, so that
    // neighbouring tiles put their shared edge at the same place.
    for (int axis : {0, 2}) {
        // With a first cell of 64, 64 cells and a border of 5, the box runs from cell 59 to cell
        // 133, 74 cells wide. The y range stays as world_ has it.
        const int first = tile.firstCell[axis / 2] - tile.border;
        cfg.bmin[axis] = static_cast<float>(first) * cfg.cs;
        cfg.bmax[axis] = static_cast<float>(first + (axis == 0 ? cfg.width : cfg.height)) * cfg.cs;
    }

    rcContext ctx(false);
    // Declared before r, so it is still alive when r's destructor frees the Recast objects.
    const NavBakeArena::Scope memory;
    RecastParts r;
    if (!rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch) ||
        !rasterize(ctx, cfg, *r.solid)) {
        tile.error = "could not rasterize the geometry";
        return false;
    }
    // The order matters: rcBuildRegions needs the distance field already stored in the compact
    // heightfield. The first failure skips the remaining stages.
    if (!NavCompactSpans::build(*r.solid, cfg.walkableHeight, cfg.walkableClimb, *r.compact) ||
        !NavDistanceField::build(cfg.walkableRadius, *r.compact) ||
        !rcBuildRegions(&ctx, *r.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                         *r.contours) ||
        !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys) ||
        !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *r.detail)) {
        tile.error = "could not build the polygon mesh";
        return false;
    }
    // dtCreateNavMeshData refuses a mesh without polygons, so going on would turn an empty tile
    // into an error.
    if (r.polys->npolys == 0) return true;
    for (int i = 0; i < r.polys->npolys; ++i)
        r.polys->flags[i] = r.polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = r.polys->verts;
    params.vertCount = r.polys->nverts;
    params.polys = r.polys->polys;
    params.polyAreas = r.polys->areas;
    params.polyFlags = r.polys->flags;
    params.polyCount = r.polys->npolys;
    params.nvp = r.polys->nvp;
    params.detailMeshes = r.detail->meshes;
    params.detailVerts = r.detail->verts;
    params.detailVertsCount = r.detail->nverts;
    params.detailTris = r.detail->tris;
    params.detailTriCount = r.detail->ntris;
    // Detour takes these three in world units, hence settings_ and not the cell counts in cfg.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentClimb;
    params.tileX = tile.x;
    params.tileY = tile.z;
    // Recast has already taken the border off this box, unlike the one in cfg.
    rcVcopy(params.bmin, r.polys->bmin);
    rcVcopy(params.bmax, r.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // On success the tile holds a buffer allocated by Detour, which is not freed here and passes
    // to the caller.
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
        tile.error = "could not create the navigation data (too many vertices?)";
        return false;
    }
    tile.polygons = r.polys->npolys;
    return true;
}

}  // namespace vh
