/*
 * Checks that remains bring a monster back at a spawn point and then vanish. The helpers place
 * tagged spawn points and remains that name the WeakEnemy template, and the tests step the clock
 * past the two moments that matter: 3 s, when the monster appears, and one second later, when the
 * remains go. The last test runs the whole round, from a living enemy through its death and
 * remains to its return.
 */
#include <gtest/gtest.h>

#include "MeleeScene.h"
#include "engine/core/Random.h"
#include "engine/scene_data/Instantiate.h"
#include "game/adversaries/RespawnMonsterC.h"
#include "game/common/LevelObjectsController.h"

namespace melee_testing {
namespace {

class RespawnMonster : public MeleeScene {
protected:
    vh::GameObject& spawnPoint(vh::Vec3 at) {
        vh::GameObject& p = engine.createObject("Spawn");
        p.tag = "SpawnPoint";
        p.transform().setPosition(at);
        return p;
    }
    RespawnMonsterC& remains(const std::string& name = "Remains") {
        vh::GameObject& r = engine.createObject(name);
        r.transform().setPosition(vh::Vec3(1, 0, 1));
        auto& respawn = r.AddComponent<RespawnMonsterC>();
        respawn.enemy = "WeakEnemy";
        return respawn;
    }
};

TEST_F(RespawnMonster, AFreshMonsterWithTheTemplatesOwnNameComesBackNearASpawnPoint) {
    // The place is drawn at random, so a fixed seed keeps the result the same from run to run; the
    // checks below accept up to 10 units along x and z.
    vh::Random::seed(3);
    spawnPoint(vh::Vec3(50, 0, -30));
    remains();
    engine.runSeconds(2.9, kStep);
    EXPECT_EQ(live("WeakEnemy"), nullptr);
    engine.runSeconds(0.2, kStep);
    vh::GameObject* monster = live("WeakEnemy");
    ASSERT_NE(monster, nullptr) << "found by the template's exact name";
    const vh::Vec3 offset = monster->transform().position() - vh::Vec3(50, 0, -30);
    EXPECT_GE(offset.x, 0);
    EXPECT_LE(offset.x, 10);
    EXPECT_GE(offset.z, 0);
    EXPECT_LE(offset.z, 10);
    EXPECT_NEAR(offset.y, 0, 1e-4);
    EXPECT_NEAR(monster->transform().eulerAngles().y, 0, 1e-4);
    EXPECT_NE(live("Remains"), nullptr);
    // Now about 4.15 s in, past the 3 s delay plus one.
    engine.runSeconds(1.05, kStep);
    EXPECT_EQ(live("Remains"), nullptr);
    EXPECT_EQ(objectsNamed("WeakEnemy"), 1);
}

TEST_F(RespawnMonster, WithoutSpawnPointsTheRemainsVanishAfterDelayPlusOneAndNothingReturns) {
    remains();
    engine.runSeconds(3.9, kStep);
    EXPECT_NE(live("Remains"), nullptr);
    engine.runSeconds(0.2, kStep);
    EXPECT_EQ(live("Remains"), nullptr);
    engine.runSeconds(2, kStep);
    EXPECT_EQ(live("WeakEnemy"), nullptr);
}

TEST_F(RespawnMonster, KeptRemainsStayAndOnlyTheSpidersAreRaised) {
    // Present so that the missing monster can only come from dontDestroy, not from a lack of
    // places to appear.
    spawnPoint(vh::Vec3(5, 0, 5));
    remains("Spider_death(Clone)").dontDestroy = true;
    remains("Wolf_death").dontDestroy = true;
    frames(1);
    EXPECT_NEAR(live("Spider_death(Clone)")->transform().position().y, 2, 1e-4);
    EXPECT_NEAR(live("Wolf_death")->transform().position().y, 0, 1e-4);
    engine.runSeconds(6, kStep);
    EXPECT_NE(live("Spider_death(Clone)"), nullptr);
    EXPECT_NE(live("Wolf_death"), nullptr);
    EXPECT_EQ(live("WeakEnemy"), nullptr);
}

TEST_F(RespawnMonster, AKilledWeakEnemyLeavesRemainsThatBringItBack) {
    spawnPoint(vh::Vec3(-20, 0, 0));
    vh::GameObject* first =
        vh::Instantiate("WeakEnemy", vh::Vec3(10, 0.05f, 10), vh::Quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    frames(1);
    first->GetComponent<StatusC>()->OnDamage(1000, 0);
    frames(1);
    EXPECT_EQ(live("WeakEnemy"), nullptr);
    ASSERT_NE(live("WeakEnemyRemains"), nullptr);
    EXPECT_EQ(LevelObjectsController::mPeople, 1);
    engine.runSeconds(3.1, kStep);
    // Looked up afresh, since first points to an enemy that is gone.
    vh::GameObject* again = live("WeakEnemy");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->tag, "Enemy");
    // Offsets of up to 10 on both axes reach sqrt(200), about 14.1, from the spawn point, so 15
    // covers the far corner.
    EXPECT_LT(glm::distance(again->transform().position(), vh::Vec3(-20, 0, 0)), 15);
}

}  // namespace
}  // namespace melee_testing
