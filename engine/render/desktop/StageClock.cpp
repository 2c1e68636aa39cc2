/*
 * Waits for GL to finish before reading the clock, so a lap includes the drawing its stage queued.
 */
#include "engine/render/desktop/StageClock.h"

#include "engine/render/desktop/Gl.h"

namespace vh::desktop {

double StageClock::lap() {
    if (!on_) return 0;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    return ms;
}

}  // namespace vh::desktop
