// A level frame in the window: level 1 of the house at night, 1280 x 720, the
// player walking the corridor with Vossa in view, game frame and drawing together
// (what a player waits for each frame). Without a display the offscreen driver is used.
// Each run starts the level afresh and ends before Vossa reaches the player (about 115
// frames in): otherwise later runs time the caught screens.
// BM_CaughtScreen times the same level once Vossa has caught the player: the
// nearly opaque window over the level, whose time has stopped.
// BM_LevelFrameStages finishes each stage before the next and reports where the
// frame goes (game, shadow map, main view, minimap, canvas) as counters in ms, with the
// frame's draw calls and triangles and the CPU time of the client's thread and of the
// whole process (the rasteriser's threads included) a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/render/desktop/DesktopClient.h"

namespace {

const char* kLevel =
    "pref PrivacyPolicy = 1\npref Level = 0\npref Tutorial = 1\nframes 1\nrun 7.2\nload "
    "MainScene\nrun 1\n"
    "press Windows/StartPanel/OK\nrun 1\nmove Player 5 1.05 19.2\nmove Vossa 6 1.05 13.4\nrun "
    "0.2\n";
const char* kCaught =
    "pref PrivacyPolicy = 1\npref Level = 0\npref Tutorial = 1\nframes 1\nrun 7.2\nload "
    "MainScene\nrun 1\n"
    "press Windows/StartPanel/OK\nrun 1\nmove Player 5 1.05 19.2\nmove Vossa 6 1.05 13.4\nrun "
    "6\nexpect active Windows/Failed\n";

constexpr long kFrames = 90, kWarmUp = 20;

// CPU seconds: the shared machine's load stretches wall time, not these.
double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The level started through the scenario runner, or null with the reason skipped.
std::unique_ptr<vh::app::GameSession> startLevel(benchmark::State& state, const char* script) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* source = std::getenv("VH_SOURCE_DIR");
    vh::Log::setEcho(false);
    auto session = std::make_unique<vh::app::GameSession>(
        vh::app::SessionSettings{std::string(source ? source : ".") + "/content", {}, 7});
    std::string error;
    vh::app::Scenario scenario;
    std::vector<std::string> errors;
    if (!session->start(error) || !vh::app::Scenario::parse(script, scenario, errors)) {
        state.SkipWithError(("no level: " + error).c_str());
        return nullptr;
    }
    vh::app::ScenarioRunner runner(*session);
    std::ostringstream out, err;
    if (runner.run(scenario, out, err) != 0) {
        state.SkipWithError(("the level did not start: " + err.str()).c_str());
        return nullptr;
    }
    return session;
}

// Frames in the window after `script`, with the CPU time they take.
void timeInTheWindow(benchmark::State& state, const char* script) {
    double threadCpu = 0, processCpu = 0;
    long frames = 0;
    for (auto _ : state) {
        auto session = startLevel(state, script);
        if (!session) return;
        std::chrono::steady_clock::time_point first, last;
        double threadAt = 0, processAt = 0;
        vh::desktop::ClientOptions options;
        options.frames = kFrames + kWarmUp;
        options.frameTime = 1.0f / 60.0f;
        options.vsync = false;
        options.installServices = false;
        options.beforeFrame = [&](vh::Engine&, long frame) {
            const double thread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                         process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            if (frame == kWarmUp) {
                first = std::chrono::steady_clock::now();
                threadAt = thread;
                processAt = process;
            }
            last = std::chrono::steady_clock::now();
            if (frame > kWarmUp) {
                threadCpu += thread - threadAt;
                processCpu += process - processAt;
                threadAt = thread;
                processAt = process;
                ++frames;
            }
        };
        if (vh::desktop::runClient(session->engine(), options) != vh::desktop::kClientOk) {
            state.SkipWithError("no OpenGL window here");
            return;
        }
        const double seconds = std::chrono::duration<double>(last - first).count();
        state.SetIterationTime(seconds / static_cast<double>(kFrames - 1));
    }
    // CPU seconds a frame stretch less than wall time on a loaded machine.
    const double n = static_cast<double>(std::max(frames, 1L));
    state.counters["thread_cpu_ms"] = threadCpu * 1000.0 / n;
    state.counters["process_cpu_ms"] = processCpu * 1000.0 / n;
}

void BM_LevelFrameInTheWindow(benchmark::State& state) { timeInTheWindow(state, kLevel); }
BENCHMARK(BM_LevelFrameInTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CaughtScreen(benchmark::State& state) { timeInTheWindow(state, kCaught); }
BENCHMARK(BM_CaughtScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LevelFrameStages(benchmark::State& state) {
    vh::desktop::FrameStats sum;
    long frames = 0, drawn = 0, calls = 0, triangles = 0;
    double threadCpu = 0, processCpu = 0;
    for (auto _ : state) {
        auto session = startLevel(state, kLevel);
        if (!session) return;
        vh::desktop::ClientOptions options;
        options.frames = kFrames + kWarmUp;
        options.frameTime = 1.0f / 60.0f;
        options.vsync = false;
        options.installServices = false;
        options.timeStages = true;
        long frame = 0;
        double threadAt = 0, processAt = 0;
        options.afterFrame = [&](const vh::desktop::FrameStats& s) {
            const double thread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                         process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            if (++frame > kWarmUp) {
                threadCpu += thread - threadAt;
                processCpu += process - processAt;
            }
            threadAt = thread;
            processAt = process;
            if (frame <= kWarmUp) return;
            sum.gameMs += s.gameMs;
            sum.shadowMs += s.shadowMs;
            sum.mainViewMs += s.mainViewMs;
            sum.otherViewsMs += s.otherViewsMs;
            sum.uiMs += s.uiMs;
            drawn += s.instancesDrawn;
            calls += s.drawCalls;
            triangles += s.triangles;
            ++frames;
        };
        if (vh::desktop::runClient(session->engine(), options) != vh::desktop::kClientOk) {
            state.SkipWithError("no OpenGL window here");
            return;
        }
        const double total =
            sum.gameMs + sum.shadowMs + sum.mainViewMs + sum.otherViewsMs + sum.uiMs;
        state.SetIterationTime(total / 1000.0 / static_cast<double>(frames));
    }
    const double n = static_cast<double>(std::max(frames, 1L));
    state.counters["game_ms"] = sum.gameMs / n;
    state.counters["shadow_ms"] = sum.shadowMs / n;
    state.counters["main_ms"] = sum.mainViewMs / n;
    state.counters["minimap_ms"] = sum.otherViewsMs / n;
    state.counters["ui_ms"] = sum.uiMs / n;
    state.counters["instances"] = static_cast<double>(drawn) / n;
    // The client's thread feeds the rasteriser's: its CPU time bounds the frame from below.
    state.counters["thread_cpu_ms"] = threadCpu * 1000.0 / n;
    state.counters["process_cpu_ms"] = processCpu * 1000.0 / n;
    state.counters["draw_calls"] = static_cast<double>(calls) / n;
    state.counters["triangles"] = static_cast<double>(triangles) / n;
}
BENCHMARK(BM_LevelFrameStages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
