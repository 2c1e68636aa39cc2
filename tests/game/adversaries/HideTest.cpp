// Hiding from the house guardian: the hiding place and its buttons, the five
// seconds of grace after every Hide press, noise, and being caught free or hidden.
#include <gtest/gtest.h>

#include "tests/game/adversaries/HouseLevelFixture.h"

namespace adversaries_testing {
namespace {

// Every test starts in level 4 with the player standing at the origin, outside the hiding place at
// x = 40. SetUp stops on a missing component because the tests use hiding_ without checking it.
class Hiding : public HouseLevel {
protected:
    void SetUp() override {
        ASSERT_NE(hiding_, nullptr) << "the level scene carries the game's hide component";
        ASSERT_NE(setUp, nullptr);
        play(3);  // level 4: the bag is carried
    }
    // All three parts must be on for true, so a false result means at least one is off, not that
    // the whole HUD is gone.
    bool hudShown() const {
        return uiCanvas->activeSelf() && secondaryHud->GetComponent<vh::Canvas>()->enabled() &&
               joystick->GetComponent<vh::Image>()->enabled();
    }
};

TEST_F(Hiding, TheHideButtonShowsOnlyInsideAHidingPlace) {
    EXPECT_FALSE(hideButton->activeSelf());
    enterHidingPlace();
    EXPECT_TRUE(hideButton->activeSelf());
    EXPECT_EQ(hiding_->second_maincam_pos.get(), hidingView);
    leaveHidingPlace();
    EXPECT_FALSE(hideButton->activeSelf());
    EXPECT_EQ(hiding_->second_maincam_pos.get(), hidingView) << "the last viewpoint is kept";
}

// Two hiding places that touch: stepping from one into the other keeps the button,
// whichever of the enter and the leave is heard first; leaving both takes it away.
TEST_F(Hiding, StepsBetweenTouchingHidingPlacesKeepTheHideButton) {
    vh::GameObject& second = make("Wardrobe");
    second.tag = "undercollider";
    // The first box spans x 39 to 41 and this one 40.9 to 42.9, so they overlap by 0.1. One move
    // between the centres therefore produces both a leave and an enter.
    second.transform().setPosition(hidingPlace->transform().position() + vh::Vec3(1.9f, 0, 0));
    auto& box = second.AddComponent<vh::BoxCollider>();
    box.isTrigger = true;
    box.size = vh::Vec3(2);
    vh::GameObject& view = make("View", &second);
    enterHidingPlace();
    standAt(second.transform().position());
    EXPECT_TRUE(hideButton->activeSelf());
    EXPECT_EQ(hiding_->second_maincam_pos.get(), &view);
    standAt(hidingPlace->transform().position() + vh::Vec3(-4, 0, 0));  // clear of both
    EXPECT_FALSE(hideButton->activeSelf());
}

TEST_F(Hiding, HidingAndComingOut) {
    enterHidingPlace();
    // hideunder() is a toggle: this press hides the player, and the same call further down brings
    // him out.
    hiding_->hideunder();
    EXPECT_TRUE(hiding_->B_hide);
    EXPECT_FALSE(cameraRig->activeSelf());
    EXPECT_FALSE(bag->activeSelf());
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FALSE(hideButton->activeSelf());
    EXPECT_TRUE(showButton->activeSelf());
    EXPECT_FALSE(uiCanvas->activeSelf());
    EXPECT_FALSE(instr->activeSelf());
    const auto* loop = sounds().activeLoop("hide_loop");
    ASSERT_NE(loop, nullptr) << "the hiding sound loops while hidden";

    // The main camera glides into the hiding place and takes its view at once.
    const float before =
        vh::vmath::distance(mainCamera->transform().position(), hidingView->transform().position());
    frame();
    const float after =
        vh::vmath::distance(mainCamera->transform().position(), hidingView->transform().position());
    EXPECT_LT(after, before);
    // One frame of 1/60 s closes 1/60 of the remaining gap, so 3 units would become 2.95. The
    // glide slows as it nears the viewpoint.
    EXPECT_NEAR(after, before * (1 - 1 / 60.f), 1e-3f);
    // The dot product of two equal unit quaternions is 1, so this checks that the rotation is
    // taken over within the first frame, unlike the position.
    EXPECT_NEAR(glm::dot(mainCamera->transform().rotation(), hidingView->transform().rotation()),
                1.0f, 1e-5f);

    hiding_->hideunder();
    EXPECT_FALSE(hiding_->B_hide);
    EXPECT_FALSE(hiding_->b_chhangepos);
    EXPECT_TRUE(hiding_->b_visible);
    EXPECT_TRUE(cameraRig->activeSelf());
    EXPECT_TRUE(bag->activeSelf()) << "from level 4 the bag comes back";
    EXPECT_TRUE(body->activeSelf());
    EXPECT_TRUE(hideButton->activeSelf());
    EXPECT_FALSE(showButton->activeSelf());
    EXPECT_TRUE(hudShown());
    EXPECT_FALSE(instr->activeSelf()) << "coming out leaves the instruction display alone";
    EXPECT_EQ(sounds().activeLoop("hide_loop"), nullptr);
    // With the glide flag cleared, a further frame must leave the camera exactly where it is;
    // otherwise the glide would go on pulling it towards the hiding place.
    const vh::Vec3 resting = mainCamera->transform().position();
    frame();
    EXPECT_EQ(mainCamera->transform().position(), resting) << "the glide ends on coming out";
}

TEST_F(Hiding, FiveSecondsAfterEveryHidePressThePlayerIsUnseenEvenWhenOutAgain) {
    enterHidingPlace();
    // Both flags are raised by hand so that their fall after five seconds can be observed.
    hiding_->b_visible = true;
    hiding_->b_noise_visible = true;
    hiding_->hideunder();
    seconds(1);
    hiding_->hideunder();  // out early
    EXPECT_TRUE(hiding_->b_visible);
    // 1 + 3.9 = 4.9 s after the Hide press, just short of the five seconds; the next 0.2 s carries
    // the clock to 5.1 s. The count runs from the press, not from coming out.
    seconds(3.9);
    EXPECT_TRUE(hiding_->b_visible);
    EXPECT_TRUE(hiding_->b_noise_visible);
    seconds(0.2);
    EXPECT_FALSE(hiding_->b_visible) << "the pending call is not withdrawn";
    EXPECT_FALSE(hiding_->b_noise_visible);
    seconds(10);
    EXPECT_FALSE(hiding_->b_visible) << "unseen until the next Come-out press";
}

TEST_F(Hiding, ABumpIntoAVaseMakesOneBottleSoundPerTwoSecondsAndNoiseTwoSecondsLater) {
    bump(*vase);
    EXPECT_EQ(sounds().count("bottle"), 1);
    EXPECT_TRUE(hiding_->sound);
    seconds(1);
    // This bump falls inside the two seconds and makes no bottle sound, but it still schedules its
    // own noise call, due at 3 s.
    bump(*vase);
    EXPECT_EQ(sounds().count("bottle"), 1) << "within 2 s the vase stays quiet";
    // The clock stands at 1.9 s here and at 2.1 s after the next wait, on either side of the first
    // bump's delayed call.
    seconds(0.9);
    EXPECT_FALSE(hiding_->b_noise_visible);
    EXPECT_EQ(sounds().count("collision"), 0);
    seconds(0.2);
    EXPECT_TRUE(hiding_->b_noise_visible);
    EXPECT_FALSE(hiding_->sound);
    EXPECT_EQ(sounds().count("collision"), 1);
    // This reaches 3.2 s, past the second bump's call, so the vase can sound again at the next
    // bump.
    seconds(1.1);  // the second bump's call: noise already raised, no sound
    EXPECT_EQ(sounds().count("collision"), 1);
    bump(*vase);
    EXPECT_EQ(sounds().count("bottle"), 2);
}

TEST_F(Hiding, BumpsByKindOfProp) {
    vh::GameObject& chair = make("DiningChair");
    chair.tag = "soundcollider";
    chair.AddComponent<vh::BoxCollider>();
    chair.AddComponent<vh::Rigidbody>().useGravity = false;
    vh::GameObject& urn = make("big VASE");
    urn.tag = "soundcollider";
    urn.AddComponent<vh::BoxCollider>();
    urn.AddComponent<vh::Rigidbody>().useGravity = false;
    vh::GameObject& wall = make("WallVase");  // not noisy: no tag
    wall.AddComponent<vh::BoxCollider>();

    // The wall has the word in its name but no tag, and the chair has the tag but not the word.
    // Neither may make the bottle sound, so it takes both conditions.
    bump(wall);
    bump(chair);
    EXPECT_EQ(sounds().count("bottle"), 0);
    bump(urn);
    EXPECT_EQ(sounds().count("bottle"), 1) << "the name test ignores letter case";
    seconds(2.1);
    EXPECT_TRUE(hiding_->b_noise_visible);
    // Two tagged props were bumped at the same moment, yet the collision sound plays once, because
    // the later call finds the noise already raised.
    EXPECT_EQ(sounds().count("collision"), 1);
}

TEST_F(Hiding, AMovementCapsuleWalkingIntoAVaseNudgesItAndMakesItsSound) {
    auto& capsule = *player->GetComponent<vh::CharacterController>();
    player->transform().setPosition(vh::Vec3(57, 0, 0));
    step();
    // Unlike bump(), this goes through the physics' own contact report. The capsule starts 3 units
    // short of the vase's centre and 40 moves of 0.1 cover 4, so it must meet the vase; the loop
    // ends at the first bottle sound.
    for (int i = 0; i < 40 && sounds().count("bottle") == 0; ++i) {
        capsule.Move(vh::Vec3(0.1f, 0, 0));
        frame();
    }
    EXPECT_EQ(sounds().count("bottle"), 1);
}

TEST_F(Hiding, CaughtWhileFree) {
    player->transform().setPosition(vh::Vec3(-20, 0, 0));
    step();
    // Returns the game time once the blood overlay shows, which is the zero point for the timings
    // below.
    const float caught = guardianReachesPlayer();
    EXPECT_TRUE(blood().gameObject().activeSelf());
    EXPECT_FALSE(hudShown()) << "the HUD goes at once";
    EXPECT_FALSE(instr->activeSelf());
    EXPECT_TRUE(deathCamera->activeSelf());
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FALSE(hideButton->activeSelf());
    EXPECT_EQ(sounds().count("finaldest"), 2);
    EXPECT_EQ(hiding_->campos.get(), killView);

    // The death camera glides to the kill viewpoint.
    const float gap =
        vh::vmath::distance(deathCamera->transform().position(), killView->transform().position());
    frame();
    EXPECT_LT(
        vh::vmath::distance(deathCamera->transform().position(), killView->transform().position()),
        gap);

    // Offsets count from the contact, and the time already spent is subtracted, so the frame run
    // above adds no drift. Calls must use rising offsets, since time cannot be run backwards.
    auto runUntil = [&](float offset) { seconds(caught + offset - vh::Time::time()); };
    runUntil(0.95f);
    EXPECT_FALSE(orbit->enabled()) << "the level is not lost before a second";
    EXPECT_TRUE(blood().gameObject().activeSelf());
    runUntil(1.05f);
    EXPECT_TRUE(orbit->enabled()) << "the director's fail hand-over ran";
    EXPECT_FALSE(blood().gameObject().activeSelf());
    EXPECT_TRUE(deathCamera->GetComponent<vh::Rigidbody>()->useGravity);
    // The contact starts two separate delays: the level is lost at about 1 s, while the attack
    // waits until 1.7 s. The pairs of checks bracket each by 0.05 s.
    runUntil(1.65f);
    EXPECT_FALSE(attackFired());
    runUntil(1.75f);
    EXPECT_TRUE(attackFired()) << "the guardian attacks 1.7 s after the contact";
    runUntil(3.1f);
    EXPECT_TRUE(failedWindow->activeSelf());
}

TEST_F(Hiding, CaughtWhileHiddenIsNothingAlsoDuringTheGrace) {
    enterHidingPlace();
    hiding_->hideunder();
    seconds(1);  // inside the five seconds
    guardianReachesPlayer();
    // Two seconds would be enough for a free player's level loss at 1 s and attack at 1.7 s, while
    // the total of about three seconds stays inside the grace.
    seconds(2);
    EXPECT_FALSE(blood().gameObject().activeSelf());
    EXPECT_FALSE(deathCamera->activeSelf());
    EXPECT_FALSE(orbit->enabled());
    EXPECT_FALSE(attackFired());
    EXPECT_FALSE(failedWindow->activeSelf());
}

TEST_F(Hiding, TheSuccessSequenceTakesTheHideButtonsAway) {
    enterHidingPlace();
    // Hiding first puts the Come-out button up, so its absence after the win is the sequence's
    // doing; the Hide button is already off at this point and must not return.
    hiding_->hideunder();
    lm->TriggerSuccess();
    EXPECT_FALSE(hideButton->activeSelf());
    EXPECT_FALSE(showButton->activeSelf());
}

}  // namespace
}  // namespace adversaries_testing
