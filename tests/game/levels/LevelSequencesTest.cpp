// The director's timed work: the success sequence, the fail hand-over, the
// level-6 countdown and explosion, the level-5 kill gate and the level-3 rate-us.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene_data/FieldAccess.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace levels_testing {
namespace {

using ::testing::ElementsAre;
using Utiltiy::LevelState;

// Adds a start helper that takes the level's own number, the same numbering that stage() uses.
class Sequences : public LevelScene {
protected:
    void play(int level) {
        // Converts to the stored index, so play(6) writes 5 to "Level". Only levels 2 to 10 fit,
        // as startAndConfirm() requires.
        startAndConfirm(level - 1);
        // Forgets whatever sounded while the level started, so later counts cover only the action
        // under test.
        sounds().clear();
    }
};

// ---- Success ------------------------------------------------------------------------

TEST_F(Sequences, SuccessStopsEverythingShowsTheBannerAndClearsTheLevelFiveSecondsLater) {
    play(2);
    // Makes sure the stage is on beforehand, otherwise finding it off later would prove nothing.
    stage(2, 1)->SetActive(true);
    lm->TriggerSuccess();
    // No frame runs between the trigger and the checks up to the wait below, so all of these
    // effects must happen inside the TriggerSuccess() call itself.
    EXPECT_FALSE(guardian->GetComponent<vh::NavMeshAgent>()->enabled());
    EXPECT_FALSE(guardian->componentByClass("chasing")->enabled());
    EXPECT_FALSE(hideButton->activeSelf());
    EXPECT_FALSE(showButton->activeSelf());
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_FALSE(joystick->GetComponent<vh::Image>()->enabled());
    EXPECT_EQ(playerAnimator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(inputs->move, vh::Vec2(0, 0));
    EXPECT_FALSE(stage(2, 1)->activeSelf());
    EXPECT_TRUE(playerSuccess->activeSelf());
    EXPECT_FALSE(secondaryHud->GetComponent<vh::Canvas>()->enabled());
    EXPECT_FALSE(instr->activeSelf());
    EXPECT_FALSE(uiCanvas->activeSelf());
    // The game manager's own source is turned down while the success clip plays at full volume
    // from the director's object.
    EXPECT_FLOAT_EQ(gameManagerSound->volume, 0.2f);
    ASSERT_EQ(sounds().count("success"), 1);
    EXPECT_FLOAT_EQ(sounds().last("success")->volume, 1.0f);
    EXPECT_EQ(sounds().last("success")->source, "Director");
    EXPECT_FALSE(minimap->activeSelf());

    // The two waits bracket the five seconds: not cleared at 4.9, cleared at 5.05.
    seconds(4.9);
    EXPECT_FALSE(LevelState::levelCleared());
    seconds(0.15);
    EXPECT_TRUE(LevelState::levelCleared());  // the outcome controller clears it with its window
}

TEST_F(Sequences, LevelOneKeepsItsStagesOnSuccess) {
    // Without a finished tutorial, level 1 would show the tutorial panel instead of starting.
    vh::Prefs::SetInt("Tutorial", 1);
    startLevel(0);
    gm->startok();
    stage(1, 1)->SetActive(true);
    lm->Success();
    // Unlike level 2 in the test above, level 1 leaves its active stage on.
    EXPECT_TRUE(stage(1, 1)->activeSelf());
    EXPECT_TRUE(playerSuccess->activeSelf());
}

TEST_F(Sequences, ASuccessWithoutTheGuardianSetUpStopsAtItsFirstStep) {
    play(2);
    lm->m_GameManager = nullptr;
    lm->TriggerSuccess();
    EXPECT_FALSE(playerSuccess->activeSelf());
    // The hide button is switched off later in the sequence than the guardian, so finding it still
    // on shows that the sequence stopped before that step.
    EXPECT_TRUE(hideButton->activeSelf());
    // Longer than the five-second wait, so a clear that was merely delayed would show up as well.
    seconds(6);
    EXPECT_FALSE(LevelState::levelCleared());
    EXPECT_TRUE(logged("successWait"));
}

// ---- Failure ------------------------------------------------------------------------

TEST_F(Sequences, FailureCirclesTheCameraHidesTheHudAndAsksForTheFailWindow) {
    play(4);
    lm->TriggerFail();
    EXPECT_TRUE(orbit->enabled());
    vh::Object* target = nullptr;
    std::string reason;
    // The orbit is held as a plain component, so its target is read through the field's name. If
    // the lookup fails, the reason is printed with the assertion.
    ASSERT_TRUE(vh::FieldAccess::refTarget(*orbit, "player", -1, target, reason)) << reason;
    EXPECT_EQ(vh::pickObject(target), player);
    EXPECT_FALSE(secondaryHud->GetComponent<vh::Canvas>()->enabled());
    EXPECT_FALSE(joystick->GetComponent<vh::Image>()->enabled());
    EXPECT_FALSE(instr->activeSelf());
    EXPECT_FALSE(uiCanvas->activeSelf());
    EXPECT_TRUE(gm->isfailed);
}

TEST_F(Sequences, FailingAfterTheSuccessStartedStillAsksForTheFailWindow) {
    play(5);
    lm->TriggerSuccess();
    // One second in, the success sequence is still inside its five-second wait when the failure
    // arrives.
    seconds(1);
    lm->TriggerFail();
    EXPECT_TRUE(gm->isfailed);
}

TEST_F(Sequences, WithoutTheCameraOrbitTheFailHandOverStopsBeforeTheHud) {
    play(3);
    lm->m_PlayerCamera = &make("BareCamera");
    // Called by name through the registry's guard, so that the missing component ends up as a log
    // line instead of an error thrown into the test.
    vh::ComponentRegistry::call(*lm, "TriggerFail", {});
    EXPECT_TRUE(logged("RotateAroundObject"));
    // The HUD is still visible and no fail window was requested, which fixes the order: camera
    // first, then the HUD, then the outcome controller.
    EXPECT_TRUE(secondaryHud->GetComponent<vh::Canvas>()->enabled());
    EXPECT_FALSE(gm->isfailed);
}

// ---- Level 6 ------------------------------------------------------------------------

TEST_F(Sequences, TheCountdownShowsFourFirstReachesZeroAndThenBlowsTheCarUp) {
    play(6);
    // The blast may kill a police car, so hold them by handle.
    std::vector<vh::Ref<vh::GameObject>> policeRefs(police.begin(), police.end());
    lm->Triggered();
    frame();
    // The text runs one behind the seconds left: with about 5 remaining it already reads 4. A 5 is
    // therefore never shown, and 0 stays up during the last second.
    EXPECT_EQ(timeText->text, "4");
    std::vector<std::string> shown{timeText->text};
    int frames = 1;
    // The limit of 400 frames, about 6.7 seconds, ends the loop if the countdown never does.
    while (lm->countdownRunning() && frames < 400) {
        frame();
        ++frames;
        // Notes a text only when it changes and only while the countdown runs, so each number
        // enters the list once.
        if (lm->countdownRunning() && shown.back() != timeText->text)
            shown.push_back(timeText->text);
    }
    EXPECT_THAT(shown, ElementsAre("4", "3", "2", "1", "0"));
    // Five seconds are 300 frames; the tolerance of two and a half frames accepts 298 to 302.
    EXPECT_NEAR(frames / 60.0, 5.0, 2.5 / 60);  // the first frame with nothing left ends it
    EXPECT_LE(lm->countdownLeft(), 0.0f);
    EXPECT_FALSE(timerPanel->activeSelf());
    EXPECT_FALSE(explosion6->activeSelf());

    seconds(0.55);  // the cut camera after 0.5 s
    EXPECT_TRUE(cutCamera6->enabled());
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FALSE(explosion6->activeSelf());
    seconds(0.5);  // the blast 1 s after the countdown
    EXPECT_TRUE(explosion6->activeSelf());
    for (vh::Transform* effect : explosion6->transform().children())
        EXPECT_TRUE(effect->gameObject().activeSelf());
    EXPECT_TRUE(stage(6, 1)->activeSelf());
    for (auto& ref : policeRefs) {
        vh::GameObject* p = ref.get();
        if (!p) continue;  // the damage killed it
        const StatusC& status = *p->GetComponent<StatusC>();
        EXPECT_LT(status.health, status.maxHealth) << p->name;
    }
    seconds(3);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(cutCamera6->enabled());
}

TEST_F(Sequences, ASecondTriggeredDuringTheCountdownStartsItAgain) {
    play(6);
    lm->Triggered();
    seconds(3);
    EXPECT_EQ(timeText->text, "1");
    lm->Triggered();
    // The second trigger sets the time back to 5 seconds, although only about 2 were left.
    EXPECT_FLOAT_EQ(lm->countdownLeft(), 5);
    seconds(4);
    // The first countdown would have ended two seconds after the restart. Still running after four
    // shows that it was replaced and not continued alongside; 1.1 seconds more pass the new end at
    // five.
    EXPECT_TRUE(lm->countdownRunning());
    EXPECT_EQ(timeText->text, "0");
    seconds(1.1);
    EXPECT_FALSE(lm->countdownRunning());
}

TEST_F(Sequences, TheCountdownStandsStillWhileGameTimeIsStopped) {
    play(6);
    lm->Triggered();
    seconds(1);
    const float left = lm->countdownLeft();
    vh::Time::setTimeScale(0);
    // Frames go on running here, but at a time scale of 0 they add no game time, so the remaining
    // time must not move.
    seconds(3);
    EXPECT_FLOAT_EQ(lm->countdownLeft(), left);
    EXPECT_TRUE(lm->countdownRunning());
}

TEST_F(Sequences, AMissingPoliceEntryStopsTheDamageAtThatEntry) {
    play(6);
    // The list becomes first car, empty entry, second car, so the second car now sits at index 2,
    // behind the gap.
    lm->m_l6Police.insert(lm->m_l6Police.begin() + 1, vh::Ref<vh::GameObject>());
    vh::Ref<vh::GameObject> firstRef(police[0]), secondRef(police[1]);
    lm->Triggered();
    // Five seconds of countdown and one until the blast, with 0.6 to spare.
    seconds(6.6);
    EXPECT_TRUE(stage(6, 1)->activeSelf());
    EXPECT_TRUE(logged("m_l6Police[1]"));
    ASSERT_TRUE(secondRef) << "the damage must stop before the entry after the gap";
    const StatusC& second = *secondRef->GetComponent<StatusC>();
    EXPECT_EQ(second.health, second.maxHealth);
    if (firstRef) {  // else the damage killed it
        const StatusC& first = *firstRef->GetComponent<StatusC>();
        EXPECT_LT(first.health, first.maxHealth);
    }
}

// ---- Level 5 kill gate ----------------------------------------------------------------

TEST_F(Sequences, TheKillGateOpensOnceOnTheFrameTheSecondKillIsCounted) {
    LevelObjectsController::mPeople = 4;  // counted before the level: discarded
    play(5);
    ASSERT_EQ(LevelObjectsController::mPeople, 0);
    frame();
    EXPECT_FALSE(stage(5, 0)->activeSelf());
    // One kill is below the level's target of two, so the gate has to stay shut.
    LevelObjectsController::mPeople = 1;
    frame();
    EXPECT_FALSE(stage(5, 0)->activeSelf());
    LevelObjectsController::mPeople = 2;
    frame();
    EXPECT_TRUE(stage(5, 0)->activeSelf());
    // Opening the gate also disarms it. The third kill below would otherwise bring the stage back
    // after it had been switched off.
    EXPECT_FALSE(lm->spawning());
    stage(5, 0)->SetActive(false);  // the push switched it off
    LevelObjectsController::mPeople = 3;
    frame();
    EXPECT_FALSE(stage(5, 0)->activeSelf());
}

TEST_F(Sequences, ASuccessDisarmsTheKillGate) {
    play(5);
    lm->TriggerSuccess();
    // Reaches the target after the success began; the count alone must no longer bring up the
    // stage.
    LevelObjectsController::mPeople = 2;
    frame();
    EXPECT_FALSE(stage(5, 0)->activeSelf());
}

// ---- Level 3 rate-us ------------------------------------------------------------------

TEST_F(Sequences, LevelThreesRateUsHoldsTheSuccessWindowUntilItIsClosed) {
    play(3);
    lm->Triggered();  // the bag: objective 1 of 1
    // The two waits bracket the delay of two seconds: still hidden at 1.9, shown at 2.1.
    seconds(1.9);
    EXPECT_FALSE(rateUs->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(rateUs->activeSelf());
    EXPECT_EQ(vh::Time::timeScale(), 0.0f);
    // The panel has stopped game time with 2.1 of the five seconds used up, so the success
    // sequence cannot advance however long the player waits.
    seconds(30);  // the player takes their time
    EXPECT_FALSE(LevelState::levelCleared());
    EXPECT_FALSE(successWindow->activeSelf());
    EXPECT_TRUE(playerSuccess->activeSelf());
    gm->later();
    EXPECT_EQ(vh::Time::timeScale(), 1.0f);
    EXPECT_FALSE(rateUs->activeSelf());
    // Brings game time to 4.9 seconds, just short of the clear. The next wait takes it to 7.3,
    // past the five seconds and the window's further two.
    seconds(2.8);  // the rest of the five seconds
    EXPECT_FALSE(successWindow->activeSelf());
    seconds(2.4);  // and the window's two
    EXPECT_TRUE(successWindow->activeSelf());
}

// ---- Sounds for other Parts --------------------------------------------------------------

TEST_F(Sequences, TheSoundHelpersPlayTheirClipOnceAtFullVolume) {
    // No level is started here: the helpers need only the wired clip names, and each count of 1
    // comes from these calls alone.
    lm->DoorOpening();
    lm->play_final_destsound();
    lm->play_collision_sound();
    lm->play_bottle_sound();
    lm->play_wood_sound();
    lm->play_hide_sound();
    for (const char* clip : {"door", "finaldest", "collision", "bottle", "wood", "hidesound"}) {
        ASSERT_EQ(sounds().count(clip), 1) << clip;
        EXPECT_FLOAT_EQ(sounds().last(clip)->volume, 1.0f);
        EXPECT_TRUE(sounds().last(clip)->oneShot);
    }
}

TEST_F(Sequences, ShowingThePlayerUiLeavesTheInstructionDisplayAlone) {
    // Hides everything first, so that what comes back, and the instruction display that does not,
    // can be told apart.
    lm->hidePlayerUI();
    lm->showPlayerUI();
    EXPECT_TRUE(secondaryHud->GetComponent<vh::Canvas>()->enabled());
    EXPECT_TRUE(joystick->GetComponent<vh::Image>()->enabled());
    EXPECT_TRUE(uiCanvas->activeSelf());
    EXPECT_FALSE(instr->activeSelf());
}

}  // namespace
}  // namespace levels_testing
