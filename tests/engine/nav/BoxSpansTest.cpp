// Unturned boxes go into the navigation heightfield as spans, not as rasterized
// triangles: the mesh must come out exactly as rasterizing them gives it.
#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>

#include <string>
#include <vector>

#include "engine/nav/NavMeshData.h"
#include "tests/engine/nav/NavTestShapes.h"

namespace vh {
namespace {

// The same rotation written the other way round: no longer "unturned", so its
// faces are rasterized, at exactly the same corners.
std::vector<ColliderGeometry> asTriangles(std::vector<ColliderGeometry> shapes) {
    for (ColliderGeometry& g : shapes) g.rotation = Quat(-1, 0, 0, 0);
    return shapes;
}

std::vector<float> meshVertices(const NavMeshData& mesh, int& polys, bool detail) {
    const dtNavMesh& nav = mesh.detourMesh();
    std::vector<float> out;
    polys = 0;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (!tile || !tile->header) continue;
        out.insert(out.end(), tile->verts, tile->verts + 3 * tile->header->vertCount);
        if (detail)
            out.insert(out.end(), tile->detailVerts,
                       tile->detailVerts + 3 * tile->header->detailVertCount);
        polys += tile->header->polyCount;
    }
    return out;
}

// In one piece the whole mesh, its height detail too; baked in tiles, the
// polygons. A tile's cell edges lie on a box's face only to within rounding,
// and there the rasterizer may put a sliver of the box's top into the row
// before the face, a walkable span the box does not cover, which moves a
// height sample of the detail.
void expectSameMesh(const std::vector<ColliderGeometry>& shapes, NavMeshSettings settings,
                    const char* what) {
    for (const int tileCells : {0, settings.tileCells}) {
        settings.tileCells = tileCells;
        std::string error;
        const auto spans = NavMeshData::build(shapes, settings, error);
        const auto triangles = NavMeshData::build(asTriangles(shapes), settings, error);
        ASSERT_TRUE(spans && triangles) << what << ": " << error;
        int spanPolys = 0, trianglePolys = 0;
        EXPECT_EQ(meshVertices(*spans, spanPolys, tileCells == 0),
                  meshVertices(*triangles, trianglePolys, tileCells == 0))
            << what << ", tiles of " << tileCells;
        EXPECT_EQ(spanPolys, trianglePolys) << what << ", tiles of " << tileCells;
        EXPECT_GT(spanPolys, 0) << what;
    }
}

TEST(BoxSpans, GiveTheMeshThatRasterizingTheBoxesGives) {
    NavMeshSettings game;  // cell 0.2 / 0.1: boxes on whole units lie on cell edges
    NavMeshSettings coarse;
    coarse.cellSize = 0.3f;
    coarse.cellHeight = 0.2f;
    coarse.agentRadius = 0.6f;
    coarse.agentClimb = 0.9f;

    std::vector<ColliderGeometry> rooms = {
        testing::boxGeometry(Vec3(0, -0.5f, 0), Vec3(30, 1, 20))};
    for (float x = -10; x <= 10; x += 5)
        rooms.push_back(testing::boxGeometry(Vec3(x, 1.5f, -4), Vec3(0.2f, 3, 12)));
    rooms.push_back(testing::boxGeometry(Vec3(3, 0.4f, 6),
                                         Vec3(2, 0.8f, 3)));  // a table, hollow inside as faces
    rooms.push_back(testing::boxGeometry(Vec3(-6, 0.05f, 5), Vec3(4, 0.1f, 4)));  // a floor tile
    rooms.push_back(testing::boxGeometry(Vec3(-6, 2.6f, 5), Vec3(3, 0.1f, 1)));  // a shelf overhead
    rooms.push_back(testing::boxGeometry(Vec3(8, 0.25f, 7), Vec3(1.5f, 0.5f, 1.5f)));  // a step
    expectSameMesh(rooms, game, "rooms, game settings");
    expectSameMesh(rooms, coarse, "rooms, coarse settings");

    const std::vector<ColliderGeometry> clutter = testing::clutteredFloor(99, Vec3(40, 1, 40), 80);
    expectSameMesh(clutter, game, "clutter, game settings");
    expectSameMesh(clutter, coarse, "clutter, coarse settings");
}

}  // namespace
}  // namespace vh
