// Walking a career level never builds a navigation mesh inside a frame: the rooms
// switching their contents on and off, and the level's set pieces going away,
// are served from meshes built at load (a built mesh covering more obstacles is
// still right to walk on) while the exact one is made on the worker.
#include <gtest/gtest.h>

#include "bench/level/LevelWalk.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshWorld.h"

namespace {

class NavMeshDuringPlay : public ::testing::TestWithParam<int> {};

TEST_P(NavMeshDuringPlay, NoBuildInAFrame) {
    vh::ScopedLogRecorder log;
    vh::Log::setEcho(false);
    vh_bench::LevelWalk walk;
    ASSERT_NO_THROW(walk.start(GetParam()));
    vh::NavMeshWorld& nav = walk.engine.system<vh::NavMeshWorld>();
    // The house's mesh was baked from the scene file while its objects were made.
    EXPECT_EQ(nav.discardedBuildCount(), 0);
    const int before = nav.frameBuildCount();
    int frames = 0;
    for (; frames < 1800 && !walk.over(); ++frames) walk.frame();
    EXPECT_GT(frames, 600) << "the level ended before the walk got anywhere";
    EXPECT_EQ(nav.frameBuildCount(), before);
    nav.finishPendingBuild();
    EXPECT_NE(nav.current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CareerLevels, NavMeshDuringPlay, ::testing::Range(0, 10));

}  // namespace
