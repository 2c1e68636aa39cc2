// The ten set-ups: what the player is told, where they start, which group comes
// on, the objective state, and the first level's tutorial gate.
#include <gtest/gtest.h>

#include "tests/game/levels/LevelSceneFixture.h"

namespace levels_testing {
namespace {

using Utiltiy::LevelState;
using vh::Prefs;

// One row of the set-up table. The texts are compared character by character, so their spacing and
// spelling must equal what the director writes, including leading and trailing blanks.
struct SetUpCase {
    int levelIndex;  // "Level"
    const char* startText;
    const char* instructionText;
    bool keepsGroup;  // the set-up records the group as the level's specifics
};

// Joins the scene with a table row; every row runs in a scene of its own, so no level inherits
// state from the one before.
class SetUpTexts : public LevelScene, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(SetUpTexts, PlacesThePlayerShowsTheGroupAndTellsTheLevelsTexts) {
    const SetUpCase& c = GetParam();
    startLevel(c.levelIndex);
    const int level = c.levelIndex + 1;
    // The stored index counts from 0 and CurrentLevel from 1, so index 4 must give level 5.
    EXPECT_EQ(LevelState::CurrentLevel, level);
    EXPECT_EQ(startText->text, c.startText);
    EXPECT_EQ(insText->text, c.instructionText);
    EXPECT_TRUE(groups[level - 1]->activeSelf());
    // All groups start hidden, so this shows that the set-up turned on its own group and no other.
    for (int other = 1; other <= 10; ++other) {
        if (other == level) continue;
        EXPECT_FALSE(groups[other - 1]->activeSelf()) << "level " << other;
    }
    const vh::Transform& marker = markers[level - 1]->transform();
    EXPECT_EQ(player->transform().position(), marker.position());
    // For two unit quaternions the dot product is 1 when they are equal. The small tolerance
    // absorbs rounding from the conversions. A quaternion with all signs flipped would give -1 and
    // fail, although it describes the same turn.
    EXPECT_NEAR(glm::dot(player->transform().rotation(), marker.rotation()), 1.0f, 1e-5f);
    // A level that does not record its group must leave this null, even though the group itself is
    // on.
    EXPECT_EQ(lm->getLevelSpecifics(), c.keepsGroup ? groups[level - 1] : nullptr);
}

// Indexes 1 to 9 cover levels 2 to 10; level 1 has its own tests below because its start depends
// on the tutorial. The last argument names each case after its level, so index 1 becomes "Level2".
INSTANTIATE_TEST_SUITE_P(
    Levels, SetUpTexts,
    ::testing::Values(
        SetUpCase{1,
                  "You are feeling hungry, eat some fruit to escape from this scary vossa house.",
                  " Findout some food from the broken fridge and beware of Vossa.", false},
        SetUpCase{2, "OOH...  you need a bag, go findout your bag and beware of Vossa.",
                  "Find your bag", true},
        SetUpCase{3,
                  " In the map, there are some highlighted place, find a laptop for the main door "
                  "on these places.so, look at your first place.",
                  "You have to find the laptop to the main door, so, look at your first place.",
                  true},
        SetUpCase{4,
                  " You have to find the torch to the main door. so, look at your first place and "
                  "beware of Vossa.",
                  "You have to find the torch to the main door.so, look at your second place.",
                  true},
        SetUpCase{5,
                  "Go and get some food on the ground floor and store it in  your bag and beware "
                  "of Vossa.",
                  "Go and get some food on the ground floor and store it in your bag.", true},
        SetUpCase{6, "You forgot your storybooks find the books and beware of Vossa.",
                  "You forgot your storybooks find the books and beware of Vossa.", true},
        SetUpCase{7, "You have to take your mother's necklace with you find it. ",
                  "You have to take your mother's necklace with you find it.", true},
        SetUpCase{8, "Go and look at the last highlighted place and find key. ",
                  "Go and look at the last highlighted place and find key. ", true},
        SetUpCase{9, "Find the main door and beware of vossa.",
                  "Find the main door and beware of vossa.", true}),
    [](const auto& info) { return "Level" + std::to_string(info.param.levelIndex + 1); });

TEST_F(LevelScene, LevelsThreeAndFourResetTheCountAndAimAtOne) {
    // Calls the two set-ups directly, without a stored level or a frame. Both run in the same
    // scene, so the stale count is written again before each call.
    for (int index : {2, 3}) {
        LevelObjectsController::mPeople = 7;  // counted in an earlier level
        index == 2 ? lm->LevelThree() : lm->LevelFour();
        EXPECT_EQ(LevelObjectsController::mPeople, 0);
        EXPECT_EQ(lm->totalKill(), 1);
        // A target of one is set, but the gate that watches the kill count belongs to level 5 and
        // stays unarmed here.
        EXPECT_FALSE(lm->spawning());
    }
}

TEST_F(LevelScene, LevelFiveArmsTheKillGateAndShowsTheChosenFightButton) {
    // Set before the start because the set-up reads it in the first frame. With 2, only the third
    // button may come on.
    gameplay::count = 2;
    LevelObjectsController::mPeople = 5;
    startLevel(4);
    EXPECT_TRUE(lm->spawning());
    EXPECT_EQ(lm->totalKill(), 2);
    EXPECT_EQ(LevelObjectsController::mPeople, 0);
    EXPECT_TRUE(healthBar->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fightButtons[i]->activeSelf(), i == 2) << i;
}

TEST_F(LevelScene, LevelTenShowsTheHealthBarAndFightButton) {
    // Selects the last of the four buttons, the highest index that the wired list allows.
    gameplay::count = 3;
    startLevel(9);
    EXPECT_TRUE(healthBar->activeSelf());
    EXPECT_TRUE(fightButtons[3]->activeSelf());
    // Level 10 shows the same fight controls as level 5 but does not arm the kill gate.
    EXPECT_FALSE(lm->spawning());
}

TEST_F(LevelScene, AFightButtonMissingForTheCharacterStopsTheRestOfTheSetUp) {
    gameplay::count = 3;
    // Leaves only the indexes 0 and 1, so the chosen button 3 lies outside the list.
    lm->m_FightBtn.resize(2);
    startLevel(4);
    // The start text was already written when the set-up stopped, so the steps before the button
    // keep their effect and only the later ones are lost.
    EXPECT_EQ(startText->text,
              " You have to find the torch to the main door. so, look at your "
              "first place and beware of Vossa.");
    EXPECT_FALSE(lm->spawning());  // the objective state comes after the button
    EXPECT_EQ(lm->getLevelSpecifics(), nullptr);
    EXPECT_TRUE(logged("m_FightBtn[3]"));

    // Level 10 records its group before it looks for the button.
    vh::ComponentRegistry::call(*lm, "LevelTen", {});  // through the guard, as a binding would
    EXPECT_EQ(lm->getLevelSpecifics(), groups[9]);
}

// ---- The first level's tutorial gate --------------------------------------------------

struct TutorialCase {
    const char* name;
    int stored;  // -1: absent
    bool levelStarts;
};

// Runs the first level once for each stored tutorial value, each time in a new scene.
class TutorialGate : public LevelScene, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialGate, OnlyAFinishedTutorialStartsTheFirstLevelAtOnce) {
    const TutorialCase& c = GetParam();
    // The value -1 skips the write, so that case tests a preference that was never stored.
    if (c.stored >= 0) Prefs::SetInt("Tutorial", c.stored);
    // Kept for the blocked case, where the player must not have been moved to the marker.
    const vh::Vec3 before = player->transform().position();
    startLevel(0);
    EXPECT_EQ(LevelState::CurrentLevel, 1);
    // Both branches check the same things with opposite results: either the level is set up
    // completely or only the tutorial panel appears.
    if (c.levelStarts) {
        EXPECT_FALSE(tutorialPanel->activeSelf());
        EXPECT_TRUE(groups[0]->activeSelf());
        EXPECT_TRUE(startPanel->activeSelf());
        EXPECT_FALSE(levelCanvas->activeSelf());
        EXPECT_EQ(vh::Time::timeScale(), 0.0f);  // a returning player starts over stopped time
        EXPECT_EQ(player->transform().position(), markers[0]->transform().position());
        EXPECT_EQ(startText->text,
                  "Step out from your room, Find a house map and beware of vossa!");
        EXPECT_EQ(insText->text, "Step out from your room, Find a house map and beware of vossa!");
        EXPECT_TRUE(camera->activeSelf());
        EXPECT_TRUE(joystick->GetComponent<vh::Image>()->enabled());
        EXPECT_TRUE(topBannerShown());
    } else {
        EXPECT_TRUE(tutorialPanel->activeSelf());
        EXPECT_FALSE(groups[0]->activeSelf());
        EXPECT_FALSE(startPanel->activeSelf());
        EXPECT_EQ(player->transform().position(), before);
        EXPECT_EQ(vh::Time::timeScale(), 1.0f);
        EXPECT_FALSE(joystick->GetComponent<vh::Image>()->enabled());
        // Gives the outcome controller time to act, since a panel that opened late would be missed
        // by the check above.
        seconds(1);
        EXPECT_FALSE(startPanel->activeSelf());  // no start panel of the outcome controller either
    }
    // Either way the native banner is hidden last.
    EXPECT_FALSE(nativeBannerShown());
    // Null in both branches: level 1 does not record its group, even when it starts.
    EXPECT_EQ(lm->getLevelSpecifics(), nullptr);
}

// Absent and zero both count as unfinished, while 1 and 2 both start the level, so the first run
// does not insist on exactly 1.
INSTANTIATE_TEST_SUITE_P(Stored, TutorialGate,
                         ::testing::Values(TutorialCase{"Absent", -1, false},
                                           TutorialCase{"Zero", 0, false},
                                           TutorialCase{"One", 1, true},
                                           TutorialCase{"AnyOtherValue", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelScene, FinishingTheTutorialStartsTheLevelOverRunningTimeWithBothBanners) {
    startLevel(0);
    // Without the open tutorial panel the rest would only repeat the start of a returning player.
    ASSERT_TRUE(tutorialPanel->activeSelf());
    Prefs::SetInt("Tutorial", 1);  // the tutorial's last page stores it, then calls in
    lm->Tutorial();
    // The call itself only stops time; the level's set-up follows in the next frame and lets time
    // run again.
    EXPECT_EQ(vh::Time::timeScale(), 0.0f);
    EXPECT_FALSE(groups[0]->activeSelf());  // not before the next frame
    frame();
    EXPECT_TRUE(groups[0]->activeSelf());
    EXPECT_TRUE(startPanel->activeSelf());
    EXPECT_EQ(player->transform().position(), markers[0]->transform().position());
    EXPECT_EQ(insText->text, "Step out from your room, Find a house map and beware of vossa!");
    // Here the level begins over running time, while a player whose tutorial was already stored
    // begins over stopped time.
    EXPECT_EQ(vh::Time::timeScale(), 1.0f);
    EXPECT_TRUE(topBannerShown());
    // The start of a returning player hides the native banner at the end; this path leaves it on
    // screen beside the top banner.
    EXPECT_TRUE(nativeBannerShown());
    EXPECT_TRUE(joystick->GetComponent<vh::Image>()->enabled());
}

TEST_F(LevelScene, TheTutorialCallWithTheTutorialNotStoredAsOneStartsNothing) {
    startLevel(0);
    Prefs::SetInt("Tutorial", 0);
    lm->Tutorial();
    // A finished tutorial would start the level in the very next frame, so two frames are enough
    // to show that nothing follows.
    frames(2);
    EXPECT_FALSE(groups[0]->activeSelf());
    EXPECT_FALSE(startPanel->activeSelf());
    // The call stops time before the stored value matters, and with no level starting, nothing
    // sets the scale back to 1.
    EXPECT_EQ(vh::Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace levels_testing
