/*
 * Drives a capsule by repeated Move calls and checks where it ends up, whether it is grounded and
 * which bumps it reports. A HookLog on the same object records the bumps while Move runs, so they
 * can be read as soon as it returns, without running a frame. The walking moves carry a small
 * downward part that keeps the capsule on the floor.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vh {
namespace {

using test::HookLog;

// A floor whose top is y = 0 and a capsule standing on it at the origin.
class MovementCapsule : public ::testing::Test {
protected:
    Engine engine;
    GameObject& floor = test::box(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    GameObject& player = test::capsule(engine, "Player", Vec3(0, 1.02f, 0));
    // Needs player to be initialised first; test::capsule adds the controller, so the pointer
    // isn't null.
    CharacterController& cc = *player.GetComponent<CharacterController>();
    HookLog& log = player.AddComponent<HookLog>();
};

TEST_F(MovementCapsule, WallStopsItAndTheBumpNamesTheWall) {
    test::box(engine, "Wall", Vec3(3, 1, 0), Vec3(1, 2, 10));  // face at x = 2.5
    // The moves add up to 8, far more than the 2 there is room for, so the wall decides where the
    // capsule stops.
    for (int i = 0; i < 40; ++i) cc.Move(Vec3(0.2f, -0.05f, 0));
    const float x = player.transform().position().x;
    EXPECT_LE(x, 2.0f + 1e-3f);  // radius 0.5 short of the face
    EXPECT_GE(x, 1.95f);
    EXPECT_TRUE(cc.isGrounded());
    ASSERT_GE(log.count("Bump:Wall"), 1);
    // Ends on the last bump into the wall. It points into log.bumps, so no Move may come before
    // its last use: a new bump can reallocate the vector.
    const ControllerColliderHit* wallHit = nullptr;
    for (auto& b : log.bumps)
        if (b.gameObject->name == "Wall") wallHit = &b;
    ASSERT_NE(wallHit, nullptr);
    EXPECT_NEAR(wallHit->normal.x, -1, 1e-3);
    EXPECT_NEAR(wallHit->point.x, 2.5f, 0.02f);
    EXPECT_EQ(wallHit->controller.get(), &cc);
    // As a unit vector, the move (0.2, -0.05) has x = 0.97.
    EXPECT_GT(wallHit->moveDirection.x, 0.9f);
}

TEST_F(MovementCapsule, SlidesAlongAWallItMeetsAtAnAngle) {
    test::box(engine, "Wall", Vec3(3, 1, 0), Vec3(1, 2, 40));
    for (int i = 0; i < 40; ++i) cc.Move(Vec3(0.2f, -0.05f, 0.2f));
    const Vec3 p = player.transform().position();
    EXPECT_LE(p.x, 2.0f + 1e-3f);
    // The moves add up to 8 along z, so little of that may be lost to the wall.
    EXPECT_GT(p.z, 7.0f) << "the along-wall part of the move is kept";
}

TEST_F(MovementCapsule, GravityMovesLandItGroundedOnTheFloor) {
    player.transform().setPosition(Vec3(0, 3, 0));
    cc.Move(Vec3(0, -0.1f, 0));
    EXPECT_FALSE(cc.isGrounded());
    // The capsule has 2 to fall and these moves offer 4, so it lands and is then pressed into the
    // floor. Its centre rests at half its height, 1.0.
    for (int i = 0; i < 40; ++i) cc.Move(Vec3(0, -0.1f, 0));
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(player.transform().position().y, 1.0f, 0.03f);
    EXPECT_TRUE(cc.collisionFlags() & CollisionFlags::Below);
    const int reports = log.count("Bump:Floor");
    EXPECT_GE(reports, 1);
    cc.Move(Vec3(0));
    EXPECT_TRUE(cc.isGrounded()) << "standing still on the floor";
    EXPECT_EQ(log.count("Bump:Floor"), reports)
        << "a move that does not press into the floor reports nothing";
}

TEST_F(MovementCapsule, ClimbsALowStepButNotAHighOne) {
    test::box(engine, "Step", Vec3(4, 0.1f, 0),
              Vec3(4, 0.2f, 4));  // 0.2 high, under stepOffset 0.3
    test::box(engine, "Ledge", Vec3(0, 0.3f, 3), Vec3(4, 0.6f, 2));  // 0.6 high
    cc.Move(Vec3(0, -0.05f, 0));
    // Walks up to 4.5 along x. The step spans 2 to 6, so the capsule ends on top of it, with its
    // centre at 1 + 0.2 = 1.2.
    for (int i = 0; i < 30; ++i) cc.Move(Vec3(0.15f, -0.05f, 0));
    EXPECT_GT(player.transform().position().x, 3.0f);
    EXPECT_NEAR(player.transform().position().y, 1.2f, 0.05f);

    player.transform().setPosition(Vec3(0, 1.02f, 0));
    cc.Move(Vec3(0, -0.05f, 0));
    for (int i = 0; i < 30; ++i) cc.Move(Vec3(0, -0.05f, 0.15f));
    // The ledge's face is at z = 2, and the radius of 0.5 stops the centre at 1.5.
    EXPECT_LE(player.transform().position().z, 1.5f + 1e-3f);
    EXPECT_NEAR(player.transform().position().y, 1.0f, 0.05f);
}

TEST_F(MovementCapsule, PassesThroughTriggersAndPushesNothingStatic) {
    test::box(engine, "Volume", Vec3(2, 1, 0), Vec3(1, 2, 2), true);
    // The volume spans x from 1.5 to 2.5, and the moves add up to 4, enough to come out on its far
    // side.
    for (int i = 0; i < 20; ++i) cc.Move(Vec3(0.2f, -0.01f, 0));
    EXPECT_GT(player.transform().position().x, 3.5f);
    EXPECT_EQ(log.count("Bump:Volume"), 0);
}

TEST_F(MovementCapsule, BumpIntoABodyLetsTheHookPushIt) {
    GameObject& vase = test::box(engine, "Vase", Vec3(2, 0.5f, 0), Vec3(1));
    auto& body = vase.AddComponent<Rigidbody>();
    engine.frame(TimeState::kFixedStep);
    for (int i = 0; i < 10; ++i) cc.Move(Vec3(0.2f, -0.01f, 0));
    ASSERT_GE(log.count("Bump:Vase"), 1);
    ASSERT_FALSE(log.bumps.empty());
    bool sawBody = false;
    for (auto& b : log.bumps) sawBody |= b.rigidbody() == &body;
    EXPECT_TRUE(sawBody);
    // No frame runs between the moves and the hook just records, so the vase stays put with its
    // face at x = 1.5.
    EXPECT_LE(player.transform().position().x, 1.0f + 1e-3f);
}

TEST_F(MovementCapsule, BadInputIsLoggedAndIgnored) {
    ScopedLogRecorder rec;
    const Vec3 before = player.transform().position();
    cc.Move(Vec3(std::nanf(""), 0, 0));
    // A NaN that reached the position would fail this too, as NaN equals nothing, itself included.
    EXPECT_EQ(player.transform().position(), before);
    cc.setEnabled(false);
    cc.Move(Vec3(1, 0, 0));
    cc.Move(Vec3(1, 0, 0));
    EXPECT_EQ(player.transform().position(), before);
    // One line for the NaN and one for the two moves while disabled.
    EXPECT_EQ(rec.lines().size(), 2u);
}

}  // namespace
}  // namespace vh
