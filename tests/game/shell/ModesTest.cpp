/*
 * Checks the mode screen: when the lock is drawn, how the free mode panel opens and closes, and
 * what a mode choice stores and which scene it opens. The fixture registers a builder for
 * "MainMenu" that makes the screen anew at each load, and openScreen() loads that scene and runs
 * one frame. Tests write their preferences before calling it, so the screen starts with them in
 * place. Stored values outlast a reload within a test, while the objects do not, which is how the
 * tests tell a lasting unlock from a passing one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/common/ProgressKeys.h"
#include "game/shell/Modes.h"
#include "tests/game/shell/MenuSceneFixture.h"

namespace menus::testing {
namespace {

using vh::Prefs;

class ModesTest : public MenuSceneFixture {
protected:
    vh::Ref<Modes> modes;
    vh::Ref<vh::GameObject> lock, freeModeInfo;

    ModesTest() {
        // Runs at each load of "MainMenu", so a test that opens the screen twice finds these
        // references pointing at the second set of objects, not the first.
        scene("MainMenu", [this](vh::Engine& e) {
            vh::GameObject& screen = e.createObject("ModeScreen");
            vh::GameObject& info = e.createObject("CnvFreeMode", &screen.transform());
            vh::GameObject& lockObject = e.createObject("Lock", &screen.transform());
            Modes& m = screen.AddComponent<Modes>();
            m.CnvFreeMode = &info.AddComponent<vh::Canvas>();
            m.lockImage = &lockObject.AddComponent<vh::Image>();
            // Panel and lock both start hidden, so a visible lock after opening must have been
            // switched on by Modes.
            info.SetActive(false);
            lockObject.SetActive(false);
            modes = &m;
            lock = &lockObject;
            freeModeInfo = &info;
        });
    }
    void openScreen() {
        load("MainMenu");
        frame();
    }
};

struct LockCase {
    const char* name;
    int quest;                          // -1: never written
    std::optional<const char*> stored;  // "FreeModeLock" before the screen starts
    bool locked;
};

class FreeModeLock : public ModesTest, public ::testing::WithParamInterface<LockCase> {};

// The match is exact: with quest 0, "unlocked" hides the lock, but "Unlocked" and "unlocked "
// leave it drawn. The quest number can also unlock: 8 is not enough, 9 is, and 12 wins even over a
// stored "locked".
TEST_P(FreeModeLock, DrawsTheLockUnlessUnlockedExactly) {
    const LockCase& c = GetParam();
    if (c.quest >= 0) Prefs::SetInt(keys::Quest, c.quest);
    if (c.stored) Prefs::SetString(keys::FreeModeLock, *c.stored);
    openScreen();
    EXPECT_EQ(lock->activeSelf(), c.locked);
}

INSTANTIATE_TEST_SUITE_P(Table, FreeModeLock,
                         ::testing::Values(LockCase{"FreshStore", -1, std::nullopt, true},
                                           LockCase{"QuestEightStaysLocked", 8, std::nullopt, true},
                                           LockCase{"QuestNineUnlocks", 9, std::nullopt, false},
                                           LockCase{"StoredUnlock", 0, "unlocked", false},
                                           LockCase{"CaseMatters", 0, "Unlocked", true},
                                           LockCase{"NoTrailingSpace", 0, "unlocked ", true},
                                           LockCase{"QuestOverridesAWrongValue", 12, "locked",
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModesTest, QuestAboveEightWritesTheUnlockOnce) {
    Prefs::SetInt(keys::Quest, 9);
    openScreen();
    EXPECT_EQ(Prefs::GetString(keys::FreeModeLock), "unlocked");
    // Dropping the quest to 0 takes away the first reason to unlock, so on the second visit only
    // the stored string can keep the lock hidden.
    Prefs::SetInt(keys::Quest, 0);
    openScreen();
    EXPECT_FALSE(lock->activeSelf());  // the stored unlock holds
}

TEST_F(ModesTest, HideLockerLastsForThisVisitOnly) {
    openScreen();
    modes->showCnvFreeMode();
    ASSERT_TRUE(freeModeInfo->activeSelf());
    modes->hideLocker();
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_FALSE(freeModeInfo->activeSelf());
    // Nothing was written to the store, so the reload below has no unlock to read and draws the
    // lock again.
    EXPECT_FALSE(Prefs::HasKey(keys::FreeModeLock));
    openScreen();
    EXPECT_TRUE(lock->activeSelf());
}

TEST_F(ModesTest, FreeModeInfoPanelOpensAndCloses) {
    openScreen();
    modes->showCnvFreeMode();
    EXPECT_TRUE(freeModeInfo->activeSelf());
    modes->hideCnvFreeMode();
    EXPECT_FALSE(freeModeInfo->activeSelf());
}

struct ModeChoice {
    const char* name;
    void (Modes::*choose)();
    int freeMode;
    const char* logLine;
    const char* opens;
};

class ModeChoices : public ModesTest, public ::testing::WithParamInterface<ModeChoice> {};

TEST_P(ModeChoices, WriteTheStoryAsNextSceneAndLeave) {
    const ModeChoice& c = GetParam();
    // Stores the opposite of the expected value first, 1 for career and 0 for free mode, so the
    // check fails if the choice writes nothing.
    Prefs::SetInt(keys::FreeMode, 1 - c.freeMode);
    openScreen();
    ((*modes).*c.choose)();
    frame();
    EXPECT_EQ(Prefs::GetString(keys::Scene), "CutScene");
    EXPECT_EQ(Prefs::GetInt(keys::FreeMode), c.freeMode);
    EXPECT_TRUE(log.contains(c.logLine));
    EXPECT_EQ(activeScene(), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Table, ModeChoices,
                         ::testing::Values(ModeChoice{"Career", &Modes::playCareerMode, 0,
                                                      "Career Mode", "InAppPurchase"},
                                           ModeChoice{"Free", &Modes::playFreeMode, 1, "Free Mode",
                                                      "Loading"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock is only a picture as far as playFreeMode() is concerned: the choice leaves for
// "Loading" with the lock still drawn.
TEST_F(ModesTest, FreeModeIsPlayableWhileLocked) {
    openScreen();
    ASSERT_TRUE(lock->activeSelf());
    modes->playFreeMode();
    frame();
    EXPECT_EQ(activeScene(), "Loading");
}

}  // namespace
}  // namespace menus::testing
