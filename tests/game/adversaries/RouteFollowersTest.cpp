/*
 * Checks the components that move characters along routes or at random: an agent on patrol, a
 * follower slid from waypoint to waypoint, a wanderer, and the kit's enemy AI that follows a
 * player. The fixtures build the scene without running a frame, so a test can still change
 * settings before the component starts. The tests then step the engine and compare positions,
 * targets and states, some by recording each change over many frames. DrawingWaypoint is tested
 * alone, for how it gathers its children.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/adversaries/DrawingWaypoint.h"
#include "game/adversaries/MoveRandom.h"
#include "game/adversaries/MyWayPointManager.h"
#include "game/adversaries/PatrolRoute.h"
#include "game/kit/EnemyAIC.h"
#include "tests/game/adversaries/AdversaryScene.h"

using namespace adversaries_testing;

namespace {

// Leaves height out, so a body that stands higher than its waypoint is still measured as being on
// it.
float flatDistance(vh::Vec3 a, vh::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// ---- PatrolRoute ------------------------------------------------------------------------

struct Patrol : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject* walker = nullptr;
    vh::NavMeshAgent* agent = nullptr;
    NavigationAI::PatrolRoute* patrol = nullptr;
    const std::vector<vh::Vec3> points{vh::Vec3(-8, 0, -8), vh::Vec3(8, 0, -8), vh::Vec3(8, 0, 8)};

    void SetUp() override {
        floor(engine, 40);
        walker = &engine.createObject("Principal");
        walker->transform().setPosition(vh::Vec3(-8, 0, 8));
        agent = &walker->AddComponent<vh::NavMeshAgent>();
        patrol = &walker->AddComponent<NavigationAI::PatrolRoute>();
        patrol->patrolPoints = points;
    }
};

TEST_F(Patrol, TakesTheNextPointWithinTwoAndAHalfUnitsAndLoopsToPointZero) {
    engine.runFrames(1, kStep);
    EXPECT_EQ(patrol->destination, points[0]);
    // index runs one ahead: it names the point to take next, not the one being walked to.
    EXPECT_EQ(patrol->index, 1);
    // Record each switch: which point came next and how far the one left behind was.
    std::vector<vh::Vec3> taken{patrol->destination};
    std::vector<float> leftAt;
    // Five entries take in the whole route and the step back to its start; the frame limit ends
    // the loop if the walker gets stuck.
    for (int i = 0; i < 4000 && taken.size() < 5; ++i) {
        const vh::Vec3 before = patrol->destination;
        // Taken before the frame runs, because the switch is decided from where the walker stood
        // then, before it moves on.
        const vh::Vec3 at = walker->transform().position();
        engine.runFrames(1, kStep);
        if (patrol->destination != before) {
            taken.push_back(patrol->destination);
            leftAt.push_back(flatDistance(at, before));
        }
    }
    ASSERT_EQ(taken.size(), 5u);
    EXPECT_EQ(taken[1], points[1]);
    EXPECT_EQ(taken[2], points[2]);
    EXPECT_EQ(taken[3], points[0]) << "after the last point the route starts again";
    EXPECT_EQ(taken[4], points[1]);
    for (float d : leftAt) {
        EXPECT_LE(d, NavigationAI::PatrolRoute::kReachDistance + 0.01f);
        // The slack of 0.2 below the limit allows for the ground covered in the frame in which it
        // comes into reach.
        EXPECT_GT(d, NavigationAI::PatrolRoute::kReachDistance - 0.2f)
            << "switches as soon as it is in reach";
    }
}

TEST_F(Patrol, ARouteWithoutPointsSaysSoOnceAndStandsStill) {
    patrol->patrolPoints.clear();
    engine.runFrames(30, kStep);
    EXPECT_EQ(log.count("PatrolRoute on Principal has no patrol points; it stands still"), 1);
    EXPECT_LT(flatDistance(walker->transform().position(), vh::Vec3(-8, 0, 8)), 0.01f);
}

TEST_F(Patrol, StickToGroundDropsPointsOntoTheFloorBelow) {
    // The first point hangs above the floor and drops to y 0.1 with x unchanged; the second lies
    // beyond the floor's edge.
    patrol->patrolPoints = {vh::Vec3(1, 7, 2), vh::Vec3(100, 3, 100)};
    engine.runFrames(1, kStep);
    patrol->StickToGround();
    EXPECT_NEAR(patrol->patrolPoints[0].y, 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(patrol->patrolPoints[0].x, 1);
    EXPECT_EQ(patrol->patrolPoints[1], vh::Vec3(100, 3, 100)) << "nothing below: left where it was";
}

// ---- MyWayPointManager ------------------------------------------------------------------

struct SlidingFollower : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject* path = nullptr;
    vh::GameObject* follower = nullptr;
    MyWayPointManager* mover = nullptr;

    void SetUp() override {
        path = &route(engine, "Track", {vh::Vec3(5, 0, 0), vh::Vec3(5, 0, 5), vh::Vec3(0, 0, 5)});
        follower = &engine.createObject("Cart");
        follower->transform().setPosition(vh::Vec3(0, 1, 0));
        // Kinematic, so gravity leaves it alone and only the mover changes its position.
        follower->AddComponent<vh::Rigidbody>().isKinematic = true;
        follower->AddComponent<vh::SphereCollider>().radius = 0.3f;
        mover = &follower->AddComponent<MyWayPointManager>();
        mover->waypoint = path;
        mover->followOnStart = true;
    }
    vh::GameObject* waypointAt(int i) { return &path->transform().GetChild(i)->gameObject(); }
};

TEST_F(SlidingFollower, ASlowSceneSpeedIsRaisedAndTheStepIsPerFrameWhateverTheFrameTime) {
    mover->speed = 4;
    engine.runFrames(1, kStep);
    EXPECT_FLOAT_EQ(mover->speed, MyWayPointManager::kLeastSpeed);
    // Measured from after the first frame, which is the one that raises the speed. Frames of 0.05
    // s and 0.005 s then both move it 0.1, so the speed is a distance per frame and does not scale
    // with time.
    const float x0 = follower->transform().position().x;
    engine.runFrames(1, 0.05f);
    EXPECT_NEAR(follower->transform().position().x - x0, 0.1f, 1e-4f);
    engine.runFrames(1, 0.005f);
    EXPECT_NEAR(follower->transform().position().x - x0, 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(waypointAt(0)->transform().position().y, 1)
        << "the waypoint is brought to its height";
}

TEST_F(SlidingFollower, AFastSceneSpeedIsKept) {
    mover->speed = 25;
    engine.runFrames(2, kStep);
    EXPECT_FLOAT_EQ(mover->speed, 25);
    // The step is a hundredth of the speed: 25 gives 0.25 a frame and 0.5 after two.
    EXPECT_NEAR(follower->transform().position().x, 0.5f, 1e-4f);
}

TEST_F(SlidingFollower, StopsExactlyOnAWaypointCloserThanAStep) {
    mover->waypoint.reset();
    mover->followOnStart = false;
    vh::GameObject& lone = engine.createObject("Lone");
    lone.transform().setPosition(vh::Vec3(0.05f, 1, 0));
    // This frame lets the mover start without a route; the target is then set by hand, 0.05 away.
    // The step is at least 0.1, so if it were not cut short the follower would jump over the
    // target.
    engine.runFrames(1, kStep);
    mover->currentTarget = &lone;
    engine.runFrames(1, kStep);
    EXPECT_EQ(follower->transform().position(), vh::Vec3(0.05f, 1, 0));
}

TEST_F(SlidingFollower, WithoutLoopingItStopsAtTheEndOfTheRoute) {
    // The route is 15 units long, at most about 150 frames at the least speed, so 400 leave time
    // to reach the end and show that it stays there.
    engine.runFrames(400, kStep);
    EXPECT_EQ(mover->currentTarget.get(), nullptr);
    EXPECT_EQ(mover->waypointNum, 0);
    EXPECT_FALSE(mover->isMovingOnPoint);
    EXPECT_LT(flatDistance(follower->transform().position(), vh::Vec3(0, 0, 5)), 1.5f)
        << "at the last waypoint";
}

TEST_F(SlidingFollower, LoopingGoesFromTheLastWaypointToWaypointZero) {
    mover->walkLoop = true;
    std::vector<int> visited;
    for (int i = 0; i < 600; ++i) {
        engine.runFrames(1, kStep);
        // Keeps only changes of waypointNum, so the many frames spent on the way to one waypoint
        // leave a single entry.
        if (visited.empty() || visited.back() != mover->waypointNum)
            visited.push_back(mover->waypointNum);
    }
    ASSERT_GE(visited.size(), 5u);
    EXPECT_EQ((std::vector<int>(visited.begin(), visited.begin() + 5)),
              (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_TRUE(mover->isMovingOnPoint);
}

TEST_F(SlidingFollower, WithoutARouteItSaysSoAndStaysPut) {
    mover->waypoint.reset();
    engine.runFrames(10, kStep);
    EXPECT_TRUE(log.contains("Please assign a waypoint"));
    EXPECT_EQ(follower->transform().position(), vh::Vec3(0, 1, 0));
}

TEST_F(SlidingFollower, StopMovingFromASceneEventHaltsIt) {
    engine.runFrames(5, kStep);
    mover->stopMoving();
    const vh::Vec3 at = follower->transform().position();
    engine.runFrames(5, kStep);
    EXPECT_EQ(follower->transform().position(), at);
    EXPECT_FALSE(mover->isMovingOnPoint);
}

// ---- DrawingWaypoint --------------------------------------------------------------------

TEST(DrawingWaypointRoute, ListsItsChildrenInOrderAndCanHideTheirMeshes) {
    vh::Engine engine;
    vh::GameObject& r = route(engine, "Route", {vh::Vec3(0), vh::Vec3(1, 0, 0), vh::Vec3(2, 0, 0)});
    for (vh::Transform* child : r.transform().children())
        child->gameObject().AddComponent<vh::MeshRenderer>();
    auto& drawing = r.AddComponent<DrawingWaypoint>();
    drawing.wayPoints = {&r};  // stale content is replaced
    drawing.disableMeshOnRunTime = true;
    engine.runFrames(1);
    ASSERT_EQ(drawing.wayPoints.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        vh::GameObject& child = r.transform().GetChild(i)->gameObject();
        // Compared by address in child order, so the right waypoints in the wrong order would
        // fail.
        EXPECT_EQ(drawing.wayPoints[static_cast<std::size_t>(i)].get(), &child);
        EXPECT_FALSE(child.GetComponent<vh::MeshRenderer>()->enabled());
    }
}

// ---- MoveRandom -------------------------------------------------------------------------

struct Wanderer : ::testing::Test {
    vh::Engine engine;
    vh::GameObject* cat = nullptr;
    vh::NavMeshAgent* agent = nullptr;
    MoveRandom* wander = nullptr;
    vh::Animator* animator = nullptr;

    void SetUp() override {
        vh::Random::seed(7);
        floor(engine, 60);
        cat = &engine.createObject("Cat");
        agent = &cat->AddComponent<vh::NavMeshAgent>();
        agent->stoppingDistance = 0.2f;
        wander = &cat->AddComponent<MoveRandom>();
        // Added after MoveRandom and not handed to it, so the animator has to be looked up once
        // frames run, not when the component is added.
        vh::GameObject& model = engine.createObject("Model", &cat->transform());
        animator = &model.AddComponent<vh::Animator>();
        animator->setController(controller({{"Speed", vh::AnimatorParameterType::Float}}));
    }
};

TEST_F(Wanderer, PicksReachablePointsNearItselfOnlyAfterArrivingAndTheDelay) {
    wander->updateDelay = 2;
    struct Pick {
        double time;
        vh::Vec3 from, to;
    };
    std::vector<Pick> picks;
    // Far off any floor, so the first destination read always differs from it and is recorded.
    vh::Vec3 destination(1e9f);
    for (int i = 0; i < 1500; ++i) {
        const vh::Vec3 at = cat->transform().position();
        engine.runFrames(1, kStep);
        if (agent->destination() != destination) {
            destination = agent->destination();
            picks.push_back({vh::Time::time(), at, destination});
        }
    }
    ASSERT_GE(picks.size(), 4u);
    for (std::size_t i = 0; i < picks.size(); ++i) {
        EXPECT_LE(flatDistance(picks[i].from, picks[i].to), 2 * wander->moveRange + 0.01f);
        EXPECT_NEAR(picks[i].to.y, 0, 0.3f) << "on the floor";
        // The first record is just whatever destination the agent had after one frame, so the
        // delay is only checked from the gap between the second and third on.
        if (i > 1) {
            EXPECT_GE(picks[i].time - picks[i - 1].time, 2 - 1e-3) << "pick " << i;
        }
    }
}

TEST_F(Wanderer, FeedsItsSpeedToTheAnimationController) {
    engine.runFrames(20, kStep);
    const float before = vh::vmath::magnitude(agent->velocity());
    // A standing cat would give 0 on both sides, and the comparison below would prove nothing.
    ASSERT_GT(before, 0.1f);
    engine.runFrames(1, kStep);
    // Update runs before the agent moves in a frame: it reports the last frame's speed.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), before);
}

// ---- The kit's enemy AI -----------------------------------------------------------------

TEST(KitEnemyAI, FollowsAPlayerInRangeAndGoesIdleWhenTheyLeaveIt) {
    vh::Engine engine;
    PlayerRig player = PlayerRig::make(engine, vh::Vec3(10, 0, 0));
    vh::GameObject& enemy = engine.createObject("Goon");
    auto& ai = enemy.AddComponent<EnemyAIC>();
    engine.runFrames(1, kStep);
    EXPECT_EQ(ai.followState, AIState::Moving);
    EXPECT_EQ(ai.followTarget.get(), player.body);
    // Ten units was within range and thirty is not; the target has to be cleared along with the
    // state.
    player.moveTo(vh::Vec3(30, 0, 0));
    engine.runFrames(1, kStep);
    EXPECT_EQ(ai.followState, AIState::Idle);
    EXPECT_EQ(ai.followTarget.get(), nullptr);
    // Set by hand, with the player then brought to two units, well within range: without the pause
    // these frames would turn the AI back to Moving.
    ai.followState = AIState::Pausing;
    player.moveTo(vh::Vec3(2, 0, 0));
    engine.runFrames(3, kStep);
    EXPECT_EQ(ai.followState, AIState::Pausing)
        << "a pausing AI leaves the character to its chaser";
}

}  // namespace
