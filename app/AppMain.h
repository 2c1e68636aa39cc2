#pragma once
// The vossa-house program: options, the session, and either the scenario
// runner or the frame loop. Returns the exit status.
#include <string>
#include <vector>

namespace vh::app {

int appMain(const std::vector<std::string>& args);

}  // namespace vh::app
