/*
 * Follows an attack from the moment it enters a fighter to its results: damage, popup, knock-back,
 * hit effect, fire and its own removal. The tests place a shot on top of a target, run the engine
 * until the overlap is reported, and then read the target's health and the objects that appeared.
 * The tags of shooter and target decide whether anything happens at all. An ordinary attack is
 * spent on its first fighter, while a penetrating one lives on to hit others. Shooters stand about
 * thirty units away so that their own bodies stay out of the overlap.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CombatFixture.h"
#include "engine/core/Reflection.h"
#include "game/kit/DamagePopupC.h"
#include "game/kit/ShowEnemyHealthC.h"
#include "game/player/CatchFireC.h"

// Records the knock-back messages a fighter receives.
class FlinchProbe : public vh::Component {
    VH_COMPONENT(FlinchProbe)
public:
    std::vector<vh::Vec3> pushes;
    // Only stores the direction and leaves the fighter where it is, so tests can count the
    // messages and check the values.
    void Flinch(vh::Vec3 direction) { pushes.push_back(direction); }
};
// Registration makes Flinch reachable by name, which is how an attack can deliver it to a
// component it knows nothing about.
VH_REGISTER_COMPONENT(FlinchProbe) { c.method("Flinch", &FlinchProbe::Flinch); }

namespace combat_testing {
namespace {

// One pairing of the attack's side with the target's tag, and whether damage is expected.
struct HitCase {
    const char* shooterTag;
    const char* targetTag;
    bool hits;
};

// GoogleTest finds this through the argument's namespace and uses it to show the pairing in its
// output, so it has to stay in the same namespace as HitCase.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.shooterTag << " attack into " << c.targetTag;
}

class BulletHitByTag : public CombatFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BulletHitByTag, OnlyPlayerAttacksHurtEnemiesAndOnlyEnemyAttacksHurtThePlayerSide) {
    const HitCase& c = GetParam();
    StatusC& owner = fighter("Owner", "Untagged", vh::Vec3(0, 0, -30));
    StatusC& target = fighter("Target", c.targetTag);
    BulletStatusC& b = shot(vh::Vec3(0, 1, 0), c.shooterTag, &owner.gameObject(), 30);
    // Taken before the step for the misses, where the attack survives. After a hit the object is
    // gone and the reference must not be used, hence the condition further down.
    vh::GameObject& swing = b.gameObject();
    step();
    // Without defence the full 30 comes off, leaving 70 of 100.
    EXPECT_EQ(target.health, c.hits ? 70 : 100);
    EXPECT_EQ(engine.find("Swing", true) == nullptr, c.hits);  // spent on its hit
    EXPECT_EQ(objectsNamed("DamagePopup"), c.hits ? 1 : 0);
    if (!c.hits) {
        EXPECT_EQ(swing.GetComponent<BulletStatusC>()->popDamage, "");
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Attacks tagged Ally hurt nobody, not even enemies. The lower-case entry fixes that tags are
// compared with case.
INSTANTIATE_TEST_SUITE_P(
    Tags, BulletHitByTag,
    ::testing::Values(HitCase{"Player", "Enemy", true}, HitCase{"Player", "Player", false},
                      HitCase{"Player", "Ally", false}, HitCase{"Player", "Untagged", false},
                      HitCase{"Enemy", "Player", true}, HitCase{"Enemy", "Ally", true},
                      HitCase{"Enemy", "Enemy", false}, HitCase{"Ally", "Enemy", false},
                      HitCase{"player", "Enemy", false}));

class BulletHit : public CombatFixture {
protected:
    // Creates the shooter on first use, so a test that puts its own player at the origin does not
    // get a second one.
    StatusC& player() {
        if (!player_) player_ = &fighter("Player", "Player", vh::Vec3(0, 0, -30));
        return *player_;
    }
    StatusC* player_ = nullptr;
};

TEST_F(BulletHit, PlayerHitPutsThePopupOnTheEnemyWithTheDamageDealt) {
    StatusC& enemy = fighter("Bully", "Enemy", vh::Vec3(2, 0, 0));
    enemy.def = 5;
    BulletStatusC& b = shot(vh::Vec3(2, 1, 0), "Player", &player().gameObject(), 30);
    b.transform().setRotation(vh::vmath::euler(0, 45, 0));
    step();
    // Defence is subtracted from the 30: 30 - 5 = 25 dealt, and 100 - 25 = 75 left.
    EXPECT_EQ(enemy.health, 75);
    vh::GameObject* popup = live("DamagePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<DamagePopupC>()->damage, "25");
    // At the enemy (it has drifted up a little since), turned like the attack.
    EXPECT_NEAR(popup->transform().position().x, 2, 1e-4);
    EXPECT_NEAR(popup->transform().position().z, 0, 1e-4);
    // The attack is at height 1, so a popup this low was placed at the enemy's origin and not at
    // the attack.
    EXPECT_LT(popup->transform().position().y, 0.2f);
    EXPECT_NEAR(popup->transform().eulerAngles().y, 45, 1e-3);
}

TEST_F(BulletHit, EnemyHitPutsThePopupWhereTheAttackIs) {
    StatusC& ally = fighter("Pet", "Ally");
    StatusC& enemy = fighter("Bully", "Enemy", vh::Vec3(0, 0, 30));
    shot(vh::Vec3(0.3f, 1, 0), "Enemy", &enemy.gameObject(), 12);
    step();
    EXPECT_EQ(ally.health, 88);
    vh::GameObject* popup = live("DamagePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<DamagePopupC>()->damage, "12");
    // The ally stands at x = 0 and the attack at 0.3. Unlike a player's hit, an enemy's hit puts
    // the popup at the attack.
    EXPECT_NEAR(popup->transform().position().x, 0.3f, 1e-4);
}

TEST_F(BulletHit, DodgingPlayerShowsEvaded) {
    StatusC& p = fighter("Hero", "Player");
    // A dodge still uses the popup, but with a word in place of a number and no loss of health.
    p.dodge = true;
    StatusC& enemy = fighter("Bully", "Enemy", vh::Vec3(0, 0, 30));
    shot(vh::Vec3(0, 1, 0), "Enemy", &enemy.gameObject(), 50);
    step();
    EXPECT_EQ(p.health, 100);
    ASSERT_NE(live("DamagePopup"), nullptr);
    EXPECT_EQ(live("DamagePopup")->GetComponent<DamagePopupC>()->damage, "Evaded");
}

TEST_F(BulletHit, ShooterWithTheEnemyHealthDisplayShowsTheStruckEnemy) {
    auto& display = player().gameObject().AddComponent<ShowEnemyHealthC>();
    StatusC& enemy = fighter("Bully", "Enemy");
    // A maximum other than the usual 100 shows that the display copies the struck enemy's own
    // figures. The bar is read after the hit: 150 - 30 = 120, a fill of 0.8.
    enemy.maxHealth = 150;
    enemy.health = 150;
    shot(vh::Vec3(0, 1, 0), "Player", &player().gameObject(), 30);
    step();
    EXPECT_EQ(display.enemy.get(), &enemy.gameObject());
    EXPECT_EQ(display.maxHP, 150);
    EXPECT_EQ(display.enemyName, "Bully");
    EXPECT_TRUE(display.showing());
    EXPECT_FLOAT_EQ(display.fill(), 120.0f / 150.0f);
}

TEST_F(BulletHit, AttackWithFireSetsOnlyItsFirstEnemyAlight) {
    StatusC& enemy = fighter("Bully", "Enemy");
    BulletStatusC& b = shot(vh::Vec3(0, 1, 0), "Player", &player().gameObject(), 5);
    // Penetration keeps the attack and its fire component alive after the first hit, which the
    // checks and the second hit below rely on.
    b.penetrate = true;
    auto& fire = b.gameObject().AddComponent<CatchFireC>();
    fire.fire = "Fire";
    StatusC& second = fighter("Bully2", "Enemy", vh::Vec3(0, 0, 3));
    step();
    ASSERT_EQ(enemy.transform().childCount(), 1);
    EXPECT_EQ(enemy.transform().GetChild(0)->gameObject().name, "Fire");
    EXPECT_FALSE(fire.allowFire);
    // It flies on into a second enemy: hurt, but not set alight.
    b.transform().setPosition(vh::Vec3(0, 1, 3));
    // The transform was moved by hand, so the physics side has to be told before the next step can
    // find the new overlap.
    vh::Physics::SyncTransforms();
    step();
    EXPECT_EQ(second.health, 95);
    EXPECT_EQ(second.transform().childCount(), 0);
}

TEST_F(BulletHit, HitEffectIsPlacedAtTheAttack) {
    fighter("Bully", "Enemy");
    BulletStatusC& b = shot(vh::Vec3(0.2f, 1, 0), "Player", &player().gameObject(), 5);
    b.hitEffect = "HitSpark";
    step();
    vh::GameObject* spark = live("HitSpark");
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(glm::distance(spark->transform().position(), vh::Vec3(0.2f, 1, 0)), 0, 1e-4);
}

TEST_F(BulletHit, FlinchSendsTheUnitDirectionFromTheAttackToTheTarget) {
    StatusC& enemy = fighter("Bully", "Enemy", vh::Vec3(0, 0, 0));
    auto& probe = enemy.gameObject().AddComponent<FlinchProbe>();
    // Target minus attack is (-0.3, 0, -0.4) with length 0.5, which gives the unit direction
    // (-0.6, 0, -0.8). Both are at height 0, so there is no vertical part.
    BulletStatusC& b = shot(vh::Vec3(0.3f, 0, 0.4f), "Player", &player().gameObject(), 5);
    b.flinch = true;
    step();
    ASSERT_EQ(probe.pushes.size(), 1u);
    EXPECT_NEAR(probe.pushes[0].x, -0.6f, 1e-5);
    EXPECT_NEAR(probe.pushes[0].y, 0, 1e-5);
    EXPECT_NEAR(probe.pushes[0].z, -0.8f, 1e-5);
}

TEST_F(BulletHit, FlinchAtTheSamePlaceHasNoDirection) {
    StatusC& p = fighter("Hero", "Player");
    auto& probe = p.gameObject().AddComponent<FlinchProbe>();
    StatusC& enemy = fighter("Bully", "Enemy", vh::Vec3(0, 0, 30));
    BulletStatusC& b = shot(vh::Vec3(0, 0, 0), "Enemy", &enemy.gameObject(), 5);
    b.flinch = true;
    step();
    ASSERT_EQ(probe.pushes.size(), 1u);
    // A zero offset cannot be normalised. The message is still sent once, with a zero vector and
    // not with invalid numbers.
    EXPECT_EQ(probe.pushes[0], vh::Vec3(0));
}

// The target has no component that takes Flinch. The hit must go through as usual and leave
// nothing in the log.
TEST_F(BulletHit, FlinchWithoutAReceiverIsIgnored) {
    StatusC& enemy = fighter("Bully", "Enemy");
    BulletStatusC& b = shot(vh::Vec3(0, 1, 0), "Player", &player().gameObject(), 5);
    b.flinch = true;
    step();
    EXPECT_EQ(enemy.health, 95);
    EXPECT_EQ(engine.find("Swing", true), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(BulletHit, SpentOnTheFirstFighterEvenWhenTwoAreEnteredAtOnce) {
    StatusC& a = fighter("BullyA", "Enemy");
    StatusC& b = fighter("BullyB", "Enemy", vh::Vec3(0.2f, 0, 0));
    shot(vh::Vec3(0.1f, 1, 0), "Player", &player().gameObject(), 10);
    step();
    // Which of the two is struck is left open, so the sum is checked: 200 - 10 = 190 means exactly
    // one hit.
    EXPECT_EQ(a.health + b.health, 190);
    EXPECT_EQ(objectsNamed("DamagePopup"), 1);
}

TEST_F(BulletHit, PenetratingAttackHurtsEveryoneItEnters) {
    StatusC& a = fighter("BullyA", "Enemy");
    StatusC& b = fighter("BullyB", "Enemy", vh::Vec3(0.2f, 0, 0));
    // Set after the shot is made but before the step, which is when the overlaps are handled.
    shot(vh::Vec3(0.1f, 1, 0), "Player", &player().gameObject(), 10).penetrate = true;
    step();
    EXPECT_EQ(a.health, 90);
    EXPECT_EQ(b.health, 90);
    EXPECT_NE(live("Swing"), nullptr);
}

TEST_F(BulletHit, TargetWithoutStatusStopsBeforeThePopupAndEffects) {
    vh::GameObject& crate = engine.createObject("Crate");
    crate.tag = "Enemy";
    // A body and a collider are enough for the attack to enter the crate, and its tag passes the
    // side check, so only the missing status can stop the hit.
    crate.AddComponent<vh::Rigidbody>().isKinematic = true;
    crate.AddComponent<vh::CapsuleCollider>();
    BulletStatusC& b = shot(vh::Vec3(0, 0.5f, 0), "Player", &player().gameObject(), 10);
    b.hitEffect = "HitSpark";
    step();
    EXPECT_EQ(objectsNamed("DamagePopup"), 0);
    EXPECT_EQ(objectsNamed("HitSpark"), 0);
    // Handling stops before the attack is used up, so it stays in the scene and one log line names
    // the absent component.
    EXPECT_NE(live("Swing"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("StatusC on Crate"), std::string::npos) << log.lines()[0];
}

TEST_F(BulletHit, KillingBlowThroughAnAttackCountsTheRequiredKill) {
    StatusC& enemy = fighter("Bully", "Enemy");
    enemy.health = 10;
    enemy.requireCount = true;
    enemy.deathBody = "DeathBodyEnemy";
    shot(vh::Vec3(0, 1, 0), "Player", &player().gameObject(), 30);
    step();
    EXPECT_EQ(LevelObjectsController::mPeople, 1);
    EXPECT_EQ(engine.find("Bully", true), nullptr);
    EXPECT_EQ(objectsNamed("DeathBodyEnemy"), 1);
    // The popup shows the full blow of 30, although only 10 health was left to lose.
    EXPECT_EQ(live("DamagePopup")->GetComponent<DamagePopupC>()->damage, "30");
}

}  // namespace
}  // namespace combat_testing
