#pragma once
// Runs the launched game without a window: a fixed number of frames as fast as
// possible, or (with no count) in real time at 60 frames a second until the
// game quits or the process is interrupted.
#include <optional>

#include "app/GameSession.h"

namespace vh::app {

void runHeadless(GameSession& session, std::optional<long> frames);

}  // namespace vh::app
