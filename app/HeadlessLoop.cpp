/*
 * Steps the session one frame at a time and looks for a quit request before each frame. Game time
 * moves by the same kFrameTime however long a frame really took.
 */
#include "app/HeadlessLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace vh::app {

namespace {
std::atomic<bool> interrupted{false};
extern "C" void onInterrupt(int) { interrupted = true; }
}  // namespace

void runHeadless(GameSession& session, std::optional<long> frames) {
    Engine& engine = session.engine();
    if (frames) {
        for (long i = 0; i < *frames && !engine.app().quitRequested(); ++i) session.frame();
        return;
    }
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(GameSession::kFrameTime));
    auto next = Clock::now();
    while (!interrupted && !engine.app().quitRequested()) {
        session.frame();
        // Adding to the last deadline keeps sleep errors from piling up. After a slow frame the
        // deadline is already past, so the loop runs without sleeping until it has caught up.
        next += step;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace vh::app
