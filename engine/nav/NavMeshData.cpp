#include "engine/nav/NavMeshData.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "engine/nav/NavParallel.h"
#include "engine/nav/NavPointGrid.h"
#include "engine/nav/NavPolyGraph.h"
#include "engine/nav/NavRouteTable.h"
#include "engine/nav/NavTileBaker.h"

namespace vh {

namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
constexpr int kMaxSearchNodes = 4096;
const float kPathExtents[3] = {2, 4, 2};  // how far from the mesh a path end may lie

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

// Rounds towards minus infinity, for cells and tiles left of the origin.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((b - 1 - a) / b); }

// Where the tiles lie along one axis: a grid of `size` cells from cell `origin`
// (cells counted from the world's origin), `count` of them over the world's
// cells [first, end).
struct TileAxis {
    int first = 0, end = 0, origin = 0, size = 1, count = 1;

    TileAxis(int firstCell, int endCell, int tileCells)
        : first(firstCell), end(std::max(endCell, firstCell + 1)) {
        if (tileCells <= 0) {  // one piece over everything
            origin = first;
            size = end - first;
        } else {
            origin = floorDiv(first, tileCells) * tileCells;
            size = tileCells;
        }
        count = (end - origin + size - 1) / size;
    }
    // The cells of tile `t`, cut to the world's.
    int firstOf(int t) const { return std::max(origin + t * size, first); }
    int cellsOf(int t) const { return std::min(origin + (t + 1) * size, end) - firstOf(t); }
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

    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const ColliderGeometry& g : shapes) {
        Vec3 corners[8], he;
        g.boxCorners(corners, he);
        for (const Vec3& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    }
    rcConfig cfg{};
    const float span = std::max(hi.x - lo.x, hi.z - lo.z);
    cfg.cs = std::max(s.cellSize, span / static_cast<float>(std::max(s.maxCellsPerAxis, 16)));
    cfg.ch = s.cellHeight;
    cfg.bmin[1] = lo.y;
    cfg.bmax[1] = hi.y;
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

    const auto cell = [&](float at, bool up) {
        const float c = at / cfg.cs;
        return static_cast<int>(up ? std::ceil(c) : std::floor(c));
    };
    const TileAxis ax(cell(lo.x, false), cell(hi.x, true), s.tileCells),
        az(cell(lo.z, false), cell(hi.z, true), s.tileCells);
    // A tile sees this far past its edges, so its polygons end where its
    // neighbour's begin (the radius eroded, regions grown alike on both sides).
    const int border = s.tileCells > 0 ? cfg.walkableRadius + 3 : 0;
    std::vector<NavTile> tiles(static_cast<std::size_t>(ax.count) * az.count);
    for (int z = 0; z < az.count; ++z)
        for (int x = 0; x < ax.count; ++x) {
            NavTile& t = tiles[static_cast<std::size_t>(z) * ax.count + x];
            t.x = x;
            t.z = z;
            t.firstCell[0] = ax.firstOf(x);
            t.firstCell[1] = az.firstOf(z);
            t.cells[0] = ax.cellsOf(x);
            t.cells[1] = az.cellsOf(z);
            t.border = border;
        }
    // The largest first, so that the last ones to finish are small and the
    // threads end together.
    std::vector<int> order(tiles.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto area = [&](int i) {
            const NavTile& t = tiles[static_cast<std::size_t>(i)];
            return (t.cells[0] + 2 * border) * (t.cells[1] + 2 * border);
        };
        return area(a) > area(b);
    });
    const NavTileBaker baker(shapes, s, cfg);
    NavParallel::forEach(static_cast<int>(tiles.size()), [&](int i) {
        baker.bake(tiles[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
    });

    // Joined in the order of the grid whatever order they were baked in, so the
    // references are the same on every machine.
    std::unique_ptr<NavMeshData> out(new NavMeshData());
    out->mesh_ = dtAllocNavMesh();
    dtNavMeshParams params{};
    params.orig[0] = static_cast<float>(ax.origin) * cfg.cs;
    params.orig[1] = lo.y;
    params.orig[2] = static_cast<float>(az.origin) * cfg.cs;
    params.tileWidth = static_cast<float>(ax.size) * cfg.cs;
    params.tileHeight = static_cast<float>(az.size) * cfg.cs;
    params.maxTiles = static_cast<int>(tiles.size());
    const int tileBits =
        static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(tiles.size()))));
    params.maxPolys = 1 << std::min(22 - tileBits, 16);
    bool ok = tileBits <= 12 && dtStatusSucceed(out->mesh_->init(&params));
    if (!ok) error = "could not make the navigation mesh (too many tiles?)";
    for (NavTile& t : tiles) {
        if (ok && !t.error.empty()) {
            error = t.error;
            ok = false;
        }
        if (ok && t.polygons > params.maxPolys) {
            error = "too many polygons in one navigation tile";
            ok = false;
        }
        if (!t.data) continue;
        if (ok &&
            dtStatusSucceed(out->mesh_->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            out->polygons_ += t.polygons;
            continue;
        }
        if (ok) error = "could not load the navigation data";
        ok = false;
        dtFree(t.data);
    }
    if (!ok) return nullptr;
    if (out->polygons_ == 0) {
        error = "no walkable surface";
        return nullptr;
    }
    out->query_ = dtAllocNavMeshQuery();
    if (dtStatusFailed(out->query_->init(out->mesh_, kMaxSearchNodes))) {
        error = "could not make the navigation query";
        return nullptr;
    }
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
