#pragma once
// Every route of a navigation mesh, worked out once.
//
// The ways are kept between crossings: points on the portals (the edges two
// polygons share), the middle of a short one and points at most kCrossingSpacing
// apart along a long one (a long portal's middle can lie far off the way that
// crosses it, as where a tile edge cuts across an open floor). For each pair,
// the next crossing and the length of the way through them. A corridor is then
// read off crossing by crossing instead of searched for; only its two ends
// depend on the real points, and those are chosen among the crossings of the
// start and goal polygons by the distances from the start and to the goal. The
// table grows with the square of the crossings, so meshes with more than
// kMaxPortals of them keep to the search.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavPolyGraph.h"

namespace vh {

class NavRouteTable {
public:
    static constexpr int kMaxPortals = 1024;
    static constexpr float kCrossingSpacing = 4;  // units

    // Null when the mesh has more portals than the table is made for.
    static std::unique_ptr<NavRouteTable> make(const NavPolyGraph& graph);

    std::size_t bytes() const {
        return next_.size() * sizeof(next_[0]) + length_.size() * sizeof(length_[0]);
    }
    bool reachable(int fromPoly, int toPoly) const {
        return region_[fromPoly] >= 0 && region_[fromPoly] == region_[toPoly];
    }
    // The corridor from `start` to `goal`, at most maxPolys (those nearest the
    // start when longer); 0 when the goal cannot be reached.
    int route(int start, int goal, const Vec3& startPos, const Vec3& goalPos, int* out,
              int maxPolys);

private:
    struct Portal {  // one crossing of a portal
        int a, b;    // the polygons on either side
        Vec3 mid;
        int edge;  // the portal it lies on: its crossings lead nowhere along it
    };
    static constexpr std::uint16_t kNone = 0xffff;

    explicit NavRouteTable(const NavPolyGraph& graph, std::vector<Portal> portals);
    std::size_t index(int from, int to) const {
        return static_cast<std::size_t>(from) * portals_.size() + to;
    }
    int sharedPoly(int p, int q) const;
    void append(int poly);

    std::vector<Portal> portals_;
    std::vector<std::vector<int>> polyPortals_;  // each polygon's crossings
    std::vector<int> region_;  // polygons reachable from one another share one; -1 unwalkable
    // Row by goal, so that walking a way reads one row: [to, from] is the next
    // portal from `from` towards `to` (kNone when out of reach), and the length.
    std::vector<std::uint16_t> next_;
    std::vector<float> length_;
    std::vector<float> startLegs_;  // from the start point to each crossing of its polygon
    std::vector<int> corridor_;
    std::vector<int> placeInCorridor_;  // -1 for polygons not in it
};

}  // namespace vh
