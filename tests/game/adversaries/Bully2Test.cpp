/*
 * Runs a fleeing character on a small walkable floor and checks his escape, his capture and the
 * push buttons shown near him. RunAway switches on his navigation agent and the run animation, and
 * later frames carry him towards the target until he is close enough. gotCought ends the run at
 * once. Separately, a player entering or leaving his trigger volume shows or hides the button
 * picked by the static selection index.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/adversaries/bully2.h"
#include "game/shell/gameplay.h"
#include "tests/game/adversaries/AdversaryScene.h"

using namespace adversaries_testing;

namespace {

struct Bully : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject* bully = nullptr;
    vh::GameObject* target = nullptr;
    vh::NavMeshAgent* agent = nullptr;
    vh::Animator* animator = nullptr;
    bully2* runner = nullptr;
    std::vector<vh::GameObject*> buttons;

    void SetUp() override {
        floor(engine, 60);
        target = &engine.createObject("EscapePoint");
        target->transform().setPosition(vh::Vec3(0, 0, 20));
        bully = &engine.createObject("Bully2");
        agent = &bully->AddComponent<vh::NavMeshAgent>();
        agent->speed = 6;
        // Starts disabled, so that RunAway is seen to switch it on.
        agent->setEnabled(false);
        animator = &bully->AddComponent<vh::Animator>();
        // The controller has no transitions, so the flags and the state show just what the
        // character's code sets.
        animator->setController(controller(
            {{"anger", vh::AnimatorParameterType::Bool}, {"run", vh::AnimatorParameterType::Bool}},
            {"Idle", "Hit"}));
        // Set beforehand so that RunAway has something to clear.
        animator->SetBool("anger", true);
        giveBody(*bully, true);  // his trigger volume
        runner = &bully->AddComponent<bully2>();
        runner->Target = target;
        // A button's place in the list is the selection index that shows it. They start hidden.
        for (int i = 0; i < 4; ++i) {
            buttons.push_back(&engine.createObject("Push" + std::to_string(i)));
            buttons.back()->SetActive(false);
            runner->Push2.push_back(buttons.back());
        }
        // Lets the new components go through their first frame before a test calls them.
        engine.runFrames(1, kStep);
    }
};

TEST_F(Bully, RunAwayHeadsForTheEscapePointAndStandsWithinFiveUnits) {
    runner->RunAway();
    EXPECT_TRUE(runner->running);
    EXPECT_TRUE(agent->enabled());
    EXPECT_FALSE(animator->GetBool("anger"));
    EXPECT_TRUE(animator->GetBool("run"));
    engine.runSeconds(0.5, kStep);
    EXPECT_NEAR(glm::distance(agent->destination(), vh::Vec3(0, 0, 20)), 0, 0.5f);
    EXPECT_GT(bully->transform().forward().z, 0.99f);  // facing his escape point
    // 500 steps of 0.02 s allow 10 s, while 20 units at speed 6 take under 4 s at full speed. The
    // limit keeps a stuck runner from hanging the test.
    for (int i = 0; i < 500 && runner->running; ++i) engine.runFrames(1, kStep);
    EXPECT_FALSE(runner->running);
    EXPECT_FALSE(animator->GetBool("run"));
    const float left = glm::distance(bully->transform().position(), vh::Vec3(0, 0, 20));
    EXPECT_LE(left, bully2::kGotAwayDistance);
    // A step at speed 6 covers 0.12 units, so he should stop barely inside the limit and not run
    // on to the target.
    EXPECT_GT(left, bully2::kGotAwayDistance - 0.5f);
}

TEST_F(Bully, CaughtHeStopsAndPlaysHit) {
    runner->RunAway();
    engine.runSeconds(0.5, kStep);
    runner->gotCought();
    EXPECT_FALSE(runner->running);
    EXPECT_FALSE(agent->enabled());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Hit");
    // Taken after the catch; a second later he must still be there, so no leftover speed or path
    // carries him on.
    const vh::Vec3 at = bully->transform().position();
    engine.runSeconds(1, kStep);
    EXPECT_NEAR(glm::distance(bully->transform().position(), at), 0, 1e-3);
}

TEST_F(Bully, OnlyThePushButtonOfTheChosenCharacterShowsWhileThePlayerIsBesideHim) {
    for (int chosen = 0; chosen < 4; ++chosen) {
        SCOPED_TRACE(chosen);
        gameplay::count = chosen;
        // A new player is made for a pass, so its entry into the trigger happens after the
        // selection has been set.
        vh::GameObject& player = engine.createObject("Player");
        player.tag = "Player";
        player.transform().setPosition(vh::Vec3(0.5f, 0, 0));
        // Trigger events need a body and a collider; a bare transform at this spot would not be
        // noticed.
        giveBody(player);
        engine.runFrames(2, kStep);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->activeSelf(), i == chosen) << i;
        // Ten units away is well outside his capsule, so this counts as leaving and hides the
        // button again.
        player.transform().setPosition(vh::Vec3(10, 0, 0));
        engine.runFrames(2, kStep);
        for (vh::GameObject* b : buttons) EXPECT_FALSE(b->activeSelf());
        engine.Destroy(player);
        // Lets the destruction finish before the next pass creates another player.
        engine.runFrames(1, kStep);
    }
}

TEST_F(Bully, ASelectionIndexWithoutAButtonShowsNothing) {
    // The list holds indices 0 to 3, so 6 has no button. Entering the trigger must leave the four
    // hidden and write something to the log.
    gameplay::count = 6;
    vh::GameObject& player = engine.createObject("Player");
    player.tag = "Player";
    player.transform().setPosition(vh::Vec3(0.5f, 0, 0));
    giveBody(player);
    engine.runFrames(2, kStep);
    for (vh::GameObject* b : buttons) EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
