/*
 * Copies the links of a Detour mesh into flat arrays and runs an A* search over them. The
 * constructor numbers the polygons and records one portal for each neighbour; findCorridor() then
 * works with those numbers and turns them back into references at the end. Its nodes and heap are
 * members reused from search to search, so a graph can serve only one search at a time. Nodes and
 * heap entries point at each other, and siftUp() and pop() keep the two in step.
 */
#include "engine/nav/NavPolyGraph.h"

#include <cmath>

namespace vh {

namespace {

// Slightly below 1, so that rounding does not push the estimate above the true remaining distance.
constexpr float kHeuristicScale = 0.999f;

// Written as Detour writes it, so equal costs compare equal.
float distance(const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Vec3 vertex(const dtMeshTile& tile, int index) {
    const float* v = &tile.verts[index * 3];
    return Vec3(v[0], v[1], v[2]);
}

// The edge a link crosses, cut to its part shared with the neighbour at a tile
// edge, and its middle.
NavPolyGraph::Link linkAcross(const dtMeshTile& tile, const dtPoly& poly, const dtLink& link,
                              int to) {
    const Vec3 v0 = vertex(tile, poly.verts[link.edge]);
    // The modulo closes the outline: edge 3 of a four-sided polygon runs from vertex 3 back to
    // vertex 0.
    const Vec3 v1 = vertex(tile, poly.verts[(link.edge + 1) % poly.vertCount]);
    Vec3 left = v0, right = v1;
    // A side of 0xff marks a link inside one tile, which shares its whole edge. Otherwise bmin and
    // bmax are 255ths of the edge: 51 and 204 on an edge 10 long keep the part from 2 to 8.
    if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) {
        const float s = 1.0f / 255.0f;
        left = v0 + (v1 - v0) * (link.bmin * s);
        right = v0 + (v1 - v0) * (link.bmax * s);
    }
    const Vec3 mid((left.x + right.x) * 0.5f, (left.y + right.y) * 0.5f, (left.z + right.z) * 0.5f);
    return NavPolyGraph::Link{to, mid, {left, right}};
}

}  // namespace

NavPolyGraph::NavPolyGraph(const dtNavMesh& mesh) : mesh_(mesh) {
    // Polygons are numbered tile by tile.
    firstOfTile_.assign(static_cast<std::size_t>(mesh.getMaxTiles()), -1);
    // All polygons are numbered before any link is read, because a link may lead into a tile that
    // comes later and polyOf() needs its number.
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        firstOfTile_[static_cast<std::size_t>(t)] = static_cast<int>(refs_.size());
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i)
            refs_.push_back(base | static_cast<dtPolyRef>(i));
    }
    const int count = static_cast<int>(refs_.size());
    // One entry more than there are polygons, so that the links of i always end at firstLink_[i +
    // 1].
    firstLink_.assign(count + 1, 0);
    walkable_.assign(count, false);
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        const int first = firstOfTile_[static_cast<std::size_t>(t)];
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const int i = first + p;
            const dtPoly& poly = tile->polys[p];
            firstLink_[i] = static_cast<int>(links_.size());
            // Polygons that fail this test keep their number and links, but the search does not
            // step onto them.
            walkable_[i] = poly.flags != 0 && poly.getType() == DT_POLYTYPE_GROUND;
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                const dtLink& link = tile->links[l];
                const int to = polyOf(link.ref);
                if (to < 0) continue;
                bool seen = false;  // the first link to a neighbour names the portal
                for (int k = firstLink_[i]; k < static_cast<int>(links_.size()); ++k)
                    seen = seen || links_[k].to == to;
                if (!seen) links_.push_back(linkAcross(*tile, poly, link, to));
            }
        }
    }
    firstLink_[count] = static_cast<int>(links_.size());
    nodes_.assign(count, Node{});
    // A polygon has at most one entry in the heap, so the open list cannot outgrow this.
    heap_.assign(count + 1, Open{});
}

int NavPolyGraph::polyOf(dtPolyRef ref) const {
    if (!ref) return -1;
    unsigned int salt = 0, tile = 0, poly = 0;
    mesh_.decodePolyId(ref, salt, tile, poly);
    if (tile >= firstOfTile_.size() || firstOfTile_[tile] < 0) return -1;
    const std::size_t index = static_cast<std::size_t>(firstOfTile_[tile]) + poly;
    // Comparing the whole reference rejects an outdated salt as well as a polygon index that runs
    // past its tile into the next one's numbers.
    return index < refs_.size() && refs_[index] == ref ? static_cast<int>(index) : -1;
}

// Returns how many references were written, 0 for bad arguments. If the goal cannot be reached,
// the corridor leads to the polygon whose entry point came closest to it; if it is too long, the
// part from the start is kept. The last reference is therefore the goal only when it was reached
// and fits.
int NavPolyGraph::findCorridor(int start, int goal, const Vec3& startPos, const Vec3& goalPos,
                               dtPolyRef* out, int maxPolys) {
    const int count = static_cast<int>(walkable_.size());
    if (maxPolys <= 0 || start < 0 || goal < 0 || start >= count || goal >= count) return 0;
    if (start == goal) {
        out[0] = refOf(start);
        return 1;
    }
    // A new stamp makes all nodes of the last search stale at once, without clearing the array.
    if (++visit_ == 0) {  // wrapped: forget every stamp
        for (Node& n : nodes_) n.visit = 0;
        visit_ = 1;
    }
    open_ = 0;

    Node& first = nodes_[start];
    first = Node{0, distance(startPos, goalPos) * kHeuristicScale, -1, -1, visit_, false, startPos};
    push(start);
    int best = start;
    float bestHeuristic = first.total;

    while (open_ > 0) {
        const int current = pop();
        Node& node = nodes_[current];
        node.closed = true;
        if (current == goal) {
            best = goal;
            break;
        }
        for (int l = firstLink_[current]; l < firstLink_[current + 1]; ++l) {
            const int next = links_[l].to;
            if (next == node.parent || !walkable_[next]) continue;
            Node& n = nodes_[next];
            // The position is the middle of the portal first used to reach the polygon; it stays
            // the same if a cheaper way in is found later.
            if (!visited(next)) n = Node{0, 0, -1, -1, visit_, false, links_[l].portalMid};
            float cost, heuristic;
            // The last leg is known exactly, so the goal needs no estimate: cost 4 so far, 3 to
            // the portal and 2 to the goal make 9.
            if (next == goal) {
                cost = node.cost + distance(node.pos, n.pos) + distance(n.pos, goalPos);
                heuristic = 0;
            } else {
                cost = node.cost + distance(node.pos, n.pos);
                heuristic = distance(n.pos, goalPos) * kHeuristicScale;
            }
            const float total = cost + heuristic;
            const bool open = n.heapIndex >= 0;
            // A closed polygon is opened again when a cheaper way to it turns up.
            if ((open || n.closed) && total >= n.total) continue;  // a new node is neither
            n.parent = current;
            n.closed = false;
            n.cost = cost;
            n.total = total;
            if (open)
                siftUp(n.heapIndex, {total, next});
            else
                push(next);
            if (heuristic < bestHeuristic) {
                bestHeuristic = heuristic;
                best = next;
            }
        }
    }

    int length = 0;
    for (int p = best; p >= 0; p = nodes_[p].parent) ++length;
    int p = best;
    // Walks back from the far end past what does not fit: with 5 polygons and room for 3, two
    // steps are dropped. The loop below then fills out from back to front.
    for (int skip = length; skip > maxPolys; --skip) p = nodes_[p].parent;
    const int written = length < maxPolys ? length : maxPolys;
    for (int i = written - 1; i >= 0; --i, p = nodes_[p].parent) out[i] = refOf(p);
    return written;
}

// The open list mirrors Detour's binary heap move for move (a pop sinks the
// last element to a leaf, then lifts it), so ties break the same way.
void NavPolyGraph::push(int poly) { siftUp(open_++, {nodes_[poly].total, poly}); }

// Moves entry from the hole at index toward the root and writes it once, at its final place. An
// entry already in the heap may only come back with a lower total, since nothing here moves it
// down.
void NavPolyGraph::siftUp(int index, Open entry) {
    int parent = (index - 1) / 2;
    // Strictly greater, so an entry does not pass a parent of equal total.
    while (index > 0 && heap_[parent].total > entry.total) {
        heap_[index] = heap_[parent];
        nodes_[heap_[index].poly].heapIndex = index;
        index = parent;
        parent = (index - 1) / 2;
    }
    heap_[index] = entry;
    nodes_[entry.poly].heapIndex = index;
}

// The heap must not be empty.
int NavPolyGraph::pop() {
    const int top = heap_[0].poly;
    nodes_[top].heapIndex = -1;
    const int size = --open_;
    if (size == 0) return top;
    const Open last = heap_[size];
    int index = 0, child = 1;
    while (child < size) {
        // Read without a branch: the spare slot makes heap_[child + 1] safe to read.
        child += (child + 1 < size) & (heap_[child].total > heap_[child + 1].total);
        heap_[index] = heap_[child];
        nodes_[heap_[index].poly].heapIndex = index;
        index = child;
        child = index * 2 + 1;
    }
    // The hole has reached a leaf and the former last entry rises from there. Totals 1, 3, 2, 9, 4
    // lose the 1, the 2 moves up, and the 4 fills its place: 2, 3, 4, 9.
    siftUp(index, last);
    return top;
}

}  // namespace vh
