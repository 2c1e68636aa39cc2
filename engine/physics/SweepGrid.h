#pragma once
// The colliders with Bullet objects of their own (static solids, triggers and the
// movement capsules), filed by the ground cells their bounds cover, for the
// capsule sweep and small sphere overlaps: a query looks at a few cells instead
// of walking the broadphase trees, which costs more the more capsules move.
// Shapes wider than many cells (floors, long walls) sit in one list that every
// query looks at.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderGeometry.h"

namespace vh {
class Transform;
namespace detail {
struct ColliderProxy;
}

class SweepGrid {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // A filed collider as the queries see it: enough to pass it by or test its
    // shape without going to the collider's own records.
    struct Item {
        detail::ColliderProxy* proxy = nullptr;  // null for a free slot
        const Transform* transform = nullptr;    // the collider's
        Vec3 lo{0}, hi{0};                       // its shape's bounds
        ColliderGeometry shape;  // a copy: the sweep reads it without going to the proxy
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells it is filed in (none when wide)
        bool trigger = false;
        bool wide = false;
    };
    // Files the collider with its shape under its bounds, or moves it there; `slot`
    // is the collider's entry (kNone when it has none yet) and is kept up to date.
    void place(std::uint32_t& slot, detail::ColliderProxy* proxy, const Transform* transform,
               const ColliderGeometry& shape, bool trigger);
    void remove(std::uint32_t& slot);

    // Calls f(item) once for every filed collider whose bounds meet [lo, hi],
    // triggers only when asked for.
    template <class F>
    void query(const Vec3& lo, const Vec3& hi, bool withTriggers, F&& f) {
        auto visit = [&](std::uint32_t i) {
            const Item& item = items_[i];
            if (item.lo.x > hi.x || item.hi.x < lo.x || item.lo.y > hi.y || item.hi.y < lo.y ||
                item.lo.z > hi.z || item.hi.z < lo.z || (item.trigger && !withTriggers))
                return;
            f(item);
        };
        for (std::uint32_t i : wide_) visit(i);
        const int x0 = cell(lo.x), x1 = cell(hi.x), z0 = cell(lo.z), z1 = cell(hi.z);
        if ((x1 - x0 + 1) * (z1 - z0 + 1) > kWideCells) {
            for (std::uint32_t i = 0; i < items_.size(); ++i)
                if (items_[i].proxy) visit(i);
            return;
        }
        // A shape over several cells is taken in one of them only, the first the
        // query and the shape share: no marks on the items, which the many small
        // queries of the capsule sweep would each have to fetch from memory. Meeting
        // the query's box puts that cell inside the shape's cells too.
        // The tests are made without branches (about half of them pass, past any
        // guessing) and the items are fetched only for the entries kept.
        const std::uint32_t skip = withTriggers ? 0 : kTriggerBit;
        std::size_t kept = 0;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const std::vector<Entry>& b = buckets_[bucket(x, z)];
                if (kept_.size() < kept + b.size()) kept_.resize(kept + b.size());
                for (const Entry& e : b) {
                    const bool hereX = std::max(e.x0, x0) == x, hereZ = std::max(e.z0, z0) == z;
                    const bool here = hereX & hereZ;
                    const bool meets = (e.lo.x <= hi.x) & (e.hi.x >= lo.x) & (e.lo.y <= hi.y) &
                                       (e.hi.y >= lo.y) & (e.lo.z <= hi.z) & (e.hi.z >= lo.z);
                    kept_[kept] = e.item & ~kTriggerBit;
                    kept += here & meets & ((e.item & skip) == 0);
                }
            }
        for (std::size_t k = 0; k < kept; ++k) f(items_[kept_[k]]);
    }

    // Calls f(item) once for every filed collider in the cells the
    // ray (unit `dir`) crosses, nearest cells first, until the cells left start
    // beyond `reach`, which f may shorten as it finds hits. Wide shapes come first.
    template <class F>
    void alongRay(const Vec3& origin, const Vec3& dir, const float& reach, F&& f) {
        ++stamp_;
        const Vec3 inverse(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
        auto visit = [&](std::uint32_t i) {
            if (stamps_[i] == stamp_) return;
            stamps_[i] = stamp_;
            const Item& item = items_[i];
            // Its bounds first: most shapes in the cells are passed by.
            const Vec3 ta = (item.lo - origin) * inverse, tb = (item.hi - origin) * inverse;
            if (!glm::any(glm::isnan(ta)) &&
                !glm::any(glm::isnan(tb))) {  // else (on a face, along it) the shape decides
                const Vec3 near = glm::min(ta, tb), far = glm::max(ta, tb);
                const float enter = std::max({near.x, near.y, near.z, 0.0f});
                const float leave = std::min({far.x, far.y, far.z, reach});
                if (enter > leave) return;
            }
            f(item);
        };
        for (std::uint32_t i : wide_) visit(i);
        if (!(filedLo_.x <= filedHi_.x)) return;
        // The part of the ray inside the filed shapes' bounds (x and z).
        float t0 = 0, t1 = reach;
        for (int a : {0, 2}) {
            if (std::abs(dir[a]) < 1e-12f) {
                if (origin[a] < filedLo_[a] || origin[a] > filedHi_[a]) return;
                continue;
            }
            float ta = (filedLo_[a] - origin[a]) / dir[a], tb = (filedHi_[a] - origin[a]) / dir[a];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
        }
        if (t0 > t1) return;
        // Cell by cell along the ray (a grid walk in x and z).
        const Vec3 start = origin + dir * t0;
        int x = cell(start.x), z = cell(start.z);
        const int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
        const float inf = std::numeric_limits<float>::infinity();
        const float dx = std::abs(dir.x) > 1e-12f ? kCell / std::abs(dir.x) : inf;
        const float dz = std::abs(dir.z) > 1e-12f ? kCell / std::abs(dir.z) : inf;
        auto firstEdge = [&](float p, int c, int step, float d) {
            if (!(std::abs(d) > 1e-12f)) return inf;
            const float edge = (static_cast<float>(c + (step > 0 ? 1 : 0))) * kCell;
            return t0 + (edge - p) / d;
        };
        float nextX = firstEdge(start.x, x, stepX, dir.x),
              nextZ = firstEdge(start.z, z, stepZ, dir.z);
        float entry = t0;
        const int cells =
            2 + static_cast<int>((filedHi_.x - filedLo_.x + filedHi_.z - filedLo_.z) / kCell) * 2;
        for (int n = 0; n < cells && entry <= std::min(reach, t1); ++n) {
            for (const Entry& e : buckets_[bucket(x, z)]) {
                const std::uint32_t i = e.item & ~kTriggerBit;
                const Item& item = items_[i];
                if (x >= item.x0 && x <= item.x1 && z >= item.z0 && z <= item.z1)
                    visit(i);  // else another cell's
            }
            if (nextX < nextZ) {
                entry = nextX;
                nextX += dx;
                x += stepX;
            } else {
                entry = nextZ;
                nextZ += dz;
                z += stepZ;
            }
        }
    }

private:
    static constexpr float kCell = 2;      // units
    static constexpr int kWideCells = 64;  // a shape over more cells than this is filed as wide

    // A bucket's record of a filed shape: what the queries test without going to
    // the item, packed small as the queries read many of them.
    struct Entry {
        Vec3 lo, hi;
        int x0, z0;          // its first cell
        std::uint32_t item;  // with kTriggerBit for a trigger
    };
    static constexpr std::uint32_t kTriggerBit = 1u << 31;
    static std::uint32_t entryItem(std::uint32_t item, bool trigger) {
        return item | (trigger ? kTriggerBit : 0u);
    }
    static int cell(float v) { return static_cast<int>(std::floor(v / kCell)); }
    // Cells share buckets by their place modulo 64 x 64 cells: neighbouring cells,
    // which one query looks at together, have neighbouring buckets, and a bucket
    // holds shapes of cells 128 units apart only in a larger world, which the
    // bounds test then turns away.
    static constexpr std::size_t kBuckets = 4096;
    static std::size_t bucket(int x, int z) {
        return ((static_cast<std::uint32_t>(z) & 63u) << 6) | (static_cast<std::uint32_t>(x) & 63u);
    }
    void unfile(std::uint32_t index);
    void file(std::uint32_t index);

    std::vector<Item> items_;
    std::vector<std::uint32_t> stamps_;  // by item: the ray walk that last met it
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> wide_;
    std::vector<std::uint32_t> kept_;  // query scratch, kept: no allocation per query
    std::vector<std::vector<Entry>> buckets_ = std::vector<std::vector<Entry>>(kBuckets);
    std::uint32_t stamp_ = 0;
    Vec3 filedLo_{std::numeric_limits<float>::max()},
        filedHi_{std::numeric_limits<float>::lowest()};  // all ever filed
};

}  // namespace vh
