/*
 * Checks how WeakAI flees a nearby player, reacts to hits and keeps its animation in step, by
 * running a small scene in fixed time steps and reading the component's public state. A test
 * builds an enemy through the fixture, changing its settings in the function passed in, then
 * usually places a player and runs frames before it looks. The fixture's enemyStatus, model and
 * animator stand for the enemy just built, so they are read after enemy() has been called. Many
 * tests set speed to 0, which keeps the distance to the player fixed and leaves the timing as the
 * one thing that changes.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "MeleeScene.h"
#include "engine/core/Random.h"

namespace melee_testing {
namespace {

using WeakEnemy = MeleeScene;

// Where the model faces, on the ground plane.
vh::Vec3 facing(const vh::GameObject& g) { return g.transform().forward(); }

TEST_F(WeakEnemy, NoticesThePlayerWithinFifteenUnitsAndWithin118OnceHurt) {
    struct Case {
        bool hurt;
        float distance;  // to the player's centre; its sphere reaches 0.1 closer
        bool noticed;
    };
    // With the sphere's 0.1 taken off, the gaps are 14.7 and 15.2 around the limit of 15, and
    // 117.7 and 118.2 around the limit of 118. Each pair brackets its limit closely, so a small
    // change to either range fails here.
    for (const Case& k : {Case{false, 14.8f, true}, Case{false, 15.3f, false},
                          Case{true, 117.8f, true}, Case{true, 118.3f, false}}) {
        SCOPED_TRACE(testing::Message() << "hurt " << k.hurt << " at " << k.distance);
        WeakAI& ai = enemy(vh::Vec3(0, 0.05f, 0), [](WeakAI& a) { a.speed = 0; });
        if (k.hurt) enemyStatus->health = 99;
        vh::GameObject& p = player(vh::Vec3(k.distance, 0.05f, 0));
        frames(1);
        EXPECT_EQ(ai.RunningInRange, k.noticed);
        EXPECT_EQ(ai.followTarget.get(), k.noticed ? &p : nullptr);
        EXPECT_EQ(ai.followState, k.noticed ? AIState::Moving : AIState::Idle);
        EXPECT_EQ(animator->GetBool("run"), k.noticed);
        // Both objects go before the next case, and a frame runs in between, so that an earlier
        // player cannot be the one noticed.
        engine.Destroy(ai.gameObject());
        engine.Destroy(p);
        frames(1);
    }
}

TEST_F(WeakEnemy, AnEscapeRunsBackwardsForTurnDelaySecondsWithTheModelTurned) {
    WeakAI& ai = enemy(vh::Vec3(0, 0.05f, 0));
    player(vh::Vec3(0, 0.05f, 10));
    frames(1);
    ASSERT_TRUE(ai.RunningInRange);
    EXPECT_EQ(ai.runDirection, vh::Vec3(0, 0, -1));
    EXPECT_NEAR(glm::distance(facing(*model), vh::Vec3(0, 0, -1)), 0, 1e-4);  // turned to run
    // The run lasts 4 seconds, so 3.9 is just before its end and the further 0.2 just after it. At
    // 4 units a second the enemy is then near z = -15.6, and it finishes near -16.
    engine.runSeconds(3.9, kStep);
    EXPECT_TRUE(ai.RunningInRange);
    EXPECT_NEAR(ai.transform().position().z, -4 * 3.9f, 0.2f);
    engine.runSeconds(0.2, kStep);
    // Ran out of the player's reach: the run ends and no new one starts.
    EXPECT_FALSE(ai.RunningInRange);
    // With the player still at z = 10 and the enemy near -16, the gap is about 26 units, well past
    // the 15 at which an unhurt enemy notices.
    EXPECT_EQ(ai.followState, AIState::Idle);
    EXPECT_NEAR(glm::distance(facing(*model), vh::Vec3(0, 0, 1)), 0, 1e-4);
    EXPECT_FALSE(animator->GetBool("run"));
    EXPECT_NEAR(ai.transform().position().z, -16, 0.2f);
    EXPECT_NEAR(ai.transform().position().x, 0, 1e-3);
}

TEST_F(WeakEnemy, APlayerWhoStaysNearKeepsItFleeingRunAfterRun) {
    WeakAI& ai = enemy(vh::Vec3(0, 0.05f, 0), [](WeakAI& a) {
        a.speed = 0;
        a.turnDelay = 1;
    });
    player(vh::Vec3(3, 0.05f, 0));
    frames(1);
    ASSERT_TRUE(ai.RunningInRange);
    int idleFrames = 0;
    for (int i = 0; i < 150; ++i) {  // three seconds: two runs end
        frames(1);
        if (!ai.RunningInRange) ++idleFrames;
    }
    // A frame is 0.02 seconds, so a one-second run takes about 50 frames and the pause one more.
    // Pauses fall near frames 51 and 102, and the third would come just after the 150 counted
    // here.
    EXPECT_EQ(idleFrames, 2) << "one frame between runs";
}

TEST_F(WeakEnemy, WithTurningAllowedEachRunGoesBackLeftOrRightWithItsMatchingTurn) {
    // A fixed seed makes the picks repeat from one test run to the next, so the check for variety
    // at the end cannot fail by chance.
    vh::Random::seed(7);
    WeakAI& ai = enemy(vh::Vec3(0, 0.05f, 0), [](WeakAI& a) {
        a.speed = 0;
        a.turnDelay = 1;
        a.allowTurn = true;
    });
    player(vh::Vec3(3, 0.05f, 0));
    // Direction and angle are compared as a pair, because a valid direction with another
    // direction's angle would send the enemy one way while its model faces another.
    const std::set<std::pair<int, int>> allowed{
        {0, 180}, {-1, -90}, {1, 90}};  // (x of direction, angle)
    std::set<int> seen;
    for (int run = 0; run < 9; ++run) {
        // One frame starts the run. The loop at the end of the pass stops on the idle frame after
        // it, so the next pass again begins with a fresh pick.
        frames(1);
        ASSERT_TRUE(ai.RunningInRange);
        const std::pair<int, int> pick{static_cast<int>(ai.runDirection.x), ai.angle};
        EXPECT_TRUE(allowed.count(pick)) << pick.first << " " << pick.second;
        EXPECT_EQ(ai.runDirection.z, pick.first == 0 ? -1.0f : 0.0f);
        // Turned by its angle, the model faces where it runs.
        EXPECT_NEAR(glm::distance(facing(*model), ai.runDirection), 0, 1e-4);
        seen.insert(pick.first);
        while (ai.RunningInRange) frames(1);
        EXPECT_NEAR(glm::distance(facing(*model), vh::Vec3(0, 0, 1)), 0, 1e-4);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(WeakEnemy, AHitSlidesItBackSixUnitsASecondForAFifthOfASecondUnlessItIsStable) {
    for (bool stable : {false, true}) {
        SCOPED_TRACE(stable ? "stable" : "not stable");
        // The recorded sounds outlive the enemy, so without this the second pass would still count
        // the first pass's grunt.
        sounds().clear();
        WeakAI& ai = enemy(vh::Vec3(0, 0.05f, 0), [&](WeakAI& a) { a.stability = stable; });
        ai.transform().setRotation(vh::vmath::euler(0, 90, 0));  // its back is towards -x
        vh::Physics::SyncTransforms();
        ai.Flinch(vh::Vec3(0, 0, 1));  // the direction passed is not used
        EXPECT_EQ(ai.flinch, !stable);
        EXPECT_EQ(ai.cancelAttack, !stable);
        EXPECT_EQ(sounds().count("grunt"), stable ? 0 : 1);
        // Three frames are 0.06 seconds, still inside the slide of 0.2, so the animator has had
        // time to show the hurt state and not yet to drop it.
        frames(3);
        EXPECT_EQ(animator->GetBool("hurt"), !stable);
        engine.runSeconds(0.3, kStep);
        EXPECT_FALSE(ai.flinch);
        // 6 units a second for 0.2 seconds gives 1.2 units. The tolerance allows for one step more
        // or less, which is 6 * 0.02 = 0.12.
        EXPECT_NEAR(ai.transform().position().x, stable ? 0.0f : -1.2f, 0.13f);
        EXPECT_NEAR(ai.transform().position().z, 0, 1e-3);
        EXPECT_EQ(ai.followState, stable ? AIState::Idle : AIState::Moving);
        EXPECT_FALSE(animator->GetBool("hurt"));
        engine.Destroy(ai.gameObject());
        frames(1);
    }
}

TEST_F(WeakEnemy, ADeadEnemyIsKnockedBackSilently) {
    WeakAI& ai = enemy(vh::Vec3(0, 0.05f, 0));
    enemyStatus->health = 0;
    vh::BindingArg push;
    push.kind = vh::BindingArg::Kind::Float;
    // Sent by name, as a caller without the WeakAI type would do it; the result tells that a
    // receiver was found.
    EXPECT_TRUE(ai.gameObject().SendMessage("Flinch", push));
    EXPECT_TRUE(ai.flinch);
    EXPECT_EQ(sounds().count("grunt"), 0);
}

TEST_F(WeakEnemy, AnEscapeRunTakesPrecedenceOverTheKnockBackSlide) {
    WeakAI& ai = enemy(vh::Vec3(0, 0.05f, 0), [](WeakAI& a) { a.speed = 0; });
    player(vh::Vec3(3, 0.05f, 0));
    frames(1);
    ASSERT_TRUE(ai.RunningInRange);
    ai.Flinch(vh::Vec3(0));
    frames(15);
    EXPECT_FALSE(ai.flinch);
    EXPECT_FALSE(animator->GetBool("hurt"));  // not updated while running
    // The slide would have moved it 1.2 units. With speed 0 the run adds no movement of its own,
    // so staying in place shows that the slide was not applied.
    EXPECT_NEAR(glm::distance(ai.transform().position(), vh::Vec3(0, 0.05f, 0)), 0, 1e-3);
}

TEST_F(WeakEnemy, WithoutAnAnimationControllerItsClipsShowIdleRunAndHurt) {
    WeakAI& ai = enemy(vh::Vec3(0, 0.05f, 0), [&](WeakAI& a) {
        a.useMecanim = false;
        auto& clips = model->AddComponent<vh::Animation>();
        // Turned off so that the idle clip found playing below must have been started by the AI
        // and not by the animation component.
        clips.playAutomatically = false;
        clips.AddClip("idle", 1, vh::WrapMode::Loop);
        clips.AddClip("run", 1, vh::WrapMode::Loop);
        clips.AddClip("hurt", 0.4f);
        a.idleAnimation = "idle";
        a.movingAnimation = "run";
        a.hurtAnimation = "hurt";
    });
    vh::Animation& clips = *model->GetComponent<vh::Animation>();
    EXPECT_TRUE(clips.IsPlaying("idle"));
    EXPECT_EQ(clips.state("hurt")->layer, 10);
    EXPECT_TRUE(enemyStatus->mainModel == model);
    EXPECT_FALSE(enemyStatus->useMecanim);
    ai.Flinch(vh::Vec3(0));
    EXPECT_TRUE(clips.IsPlaying("hurt"));
    // After 0.3 seconds the 0.2-second knock-back is over and the state is Moving, so the run clip
    // plays although no player exists yet.
    frames(15);
    EXPECT_TRUE(clips.IsPlaying("run"));
    player(vh::Vec3(3, 0.05f, 0));
    frames(2);
    ASSERT_TRUE(ai.RunningInRange);
    EXPECT_TRUE(clips.IsPlaying("run"));
}

TEST_F(WeakEnemy, MissingPointsDefaultToTheEnemyItself) {
    // Recording must begin before enemy() is called, since the message is expected from an update
    // that runs inside that call; this test runs no frames itself.
    vh::ScopedLogRecorder log;
    WeakAI& ai = enemy(vh::Vec3(0, 0.05f, 0), [](WeakAI& a) { a.mainModel.reset(); });
    // The enemy itself as the model has no animator: its update says so and stops.
    EXPECT_GE(log.count("MissingReference: Goblin/WeakAI.Update stopped: Animator is not set"), 1);
    EXPECT_EQ(ai.attackPoint.get(), &ai.gameObject());
    EXPECT_EQ(ai.mainModel.get(), &ai.gameObject());
    EXPECT_EQ(enemyStatus->mainModel.get(), &ai.gameObject());
    EXPECT_TRUE(enemyStatus->useMecanim);
}

}  // namespace
}  // namespace melee_testing
