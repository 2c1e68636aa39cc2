// The director's entry points, level by level: Triggered, TriggeredTwo and
// DoorTriggered, with the instruction texts they show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "tests/game/levels/LevelSceneFixture.h"

namespace levels_testing {
namespace {

using ::testing::Contains;
using Utiltiy::LevelState;

// Calls the director's entry points directly, with no walking and no volumes to enter, and checks
// which stages, sounds, texts and cameras they change. Many tests begin with play(), which starts
// the level, then hides the instruction panel and empties the sound record, so that what is seen
// afterwards comes from the call under test. Others set LevelState::CurrentLevel by hand and call
// straight away. Where a call should do nothing, a Snapshot from before it is compared with one
// from after.
class EntryPoints : public LevelScene {
protected:
    // Starts level `level` (1-10) past its start panel.
    void play(int level) {
        // Written before the start below, so that level 1 already finds it set.
        if (level == 1) vh::Prefs::SetInt("Tutorial", 1);
        // Levels count from 1 here and from 0 in startAndConfirm: play(5) passes 4.
        startAndConfirm(level - 1);
        if (level == 1) gm->startok();
        insPanel->SetActive(false);  // so InstructionsUp shows as the panel coming back
        // Together with the hidden panel this makes instructionsShown() false at the outset, so a
        // later true must come from the call.
        upButton->SetActive(true);
        // Cleared last, since the start sequence may leave sounds of its own and the tests count
        // exact numbers, such as one click.
        sounds().clear();
    }
    // Both halves are needed: the panel has come back and the button that calls it up has gone.
    // play() leaves the two the other way round.
    bool instructionsShown() const { return insPanel->activeSelf() && !upButton->activeSelf(); }

    // Everything an entry point could change, to show that one changed nothing.
    struct Snapshot {
        // Keyed by address and holding each object's own switch, so an object added between two
        // snapshots makes them unequal as well as one switched on or off.
        std::map<const vh::GameObject*, bool> active;
        std::string instruction;
        std::size_t sounds = 0;
        bool countdown = false;
        // Compares member by member, so a field added to the struct joins the check by itself,
        // provided snapshot() fills it.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        Snapshot s;
        for (auto& o : engine.objects()) s.active[o.get()] = o->activeSelf();
        s.instruction = insText->text;
        // Only the number of sounds is kept. Component switches and mPeople are not recorded
        // either, so a test that cares about those has to check them itself.
        s.sounds = sounds().played().size();
        s.countdown = lm->countdownRunning();
        return s;
    }
};

// ---- Triggered ------------------------------------------------------------------------

TEST_F(EntryPoints, TriggeredInLevelTwoSwapsTheStagesAndWarnsOfThePrincipal) {
    play(2);
    lm->Triggered();
    EXPECT_EQ(sounds().count("pickup"), 1);
    EXPECT_FALSE(stage(2, 0)->activeSelf());
    EXPECT_TRUE(stage(2, 1)->activeSelf());
    EXPECT_EQ(insText->text, "Run Away or Pricipal will catch you and will punish you!");
    EXPECT_TRUE(instructionsShown());
    EXPECT_EQ(sounds().count("click"), 1);  // InstructionsUp's click
}

TEST_F(EntryPoints, TriggeredInLevelFiveSwapsTheStagesAndKeepsTheText) {
    play(5);
    // Read from the scene rather than written out, so the test holds whatever level five's opening
    // text is.
    const std::string before = insText->text;
    lm->Triggered();
    EXPECT_EQ(sounds().count("pickup"), 1);
    EXPECT_FALSE(stage(5, 0)->activeSelf());
    EXPECT_TRUE(stage(5, 1)->activeSelf());
    EXPECT_EQ(insText->text, before);
    EXPECT_FALSE(instructionsShown());
}

TEST_F(EntryPoints, TriggeredInLevelSixLightsTheCarAndStartsTheCountdown) {
    play(6);
    lm->Triggered();
    EXPECT_FALSE(stage(6, 0)->activeSelf());
    EXPECT_TRUE(fire6->activeSelf());
    EXPECT_TRUE(timerPanel->activeSelf());
    EXPECT_TRUE(lm->countdownRunning());
    // No frame runs between the call and this check, so the countdown still stands at its full 5
    // seconds.
    EXPECT_FLOAT_EQ(lm->countdownLeft(), 5);
    EXPECT_EQ(insText->text, "Run away from Car, it is about to explode!");
    EXPECT_TRUE(instructionsShown());
}

TEST_F(EntryPoints, TriggeredInLevelSevenSendsTheBooksBackWithThePushSound) {
    play(7);
    lm->Triggered();
    EXPECT_EQ(sounds().count("push"), 1);
    EXPECT_EQ(sounds().count("pickup"), 0);
    EXPECT_FALSE(stage(7, 0)->activeSelf());
    EXPECT_TRUE(stage(7, 1)->activeSelf());
    EXPECT_EQ(insText->text, "Take bag back to your friend!");
    EXPECT_TRUE(instructionsShown());
}

TEST_F(EntryPoints, TriggeredInLevelsNineAndTenEndsStageOneAndShowsTheInstructionsAgain) {
    for (int level : {9, 10}) {
        SCOPED_TRACE(level);
        LevelState::CurrentLevel = level;
        // The groups are stored from 0, so level 9 is groups[8].
        groups[level - 1]->SetActive(true);
        // The same reset as in play(), repeated each round because level 9's call leaves the panel
        // up and the button off, which would let level 10 pass without doing anything.
        insPanel->SetActive(false);
        upButton->SetActive(true);
        insText->text = "unchanged";
        lm->Triggered();
        EXPECT_TRUE(stage(level, 0)->activeSelf());
        EXPECT_FALSE(stage(level, 1)->activeSelf());
        EXPECT_EQ(insText->text, "unchanged");
        EXPECT_TRUE(instructionsShown());
    }
}

TEST_F(EntryPoints, TriggeredChangesNothingInLevelsOneAndEight) {
    frame();  // the scene has started
    for (int level : {1, 8}) {
        SCOPED_TRACE(level);
        LevelState::CurrentLevel = level;
        groups[level - 1]->SetActive(true);
        const Snapshot before = snapshot();
        lm->Triggered();
        // A frame is run before comparing, so that an effect put off until the next update would
        // show too.
        frame();
        EXPECT_TRUE(snapshot() == before);
    }
}

TEST_F(EntryPoints, NoEntryPointActsOutsideTheTenLevels) {
    frame();
    // 0 and 11 lie just outside the range at either end; -3 stands for negative values.
    for (int level : {0, 11, -3}) {
        SCOPED_TRACE(level);
        LevelState::CurrentLevel = level;
        const Snapshot before = snapshot();
        lm->Triggered();
        lm->TriggeredTwo();
        lm->DoorTriggered();
        frame();
        EXPECT_TRUE(snapshot() == before);
    }
}

TEST_F(EntryPoints, TheFirstCountedPickUpWinsLevelsThreeAndFourAndEachFurtherOneWinsAgain) {
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        level == 3 ? lm->LevelThree() : lm->LevelFour();
        LevelState::CurrentLevel = level;
        // Counts add up over the loop: level 3 leaves two success sounds, which would spoil level
        // 4's expected one.
        sounds().clear();
        lm->Triggered();
        EXPECT_EQ(LevelObjectsController::mPeople, 1);
        EXPECT_TRUE(playerSuccess->activeSelf());
        EXPECT_EQ(sounds().count("success"), 1);
        lm->Triggered();  // already at the target: another success sequence
        EXPECT_EQ(LevelObjectsController::mPeople, 1);
        EXPECT_EQ(sounds().count("success"), 2);
        // Switched off so that level 4 cannot pass on the window level 3 left open.
        playerSuccess->SetActive(false);
    }
}

TEST_F(EntryPoints, ATargetAboveOneNeedsThatManyCountedPickUps) {
    lm->LevelThree();
    LevelState::CurrentLevel = 3;
    // With a target of 1, the first call brings the count from -1 to 0 and opens nothing; the
    // second reaches 1 and wins.
    LevelObjectsController::mPeople = -1;  // below the target by two
    lm->Triggered();
    EXPECT_EQ(LevelObjectsController::mPeople, 0);
    EXPECT_FALSE(playerSuccess->activeSelf());
    lm->Triggered();
    EXPECT_TRUE(playerSuccess->activeSelf());
}

// ---- TriggeredTwo ---------------------------------------------------------------------

TEST_F(EntryPoints, TriggeredTwoInLevelOneOpensStageZeroAndStopsTheMarkersFoundThere) {
    play(1);
    lm->TriggeredTwo();
    EXPECT_EQ(sounds().count("pickup"), 1);
    EXPECT_TRUE(stage(1, 0)->activeSelf());
    EXPECT_FALSE(stage(1, 1)->activeSelf());
    // The marker sits under the stage just switched on: found, and switched off.
    EXPECT_FALSE(marker1->gameObject().activeSelf());
    EXPECT_FALSE(instructionsShown());
}

TEST_F(EntryPoints, TriggeredTwoInLevelTwoEndsBothStagesAndTheirMarkers) {
    play(2);
    // Placed under the level's group and not under a stage, so the search has to cover the whole
    // group to find it.
    vh::Component& spinner = make("Spinner", groups[1]).AddComponent<RotatePivot>();
    lm->TriggeredTwo();
    EXPECT_EQ(sounds().count("pickup"), 1);
    EXPECT_FALSE(stage(2, 0)->activeSelf());
    EXPECT_FALSE(stage(2, 1)->activeSelf());
    // activeSelf reads the object's own switch, so stages or parents going off would not be enough
    // to make this false.
    EXPECT_FALSE(spinner.gameObject().activeSelf());
}

TEST_F(EntryPoints, TriggeredTwoInLevelThreeSendsTheFriendsAndCutsToTheirCamera) {
    play(3);
    lm->TriggeredTwo();
    EXPECT_EQ(sounds().count("pickup"), 1);
    EXPECT_TRUE(stage(3, 0)->activeSelf());
    EXPECT_FALSE(stage(3, 1)->activeSelf());
    for (vh::Component* f : friends) {
        EXPECT_TRUE(f->enabled());
        // The agent is checked beside the friend's own component, since both have to be switched
        // on.
        EXPECT_TRUE(f->gameObject().GetComponent<vh::NavMeshAgent>()->enabled());
    }
    EXPECT_FALSE(logged("no such registered method"));
    EXPECT_EQ(insText->text, "Wait for your friends to come!");
    EXPECT_TRUE(instructionsShown());

    // The checks bracket the cut: not yet at 1.4 s, in view at 1.6 s, and back on the player's
    // camera by 4.6 s.
    seconds(1.4);
    EXPECT_FALSE(cutCamera3->enabled());
    EXPECT_TRUE(camera->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(cutCamera3->enabled());
    EXPECT_FALSE(camera->activeSelf());
    seconds(3);
    EXPECT_FALSE(cutCamera3->enabled());
    EXPECT_TRUE(camera->activeSelf());
}

TEST_F(EntryPoints, TriggeredTwoInLevelFourSendsTheFriendsWithoutACameraCut) {
    play(4);
    vh::GameObject& walker = make("Friend", stage(4, 1));
    // Agents and motors start switched off on both friends, so one found on afterwards was
    // switched on by the call.
    walker.AddComponent<vh::NavMeshAgent>().setEnabled(false);
    vh::Component& motor = walker.AddComponent<PrincipalMotor>();
    motor.setEnabled(false);
    vh::GameObject& waiting = make("Waiting", stage(4, 0));
    waiting.AddComponent<vh::NavMeshAgent>().setEnabled(false);
    vh::Component& comes = waiting.AddComponent<PrincipalMotor>();
    comes.setEnabled(false);
    lm->TriggeredTwo();
    EXPECT_TRUE(comes.enabled());
    EXPECT_FALSE(motor.enabled());  // under the stage switched off before the search
    EXPECT_EQ(insText->text, "Wait for your friends to come!");
    EXPECT_TRUE(instructionsShown());
    // Level three's cut is over by 4.6 s, so 5 s covers the same span.
    seconds(5);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(logged("l3Cam"));
}

struct LaserCase {
    int level;
    // Index of the stage the call should switch off: 0 in level 5, but 1 in levels 6 and 7.
    int stageOff;
};

class LaserSwitch : public EntryPoints, public ::testing::WithParamInterface<LaserCase> {};

TEST_P(LaserSwitch, TriggeredTwoSwitchesTheLaserOffAndSaysSo) {
    const LaserCase& c = GetParam();
    play(c.level);
    vh::GameObject* laser = c.level == 5 ? laser5 : c.level == 6 ? laser6 : laser7;
    // Switched on first, so that finding it off afterwards proves the call did it, whatever state
    // the level started in.
    stage(c.level, c.stageOff)->SetActive(true);
    lm->TriggeredTwo();
    EXPECT_EQ(sounds().count("pickup"), 1);
    EXPECT_FALSE(stage(c.level, c.stageOff)->activeSelf());
    EXPECT_FALSE(laser->activeSelf());
    // The other two lasers must stay on, which shows that the call reaches only its own level's
    // laser.
    for (vh::GameObject* other : {laser5, laser6, laser7}) {
        if (other == laser) continue;
        EXPECT_TRUE(other->activeSelf());
    }
    EXPECT_EQ(insText->text, "Lazer is off now, you are good to go!");
    EXPECT_TRUE(instructionsShown());
}

INSTANTIATE_TEST_SUITE_P(Levels, LaserSwitch,
                         ::testing::Values(LaserCase{5, 0}, LaserCase{6, 1}, LaserCase{7, 1}),
                         [](const auto& info) {
                             // Test names must be unique within the suite; they are, as long as no
                             // level appears in two cases.
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(EntryPoints, TriggeredTwoChangesNothingInLevelsEightToTen) {
    frame();
    for (int level : {8, 9, 10}) {
        SCOPED_TRACE(level);
        LevelState::CurrentLevel = level;
        groups[level - 1]->SetActive(true);
        const Snapshot before = snapshot();
        lm->TriggeredTwo();
        EXPECT_TRUE(snapshot() == before);
    }
}

// ---- DoorTriggered --------------------------------------------------------------------

TEST_F(EntryPoints, OnlyLevelTwosDoorWarnsOfThePrincipal) {
    play(2);
    lm->DoorTriggered();
    EXPECT_EQ(insText->text,
              "Principal is coming for you. Run away and stay away from his catch radius!");
    EXPECT_TRUE(instructionsShown());
    // A pick-up reports the door first and then Triggered: the second text wins at once.
    lm->Triggered();
    EXPECT_EQ(insText->text, "Run Away or Pricipal will catch you and will punish you!");

    // Only the level number changes here; the scene stays as level two left it, with its text and
    // panel showing. The snapshot is therefore taken afresh each round, and a door that rewrote
    // the text would be noticed.
    for (int level : {1, 3, 4, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(level);
        LevelState::CurrentLevel = level;
        const Snapshot before = snapshot();
        lm->DoorTriggered();
        EXPECT_TRUE(snapshot() == before);
    }
}

}  // namespace
}  // namespace levels_testing
