/*
 * Drives one guardian with the chasing component through engine frames and checks when it follows
 * its route, when it takes up a pursuit and how it finds its way back. Sight starts and ends a
 * pursuit, noise widens the reach, and entering a waypoint's volume delays the change to the next.
 * The tests move the player, set public fields or call the component's methods, then read mode,
 * target and index. chasing::lastpoint is static, so it outlives a fixture and belongs to no
 * single guardian.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/adversaries/chasing.h"
#include "game/kit/EnemyAIC.h"
#include "tests/game/adversaries/AdversaryScene.h"

using namespace adversaries_testing;
using Mode = chasing::mode;
using Script = chasing::other_script;

namespace {

// A guardian at the origin on a route of five waypoints, and the player.
struct Chaser : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    PlayerRig player;
    vh::GameObject* guardian = nullptr;
    vh::GameObject* path = nullptr;
    chasing* chaser = nullptr;
    vh::NavMeshAgent* agent = nullptr;

    void SetUp() override {
        floor(engine, 200);
        path = &route(engine, "Route",
                      {vh::Vec3(0, 0, -10), vh::Vec3(10, 0, -10), vh::Vec3(10, 0, 10),
                       vh::Vec3(-10, 0, 10), vh::Vec3(-10, 0, -10)});
        player = PlayerRig::make(engine, vh::Vec3(40, 0, 40));
        guardian = &engine.createObject("Vossa");
        guardian->tag = "Enemy2";
        agent = &guardian->AddComponent<vh::NavMeshAgent>();
        giveBody(*guardian);
        auto& animator = guardian->AddComponent<vh::Animator>();
        animator.setController(controller({{"walk", vh::AnimatorParameterType::Bool},
                                           {"attack", vh::AnimatorParameterType::Trigger}}));
        chaser = &guardian->AddComponent<chasing>();
        chaser->waypoint = path;
        chaser->mainmodal = guardian;
        chaser->use_mechanim = true;
        chaser->modee = Mode::waypoint;
    }

    void frames(int n) { engine.runFrames(n, kStep); }
    // The order of the route's children is the waypoint index, so index 4 is the last of the five.
    vh::GameObject* waypointAt(int i) { return &path->transform().GetChild(i)->gameObject(); }
    bool walkAnimation() { return guardian->GetComponent<vh::Animator>()->GetBool("walk"); }
};

TEST_F(Chaser, FirstRunHeadsForTheFirstWaypointOfItsRoute) {
    frames(1);
    EXPECT_EQ(chaser->lastwaypoint, 4);
    EXPECT_EQ(chaser->waypointNum, 0);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(0));
    frames(100);
    EXPECT_LT(guardian->transform().position().z, -3) << "she walks towards waypoint 0";
    EXPECT_TRUE(walkAnimation());
}

// Whether a player at distance d (along x, feet level) is pursued. The player's
// capsule has a radius of 0.5: at 15.4 it reaches into the 15-unit sphere, at 15.6
// it stays wholly outside it; noise widens the sphere to 65.
struct NoticeCase {
    bool seen;
    bool heard;
    float distance;
    bool pursued;
};

class ChaserNotices : public Chaser, public ::testing::WithParamInterface<NoticeCase> {};

// Each case gets a fresh scene and one frame, so the outcome is her first decision, not the result
// of walking closer.
TEST_P(ChaserNotices, OnlyASeenPlayerInReachIsPursued) {
    const NoticeCase c = GetParam();
    player.seen(c.seen);
    player.heard(c.heard);
    player.moveTo(vh::Vec3(c.distance, 0, 0));
    frames(1);
    if (c.pursued) {
        EXPECT_EQ(chaser->modee, Mode::chase);
        EXPECT_EQ(chaser->script, Script::normal);
        EXPECT_EQ(chaser->destination_target.get(), player.body);
        EXPECT_EQ(chaser->currentTarget.get(), player.body);
        EXPECT_NEAR(agent->destination().x, c.distance, 1e-3f);
    } else {
        EXPECT_EQ(chaser->modee, Mode::waypoint);
        EXPECT_NE(chaser->currentTarget.get(), player.body);
    }
}

// The capsule's near side decides: 65.4 - 0.5 = 64.9 is inside the widened sphere and 65.6 - 0.5 =
// 65.1 is not. The last two cases put an unseen player well within reach, with and without noise,
// to show that sight is required.
INSTANTIATE_TEST_SUITE_P(
    SightNoiseAndReach, ChaserNotices,
    ::testing::Values(NoticeCase{true, false, 15.4f, true}, NoticeCase{true, false, 15.6f, false},
                      NoticeCase{true, true, 15.6f, true}, NoticeCase{true, true, 65.4f, true},
                      NoticeCase{true, true, 65.6f, false}, NoticeCase{false, true, 3.0f, false},
                      NoticeCase{false, false, 3.0f, false}));

TEST_F(Chaser, APlayerWhoIsOnlyHeardIsNeverPursuedAndHerRouteRestartsAtTheResumePoint) {
    player.heard(true);
    player.moveTo(vh::Vec3(5, 0, 0));
    frames(1);
    // An index away from the resume point makes the restart visible: 3 turns into 1, which is
    // lastpoint + 1 with lastpoint at 0.
    chaser->waypointNum = 3;
    frames(60);
    EXPECT_EQ(chaser->modee, Mode::waypoint);
    EXPECT_EQ(chaser->script, Script::none);
    // Every frame the noise notices the player and the sight check drops them again.
    EXPECT_EQ(chaser->waypointNum, 1);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(1));
}

TEST_F(Chaser, PursuitHoldsWhileSeenHoweverFarAndEndsWhenThePlayerIsUnseen) {
    player.seen(true);
    player.moveTo(vh::Vec3(8, 0, 0));
    frames(1);
    ASSERT_EQ(chaser->modee, Mode::chase);
    // About 127 units away, far outside even the 65-unit reach with noise: reach counts for
    // starting a pursuit, not for keeping it.
    player.moveTo(vh::Vec3(90, 0, 90));
    frames(50);
    EXPECT_EQ(chaser->modee, Mode::chase);
    EXPECT_EQ(chaser->currentTarget.get(), player.body);
    EXPECT_NEAR(agent->destination().x, 90, 1e-3f);

    chasing::lastpoint = 2;
    player.seen(false);
    frames(1);
    EXPECT_EQ(chaser->modee, Mode::waypoint);
    EXPECT_EQ(chaser->script, Script::none);
    EXPECT_EQ(chaser->waypointNum, 3) << "resumes at lastpoint + 1";
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(3));
    EXPECT_EQ(chasing::lastpoint, 2) << "the normal resume does not write lastpoint";
}

TEST_F(Chaser, AResumeIndexPastTheLastWaypointWrapsToTheStartOfTheRoute) {
    player.seen(true);
    player.moveTo(vh::Vec3(8, 0, 0));
    frames(1);
    chasing::lastpoint = 4;  // the last waypoint: lastpoint + 1 is past the end
    player.seen(false);
    frames(1);
    EXPECT_EQ(chaser->waypointNum, 0);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(0));
}

TEST_F(Chaser, AReachedWaypointHoldsHerThreeSecondsAndTheLastOneWrapsToWaypointZero) {
    agent->speed = 0;  // only the volumes handed in below count
    frames(1);
    vh::Collider& volume = *waypointAt(0)->GetComponent<vh::Collider>();
    // The handler is called by hand, so the three seconds start at a known moment; 2.9 s is still
    // within the hold and 0.2 s more passes its end.
    chaser->OnTriggerEnter(volume);
    engine.runSeconds(2.9, kStep);
    EXPECT_EQ(chaser->waypointNum, 0);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(0));
    engine.runSeconds(0.2, kStep);
    EXPECT_EQ(chaser->waypointNum, 1);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(1));

    chaser->waypointNum = 4;
    chaser->OnTriggerEnter(*waypointAt(4)->GetComponent<vh::Collider>());
    // The index is set to -1 at once and the later change adds one, so the hold ends on 0 by the
    // same step that takes 0 to 1.
    EXPECT_EQ(chaser->waypointNum, -1);
    engine.runSeconds(3.1, kStep);
    EXPECT_EQ(chaser->waypointNum, 0);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(0));
}

TEST_F(Chaser, VolumesThatAreNoWaypointsAreIgnored) {
    frames(1);
    vh::GameObject& other = box(engine, "Rug", vh::Vec3(0, 0, 30), vh::Vec3(1), true);
    chaser->OnTriggerEnter(*other.GetComponent<vh::Collider>());
    engine.runSeconds(3.5, kStep);
    EXPECT_EQ(chaser->waypointNum, 0);
}

TEST_F(Chaser, WalkingTheRouteHaltsAtEachWaypointOnTheWay) {
    frames(1);
    // On the floor she reaches waypoint 0 ten units ahead, stands, then walks on.
    double arrived = -1;
    for (int i = 0; i < 1000 && arrived < 0; ++i) {
        frames(1);
        // The pending changeTarget call marks the arrival, since it is scheduled on entering the
        // waypoint. The 1000-frame cap ends the loop if she gets stuck, and arrived then stays -1.
        if (chaser->IsInvoking("changeTarget")) arrived = vh::Time::time();
    }
    ASSERT_GT(arrived, 0) << "never entered waypoint 0";
    const vh::Vec3 standing = guardian->transform().position();
    // 2.5 s lies inside the hold; the 3 s that follow pass its end and leave about 2.5 s for
    // walking on.
    engine.runSeconds(2.5, kStep);
    EXPECT_LT(vh::vmath::distance(guardian->transform().position(), standing), 1.5f);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(0));
    engine.runSeconds(3, kStep);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(1));
    EXPECT_GT(guardian->transform().position().x, standing.x + 1) << "on her way to waypoint 1";
}

TEST_F(Chaser, AttackFiresTheModelsAttackTrigger) {
    frames(1);
    chaser->attack();
    EXPECT_TRUE(guardian->GetComponent<vh::Animator>()->isTriggerSet("attack"));
}

TEST_F(Chaser, WithoutAHidingComponentEveryFrameStopsWithALogLine) {
    engine.Destroy(*player.body->GetComponent<hide>());
    frames(2);
    EXPECT_TRUE(log.contains(
        "MissingReference: Vossa/chasing.Update stopped: hide on m_groundPlayer is not set"));
}

TEST_F(Chaser, SceneEventsForceTheChaseAndStopTheRoute) {
    frames(1);
    // The player stands about 57 units off, so nothing has been noticed and the target is put in
    // by hand before the events run.
    chaser->destination_target = player.body;
    chaser->targetswitch_to_player();
    chaser->startchasingplayer();
    EXPECT_EQ(chaser->modee, Mode::chase);
    EXPECT_EQ(chaser->currentTarget.get(), player.body);
    chaser->stopMoving();
    EXPECT_EQ(chaser->currentTarget.get(), nullptr);
    EXPECT_EQ(chaser->waypointNum, 0);
}

TEST_F(Chaser, TheDogChaseWithoutADogLevelStopsAfterRememberingTheRoute) {
    frames(1);
    chaser->waypointNum = 2;
    // The call goes by name, as a scene event would. It stores index 2 in lastpoint, sets the
    // index to 0 and switches to chase before it meets the unset dog, so those changes remain when
    // it stops.
    vh::ComponentRegistry::call(*chaser, "waypoint_to_chase_norma", {});
    EXPECT_EQ(chasing::lastpoint, 2);
    EXPECT_EQ(chaser->waypointNum, 0);
    EXPECT_EQ(chaser->modee, Mode::chase);
    EXPECT_TRUE(agent->enabled()) << "the step after the missing dog is skipped";
    EXPECT_TRUE(log.contains(
        "MissingReference: Vossa/chasing.waypoint_to_chase_norma stopped: dogsactive is not set"));
}

// A kit enemy: its AI notices the player first and the chaser takes over.
struct KitChaser : Chaser {
    EnemyAIC* ai = nullptr;
    // The base scene comes first, because guardian and player.body are made there.
    void SetUp() override {
        Chaser::SetUp();
        ai = &guardian->AddComponent<EnemyAIC>();
        chaser->script = Script::RPG;
        chaser->destination_target = player.body;
        player.seen(true);
    }
};

TEST_F(KitChaser, TheKitAIsNoticeHandsThePursuitToTheChaser) {
    // Once the player stands at 10, the capsule's near side at 9.5 is beyond 5 but within 15, so
    // it is the kit AI that notices.
    chaser->detectRange = 5;  // the kit's 15 reaches the player, the chaser's own sight does not
    frames(1);
    chaser->waypointNum = 3;
    player.moveTo(vh::Vec3(10, 0, 0));
    frames(3);
    // The handover saves index 3 in lastpoint for a later resume and leaves the kit AI pausing
    // while the chaser holds the target.
    EXPECT_EQ(chasing::lastpoint, 3);
    EXPECT_EQ(chaser->waypointNum, 0);
    EXPECT_EQ(ai->followState, AIState::Pausing);
    EXPECT_FLOAT_EQ(ai->detectRange, 6);
    EXPECT_EQ(chaser->modee, Mode::chase);
    EXPECT_EQ(chaser->currentTarget.get(), player.body);
}

TEST_F(KitChaser, AnIdleKitEnemyWithoutATargetResumesTheRouteAndWakesItsAgent) {
    frames(1);
    // A cleared target and a disabled agent make the enemy idle; with lastpoint at 1 the next
    // frame must pick waypoint 2 and also enable the agent, or she would have a target but not
    // move.
    chaser->currentTarget.reset();
    agent->setEnabled(false);
    chasing::lastpoint = 1;
    frames(1);
    EXPECT_EQ(chaser->waypointNum, 2);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(2));
    EXPECT_TRUE(agent->enabled());
}

}  // namespace
