// A level frame in the window: level 1 of the house at night, 1280 x 720, the
// player walking the corridor with Vossa in view, game frame and drawing together
// (what a player waits for each frame). Without a display the offscreen driver is used.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/render/desktop/DesktopClient.h"

namespace {

const char* kLevel =
    "pref PrivacyPolicy = 1\npref Level = 0\npref Tutorial = 1\nload MainScene\nrun 1\n"
    "press Windows/StartPanel/OK\nrun 1\nmove Player 5 1.05 19.2\nmove Vossa 6 1.05 13.4\nrun 0.2\n";

void BM_LevelFrameInTheWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* source = std::getenv("VH_SOURCE_DIR");
    vh::Log::setEcho(false);
    vh::app::GameSession session({std::string(source ? source : ".") + "/content", {}, 7});
    std::string error;
    vh::app::Scenario scenario;
    std::vector<std::string> errors;
    if (!session.start(error) || !vh::app::Scenario::parse(kLevel, scenario, errors)) {
        state.SkipWithError(("no level: " + error).c_str());
        return;
    }
    vh::app::ScenarioRunner runner(session);
    std::ostringstream out, err;
    if (runner.run(scenario, out, err) != 0) {
        state.SkipWithError(("the level did not start: " + err.str()).c_str());
        return;
    }
    constexpr long kFrames = 120, kWarmUp = 20;
    for (auto _ : state) {
        std::chrono::steady_clock::time_point first, last;
        vh::desktop::ClientOptions options;
        options.frames = kFrames + kWarmUp;
        options.frameTime = 1.0f / 60.0f;
        options.vsync = false;
        options.installServices = false;
        options.beforeFrame = [&](vh::Engine&, long frame) {
            if (frame == kWarmUp) first = std::chrono::steady_clock::now();
            last = std::chrono::steady_clock::now();
        };
        if (vh::desktop::runClient(session.engine(), options) != vh::desktop::kClientOk) {
            state.SkipWithError("no OpenGL window here");
            return;
        }
        const double seconds = std::chrono::duration<double>(last - first).count();
        state.SetIterationTime(seconds / static_cast<double>(kFrames - 1));
    }
}
BENCHMARK(BM_LevelFrameInTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
