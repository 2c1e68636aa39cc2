// The lawn passage with its black-screen fade, and the door opened from a button.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/levels/DoorController.h"
#include "game/levels/EnterLawn.h"
#include "tests/game/levels/DoorFixture.h"

namespace story_testing {
namespace {

// Tests two things a walker can step into: a passage that swaps two areas behind a black screen,
// and a garage door opened from a button. Both fixtures build their scene on DoorScene, put a
// sphere trigger at this z and run a frame before a test begins. The passage tests move a walker
// onto the trigger and then let the clock run to follow the fade. The door tests step a walker in
// or call OpenDoor directly, then read the animators' current states and which objects are active.
constexpr float kPassageZ = 20;

class Passage : public DoorScene {
protected:
    vh::GameObject* passage = nullptr;
    vh::GameObject* arrival = nullptr;
    vh::GameObject* kitchen = nullptr;
    vh::GameObject* lawn = nullptr;
    vh::Image* black = nullptr;
    EnterLawn* enterLawn = nullptr;

    // Builds the passage under the given name, since EnterLawn picks its direction from the
    // object's name. Kitchen and lawn start in opposite states according to onLawn. The black
    // screen starts inactive but at full alpha.
    void build(const std::string& name, bool onLawn) {
        kitchen = &make("Kitchen", nullptr, !onLawn);
        lawn = &make("LawnArea", nullptr, onLawn);
        black = &make("BlackScreen", nullptr, false).AddComponent<vh::Image>();
        black->color = vh::Color{0, 0, 0, 1};
        passage = &make(name);
        passage->transform().setPosition(vh::Vec3(0, 0, kPassageZ));
        passage->AddComponent<vh::SphereCollider>().isTrigger = true;
        // The arrival mark is not assigned to any field of EnterLawn; being a child of the passage
        // is what makes it the destination.
        arrival = &make("Arrival", passage);
        arrival->transform().setPosition(vh::Vec3(40, 0, -10));
        enterLawn = &passage->AddComponent<EnterLawn>();
        enterLawn->blackScreen = black;
        enterLawn->kitchen = kitchen;
        enterLawn->lawn = lawn;
        frame();
    }
    // Puts the walker straight on the trigger's centre; the single frame is enough for the swap,
    // the move and the black screen to show.
    void enter(vh::GameObject& w) {
        w.transform().setPosition(vh::Vec3(0, 0, kPassageZ));
        frame();
    }
};

// One name and what it should do: passes tells whether the player is moved and the screen turns
// black, endsOnLawn which area is on afterwards.
struct PassageCase {
    const char* name;
    bool startsOnLawn;
    bool passes;
    bool endsOnLawn;
};

class PassageNames : public Passage, public ::testing::WithParamInterface<PassageCase> {};

TEST_P(PassageNames, TheObjectsNameSaysTheWay) {
    const PassageCase& c = GetParam();
    build(c.name, c.startsOnLawn);
    vh::GameObject& player = walker("Player");
    frame();
    enter(player);
    EXPECT_EQ(lawn->activeSelf(), c.endsOnLawn);
    EXPECT_EQ(kitchen->activeSelf(), !c.endsOnLawn);
    EXPECT_EQ(black->gameObject().activeSelf(), c.passes);
    // A name that does not pass leaves the player where enter() put it, at the trigger's centre.
    const vh::Vec3 expected =
        c.passes ? arrival->transform().position() : vh::Vec3(0, 0, kPassageZ);
    EXPECT_NEAR(vh::vmath::distance(player.transform().position(), expected), 0, 1e-4f);
}

// EnterGarden matches neither way, and enterlawn shows that case matters. That last row starts on
// the lawn, so its areas would look the same either way; the black screen and the player's
// position decide it.
INSTANTIATE_TEST_SUITE_P(Passages, PassageNames,
                         ::testing::Values(PassageCase{"EnterLawn", false, true, true},
                                           PassageCase{"EnterHouse", true, true, false},
                                           PassageCase{"EnterGarden", false, false, false},
                                           PassageCase{"enterlawn", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Passage, OnlyThePlayerIsTakenThrough) {
    build("EnterLawn", false);
    vh::GameObject& enemy = walker("Enemy");
    frame();
    enter(enemy);
    EXPECT_TRUE(kitchen->activeSelf());
    EXPECT_FALSE(black->gameObject().activeSelf());
}

// One second of waiting and two of fading: at 0.9 s alpha is still 1, at 2.0 s it is 1 - (2.0 -
// 1.0) / 2 = 0.5, and at 3.1 s the screen is hidden. The 0.03 tolerance leaves room for a few
// frames of drift.
TEST_F(Passage, TheBlackScreenFadesOverTwoSecondsAfterASecondAndThenGoes) {
    build("EnterLawn", false);
    vh::GameObject& player = walker("Player");
    frame();
    enter(player);
    seconds(0.9);
    EXPECT_FLOAT_EQ(black->color.a, 1);
    seconds(1.1);  // half of the fade
    EXPECT_NEAR(black->color.a, 0.5f, 0.03f);
    EXPECT_TRUE(black->gameObject().activeSelf());
    seconds(1.1);
    EXPECT_FALSE(black->gameObject().activeSelf());
    EXPECT_NEAR(black->color.a, 0, 0.03f);
}

TEST_F(Passage, TheFadeRunsOnTheRealClockWhileTheGameIsPaused) {
    build("EnterLawn", false);
    vh::GameObject& player = walker("Player");
    frame();
    enter(player);
    seconds(1.05);  // the game-time wait before the fade
    // From here game time stands still while seconds() still moves the real clock, so whatever
    // progresses does not depend on the time scale.
    vh::Time::setTimeScale(0);
    seconds(2.1);
    EXPECT_FLOAT_EQ(black->color.a, 0) << "faded out in real time";
    EXPECT_TRUE(black->gameObject().activeSelf()) << "hiding waits for game time";
    // With game time running again, the wait before hiding can finish within the next 2.1 seconds.
    vh::Time::setTimeScale(1);
    seconds(2.1);
    EXPECT_FALSE(black->gameObject().activeSelf());
}

TEST_F(Passage, TakingThePassageAgainStartsFromBlack) {
    build("EnterLawn", false);
    vh::GameObject& player = walker("Player");
    frame();
    enter(player);
    // Past the one-second wait and the two-second fade, so alpha is near 0 and has to be set back
    // to 1 by the next entry. The first pass moved the player to the arrival mark, outside the
    // trigger, so stepping in counts as a new entry.
    seconds(3.5);
    ASSERT_FALSE(black->gameObject().activeSelf());
    enter(player);
    EXPECT_TRUE(black->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(black->color.a, 1);
}

TEST_F(Passage, WithoutAnArrivalMarkTheAreasStillSwapButThePlayerStays) {
    build("EnterLawn", false);
    // Detached from the passage, the mark is no longer found as its child.
    arrival->transform().SetParent(nullptr);
    vh::GameObject& player = walker("Player");
    frame();
    enter(player);
    EXPECT_TRUE(lawn->activeSelf());
    EXPECT_NEAR(vh::vmath::distance(player.transform().position(), vh::Vec3(0, 0, kPassageZ)), 0,
                1e-4f);
}

// ---- The door with an open button ------------------------------------------------------

class ButtonDoor : public DoorScene {
protected:
    vh::GameObject* doorObject = nullptr;
    vh::Animator* doorAnimator = nullptr;
    vh::GameObject* button = nullptr;
    vh::GameObject* particles = nullptr;
    vh::GameObject* player = nullptr;
    vh::Animator* playerAnimator = nullptr;
    DoorController* controller = nullptr;

    ButtonDoor() {
        doorObject = &make("GarageDoor");
        doorObject->transform().setPosition(vh::Vec3(0, 0, kPassageZ));
        doorAnimator = &doorObject->AddComponent<vh::Animator>();
        doorAnimator->controller = "ButtonDoor";
        doorObject->AddComponent<vh::SphereCollider>().isTrigger = true;
        controller = &doorObject->AddComponent<DoorController>();
        // Starts hidden, so a visible button is the controller's doing.
        button = &make("OpenButton", nullptr, false);
        particles = &make("Sparks");
        player = &walker("Player", "Player");
        playerAnimator = &player->AddComponent<vh::Animator>();
        // A minimal stand-alone controller with one layer and two states. No transitions are
        // added, so ButtonPush_RH has to be requested by name.
        auto body = std::make_shared<vh::AnimatorController>();
        body->name = "ButtonPushBody";
        body->layers.push_back({});
        body->layers[0].states.push_back({});
        body->layers[0].states[0].name = "Idle";
        body->layers[0].states.push_back({});
        body->layers[0].states[1].name = "ButtonPush_RH";
        playerAnimator->setController(body);
        controller->OpenButton = button;
        controller->Player = player;
        controller->particles = particles;
        frame();
    }
    void enter(vh::GameObject& w) { stepTo(w, vh::Vec3(0, 0, kPassageZ)); }
    // Judges the door by its animator's current state, not by any movement of the door.
    bool opening() { return doorAnimator->GetCurrentAnimatorStateInfo().name == "Open"; }
};

// Coming close only offers the button; the door stays shut until OpenDoor is called.
TEST_F(ButtonDoor, ThePlayerWalkingUpShowsTheButtonAndWalkingAwayHidesIt) {
    enter(*player);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(opening());
    stepAway(*player);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(ButtonDoor, PressingTheButtonPushesItAndOpensTheDoor) {
    enter(*player);
    // Called directly in place of a click on the button. One frame later the push animation plays,
    // the door opens, and both button and particles are off.
    controller->OpenDoor();
    frame();
    EXPECT_EQ(playerAnimator->GetCurrentAnimatorStateInfo().name, "ButtonPush_RH");
    EXPECT_TRUE(opening());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(particles->activeSelf());
}

// For an enemy the trigger itself opens the door, and the button is never offered.
TEST_F(ButtonDoor, AnEnemyOpensItByWalkingIn) {
    vh::GameObject& enemy = walker("Enemy");
    frame();
    enter(enemy);
    frame();
    EXPECT_TRUE(opening());
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(ButtonDoor, WithoutParticlesTheDoorStillOpens) {
    // Particles are optional: OpenDoor has to get past the null reference and still reach the
    // door's animator.
    controller->particles = nullptr;
    controller->OpenDoor();
    frame();
    EXPECT_TRUE(opening());
}

}  // namespace
}  // namespace story_testing
