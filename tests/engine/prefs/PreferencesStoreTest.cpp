/*
 * Exercises the store's values through the static Prefs calls, without ever opening a folder, so
 * every value lives in memory. Those calls reach the store of the engine that the fixture holds,
 * and each test gets a new fixture and therefore starts empty. The tests settle what counts as
 * absent, how types and keys are told apart, and which engine is addressed when two exist.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace vh {
namespace {

class PreferencesStoreTest : public ::testing::Test {
protected:
    Engine engine;
};

// An absent int reads as 0 and an absent string as empty, unless the caller passes a default.
TEST_F(PreferencesStoreTest, FreshStoreReadsTheAbsentValues) {
    EXPECT_EQ(Prefs::GetInt("Level"), 0);
    EXPECT_EQ(Prefs::GetInt("SavedQuest"), 0);
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 0);
    EXPECT_EQ(Prefs::GetString("FreeModeLock"), "");
    EXPECT_EQ(Prefs::GetString("Scene", "MainScene"), "MainScene");
    EXPECT_FALSE(Prefs::HasKey("Tutorial"));
}

TEST_F(PreferencesStoreTest, StoredValuesWinOverTheCallersDefault) {
    Prefs::SetString("Scene", "CutScene");
    Prefs::SetInt("Level", 4);
    EXPECT_EQ(Prefs::GetString("Scene", "MainScene"), "CutScene");
    EXPECT_EQ(Prefs::GetInt("Level", 7), 4);
    // An empty string is a value, not an absence.
    Prefs::SetString("Scene", "");
    EXPECT_EQ(Prefs::GetString("Scene", "MainScene"), "");
    EXPECT_TRUE(Prefs::HasKey("Scene"));
}

// Nothing is converted: the string "7" read as an int gives 0 or the caller's default, not 7.
// HasKey ignores the type, so it can be true while a typed read falls back.
TEST_F(PreferencesStoreTest, AKeyOfTheOtherTypeReadsAsAbsent) {
    Prefs::SetInt("Tutorial", 1);
    Prefs::SetString("Scene", "7");
    EXPECT_EQ(Prefs::GetString("Tutorial"), "");
    EXPECT_EQ(Prefs::GetString("Tutorial", "fallback"), "fallback");
    EXPECT_EQ(Prefs::GetInt("Scene"), 0);
    EXPECT_EQ(Prefs::GetInt("Scene", -3), -3);
    EXPECT_TRUE(Prefs::HasKey("Tutorial"));
    EXPECT_TRUE(Prefs::HasKey("Scene"));
}

// A key has one slot for both types, so the last write decides the type and the earlier value is
// gone.
TEST_F(PreferencesStoreTest, SettingTheOtherTypeReplacesTheValue) {
    Prefs::SetInt("Mode", 1);
    Prefs::SetString("Mode", "alternate");
    EXPECT_EQ(Prefs::GetInt("Mode", -1), -1);
    EXPECT_EQ(Prefs::GetString("Mode"), "alternate");
    Prefs::SetInt("Mode", 0);
    EXPECT_EQ(Prefs::GetString("Mode", "none"), "none");
    // The default of -1 tells a stored 0 from an absent key.
    EXPECT_EQ(Prefs::GetInt("Mode", -1), 0);
}

TEST_F(PreferencesStoreTest, KeysAreCaseSensitive) {
    Prefs::SetString("FreeModeLock", "unlocked");
    Prefs::SetInt("level", 5);
    EXPECT_FALSE(Prefs::HasKey("freemodelock"));
    EXPECT_EQ(Prefs::GetString("FREEMODELOCK"), "");
    EXPECT_EQ(Prefs::GetInt("Level"), 0);
    EXPECT_EQ(Prefs::GetInt("level"), 5);
}

TEST_F(PreferencesStoreTest, DeleteKeyAndDeleteAllReturnKeysToAbsent) {
    Prefs::SetInt("OnBoardMM", 1);
    Prefs::SetInt("TotalScore", 2000);
    Prefs::SetString("Scene", "CrazyLevelScene");
    Prefs::DeleteKey("OnBoardMM");
    // Deleting a key that was never set does nothing and leaves the others alone.
    Prefs::DeleteKey("NeverWritten");
    EXPECT_FALSE(Prefs::HasKey("OnBoardMM"));
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 2000);

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("TotalScore"));
    EXPECT_FALSE(Prefs::HasKey("Scene"));
    EXPECT_EQ(Prefs::GetString("Scene", "MainScene"), "MainScene");
    EXPECT_TRUE(engine.system<Preferences>().entries().empty());
}

// The newest engine receives the static calls. Its store starts empty, and when it is destroyed
// the outer engine takes over again with its values unchanged.
TEST_F(PreferencesStoreTest, PlayerPrefsFollowsTheRunningEngine) {
    Prefs::SetInt("Level", 3);
    {
        Engine inner;
        EXPECT_EQ(Prefs::GetInt("Level"), 0);
        Prefs::SetInt("Level", 8);
    }
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
    // Reads the outer store directly, to show that the inner 8 never reached it.
    EXPECT_EQ(engine.system<Preferences>().getInt("Level"), 3);
}

}  // namespace
}  // namespace vh
