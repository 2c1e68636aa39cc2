// Frame cost of the engine core: hook dispatch and waiting routines.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

using namespace vh;

namespace {

class Tick : public Component {
    VH_COMPONENT(Tick)
public:
    int frames = 0;
    void Update() override { ++frames; }
};

class Sleeper : public Component {
    VH_COMPONENT(Sleeper)
public:
    Routine sleep() {
        for (;;) co_await seconds(1e9);
    }
};

// One frame with N components whose only hook is a trivial Update.
void BM_FrameDispatch(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n / 10; ++i) {
        auto& o = engine.createObject("o");
        for (int j = 0; j < 10; ++j) o.AddComponent<Tick>();
    }
    engine.frame(0.001f);
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) engine.frame(0.001f);
    double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    state.counters["ns_per_component"] = ns / static_cast<double>(state.iterations()) / n;
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Arg(100000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One frame while N routines wait on long timers: the cost must not grow with N.
void BM_WaitingRoutines(benchmark::State& state) {
    Engine engine;
    auto& s = engine.createObject("sleepers").AddComponent<Sleeper>();
    for (int i = 0; i < state.range(0); ++i) s.StartCoroutine(s.sleep());
    engine.frame(0.001f);
    for (auto _ : state) engine.frame(0.001f);
}
BENCHMARK(BM_WaitingRoutines)->Arg(100)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
