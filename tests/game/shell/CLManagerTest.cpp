/*
 * Builds a level select scene by hand, stores progress in Prefs, lets CLManager run its first
 * frame and then checks what the buttons show and where choosing one leads. Order matters in each
 * test: the advertising controller, the saved keys and any change to the manager's fields come
 * before the first frame, because the screen reads them during it. Later calls to setLevel are
 * judged by the keys they write, the adverts they show and the scene that loads. Tables of cases
 * run through one shared body where only the numbers differ.
 */
#include <gmock/gmock.h>

#include <vector>

#include "SelectFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/common/ProgressKeys.h"
#include "game/monetisation/LinkSettings.h"
#include "game/shell/CLManager.h"

namespace select_test {
namespace {

using vh::Prefs;

// Every button starts with this sprite, so finding it later means the manager left that button's
// picture alone.
constexpr const char* kSceneMade = "scene-made";

// The three pointers are null until build() has run, and button(), sprite() and animates() go
// through container, so a test calls build() before using them.
struct LevelSelectTest : SelectFixture {
    CLManager* manager = nullptr;
    vh::GameObject* container = nullptr;
    vh::GameObject* onBoard = nullptr;

    // The screen as the level select scene lays it out, with `buttons` level buttons.
    CLManager& build(int buttons = 10) {
        container = &engine.createObject("Container");
        // Child order is the level index: button 0 is the object named Level1, button 9 is
        // Level10.
        for (int i = 0; i < buttons; ++i) {
            vh::GameObject& b =
                engine.createObject("Level" + std::to_string(i + 1), &container->transform());
            b.AddComponent<vh::Image>().sprite = kSceneMade;
            // The animators start disabled, so an enabled one was switched on by the manager.
            b.AddComponent<vh::Animator>().setEnabled(false);
        }
        onBoard = &engine.createObject("OnBoard");
        onBoard->SetActive(false);
        vh::GameObject& holder = engine.createObject("CLManager");
        holder.AddComponent<vh::AudioSource>();
        manager = &holder.AddComponent<CLManager>();
        manager->container = container;
        manager->OnBoard = onBoard;
        manager->lockImage = "lock";
        manager->sound_touch = "click";
        // Ten icons are given whatever the number of buttons, and icon i belongs to level index i:
        // index 3 gets "level4".
        for (int i = 0; i < 10; ++i) manager->levelIcons.push_back("level" + std::to_string(i + 1));
        return *manager;
    }
    vh::GameObject& button(int i) const { return container->transform().GetChild(i)->gameObject(); }
    std::string sprite(int i) const { return button(i).GetComponent<vh::Image>()->sprite; }
    bool animates(int i) const { return button(i).GetComponent<vh::Animator>()->enabled(); }
};

// --- Pictures, locks, highlight and hint when the screen starts ---

struct PictureCase {
    // The highest unlocked level index, so 3 means that indexes 0 to 3 are open.
    int savedQuest;
    std::vector<std::string> sprites;  // of buttons 0-9
};

struct LevelSelectPictures : LevelSelectTest, ::testing::WithParamInterface<PictureCase> {};

// Indexes up to the saved one get their picture, the others the lock, and the last child is
// skipped in both cases. With 3 saved, 0-3 show pictures, 4-8 the lock and 9 keeps its own sprite,
// as it does even with 10 saved.
TEST_P(LevelSelectPictures, UnlockedLevelsShowTheirPictureLockedOnesTheLockAndTheLastIsLeftAlone) {
    adsController();
    Prefs::SetInt(keys::SavedQuest, GetParam().savedQuest);
    build();
    frame();
    std::vector<std::string> shown;
    for (int i = 0; i < 10; ++i) shown.push_back(sprite(i));
    EXPECT_EQ(shown, GetParam().sprites);
}

INSTANTIATE_TEST_SUITE_P(
    BySavedQuest, LevelSelectPictures,
    ::testing::Values(PictureCase{0,
                                  {"level1", "lock", "lock", "lock", "lock", "lock", "lock", "lock",
                                   "lock", kSceneMade}},
                      PictureCase{3,
                                  {"level1", "level2", "level3", "level4", "lock", "lock", "lock",
                                   "lock", "lock", kSceneMade}},
                      PictureCase{10,
                                  {"level1", "level2", "level3", "level4", "level5", "level6",
                                   "level7", "level8", "level9", kSceneMade}}),
    [](const auto& info) { return "SavedQuest" + std::to_string(info.param.savedQuest); });

// Index 2 is unlocked but has no icon left after the resize. It must fall back to the sprite it
// has, neither reading past the list nor showing the lock.
TEST_F(LevelSelectTest, MoreUnlockedButtonsThanPicturesKeepTheirOwnPicture) {
    adsController();
    Prefs::SetInt(keys::SavedQuest, 9);
    build();
    manager->levelIcons.resize(2);
    frame();
    EXPECT_EQ(sprite(1), "level2");
    EXPECT_EQ(sprite(2), kSceneMade);
}

struct HighlightCase {
    int level;
    int buttons;
    // The one button index whose animator should be on.
    int animated;  // -1: none
};

struct LevelSelectHighlight : LevelSelectTest, ::testing::WithParamInterface<HighlightCase> {};

TEST_P(LevelSelectHighlight, OnlyTheButtonOfTheLevelToPlayAnimates) {
    const HighlightCase& c = GetParam();
    adsController();
    Prefs::SetInt(keys::Level, c.level);
    Prefs::SetInt(keys::SavedQuest, 9);
    build(c.buttons);
    frame();
    for (int i = 0; i < c.buttons; ++i) EXPECT_EQ(animates(i), i == c.animated) << "button " << i;
    // The manager keeps the stored level as it is, even when no button matches it, as with 10 or
    // -1.
    EXPECT_EQ(manager->level, c.level);
}

// With ten buttons the stored index picks the button. With eleven nothing animates, even for 5,
// which has a button of its own; 10 and -1 lie outside the ten.
INSTANTIATE_TEST_SUITE_P(Cases, LevelSelectHighlight,
                         ::testing::Values(HighlightCase{0, 10, 0}, HighlightCase{3, 10, 3},
                                           HighlightCase{9, 10, 9}, HighlightCase{9, 11, -1},
                                           HighlightCase{5, 11, -1}, HighlightCase{10, 10, -1},
                                           HighlightCase{-1, 10, -1}),
                         [](const auto& info) {
                             // GoogleTest allows no minus sign in a case name, so -1 becomes
                             // "LevelMinus1With10Buttons".
                             const int level = info.param.level;
                             return "Level" +
                                    (level < 0 ? "Minus" + std::to_string(-level)
                                               : std::to_string(level)) +
                                    "With" + std::to_string(info.param.buttons) + "Buttons";
                         });

// No OnBoardCr key is stored here, which is what brings the hint up and hides button 0; onboard()
// then writes the key.
TEST_F(LevelSelectTest, TheHintCoversTheFirstButtonUntilItIsDismissed) {
    adsController();
    build();
    frame();
    EXPECT_TRUE(onBoard->activeSelf());
    EXPECT_FALSE(button(0).activeSelf());
    manager->onboard();
    EXPECT_EQ(Prefs::GetInt(keys::OnBoardCr), 1);
}

TEST_F(LevelSelectTest, ADismissedHintStaysAway) {
    adsController();
    // The value is 0 where onboard() writes 1, so a check on the value instead of the key would
    // fail here.
    Prefs::SetInt(keys::OnBoardCr, 0);  // presence is what counts
    build();
    frame();
    EXPECT_FALSE(onBoard->activeSelf());
    EXPECT_TRUE(button(0).activeSelf());
}

TEST_F(LevelSelectTest, HidesTheNativeBannerAndShowsTheTopBanner) {
    adsController(Outcome::Ready);
    build();
    // Calls made while the controller was being set up are dropped, so the count below covers the
    // screen's first frame alone.
    net->clearCalls();
    frame();
    EXPECT_TRUE(log.contains("Nonative"));
    EXPECT_EQ(callCount("showBanner"), 1);
}

TEST_F(LevelSelectTest, WithoutAnAdvertisingControllerTheScreenStopsAtItsFirstStep) {
    Prefs::SetInt(keys::SavedQuest, 3);
    Prefs::SetInt(keys::Level, 7);
    build();
    frame();
    // 7 is stored, so a level still at 0 shows that the key is read only after the banner step.
    EXPECT_EQ(manager->level, 0) << "steps after the banner request are skipped";
    EXPECT_EQ(sprite(0), kSceneMade);
    frames(3);  // and nothing breaks afterwards
}

// The hint is switched on before the first button is fetched, so it is already showing when the
// missing child stops the screen.
TEST_F(LevelSelectTest, AnEmptyContainerStopsTheScreenWithALogLine) {
    adsController();
    build(0);
    frame();
    EXPECT_TRUE(onBoard->activeSelf());
    EXPECT_THAT(log.lines(), ::testing::Contains(::testing::HasSubstr("container child 0")));
}

// --- Choosing a level ---

TEST_F(LevelSelectTest, TheFirstLevelIsEnteredAtOnceWithoutAnAdvert) {
    adsController(Outcome::Ready);
    build();
    frame();
    net->clearCalls();
    manager->setLevel(0);
    EXPECT_EQ(Prefs::GetInt(keys::Level), 0);
    EXPECT_EQ(Prefs::GetString(keys::Scene), "MainScene");
    // The trailing space sets full-screen adverts apart from showBanner calls.
    EXPECT_EQ(callCount("show "), 0);
    frame();
    EXPECT_EQ(scene(), "Loading");
}

TEST_F(LevelSelectTest, ALaterLevelWaitsForTheInterstitialToClose) {
    adsController(Outcome::Ready);
    Prefs::SetInt(keys::SavedQuest, 4);
    build();
    frame();
    manager->setLevel(1);
    EXPECT_EQ(Prefs::GetInt(keys::Level), 1);
    EXPECT_EQ(Prefs::GetString(keys::Scene), "MainScene");
    // Thirty frames pass without a load, so the change depends on the advert closing and not on a
    // delay.
    frames(30);
    EXPECT_NE(scene(), "Loading");
    EXPECT_TRUE(log.contains("Interstitial ad opening."));
    ASSERT_TRUE(net->closeOpenAd());
    frames(2);
    EXPECT_EQ(scene(), "Loading");
}

TEST_F(LevelSelectTest, ALaterLevelWithNoAdvertReadyGoesOnAtOnce) {
    adsController(Outcome::NoFill);
    Prefs::SetInt(keys::SavedQuest, 4);
    build();
    frame();
    manager->setLevel(4);
    EXPECT_TRUE(log.contains("Interstitial ad is not ready yet. Continue without ad."));
    // The load is already queued when setLevel returns, with no frame in between. Index 4 equals
    // the saved 4, so the frontier level itself can be chosen.
    EXPECT_TRUE(engine.scenes().loadPending());
    frame();
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(Prefs::GetInt(keys::Level), 4);
}

TEST_F(LevelSelectTest, WithoutAnAdvertisingControllerALaterLevelLoadsAtOnce) {
    Prefs::SetInt(keys::SavedQuest, 4);
    build();
    // No frame has run yet, so setLevel has to work before the screen's first frame as well as
    // without a controller.
    manager->setLevel(2);
    frame();
    EXPECT_EQ(scene(), "Loading");
}

// Addresses are compared, so a continuation created anew on each call would fail.
TEST_F(LevelSelectTest, TheContinuationIsOneSharedObject) {
    EXPECT_EQ(&CLManager::loadLoadingScene(), &CLManager::loadLoadingScene());
}

struct RefusedCase {
    const char* name;
    int savedQuest;
    int selected;
};

struct LevelSelectRefuses : LevelSelectTest, ::testing::WithParamInterface<RefusedCase> {};

TEST_P(LevelSelectRefuses, ALockedOrMissingLevelDoesNothing) {
    adsController(Outcome::Ready);
    Prefs::SetInt(keys::SavedQuest, GetParam().savedQuest);
    // 2 differs from every index the cases select, so a write to the key by a refused choice would
    // show.
    Prefs::SetInt(keys::Level, 2);
    build();
    frame();
    net->clearCalls();
    manager->setLevel(GetParam().selected);
    frames(3);
    EXPECT_EQ(Prefs::GetInt(keys::Level), 2);
    EXPECT_FALSE(Prefs::HasKey(keys::Scene));
    EXPECT_EQ(callCount("show "), 0);
    EXPECT_EQ(scene(), "");
}

// Index 10 with 10 saved is not above the frontier, but the buttons end at index 9, so it has to
// be refused for having no button.
INSTANTIATE_TEST_SUITE_P(Cases, LevelSelectRefuses,
                         ::testing::Values(RefusedCase{"AboveTheFrontier", 3, 4},
                                           RefusedCase{"TenWithEverythingUnlocked", 10, 10},
                                           RefusedCase{"NegativeIndex", 3, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls go through the component registry by method name, with the level index passed as the first
// integer argument.
TEST_F(LevelSelectTest, ButtonsReachTheScreenByName) {
    adsController();
    Prefs::SetInt(keys::SavedQuest, 1);
    build();
    frame();
    vh::CallArgs index(1);
    index[0].i = 1;
    ASSERT_TRUE(vh::ComponentRegistry::call(*manager, "Play_ButtonClickSound", {}));
    ASSERT_TRUE(vh::ComponentRegistry::call(*manager, "setLevel", index));
    EXPECT_EQ(Prefs::GetInt(keys::Level), 1);
    const vh::PlayedSound* click = sounds().last("click");
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->volume, 0.7f);
}

TEST_F(LevelSelectTest, BackOpensTheMainMenuAndSundriftItsStorePage) {
    adsController();
    build();
    frame();
    manager->sundrift();
    ASSERT_EQ(engine.app().openedURLs().size(), 1u);
    EXPECT_EQ(engine.app().openedURLs()[0], LinkSettings::standard().sundrift);
    manager->MainMenu();
    // Waiting six frames leaves open how soon the menu loads.
    frames(6);
    EXPECT_EQ(scene(), "MainMenu");
}

}  // namespace
}  // namespace select_test
