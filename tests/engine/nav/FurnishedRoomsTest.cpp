#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <random>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavPolyGraph.h"
#include "engine/nav/NavRouteTable.h"
#include "tests/support/TestBox.h"

namespace vh {
namespace {

using testing::box;

// Three by two rooms of 10 x 10 with a doorway in each inner wall, furniture that
// breaks the floor into many polygons, and a platform that no path reaches.
class FurnishedRooms : public ::testing::Test {
protected:
    Engine engine;
    std::mt19937 rng{7};
    const NavMeshData* mesh = nullptr;

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    void wallWithDoor(Vec3 centre, bool alongX) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 offset = alongX ? Vec3(side * 3, 0, 0) : Vec3(0, 0, side * 3);
            box(engine, "Wall", centre + offset + Vec3(0, 1.5f, 0),
                alongX ? Vec3(4, 3, 0.2f) : Vec3(0.2f, 3, 4));
        }
    }
    void SetUp() override {
        box(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(30, 1, 20));
        for (float x : {-5.0f, 5.0f})
            for (float z : {-5.0f, 5.0f}) wallWithDoor(Vec3(x, 0, z), false);
        for (float x : {-10.0f, 0.0f, 10.0f}) wallWithDoor(Vec3(x, 0, 0), true);
        for (float x : {-15.0f, -5.0f, 5.0f})
            for (float z : {-10.0f, 0.0f})
                for (int k = 0; k < 4; ++k) {  // clear of the walls, so every doorway stays open
                    const Vec3 size(uniform(0.4f, 1.2f), 1, uniform(0.4f, 1.2f));
                    box(engine, "Chair", Vec3(x + uniform(2, 8), 0.5f, z + uniform(2, 8)), size);
                }
        box(engine, "Island", Vec3(40, -0.5f, 0), Vec3(6, 1, 6));
        mesh = engine.system<NavMeshWorld>().current();
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->polygonCount(), 60);
    }

    struct End {
        dtPolyRef ref = 0;
        Vec3 position{0};
    };
    End randomEnd(float xLo, float xHi) {
        const float extents[3] = {2, 4, 2};
        dtQueryFilter filter;
        for (;;) {
            const Vec3 p(uniform(xLo, xHi), 0, uniform(-9.5f, 9.5f));
            End e;
            mesh->detourQuery().findNearestPoly(&p.x, extents, &filter, &e.ref, &e.position.x);
            if (e.ref) return e;
        }
    }
    float straightLength(const End& a, const End& b, const std::vector<dtPolyRef>& polys) const {
        float corners[64 * 3];
        int count = 0;
        mesh->detourQuery().findStraightPath(&a.position.x, &b.position.x, polys.data(),
                                             static_cast<int>(polys.size()), corners, nullptr,
                                             nullptr, &count, 64);
        float length = 0;
        for (int i = 1; i < count; ++i)
            length += glm::length(Vec3(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]) -
                                  Vec3(corners[3 * i - 3], corners[3 * i - 2], corners[3 * i - 1]));
        return length;
    }
};

// On a mesh of one piece: Detour keeps a polygon entered across a tile edge apart
// from the same polygon entered inside its tile, so there it may find another corridor.
TEST_F(FurnishedRooms, TheSearchFindsDetoursOwnCorridorsReachedOrNot) {
    NavMeshWorld& nav = engine.system<NavMeshWorld>();
    nav.settings.tileCells = 0;
    nav.rebuild();
    mesh = nav.current();
    ASSERT_EQ(mesh->detourMesh().getMaxTiles(), 1);
    NavPolyGraph graph(mesh->detourMesh());
    dtNavMeshQuery query;  // a query of our own: the mesh's one is const
    ASSERT_TRUE(dtStatusSucceed(query.init(&mesh->detourMesh(), 4096)));
    dtQueryFilter filter;
    for (int i = 0; i < 300; ++i) {
        const End a = randomEnd(-15, 15), b = i % 10 == 0 ? randomEnd(38, 42) : randomEnd(-15, 15);
        dtPolyRef expected[256], found[256];
        int expectedCount = 0;
        query.findPath(a.ref, b.ref, &a.position.x, &b.position.x, &filter, expected,
                       &expectedCount, 256);
        const int count = graph.findCorridor(graph.polyOf(a.ref), graph.polyOf(b.ref), a.position,
                                             b.position, found, 256);
        ASSERT_EQ(std::vector<dtPolyRef>(found, found + count),
                  std::vector<dtPolyRef>(expected, expected + expectedCount))
            << "pair " << i;
    }
}

// The table's corridors, once straightened, are as short as the search's: never
// more than a tenth longer, within a hundredth on average; and they are chains of
// neighbours from the start polygon to the goal's.
TEST_F(FurnishedRooms, TableRoutesAreAsShortAsTheSearchAndMissNothingReachable) {
    NavPolyGraph graph(mesh->detourMesh());
    auto made = NavRouteTable::make(graph);
    ASSERT_NE(made, nullptr);
    NavRouteTable& table = *made;
    double tableTotal = 0, searchTotal = 0;
    float worst = 1;
    int unreachable = 0;
    for (int i = 0; i < 300; ++i) {
        const End a = randomEnd(-15, 15), b = randomEnd(-15, 15);
        const int from = graph.polyOf(a.ref), to = graph.polyOf(b.ref);
        EXPECT_FALSE(table.reachable(from, graph.polyOf(randomEnd(38, 42).ref)));
        dtPolyRef searched[256];
        const int searchedCount =
            graph.findCorridor(from, to, a.position, b.position, searched, 256);
        ASSERT_EQ(table.reachable(from, to), searched[searchedCount - 1] == b.ref) << "pair " << i;
        if (!table.reachable(from, to)) {
            ++unreachable;
            continue;
        }
        int route[256];
        const int count = table.route(from, to, a.position, b.position, route, 256);
        ASSERT_GT(count, 0);
        EXPECT_EQ(route[0], from);
        EXPECT_EQ(route[count - 1], to);
        std::vector<dtPolyRef> routed;
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                bool linked = false;
                for (auto* l = graph.linksBegin(route[k - 1]); l != graph.linksEnd(route[k - 1]);
                     ++l)
                    linked |= l->to == route[k];
                ASSERT_TRUE(linked) << "pair " << i << ": polygons " << k - 1 << " and " << k
                                    << " are not neighbours";
            }
            routed.push_back(graph.refOf(route[k]));
        }
        const float viaTable = straightLength(a, b, routed);
        const float viaSearch =
            straightLength(a, b, std::vector<dtPolyRef>(searched, searched + searchedCount));
        tableTotal += viaTable;
        searchTotal += viaSearch;
        worst = std::max(worst, viaTable / std::max(viaSearch, 0.01f));
    }
    EXPECT_EQ(unreachable, 0) << "every doorway is open";
    EXPECT_LE(worst, 1.1f);
    EXPECT_LE(tableTotal, searchTotal * 1.01);
}

// Points on the floor take the narrow lookup; the answers must be those of
// Detour's lookup over the whole reach, on the floor, above it, beside furniture
// and off the mesh.
TEST_F(FurnishedRooms, SampledPointsAreDetoursNearestPoints) {
    dtQueryFilter filter;
    int found = 0;
    for (int i = 0; i < 400; ++i) {
        const float height = i % 4 == 0 ? 0.0f : i % 4 == 1 ? 0.3f : i % 4 == 2 ? 1.5f : -0.2f;
        const Vec3 p(uniform(-16, 16), height, uniform(-11, 11));
        const float reach = i % 3 == 0 ? 0.25f : 2.0f;
        const float extents[3] = {reach, reach, reach};
        dtPolyRef ref = 0;
        Vec3 nearest(0);
        mesh->detourQuery().findNearestPoly(&p.x, extents, &filter, &ref, &nearest.x);
        const bool expected = ref && glm::length(nearest - p) <= reach;
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(p, hit, reach), expected) << "point " << i;
        if (!expected) continue;
        ++found;
        EXPECT_LT(glm::length(hit.position - nearest), 1e-4f) << "point " << i;
        EXPECT_NEAR(hit.distance, glm::length(nearest - p), 1e-4f);
    }
    EXPECT_GT(found, 200);
}

}  // namespace
}  // namespace vh
