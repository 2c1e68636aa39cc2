/*
 * Checks how attacks and hits move the player and who holds control meanwhile. During a swing the
 * whileAttack rule decides between a forward lunge, standing still and free walking; Flinch starts
 * a short slide that goes before any attack request. Tests that measure distance first put the
 * player at a known position and sync the physics, then step frames until the swing or slide flag
 * falls and compare the position reached.
 */
#include <gtest/gtest.h>

#include "AttackFixture.h"

namespace attack_testing {
namespace {

using AttackMovement = AttackFixture;

TEST_F(AttackMovement, TheMovementRuleDecidesLungeAndControlDuringASwing) {
    struct Case {
        whileAtk rule;
        float lunge;  // units forward over the swing
        bool controlDuringSwing;
    };
    for (const Case& k :
         {Case{whileAtk::MeleeFwd, AttackTriggerC::kLungeSpeed * AttackTriggerC::kLungeTime, false},
          Case{whileAtk::Immobile, 0, false}, Case{whileAtk::WalkFree, 0, true}}) {
        SCOPED_TRACE(static_cast<int>(k.rule));
        AttackTriggerC& attack = makePlayer([&](AttackTriggerC& a) { a.whileAttack = k.rule; });
        // Set after makePlayer has already run a frame, so the distance is measured from z = 0.
        // The sync passes the new position to physics before the next step uses it.
        player->transform().setPosition(vh::Vec3(0, 0.05f, 0));
        vh::Physics::SyncTransforms();
        tap(attack);
        EXPECT_EQ(motor->canControl, k.controlDuringSwing);
        ASSERT_TRUE(runUntil([&] { return !attack.isCasting; }));
        EXPECT_NEAR(player->transform().position().z, k.lunge, 0.11f);
        EXPECT_FALSE(attack.meleefwd);
        EXPECT_TRUE(motor->canControl);
        // Each round builds its own player, so the old one must be gone before the next is made at
        // the same place. The attack reference must not be used after this.
        engine.Destroy(*player);
        frames(1);
    }
}

TEST_F(AttackMovement, WhileAttackSetMapsTheInventoryNumbers) {
    AttackTriggerC& attack = makePlayer();
    struct Case {
        int watk;
        whileAtk rule;
    };
    for (const Case& k :
         {Case{2, whileAtk::WalkFree}, Case{1, whileAtk::Immobile}, Case{0, whileAtk::MeleeFwd},
          Case{5, whileAtk::MeleeFwd}, Case{-1, whileAtk::MeleeFwd}}) {
        // Starts from a rule other than the expected one, so a call that changed nothing would
        // fail. Just 2 and 1 have rules of their own; 0, 5 and -1 all end as MeleeFwd.
        attack.whileAttack = whileAtk::Immobile == k.rule ? whileAtk::WalkFree : whileAtk::Immobile;
        attack.WhileAttackSet(k.watk);
        EXPECT_EQ(attack.whileAttack, k.rule) << k.watk;
    }
}

TEST_F(AttackMovement, AHitSlidesThePlayerAlongItsDirectionForAFifthOfASecond) {
    AttackTriggerC& attack = makePlayer();
    player->transform().setPosition(vh::Vec3(0, 0.05f, 0));
    vh::Physics::SyncTransforms();
    motor->canControl = false;  // taken by a long sleep: a hit gives it back
    attack.Flinch(vh::Vec3(0, 0, -1));
    EXPECT_TRUE(attack.flinch);
    EXPECT_TRUE(motor->canControl);
    EXPECT_EQ(sounds().count("ouch"), 1);
    // The slide wins over an attack request.
    attack.StartHitting();
    ASSERT_TRUE(runUntil([&] { return !attack.flinch; }));
    // 1.2 units in a fifth of a second is 6 units per second, so one extra step of 0.02 s adds
    // 0.12, which the tolerance of 0.13 allows.
    EXPECT_NEAR(player->transform().position().z, -1.2f, 0.13f);
    EXPECT_NEAR(player->transform().position().x, 0, 1e-3);
    EXPECT_EQ(sounds().count("swing0"), 0);
    // The request made during the slide was kept because the button is still held, and it is
    // served one frame later.
    frames(1);
    EXPECT_EQ(sounds().count("swing0"), 1);
}

TEST_F(AttackMovement, ADeadPlayerSlidesWithoutTheHurtSound) {
    AttackTriggerC& attack = makePlayer();
    status->health = 0;
    attack.Flinch(vh::Vec3(1, 0, 0));
    EXPECT_TRUE(attack.flinch);
    EXPECT_EQ(sounds().count("ouch"), 0);
}

TEST_F(AttackMovement, TheFlinchMessageOfAnEnemysAttackReachesThePlayer) {
    AttackTriggerC& attack = makePlayer();
    vh::BindingArg push;
    // The direction travels in the argument's vector and must arrive unchanged in knock.
    push.kind = vh::BindingArg::Kind::Float;
    push.vector = vh::Vec3(1, 0, 0);
    EXPECT_TRUE(player->SendMessage("Flinch", push));
    EXPECT_TRUE(attack.flinch);
    EXPECT_EQ(attack.knock, vh::Vec3(1, 0, 0));
}

}  // namespace
}  // namespace attack_testing
