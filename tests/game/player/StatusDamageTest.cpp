/*
 * Checks how a fighter's status turns a hit into lost health, and the rules around it for dodging,
 * bad elements, healing and recalculated values. Tests take a fighter from the fixture, set its
 * fields directly, then compare the returned text and the fields after the call. The damage table
 * runs one formula through the physical and the magic method. The bad-element test calls through
 * the component registry, which turns a failure inside the method into a log line.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CombatFixture.h"
#include "engine/core/Reflection.h"

namespace combat_testing {
namespace {

// The slots follow the parameter order of OnDamage: the amount first, then the element.
vh::CallArgs twoInts(int a, int b) {
    vh::CallArgs args(2);
    args[0].i = a;
    args[1].i = b;
    return args;
}

// One hit and its defences. The magic flag picks both the method called and the set of defence
// fields filled in.
struct DamageCase {
    const char* what;
    bool magic;
    int amount;
    int defence, bonus, buff;  // def / addDef / buffDef, or their magic twins
    int effective;             // percent of element 0
    int expected;
};

// Found by GoogleTest through argument-dependent lookup, so a failing case prints its description
// instead of raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

class StatusDamage : public CombatFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StatusDamage, DealsTheEffectivePartOfTheHitAboveTheDefenceAndAtLeastOne) {
    const DamageCase& c = GetParam();
    StatusC& s = fighter("Target", "Enemy");
    // High enough that no hit in the table kills; the largest takes 60.
    s.maxHealth = s.health = 1000;
    (c.magic ? s.mdef : s.def) = c.defence;
    (c.magic ? s.addMdef : s.addDef) = c.bonus;
    (c.magic ? s.buffMdef : s.buffDef) = c.buff;
    // The other kind of defence must not count.
    (c.magic ? s.def : s.mdef) = 500;
    s.elementEffective[0].effective = c.effective;

    const std::string text = c.magic ? s.OnMagicDamage(c.amount, 0) : s.OnDamage(c.amount, 0);

    // The text carries the damage dealt after defence and element, not the amount passed in.
    EXPECT_EQ(text, std::to_string(c.expected)) << c.what;
    EXPECT_EQ(s.health, 1000 - c.expected) << c.what;
    EXPECT_FALSE(s.dead);
}

// The p in the names is (amount - defence total) x percent, which is then divided by 100 with
// truncation. For the weak element, (50 - 13) x 50 = 1850 gives 18. A negative or small p still
// deals 1: 20 against 25 gives -500, and the immune element gives 0.
INSTANTIATE_TEST_SUITE_P(
    Formula, StatusDamage,
    ::testing::Values(DamageCase{"20 against a defence total of 25", false, 20, 10, 10, 5, 100, 1},
                      DamageCase{"hit equal to the defence", false, 20, 20, 0, 0, 100, 1},
                      DamageCase{"plain hit", false, 50, 10, 0, 0, 100, 40},
                      DamageCase{"strong element", false, 50, 10, 0, 0, 150, 60},
                      DamageCase{"weak element truncates", false, 50, 13, 0, 0, 50, 18},
                      DamageCase{"p of exactly 100", false, 30, 29, 0, 0, 100, 1},
                      DamageCase{"p of 99 still 1", false, 30, 29, 0, 0, 99, 1},
                      DamageCase{"p of 199 truncates to 1", false, 30, 29, 0, 0, 199, 1},
                      DamageCase{"p of 200", false, 31, 29, 0, 0, 100, 2},
                      DamageCase{"immune element", false, 80, 0, 0, 0, 0, 1},
                      DamageCase{"magic uses the magic defences", true, 60, 10, 5, 5, 100, 40},
                      DamageCase{"magic against a larger magic defence", true, 10, 30, 0, 0, 100,
                                 1}));

class StatusRules : public CombatFixture {};

TEST_F(StatusRules, ElementPicksItsOwnEntry) {
    StatusC& police = fighter("Police", "Enemy");
    police.maxHealth = police.health = 1000;
    // Only entry 1 is changed, so 200 x 200 / 100 = 400 shows that the element number is used as
    // the index.
    police.elementEffective[1].effective = 200;  // fire
    EXPECT_EQ(police.OnDamage(200, 1), "400");
    EXPECT_EQ(police.health, 600);
}

TEST_F(StatusRules, DodgingEvadesEveryHit) {
    StatusC& s = fighter("Player", "Player");
    s.dodge = true;
    EXPECT_EQ(s.OnDamage(500, 0), "Evaded");
    EXPECT_EQ(s.OnMagicDamage(500, 0), "Evaded");
    EXPECT_EQ(s.health, 100);
    EXPECT_FALSE(s.dead);
}

TEST_F(StatusRules, BadElementStopsTheCallBeforeHealthChanges) {
    StatusC& s = fighter("Target", "Enemy");
    // Leaves 0 and 1 as valid indices, so the loop tries one below the range, the first past its
    // end and one further out.
    s.elementEffective.resize(2);  // the scene supplied only two entries
    for (int element : {-1, 2, 5}) {
        log.clear();
        // The call returns true although the method stopped partway; the failure shows only in the
        // log.
        EXPECT_TRUE(vh::ComponentRegistry::call(s, "OnDamage", twoInts(50, element)));
        EXPECT_EQ(s.health, 100) << element;
        ASSERT_EQ(log.lines().size(), 1u) << element;
        EXPECT_NE(log.lines()[0].find("Target/StatusC.OnDamage stopped"), std::string::npos)
            << log.lines()[0];
    }
}

// Each value has its own cap: mana 95 + 30 stops at 100 while health 50 + 30 reaches 80, and only
// the second heal fills health.
TEST_F(StatusRules, HealingStopsAtTheMaxima) {
    StatusC& s = fighter("Player", "Player");
    s.health = 50;
    s.mana = 95;
    s.Heal(30, 30);
    EXPECT_EQ(s.health, 80);
    EXPECT_EQ(s.mana, 100);
    s.Heal(100, 0);
    EXPECT_EQ(s.health, 100);
}

TEST_F(StatusRules, CalculateStatusAddsBonusesAndPercentMaxima) {
    StatusC& s = fighter("Player", "Player");
    s.atk = 10;
    s.buffAtk = 3;
    s.weaponAtk = 7;
    s.matk = 4;
    s.buffMatk = 1;
    s.weaponMatk = 2;
    s.maxHealth = 200;
    s.health = 200;
    s.maxMana = 50;
    s.mana = 50;
    s.addHPpercent = 10;
    s.addMPpercent = -20;
    s.CalculateStatus();
    // 10 + 3 + 7: base, buff and weapon. The magic sum below is 4 + 1 + 2.
    EXPECT_EQ(s.addAtk, 20);
    EXPECT_EQ(s.addMatk, 7);
    // 200 plus 10 percent is 220; the mana maximum is 50 less 20 percent, which is 40.
    EXPECT_EQ(s.maxHealth, 220);
    EXPECT_EQ(s.health, 200);  // raised maxima do not heal
    EXPECT_EQ(s.maxMana, 40);
    EXPECT_EQ(s.mana, 40);  // lowered to the new maximum
}

TEST_F(StatusRules, MinimapMarkIsShownAtFirstRun) {
    vh::GameObject& mark = engine.createObject("Mark");
    // Hidden first, so that the change made by the first step can be seen.
    mark.SetActive(false);
    StatusC& s = fighter("Enemy", "Enemy");
    s.minimapMark = &mark;
    step(1);
    EXPECT_TRUE(mark.activeSelf());
}

}  // namespace
}  // namespace combat_testing
