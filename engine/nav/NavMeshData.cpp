#include "engine/nav/NavMeshData.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/nav/NavPointGrid.h"
#include "engine/nav/NavPolyGraph.h"
#include "engine/nav/NavRouteTable.h"

namespace vh {

namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
constexpr int kMaxSearchNodes = 4096;
const float kPathExtents[3] = {2, 4, 2};  // how far from the mesh a path end may lie

bool unturnedBox(const ColliderGeometry& g) {
    return g.kind == ColliderGeometry::Kind::Box && g.rotation == Quat(1, 0, 0, 0);
}

// The triangles of a shape's box, wound so that Recast sees the outward side as
// the front (walkable when it faces up).
void triangulate(const ColliderGeometry& g, std::vector<float>& verts, std::vector<int>& tris) {
    {  // one box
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
                for (int k = 0; k < 4; ++k)
                    quad[k] = (side << axis) | (pattern[k][0] << u) | (pattern[k][1] << v);
                for (int t = 0; t < 2; ++t) {
                    int a = quad[0], b = quad[1 + t], c = quad[2 + t];
                    const Vec3 n = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
                    if (glm::dot(n, outward) < 0) std::swap(b, c);
                    tris.insert(tris.end(), {base + a, base + b, base + c});
                }
            }
        }
    }
}

// The polygon nearest `point` within the box of half-size `extents`, as Detour
// picks it. A point standing on the surface (over a polygon, within a step of
// it) is as near as any can be: the grid finds it far faster than the whole box.
// A surface within the box's height is inside the box, so the whole box would
// have found that polygon too.
dtPolyRef nearestPoly(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                      const NavPointGrid& grid, float climb, const float* point,
                      const float* extents, float* nearest) {
    if (const dtPolyRef ref = grid.locate(point, std::min(climb, extents[1]), nearest)) return ref;
    dtPolyRef ref = 0;
    query.findNearestPoly(point, extents, &filter, &ref, nearest);
    return ref;
}

// An unturned box goes straight into the heightfield as the spans rasterizing its
// six faces would give, face by face in the order triangulate() lists them: the
// same columns, heights and areas, without clipping triangles to every cell.
class BoxSpans {
public:
    BoxSpans(rcContext& ctx, rcHeightfield& hf, int mergeClimb)
        : ctx_(ctx), hf_(hf), merge_(mergeClimb) {}

    bool add(const ColliderGeometry& g) {
        const Vec3 lo = g.position - g.halfExtents, hi = g.position + g.halfExtents;
        const float b = lo.y - hf_.bmin[1], t = hi.y - hf_.bmin[1];
        // Faces in triangulate()'s order: -x, +x, bottom, top, -z, +z.
        return side(0, lo.x, lo, hi, b, t) && side(0, hi.x, lo, hi, b, t) && flat(lo, hi, b, 0) &&
               flat(lo, hi, t, RC_WALKABLE_AREA) && side(2, lo.z, lo, hi, b, t) &&
               side(2, hi.z, lo, hi, b, t);
    }

private:
    // Recast's quantization of a polygon's height range in a column.
    bool span(int x, int z, float smin, float smax, unsigned char area) {
        const float by = hf_.bmax[1] - hf_.bmin[1];
        if (smax < 0.0f || smin > by) return true;
        smin = std::max(smin, 0.0f);
        smax = std::min(smax, by);
        const float ich = 1.0f / hf_.ch;
        const int ismin =
            std::clamp(static_cast<int>(std::floor(smin * ich)), 0, RC_SPAN_MAX_HEIGHT);
        const int ismax =
            std::clamp(static_cast<int>(std::ceil(smax * ich)), ismin + 1, RC_SPAN_MAX_HEIGHT);
        return rcAddSpan(&ctx_, hf_, x, z, static_cast<unsigned short>(ismin),
                         static_cast<unsigned short>(ismax), area, merge_);
    }
    // The cells along `axis` (0 x, 2 z) that [lo, hi] covers with some width, as
    // clipping a polygon to them leaves one; `each` gets the cell index.
    template <class F>
    bool cells(int axis, float lo, float hi, F&& each) const {
        const int count = axis == 0 ? hf_.width : hf_.height;
        const float ics = 1.0f / hf_.cs;
        int first = static_cast<int>((lo - hf_.bmin[axis]) * ics),
            last = static_cast<int>((hi - hf_.bmin[axis]) * ics);
        if (last < 0 || first >= count) return true;
        first = std::max(first, 0);
        last = std::min(last, count - 1);
        for (int c = first; c <= last; ++c) {
            const float start = hf_.bmin[axis] + static_cast<float>(c) * hf_.cs;
            if (hi > start && lo < start + hf_.cs && !each(c)) return false;
        }
        return true;
    }
    // A face of constant height (the bottom or the top).
    bool flat(const Vec3& lo, const Vec3& hi, float y, unsigned char area) {
        return cells(2, lo.z, hi.z, [&](int z) {
            return cells(0, lo.x, hi.x, [&](int x) { return span(x, z, y, y, area); });
        });
    }
    // An upright face at `at` across `axis`: the one column or row it lies in.
    bool side(int axis, float at, const Vec3& lo, const Vec3& hi, float b, float t) {
        const int count = axis == 0 ? hf_.width : hf_.height;
        const int line = static_cast<int>((at - hf_.bmin[axis]) * (1.0f / hf_.cs));
        if (line < 0 || line >= count) return true;
        if (axis == 0) return cells(2, lo.z, hi.z, [&](int z) { return span(line, z, b, t, 0); });
        return cells(0, lo.x, hi.x, [&](int x) { return span(x, line, b, t, 0); });
    }

    rcContext& ctx_;
    rcHeightfield& hf_;
    int merge_;
};

struct RecastParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

NavMeshData::NavMeshData() : filter_(std::make_unique<dtQueryFilter>()) {}

NavMeshData::~NavMeshData() {
    grid_.reset();
    routes_.reset();
    graph_.reset();
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMeshData> NavMeshData::build(const std::vector<ColliderGeometry>& shapes,
                                                const NavMeshSettings& s, std::string& error) {
    if (shapes.empty()) {
        error = "no static geometry";
        return nullptr;
    }

    rcConfig cfg{};
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const ColliderGeometry& g : shapes) {
        Vec3 corners[8], he;
        g.boxCorners(corners, he);
        for (const Vec3& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    }
    for (int i = 0; i < 3; ++i) {
        cfg.bmin[i] = lo[i];
        cfg.bmax[i] = hi[i];
    }
    const float span = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    cfg.cs = std::max(s.cellSize, span / static_cast<float>(std::max(s.maxCellsPerAxis, 16)));
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 16;
    cfg.mergeRegionArea = 2000;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastParts r;
    bool ok = rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                  cfg.ch);
    BoxSpans boxes(ctx, *r.solid, cfg.walkableClimb);
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (std::size_t i = 0; ok && i < shapes.size(); ++i) {
        const ColliderGeometry& g = shapes[i];
        if (unturnedBox(g)) {
            ok = boxes.add(g);
            continue;
        }
        verts.clear();
        tris.clear();
        triangulate(g, verts, tris);
        const int nverts = static_cast<int>(verts.size() / 3),
                  ntris = static_cast<int>(tris.size() / 3);
        areas.assign(static_cast<std::size_t>(ntris), 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(),
                                ntris, areas.data());
        ok = rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris,
                                  *r.solid, cfg.walkableClimb);
    }
    if (!ok) {
        error = "could not rasterize the geometry";
        return nullptr;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid,
                                   *r.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact) ||
        !rcBuildDistanceField(&ctx, *r.compact) ||
        !rcBuildRegions(&ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                         *r.contours) ||
        !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys) ||
        !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *r.detail)) {
        error = "could not build the polygon mesh";
        return nullptr;
    }
    if (r.polys->npolys == 0) {
        error = "no walkable surface";
        return nullptr;
    }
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
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, r.polys->bmin);
    rcVcopy(params.bmax, r.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "could not create the navigation data (too many vertices?)";
        return nullptr;
    }
    std::unique_ptr<NavMeshData> out(new NavMeshData());
    out->mesh_ = dtAllocNavMesh();
    if (dtStatusFailed(out->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "could not load the navigation data";
        return nullptr;
    }
    out->query_ = dtAllocNavMeshQuery();
    if (dtStatusFailed(out->query_->init(out->mesh_, kMaxSearchNodes))) {
        error = "could not make the navigation query";
        return nullptr;
    }
    out->polygons_ = r.polys->npolys;
    out->graph_ = std::make_unique<NavPolyGraph>(*out->mesh_);
    out->routes_ = NavRouteTable::make(*out->graph_);
    out->grid_ = std::make_unique<NavPointGrid>(*out->mesh_, *out->query_);
    out->climb_ = s.agentClimb;
    return out;
}

std::size_t NavMeshData::routeTableBytes() const { return routes_ ? routes_->bytes() : 0; }

bool NavMeshData::samplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    if (!(maxDistance >= 0) || !std::isfinite(point.x + point.y + point.z)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    float nearest[3];
    if (!nearestPoly(*query_, *filter_, *grid_, climb_, &point.x, extents, nearest)) return false;
    const Vec3 p(nearest[0], nearest[1], nearest[2]);
    const float d = glm::length(p - point);
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    return true;
}

// Read from the route table where the mesh has one; searched where it has not,
// and where the goal is out of reach (the search ends at the nearest polygon).
int NavMeshData::corridor(dtPolyRef startRef, dtPolyRef endRef, const Vec3& start, const Vec3& end,
                          dtPolyRef* polys) const {
    const int from = graph_->polyOf(startRef), to = graph_->polyOf(endRef);
    if (from < 0 || to < 0) return 0;
    if (routes_ && routes_->reachable(from, to)) {
        int route[kMaxPathPolys];
        const int count = routes_->route(from, to, start, end, route, kMaxPathPolys);
        for (int i = 0; i < count; ++i) polys[i] = graph_->refOf(route[i]);
        if (count > 0) return count;
    }
    return graph_->findCorridor(from, to, start, end, polys, kMaxPathPolys);
}

bool NavMeshData::calculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) const {
    path.ClearCorners();
    if (!std::isfinite(from.x + from.y + from.z + to.x + to.y + to.z)) return false;
    float start[3], end[3];
    const dtPolyRef startRef =
        nearestPoly(*query_, *filter_, *grid_, climb_, &from.x, kPathExtents, start);
    const dtPolyRef endRef =
        nearestPoly(*query_, *filter_, *grid_, climb_, &to.x, kPathExtents, end);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPathPolys];
    const int count = corridor(startRef, endRef, Vec3(start[0], start[1], start[2]),
                               Vec3(end[0], end[1], end[2]), polys);
    if (count == 0) return false;
    const bool partial = polys[count - 1] != endRef;
    if (partial) query_->closestPointOnPoly(polys[count - 1], end, end, nullptr);
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    query_->findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount,
                             kMaxCorners);
    if (cornerCount == 0) return false;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace vh
