#pragma once
// Game time as components read it. The engine advances it once a frame.
#include <cstdint>

namespace vh {

struct TimeState {
    static constexpr float kFixedStep = 0.02f;    // physics step (s of game time)
    static constexpr int kMaxStepsPerFrame = 10;  // a long frame does not snowball

    double gameTime = 0;  // scaled seconds since start
    double realTime = 0;  // unscaled seconds since start
    float deltaTime = 0;  // scaled frame time (the fixed step inside physics steps)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
};

// Static access for components, reading the running engine.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();  // game time
    static float unscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);  // clamped to >= 0
    static float fixedDeltaTime() { return TimeState::kFixedStep; }
    static std::uint64_t frameCount();
};

}  // namespace vh
