/*
 * Checks how the player's attack component prepares itself and what its swings do. Set-up passes
 * the status its body and settings, and finds or makes the point where attacks appear. A tap then
 * starts a swing, which spawns an attack object carrying the player's facing, side and attack
 * value, and that object hurts and knocks back an enemy. Settings that must be in place before the
 * first run are made in the callback given to makePlayer.
 */
#include <gtest/gtest.h>

#include "AttackFixture.h"
#include "engine/scene_data/Instantiate.h"
#include "game/adversaries/WeakAI.h"
#include "game/player/BulletStatusC.h"

namespace attack_testing {
namespace {

using AttackSetUp = AttackFixture;

// Walks the whole list and keeps the last live match, or returns null when there is none.
vh::GameObject* lastNamed(vh::Engine& engine, const std::string& name) {
    vh::GameObject* found = nullptr;
    for (auto& o : engine.objects())
        if (o->name == name && !o->destroyPending()) found = o.get();
    return found;
}

TEST_F(AttackSetUp, WakingHandsTheStatusItsBodyAndTagsThePlayer) {
    // The flag is changed on the attack component only; finding it on the status below shows that
    // set-up passes it on.
    AttackTriggerC& attack = makePlayer([](AttackTriggerC& a) { a.useMecanim = false; });
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(attack.mainModel.get(), player);
    EXPECT_EQ(status->mainModel.get(), player);
    EXPECT_FALSE(status->useMecanim);
    EXPECT_EQ(attack.str, 30);
    // Combo clips are moved to layer 15, while the cast clip stays on layer 0.
    for (const std::string& clip : kCombo) EXPECT_EQ(clips->state(clip)->layer, 15) << clip;
    EXPECT_EQ(clips->state("cast")->layer, 0);
}

TEST_F(AttackSetUp, WithoutAnAttackPointOneIsMadeFromItsTemplateOrTheAttacksStayOff) {
    AttackTriggerC& made = makePlayer([](AttackTriggerC& a) {
        a.attackPoint.reset();
        a.attackPointTemplate = "PlayerAttackPoint";
    });
    ASSERT_TRUE(made.attackPoint);
    // Being a child of the player, the new point follows its movement and turning.
    EXPECT_EQ(made.attackPoint->transform().parent(), &player->transform());
    EXPECT_FALSE(made.freeze);
    // The first player must be gone before the second is made, or two objects tagged Player would
    // share the scene.
    engine.Destroy(*player);
    frames(1);

    AttackTriggerC& none = makePlayer([](AttackTriggerC& a) { a.attackPoint.reset(); });
    EXPECT_EQ(log.count("Please assign Attack Point"), 1);
    EXPECT_TRUE(none.freeze);
    // With no point to attack from, the component stays frozen and the tap must start neither a
    // cast nor a swing.
    tap(none);
    frames(20);
    EXPECT_FALSE(none.isCasting);
    EXPECT_EQ(objectsNamed("ComboSwing"), 0);
}

TEST_F(AttackSetUp, EachSwingSpawnsAnAttackObjectSetUpWithThePlayersAttack) {
    AttackTriggerC& attack = makePlayer();
    // Turned before the tap, so that the swing's yaw of 90 shows it took the player's facing.
    player->transform().setRotation(vh::vmath::euler(0, 90, 0));
    tap(attack);
    ASSERT_TRUE(runUntil([&] { return objectsNamed("ComboSwing") == 1; }));
    vh::GameObject* swing = lastNamed(engine, "ComboSwing");
    ASSERT_NE(swing, nullptr);
    EXPECT_NEAR(glm::distance(swing->transform().position(), point->transform().position()), 0,
                1e-4);
    EXPECT_NEAR(swing->transform().eulerAngles().y, 90, 1e-3);
    BulletStatusC* bullet = swing->GetComponent<BulletStatusC>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->shooter.get(), player);
    EXPECT_EQ(bullet->shooterTag, "Player");
    EXPECT_EQ(bullet->playerAttack, 30);
    // With an attack of 30 the default roll lies between 34 and 55, so the test accepts that range
    // and no single value.
    EXPECT_GE(bullet->totalDamage, 34);
    EXPECT_LE(bullet->totalDamage, 55);
    // A swing that meets nothing is gone by itself.
    frames(20);
    EXPECT_EQ(objectsNamed("ComboSwing"), 0);
}

TEST_F(AttackSetUp, ASwingHurtsAWeakEnemyAndKnocksItBack) {
    AttackTriggerC& attack = makePlayer();
    vh::GameObject* enemy =
        vh::Instantiate("WeakEnemy", vh::Vec3(0, 0.05f, 1.5f), vh::Quat(1, 0, 0, 0));
    ASSERT_NE(enemy, nullptr);
    WeakAI* ai = enemy->GetComponent<WeakAI>();
    ai->detectRange = 0.1f;  // it must not run off before the swing lands
    ai->lostSight = 0;
    StatusC* enemyStatus = enemy->GetComponent<StatusC>();
    // The enemy's components get their first run before its health is compared with its maximum.
    frames(1);
    tap(attack);
    ASSERT_TRUE(runUntil([&] { return enemyStatus->health < enemyStatus->maxHealth; }, 30));
    // 34 is the lowest roll for an attack of 30. The roll is random, so only this lower limit is
    // checked.
    EXPECT_GE(enemyStatus->maxHealth - enemyStatus->health, 34);
    EXPECT_TRUE(ai->cancelAttack);
    EXPECT_TRUE(ai->flinch);
    EXPECT_EQ(objectsNamed("ComboSwing"), 0);  // spent on its hit
    EXPECT_EQ(objectsNamed("DamagePopup"), 1);
}

}  // namespace
}  // namespace attack_testing
