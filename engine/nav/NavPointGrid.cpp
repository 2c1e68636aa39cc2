/*
 * Sorts the ground polygons of a Detour mesh into a flat grid over x and z, so that a point need
 * be tested against one cell's list only. The constructor copies outlines, bounds and references
 * into arrays that share one polygon number, then packs the cell lists end to end. locate() picks
 * the cell and narrows its list by box, outline and height. The query is held by reference and
 * must outlive the grid.
 */
#include "engine/nav/NavPointGrid.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vh {

namespace {

constexpr int kStride = 3 * DT_VERTS_PER_POLYGON;

}  // namespace

NavPointGrid::NavPointGrid(const dtNavMesh& mesh, const dtNavMeshQuery& query) : query_(query) {
    // Every polygon of every tile, numbered tile by tile.
    std::vector<std::pair<const dtMeshTile*, int>> all;
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Unused tile slots have no header.
        if (!tile || !tile->header || tile->header->polyCount == 0) continue;
        const dtMeshHeader& h = *tile->header;
        lo[0] = std::min(lo[0], h.bmin[0]), hi[0] = std::max(hi[0], h.bmax[0]);
        lo[1] = std::min(lo[1], h.bmin[2]), hi[1] = std::max(hi[1], h.bmax[2]);
        for (int i = 0; i < h.polyCount; ++i) all.emplace_back(tile, i);
    }
    // With polys_ left empty, locate() returns 0 for every point.
    if (all.empty()) return;
    const int count = static_cast<int>(all.size());
    origin_[0] = lo[0];
    origin_[1] = lo[1];
    // About as many cells as polygons, so a cell holds a handful.
    const float width = std::max(hi[0] - lo[0], 1e-3f), depth = std::max(hi[1] - lo[1], 1e-3f);
    // A mesh 40 by 10 with 100 polygons gives sqrt(400 / 100) = 2 units a cell, hence 21 columns
    // and 6 rows. The extra one keeps points on the far edge inside.
    cell_ = std::max(std::sqrt(width * depth / static_cast<float>(count)), 0.25f);
    columns_ = static_cast<int>(width / cell_) + 1;
    rows_ = static_cast<int>(depth / cell_) + 1;

    outlines_.assign(static_cast<std::size_t>(count) * kStride, 0);
    bounds_.assign(static_cast<std::size_t>(count) * 4, 0);
    refs_.assign(static_cast<std::size_t>(count), 0);
    vertCounts_.assign(static_cast<std::size_t>(count), 0);
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(columns_) * rows_);
    for (int i = 0; i < count; ++i) {
        const auto [tile, index] = all[static_cast<std::size_t>(i)];
        const dtPoly& poly = tile->polys[index];
        // Off-mesh connections and polygons without flags enter no cell, but keep their number so
        // that the arrays stay aligned.
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.flags == 0) continue;
        refs_[static_cast<std::size_t>(i)] =
            mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(index);
        vertCounts_[static_cast<std::size_t>(i)] = poly.vertCount;
        float plo[2] = {1e30f, 1e30f}, phi[2] = {-1e30f, -1e30f};
        for (int v = 0; v < poly.vertCount; ++v) {
            const float* p = &tile->verts[poly.verts[v] * 3];
            std::copy_n(p, 3, &outlines_[static_cast<std::size_t>(i) * kStride + 3 * v]);
            plo[0] = std::min(plo[0], p[0]), phi[0] = std::max(phi[0], p[0]);
            plo[1] = std::min(plo[1], p[2]), phi[1] = std::max(phi[1], p[2]);
        }
        float* b = &bounds_[static_cast<std::size_t>(i) * 4];
        b[0] = plo[0], b[1] = plo[1], b[2] = phi[0], b[3] = phi[1];
        // Cells are chosen by bounding box: with 2-unit cells from 0, a polygon from x 3 to 5 goes
        // into columns 1 and 2. Clamping catches rounding at the border.
        const int c0 = std::clamp(static_cast<int>((plo[0] - origin_[0]) / cell_), 0, columns_ - 1);
        const int c1 = std::clamp(static_cast<int>((phi[0] - origin_[0]) / cell_), 0, columns_ - 1);
        const int r0 = std::clamp(static_cast<int>((plo[1] - origin_[1]) / cell_), 0, rows_ - 1);
        const int r1 = std::clamp(static_cast<int>((phi[1] - origin_[1]) / cell_), 0, rows_ - 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                cells[static_cast<std::size_t>(r) * columns_ + c].push_back(i);
    }
    // Cells holding {4}, {} and {4, 7} become polys_ 4, 4, 7 with starts 0, 1, 1, 3; the last
    // start closes the last cell.
    firstInCell_.reserve(cells.size() + 1);
    for (const std::vector<int>& in : cells) {
        firstInCell_.push_back(static_cast<int>(polys_.size()));
        polys_.insert(polys_.end(), in.begin(), in.end());
    }
    firstInCell_.push_back(static_cast<int>(polys_.size()));
}

// nearest may be overwritten even when the result is 0.
dtPolyRef NavPointGrid::locate(const float* point, float gap, float* nearest) const {
    if (polys_.empty()) return 0;
    const float cx = (point[0] - origin_[0]) / cell_, cz = (point[2] - origin_[1]) / cell_;
    // Written as a negated test so that NaN is rejected too, and done before the casts, which
    // would turn -0.5 into cell 0.
    if (!(cx >= 0 && cz >= 0 && cx < columns_ && cz < rows_)) return 0;
    const int cell = static_cast<int>(cz) * columns_ + static_cast<int>(cx);
    for (int k = firstInCell_[cell]; k < firstInCell_[cell + 1]; ++k) {
        const int i = polys_[k];
        const float* b = &bounds_[static_cast<std::size_t>(i) * 4];
        if (point[0] < b[0] || point[2] < b[1] || point[0] > b[2] || point[2] > b[3]) continue;
        if (!dtPointInPolygon(point, &outlines_[static_cast<std::size_t>(i) * kStride],
                              vertCounts_[static_cast<std::size_t>(i)]))
            continue;
        const dtPolyRef ref = refs_[static_cast<std::size_t>(i)];
        bool over = false;
        if (dtStatusFailed(query_.closestPointOnPoly(ref, point, nearest, &over)) || !over)
            continue;
        // The point is over the polygon, so the height difference is the whole distance. With
        // floors at 0 and 3 and a gap of 0.4, a point at 2.9 fails the first and takes the second.
        if (std::abs(nearest[1] - point[1]) <= gap) return ref;
    }
    return 0;
}

}  // namespace vh
