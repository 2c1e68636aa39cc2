// Level-end volumes in a level scene: who sets them off, what each call type
// reports to the director, and a success volume entered twice.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/TriggerLevelEnd.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace levels_testing {
namespace {

using Utiltiy::LevelState;
using CallType = TriggerLevelEnd::CallType;
using DetectionBase = TriggerLevelEnd::DetectionBase;

// Moves a character capsule in and out of a trigger box and checks what the volume reports to the
// level director. addVolume() puts the volume under the director by default, because the volume
// looks for its director among the objects above it. walkIn() and walkOut() set the capsule's
// position and then let time run, since an overlap is noticed while the engine steps. The tests
// run a frame before the first entry, so the new objects are in place while the capsule is still
// outside.
class LevelEndVolume : public LevelScene {
protected:
    vh::GameObject* volume = nullptr;
    vh::GameObject* effect = nullptr;
    TriggerLevelEnd* end = nullptr;

    // A 2 x 2 x 2 volume at (20, 0, 0) under `parent` (the director by default).
    TriggerLevelEnd& addVolume(CallType call, vh::GameObject* parent = nullptr) {
        volume = &make("EndVolume", parent ? parent : directorObject);
        volume->transform().setPosition(vh::Vec3(20, 0, 0));
        volume->AddComponent<vh::BoxCollider>().isTrigger = true;
        // The box is centred on its object, so it spans x from 19 to 21 and the walker waiting at
        // x = 30 is clear of it.
        volume->GetComponent<vh::BoxCollider>()->size = vh::Vec3(2);
        effect = &make("Sparkles", volume);
        end = &volume->AddComponent<TriggerLevelEnd>();
        end->m_groundPlayer = player;
        end->particles = effect;
        end->callType = call;
        return *end;
    }

    // A movement capsule 10 units beside the volume.
    vh::GameObject& walker(const std::string& tag, int layer = 0) {
        vh::GameObject& w = make("Walker");
        w.tag = tag;
        w.layer = layer;
        w.transform().setPosition(vh::Vec3(30, 0, 0));
        w.AddComponent<vh::CharacterController>();
        return w;
    }

    void walkIn(vh::GameObject& w) {
        w.transform().setPosition(vh::Vec3(20, 0, 0));
        seconds(0.05);
    }
    void walkOut(vh::GameObject& w) {
        w.transform().setPosition(vh::Vec3(30, 0, 0));
        seconds(0.05);
    }
};

struct RecognitionCase {
    DetectionBase detection;
    const char* tag;
    int layer;
    bool fires;
};

class Recognition : public LevelEndVolume, public ::testing::WithParamInterface<RecognitionCase> {};

TEST_P(Recognition, OnlyTheRightObjectReportsToTheDirector) {
    const RecognitionCase& c = GetParam();
    startAndConfirm(1);  // level 2: Triggered() swaps the stages
    addVolume(CallType::LEVEL_MANAGER).detectionBase = c.detection;
    vh::GameObject& w = walker(c.tag, c.layer);
    frame();
    // The stage has to be on beforehand, or finding it off after the entry would prove nothing.
    ASSERT_TRUE(stage(2, 0)->activeSelf());
    // Kept for the cases that must not fire, where the instruction text has to stay as it was.
    const std::string before = insText->text;
    walkIn(w);
    EXPECT_EQ(stage(2, 0)->activeSelf(), !c.fires);
    EXPECT_EQ(effect->activeSelf(), !c.fires);
    EXPECT_EQ(insText->text,
              c.fires ? "Run Away or Pricipal will catch you and will punish you!" : before);
}

// In the rows that must not fire, the property not being tested would have matched: an "Enemy" on
// layer 8 is refused by tag, and a "Player" on layer 10 is refused by layer. Each mode therefore
// looks at its own property and ignores the other.
INSTANTIATE_TEST_SUITE_P(
    ByTagAndLayer, Recognition,
    ::testing::Values(RecognitionCase{DetectionBase::TAG, "Player", 0, true},
                      RecognitionCase{DetectionBase::TAG, "Enemy", 8, false},
                      RecognitionCase{DetectionBase::LAYER, "Untagged", 8, true},
                      RecognitionCase{DetectionBase::LAYER, "Player", 10, false}));

TEST_F(LevelEndVolume, FailVolumeHandsTheLossToTheDirectorOnEveryEntry) {
    startAndConfirm(4);
    addVolume(CallType::LEVEL_FAIL);
    vh::GameObject& w = walker("Player");
    frame();
    walkIn(w);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_TRUE(orbit->enabled()) << "the fail hand-over circles the camera round the player";
    seconds(2.1);
    EXPECT_TRUE(failedWindow->activeSelf());

    // The volume stays armed: the next entry reports again.
    orbit->setEnabled(false);
    // Puts game time back to normal speed, whatever the fail window left it at, so the waits in
    // walkOut() and walkIn() advance the game.
    vh::Time::setTimeScale(1);
    walkOut(w);
    walkIn(w);
    EXPECT_TRUE(orbit->enabled());
}

TEST_F(LevelEndVolume, SuccessVolumeFreezesTheBodyIdlesThePlayerAndWins) {
    startAndConfirm(7);  // level 8: the necklace
    addVolume(CallType::LEVEL_SUCCESS);
    vh::GameObject& w = walker("Player");
    auto& body = w.AddComponent<vh::Rigidbody>();
    // A kinematic body is not pulled down by gravity, so the walker stays at the height where it
    // is placed.
    body.isKinematic = true;
    frame();
    walkIn(w);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(body.constraints, vh::RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(playerSuccess->activeSelf());
    EXPECT_EQ(sounds().count("success"), 1);
    // The win is not counted on entry. The player model, the sound and the frozen body come at
    // once, the cleared flag about five seconds later.
    EXPECT_FALSE(LevelState::levelCleared());
    seconds(5.0);  // the success banner's time is up: the level counts as won
    EXPECT_TRUE(LevelState::levelCleared());
    EXPECT_FALSE(successWindow->activeSelf()) << "the window waits its own delay";
    seconds(2.1);
    EXPECT_TRUE(successWindow->activeSelf());
    EXPECT_FALSE(LevelState::levelCleared()) << "opening the window takes the flag";
}

TEST_F(LevelEndVolume, AnEntrantWithoutABodyStillWins) {
    startAndConfirm(7);
    addVolume(CallType::LEVEL_SUCCESS);
    vh::GameObject& w = walker("Player");
    frame();
    walkIn(w);
    EXPECT_EQ(sounds().count("success"), 1);
    // Covers the five seconds of the banner and the roughly two seconds the window waits after it.
    seconds(7.2);
    EXPECT_TRUE(successWindow->activeSelf());
}

TEST_F(LevelEndVolume, TwoEntriesRunTwoSuccessSequencesButOpenOneWindow) {
    startAndConfirm(7);
    addVolume(CallType::LEVEL_SUCCESS);
    vh::GameObject& w = walker("Player");
    frame();
    walkIn(w);
    // Puts the second entry about a second behind the first. The flag is then set near 5 and near
    // 6 seconds, both before the window opens near 7 and takes it, which leaves nothing for a
    // second opening.
    seconds(1);
    walkOut(w);
    walkIn(w);
    EXPECT_EQ(sounds().count("success"), 2);

    seconds(7.2);  // both sequences have set the cleared flag by now
    ASSERT_TRUE(successWindow->activeSelf());
    gm->aftersSuccess();
    vh::Time::setTimeScale(1);
    // Long enough for another window delay of about two seconds to run out, if one were still
    // pending.
    seconds(5);
    EXPECT_FALSE(successWindow->activeSelf()) << "the second sequence opened the window again";
}

TEST_F(LevelEndVolume, WithoutADirectorAboveItTheVolumeStopsAtTheReport) {
    startAndConfirm(7);
    vh::GameObject& elsewhere = make("Elsewhere");
    // Placed under an unrelated object, the volume finds no director above it.
    addVolume(CallType::LEVEL_SUCCESS, &elsewhere);
    vh::GameObject& w = walker("Player");
    auto& body = w.AddComponent<vh::Rigidbody>();
    body.isKinematic = true;
    frame();
    walkIn(w);
    // The effect and the freeze come before the director is needed, so they happen even here. The
    // player model and the sound belong to the director's part and do not follow.
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(body.constraints, vh::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(playerSuccess->activeSelf());
    EXPECT_EQ(sounds().count("success"), 0);
    EXPECT_TRUE(logged("LevelManager above the volume"));
}

TEST_F(LevelEndVolume, ManagerVolumeWithoutADirectorOnlySwitchesItsEffectOff) {
    startAndConfirm(1);
    vh::GameObject& elsewhere = make("Elsewhere");
    addVolume(CallType::LEVEL_MANAGER, &elsewhere);
    vh::GameObject& w = walker("Player");
    frame();
    walkIn(w);
    EXPECT_FALSE(effect->activeSelf());
    // Level 2's first stage stays on, because the swap is the director's work and the report never
    // reached it.
    EXPECT_TRUE(stage(2, 0)->activeSelf());
    EXPECT_TRUE(logged("enteredIntoTrigger"));
}

}  // namespace
}  // namespace levels_testing
