// The kit's enemy AI as a melee fighter: the thug of the fight levels walks up to
// the player, swings, and is held off by walls and hits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/scene_data/Instantiate.h"
#include "game/kit/EnemyAIC.h"
#include "game/player/StatusC.h"
#include "tests/support/LiveObjects.h"

namespace {

constexpr float kStep = 1.0f / 60;
// This layer has to be one that the shipped thug's sightMask includes, otherwise the wall would
// not hide the player from it.
constexpr int kWallLayer = 8;

class MeleeFighter : public ::testing::Test {
protected:
    void SetUp() override {
        vh::Log::setEcho(false);
        const char* src = std::getenv("VH_SOURCE_DIR");
        vh::LoadError error;
        // The content must be open before thug() can create its prefab by name. Without
        // VH_SOURCE_DIR the content folder is looked for under the working directory.
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(
            std::filesystem::path(src ? src : ".") / "content", error))
            << error.message();
        vh::GameObject& floor = engine.createObject("Floor");
        // The box is 1 unit thick, so with its centre at -0.5 its top lies at y = 0, just below
        // the height where the thug is placed.
        floor.transform().setPosition(vh::Vec3(0, -0.5f, 0));
        floor.AddComponent<vh::BoxCollider>().size = vh::Vec3(200, 1, 200);
    }

    // The shipped thug at the origin, facing +z.
    EnemyAIC& thug() {
        vh::GameObject* t =
            vh::Instantiate("MeleeEnemy", vh::Vec3(0, 0.05f, 0), vh::vmath::identity());
        EXPECT_NE(t, nullptr);
        return *t->GetComponent<EnemyAIC>();
    }
    StatusC& player(vh::Vec3 at) {
        vh::GameObject& p = engine.createObject("Player");
        p.tag = "Player";
        p.transform().setPosition(at);
        auto& capsule = p.AddComponent<vh::CharacterController>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        StatusC& s = p.AddComponent<StatusC>();
        // Both values are 200, so the tests can tell any landed hit by health below 200.
        s.maxHealth = s.health = 200;
        s.def = 5;
        return s;
    }
    void wall(vh::Vec3 at) {
        vh::GameObject& w = engine.createObject("Wall");
        w.layer = kWallLayer;
        w.transform().setPosition(at);
        w.AddComponent<vh::BoxCollider>().size = vh::Vec3(6, 3, 0.2f);
    }
    float flatDistance(const vh::GameObject& a, const vh::GameObject& b) const {
        vh::Vec3 d = a.transform().position() - b.transform().position();
        // Height is left out because the player's origin is placed a unit higher than the thug's,
        // which would lengthen the distance.
        d.y = 0;
        return glm::length(d);
    }
    // Runs until the fighter starts a swing; false after `limit` seconds.
    bool untilSwing(EnemyAIC& ai, double limit) {
        for (double t = 0; t < limit; t += kStep) {
            // The flag is tested before the frame runs, so the caller gets control with no time
            // spent since the swing was first seen. A swing already under way also counts, so
            // callers wait for the old one to end first.
            if (ai.attacking) return true;
            engine.frame(kStep);
        }
        return false;
    }

    vh::ScopedLogRecorder log;
    vh::Engine engine;
};

TEST_F(MeleeFighter, WalksUpToThePlayerAndEachSwingLandsAfterItsCast) {
    StatusC& target = player(vh::Vec3(0, 1.05f, 6));
    EnemyAIC& ai = thug();
    ASSERT_TRUE(untilSwing(ai, 5));
    EXPECT_NEAR(flatDistance(ai.gameObject(), target.gameObject()), ai.approachDistance, 0.1f);
    EXPECT_GT(ai.transform().forward().z, 0.99f) << "faces the player";
    // Stops 0.1 seconds before the cast ends, when no damage may have been done; the next 0.2
    // seconds carry it 0.1 past the hit.
    engine.runSeconds(ai.attackCast - 0.1f, kStep);
    EXPECT_EQ(target.health, 200);
    engine.runSeconds(0.2, kStep);
    const int afterFirst = target.health;
    EXPECT_LT(afterFirst, 200);
    EXPECT_NE(vh::testing::findLive(engine, "DamagePopup"), nullptr);
    // The next swing waits out the rest.
    engine.runSeconds(ai.attackDelay - 0.2f, kStep);
    EXPECT_EQ(target.health, afterFirst);
    // Counted from the first swing's start, the previous check was at cast + delay - 0.1. This
    // wait ends at two casts + delay + 0.2, after the second hit is due.
    engine.runSeconds(0.2f + ai.attackCast + 0.1f, kStep);
    EXPECT_LT(target.health, afterFirst);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(MeleeFighter, AWallBetweenHidesThePlayerUnlessTheFighterSeesThroughWalls) {
    player(vh::Vec3(0, 1.05f, 5));
    wall(vh::Vec3(0, 1.5f, 2.5f));
    EnemyAIC& ai = thug();
    engine.runSeconds(1, kStep);
    EXPECT_EQ(ai.followState, AIState::Idle);
    EXPECT_NEAR(glm::length(ai.transform().position() - vh::Vec3(0, 0.05f, 0)), 0, 1e-3);

    // With no layer in the mask nothing blocks the view. The wall's collider is still there, so
    // the thug sets off but cannot walk through.
    ai.sightMask = 0;
    engine.runSeconds(1, kStep);
    EXPECT_EQ(ai.followState, AIState::Moving);
    EXPECT_GT(ai.transform().position().z, 1) << "walked up to the wall";
}

TEST_F(MeleeFighter, AHitDuringTheWindUpSpoilsTheSwingAndKnocksTheFighterBack) {
    StatusC& target = player(vh::Vec3(0, 1.05f, 3));
    EnemyAIC& ai = thug();
    ai.stability = false;
    ASSERT_TRUE(untilSwing(ai, 3));
    const float z = ai.transform().position().z;
    vh::BindingArg push;
    push.kind = vh::BindingArg::Kind::Float;
    // The push points to -z, away from the player, so the knock-back shows as a smaller z.
    push.vector = vh::Vec3(0, 0, -1);
    ai.gameObject().SendMessage("Flinch", push);
    // Long enough for the swing to have landed had it not been spoilt, so unchanged health proves
    // that it was cancelled.
    engine.runSeconds(ai.attackCast + 0.1f, kStep);
    EXPECT_EQ(target.health, 200);
    // The distance is the knock's speed times its duration, taken from the class so that the test
    // follows a change to either constant.
    EXPECT_NEAR(ai.transform().position().z, z - EnemyAIC::kKnockSpeed * EnemyAIC::kKnockTime,
                0.15f);

    // A steady fighter takes the hit where it stands and swings on.
    ai.stability = true;
    engine.runSeconds(ai.attackDelay, kStep);  // the spoilt swing's rest
    ASSERT_TRUE(untilSwing(ai, 3));
    // Taken after the fighter has walked back up, since the first part of the test left it knocked
    // away.
    const float steady = ai.transform().position().z;
    ai.Flinch(vh::Vec3(0, 0, -1));
    engine.runSeconds(ai.attackCast + 0.1f, kStep);
    EXPECT_LT(target.health, 200);
    EXPECT_NEAR(ai.transform().position().z, steady, 1e-3);
}

TEST_F(MeleeFighter, ASwingCutShortBySwitchingOffIsOverWhenSwitchedOnAgain) {
    player(vh::Vec3(0, 1.05f, 2));
    EnemyAIC& ai = thug();
    ASSERT_TRUE(untilSwing(ai, 2));
    ai.gameObject().SetActive(false);
    engine.runSeconds(0.1, kStep);
    // Checked before switching on again because untilSwing returns at once on a set flag, so a
    // leftover one would pass for a new swing.
    EXPECT_FALSE(ai.attacking);
    ai.gameObject().SetActive(true);
    EXPECT_TRUE(untilSwing(ai, 1));
}

TEST_F(MeleeFighter, WithoutASpeedOrAnAttackItOnlyKeepsItsState) {
    player(vh::Vec3(0, 1.05f, 4));
    vh::GameObject& guard = engine.createObject("Guard");
    guard.AddComponent<vh::CharacterController>();
    // Added bare, with none of the thug's prefab settings, so speed and attack keep their
    // defaults. The player is noticed and the state changes, but nothing acts on it.
    EnemyAIC& ai = guard.AddComponent<EnemyAIC>();
    engine.runSeconds(1, kStep);
    EXPECT_EQ(ai.followState, AIState::Moving);
    EXPECT_FALSE(ai.attacking);
    EXPECT_NEAR(glm::length(guard.transform().position()), 0, 1e-3);
    EXPECT_NEAR(guard.transform().forward().z, 1, 1e-4) << "not even turned";
}

TEST_F(MeleeFighter, AFallenFighterSwingsNoMore) {
    StatusC& target = player(vh::Vec3(0, 1.05f, 2));
    EnemyAIC& ai = thug();
    StatusC& own = *ai.GetComponent<StatusC>();
    own.freeze = true;
    // At this distance a thug swings within 2 seconds, as the switching-off test relies on, so the
    // quiet is due to the freeze.
    engine.runSeconds(2, kStep);
    EXPECT_FALSE(ai.attacking);
    EXPECT_EQ(target.health, 200);
    own.freeze = false;
    // No frame runs between lifting the freeze and this blow, so the thug gets no chance to begin
    // a swing first. From here on the checks read the player and the scene, not the fallen thug.
    own.OnDamage(1000, 0);
    engine.runSeconds(2, kStep);
    EXPECT_EQ(target.health, 200);
    EXPECT_NE(vh::testing::findLive(engine, "ThugRemains"), nullptr);
    EXPECT_EQ(target.exp, 80) << "the remains grant the player experience";
}

}  // namespace
