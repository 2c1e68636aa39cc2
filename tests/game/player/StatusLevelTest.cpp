/*
 * Checks how experience becomes levels and how the skill window follows along. The table tests
 * fill a fighter's fields by name, run a list of gains or direct level-ups on that same fighter,
 * and check the named fields after each step, so later steps build on earlier ones. The window
 * tests put a skill window on the fighter's own object and look at the skills taught and the
 * buttons shown.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "game/kit/SkillWindowC.h"

namespace combat_testing {
namespace {

// Fields of a fighter's status by name: set before a case, checked after a step.
using Stats = std::map<std::string, int>;

// Returns a pointer to the member, so one lookup serves both writing the start values and reading
// the results. An unknown name makes at() throw, so a misspelt field fails the test instead of
// passing unnoticed.
int StatusC::*statusField(const std::string& name) {
    static const std::map<std::string, int StatusC::*> fields = {
        {"level", &StatusC::level},         {"exp", &StatusC::exp},
        {"maxExp", &StatusC::maxExp},       {"health", &StatusC::health},
        {"maxHealth", &StatusC::maxHealth}, {"mana", &StatusC::mana},
        {"maxMana", &StatusC::maxMana},     {"statusPoint", &StatusC::statusPoint}};
    return fields.at(name);
}

struct Step {
    int amount;    // experience: to gainEXP, or to LevelUp as the carried remainder
    bool levelUp;  // LevelUp instead of gainEXP
    // Only the fields named here are compared; the others may hold any value.
    Stats after;
};

struct LevelCase {
    const char* name;
    Stats before;
    std::vector<Step> steps;
    // An empty value leaves the log unchecked, which is not the same as expecting 0 lines.
    std::optional<std::size_t> logLines;  // checked when set
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class StatusLevels : public CombatFixture, public ::testing::WithParamInterface<LevelCase> {};

// For the gain of 250 from level 1, the first need of 100 leaves 150 and the next need of 125
// leaves 25, so the fighter ends at level 3. Each need is the last one x 125 / 100, truncated:
// 100, 125, 156. The two levels add 20 health, 10 mana and 5 status points each, giving 140, 120
// and 10.
TEST_P(StatusLevels, ReachTheExpectedState) {
    const LevelCase& c = GetParam();
    StatusC& s = fighter("Player", "Player");
    // Applied over the fixture's defaults, so a case lists only what differs from them.
    for (const auto& [field, value] : c.before) s.*statusField(field) = value;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        if (step.levelUp)
            s.LevelUp(step.amount);
        else
            s.gainEXP(step.amount);
        for (const auto& [field, value] : step.after) {
            EXPECT_EQ(s.*statusField(field), value) << field << " after step " << i;
        }
    }
    if (c.logLines) {
        EXPECT_EQ(log.lines().size(), *c.logLines);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLevels,
    ::testing::Values(
        LevelCase{"LargeGainClimbsSeveralLevels",
                  {},
                  {{250, false, {{"level", 3}, {"exp", 25}, {"maxExp", 156}, {"health", 140},
                                 {"maxHealth", 140}, {"mana", 120}, {"maxMana", 120},
                                 {"statusPoint", 10}}}},
                  {}},
        LevelCase{"GainBelowTheNeedOnlyAdds",
                  {{"health", 30}},
                  {{99, false, {{"level", 1}, {"exp", 99}, {"health", 30}}},
                   {1, false, {{"level", 2}, {"exp", 0}, {"health", 120}}}},  // exactly the need
                  {}},
        LevelCase{"LevelUpRefillsAndCarriesTheRemainder",
                  {{"health", 1}, {"mana", 0}},
                  {{30, true, {{"level", 2}, {"exp", 30}, {"maxExp", 125}, {"health", 120},
                               {"mana", 110}}}},
                  {}},
        // 1 x 125 / 100 stays 1: one level per point.
        LevelCase{"HugeGainWithATinyNeedEndsWithoutExhaustingTheStack",
                  {{"maxExp", 1}},
                  {{200000, false, {{"level", 200001}, {"exp", 0}}}},
                  {}},
        LevelCase{"NonPositiveNeedIsReportedAndGainsNoLevel",
                  {{"maxExp", 0}},
                  {{10, false, {{"level", 1}, {"exp", 10}}}},
                  1}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });
// clang-format on

class StatusLevelsWindow : public CombatFixture {};

TEST_F(StatusLevelsWindow, SkillWindowHearsEveryLevelReached) {
    StatusC& s = fighter("Player", "Player");
    auto& window = s.gameObject().AddComponent<SkillWindowC>();
    window.skillNames = {"Slash", "Whirl", "Storm"};
    // Matched with skillNames by index: Slash needs level 2, Whirl 3 and Storm 4.
    window.skillLevels = {2, 3, 4};
    // Takes 100 + 125 = 225 of the 250, so Storm stays untaught. No frame runs in this test, so
    // the teaching happens inside the gain itself.
    s.gainEXP(250);  // level 1 -> 3
    EXPECT_EQ(window.learnedSkills, (std::vector<std::string>{"Slash", "Whirl"}));
}

// The window teaches what the character's level allows when it starts, and a
// skill's button shows only once the skill is taught.
TEST_F(StatusLevelsWindow, SkillWindowShowsTheButtonsOfTaughtSkills) {
    StatusC& s = fighter("Player", "Player");
    auto& window = s.gameObject().AddComponent<SkillWindowC>();
    window.skillNames = {"Bolt", "Fan"};
    window.skillLevels = {1, 2};
    vh::GameObject& bolt = engine.createObject("BoltButton");
    vh::GameObject& fan = engine.createObject("FanButton");
    // A third list in the same order as the names and levels, so all three must stay aligned.
    window.skillButtons = {&bolt, &fan};
    // The window starts in this frame, so its lists have to be filled before it. At level 1 only
    // Bolt qualifies.
    engine.runFrames(1);
    EXPECT_EQ(window.learnedSkills, (std::vector<std::string>{"Bolt"}));
    EXPECT_TRUE(bolt.activeSelf());
    EXPECT_FALSE(fan.activeSelf());
    s.gainEXP(100);  // level 2
    // Checked without another frame: the button appears as part of the level-up.
    EXPECT_TRUE(fan.activeSelf());
}

}  // namespace
}  // namespace combat_testing
