/*
 * Forwards each call to the TimeState of whichever engine is current, so nothing is cached here.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace vh {

float Time::deltaTime() { return Engine::current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
// Narrowing to float touches only the returned copy; its rounding never feeds back into the clock.
float Time::time() { return static_cast<float>(Engine::current().time().gameTime); }
float Time::unscaledTime() { return static_cast<float>(Engine::current().time().realTime); }
float Time::timeScale() { return Engine::current().time().timeScale; }
void Time::setTimeScale(float scale) { Engine::current().time().timeScale = std::max(0.0f, scale); }
std::uint64_t Time::frameCount() { return Engine::current().time().frameCount; }

}  // namespace vh
