/*
 * Keeps the grid's records in step as colliders are placed, moved and removed. Each item remembers
 * the cell range it was filed under, and that range leads back to its bucket entries when it moves
 * or goes. Slots are reused after removal, so an index is good only while its collider is filed.
 */
#include "engine/physics/SweepGrid.h"

#include <algorithm>
#include <cmath>

namespace vh {

void SweepGrid::place(std::uint32_t& slot, detail::ColliderProxy* proxy, const Transform* transform,
                      const ColliderGeometry& shape, bool trigger) {
    const Bounds bounds = shape.bounds();

    const Vec3 lo = bounds.min(), hi = bounds.max();
    // These limits only grow, even when shapes move away or are removed; alongRay clips its walk
    // to them, so they must cover everything filed.
    filedLo_ = glm::min(filedLo_, lo);
    filedHi_ = glm::max(filedHi_, hi);
    std::uint32_t i = slot;
    if (i != kNone) {
        Item& item = items_[i];
        item.lo = lo;
        item.hi = hi;
        item.shape = shape;
        item.transform = transform;
        item.trigger = trigger;
        // Still in the same cells: its entries take the new bounds.
        if (!item.wide && cell(lo.x) == item.x0 && cell(hi.x) == item.x1 && cell(lo.z) == item.z0 &&
            cell(hi.z) == item.z1) {
            for (int z = item.z0; z <= item.z1; ++z)
                for (int x = item.x0; x <= item.x1; ++x)
                    for (Entry& e : buckets_[bucket(x, z)])
                        if ((e.item & ~kTriggerBit) == i) {
                            e.lo = lo;
                            e.hi = hi;
                            e.item = entryItem(i, trigger);
                        }
            return;
        }
        // Has to run before file, which overwrites the old cell range that unfile searches.
        unfile(i);
    } else {
        if (free_.empty()) {
            i = static_cast<std::uint32_t>(items_.size());
            items_.emplace_back();
            // alongRay indexes stamps_ by item, so both vectors grow together.
            stamps_.push_back(0);
        } else {
            i = free_.back();
            free_.pop_back();
        }
        slot = i;
        items_[i] = Item{.proxy = proxy,
                         .transform = transform,
                         .lo = lo,
                         .hi = hi,
                         .shape = shape,
                         .trigger = trigger};
    }
    file(i);
}

void SweepGrid::remove(std::uint32_t& slot) {
    if (slot == kNone) return;
    const std::uint32_t i = slot;
    slot = kNone;
    unfile(i);
    // A null proxy marks the slot as free for a query that walks all items.
    items_[i].proxy = nullptr;
    free_.push_back(i);
}

void SweepGrid::file(std::uint32_t i) {
    Item& item = items_[i];
    item.x0 = cell(item.lo.x);
    item.x1 = cell(item.hi.x);
    item.z0 = cell(item.lo.z);
    item.z1 = cell(item.hi.z);
    // Counted in 64 bits so huge bounds do not overflow the product. A shape over 8 by 8 cells is
    // still filed by cell; 9 by 8 makes it wide.
    item.wide = (static_cast<std::int64_t>(item.x1) - item.x0 + 1) *
                    (static_cast<std::int64_t>(item.z1) - item.z0 + 1) >
                kWideCells;
    if (item.wide) {
        wide_.push_back(i);
        return;
    }
    const Entry entry{item.lo, item.hi, item.x0, item.z0, entryItem(i, item.trigger)};
    for (int z = item.z0; z <= item.z1; ++z)
        for (int x = item.x0; x <= item.x1; ++x) {
            // Once a bucket: two of its cells may share one.
            std::vector<Entry>& b = buckets_[bucket(x, z)];
            // Looking at the last entry is enough, as nothing else is pushed during this loop.
            if (b.empty() || b.back().item != entry.item) b.push_back(entry);
        }
}

void SweepGrid::unfile(std::uint32_t i) {
    Item& item = items_[i];
    if (item.wide) {
        std::erase(wide_, i);
        item.wide = false;
        return;
    }
    for (int z = item.z0; z <= item.z1; ++z)
        for (int x = item.x0; x <= item.x1; ++x)
            std::erase_if(buckets_[bucket(x, z)],
                          [i](const Entry& e) { return (e.item & ~kTriggerBit) == i; });
    // Leaves an empty range, so loops over this item's cells do nothing until it is filed again.
    item.x1 = item.x0 - 1;
}

}  // namespace vh
