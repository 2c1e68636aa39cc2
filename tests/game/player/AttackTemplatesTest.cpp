/*
 * Loads the attack and effect templates by name and plays them in small fights. An attack is
 * created from its template, given its shooter, side and rolled damage, and then left to the
 * engine, which moves it, lets it hit and removes it. The tests compare health with the damage
 * rolled beforehand and check that attacks and effects clean up after themselves. An empty log is
 * part of the expected result in several of them.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "engine/scene_data/Instantiate.h"
#include "game/kit/DamagePopupC.h"

namespace combat_testing {
namespace {

class AttackTemplates : public CombatFixture {
protected:
    // Sets the attack up before it first runs, as an attacker would. The same value is passed for
    // both kinds of attack, so the caller need not know which kind the template uses.
    BulletStatusC& make(const std::string& name, vh::Vec3 at, vh::GameObject* owner,
                        const std::string& tag, int attackValue = 30) {
        vh::GameObject* g = vh::Instantiate(name, at, vh::vmath::identity());
        EXPECT_NE(g, nullptr) << name;
        BulletStatusC* b = g ? g->GetComponent<BulletStatusC>() : nullptr;
        EXPECT_NE(b, nullptr) << name;
        b->Setting(attackValue, attackValue, tag, owner);
        return *b;
    }
};

TEST_F(AttackTemplates, EveryTemplateOfTheFightsLoads) {
    for (const char* name : {"DamagePopup", "DeathBodyEnemy", "DeathBodyPlayer", "PotionC",
                             "PlayerSwing", "EnemySwing", "FireBolt", "HitSpark"})
        EXPECT_NE(vh::Instantiate(name, vh::Vec3(0, 100, 0), vh::vmath::identity()), nullptr)
            << name;
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(AttackTemplates, SwingThatMissesRemovesItselfAndItsSparkGoesToo) {
    // The shooter stands twenty units away, so the swing at the origin meets nobody and has to end
    // by its own timer.
    StatusC& player = fighter("Player", "Player", vh::Vec3(0, 0, -20));
    make("PlayerSwing", vh::Vec3(0, 1, 0), &player.gameObject(), "Player");
    engine.runSeconds(0.15);
    EXPECT_NE(live("PlayerSwing"), nullptr);
    // A missed swing is alive at 0.15 seconds and gone at 0.25.
    engine.runSeconds(0.1);
    EXPECT_EQ(live("PlayerSwing"), nullptr);

    StatusC& enemy = fighter("Bully", "Enemy");
    make("PlayerSwing", vh::Vec3(0, 1, 0), &player.gameObject(), "Player");
    step();
    EXPECT_LT(enemy.health, 100);
    EXPECT_NE(live("HitSpark"), nullptr);
    EXPECT_NE(live("DamagePopup"), nullptr);
    // Both effects remove themselves within 1.1 seconds of the hit.
    engine.runSeconds(1.1);
    EXPECT_EQ(live("HitSpark"), nullptr);
    EXPECT_EQ(live("DamagePopup"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(AttackTemplates, EnemySwingHurtsThePlayer) {
    StatusC& player = fighter("Player", "Player");
    StatusC& enemy = fighter("Bully", "Enemy", vh::Vec3(0, 0, 20));
    BulletStatusC& b = make("EnemySwing", vh::Vec3(0, 1, 0), &enemy.gameObject(), "Enemy", 10);
    // Read before the step, because the hit uses up the swing and its component with it.
    const int dealt = b.totalDamage;
    step();
    EXPECT_EQ(player.health, 100 - dealt);
    EXPECT_EQ(live("DamagePopup")->GetComponent<DamagePopupC>()->damage, std::to_string(dealt));
}

TEST_F(AttackTemplates, FireBoltFliesIntoAnEnemyAndSetsItAlight) {
    StatusC& player = fighter("Player", "Player", vh::Vec3(0, 0, -20));
    StatusC& enemy = fighter("Bully", "Enemy", vh::Vec3(0, 0, 5));
    // The larger health leaves room for a doubled hit without killing the target.
    enemy.maxHealth = enemy.health = 500;
    enemy.elementEffective[static_cast<int>(Elementala::Fire)].effective = 200;
    enemy.mdef = 5;
    BulletStatusC& b = make("FireBolt", vh::Vec3(0, 1, 0), &player.gameObject(), "Player");
    // Magic defence comes off first and the 200 percent effectiveness then doubles the rest: a
    // roll of 40 gives (40 - 5) * 2 = 70 and leaves 430.
    const int expected = (b.totalDamage - 5) * 2;
    engine.runSeconds(0.5, kStep);
    // The exact value also means that the fire on the enemy has taken nothing more by this time.
    EXPECT_EQ(enemy.health, 500 - expected);
    EXPECT_EQ(live("FireBolt"), nullptr);
    ASSERT_EQ(enemy.transform().childCount(), 1);
    EXPECT_EQ(enemy.transform().GetChild(0)->gameObject().name, "Fire");
}

}  // namespace
}  // namespace combat_testing
