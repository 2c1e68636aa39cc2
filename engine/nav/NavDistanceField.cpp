#include "engine/nav/NavDistanceField.h"

#include <recastnavigation/RecastAlloc.h>

#include <algorithm>
#include <cstdint>

namespace vh {

namespace {

// Directions as Recast numbers them: -x, +z, +x, -z.
constexpr int kDx[4] = {-1, 0, 1, 0}, kDz[4] = {0, 1, 0, -1};

template <class T>
T* scratch(std::size_t count) {
    return static_cast<T*>(rcAlloc(std::max<std::size_t>(count, 1) * sizeof(T), RC_ALLOC_TEMP));
}

// Chamfer distances, 2 a side and 3 a corner, from the spans already 0: a
// forward pass from the -x and -z sides and a backward one from the others.
// A corner counts only when reached through a neighbour linked to it.
template <class D, class Add>
void chamfer(const int* nb, int count, D* dist, Add&& add) {
    const auto reach = [&](int i, int side, int turn) {
        const int a = nb[4 * i + side];
        if (a < 0) return;
        dist[i] = std::min(dist[i], add(dist[a], 2));
        const int aa = nb[4 * a + turn];
        if (aa >= 0) dist[i] = std::min(dist[i], add(dist[aa], 3));
    };
    for (int i = 0; i < count; ++i) {
        reach(i, 0, 3);
        reach(i, 3, 2);
    }
    for (int i = count - 1; i >= 0; --i) {
        reach(i, 2, 1);
        reach(i, 1, 0);
    }
}

}  // namespace

bool NavDistanceField::build(int radius, rcCompactHeightfield& chf) {
    const int w = chf.width, h = chf.height, count = chf.spanCount;
    int* nb = scratch<int>(static_cast<std::size_t>(count) * 4);
    auto* eroded = scratch<unsigned char>(static_cast<std::size_t>(count));
    auto* src = scratch<std::uint16_t>(static_cast<std::size_t>(count));
    auto* dst = static_cast<std::uint16_t*>(
        rcAlloc(std::max<std::size_t>(count, 1) * sizeof(std::uint16_t), RC_ALLOC_PERM));
    const auto release = [&] {
        rcFree(src);
        rcFree(eroded);
        rcFree(nb);
    };
    if (!nb || !eroded || !src || !dst) {
        rcFree(dst);
        release();
        return false;
    }

    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            const rcCompactCell& c = chf.cells[x + z * w];
            for (int i = static_cast<int>(c.index), end = i + static_cast<int>(c.count); i < end;
                 ++i)
                for (int dir = 0; dir < 4; ++dir) {
                    const int layer = rcGetCon(chf.spans[i], dir);
                    nb[4 * i + dir] =
                        layer == RC_NOT_CONNECTED
                            ? -1
                            : static_cast<int>(chf.cells[x + kDx[dir] + (z + kDz[dir]) * w].index) +
                                  layer;
                }
        }

    // Erosion: distances from unwalkable spans and from walkable ones short of a
    // walkable neighbour on some side, held to a byte as Recast holds them.
    unsigned char* areas = chf.areas;
    for (int i = 0; i < count; ++i) {
        bool inside = areas[i] != RC_NULL_AREA;
        for (int dir = 0; dir < 4 && inside; ++dir)
            inside = nb[4 * i + dir] >= 0 && areas[nb[4 * i + dir]] != RC_NULL_AREA;
        eroded[i] = inside ? 0xff : 0;
    }
    chamfer(nb, count, eroded, [](unsigned char d, int step) {
        return static_cast<unsigned char>(std::min(d + step, 0xff));
    });
    const auto threshold = static_cast<unsigned char>(radius * 2);
    for (int i = 0; i < count; ++i)
        if (eroded[i] < threshold) areas[i] = RC_NULL_AREA;

    // The distance field: from spans short of a neighbour of their own area.
    for (int i = 0; i < count; ++i) {
        bool inside = true;
        for (int dir = 0; dir < 4 && inside; ++dir)
            inside = nb[4 * i + dir] >= 0 && areas[nb[4 * i + dir]] == areas[i];
        src[i] = inside ? 0xffff : 0;
    }
    chamfer(nb, count, src, [](std::uint16_t d, int step) {
        return static_cast<std::uint16_t>(std::min(d + step, 0xffff));
    });
    std::uint16_t largest = 0;
    for (int i = 0; i < count; ++i) largest = std::max(largest, src[i]);

    // Blurred over each span's 3 x 3, a missing neighbour counted as the span
    // itself; spans at the very edge keep their distance.
    for (int i = 0; i < count; ++i) {
        const int own = src[i];
        if (own <= 2) {
            dst[i] = static_cast<std::uint16_t>(own);
            continue;
        }
        int sum = own;
        for (int dir = 0; dir < 4; ++dir) {
            const int a = nb[4 * i + dir];
            if (a < 0) {
                sum += own * 2;
                continue;
            }
            const int corner = nb[4 * a + ((dir + 1) & 3)];
            sum += src[a] + (corner >= 0 ? src[corner] : own);
        }
        dst[i] = static_cast<std::uint16_t>((sum + 5) / 9);
    }
    rcFree(chf.dist);
    chf.dist = dst;
    chf.maxDistance = largest;
    release();
    return true;
}

}  // namespace vh
