#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/player/CameraClearance.h"
#include "game/props/RotateAroundObject.h"
#include "tests/game/player/CameraRigScene.h"

using namespace camera_testing;

namespace {

constexpr int kOrbitWallLayer = 8;

bool insideAWall(const vh::Vec3& at) {
    return !vh::Physics::OverlapSphere(at, 0.2f, 1u << kOrbitWallLayer,
                                       vh::QueryTriggerInteraction::Ignore)
                .empty();
}

// The lost level's orbit in a 6 x 6 room with the camera starting 4 m out, high
// above the player: it comes down to eye level, circles inside the walls looking
// at him, and swings back out to its circle where the room allows.
TEST(OrbitCamera, CirclesInsideTheRoomAtEyeLevelLookingAtThePlayer) {
    vh::Engine engine;
    for (float s : {-1.0f, 1.0f}) {
        box(engine, "WallX", vh::Vec3(3 * s, 1.5f, 0), vh::Vec3(0.2f, 3, 6)).layer =
            kOrbitWallLayer;
        box(engine, "WallZ", vh::Vec3(0, 1.5f, 3 * s), vh::Vec3(6, 3, 0.2f)).layer =
            kOrbitWallLayer;
    }
    vh::GameObject& player = walker(engine, "Player", vh::Vec3(0, 1, 0));
    vh::GameObject& camera = engine.createObject("Camera");
    camera.transform().setPosition(vh::Vec3(0, 6, -4));
    auto& orbit = camera.AddComponent<RotateAroundObject>();
    orbit.player = &player;
    orbit.axis = vh::Vec3(0, 1, 0);
    orbit.angle = 90;
    orbit.blockMask = 1 << kOrbitWallLayer;
    float farthest = 0;
    for (int i = 0; i < 240; ++i) {
        engine.frame(1.0f / 60);
        const vh::Vec3 at = camera.transform().position();
        ASSERT_FALSE(insideAWall(at)) << "frame " << i << " at " << at.x << ", " << at.z;
        ASSERT_LE(at.y, 1 + orbit.maxRise + 1e-3f);
        const vh::Vec3 toPlayer =
            glm::normalize(player.transform().position() + vh::Vec3(0, orbit.lookHeight, 0) - at);
        ASSERT_GT(glm::dot(camera.transform().forward(), toPlayer), 0.99f);
        farthest = std::max(farthest, glm::length(vh::Vec2(at.x, at.z)));
    }
    EXPECT_GT(farthest, 3.0f)
        << "the diagonals of the room leave room for more than the walls' distance";
}

TEST(CameraClearance, AWantedSpotInsideAWallEndsInFrontOfIt) {
    vh::Engine engine;
    box(engine, "Wall", vh::Vec3(0, 1.5f, -3), vh::Vec3(10, 3, 1)).layer = kOrbitWallLayer;
    const vh::Vec3 look(0, 1.5f, 0);
    const vh::Vec3 at =
        Utiltiy::CameraClearance::pull(look, vh::Vec3(0.3f, 2, -3), 1u << kOrbitWallLayer);
    EXPECT_FALSE(insideAWall(at));
    EXPECT_GT(at.z, -2.5f);
    EXPECT_LT(at.z, -2.0f);
    // Nothing on the mask: the wanted spot as it is.
    EXPECT_EQ(Utiltiy::CameraClearance::pull(look, vh::Vec3(0, 2, -3), 1u << 3),
              vh::Vec3(0, 2, -3));
}

}  // namespace
