#include "engine/nav/NavCompactSpans.h"

#include <recastnavigation/RecastAlloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vh {

namespace {

constexpr int kOpenTop = 0xffff;  // the headroom over a column's last span
constexpr int kMaxLayer = RC_NOT_CONNECTED - 1;
constexpr unsigned char kSameX = 1, kSameZ = 2;
// Directions as Recast numbers them: -x, +z, +x, -z.
constexpr int kStepX[4] = {-1, 0, 1, 0}, kStepZ[4] = {0, 1, 0, -1};

template <class T>
T* newArray(std::size_t count, rcAllocHint hint = RC_ALLOC_TEMP) {
    return static_cast<T*>(rcAlloc(std::max<std::size_t>(count, 1) * sizeof(T), hint));
}

}  // namespace

NavCompactSpans::NavCompactSpans(const rcHeightfield& solid, int walkableHeight, int walkableClimb)
    : solid_(solid),
      w_(solid.width),
      h_(solid.height),
      walkableHeight_(walkableHeight),
      climb_(walkableClimb) {}

NavCompactSpans::~NavCompactSpans() {
    rcFree(sameAs_);
    rcFree(lowest_);
    rcFree(spans_);
    rcFree(first_);
}

bool NavCompactSpans::build(const rcHeightfield& solid, int walkableHeight, int walkableClimb,
                            rcCompactHeightfield& out) {
    NavCompactSpans b(solid, walkableHeight, walkableClimb);
    if (!b.flatten()) return false;
    if (!b.keepWalkable(out)) return false;
    b.connect(out);
    return true;
}

// The columns, flat; a low obstacle right over a walkable span takes its area.
bool NavCompactSpans::flatten() {
    const int columns = w_ * h_;
    // Every span the field holds lies in one of its pools.
    std::size_t capacity = 0;
    for (const rcSpanPool* p = solid_.pools; p; p = p->next) capacity += RC_SPANS_PER_POOL;
    first_ = newArray<int>(static_cast<std::size_t>(columns) + 1);
    spans_ = newArray<Span>(capacity);
    lowest_ = newArray<std::uint16_t>(static_cast<std::size_t>(columns));
    sameAs_ = newArray<unsigned char>(static_cast<std::size_t>(columns));
    if (!first_ || !spans_ || !lowest_ || !sameAs_) return false;
    int count = 0;
    for (int c = 0; c < columns; ++c) {
        first_[c] = count;
        const rcSpan* s = solid_.spans[c];
        lowest_[c] = s ? static_cast<std::uint16_t>(s->smin) : kOpenTop;
        bool belowWalkable = false;
        int belowTop = 0;
        unsigned char belowArea = RC_NULL_AREA;
        for (; s; s = s->next) {
            Span& f = spans_[count++];
            f.floor = static_cast<std::uint16_t>(s->smax);
            f.ceiling = s->next ? static_cast<std::uint16_t>(s->next->smin) : kOpenTop;
            f.area = static_cast<unsigned char>(s->area);
            const bool walkable = f.area != RC_NULL_AREA;
            if (!walkable && belowWalkable && std::abs(f.floor - belowTop) <= climb_)
                f.area = belowArea;
            belowWalkable = walkable;
            belowTop = f.floor;
            belowArea = f.area;
        }
    }
    first_[columns] = count;
    for (int z = 0; z < h_; ++z)
        for (int x = 0; x < w_; ++x) {
            const int c = x + z * w_;
            sameAs_[c] =
                static_cast<unsigned char>((x + 1 < w_ && sameColumns(c, c + 1) ? kSameX : 0) |
                                           (z + 1 < h_ && sameColumns(c, c + w_) ? kSameZ : 0));
        }
    return true;
}

// Alike in every height (their areas may differ): beside its twin, a span has
// the same floor at its side and no other within reach of it.
bool NavCompactSpans::sameColumns(int a, int b) const {
    const int n = first_[a + 1] - first_[a];
    if (n != first_[b + 1] - first_[b] || lowest_[a] != lowest_[b]) return false;
    const Span *p = spans_ + first_[a], *q = spans_ + first_[b];
    for (int k = 0; k < n; ++k)
        if (p[k].floor != q[k].floor || p[k].ceiling != q[k].ceiling) return false;
    return true;
}

// Ledges and low headroom; what is left walkable becomes the compact field's
// spans, in the same pass (their memory is sized for every span of the field).
bool NavCompactSpans::keepWalkable(rcCompactHeightfield& out) const {
    const int columns = w_ * h_;
    out.width = w_;
    out.height = h_;
    out.walkableHeight = walkableHeight_;
    out.walkableClimb = climb_;
    out.maxRegions = 0;
    std::copy_n(solid_.bmin, 3, out.bmin);
    std::copy_n(solid_.bmax, 3, out.bmax);
    out.bmax[1] += static_cast<float>(walkableHeight_) * solid_.ch;
    out.cs = solid_.cs;
    out.ch = solid_.ch;
    const auto most = static_cast<std::size_t>(first_[columns]);
    out.cells = newArray<rcCompactCell>(static_cast<std::size_t>(columns), RC_ALLOC_PERM);
    out.spans = newArray<rcCompactSpan>(most, RC_ALLOC_PERM);
    out.areas = newArray<unsigned char>(most, RC_ALLOC_PERM);
    if (!out.cells || !out.spans || !out.areas) return false;
    std::memset(out.cells, 0, sizeof(rcCompactCell) * static_cast<std::size_t>(columns));
    int index = 0;
    for (int z = 0; z < h_; ++z)
        for (int x = 0; x < w_; ++x) {
            const int c = x + z * w_;
            if (first_[c] == first_[c + 1]) continue;  // an empty column keeps index 0
            // Amid four twins no span is a ledge.
            const bool amidTwins = walkableHeight_ >= 0 && climb_ >= 0 && x > 0 && z > 0 &&
                                   (sameAs_[c] & (kSameX | kSameZ)) == (kSameX | kSameZ) &&
                                   (sameAs_[c - 1] & kSameX) && (sameAs_[c - w_] & kSameZ);
            rcCompactCell& cell = out.cells[c];
            cell.index = static_cast<unsigned int>(index);
            int inCell = 0;
            for (int k = first_[c]; k < first_[c + 1]; ++k) {
                const Span& s = spans_[k];
                if (s.area == RC_NULL_AREA || s.ceiling - s.floor <= walkableHeight_ ||
                    (!amidTwins && ledge(s, x, z)))
                    continue;
                rcCompactSpan& o = out.spans[index];
                o.y = s.floor;
                o.reg = 0;
                o.h = static_cast<unsigned int>(std::clamp(s.ceiling - s.floor, 0, 0xff));
                o.con = 0;
                out.areas[index] = s.area;
                ++index;
                ++inCell;
            }
            cell.count = static_cast<unsigned int>(inCell);
        }
    out.spanCount = index;
    return true;
}

// A walkable span next to a drop deeper than a climb, or amid neighbours whose
// reachable floors differ by more than one, is a ledge.
bool NavCompactSpans::ledge(const Span& s, int x, int z) const {
    const int c = x + z * w_;
    const int bot = s.floor, top = s.ceiling;
    int low = bot, high = bot;
    for (int dir = 0; dir < 4; ++dir) {
        const int nx = x + kStepX[dir], nz = z + kStepZ[dir];
        // Past the field's edge, and under a neighbour's lowest span: a fall from
        // any floor above the field's base.
        if (nx < 0 || nz < 0 || nx >= w_ || nz >= h_) {
            if (bot > 0) return true;
            continue;
        }
        const int n = nx + nz * w_;
        const bool twin = dir == 0   ? (sameAs_[n] & kSameX) != 0
                          : dir == 1 ? (sameAs_[c] & kSameZ) != 0
                          : dir == 2 ? (sameAs_[c] & kSameX) != 0
                                     : (sameAs_[n] & kSameZ) != 0;
        if (twin && walkableHeight_ >= 0 && climb_ >= 0) continue;
        if (bot > 0 &&
            std::min(top, static_cast<int>(lowest_[n])) - std::max(bot, -climb_) > walkableHeight_)
            return true;
        for (int k = first_[n]; k < first_[n + 1]; ++k) {
            const int nbot = spans_[k].floor;
            if (std::min(top, static_cast<int>(spans_[k].ceiling)) - std::max(bot, nbot) <=
                walkableHeight_)
                continue;
            if (nbot - bot < -climb_) return true;
            if (std::abs(nbot - bot) <= climb_) {
                low = std::min(low, nbot);
                high = std::max(high, nbot);
            }
        }
    }
    return high - low > climb_;
}

bool NavCompactSpans::sameOpenColumns(const rcCompactHeightfield& out, int a, int b) const {
    const rcCompactCell &p = out.cells[a], &q = out.cells[b];
    if (p.count != q.count) return false;
    for (unsigned int k = 0; k < p.count; ++k) {
        const rcCompactSpan &s = out.spans[p.index + k], &t = out.spans[q.index + k];
        if (s.y != t.y || s.h != t.h) return false;
    }
    return true;
}

// Each span's neighbour in each direction: the lowest one in that column with
// the headroom between them and within a climb. In a column alike, spans below
// a span's twin end under its floor and those above start over its ceiling, so
// the twin is that one, where it has the headroom.
void NavCompactSpans::connect(rcCompactHeightfield& out) const {
    // The solid columns' likeness is done with; the open ones' takes its place.
    for (int z = 0; z < h_; ++z)
        for (int x = 0; x < w_; ++x) {
            const int c = x + z * w_;
            sameAs_[c] = static_cast<unsigned char>(
                (x + 1 < w_ && sameOpenColumns(out, c, c + 1) ? kSameX : 0) |
                (z + 1 < h_ && sameOpenColumns(out, c, c + w_) ? kSameZ : 0));
        }
    const bool twinsLink = walkableHeight_ > 0 && climb_ >= 0;
    for (int z = 0; z < h_; ++z)
        for (int x = 0; x < w_; ++x) {
            const int c = x + z * w_;
            const rcCompactCell& cell = out.cells[c];
            if (cell.count == 0) continue;
            const unsigned int twins =
                !twinsLink ? 0u
                           : (x > 0 && (sameAs_[c - 1] & kSameX) ? 1u : 0u) |
                                 (sameAs_[c] & kSameZ ? 2u : 0u) | (sameAs_[c] & kSameX ? 4u : 0u) |
                                 (z > 0 && (sameAs_[c - w_] & kSameZ) ? 8u : 0u);
            for (unsigned int k = 0; k < cell.count; ++k) {
                rcCompactSpan& s = out.spans[cell.index + k];
                const int own =
                    static_cast<int>(k) <= kMaxLayer && static_cast<int>(s.h) >= walkableHeight_
                        ? static_cast<int>(k)
                        : RC_NOT_CONNECTED;
                if (twins == 15u) {
                    s.con = static_cast<unsigned int>(own) * (1u | 1u << 6 | 1u << 12 | 1u << 18);
                    continue;
                }
                unsigned int con = 0;
                for (int dir = 0; dir < 4; ++dir) {
                    const int nx = x + kStepX[dir], nz = z + kStepZ[dir];
                    int layer = RC_NOT_CONNECTED;
                    if (twins >> dir & 1u)
                        layer = own;
                    else if (nx >= 0 && nz >= 0 && nx < w_ && nz < h_)
                        layer = neighbour(out, s, nx + nz * w_);
                    con |= static_cast<unsigned int>(layer) << (6 * dir);
                }
                s.con = con;
            }
        }
}

int NavCompactSpans::neighbour(const rcCompactHeightfield& out, const rcCompactSpan& s,
                               int column) const {
    const rcCompactCell& n = out.cells[column];
    const int bot = s.y, top = s.y + static_cast<int>(s.h);
    for (int k = 0; k < static_cast<int>(n.count) && k <= kMaxLayer; ++k) {
        const rcCompactSpan& ns = out.spans[n.index + k];
        if (std::min(top, ns.y + static_cast<int>(ns.h)) - std::max(bot, static_cast<int>(ns.y)) >=
                walkableHeight_ &&
            std::abs(ns.y - bot) <= climb_)
            return k;
    }
    return RC_NOT_CONNECTED;
}

}  // namespace vh
