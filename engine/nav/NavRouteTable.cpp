#include "engine/nav/NavRouteTable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "engine/nav/NavParallel.h"

namespace vh {

namespace {

constexpr float kUnreached = std::numeric_limits<float>::infinity();
constexpr int kTreesPerThread = 16;  // fewer are not worth starting a thread for

float legLength(const Vec3& a, const Vec3& b) { return glm::length(b - a); }

// The crossings a tree has reached but not yet settled, each once, the least
// (length, crossing) on top: the order a heap of every improvement, its stale
// entries skipped, would settle them in, with far fewer moves.
class OpenCrossings {
public:
    void reset(int count) {
        place_.assign(static_cast<std::size_t>(count), -1);
        heap_.clear();
    }
    bool empty() const { return heap_.empty(); }
    // Opens `v` at `length`, or moves it up to its new, shorter one.
    void lower(int v, float length) {
        int at = place_[static_cast<std::size_t>(v)];
        if (at < 0) {
            at = static_cast<int>(heap_.size());
            heap_.push_back(0);
        }
        siftUp(at, key(length, v));
    }
    int pop() {
        const int top = crossing(heap_[0]);
        const std::uint64_t last = heap_.back();
        heap_.pop_back();
        const int size = static_cast<int>(heap_.size());
        if (size > 0) {
            int at = 0;
            for (int child = 1; child < size; child = 2 * at + 1) {
                if (child + 1 < size && heap_[child + 1] < heap_[child]) ++child;
                if (last < heap_[child]) break;
                put(at, heap_[child]);
                at = child;
            }
            put(at, last);
        }
        place_[static_cast<std::size_t>(top)] = -1;
        return top;
    }

private:
    // (length, crossing) packed so that one integer compare orders them as the
    // pair would: lengths are never negative, and such floats order as their
    // bits do.
    static std::uint64_t key(float d, int u) {
        return (std::uint64_t{std::bit_cast<std::uint32_t>(d)} << 32) |
               static_cast<std::uint32_t>(u);
    }
    static int crossing(std::uint64_t key) { return static_cast<int>(key & 0xffffffffu); }
    void put(int at, std::uint64_t key) {
        heap_[static_cast<std::size_t>(at)] = key;
        place_[static_cast<std::size_t>(crossing(key))] = at;
    }
    void siftUp(int at, std::uint64_t key) {
        while (at > 0) {
            const int parent = (at - 1) / 2;
            if (heap_[static_cast<std::size_t>(parent)] < key) break;
            put(at, heap_[static_cast<std::size_t>(parent)]);
            at = parent;
        }
        put(at, key);
    }

    std::vector<std::uint64_t> heap_;
    std::vector<int> place_;  // crossing -> its place in heap_, -1 when not open
};

}  // namespace

std::unique_ptr<NavRouteTable> NavRouteTable::make(const NavPolyGraph& graph) {
    std::vector<Portal> portals;
    int edges = 0;
    for (int p = 0; p < graph.polyCount(); ++p) {
        if (!graph.walkable(p)) continue;
        for (const NavPolyGraph::Link* l = graph.linksBegin(p); l != graph.linksEnd(p); ++l) {
            if (l->to <= p || !graph.walkable(l->to)) continue;
            const Vec3 from = l->portalEnds[0], along = l->portalEnds[1] - l->portalEnds[0];
            const int crossings =
                std::max(1, static_cast<int>(std::ceil(glm::length(along) / kCrossingSpacing)));
            if (static_cast<int>(portals.size()) + crossings > kMaxPortals) return nullptr;
            if (crossings == 1) {
                portals.push_back({p, l->to, l->portalMid, edges++});
                continue;
            }
            for (int k = 0; k < crossings; ++k)
                portals.push_back({p, l->to,
                                   from + along * ((static_cast<float>(k) + 0.5f) /
                                                   static_cast<float>(crossings)),
                                   edges});
            ++edges;
        }
    }
    return std::unique_ptr<NavRouteTable>(new NavRouteTable(graph, std::move(portals)));
}

NavRouteTable::NavRouteTable(const NavPolyGraph& graph, std::vector<Portal> portals)
    : portals_(std::move(portals)),
      polyPortals_(graph.polyCount()),
      region_(graph.polyCount(), -1) {
    const int count = static_cast<int>(portals_.size());
    for (int i = 0; i < count; ++i) {
        polyPortals_[portals_[i].a].push_back(i);
        polyPortals_[portals_[i].b].push_back(i);
    }
    placeInCorridor_.assign(graph.polyCount(), -1);

    // Regions: the walkable polygons that portals join.
    for (int seed = 0, regions = 0; seed < graph.polyCount(); ++seed) {
        if (!graph.walkable(seed) || region_[seed] >= 0) continue;
        std::vector<int> stack{seed};
        region_[seed] = regions;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            for (int portal : polyPortals_[p])
                for (int q : {portals_[portal].a, portals_[portal].b})
                    if (region_[q] < 0) {
                        region_[q] = regions;
                        stack.push_back(q);
                    }
        }
        ++regions;
    }

    // The legs between crossings of one polygon, worked out once for all the trees.
    struct Leg {
        int to;
        float length;
    };
    std::vector<int> firstLeg(static_cast<std::size_t>(count) + 1, 0);
    std::vector<Leg> legs;
    for (int u = 0; u < count; ++u) {
        firstLeg[u] = static_cast<int>(legs.size());
        for (int side : {portals_[u].a, portals_[u].b})
            for (int v : polyPortals_[side])
                if (portals_[v].edge != portals_[u].edge)
                    legs.push_back({v, legLength(portals_[u].mid, portals_[v].mid)});
    }
    firstLeg[count] = static_cast<int>(legs.size());

    // One Dijkstra per crossing. Ways are the same both ways round, so the tree
    // grown from a crossing tells every other one its next step towards it.
    // Each tree writes its own row, so they grow on several threads.
    next_.assign(static_cast<std::size_t>(count) * count, kNone);
    length_.assign(static_cast<std::size_t>(count) * count, kUnreached);
    NavParallel::forEach(
        count,
        [&](int to) {
            // Grown in rows of the thread's own and copied in at the end: rows
            // side by side share cache lines, and two threads writing them over
            // and over would pass those lines back and forth.
            thread_local OpenCrossings open;
            thread_local std::vector<float> lengths;
            thread_local std::vector<std::uint16_t> steps;
            open.reset(count);
            lengths.assign(static_cast<std::size_t>(count), kUnreached);
            steps.assign(static_cast<std::size_t>(count), kNone);
            float* length = lengths.data();
            std::uint16_t* step = steps.data();
            length[to] = 0;
            open.lower(to, 0.0f);
            while (!open.empty()) {
                const int u = open.pop();
                const float d = length[u];
                for (int l = firstLeg[u]; l < firstLeg[u + 1]; ++l) {
                    const auto [v, leg] = legs[l];
                    const float through = d + leg;
                    if (through >= length[v]) continue;
                    length[v] = through;
                    step[v] = static_cast<std::uint16_t>(u);
                    open.lower(v, through);
                }
            }
            std::copy(lengths.begin(), lengths.end(), length_.begin() + index(to, 0));
            std::copy(steps.begin(), steps.end(), next_.begin() + index(to, 0));
        },
        kTreesPerThread);
}

int NavRouteTable::route(int start, int goal, const Vec3& startPos, const Vec3& goalPos, int* out,
                         int maxPolys) {
    if (maxPolys <= 0 || !reachable(start, goal)) return 0;
    if (start == goal) {
        out[0] = start;
        return 1;
    }
    // The way out of the start and the way into the goal of least total length.
    const std::vector<int>& ways = polyPortals_[start];
    startLegs_.resize(ways.size());
    for (std::size_t k = 0; k < ways.size(); ++k)
        startLegs_[k] = legLength(startPos, portals_[ways[k]].mid);
    float best = kUnreached;
    int first = -1, last = -1;
    for (int b : polyPortals_[goal]) {
        const float tail = legLength(portals_[b].mid, goalPos);
        const float* row = &length_[index(b, 0)];
        for (std::size_t k = 0; k < ways.size(); ++k) {
            const float total = startLegs_[k] + row[ways[k]] + tail;
            if (total < best) {
                best = total;
                first = ways[k];
                last = b;
            }
        }
    }
    if (first < 0) return 0;

    corridor_.clear();
    append(start);
    for (int p = first; p != last;) {
        const int q = next_[index(last, p)];
        append(sharedPoly(p, q));
        p = q;
    }
    append(goal);
    for (int p : corridor_) placeInCorridor_[p] = -1;
    const int written = std::min(static_cast<int>(corridor_.size()), maxPolys);
    std::copy_n(corridor_.begin(), written, out);
    return written;
}

int NavRouteTable::sharedPoly(int p, int q) const {
    const Portal &x = portals_[p], &y = portals_[q];
    return x.a == y.a || x.a == y.b ? x.a : x.b;
}

// Equal lengths can let a way touch a polygon twice; cutting the loop keeps
// the corridor a simple chain of neighbours.
void NavRouteTable::append(int poly) {
    if (const int at = placeInCorridor_[poly]; at >= 0) {
        for (std::size_t k = at + 1; k < corridor_.size(); ++k) placeInCorridor_[corridor_[k]] = -1;
        corridor_.resize(at + 1);
        return;
    }
    placeInCorridor_[poly] = static_cast<int>(corridor_.size());
    corridor_.push_back(poly);
}

}  // namespace vh
