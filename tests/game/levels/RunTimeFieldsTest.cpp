// Run-time state that scenarios check with `expect field`: read through the same
// field access the scenario runner uses, on a live director and by name on the
// other classes that keep such state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene_data/FieldAccess.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace levels_testing {
namespace {

using vh::FieldAccess;

// Reads component fields by their string names and compares them with expected values. The read
// helper goes through FieldAccess::get; a name it cannot read fails the test at once but yields
// null JSON, so the checks after it still run. Two tests read a live level director, one of them
// before and after Triggered(). The last test needs nothing but class names and builds no scene.
nlohmann::json read(vh::Component& c, const char* name) {
    auto value = FieldAccess::get(c, name);
    EXPECT_TRUE(value.has_value()) << c.className() << "." << name << " is not readable";
    return value.value_or(nlohmann::json());
}

TEST_F(LevelScene, TheKillGateAndTheCountdownReadAsFields) {
    startLevel(4);
    EXPECT_EQ(read(*lm, "m_totalKill"), 2);
    EXPECT_EQ(read(*lm, "isSpawning"), true);
    // Both sides are looked up by name, so this ties the two names to one value without fixing
    // what that value is.
    EXPECT_EQ(read(*lm, "CLevelSpecifics"), read(*lm, "m_l5Specifics"));
    EXPECT_EQ(read(*gm, "levelId"), 4);
}

TEST_F(LevelScene, TheLevelSixCountdownReadsAsFields) {
    startAndConfirm(5);
    EXPECT_EQ(read(*lm, "m_l6timer"), false);
    lm->Triggered();
    EXPECT_EQ(read(*lm, "m_l6timer"), true);
    // No frame runs between Triggered() and this read, so the countdown still holds its full 5
    // seconds.
    EXPECT_NEAR(read(*lm, "time").get<double>(), 5.0, 1e-6);
}

TEST(RunTimeFields, EveryClassOffersItsRunTimeStateByName) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> cases = {
        {"GameManagerMaster", {"levelId"}},
        {"gameplay",
         {"startTime", "journeyLength", "scorecount", "levelId", "p", "q", "purchasedcar1",
          "purchasedcar2", "purchasedcar3"}},
        {"TriggerLevelEnd", {"enteredIntoTrigger"}},
        {"StoryScene", {"scene", "lastingScene", "allow"}},
        {"hide", {"lm", "em", "sound"}},
        {"chasing", {"currentTarget", "lm", "da", "nv"}},
    };
    for (const auto& [cls, fields] : cases) {
        const std::vector<std::string> names = FieldAccess::fieldNames(cls);
        for (const char* f : fields)
            EXPECT_NE(std::find(names.begin(), names.end(), f), names.end()) << cls << "." << f;
    }
}

}  // namespace
}  // namespace levels_testing
