#pragma once
// The polygon corridor search of one navigation mesh, on flat arrays.
//
// It runs the same A* as Detour's own path search (a node stands at the middle
// of the portal it was first reached through, costs are straight distances, the
// heuristic is scaled by 0.999, a search that misses the goal ends at the polygon
// nearest to it), so it finds the same corridors; it only keeps the graph, the
// node state and the open list in plain arrays, indexed by polygon, instead of
// decoding references and hashing nodes at every step.
#include <recastnavigation/DetourNavMesh.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace vh {

class NavPolyGraph {
public:
    struct Link {
        int to;
        Vec3 portalMid;      // the middle of the edge crossed into `to`
        Vec3 portalEnds[2];  // that edge's ends (its part shared with `to` at a tile edge)
    };

    // Reads polygons and links of a mesh (all its tiles, numbered tile by tile)
    // whose walkable polygons carry a non-zero flag (the others are never entered).
    explicit NavPolyGraph(const dtNavMesh& mesh);

    dtPolyRef refOf(int poly) const { return refs_[static_cast<std::size_t>(poly)]; }
    // The polygon index of a reference from this mesh, or -1.
    int polyOf(dtPolyRef ref) const;

    // Polygons from `start` towards `goal`, at most maxPolys (the ones nearest the
    // start when the corridor is longer). The last one is `goal` when reached.
    int findCorridor(int start, int goal, const Vec3& startPos, const Vec3& goalPos, dtPolyRef* out,
                     int maxPolys);

    int polyCount() const { return static_cast<int>(walkable_.size()); }
    bool walkable(int poly) const { return walkable_[poly]; }
    const Link* linksBegin(int poly) const { return links_.data() + firstLink_[poly]; }
    const Link* linksEnd(int poly) const { return links_.data() + firstLink_[poly + 1]; }

private:
    struct Open {
        float total;
        int poly;
    };
    struct Node {
        float cost, total;
        int parent;
        int heapIndex;  // -1 when not open
        std::uint32_t visit;
        bool closed;
        Vec3 pos;
    };

    bool visited(int poly) const { return nodes_[poly].visit == visit_; }
    void push(int poly);
    void siftUp(int index, Open entry);
    int pop();

    const dtNavMesh& mesh_;
    std::vector<dtPolyRef> refs_;   // polygon -> its reference
    std::vector<int> firstOfTile_;  // tile index -> its first polygon, -1 for an empty slot
    std::vector<int> firstLink_;  // polygon -> its links in links_, one past the last at [poly + 1]
    std::vector<Link> links_;
    std::vector<bool> walkable_;
    std::vector<Node> nodes_;
    std::vector<Open>
        heap_;      // the open list, totals beside the polygons; one spare slot past the end
    int open_ = 0;  // entries in the open list
    std::uint32_t visit_ = 0;
};

}  // namespace vh
