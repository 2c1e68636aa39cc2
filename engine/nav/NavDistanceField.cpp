#include "engine/nav/NavDistanceField.h"

#include <recastnavigation/RecastAlloc.h>

#include <algorithm>

namespace vh {

namespace {

constexpr int kNeighbourX[4] = {-1, 0, 1, 0}, kNeighbourZ[4] = {0, 1, 0, -1};
constexpr int kFar = 0xffff;

template <class T>
T* newSpanArray(std::size_t count, rcAllocHint hint = RC_ALLOC_TEMP) {
    return static_cast<T*>(rcAlloc(std::max<std::size_t>(count, 1) * sizeof(T), hint));
}

}  // namespace

NavDistanceField::NavDistanceField(rcCompactHeightfield& chf) : chf_(chf), count_(chf.spanCount) {}

NavDistanceField::~NavDistanceField() {
    rcFree(dist_);
    rcFree(nb_);
}

bool NavDistanceField::build(int radius, rcCompactHeightfield& chf) {
    NavDistanceField f(chf);
    f.nb_ = newSpanArray<int>(static_cast<std::size_t>(f.count_) * 4);
    f.dist_ = newSpanArray<std::uint16_t>(static_cast<std::size_t>(f.count_));
    auto* blurred = newSpanArray<std::uint16_t>(static_cast<std::size_t>(f.count_), RC_ALLOC_PERM);
    if (!f.nb_ || !f.dist_ || !blurred) {
        rcFree(blurred);
        return false;
    }
    f.link();
    f.erode(radius);
    const std::uint16_t largest = f.measure();
    f.blur(blurred);
    rcFree(chf.dist);
    chf.dist = blurred;
    chf.maxDistance = largest;
    return true;
}

void NavDistanceField::link() {
    const int w = chf_.width, h = chf_.height;
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            const rcCompactCell& c = chf_.cells[x + z * w];
            for (int i = static_cast<int>(c.index), end = i + static_cast<int>(c.count); i < end;
                 ++i)
                for (int dir = 0; dir < 4; ++dir) {
                    const int layer = rcGetCon(chf_.spans[i], dir);
                    nb_[4 * i + dir] =
                        layer == RC_NOT_CONNECTED
                            ? -1
                            : static_cast<int>(
                                  chf_.cells[x + kNeighbourX[dir] + (z + kNeighbourZ[dir]) * w]
                                      .index) +
                                  layer;
                }
        }
}

// Chamfer distances, 2 a side and 3 a corner, from the spans at 0: a forward
// pass from the -x and -z sides, then a backward one from the others. A corner
// counts only when reached through a neighbour linked to it. Spans are stored
// row by row, so the -x neighbour is nearly always the span just done.
void NavDistanceField::forward(std::uint16_t* dist) const {
    int last = kFar;
    for (int i = 0; i < count_; ++i) {
        const int* n = nb_ + 4 * i;
        int d = dist[i];
        if (const int a = n[0]; a >= 0) {
            d = std::min(d, (a == i - 1 ? last : dist[a]) + 2);
            if (const int c = nb_[4 * a + 3]; c >= 0) d = std::min(d, dist[c] + 3);
        }
        if (const int a = n[3]; a >= 0) {
            d = std::min(d, dist[a] + 2);
            if (const int c = nb_[4 * a + 2]; c >= 0) d = std::min(d, dist[c] + 3);
        }
        dist[i] = static_cast<std::uint16_t>(d);
        last = d;
    }
}

template <class Done>
void NavDistanceField::backward(std::uint16_t* dist, Done&& done) const {
    int last = kFar;
    for (int i = count_ - 1; i >= 0; --i) {
        const int* n = nb_ + 4 * i;
        int d = dist[i];
        if (const int a = n[2]; a >= 0) {
            d = std::min(d, (a == i + 1 ? last : dist[a]) + 2);
            if (const int c = nb_[4 * a + 1]; c >= 0) d = std::min(d, dist[c] + 3);
        }
        if (const int a = n[1]; a >= 0) {
            d = std::min(d, dist[a] + 2);
            if (const int c = nb_[4 * a + 0]; c >= 0) d = std::min(d, dist[c] + 3);
        }
        dist[i] = static_cast<std::uint16_t>(d);
        last = d;
        done(i, d);
    }
}

// Distances from unwalkable spans and from walkable ones short of a walkable
// neighbour on some side. Recast holds them to a byte; held or not, the least
// of them is the same up to 255.
void NavDistanceField::erode(int radius) {
    unsigned char* areas = chf_.areas;
    for (int i = 0; i < count_; ++i) {
        bool inside = areas[i] != RC_NULL_AREA;
        for (int dir = 0; dir < 4 && inside; ++dir)
            inside = nb_[4 * i + dir] >= 0 && areas[nb_[4 * i + dir]] != RC_NULL_AREA;
        dist_[i] = inside ? kFar : 0;
    }
    forward(dist_);
    const auto threshold = static_cast<unsigned char>(radius * 2);
    backward(dist_, [&](int i, int d) {
        if (std::min(d, 0xff) < threshold) areas[i] = RC_NULL_AREA;
    });
}

// The distance field: from spans short of a neighbour of their own area.
std::uint16_t NavDistanceField::measure() {
    const unsigned char* areas = chf_.areas;
    for (int i = 0; i < count_; ++i) {
        bool inside = true;
        for (int dir = 0; dir < 4 && inside; ++dir)
            inside = nb_[4 * i + dir] >= 0 && areas[nb_[4 * i + dir]] == areas[i];
        dist_[i] = inside ? kFar : 0;
    }
    forward(dist_);
    int largest = 0;
    backward(dist_, [&](int, int d) { largest = std::max(largest, d); });
    return static_cast<std::uint16_t>(largest);
}

// Over each span's 3 x 3, a missing neighbour counted as the span itself;
// spans at the very edge keep their distance.
void NavDistanceField::blur(std::uint16_t* out) const {
    for (int i = 0; i < count_; ++i) {
        const int own = dist_[i];
        if (own <= 2) {
            out[i] = static_cast<std::uint16_t>(own);
            continue;
        }
        int sum = own;
        for (int dir = 0; dir < 4; ++dir) {
            const int a = nb_[4 * i + dir];
            if (a < 0) {
                sum += own * 2;
                continue;
            }
            const int corner = nb_[4 * a + ((dir + 1) & 3)];
            sum += dist_[a] + (corner >= 0 ? dist_[corner] : own);
        }
        out[i] = static_cast<std::uint16_t>((sum + 5) / 9);
    }
}

}  // namespace vh
