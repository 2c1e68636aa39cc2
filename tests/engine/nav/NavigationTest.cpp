/*
 * Checks path queries, mesh rebuilding and walking agents in a small room whose wall leaves a gap
 * at each end. Queries go through the static NavMesh calls, while the build counters are read from
 * the engine's NavMeshWorld. The rebuild tests change the scene first and then query, because the
 * query is what shows whether the mesh was built anew, taken from the cache or served as it was.
 * The agent tests set a destination and then run frames, since a new path stays pending until a
 * frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestBox.h"

namespace vh {
namespace {

using testing::box;

// A 20 x 20 floor (top at y = 0) split by a wall along z from -6 to 6 at x = 0.
void buildRoom(Engine& e) {
    // Boxes are placed by their centre: the floor's top is at -0.5 + 0.5 = 0, and the wall stands
    // on it from 0 to 3. The floor ends at z = -10 and 10, which leaves a gap of 4 beyond either
    // end of the wall.
    box(e, "Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    box(e, "Wall", Vec3(0, 1.5f, 0), Vec3(1, 3, 12));
}

class Navigation : public ::testing::Test {
protected:
    Engine engine;
    void SetUp() override { buildRoom(engine); }
};

TEST_F(Navigation, PathGoesAroundTheWall) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-5, 0, 0), Vec3(5, 0, 0), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The straight line would have two corners and a length of 10. A way round has at least one
    // turn between start and end, and by the wall's end at z = 6 it comes to about 15.6.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5, 0.3f);
    EXPECT_NEAR(path.corners.back().x, 5, 0.3f);
    // Around an end of the wall (|z| >= 6 plus the agent's radius), not through it.
    EXPECT_GT(path.length(), 2 * std::sqrt(25.0f + 36.0f) - 0.5f);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // Raised by 1, the segment runs through the wall's height of 0 to 3 rather than along the
        // floor's surface, where the cast could touch the floor.
        const Vec3 a = path.corners[i - 1] + Vec3(0, 1, 0), b = path.corners[i] + Vec3(0, 1, 0);
        EXPECT_FALSE(Physics::Linecast(a, b)) << "segment " << i << " crosses the wall";
    }
}

TEST_F(Navigation, SamplePositionFindsTheNearestPointWithinReach) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vec3(3, 1.5f, 3), hit, 2));
    EXPECT_NEAR(hit.position.x, 3, 0.05f);
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.2f);
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(3, 1.5f, 3), hit, 1)) << "the floor is 1.5 below";
    // The floor ends at 10, so this point is 40 beyond it on both axes, far outside the reach of
    // 5.
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(50, 0, 50), hit, 5));
    ASSERT_TRUE(NavMesh::SamplePosition(Vec3(0, 0, 0), hit, 3)) << "beside the wall";
    EXPECT_GE(std::abs(hit.position.x), 0.5f + 0.45f) << "kept an agent radius off the wall";
}

TEST_F(Navigation, RebuildsLazilyWhenStaticGeometryChangesAndCachesLayouts) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-5, 0, 0), Vec3(5, 0, 0), path));
    auto& nav = engine.system<NavMeshWorld>();
    EXPECT_EQ(nav.buildCount(), 1);
    // Close both gaps: the far side can no longer be reached.
    GameObject& north = box(engine, "North", Vec3(0, 1.5f, 8.5f), Vec3(1, 3, 5));
    // The two boxes are 5 long and centred at z = 8.5 and -8.5, so they cover 6 to 11 on either
    // side: from the wall's ends to past the floor's edge at 10.
    GameObject& south = box(engine, "South", Vec3(0, 1.5f, -8.5f), Vec3(1, 3, 5));
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-5, 0, 0), Vec3(5, 0, 0), path));
    // The query still returns true when the goal is cut off, so the status has to be read to tell
    // a partial path from a complete one. The partial path ends on the start's side of the wall.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 0);
    // Two boxes were added but one build ran, because rebuilding waits for the next query.
    EXPECT_EQ(nav.buildCount(), 2);
    // A moving obstacle with a body is no part of the mesh.
    box(engine, "Cart", Vec3(-5, 0.5f, 5), Vec3(1)).AddComponent<Rigidbody>();
    // The count tells something only after a query, since adding an object doesn't build by
    // itself.
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-5, 0, 0), Vec3(-3, 0, 0), path));
    EXPECT_EQ(nav.buildCount(), 2);
    // Back to the first layout: taken from the cache.
    north.SetActive(false);
    south.SetActive(false);
    // Inactive boxes drop out of the geometry. Both must be off for the shapes to match the first
    // layout again.
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-5, 0, 0), Vec3(5, 0, 0), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(nav.buildCount(), 2);
}

TEST(NavigationScenes, ReloadingTheSameSceneDoesNotRebuild) {
    Engine engine;
    auto source = std::make_shared<FunctionSceneSource>();
    source->add("House", buildRoom);
    engine.scenes().setSource(source);
    engine.scenes().setBuildOrder({"House"});
    auto& nav = engine.system<NavMeshWorld>();
    ASSERT_TRUE(engine.scenes().loadNow(engine, "House"));
    // Read before any query: loading a scene builds its mesh, unlike boxes added by hand, which
    // wait for a query.
    EXPECT_EQ(nav.buildCount(), 1) << "built at load";
    ASSERT_TRUE(engine.scenes().loadNow(engine, "House"));
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath(Vec3(-5, 0, 0), Vec3(5, 0, 0), path));
    // The second load makes new objects with the same geometry. Neither the load nor the query
    // after it may add a build.
    EXPECT_EQ(nav.buildCount(), 1);
}

TEST(NavigationEmpty, NoGeometryMeansNoPathAndOneLogLine) {
    // Recording starts before the engine exists, so a line logged while it starts up would break
    // the count below too.
    ScopedLogRecorder log;
    Engine engine;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath(Vec3(0), Vec3(1, 0, 0), path));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0), hit, 10));
    EXPECT_EQ(log.lines().size(), 1u);
}

class Agent : public Navigation {
protected:
    // Initialised after the base's engine and before the agent added to it, so this order of
    // members must stay. The room doesn't exist yet at this point; SetUp builds it.
    GameObject& walker = engine.createObject("Walker");
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    void SetUp() override {
        Navigation::SetUp();
        walker.transform().setPosition(Vec3(-5, 0, 0));
        agent.stoppingDistance = 1;
    }
};

TEST_F(Agent, RemainingDistanceIsInfiniteUntilAPathExists) {
    // A frame without a destination must leave the distance infinite. A 0 would look like having
    // arrived.
    engine.frame(1 / 60.f);
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(agent.SetDestination(Vec3(5, 0, 0)));
    // SetDestination accepts the request, but the path is there only after the next frame, so the
    // distance stays infinite until then.
    EXPECT_TRUE(agent.pathPending());
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    engine.frame(1 / 60.f);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    // The way round the wall is about 15.6, while the straight distance of 10 would fail here.
    EXPECT_GT(agent.remainingDistance(), 14);
    EXPECT_LT(agent.remainingDistance(), 20);
}

TEST_F(Agent, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    agent.SetDestination(Vec3(5, 0, 0));
    float topSpeed = 0;
    // Twelve seconds at 60 frames a second, enough to walk the whole way and come to rest.
    for (int i = 0; i < 60 * 12; ++i) {
        engine.frame(1 / 60.f);
        topSpeed = std::max(topSpeed, glm::length(agent.velocity()));
        // The origin is the middle of the wall, which reaches 0.5 to either side in x. A walker
        // with |x| + |z| at 0.4 or less would be inside it.
        ASSERT_GT(
            std::abs(walker.transform().position().x) + std::abs(walker.transform().position().z),
            0.4f)
            << "walked into the wall";
    }
    EXPECT_LE(topSpeed, agent.speed + 1e-3f);
    EXPECT_GT(topSpeed, agent.speed - 0.1f);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 1e-3f);
    ASSERT_FALSE(agent.path().corners.empty());
    // On the last straight leg the direct distance to the final corner equals the distance left
    // along the path, so it must come out at the stopping distance of 1.
    const float left = glm::length(walker.transform().position() - agent.path().corners.back());
    EXPECT_NEAR(left, 1.0f, 0.05f);
    EXPECT_NEAR(glm::length(agent.velocity()), 0, 1e-4);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_GT(walker.transform().position().x, 3.5f);
}

TEST_F(Agent, AChaserRetargetingEveryFrameKeepsItsPath) {
    agent.SetDestination(Vec3(-5, 0, 6));
    // Lets the first search finish, so that a pending path inside the loop could come only from
    // retargeting.
    engine.frame(1 / 60.f);
    for (int i = 0; i < 30; ++i) {
        // The target shifts by 0.05 a frame, 1.45 in all. Such small moves must keep the current
        // path, or the agent would be waiting for a new one in every frame.
        agent.SetDestination(Vec3(-5 + i * 0.05f, 0, 6));
        EXPECT_FALSE(agent.pathPending());
        engine.frame(1 / 60.f);
    }
    EXPECT_GT(walker.transform().position().z, 0.5f);
    agent.SetDestination(Vec3(5, 0, -6));  // far away: a new path search
    EXPECT_TRUE(agent.pathPending());
}

TEST_F(Agent, DisabledAgentStandsAndSaysSoOnce) {
    ScopedLogRecorder log;
    agent.SetDestination(Vec3(5, 0, 0));
    engine.runFrames(10);
    agent.setEnabled(false);
    // Taken after ten frames of walking, so the agent is on its way when disabled and must stop
    // where it is.
    const Vec3 at = walker.transform().position();
    EXPECT_FALSE(agent.SetDestination(Vec3(5, 0, 0)));
    EXPECT_FALSE(agent.SetDestination(Vec3(5, 0, 0)));
    engine.runFrames(10);
    EXPECT_EQ(walker.transform().position(), at);
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    // Two refused calls and ten idle frames leave one line between them.
    EXPECT_EQ(log.lines().size(), 1u);
    agent.setEnabled(true);
    EXPECT_TRUE(agent.SetDestination(Vec3(5, 0, 0)));
}

TEST_F(Agent, ResetPathAndWarp) {
    agent.SetDestination(Vec3(5, 0, 0));
    engine.runFrames(5);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    // The target is 2 above the floor. Warp puts the walker on the mesh below it, and fails where
    // no mesh is near, as at 60.
    ASSERT_TRUE(agent.Warp(Vec3(6, 2, 6)));
    EXPECT_NEAR(walker.transform().position().y, 0, 0.2f);
    EXPECT_FALSE(agent.Warp(Vec3(60, 0, 60)));
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

// A wall taken away: the mesh that still has it serves at once (paths go round,
// as before), no build in the query, and the exact mesh arrives from the worker.
TEST(NavigationChanges, AShapeGoneIsServedByTheMeshThatHadItWhileTheWorkerBuilds) {
    Engine engine;
    buildRoom(engine);
    GameObject& gate =
        box(engine, "Gate", Vec3(0, 1.5f, 8.5f), Vec3(1, 3, 5));  // only the south gap is open
    auto& nav = engine.system<NavMeshWorld>();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-5, 0, 5), Vec3(5, 0, 5), path));
    // With the gate shut the way leads round the south end, about 2 * sqrt(25 + 121) = 24.2.
    // Through the north gap it would be about 10.2, so the two are easy to tell apart.
    const float around = path.length();
    EXPECT_EQ(nav.frameBuildCount(), 1);

    gate.SetActive(false);
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-5, 0, 5), Vec3(5, 0, 5), path));
    EXPECT_EQ(nav.frameBuildCount(), 1) << "no build inside the query";
    EXPECT_NEAR(path.length(), around, 0.05f) << "the covering mesh still has the gate";

    // Waits for the worker, so the next query meets the exact mesh whatever the thread's timing.
    nav.finishPendingBuild();
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-5, 0, 5), Vec3(5, 0, 5), path));
    EXPECT_LT(path.length(), around - 2) << "through the north gap now";
    // buildCount includes the worker's build; frameBuildCount counts those made inside a query.
    EXPECT_EQ(nav.buildCount(), 2);
    EXPECT_EQ(nav.frameBuildCount(), 1);

    // Something new in the way is built at once: no cached mesh knows it.
    box(engine, "Crate", Vec3(-3, 0.5f, -3), Vec3(1));
    // The crate stands off this route, yet the query must build before it answers.
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-5, 0, 5), Vec3(5, 0, 5), path));
    EXPECT_EQ(nav.frameBuildCount(), 2);
}

}  // namespace
}  // namespace vh
