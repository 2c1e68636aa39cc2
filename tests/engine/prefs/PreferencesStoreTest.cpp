#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace vh {
namespace {

class PreferencesStoreTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(PreferencesStoreTest, FreshStoreReadsTheAbsentValues) {
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SavedQuest"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalScore"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("FreeModeLock"), "");
    EXPECT_EQ(PlayerPrefs::GetString("Scene", "MainScene"), "MainScene");
    EXPECT_FALSE(PlayerPrefs::HasKey("Tutorial"));
}

TEST_F(PreferencesStoreTest, StoredValuesWinOverTheCallersDefault) {
    PlayerPrefs::SetString("Scene", "CutScene");
    PlayerPrefs::SetInt("Level", 4);
    EXPECT_EQ(PlayerPrefs::GetString("Scene", "MainScene"), "CutScene");
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 7), 4);
    // An empty string is a value, not an absence.
    PlayerPrefs::SetString("Scene", "");
    EXPECT_EQ(PlayerPrefs::GetString("Scene", "MainScene"), "");
    EXPECT_TRUE(PlayerPrefs::HasKey("Scene"));
}

TEST_F(PreferencesStoreTest, AKeyOfTheOtherTypeReadsAsAbsent) {
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetString("Scene", "7");
    EXPECT_EQ(PlayerPrefs::GetString("Tutorial"), "");
    EXPECT_EQ(PlayerPrefs::GetString("Tutorial", "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefs::GetInt("Scene"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Scene", -3), -3);
    EXPECT_TRUE(PlayerPrefs::HasKey("Tutorial"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Scene"));
}

TEST_F(PreferencesStoreTest, SettingTheOtherTypeReplacesTheValue) {
    PlayerPrefs::SetInt("Mode", 1);
    PlayerPrefs::SetString("Mode", "alternate");
    EXPECT_EQ(PlayerPrefs::GetInt("Mode", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Mode"), "alternate");
    PlayerPrefs::SetInt("Mode", 0);
    EXPECT_EQ(PlayerPrefs::GetString("Mode", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("Mode", -1), 0);
}

TEST_F(PreferencesStoreTest, KeysAreCaseSensitive) {
    PlayerPrefs::SetString("FreeModeLock", "unlocked");
    PlayerPrefs::SetInt("level", 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("freemodelock"));
    EXPECT_EQ(PlayerPrefs::GetString("FREEMODELOCK"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
}

TEST_F(PreferencesStoreTest, DeleteKeyAndDeleteAllReturnKeysToAbsent) {
    PlayerPrefs::SetInt("OnBoardMM", 1);
    PlayerPrefs::SetInt("TotalScore", 2000);
    PlayerPrefs::SetString("Scene", "CrazyLevelScene");
    PlayerPrefs::DeleteKey("OnBoardMM");
    PlayerPrefs::DeleteKey("NeverWritten");
    EXPECT_FALSE(PlayerPrefs::HasKey("OnBoardMM"));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalScore"), 2000);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalScore"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Scene"));
    EXPECT_EQ(PlayerPrefs::GetString("Scene", "MainScene"), "MainScene");
    EXPECT_TRUE(engine.system<Preferences>().entries().empty());
}

TEST_F(PreferencesStoreTest, PlayerPrefsFollowsTheRunningEngine) {
    PlayerPrefs::SetInt("Level", 3);
    {
        Engine inner;
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 0);
        PlayerPrefs::SetInt("Level", 8);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
    EXPECT_EQ(engine.system<Preferences>().getInt("Level"), 3);
}

}  // namespace
}  // namespace vh
