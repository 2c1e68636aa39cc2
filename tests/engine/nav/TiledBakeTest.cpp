// The mesh is baked in tiles on several threads: the tiles must join into one
// walkable surface, and the mesh must not depend on how many cores baked it.
#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>
#include <sched.h>

#include <string>
#include <vector>

#include "engine/nav/NavMeshData.h"
#include "tests/engine/nav/NavTestShapes.h"

namespace vh {
namespace {

int tileCount(const NavMeshData& mesh) {
    int tiles = 0;
    for (int i = 0; i < mesh.detourMesh().getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh.detourMesh().getTile(i); t && t->header) ++tiles;
    return tiles;
}

std::vector<float> everyVertex(const NavMeshData& mesh) {
    std::vector<float> out;
    for (int i = 0; i < mesh.detourMesh().getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.detourMesh().getTile(i);
        if (!tile || !tile->header) continue;
        out.insert(out.end(), tile->verts, tile->verts + 3 * tile->header->vertCount);
        out.insert(out.end(), tile->detailVerts,
                   tile->detailVerts + 3 * tile->header->detailVertCount);
    }
    return out;
}

TEST(TiledBake, TheMeshIsTheSameOnOneCoreAsOnMany) {
    const std::vector<ColliderGeometry> clutter = testing::clutteredFloor(5, Vec3(60, 1, 40), 120);
    std::string error;
    const auto many = NavMeshData::build(clutter, NavMeshSettings{}, error);
    ASSERT_TRUE(many) << error;
    ASSERT_GT(tileCount(*many), 4);

    cpu_set_t all, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const auto single = NavMeshData::build(clutter, NavMeshSettings{}, error);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    ASSERT_TRUE(single) << error;
    EXPECT_EQ(single->polygonCount(), many->polygonCount());
    EXPECT_EQ(everyVertex(*single), everyVertex(*many));
}

// Paths run from tile to tile as they would on one piece: straight across an open
// floor, and tight around the end of a wall.
TEST(TiledBake, PathsCrossTileBordersWithoutDetours) {
    std::vector<ColliderGeometry> hall = {
        testing::boxGeometry(Vec3(0, -0.5f, 0), Vec3(80, 1, 60)),
        testing::boxGeometry(Vec3(0, 1.5f, 5), Vec3(0.4f, 3, 50))};
    std::string error;
    const auto mesh = NavMeshData::build(hall, NavMeshSettings{}, error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_GT(tileCount(*mesh), 4);
    NavMeshPath path;
    const Vec3 a(-38, 0, -28), b(-2, 0, 27);
    ASSERT_TRUE(mesh->calculatePath(a, b, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Nothing in the way: the straight line, but for a brush with a tile's corner.
    EXPECT_LT(testing::pathLength(path), glm::length(b - a) * 1.005f);

    const Vec3 c(-30, 0, 20), d(30, 0, 20);  // the wall's end is at z = -20
    ASSERT_TRUE(mesh->calculatePath(c, d, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    const Vec3 corner(0, 0, -20.2f - 0.5f);  // around the wall's end, the agent's radius off it
    const float around = glm::length(corner - c) + glm::length(d - corner);
    EXPECT_LT(testing::pathLength(path), around * 1.02f);
    EXPECT_GT(testing::pathLength(path), around * 0.98f);
}

}  // namespace
}  // namespace vh
