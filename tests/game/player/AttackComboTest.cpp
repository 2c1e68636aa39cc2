/*
 * Drives the attack combo of AttackTriggerC frame by frame and checks which clip plays, when the
 * swing object appears and which presses count. A press raises hitting, a frame serves it if no
 * swing or pause is running, and the swing then goes through its delay, its spawn and its
 * cool-down before isCasting falls. The counter c picks the next clip and returns to 0 after the
 * last. Swings are mostly recognised by their voice clips, swing0 to swing2, since the recorded
 * counts remain after a clip has ended.
 */
#include <gtest/gtest.h>

#include "AttackFixture.h"
#include "engine/input/Input.h"

namespace attack_testing {
namespace {

class AttackCombo : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        attack = &makePlayer();
    }
    // Index of the first combo clip that is playing, whatever its position in time, or -1 when
    // none is.
    int playing() {
        for (std::size_t i = 0; i < kCombo.size(); ++i)
            if (clips->IsPlaying(kCombo[i])) return static_cast<int>(i);
        return -1;
    }
    // A press once the running swing and its cool-down are over; the clip it started.
    int pressWhenReady() {
        // Both flags are needed: isCasting covers the swing and its cool-down, atkDelay the pause
        // after the last clip. This is an EXPECT because a fatal assertion can't be used in a
        // function that returns a value.
        EXPECT_TRUE(runUntil([&] { return !attack->isCasting && !attack->atkDelay; }));
        tap(*attack);
        EXPECT_TRUE(attack->isCasting) << "the press was not served";
        return playing();
    }
    // Lands just after the given time past nextFire, which is the end of the last cool-down and
    // not the moment of the press.
    void waitPastCoolDown(float seconds) {
        ASSERT_TRUE(runUntil([&] { return !attack->isCasting && !attack->atkDelay; }));
        const float until = attack->nextFire + seconds;
        ASSERT_TRUE(runUntil([&] { return vh::Time::time() > until; }));
    }
    int voices(const std::string& clip) { return sounds().count(clip); }

    AttackTriggerC* attack = nullptr;
};

TEST_F(AttackCombo, ThreePressesWalkTheClipsThenThePauseBlocksThenTheComboStartsOver) {
    EXPECT_EQ(pressWhenReady(), 0);
    EXPECT_EQ(pressWhenReady(), 1);
    EXPECT_EQ(pressWhenReady(), 2);
    // The last swing is followed by the pause of the clip's length, and presses then are lost.
    ASSERT_TRUE(runUntil([&] { return attack->atkDelay; }));
    // The counter is already back at 0 when the pause begins, so the pause alone holds back the
    // next combo.
    EXPECT_EQ(attack->c, 0);
    const float pauseStart = vh::Time::time();
    // This press falls inside the pause. It is dropped, not stored, so no swing may start by
    // itself when the pause ends.
    tap(*attack);
    EXPECT_FALSE(attack->hitting);
    ASSERT_TRUE(runUntil([&] { return !attack->atkDelay; }));
    EXPECT_NEAR(vh::Time::time() - pauseStart, kClipLength, 2 * kStep);
    EXPECT_FALSE(attack->isCasting);
    EXPECT_EQ(pressWhenReady(), 0);
    // Two voices for the first clip: one from the opening swing and one from the restarted combo.
    EXPECT_EQ(voices("swing0"), 2);
    EXPECT_EQ(voices("swing1"), 1);
    EXPECT_EQ(voices("swing2"), 1);
}

TEST_F(AttackCombo, EachSwingWaitsItsDelayThenSpawnsAndCoolsDown) {
    tap(*attack);
    // Taken after the frame that served the press, so the delay is counted from the start of the
    // swing.
    const float start = vh::Time::time();
    EXPECT_EQ(objectsNamed("ComboSwing"), 0);
    ASSERT_TRUE(runUntil([&] { return objectsNamed("ComboSwing") == 1; }));
    EXPECT_NEAR(vh::Time::time() - start, attack->atkDelay1, kStep + 1e-4);
    // The cool-down is counted from the spawn, not from the press, so a whole swing lasts
    // atkDelay1 + attackSpeed.
    EXPECT_NEAR(attack->nextFire, vh::Time::time() + attack->attackSpeed, kStep + 1e-4);
    EXPECT_TRUE(attack->isCasting);
    ASSERT_TRUE(runUntil([&] { return !attack->isCasting; }));
    EXPECT_NEAR(vh::Time::time() - start, attack->atkDelay1 + attack->attackSpeed, 2 * kStep);
    EXPECT_EQ(attack->conCombo, 0);
}

TEST_F(AttackCombo, PressesWithinHalfASecondOfTheCoolDownKeepTheComboLaterOnesRestartIt) {
    struct Case {
        float after;  // s past the cool-down
        int clip;
    };
    // The limit is half a second past the cool-down: a press after 0.4 s goes on to clip 1, one
    // after 0.6 s starts again at clip 0.
    for (const Case& k : {Case{0.4f, 1}, Case{0.6f, 0}}) {
        SCOPED_TRACE(k.after);
        ASSERT_TRUE(runUntil([&] { return !attack->isCasting && !attack->atkDelay; }));
        // The previous round leaves the counter advanced, so it is put back to make each round
        // begin with clip 0.
        attack->c = 0;
        EXPECT_EQ(pressWhenReady(), 0);
        waitPastCoolDown(k.after);
        tap(*attack);
        EXPECT_EQ(playing(), k.clip);
    }
}

TEST_F(AttackCombo, AHeldButtonIsServedRightAfterTheCoolDownAReleasedOneIsLost) {
    tap(*attack);
    attack->StartHitting();  // pressed during the swing and held
    frames(3);
    EXPECT_TRUE(attack->hitting);
    EXPECT_EQ(voices("swing1"), 0);
    ASSERT_TRUE(runUntil([&] { return voices("swing1") == 1; }));
    // Serving the request uses it up, so a button that is still held gives one swing, not a stream
    // of them.
    EXPECT_FALSE(attack->hitting);
    EXPECT_GT(vh::Time::time(),
              attack->nextFire - attack->attackSpeed);  // a new swing, after the cool-down
    EXPECT_EQ(playing(), 1);

    // Pressed and released while the second swing runs: nothing follows it.
    attack->StartHitting();
    frames(2);
    // Released before the swing is over, so there is no request left when the cool-down ends.
    attack->StopHitting();
    ASSERT_TRUE(runUntil([&] { return !attack->isCasting; }));
    frames(30);
    EXPECT_EQ(voices("swing2"), 0);
    EXPECT_FALSE(attack->isCasting);
}

TEST_F(AttackCombo, KeyFStartsASwingOnlyInTheFrameItGoesDown) {
    vh::Input::state().pressKey(vh::KeyCode::F);
    frames(1);
    EXPECT_TRUE(attack->isCasting);
    EXPECT_EQ(playing(), 0);
    // Still held through the swing: a key is not a held button, so no second swing.
    ASSERT_TRUE(runUntil([&] { return !attack->isCasting; }));
    // The key stays down for 0.4 s after the swing. The press that follows is still within the
    // half second that keeps the combo, which is why it is expected to play swing1 and not swing0.
    frames(20);
    vh::Input::state().releaseKey(vh::KeyCode::F);
    frames(1);
    EXPECT_EQ(voices("swing1"), 0);
    vh::Input::state().pressKey(vh::KeyCode::F);
    frames(1);
    vh::Input::state().releaseKey(vh::KeyCode::F);
    EXPECT_EQ(voices("swing1"), 1);
}

TEST_F(AttackCombo, NothingStartsOrSlidesWhileGameTimeStands) {
    const vh::Vec3 start = player->transform().position();
    vh::Time::setTimeScale(0);
    attack->StartHitting();
    vh::Input::state().pressKey(vh::KeyCode::F);
    frames(1);
    vh::Input::state().releaseKey(vh::KeyCode::F);
    // Flinch raises its flag even while time stands, but the slide needs game time to move the
    // player.
    attack->Flinch(vh::Vec3(1, 0, 0));
    frames(30);
    EXPECT_FALSE(attack->isCasting);
    EXPECT_EQ(objectsNamed("ComboSwing"), 0);
    EXPECT_EQ(voices("swing0"), 0);
    EXPECT_TRUE(attack->flinch);
    EXPECT_NEAR(glm::distance(player->transform().position(), start), 0, 1e-4);
    // Time moves again: the held button is served and the pending slide runs.
    vh::Time::setTimeScale(1);
    ASSERT_TRUE(runUntil([&] { return !attack->flinch; }));
    EXPECT_NEAR(player->transform().position().x - start.x,
                AttackTriggerC::kSlideSpeed * AttackTriggerC::kKnockTime, 0.13f);
    // The slide comes first; the held attack gets its turn in the frame after it.
    frames(1);
    EXPECT_EQ(voices("swing0"), 1);
}

TEST_F(AttackCombo, AFrozenFighterDoesNotAttack) {
    status->freeze = true;
    tap(*attack);
    frames(10);
    EXPECT_FALSE(attack->isCasting);
    EXPECT_EQ(voices("swing0"), 0);
}

TEST_F(AttackCombo, AnEmptyComboClipLogsAndNoSwingRuns) {
    attack->attackCombo = {"slash0", "", "slash2"};
    EXPECT_EQ(pressWhenReady(), 0);
    ASSERT_TRUE(runUntil([&] { return !attack->isCasting; }));
    // The counter points at the empty second entry, so this press logs the message and starts
    // nothing.
    tap(*attack);
    EXPECT_FALSE(attack->isCasting);
    EXPECT_EQ(log.count("Please assign attack animation in Attack Combo"), 1);
    // The lost request is not kept for later: once the weapon has its clip, one press is one swing.
    attack->attackCombo = kCombo;
    tap(*attack);
    ASSERT_TRUE(runUntil([&] { return !attack->isCasting; }));
    EXPECT_EQ(voices("swing1"), 1);
    // The failed press did not move the counter: it stayed at 1, the repaired clip 1 played, and
    // only then did it become 2.
    EXPECT_EQ(attack->c, 2);
}

}  // namespace
}  // namespace attack_testing
