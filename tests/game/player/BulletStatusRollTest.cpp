/*
 * Checks how an attack works out its damage when it is set up. Attack value and a rolled base
 * damage are added and then scaled by a random percentage around 100, whose spread is held between
 * 1 and 100. Most tests choose inputs that make the possible totals few and easy to compute, while
 * others roll thousands of times from a fixed seed to see the limits. Many bullets are plain local
 * objects, since the roll needs no scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "CombatFixture.h"
#include "engine/core/Random.h"

namespace combat_testing {
namespace {

class BulletRoll : public CombatFixture {};

TEST_F(BulletRoll, VarianceIsHeldToOneToHundredAtFirstRun) {
    // Pairs of the spread given and the spread expected after the first run.
    const std::vector<std::pair<int, int>> cases = {{-5, 1},  {0, 1},     {1, 1},
                                                    {15, 15}, {100, 100}, {150, 100}};
    std::vector<BulletStatusC*> bullets;
    for (auto [given, used] : cases) {
        BulletStatusC& b = attack(vh::Vec3(0, 50, 0));
        b.variance = given;
        bullets.push_back(&b);
    }
    step(1);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(bullets[i]->variance, cases[i].second) << cases[i].first;
}

TEST_F(BulletRoll, DefaultRollWithAttack30LiesBetween34And55AndReachesBoth) {
    vh::Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        BulletStatusC b;
        // The second number is the magic attack, which a physical roll must ignore; 999 would push
        // totals far out of range if it were used.
        b.Setting(30, 999, "Player", nullptr);
        EXPECT_EQ(b.playerAttack, 30);
        seen.insert(b.totalDamage);
    }
    // The set is ordered, so its first and last entries are the lowest and highest totals seen.
    EXPECT_EQ(*seen.begin(), 34);
    EXPECT_EQ(*seen.rbegin(), 55);
}

TEST_F(BulletRoll, MagicAttackRollsOnTheMagicValue) {
    BulletStatusC b;
    b.AttackType = AtkType::Magic;
    // No base damage, so the total is the magic attack scaled by 99 or 100 percent: 198 or 200.
    // Using the 1000 by mistake would be obvious.
    b.damage = b.damageMax = 0;
    b.variance = 1;  // r2 is 99 or 100
    b.Setting(1000, 200, "Enemy", nullptr);
    EXPECT_EQ(b.playerAttack, 200);
    EXPECT_TRUE(b.totalDamage == 198 || b.totalDamage == 200) << b.totalDamage;
    EXPECT_EQ(b.shooterTag, "Enemy");
}

TEST_F(BulletRoll, EqualBoundsRollTheirOwnValue) {
    vh::Random::seed(3);
    for (int i = 0; i < 200; ++i) {
        BulletStatusC b;
        // With equal limits the base is always 20, so (80 + 20) at 99 or 100 percent gives 99 or
        // 100.
        b.damage = b.damageMax = 20;
        b.variance = 1;
        b.Setting(80, 0, "Player", nullptr);
        EXPECT_TRUE(b.totalDamage == 99 || b.totalDamage == 100) << b.totalDamage;
    }
}

// The attacker sets an attack up before its first run: the spread it rolls with
// is already the clamped one.
TEST_F(BulletRoll, SettingBeforeTheFirstRunRollsWithTheClampedSpread) {
    vh::Random::seed(11);
    std::set<int> wide, narrow;
    for (int i = 0; i < 2000; ++i) {
        BulletStatusC big;
        // With no base damage and an attack of 100, the total equals the rolled percentage, so the
        // sets show the spread directly.
        big.damage = big.damageMax = 0;
        big.variance = 150;
        big.Setting(100, 0, "Player", nullptr);
        wide.insert(big.totalDamage);
        BulletStatusC none;
        none.damage = none.damageMax = 0;
        none.variance = 0;
        none.Setting(100, 0, "Player", nullptr);
        narrow.insert(none.totalDamage);
    }
    EXPECT_GE(*wide.begin(), 0);                  // 150 would reach -50
    // A spread of 150 is cut to 100. The upper end is not included, so the highest percentage is
    // 100 + 100 - 1 = 199.
    EXPECT_LE(*wide.rbegin(), 199);               // and 249
    EXPECT_EQ(narrow, (std::set<int>{99, 100}));  // 1, not 0
}

TEST_F(BulletRoll, SettingRecordsTheShooter) {
    StatusC& owner = fighter("Player", "Player");
    BulletStatusC& b = attack(vh::Vec3(0, 50, 0));
    b.Setting(5, 5, "Player", &owner.gameObject());
    EXPECT_EQ(b.shooter.get(), &owner.gameObject());
}

}  // namespace
}  // namespace combat_testing
