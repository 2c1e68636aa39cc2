// The house's mesh baked in tiles walks as the one baked in one piece: the same
// places reach each other, and routes between rooms, through doorways, along the
// corridor and out in the street are as short.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene_data/ContentLibrary.h"
#include "tests/engine/nav/NavTestShapes.h"

namespace vh {
namespace {

// Loads the real MainScene for the test and keeps its static colliders, so both bakes start from
// the same shapes.
class HouseRoutes : public ::testing::Test {
protected:
    Engine engine;
    std::vector<ColliderGeometry> shapes;

    void SetUp() override {
        Log::setEcho(false);
        LoadError error;
        ASSERT_TRUE(engine.system<ContentLibrary>().open(ContentDir::get(), error))
            << error.message();
        ASSERT_TRUE(engine.scenes().loadNow(engine, "MainScene"));
        engine.system<PhysicsWorld>().syncTransforms();
        shapes = engine.system<PhysicsWorld>().staticSolidGeometry();
        ASSERT_FALSE(shapes.empty());
    }
    // Changes just the tile size from the default settings, so two meshes differ in nothing but
    // their tiling. A failed bake is reported here and comes back null, so the caller must still
    // check.
    std::unique_ptr<NavMeshData> bake(int tileCells) const {
        NavMeshSettings s;
        s.tileCells = tileCells;
        std::string error;
        auto mesh = NavMeshData::build(shapes, s, error);
        EXPECT_TRUE(mesh) << error;
        return mesh;
    }
};

TEST_F(HouseRoutes, TiledRoutesAreAsShortAsOnePiecesAndReachTheSamePlaces) {
    const auto one = bake(0), tiled = bake(NavMeshSettings{}.tileCells);
    ASSERT_TRUE(one && tiled);
    // With a single tile both meshes would be the same bake, and comparing them would prove
    // nothing.
    ASSERT_NE(tiled->detourMesh().getMaxTiles(), 1);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-5, 65), z(-25, 55);  // the house, lawn and street
    double oneTotal = 0, tiledTotal = 0;
    float worst = 0;
    int pairs = 0;
    for (int i = 0; i < 3000; ++i) {
        NavMeshHit a, b;
        // Both ends are picked on the one-piece mesh and handed to both meshes. A point more than
        // 0.3 from it drops the pair.
        if (!one->samplePosition(Vec3(x(rng), 0, z(rng)), 0.3f, a) ||
            !one->samplePosition(Vec3(x(rng), 0, z(rng)), 0.3f, b))
            continue;
        NavMeshPath viaOne, viaTiles;
        const bool reached = one->calculatePath(a.position, b.position, viaOne) &&
                             viaOne.status == NavMeshPathStatus::PathComplete;
        // A partial path counts as not reached, and the two meshes must agree either way.
        ASSERT_EQ(tiled->calculatePath(a.position, b.position, viaTiles) &&
                      viaTiles.status == NavMeshPathStatus::PathComplete,
                  reached)
            << "from " << a.position.x << " " << a.position.z << " to " << b.position.x << " "
            << b.position.z;
        if (!reached) continue;
        ++pairs;
        oneTotal += testing::pathLength(viaOne);
        tiledTotal += testing::pathLength(viaTiles);
        // The divisor is at least 0.1, so tiny routes can't upset the ratio: 0.05 against 0.02
        // gives 0.5, not 2.5.
        worst = std::max(
            worst, testing::pathLength(viaTiles) / std::max(testing::pathLength(viaOne), 0.1f));
    }
    // Without enough pairs the limits below would pass on empty totals, as 0 <= 0.
    EXPECT_GT(pairs, 500);
    EXPECT_LE(tiledTotal, oneTotal * 1.005);
    EXPECT_LE(worst, 1.08f);
}

}  // namespace
}  // namespace vh
