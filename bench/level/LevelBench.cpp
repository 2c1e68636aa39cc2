// The real level scene: one walking frame of each career level, and the load of
// the scene itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/level/LevelWalk.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
    vh::Log::setEcho(false);
    const int index = static_cast<int>(state.range(0)) - 1;
    auto walk = std::make_unique<vh_bench::LevelWalk>();
    walk->start(index);
    vh::NavMeshWorld& nav = walk->engine.system<vh::NavMeshWorld>();
    // Played at 60 frames a second, the worker's mesh is done long before it is
    // due; these frames come back to back, so they take it when it is done instead.
    nav.waitForBuilds = false;
    int builds = 0, frameBuilds = 0, restarts = 0;
    int before = nav.buildCount(), frameBefore = nav.frameBuildCount();
    for (int i = 0; i < 120; ++i) walk->frame();  // past the first steps of the level
    for (auto _ : state) {
        walk->frame();
        if (walk->over()) {
            state.PauseTiming();
            builds += nav.buildCount() - before;
            frameBuilds += nav.frameBuildCount() - frameBefore;
            walk->start(index);
            before = nav.buildCount();
            frameBefore = nav.frameBuildCount();
            ++restarts;
            state.ResumeTiming();
        }
    }
    builds += nav.buildCount() - before;
    frameBuilds += nav.frameBuildCount() - frameBefore;
    // Dynamic bodies still stepped by the solver at the end: resting ones should sleep.
    state.counters["awakeBodies"] =
        static_cast<double>(walk->engine.system<vh::PhysicsWorld>().awakeBodyCount());
    // Meshes built inside a frame (a stall) and all meshes built, most on the worker.
    state.counters["frameNavBuilds"] = frameBuilds;
    state.counters["navBuilds"] = builds;
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_LevelFrame)
    ->DenseRange(1, 10)
    ->Iterations(2400)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// A fresh engine each time: nothing cached from an earlier load.
void BM_LevelLoad(benchmark::State& state) {
    vh::Log::setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<vh::Engine>();
        vh::LoadError error;
        engine->system<vh::ContentLibrary>().open(vh::ContentDir::get(), error);
        vh::Prefs::SetInt(keys::Level, 0);
        state.ResumeTiming();
        const bool loaded = engine->scenes().loadNow(*engine, "MainScene");
        state.PauseTiming();
        if (!loaded) {
            state.SkipWithError("MainScene did not load");
            break;
        }
        // The mesh the scene loaded with, and whether its routes come from the table.
        vh::NavMeshWorld& nav = engine->system<vh::NavMeshWorld>();
        if (const vh::NavMeshData* mesh = nav.current()) {
            state.counters["navPolygons"] = mesh->polygonCount();
            state.counters["routeTableKiB"] = static_cast<double>(mesh->routeTableBytes()) / 1024;
        }
        // 1 when the bake begun from the scene file missed and the load baked again.
        state.counters["navDiscarded"] = nav.discardedBuildCount();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoad)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
