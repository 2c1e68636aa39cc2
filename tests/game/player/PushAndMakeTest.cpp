// Pushing a wall button or a bully, and making food: the player's pose, the
// animation and the report to the director, level by level.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Reflection.h"
#include "tests/game/player/PlayerSceneFixture.h"

using namespace player_testing;
using vh::Vec3;

namespace {

// The stand pose of the volume. Its yaw of 45 differs from the fixed 180 and 90 expected in levels
// 1 and 2, so a case can tell a yaw copied from the volume from one set by the level.
const Vec3 kStand{3, 0, 4};
const float kStandYaw = 45;

// Heading in degrees, taken from the forward vector: forward (0, 0, 1) gives 0 and (1, 0, 0) gives
// 90. A half turn may come out as 180 or -180, so compare results through deltaAngle and not by
// plain subtraction.
float yawOf(const vh::GameObject& g) {
    const Vec3 f = g.transform().forward();
    return std::atan2(f.x, f.z) * vh::vmath::kRad2Deg;
}

// The volume is entered in the constructor, so the push button is already showing when a test body
// begins. Tests set the level after that, which means it is the press, not the entry, that has to
// read it.
struct PushScene : PlayerScene {
    PushScene() {
        pickItem& v = volume("WallButton", kStand, vh::vmath::euler(0, kStandYaw, 0));
        v.PlayAnimation = true;
        enter(v);
    }
};

// One level with the pose, animation and reports that a single press must give there.
struct PushCase {
    int level;
    std::optional<float> yaw;  // empty: the pose does not change
    const char* state;         // the body's state a frame later
    Calls expected;
};

class Pushing : public PushScene, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushing, ByLevel) {
    const PushCase& c = GetParam();
    Utiltiy::LevelState::CurrentLevel = c.level;
    ASSERT_TRUE(pushButton->activeSelf());
    // Kept for the cases without a yaw, where the press must leave the player exactly where he
    // stood.
    const Vec3 before = player->transform().position();
    press(*movement, "Push");
    // The button goes away in the levels without a push too, so this check stands outside the
    // branch on yaw.
    EXPECT_FALSE(pushButton->activeSelf());
    if (c.yaw) {
        EXPECT_LT(vh::vmath::distance(player->transform().position(), kStand), 1e-4f);
        // deltaAngle takes the shorter way round, so an expected 180 matches a measured -180.
        EXPECT_NEAR(vh::vmath::deltaAngle(yawOf(*player), *c.yaw), 0, 0.01f);
        EXPECT_LT(std::abs(player->transform().forward().y), 1e-4f);  // no pitch or roll
    } else {
        EXPECT_EQ(player->transform().position(), before);
    }
    engine.runFrames(1);
    EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, c.state);
    EXPECT_EQ(director->calls, c.expected);
}

// Levels 1 and 2 turn the player to a yaw of their own, while levels 3 to 8 take the 45 of the
// volume. Level 6 differs in animation and report. Levels 10 and 0 stand for levels without a
// push: no pose, no animation, no report. Level 9 needs more objects and is tested with BullyScene
// below.
INSTANTIATE_TEST_SUITE_P(
    PlayerMovement, Pushing,
    ::testing::Values(PushCase{1, 180.0f, "ButtonPush_RH", {"TriggeredTwo"}},
                      PushCase{2, 90.0f, "ButtonPush_RH", {"TriggeredTwo"}},
                      PushCase{3, kStandYaw, "ButtonPush_RH", {"TriggeredTwo"}},
                      PushCase{4, kStandYaw, "ButtonPush_RH", {"TriggeredTwo"}},
                      PushCase{5, kStandYaw, "ButtonPush_RH", {"TriggeredTwo"}},
                      PushCase{6, kStandYaw, "Pick", {"Triggered"}},
                      PushCase{7, kStandYaw, "ButtonPush_RH", {"TriggeredTwo"}},
                      PushCase{8, kStandYaw, "ButtonPush_RH", {"TriggeredTwo"}},
                      PushCase{10, std::nullopt, "Idle", {}},
                      PushCase{0, std::nullopt, "Idle", {}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Level 9: the pushed bully falls, the other one runs away.
struct BullyScene : PushScene {
    vh::GameObject* bullies = nullptr;
    vh::GameObject* pointer = nullptr;  // the group's first child
    vh::GameObject* bully3 = nullptr;
    vh::Animator* bully3Body = nullptr;
    vh::BoxCollider* bully3Collider = nullptr;
    vh::GameObject* bully4 = nullptr;
    vh::Component* runner = nullptr;  // bully2 on the running bully

    // The PushScene constructor has already run here, so the wall button volume is entered before
    // the level becomes 9 and the bullies exist.
    BullyScene() {
        Utiltiy::LevelState::CurrentLevel = 9;
        bullies = &engine.createObject("Bullies");
        // Created before Bully3 so that it is the first child of the group. Swapping the two lines
        // would put Bully3 in that place.
        pointer = &engine.createObject("Pointer", &bullies->transform());
        bully3 = &engine.createObject("Bully3", &bullies->transform());
        // Far from kStand, so a player placed by the bully cannot be mistaken for one placed by
        // the volume.
        bully3->transform().setPosition({20, 0, 5});
        bully3Body = &bully3->AddComponent<vh::Animator>();
        auto c = std::make_shared<vh::AnimatorController>();
        // The parameter starts as true, which gives the push something to clear.
        c->parameters = {{"point", vh::AnimatorParameterType::Bool, 0, 0, true}};
        vh::AnimatorLayer layer;
        layer.states = {{"Point", 1, true}, {"Hit", 1, false}};
        c->layers = {layer};
        bully3Body->setController(c);
        bully3Collider = &bully3->AddComponent<vh::BoxCollider>();
        bully4 = &engine.createObject("Bully4");
        // Added by class name, so the test needs no header for the type and holds it as a plain
        // Component.
        runner = &addByClass(*bully4, "bully2");
        movement->m_Bully3 = bully3;
        movement->m_Bully4 = bully4;
    }
};

TEST_F(BullyScene, PushingTheBullyKnocksHimDownAndSendsTheOtherRunning) {
    // Makes sure the flag starts set; otherwise the check that it is false after the push would
    // prove nothing.
    ASSERT_TRUE(bully3Body->GetBool("point"));
    press(*movement, "Push");
    EXPECT_EQ(insText->text, "Catch other bully before he gets away!");
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_FALSE(pushButton->activeSelf());
    // The player is put 1.4 in front of the bully along z: 5 + 1.4 = 6.4, with x and y taken from
    // the bully.
    EXPECT_LT(vh::vmath::distance(player->transform().position(), Vec3(20, 0, 6.4f)), 1e-4f);
    EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "Push");
    EXPECT_FALSE(bully3Body->GetBool("point"));
    EXPECT_EQ(bully3Body->GetCurrentAnimatorStateInfo().name, "Hit");
    EXPECT_FALSE(bully3Collider->enabled());
    // When there is no call record for the runner the pointer is null and the RunAway check is
    // skipped without failing the test.
    if (const Calls* calls = recordedCalls(runner)) {
        EXPECT_EQ(*calls, Calls{"RunAway"});
    }
    EXPECT_TRUE(insPanel->activeSelf());  // the instruction panel comes up
    EXPECT_FALSE(upButton->activeSelf());
    // Unlike the wall buttons, knocking the bully down sends no report to the director.
    EXPECT_TRUE(director->calls.empty());
}

TEST_F(BullyScene, ARunnerWithoutItsBullyBehaviourStopsBeforeTheInstructions) {
    engine.Destroy(*runner);
    // The destroyed component gets a frame to go away before the press looks for it.
    engine.runFrames(1);
    press(*movement, "Push");
    EXPECT_FALSE(bully3Collider->enabled());  // the steps before stay done
    EXPECT_FALSE(insPanel->activeSelf());
    // The message names the method, the class looked for and the object, and must appear exactly
    // once for the one press.
    EXPECT_EQ(
        log.count(
            "MissingReference: Player/PlayerMovement.Push stopped: bully2 on Bully4 is not set"),
        1);
}

// --- Making food ---

struct MakeCase {
    int level;
    // True when the level shows the noodles and reports success; false when the animation plays
    // and nothing follows it.
    bool reports;
};

class Making : public PlayerScene, public ::testing::WithParamInterface<MakeCase> {};

TEST_P(Making, FoodIsReadyAtEightTenthsOfTheMakeAnimationInLevelsTwoAndSeven) {
    Utiltiy::LevelState::CurrentLevel = GetParam().level;
    // Shown by hand, because the sequence that normally brings the button up does not run in this
    // test.
    makeItemButton->SetActive(true);
    press(*movement, "MakeItem");
    EXPECT_FALSE(makeItemButton->activeSelf());
    // The flag is raised only in the levels that will report, so it tells a pending report and not
    // merely a running animation.
    EXPECT_EQ(movement->makingItem, GetParam().reports);
    // The two runs bracket the moment the food is ready: nothing may have happened at 0.7 seconds,
    // and everything must have happened by 0.7 + 0.2 = 0.9.
    engine.runSeconds(0.7);
    EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "Make");
    EXPECT_TRUE(director->calls.empty());
    EXPECT_FALSE(noodles->activeSelf());
    engine.runSeconds(0.2);
    EXPECT_EQ(director->calls, GetParam().reports ? Calls{"TriggerSuccess"} : Calls{});
    EXPECT_EQ(noodles->activeSelf(), GetParam().reports);
    EXPECT_FALSE(movement->makingItem);
    // Runs well past the ready moment to show that the report is sent once and is not repeated in
    // later frames.
    engine.runSeconds(2);
    EXPECT_EQ(director->calls.size(), GetParam().reports ? 1u : 0u);
}

// Levels 1 and 5 stand for the levels where making food has no result.
INSTANTIATE_TEST_SUITE_P(PlayerMovement, Making,
                         ::testing::Values(MakeCase{2, true}, MakeCase{7, true}, MakeCase{1, false},
                                           MakeCase{5, false}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(PlayerScene, SceneStartedSequencesWaitTwoSeconds) {
    press(*movement, "showMakeItemButton");
    press(*movement, "Washing");
    engine.runSeconds(1.9);
    EXPECT_FALSE(makeItemButton->activeSelf());
    EXPECT_TRUE(director->calls.empty());
    engine.runSeconds(0.2);
    EXPECT_TRUE(makeItemButton->activeSelf());
    EXPECT_EQ(director->calls, Calls{"TriggerSuccess"});
}

}  // namespace
