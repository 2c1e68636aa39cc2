/*
 * Times an engine frame in which 100 integer preferences change, with the preferences kept in a
 * fresh temporary directory, and reports the file writes per frame.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace {

// A frame in which 100 keys change must cost one file write, not a hundred.
void BM_FrameWith100Sets(benchmark::State& state) {
    // mkdtemp replaces the X's in place, so the path has to be a mutable string and is read back
    // afterwards.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vh-prefs-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path dir = pattern;
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("key" + std::to_string(i));
    {
        // The scope ends the engine before its directory is deleted.
        vh::Engine engine;
        auto& prefs = engine.system<vh::Preferences>();
        prefs.open(dir);
        int frame = 0;
        const std::uint64_t writesBefore = prefs.writeCount();
        for (auto _ : state) {
            ++frame;
            // Frame 1 sets 100 to 199, frame 2 sets 200 to 299, so each set changes the stored
            // value.
            for (int i = 0; i < 100; ++i) vh::Prefs::SetInt(keys[i], frame * 100 + i);
            engine.frame(1 / 60.f);
        }
        if (prefs.dirty()) state.SkipWithError("a frame's changes were not saved");
        state.counters["writes_per_frame"] = benchmark::Counter(
            static_cast<double>(prefs.writeCount() - writesBefore) / static_cast<double>(frame));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWith100Sets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
