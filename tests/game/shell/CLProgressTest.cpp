/*
 * Checks how CLProgress moves two saved numbers after a win: the level key named by the caller and
 * the unlocked frontier under SavedQuest. Each test seeds Prefs, calls updateLevel directly or
 * through the component registry, and reads the keys back. No frame is run, so the update has to
 * be complete when the call returns.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "game/common/ProgressKeys.h"
#include "game/shell/CLProgress.h"

namespace {

using vh::Prefs;

class CLProgressTest : public ::testing::Test {
protected:
    vh::Engine engine;
    CLProgress& progress = engine.createObject("Progress").AddComponent<CLProgress>();
};

struct ProgressCase {
    const char* name;
    int savedQuestBefore;  // -1: never written
    int playedIndex;
    int levelAfter;
    int savedQuestAfter;
};

class CLProgressCases : public CLProgressTest,
                        public ::testing::WithParamInterface<ProgressCase> {};

// The level key becomes the played index plus one, and the frontier the larger of its old value
// and that number. Playing 2 with 6 saved gives level 3 and leaves the frontier at 6.
TEST_P(CLProgressCases, MovesTheKeyPastTheLevelAndNeverLowersTheFrontier) {
    const ProgressCase& c = GetParam();
    // For -1 the key stays absent, which stands for a store with no progress yet.
    if (c.savedQuestBefore >= 0) Prefs::SetInt(keys::SavedQuest, c.savedQuestBefore);
    Prefs::SetInt(keys::Level, c.playedIndex);
    progress.updateLevel(std::string(keys::Level), c.playedIndex);
    EXPECT_EQ(Prefs::GetInt(keys::Level), c.levelAfter);
    EXPECT_EQ(Prefs::GetInt(keys::SavedQuest), c.savedQuestAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, CLProgressCases,
                         ::testing::Values(ProgressCase{"FirstWinOnAFreshStore", -1, 0, 1, 1},
                                           ProgressCase{"FrontierLevel", 3, 3, 4, 4},
                                           ProgressCase{"IndexEight", 8, 8, 9, 9},
                                           ProgressCase{"IndexNineReachesTen", 9, 9, 10, 10},
                                           ProgressCase{"ReplayBelowTheFrontier", 6, 2, 3, 6},
                                           ProgressCase{"FrontierAlreadyAhead", 10, 9, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CLProgressTest, IsCallableByNameAsTheOutcomeWindowsDo) {
    Prefs::SetInt(keys::SavedQuest, 9);
    vh::CallArgs args(2);
    args[0].kind = vh::BindingArg::Kind::String;
    args[0].s = "Level";
    args[1].kind = vh::BindingArg::Kind::Int;
    args[1].i = 9;
    ASSERT_TRUE(vh::ComponentRegistry::call(progress, "updateLevel", args));
    EXPECT_EQ(Prefs::GetInt(keys::SavedQuest), 10);
    EXPECT_EQ(Prefs::GetInt(keys::Level), 10);
    // The caller then writes the played index back (Restart or Home after a win).
    Prefs::SetInt(keys::Level, 9);
    // The frontier has its own key, so putting the level back to 9 for a replay does not lock
    // level 10 again.
    EXPECT_EQ(Prefs::GetInt(keys::SavedQuest), 10);
}

TEST_F(CLProgressTest, AFrontierStoredAsTextReadsAsZero) {
    // A string under "SavedQuest" reads as 0, so any won level replaces it.
    Prefs::SetString(keys::SavedQuest, "9");
    // The text counts as 0, and playing index 1 gives 2, which is higher and so is stored as a
    // number.
    progress.updateLevel(std::string(keys::Level), 1);
    EXPECT_EQ(Prefs::GetInt(keys::SavedQuest), 2);
}

// INT_MAX plus one would overflow, so updateLevel gives up before its first write: the level key
// is not even created, and one log line reports it.
TEST_F(CLProgressTest, AnIndexWithNoNextLevelChangesNothing) {
    vh::ScopedLogRecorder log;
    Prefs::SetInt(keys::SavedQuest, 4);
    progress.updateLevel(std::string(keys::Level), INT_MAX);
    EXPECT_FALSE(Prefs::HasKey(keys::Level));
    EXPECT_EQ(Prefs::GetInt(keys::SavedQuest), 4);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
