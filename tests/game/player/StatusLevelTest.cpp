#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "game/kit/SkillWindowC.h"

namespace combat_testing {
namespace {

class StatusLevels : public CombatFixture {};

TEST_F(StatusLevels, LargeGainClimbsSeveralLevels) {
    StatusC& s = fighter("Player", "Player");
    s.gainEXP(250);
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.maxExp, 156);
    EXPECT_EQ(s.exp, 25);
    EXPECT_EQ(s.maxHealth, 140);
    EXPECT_EQ(s.health, 140);
    EXPECT_EQ(s.maxMana, 120);
    EXPECT_EQ(s.mana, 120);
    EXPECT_EQ(s.statusPoint, 10);
}

TEST_F(StatusLevels, GainBelowTheNeedOnlyAdds) {
    StatusC& s = fighter("Player", "Player");
    s.health = 30;
    s.gainEXP(99);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.exp, 99);
    EXPECT_EQ(s.health, 30);
    s.gainEXP(1);  // exactly the need
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.exp, 0);
    EXPECT_EQ(s.health, 120);
}

TEST_F(StatusLevels, LevelUpRefillsAndCarriesTheRemainder) {
    StatusC& s = fighter("Player", "Player");
    s.health = 1;
    s.mana = 0;
    s.LevelUp(30);
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.exp, 30);
    EXPECT_EQ(s.maxExp, 125);
    EXPECT_EQ(s.health, 120);
    EXPECT_EQ(s.mana, 110);
}

TEST_F(StatusLevels, SkillWindowHearsEveryLevelReached) {
    StatusC& s = fighter("Player", "Player");
    auto& window = s.gameObject().AddComponent<SkillWindowC>();
    window.skillNames = {"Slash", "Whirl", "Storm"};
    window.skillLevels = {2, 3, 4};
    s.gainEXP(250);  // level 1 -> 3
    EXPECT_EQ(window.learnedSkills, (std::vector<std::string>{"Slash", "Whirl"}));
}

TEST_F(StatusLevels, HugeGainWithATinyNeedEndsWithoutExhaustingTheStack) {
    StatusC& s = fighter("Player", "Player");
    s.maxExp = 1;  // 1 x 125 / 100 stays 1: one level per point
    s.gainEXP(200000);
    EXPECT_EQ(s.level, 200001);
    EXPECT_EQ(s.exp, 0);
}

TEST_F(StatusLevels, NonPositiveNeedIsReportedAndGainsNoLevel) {
    StatusC& s = fighter("Player", "Player");
    s.maxExp = 0;
    s.gainEXP(10);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.exp, 10);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace combat_testing
