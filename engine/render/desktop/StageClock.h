#pragma once
// Times the stages of a frame for benchmarks. A software rasteriser draws when the
// frame is finished, so when on, each lap finishes the GL work first; when off it
// costs nothing and reads zero.
#include <chrono>

namespace vh::desktop {

class StageClock {
public:
    explicit StageClock(bool on) : on_(on), last_(std::chrono::steady_clock::now()) {}
    bool on() const { return on_; }
    // Milliseconds since the last lap (or since the clock started).
    double lap();

private:
    bool on_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace vh::desktop
